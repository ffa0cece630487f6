// Rust source text to token trees, the way the compiler lexes it: comments
// are skipped, doc comments become `#[doc = r"..."]` attributes, literals
// keep their exact text, and a punctuation character is Joint when the next
// character is also an operator character.
//
// Errors are values: the first problem found, at the offending token. Group
// nesting is limited to `max_group_depth` levels; the lexer itself keeps its
// open groups on an explicit stack, so no input deepens the C++ stack.
#pragma once

#include <cstddef>
#include <string_view>
#include <variant>

#include "platform/tokens/spanned_error.h"
#include "platform/tokens/token.h"

namespace tokens {

using LexResult = std::variant<TokenStream, SpannedError>;

inline constexpr std::size_t max_group_depth = 256;

// Every token, and every error, at `span` (text taken from a string literal).
LexResult lex(std::string_view text, Span span);

// Each token at Span{byte offset + 1}: a group's span and open span at its
// opening delimiter, its close span at the closing one. For tests.
LexResult lex_numbered(std::string_view text);

}  // namespace tokens
