// Reading and writing literal tokens. A Literal holds its exact source text;
// these functions look inside that text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tokens/token.h"

namespace tokens {

enum class LiteralKind { String, ByteString, CString, Char, Byte, Integer, Float, Unknown };

// The kind of a literal's text; Unknown for text no literal token has.
// Raw forms count as their cooked kind.
LiteralKind classify(const Literal& literal);

// The suffix glued to the literal (`u8` of `1u8`, `x` of `"a"x`), if any.
std::string_view literal_suffix(const Literal& literal);

// The values of quoted literals, cooked (escapes read) or raw, when they
// have no suffix; nullopt for a literal of another kind or a malformed one.
std::optional<std::string> string_value(const Literal& literal);       // "..." r"..."
std::optional<std::string> byte_string_value(const Literal& literal);  // b"..." br"...", the bytes
std::optional<char32_t> char_value(const Literal& literal);            // 'x'
std::optional<std::uint8_t> byte_value(const Literal& literal);        // b'x'

// The value of an integer literal in any base, underscores allowed, with or
// without a suffix; nullopt for other literals and for values past u64.
std::optional<std::uint64_t> integer_value(const Literal& literal);

// A string literal denoting `value`; unprintable characters are escaped.
Literal string_literal(std::string_view value, Span span = {});

// A character literal denoting `c`, escaped like a string literal except
// that `'` is escaped and `"` is not.
Literal char_literal(char32_t c, Span span = {});

// A byte-string literal denoting `bytes`: `\t \r \n \\ \' \" \0` escapes,
// printable ASCII as itself, `\xNN` for every other byte.
Literal byte_string_literal(std::string_view bytes, Span span = {});

// A decimal integer literal, with `suffix` (`u32`, `usize`, or empty).
Literal integer_literal(std::uint64_t value, std::string_view suffix, Span span = {});

}  // namespace tokens
