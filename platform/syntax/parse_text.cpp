/*
 * Lexes a string and puts a lexer failure at the caller's span, so that the error names the whole
 * string and no position inside it.
 */
#include "platform/syntax/parse_text.h"

#include "platform/tokens/lexer.h"

namespace syntax {

std::variant<tokens::TokenStream, tokens::SpannedError> lex_text(std::string_view text, tokens::Span span) {
    tokens::LexResult lexed = tokens::lex(text, span);
    if (auto* error = std::get_if<tokens::SpannedError>(&lexed)) {
        error->start = span;
        error->end = span;
        return std::move(*error);
    }
    return std::move(std::get<tokens::TokenStream>(lexed));
}

}  // namespace syntax
