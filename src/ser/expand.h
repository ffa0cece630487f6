// The Serialize generator's entry point.
#pragma once

#include "src/expand_result.h"
#include "src/internals/ast.h"
#include "src/internals/ctxt.h"

namespace syntax {
struct DefinitionNode;
}

namespace varnu_derive::ser {

// Rewrites `Self` in `input` in place, then builds the implementation or
// returns every error found, in recording order.
ExpandResult expand_derive_serialize(syntax::DefinitionNode& input);

// Identifier enums can only be deserialized; records at most one error.
void precondition(internals::Ctxt& cx, const internals::ast::Container& cont);

}  // namespace varnu_derive::ser
