// The body that reads one enum variant's content and builds the variant, in
// each representation's context. Tuple and struct variants go to the shared
// tuple and braced-struct generators; unit and newtype variants and variants
// read by a user function are written here.
#pragma once

#include "platform/tokens/token.h"
#include "src/de/front.h"
#include "src/fragment.h"
#include "src/internals/ast.h"
#include "src/internals/attr.h"

namespace varnu_derive::de {

// The shape a variant is read as: a newtype variant whose field is skipped
// for deserializing reads as a unit variant.
internals::ast::Shape effective_style(const internals::ast::Variant& variant);

// Reads from `__variant`, the `VariantAccess` the enum visitor's arm binds.
fragment::Fragment deserialize_externally_tagged_variant(const Parameters& params,
                                                         const internals::ast::Variant& variant,
                                                         const internals::attr::Container& cattrs);

// Reads from `deserializer`, the content buffered around the tag.
fragment::Fragment deserialize_internally_tagged_variant(const Parameters& params,
                                                         const internals::ast::Variant& variant,
                                                         const internals::attr::Container& cattrs,
                                                         tokens::TokenStream deserializer);

// Reads from `deserializer`, the whole content (untagged enums) or the
// content entry (adjacently tagged enums).
fragment::Fragment deserialize_untagged_variant(const Parameters& params, const internals::ast::Variant& variant,
                                                const internals::attr::Container& cattrs,
                                                tokens::TokenStream deserializer);

fragment::Fragment deserialize_externally_tagged_newtype_variant(const tokens::Ident& variant_ident,
                                                                 const Parameters& params,
                                                                 const internals::ast::Field& field,
                                                                 const internals::attr::Container& cattrs);

fragment::Fragment deserialize_untagged_newtype_variant(const tokens::Ident& variant_ident, const Parameters& params,
                                                        const internals::ast::Field& field,
                                                        const tokens::TokenStream& deserializer);

}  // namespace varnu_derive::de
