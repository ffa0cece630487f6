// Reading the body of a quoted literal (the text between its quotes) into
// the value it denotes, with the compiler's escape rules for each kind.
// The lexer uses it to reject bad escapes; literal decoding uses its value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tokens {

enum class QuotedKind { Char, Str, Byte, ByteStr, CStr };

struct Unescaped {
    std::string value;                 // UTF-8 text, or raw bytes for byte and C kinds
    std::optional<std::string> error;  // set when the body is not valid for its kind
};

// A cooked body: escapes are interpreted. Char and Byte bodies must denote
// exactly one character or byte.
Unescaped unescape_quoted(std::string_view body, QuotedKind kind);

// A raw body: taken as written, apart from the checks the kind imposes.
Unescaped check_raw_body(std::string_view body, QuotedKind kind);

}  // namespace tokens
