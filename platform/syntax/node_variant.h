// The sum type of the nodes: a std::variant whose copy, move and destructor
// are compiled once, by the parser file of the node's category (e.g.
// parse_type.cpp, through node_variant_build.h), instead of in every file
// that copies or drops a node (the variant's machinery for a type,
// expression or path is a large share of each file's build otherwise).
// Everything else is std::variant's own: construction from an alternative,
// assignment of one, std::visit, std::get, std::get_if and
// std::holds_alternative.
//
// Each header declares its NodeVariants' instantiations (`extern template`),
// so that no file builds these members itself, not even one that shares a
// unity unit with a parser file and so sees their definitions; a node with a
// new NodeVariant declares and instantiates it beside the others of its
// category (the link fails otherwise).
#pragma once

#include <variant>

namespace syntax {

template <class... Alternatives>
struct NodeVariant : std::variant<Alternatives...> {
    using std::variant<Alternatives...>::variant;
    using std::variant<Alternatives...>::operator=;

    NodeVariant() = default;
    NodeVariant(const NodeVariant&);
    NodeVariant(NodeVariant&&) noexcept;
    NodeVariant& operator=(const NodeVariant&);
    NodeVariant& operator=(NodeVariant&&) noexcept;
    ~NodeVariant();
};

}  // namespace syntax
