// The serialize bodies of containers that are not enums: transparent, `into`,
// and the four struct shapes (a braced struct in struct form, or in map form
// when a field is flattened).
#pragma once

#include <span>

#include "platform/syntax/nodes.h"
#include "src/fragment.h"
#include "src/internals/ast.h"
#include "src/internals/attr.h"
#include "src/ser/fields.h"
#include "src/ser/parameters.h"

namespace varnu_derive::ser {

using FieldSpan = std::span<const internals::ast::Field>;

fragment::Fragment serialize_transparent(const internals::ast::Container& cont, const Parameters& params);
fragment::Fragment serialize_into(const Parameters& params, const syntax::TypeNode& into);
fragment::Fragment serialize_unit_struct(const internals::attr::Container& cattrs);
fragment::Fragment serialize_newtype_struct(const Parameters& params, const internals::ast::Field& field,
                                            const internals::attr::Container& cattrs);
fragment::Fragment serialize_tuple_struct(const Parameters& params, FieldSpan fields,
                                          const internals::attr::Container& cattrs);
fragment::Fragment serialize_struct(const Parameters& params, FieldSpan fields,
                                    const internals::attr::Container& cattrs);
fragment::Fragment serialize_struct_as_struct(const Parameters& params, FieldSpan fields,
                                              const internals::attr::Container& cattrs);
fragment::Fragment serialize_struct_as_map(const Parameters& params, FieldSpan fields,
                                           const internals::attr::Container& cattrs);

// The internal tag's entry of a braced struct, written first; empty for any
// other tagging.
tokens::TokenStream serialize_struct_tag_field(const internals::attr::Container& cattrs, StructTrait struct_trait);

}  // namespace varnu_derive::ser
