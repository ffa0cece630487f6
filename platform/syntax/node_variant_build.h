// The definitions of NodeVariant's copy, move, destructor and assignments,
// for the file of each node category that instantiates that category's sum
// types (its parser, e.g. parse_type.cpp), and for the sum type's own unit
// test; no other file includes this.
#pragma once

#include "platform/syntax/node_variant.h"

namespace syntax {

template <class... Alternatives>
NodeVariant<Alternatives...>::NodeVariant(const NodeVariant& other) : index_(other.index_) {
    node_variant_detail::dispatch(
        [this](const auto& value) { ::new (storage_) std::remove_cvref_t<decltype(value)>(value); }, other);
}

template <class... Alternatives>
NodeVariant<Alternatives...>::NodeVariant(NodeVariant&& other) noexcept {
    take(std::move(other));
}

template <class... Alternatives>
NodeVariant<Alternatives...>& NodeVariant<Alternatives...>::operator=(const NodeVariant& other) {
    if (this == &other) return *this;
    if (index_ == other.index_) {
        node_variant_detail::dispatch(
            [this](const auto& value) {
                *std::launder(reinterpret_cast<std::remove_cvref_t<decltype(value)>*>(storage_)) = value;
            },
            other);
        return *this;
    }
    // A copy that throws leaves this as it was.
    NodeVariant copy(other);
    destroy();
    take(std::move(copy));
    return *this;
}

template <class... Alternatives>
NodeVariant<Alternatives...>& NodeVariant<Alternatives...>::operator=(NodeVariant&& other) noexcept {
    if (this == &other) return *this;
    if (index_ == other.index_) {
        node_variant_detail::dispatch(
            [this](auto& value) {
                *std::launder(reinterpret_cast<std::remove_cvref_t<decltype(value)>*>(storage_)) = std::move(value);
            },
            other);
        return *this;
    }
    // `other` may live inside the alternative this holds (a node replaced
    // by one of its own children): move it out before ending that one.
    NodeVariant moved(std::move(other));
    destroy();
    take(std::move(moved));
    return *this;
}

template <class... Alternatives>
NodeVariant<Alternatives...>::~NodeVariant() {
    destroy();
}

template <class... Alternatives>
void NodeVariant<Alternatives...>::take(NodeVariant&& other) noexcept {
    static_assert((std::is_nothrow_move_constructible_v<Alternatives> && ...),
                  "a NodeVariant moves its alternatives without throwing");
    index_ = other.index_;
    node_variant_detail::dispatch(
        [this](auto& value) { ::new (storage_) std::remove_cvref_t<decltype(value)>(std::move(value)); }, other);
}

template <class... Alternatives>
void NodeVariant<Alternatives...>::destroy() noexcept {
    node_variant_detail::dispatch(
        [](auto& value) {
            using Alternative = std::remove_cvref_t<decltype(value)>;
            value.~Alternative();
        },
        *this);
}

}  // namespace syntax
