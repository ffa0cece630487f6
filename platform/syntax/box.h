// An owning, value-semantic pointer for recursive node children.
//
// Invariants: a Box always holds a value (a default Box holds a
// default-constructed T); copying a Box copies the value, so every node that
// uses it stays deep-copyable. A moved-from Box is empty and may only be
// assigned to or destroyed.
//
// It owns a plain pointer rather than a std::unique_ptr: <memory> would be
// read by every file that includes a node.
#pragma once

#include <utility>

#include "platform/tokens/token.h"

namespace syntax {

template <class T>
class Box {
public:
    Box() : value_(new T()) {}
    Box(T value) : value_(new T(std::move(value))) {}
    Box(const Box& other) : value_(other.value_ ? new T(*other.value_) : nullptr) {}
    Box(Box&& other) noexcept : value_(std::exchange(other.value_, nullptr)) {}
    Box& operator=(const Box& other) {
        if (this != &other) replace(other.value_ ? new T(*other.value_) : nullptr);
        return *this;
    }
    Box& operator=(Box&& other) noexcept {
        if (this != &other) replace(std::exchange(other.value_, nullptr));
        return *this;
    }
    Box& operator=(T value) {
        replace(new T(std::move(value)));
        return *this;
    }
    ~Box() { delete value_; }

    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return value_; }
    const T* operator->() const { return value_; }
    T& get() { return *value_; }
    const T& get() const { return *value_; }

private:
    // The new value is in place before the old one is destroyed.
    void replace(T* fresh) {
        T* old = std::exchange(value_, fresh);
        delete old;
    }

    T* value_;
};

template <class T>
void emit_tokens(const Box<T>& boxed, tokens::TokenStream& out) {
    emit_tokens(*boxed, out);
}

}  // namespace syntax
