// Token streams as text, for messages and tests.
#pragma once

#include <string>

#include "platform/tokens/token.h"

namespace tokens {

// Readable Rust text that lexes back to the same tokens and spacing (spans
// aside; invisible groups print only their contents). Tokens are separated
// by one space, except after a joint punctuation, inside delimiters, and
// before `,` and `;` that follow a non-punctuation token.
std::string to_text(const TokenStream& stream);

// Every token with its spacing and span, for exact comparisons in tests:
// `Ident(name @3)`, `Punct(: Joint @4)`, `Literal("x" @0)`,
// `Group(Parenthesis @1 @1 @9 [...])` (span, open span, close span).
std::string to_debug(const TokenStream& stream);

}  // namespace tokens
