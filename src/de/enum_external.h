// Enum bodies: the choice of representation, the variant identifier the
// tagged representations share, and the externally tagged representation,
// in which the format's enum access names the variant and its content
// follows.
#pragma once

#include <vector>

#include "platform/tokens/token.h"
#include "src/de/front.h"
#include "src/fragment.h"
#include "src/internals/ast.h"
#include "src/internals/attr.h"

namespace varnu_derive::de {

fragment::Fragment deserialize_enum(const Parameters& params, const std::vector<internals::ast::Variant>& variants,
                                    const internals::attr::Container& cattrs);

// The `VARIANTS` constant and the variant identifier `__Field`, one value
// per variant not skipped for deserializing.
struct VariantEnum {
    tokens::TokenStream variants_stmt;
    fragment::Stmts variant_visitor;
};

VariantEnum prepare_enum_variant_enum(const std::vector<internals::ast::Variant>& variants,
                                      const internals::attr::Container& cattrs);

fragment::Fragment deserialize_externally_tagged_enum(const Parameters& params,
                                                      const std::vector<internals::ast::Variant>& variants,
                                                      const internals::attr::Container& cattrs);

}  // namespace varnu_derive::de
