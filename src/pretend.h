// The code of a remote derive that marks every field and variant of the
// local mirror as used: it binds each field and builds each variant inside
// `match` arms on `None`, which never run but must type-check.
#pragma once

#include "platform/tokens/token.h"
#include "src/internals/ast.h"

namespace varnu_derive::pretend {

// The field part, then the variant part.
tokens::TokenStream pretend_used(const internals::ast::Container& cont, bool is_packed);

// Binds every field of a struct, or of each variant with fields, in braced
// form (unnamed fields by their index).
tokens::TokenStream pretend_fields_used(const internals::ast::Container& cont, bool is_packed);
tokens::TokenStream pretend_fields_used_struct(const internals::ast::Container& cont,
                                               const std::vector<internals::ast::Field>& fields);
// Takes each field's address instead of a reference to it.
tokens::TokenStream pretend_fields_used_struct_packed(const internals::ast::Container& cont,
                                                      const std::vector<internals::ast::Field>& fields);
tokens::TokenStream pretend_fields_used_enum(const internals::ast::Container& cont,
                                             const std::vector<internals::ast::Variant>& variants);

// Builds every variant of an enum; nothing for a struct.
tokens::TokenStream pretend_variants_used(const internals::ast::Container& cont);

}  // namespace varnu_derive::pretend
