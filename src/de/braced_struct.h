// Braced structs and struct variants: the field identifier, the visitor with
// `visit_seq` and `visit_map`, and the call that runs it; in struct form, or
// in map form when the container has a flattened field.
#pragma once

#include <optional>
#include <vector>

#include "platform/tokens/token.h"
#include "src/de/front.h"
#include "src/fragment.h"
#include "src/internals/ast.h"
#include "src/internals/attr.h"

namespace varnu_derive::de {

// Struct variants read from untagged or adjacently tagged content get no
// `visit_seq`.
enum class Untagged { Yes, No };

fragment::Fragment deserialize_struct(std::optional<tokens::Ident> variant_ident, const Parameters& params,
                                      const std::vector<internals::ast::Field>& fields,
                                      const internals::attr::Container& cattrs,
                                      std::optional<tokens::TokenStream> deserializer, Untagged untagged);

// The field identifier code, the `FIELDS` statement (struct form only) and
// the `visit_map` body.
struct StructVisitorParts {
    fragment::Fragment field_identifier;
    std::optional<fragment::Fragment> fields_const;
    fragment::Fragment visit_map_body;
};

StructVisitorParts deserialize_struct_as_struct_visitor(const tokens::TokenStream& struct_path,
                                                        const Parameters& params,
                                                        const std::vector<internals::ast::Field>& fields,
                                                        const internals::attr::Container& cattrs);
StructVisitorParts deserialize_struct_as_map_visitor(const tokens::TokenStream& struct_path, const Parameters& params,
                                                     const std::vector<internals::ast::Field>& fields,
                                                     const internals::attr::Container& cattrs);

}  // namespace varnu_derive::de
