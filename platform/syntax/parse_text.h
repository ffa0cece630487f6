// Parsing the text of an attribute string as a node: the text is lexed with
// every token at `span` (the string literal's), then parsed with all tokens
// consumed. Any failure, lexing or parsing, is an error at `span`.
//
// Defined for the node kinds parse_tokens_as<T> takes; the ones read from
// attribute strings are PathNode, PathExprNode, TypeNode,
// SeparatedList<WherePredicateNode>, WhereClauseNode and
// SeparatedList<LifetimeNode> (`'a + 'b`).
#pragma once

#include <string_view>
#include <utility>
#include <variant>

#include "platform/syntax/parse.h"
#include "platform/syntax/parse_result.h"
#include "platform/tokens/spanned_error.h"
#include "platform/tokens/token.h"

namespace syntax {

// The text as tokens at `span`, or the lexer's error moved to `span`.
std::variant<tokens::TokenStream, tokens::SpannedError> lex_text(std::string_view text, tokens::Span span);

template <class T>
ParseResult<T> parse_text_as(std::string_view text, tokens::Span span) {
    auto lexed = lex_text(text, span);
    if (auto* error = std::get_if<tokens::SpannedError>(&lexed)) return std::move(*error);
    ParseResult<T> parsed = parse_tokens_as<T>(std::get<tokens::TokenStream>(lexed));
    if (auto* error = std::get_if<tokens::SpannedError>(&parsed)) {
        // An error at the end of the input may name the call site; every
        // token is at `span`, so the error is too.
        error->start = span;
        error->end = span;
    }
    return parsed;
}

}  // namespace syntax
