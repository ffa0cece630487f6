/*
 * Splits a literal's exact text into prefix, body and suffix to answer questions about its kind,
 * suffix or value, and builds new literals from values. Two parsers do the splitting: quoted_parts
 * for quoted forms and number_parts for numeric ones. Both give nullopt when the text lacks their
 * shape, so classify and literal_suffix simply try one and then the other. The quoted value
 * readers share quoted_value, which hands the body to the escape functions, while integer_value
 * does its own digit arithmetic. No result is cached, so each query parses the text again.
 */
#include "platform/tokens/literal.h"

#include <cstdint>

#include "platform/tokens/chars.h"
#include "platform/tokens/debug_str.h"
#include "platform/tokens/escape.h"
#include "platform/tokens/unicode_tables.h"

namespace tokens {
namespace {

// The pieces of a quoted literal's text.
struct QuotedParts {
    QuotedKind kind;
    bool raw;
    // Both views point into the text given to quoted_parts, so they must not outlive that string.
    std::string_view body;
    std::string_view suffix;
};

// Accepts an empty suffix or one whole identifier. Invalid UTF-8 fails too, since decode_utf8 then
// yields no code point.
bool is_suffix(std::string_view text) {
    if (text.empty()) return true;
    std::optional<unicode::Decoded> d = unicode::decode_utf8(text, 0);
    if (!d || !unicode::is_ident_start(d->code_point)) return false;
    for (std::size_t i = d->length; i < text.size();) {
        d = unicode::decode_utf8(text, i);
        if (!d || !unicode::is_ident_continue(d->code_point)) return false;
        i += d->length;
    }
    return true;
}

// Peels the text from both ends. For `br#"a"#x` the prefix sets bytes and raw, hashes is 1, the
// opening quote is at 3 and the last quote at 5, which leaves body `a` and suffix `x`.
std::optional<QuotedParts> quoted_parts(std::string_view text) {
    std::size_t i = 0;
    QuotedKind kind = QuotedKind::Str;
    bool bytes = false;
    bool c_string = false;
    if (i < text.size() && text[i] == 'b')
        bytes = true, ++i;
    else if (i < text.size() && text[i] == 'c')
        c_string = true, ++i;
    bool raw = false;
    if (i < text.size() && text[i] == 'r') raw = true, ++i;
    std::size_t hashes = 0;
    while (raw && i < text.size() && text[i] == '#') ++hashes, ++i;
    if (i >= text.size()) return std::nullopt;
    const char quote = text[i];
    if (quote == '\'') {
        // Of the prefixes, only `b` may stand before a single quote.
        if (raw || c_string) return std::nullopt;
        kind = bytes ? QuotedKind::Byte : QuotedKind::Char;
    } else if (quote == '"') {
        kind = bytes ? QuotedKind::ByteStr : c_string ? QuotedKind::CStr : QuotedKind::Str;
    } else {
        return std::nullopt;
    }
    const std::size_t body_start = i + 1;
    // The closing quote: the last one, since a suffix holds none.
    const std::size_t close = text.rfind(quote);
    // With a lone quote, rfind finds the opening one again, so close falls before body_start.
    if (close == std::string_view::npos || close < body_start) return std::nullopt;
    // Guarantees that the loop below stays inside the text and that substr starts at or before its
    // end.
    if (text.size() - close - 1 < hashes) return std::nullopt;
    for (std::size_t h = 0; h < hashes; ++h) {
        if (text[close + 1 + h] != '#') return std::nullopt;
    }
    const std::string_view suffix = text.substr(close + 1 + hashes);
    if (!is_suffix(suffix)) return std::nullopt;
    const std::string_view body = text.substr(body_start, close - body_start);
    // A raw body cannot hold its own closing delimiter.
    if (raw && body.find(std::string(1, quote) + std::string(hashes, '#')) != std::string_view::npos) {
        return std::nullopt;
    }
    return QuotedParts{kind, raw, body, suffix};
}

// The digits are not kept: integer_value recovers them by cutting the suffix off the text.
struct NumberParts {
    bool is_float;
    std::string_view suffix;
};

// Follows the lexer's reading of a number.
std::optional<NumberParts> number_parts(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;  // constructed negative literals
    if (i >= text.size() || !is_decimal(text[i])) return std::nullopt;
    bool hex = false;
    bool prefixed = false;
    // A base prefix rules out a fraction and an exponent. Only `x` widens the digit set, so `0b12`
    // passes here and integer_value rejects its 2.
    if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'o' || text[i + 1] == 'b')) {
        hex = text[i + 1] == 'x';
        prefixed = true;
        i += 2;
    }
    const auto digits = [&](bool allow_hex) {
        while (i < text.size() && (text[i] == '_' || (allow_hex ? is_hex(text[i]) : is_decimal(text[i])))) ++i;
    };
    digits(hex);
    bool is_float = false;
    if (!prefixed) {
        if (i < text.size() && text[i] == '.') {
            is_float = true;
            ++i;
            digits(false);
        }
        // An exponent counts only if it has a real digit; otherwise i stays at the `e`, which
        // becomes part of the suffix. `1e-3f64` is a float with suffix `f64`, `2em` an integer
        // with suffix `em`, and `1e+` fails because `e+` is no identifier.
        if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
            std::size_t j = i + 1;
            if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
            std::size_t k = j;
            while (k < text.size() && (text[k] == '_' || is_decimal(text[k]))) ++k;
            bool any = false;
            for (std::size_t m = j; m < k; ++m) any = any || text[m] != '_';
            if (any) {
                is_float = true;
                i = k;
            }
        }
    }
    const std::string_view suffix = text.substr(i);
    if (!is_suffix(suffix)) return std::nullopt;
    return NumberParts{is_float, suffix};
}

}  // namespace

