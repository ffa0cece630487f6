// The Deserialize generator's entry point.
#pragma once

#include "src/expand_result.h"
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

// The lifetimes that deserialized fields borrow from the input: a set
// ordered by name, or 'static when any field borrows for 'static.
struct BorrowedLifetimes {
    enum class Kind { Borrowed, Static };

    Kind kind = Kind::Borrowed;
    internals::attr::LifetimeSet lifetimes;  // Kind::Borrowed only
};

BorrowedLifetimes borrowed_lifetimes(const internals::ast::Container& cont);

// Records the two conditions under which no implementation can be written:
// a dynamically sized struct, and a lifetime parameter called 'de.
void precondition(internals::Ctxt& cx, const internals::ast::Container& cont);
void precondition_sized(internals::Ctxt& cx, const internals::ast::Container& cont);
void precondition_no_de_lifetime(internals::Ctxt& cx, const internals::ast::Container& cont);

}  // namespace varnu_derive::de
