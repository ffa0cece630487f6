// Bodies of containers read as another shape: `transparent` (as its one
// transparent field), `from` and `try_from` (as the given type, converted).
#pragma once

#include "platform/syntax/nodes.h"
#include "src/de/front.h"
#include "src/fragment.h"
#include "src/internals/ast.h"

namespace varnu_derive::de {

fragment::Fragment deserialize_transparent(const internals::ast::Container& cont, const Parameters& params);
fragment::Fragment deserialize_from(const syntax::TypeNode& from_type);
fragment::Fragment deserialize_try_from(const syntax::TypeNode& try_from_type);

}  // namespace varnu_derive::de
