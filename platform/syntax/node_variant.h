// The sum type of the nodes: a tagged union of our own, storage for the
// largest alternative and a one-byte index, with the meaning of the
// standard sum type's construction from an alternative, index(), and the
// free functions below (get_if, get, holds_alternative, visit: one switch
// over the index that calls the visitor directly). It stands in for the
// standard one because that one's machinery (dispatch tables, constraint
// checks, layered bases) was the largest share of the core's build.
//
// Invariants: it always holds exactly one alternative (a default one holds
// the first, value-initialized), never none: a copy of another alternative
// that throws leaves the target as it was (a copy onto the same alternative
// is that alternative's own assignment). The alternatives are distinct
// types, at most 16.
//
// Its copy, move, destructor and assignments are compiled once, by the
// parser file of the node's category (e.g. parse_type.cpp, through
// node_variant_build.h), instead of in every file that copies or drops a
// node. Each header declares its NodeVariants' instantiations (`extern
// template`), so that no file builds these members itself, not even one that
// shares a unity unit with a parser file and so sees their definitions; a
// node with a new NodeVariant declares and instantiates it beside the others
// of its category (the link fails otherwise).
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <type_traits>
#include <utility>

namespace syntax {

template <class... Alternatives>
struct NodeVariant;

// Thrown by get on the wrong alternative, which no caller may reach: it
// ends the derive as a panic text, never as a read of the wrong storage.
struct WrongAlternative : std::exception {
    const char* what() const noexcept override { return "syntax::get: the node holds another alternative"; }
};

namespace node_variant_detail {

template <std::size_t I, class First, class... Rest>
struct Nth {
    using type = typename Nth<I - 1, Rest...>::type;
};
template <class First, class... Rest>
struct Nth<0, First, Rest...> {
    using type = First;
};

// The index of T among the alternatives, or their count when T is not one
// of them exactly once.
template <class T, class... Alternatives>
constexpr std::size_t index_of() {
    constexpr bool matches[] = {std::is_same_v<T, Alternatives>...};
    std::size_t found = sizeof...(Alternatives);
    std::size_t count = 0;
    for (std::size_t i = 0; i < sizeof...(Alternatives); ++i) {
        if (matches[i] && count++ == 0) found = i;
    }
    return count == 1 ? found : sizeof...(Alternatives);
}

template <class... Alternatives>
constexpr std::size_t largest() {
    std::size_t size = 0;
    ((size = sizeof(Alternatives) > size ? sizeof(Alternatives) : size), ...);
    return size;
}

struct Access {
    template <std::size_t I, class... Alternatives>
    static typename Nth<I, Alternatives...>::type& at(NodeVariant<Alternatives...>& variant) noexcept {
        return *std::launder(reinterpret_cast<typename Nth<I, Alternatives...>::type*>(variant.storage_));
    }
    template <std::size_t I, class... Alternatives>
    static const typename Nth<I, Alternatives...>::type& at(const NodeVariant<Alternatives...>& variant) noexcept {
        return *std::launder(reinterpret_cast<const typename Nth<I, Alternatives...>::type*>(variant.storage_));
    }
};

// Calls `visitor` with the alternative `variant` holds (a NodeVariant,
// possibly const) and returns what it returns.
template <class Visitor, class Variant>
decltype(auto) dispatch(Visitor&& visitor, Variant& variant) {
    constexpr std::size_t last = std::remove_const_t<Variant>::alternative_count - 1;
    static_assert(last < 16, "a NodeVariant has at most 16 alternatives");
    // Each case names an alternative only where it exists; the last one is
    // the fall-through below the switch.
    switch (variant.index()) {
        case 0:
            if constexpr (0 < last) return visitor(Access::at<0>(variant));
            [[fallthrough]];
        case 1:
            if constexpr (1 < last) return visitor(Access::at<1>(variant));
            [[fallthrough]];
        case 2:
            if constexpr (2 < last) return visitor(Access::at<2>(variant));
            [[fallthrough]];
        case 3:
            if constexpr (3 < last) return visitor(Access::at<3>(variant));
            [[fallthrough]];
        case 4:
            if constexpr (4 < last) return visitor(Access::at<4>(variant));
            [[fallthrough]];
        case 5:
            if constexpr (5 < last) return visitor(Access::at<5>(variant));
            [[fallthrough]];
        case 6:
            if constexpr (6 < last) return visitor(Access::at<6>(variant));
            [[fallthrough]];
        case 7:
            if constexpr (7 < last) return visitor(Access::at<7>(variant));
            [[fallthrough]];
        case 8:
            if constexpr (8 < last) return visitor(Access::at<8>(variant));
            [[fallthrough]];
        case 9:
            if constexpr (9 < last) return visitor(Access::at<9>(variant));
            [[fallthrough]];
        case 10:
            if constexpr (10 < last) return visitor(Access::at<10>(variant));
            [[fallthrough]];
        case 11:
            if constexpr (11 < last) return visitor(Access::at<11>(variant));
            [[fallthrough]];
        case 12:
            if constexpr (12 < last) return visitor(Access::at<12>(variant));
            [[fallthrough]];
        case 13:
            if constexpr (13 < last) return visitor(Access::at<13>(variant));
            [[fallthrough]];
        case 14:
            if constexpr (14 < last) return visitor(Access::at<14>(variant));
            [[fallthrough]];
        default: break;
    }
    return visitor(Access::at<last>(variant));
}

}  // namespace node_variant_detail

template <class... Alternatives>
struct NodeVariant {
    static constexpr std::size_t alternative_count = sizeof...(Alternatives);

