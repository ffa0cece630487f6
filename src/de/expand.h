// The Deserialize generator's entry point, its preconditions, and the choice
// of the body generator.
#pragma once

#include "src/de/front.h"
#include "src/expand_result.h"
#include "src/fragment.h"
#include "src/internals/ast.h"
#include "src/internals/attr.h"
#include "src/internals/ctxt.h"

namespace syntax {
struct DefinitionNode;
}

namespace varnu_derive::de {

// Rewrites `Self` in `input` in place, then builds the implementation or
// returns every error found, in recording order.
ExpandResult expand_derive_deserialize(syntax::DefinitionNode& input);

// Records the two conditions under which no implementation can be written:
// a dynamically sized struct, and a lifetime parameter called 'de.
void precondition(internals::Ctxt& cx, const internals::ast::Container& cont);
void precondition_sized(internals::Ctxt& cx, const internals::ast::Container& cont);
void precondition_no_de_lifetime(internals::Ctxt& cx, const internals::ast::Container& cont);

// The statements of the `deserialize` method: they read from
// `__deserializer` and end in the `Result` of the value.
fragment::Fragment deserialize_body(const internals::ast::Container& cont, const Parameters& params);

}  // namespace varnu_derive::de
