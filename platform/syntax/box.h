// An owning, value-semantic pointer for recursive node children.
//
// Invariants: a Box always holds a value (a default Box holds a
// default-constructed T); copying a Box copies the value, so every node that
// uses it stays deep-copyable. A moved-from Box is empty and may only be
// assigned to or destroyed.
#pragma once

#include <memory>
#include <utility>

#include "platform/tokens/token.h"

namespace syntax {

template <class T>
class Box {
public:
    Box() : value_(std::make_unique<T>()) {}
    Box(T value) : value_(std::make_unique<T>(std::move(value))) {}
    Box(const Box& other) : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
    Box(Box&&) noexcept = default;
    Box& operator=(const Box& other) {
        if (this != &other) value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
        return *this;
    }
    Box& operator=(Box&&) noexcept = default;
    Box& operator=(T value) {
        value_ = std::make_unique<T>(std::move(value));
        return *this;
    }
    ~Box() = default;

    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return value_.get(); }
    const T* operator->() const { return value_.get(); }
    T& get() { return *value_; }
    const T& get() const { return *value_; }

private:
    std::unique_ptr<T> value_;
};

template <class T>
void emit_tokens(const Box<T>& boxed, tokens::TokenStream& out) {
    emit_tokens(*boxed, out);
}

}  // namespace syntax
