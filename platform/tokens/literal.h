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

// The value of a string literal, cooked (escapes read) or raw, when it has
// no suffix; nullopt for every other literal.
std::optional<std::string> string_value(const Literal& literal);

// A string literal denoting `value`; unprintable characters are escaped.
Literal string_literal(std::string_view value, Span span = {});

// A byte-string literal denoting `bytes`: `\t \r \n \\ \' \" \0` escapes,
// printable ASCII as itself, `\xNN` for every other byte.
Literal byte_string_literal(std::string_view bytes, Span span = {});

// A decimal integer literal, with `suffix` (`u32`, `usize`, or empty).
Literal integer_literal(std::uint64_t value, std::string_view suffix, Span span = {});

}  // namespace tokens
