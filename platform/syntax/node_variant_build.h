// The definitions of NodeVariant's copy, move and destructor, for the file
// of each node category that instantiates that category's sum types (its
// parser, e.g. parse_type.cpp); no other file includes this.
#pragma once

#include "platform/syntax/node_variant.h"

namespace syntax {

template <class... Alternatives>
NodeVariant<Alternatives...>::NodeVariant(const NodeVariant&) = default;
template <class... Alternatives>
NodeVariant<Alternatives...>::NodeVariant(NodeVariant&&) noexcept = default;
template <class... Alternatives>
NodeVariant<Alternatives...>& NodeVariant<Alternatives...>::operator=(const NodeVariant&) = default;
template <class... Alternatives>
NodeVariant<Alternatives...>& NodeVariant<Alternatives...>::operator=(NodeVariant&&) noexcept = default;
template <class... Alternatives>
NodeVariant<Alternatives...>::~NodeVariant() = default;

}  // namespace syntax
