// The Deserialize generator's entry point.
#pragma once

#include "src/expand_result.h"

namespace syntax {
struct DefinitionNode;
}

namespace varnu_derive::de {

// Rewrites `Self` in `input` in place, then builds the implementation or
// returns every error found, in recording order.
ExpandResult expand_derive_deserialize(syntax::DefinitionNode& input);

}  // namespace varnu_derive::de