// The order of the two attempts does not matter: a number starts with a digit or `-`, which no
// quoted form does.
LiteralKind classify(const Literal& literal) {
    if (std::optional<QuotedParts> q = quoted_parts(literal.text)) {
        switch (q->kind) {
            case QuotedKind::Str: return LiteralKind::String;
            case QuotedKind::ByteStr: return LiteralKind::ByteString;
            case QuotedKind::CStr: return LiteralKind::CString;
            case QuotedKind::Char: return LiteralKind::Char;
            case QuotedKind::Byte: return LiteralKind::Byte;
        }
    }
    if (std::optional<NumberParts> n = number_parts(literal.text)) {
        return n->is_float ? LiteralKind::Float : LiteralKind::Integer;
    }
    return LiteralKind::Unknown;
}

std::string_view literal_suffix(const Literal& literal) {
    if (std::optional<QuotedParts> q = quoted_parts(literal.text)) return q->suffix;
    if (std::optional<NumberParts> n = number_parts(literal.text)) return n->suffix;
    return {};
}

namespace {

// Common path of the quoted readers: the kind must match exactly and the suffix must be empty. A
// raw body is checked but keeps its backslashes, while a cooked one has its escapes read.
std::optional<std::string> quoted_value(const Literal& literal, QuotedKind kind) {
    std::optional<QuotedParts> q = quoted_parts(literal.text);
    if (!q || q->kind != kind || !q->suffix.empty()) return std::nullopt;
    Unescaped value = q->raw ? check_raw_body(q->body, q->kind) : unescape_quoted(q->body, q->kind);
    if (value.error) return std::nullopt;
    return std::move(value.value);
}

}  // namespace

std::optional<std::string> string_value(const Literal& literal) { return quoted_value(literal, QuotedKind::Str); }

std::optional<std::string> byte_string_value(const Literal& literal) {
    return quoted_value(literal, QuotedKind::ByteStr);
}

std::optional<char32_t> char_value(const Literal& literal) {
    std::optional<std::string> value = quoted_value(literal, QuotedKind::Char);
    if (!value) return std::nullopt;
    // The reader checked that the body denotes exactly one character.
    std::optional<unicode::Decoded> d = unicode::decode_utf8(*value, 0);
    // The decoded character must fill the whole value, so nothing after it is silently dropped.
    if (!d || d->length != value->size()) return std::nullopt;
    return d->code_point;
}

