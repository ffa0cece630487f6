// The `visit_map` body of a braced struct or struct variant, and the value
// of a field that the input lacks or that is skipped for deserializing.
#pragma once

#include <vector>

#include "platform/tokens/token.h"
#include "src/de/front.h"
#include "src/fragment.h"
#include "src/internals/ast.h"
#include "src/internals/attr.h"

namespace varnu_derive::de {

// Reads `__map` into one slot per field and ends in the `Ok` of the value
// built with `struct_path`.
fragment::Fragment deserialize_map(const tokens::TokenStream& struct_path, const Parameters& params,
                                   const std::vector<internals::ast::Field>& fields,
                                   const internals::attr::Container& cattrs);

// The field's own default, else the container default's member (the binding
// `__default`), else the framework's missing-field outcome.
fragment::Fragment expr_is_missing(const internals::ast::Field& field, const internals::attr::Container& cattrs);

// `let __default: Self::Value = ...;` when the container has a default,
// nothing otherwise.
tokens::TokenStream let_default(const internals::attr::Container& cattrs);

}  // namespace varnu_derive::de
