// The debug form of a string as Rust's `{:?}` shows it: quoted, with `\0`,
// `\t`, `\r`, `\n`, `\\` and `\"` escapes, and `\u{hex}` for characters that
// are not printable or that extend a grapheme. Bytes that are not UTF-8 show
// as `\u{fffd}`.
#pragma once

#include <string>
#include <string_view>

namespace tokens {

std::string debug_str(std::string_view text);

}  // namespace tokens
