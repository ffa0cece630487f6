// Unit, tuple and newtype structs and tuple variants, and the `visit_seq`
// body that braced bodies share.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/tokens/token.h"
#include "src/de/front.h"
#include "src/fragment.h"
#include "src/internals/ast.h"
#include "src/internals/attr.h"

namespace varnu_derive::de {

fragment::Fragment deserialize_unit_struct(const Parameters& params, const internals::attr::Container& cattrs);

// A tuple or newtype struct (no variant), or a tuple variant read from
// `__variant` or, when given, from the deserializer expression.
fragment::Fragment deserialize_tuple(std::optional<tokens::Ident> variant_ident, const Parameters& params,
                                     const std::vector<internals::ast::Field>& fields,
                                     const internals::attr::Container& cattrs,
                                     std::optional<tokens::TokenStream> deserializer);

// Reads the fields in order from `__seq` and ends in the `Ok` of the value
// built with `type_path`: by member names for a braced body, else by
// position.
fragment::Fragment deserialize_seq(const tokens::TokenStream& type_path, const Parameters& params,
                                   const std::vector<internals::ast::Field>& fields, bool is_struct,
                                   const internals::attr::Container& cattrs, const std::string& expecting);

// `#[inline] fn visit_seq<__A>(self, __seq: __A) -> ... { #body }`, the
// parameter `_` when no field is read from the sequence.
tokens::TokenStream visit_seq_method(const Parameters& params, const std::vector<internals::ast::Field>& fields,
                                     fragment::Fragment body);

// The `visit_newtype_struct` method of a newtype struct's visitor.
tokens::TokenStream deserialize_newtype_struct(const tokens::TokenStream& type_path, const Parameters& params,
                                               const internals::ast::Field& field,
                                               const internals::attr::Container& cattrs);

}  // namespace varnu_derive::de
