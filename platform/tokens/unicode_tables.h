// Code point classes the lexer, the debug form and the case rules need, as
// sorted inclusive ranges, plus UTF-8 decoding that never reads past the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tokens::unicode {

struct CodePointRange {
    char32_t first;
    char32_t last;
};

std::span<const CodePointRange> xid_start();
std::span<const CodePointRange> xid_continue();
std::span<const CodePointRange> grapheme_extend();
std::span<const CodePointRange> uppercase();  // the Uppercase property
std::span<const CodePointRange> non_printable();

bool in_ranges(std::span<const CodePointRange> ranges, char32_t c);

inline bool is_ident_start(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    return in_ranges(xid_start(), c);
}
inline bool is_ident_continue(char32_t c) {
    if (c < 0x80) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }
    return in_ranges(xid_continue(), c);
}
inline bool is_grapheme_extend(char32_t c) { return c >= 0x300 && in_ranges(grapheme_extend(), c); }
inline bool is_printable(char32_t c) { return !in_ranges(non_printable(), c); }
inline bool is_uppercase(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z';
    return in_ranges(uppercase(), c);
}

struct Decoded {
    char32_t code_point;
    std::size_t length;  // bytes consumed, at least 1
};

// The code point starting at `pos`, or nullopt for malformed UTF-8 (overlong
// forms, surrogates, truncation). `pos` must be below text.size().
std::optional<Decoded> decode_utf8(std::string_view text, std::size_t pos);

void append_utf8(std::string& out, char32_t c);

}  // namespace tokens::unicode
