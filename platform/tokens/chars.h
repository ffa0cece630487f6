// Character classes of Rust source shared by the lexer, the literal reader,
// the printer and the byte format.
#pragma once

#include <string_view>

#include "platform/tokens/token.h"

namespace tokens {

// A character that is a punctuation token on its own (the quote of a
// lifetime aside).
inline bool is_operator_char(char c) {
    switch (c) {
        case ';':
        case ',':
        case '.':
        case '@':
        case '#':
        case '~':
        case '?':
        case ':':
        case '$':
        case '=':
        case '!':
        case '<':
        case '>':
        case '-':
        case '&':
        case '|':
        case '+':
        case '*':
        case '/':
        case '^':
        case '%': return true;
        default: return false;
    }
}

// A character of a punctuation token: an operator or a lifetime's quote.
inline bool is_punct_char(char c) { return is_operator_char(c) || c == '\''; }

inline bool is_decimal(char c) { return c >= '0' && c <= '9'; }
inline bool is_hex(char c) { return is_decimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Whether `r#word` is an identifier: the path keywords and `_` have no raw
// form.
inline bool can_be_raw(std::string_view word) {
    return word != "self" && word != "Self" && word != "super" && word != "crate" && word != "_";
}

// The characters of a delimiter (`?` for the invisible one, which has none).
inline char opening_of(Delimiter d) {
    switch (d) {
        case Delimiter::Parenthesis: return '(';
        case Delimiter::Brace: return '{';
        case Delimiter::Bracket: return '[';
        case Delimiter::None: break;
    }
    return '?';
}

inline char closing_of(Delimiter d) {
    switch (d) {
        case Delimiter::Parenthesis: return ')';
        case Delimiter::Brace: return '}';
        case Delimiter::Bracket: return ']';
        case Delimiter::None: break;
    }
    return '?';
}

}  // namespace tokens
