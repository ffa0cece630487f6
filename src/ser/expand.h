// The Serialize generator's entry point: the front of a derive run and the
// choice of the body generator.
#pragma once

#include "platform/syntax/nodes.h"
#include "src/expand_result.h"
#include "src/fragment.h"
#include "src/internals/ast.h"
#include "src/internals/attr.h"
#include "src/internals/ctxt.h"
#include "src/ser/parameters.h"

namespace varnu_derive::ser {

// Rewrites `Self` in `input` in place, then builds the implementation or
// returns every error found, in recording order.
ExpandResult expand_derive_serialize(syntax::DefinitionNode& input);

// Identifier enums can only be deserialized; records at most one error.
void precondition(internals::Ctxt& cx, const internals::ast::Container& cont);

// The impl generics: defaults removed, the fields' and variants' `bound`
// predicates, then the container's `bound` or the inferred
// `T: _varnu::Serialize`.
syntax::GenericsNode build_generics(const internals::ast::Container& cont);

// Whether a field's type parameters need `Serialize`: not when the field,
// or its variant, is skipped, has serialize_with or has its own `bound`.
bool needs_serialize_bound(const internals::attr::Field& field, const internals::attr::Variant* variant);

// The body of the `serialize` method.
fragment::Fragment serialize_body(const internals::ast::Container& cont, const Parameters& params);

}  // namespace varnu_derive::ser
