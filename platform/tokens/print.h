// Token streams as text, for messages and tests.
#pragma once

#include <string>

#include "platform/tokens/token.h"

namespace tokens {

// Readable Rust text. Text from a lexed stream lexes back to the same
// tokens and spacing (spans aside); invisible groups print only their
// contents. A space separates tokens except where leaving it out cannot
// change the tokens: after a joint punctuation or an opening delimiter,
// before `,` and `;`, around `.` and `::` after a name, before a call's `(`.
std::string to_text(const TokenStream& stream);

// Every token with its spacing and span, for exact comparisons in tests:
// `Ident(name @3)`, `Punct(: Joint @4)`, `Literal("x" @0)`,
// `Group(Parenthesis @1 @1 @9 [...])` (span, open span, close span).
std::string to_debug(const TokenStream& stream);

}  // namespace tokens
