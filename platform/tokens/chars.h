// Character classes of Rust source shared by the lexer, the literal reader
// and the printer.
#pragma once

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

inline bool is_decimal(char c) { return c >= '0' && c <= '9'; }
inline bool is_hex(char c) { return is_decimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace tokens