    // The first alternative, value-initialized.
    NodeVariant() : index_(0) { ::new (storage_) typename node_variant_detail::Nth<0, Alternatives...>::type(); }

    template <class T, std::size_t I = node_variant_detail::index_of<std::remove_cvref_t<T>, Alternatives...>()>
    requires(I < sizeof...(Alternatives)) NodeVariant(T&& value) : index_(static_cast<std::uint8_t>(I)) {
        ::new (storage_) std::remove_cvref_t<T>(std::forward<T>(value));
    }

    template <class T, std::size_t I = node_variant_detail::index_of<std::remove_cvref_t<T>, Alternatives...>()>
    requires(I < sizeof...(Alternatives)) NodeVariant& operator=(T&& value) {
        return *this = NodeVariant(std::forward<T>(value));
    }

    NodeVariant(const NodeVariant&);
    NodeVariant(NodeVariant&&) noexcept;
    NodeVariant& operator=(const NodeVariant&);
    NodeVariant& operator=(NodeVariant&&) noexcept;
    ~NodeVariant();

    std::size_t index() const noexcept { return index_; }

private:
    friend struct node_variant_detail::Access;

    // Moves `other`'s alternative into this storage, which holds none.
    void take(NodeVariant&& other) noexcept;
    // Ends the alternative held, leaving the storage holding none.
    void destroy() noexcept;

    alignas(Alternatives...) unsigned char storage_[node_variant_detail::largest<Alternatives...>()];
    std::uint8_t index_;
};

template <class T, class... Alternatives>
bool holds_alternative(const NodeVariant<Alternatives...>& variant) noexcept {
    constexpr std::size_t i = node_variant_detail::index_of<T, Alternatives...>();
    static_assert(i < sizeof...(Alternatives), "T is not an alternative of this NodeVariant");
    return variant.index() == i;
}

template <class T, class... Alternatives>
T* get_if(NodeVariant<Alternatives...>* variant) noexcept {
    constexpr std::size_t i = node_variant_detail::index_of<T, Alternatives...>();
    static_assert(i < sizeof...(Alternatives), "T is not an alternative of this NodeVariant");
    if (variant == nullptr || variant->index() != i) return nullptr;
    return &node_variant_detail::Access::at<i>(*variant);
}

template <class T, class... Alternatives>
const T* get_if(const NodeVariant<Alternatives...>* variant) noexcept {
    constexpr std::size_t i = node_variant_detail::index_of<T, Alternatives...>();
    static_assert(i < sizeof...(Alternatives), "T is not an alternative of this NodeVariant");
    if (variant == nullptr || variant->index() != i) return nullptr;
    return &node_variant_detail::Access::at<i>(*variant);
}

template <class T, class... Alternatives>
T& get(NodeVariant<Alternatives...>& variant) {
    if (T* value = get_if<T>(&variant)) return *value;
    throw WrongAlternative{};
}

template <class T, class... Alternatives>
const T& get(const NodeVariant<Alternatives...>& variant) {
    if (const T* value = get_if<T>(&variant)) return *value;
    throw WrongAlternative{};
}

template <class Visitor, class... Alternatives>
decltype(auto) visit(Visitor&& visitor, NodeVariant<Alternatives...>& variant) {
    return node_variant_detail::dispatch(visitor, variant);
}

template <class Visitor, class... Alternatives>
decltype(auto) visit(Visitor&& visitor, const NodeVariant<Alternatives...>& variant) {
    return node_variant_detail::dispatch(visitor, variant);
}

}  // namespace syntax