std::optional<std::uint8_t> byte_value(const Literal& literal) {
    std::optional<std::string> value = quoted_value(literal, QuotedKind::Byte);
    if (!value || value->size() != 1) return std::nullopt;
    return static_cast<std::uint8_t>((*value)[0]);
}

// Refuses negative literals, since the result is unsigned. Reading text[0] is fine because
// number_parts has already rejected empty text.
std::optional<std::uint64_t> integer_value(const Literal& literal) {
    std::optional<NumberParts> n = number_parts(literal.text);
    if (!n || n->is_float || literal.text[0] == '-') return std::nullopt;
    std::string_view digits = std::string_view(literal.text).substr(0, literal.text.size() - n->suffix.size());
    unsigned base = 10;
    // A bare `0x` is not longer than 2, so it stays in base 10, where the `x` is refused as a
    // digit.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'o' || digits[1] == 'b')) {
        base = digits[1] == 'x' ? 16 : digits[1] == 'o' ? 8 : 2;
        digits.remove_prefix(2);
    }
    std::uint64_t value = 0;
    bool any = false;
    for (char c : digits) {
        if (c == '_') continue;
        // Setting bit 0x20 folds upper case to lower, so `F` and `f` both give 15.
        const unsigned digit = is_decimal(c) ? unsigned(c - '0') : unsigned((c | 0x20) - 'a' + 10);
        if (digit >= base) return std::nullopt;
        // Tests for overflow before multiplying. After 1844674407370955161 in base 10, a 5 reaches
        // exactly UINT64_MAX and is accepted, while a 6 lowers the limit to 1844674407370955160
        // and is refused.
        if (value > (UINT64_MAX - digit) / base) return std::nullopt;
        value = value * base + digit;
        any = true;
    }
    // Text with underscores but no digit, such as `0x_`, has no value.
    if (!any) return std::nullopt;
    return value;
}

Literal string_literal(std::string_view value, Span span) { return Literal{debug_str(value), span}; }

Literal char_literal(char32_t c, Span span) {
    std::string text = "'";
    // Both quote characters are handled apart because debug_str escapes for double quotes, the
    // opposite of what a character literal needs.
    if (c == '\'') {
        text += "\\'";
    } else if (c == '"') {
        text += '"';
    } else {
        std::string utf8;
        unicode::append_utf8(utf8, c);
        const std::string shown = debug_str(utf8);
        text.append(shown, 1, shown.size() - 2);  // without the debug form's quotes
    }
    text += '\'';
    return Literal{std::move(text), span};
}

Literal byte_string_literal(std::string_view bytes, Span span) {
    static const char digits[] = "0123456789abcdef";
    std::string text = "b\"";
    for (char ch : bytes) {
        // As unsigned, a byte from 0x80 up stays positive, so `b >> 4` is a valid index into
        // digits. Byte 0x9C becomes `\x9c`.
        const auto b = static_cast<unsigned char>(ch);
        switch (b) {
            case '\t': text += "\\t"; break;
            case '\r': text += "\\r"; break;
            case '\n': text += "\\n"; break;
            case '\\': text += "\\\\"; break;
            case '\'': text += "\\'"; break;
            case '"': text += "\\\""; break;
            // Rust has no octal escapes, so a digit following `\0` is still read as a separate
            // byte.
            case 0: text += "\\0"; break;
            default:
                if (b >= 0x20 && b < 0x7F) {
                    text += ch;
                } else {
                    text += "\\x";
                    text += digits[b >> 4];
                    text += digits[b & 15];
                }
        }
    }
    text += '"';
    return Literal{std::move(text), span};
}

// The suffix is glued on unchecked: 5 with `u8` gives `5u8`. The caller must pass one that fits
// the value.
Literal integer_literal(std::uint64_t value, std::string_view suffix, Span span) {
    return Literal{std::to_string(value) + std::string(suffix), span};
}

}  // namespace tokens
