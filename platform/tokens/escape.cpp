/*
 * Checks a literal's body and builds the value it denotes in one pass, stopping at the first
 * error. Both entry points drive a `Reader` with an index into the body: a backslash in a cooked
 * body goes to the escape readers, everything else to `read_plain`. Each reader either appends to
 * the output and moves the index past what it read, or records an error and returns false. The
 * count of units read is used at the end to check that a character or byte literal holds exactly
 * one.
 */
#include "platform/tokens/escape.h"

#include <cstdint>

#include "platform/tokens/unicode_tables.h"

namespace tokens {
namespace {

bool is_byte_kind(QuotedKind kind) { return kind == QuotedKind::Byte || kind == QuotedKind::ByteStr; }
bool is_single(QuotedKind kind) { return kind == QuotedKind::Char || kind == QuotedKind::Byte; }

// Gives -1 for anything that is not a hex digit; callers test for it before they combine digits.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A character as it appears inside a message: printable ones as themselves.
std::string shown(std::string_view text, std::size_t pos) {
    // `pos` must lie inside the text. A byte that does not decode is shown in hex, 0xff as `\xff`,
    // which keeps the message itself valid UTF-8.
    std::optional<unicode::Decoded> d = unicode::decode_utf8(text, pos);
    if (!d)
        return "\\x" + std::string(1, "0123456789abcdef"[static_cast<unsigned char>(text[pos]) >> 4]) +
               std::string(1, "0123456789abcdef"[static_cast<unsigned char>(text[pos]) & 15]);
    if (d->code_point == '\n') return "\\n";
    if (d->code_point == '\t') return "\\t";
    if (d->code_point == '\r') return "\\r";
    return std::string(text.substr(pos, d->length));
}

// State of one pass over one body. `out.error` is set only through `fail`, and the pass ends
// there, so `out.value` may hold a partial value beside an error; callers must look at the error
// first.
struct Reader {
    std::string_view body;
    QuotedKind kind;
    Unescaped out;
    std::size_t units = 0;  // characters (or bytes) denoted so far

    // Returns false so that a reader can report and leave in one statement.
    bool fail(std::string message) {
        out.error = std::move(message);
        return false;
    }

    // Counts one unit however many bytes the character takes in UTF-8, so `'é'` passes as a single
    // character.
    void push_code_point(char32_t c) {
        unicode::append_utf8(out.value, c);
        ++units;
    }
    void push_byte(unsigned value) {
        out.value += static_cast<char>(value);
        ++units;
    }

    // Reads the escape whose backslash is at `i`; advances `i` past it.
    bool read_escape(std::size_t& i) {
        // Guards the read of `body[i + 1]` below, for a body that ends in a lone backslash.
        if (i + 1 >= body.size()) return fail("unterminated escape at the end of the literal");
        const char e = body[i + 1];
        switch (e) {
            case 'n':
                push_byte('\n');
                i += 2;
                return true;
            case 'r':
                push_byte('\r');
                i += 2;
                return true;
            case 't':
                push_byte('\t');
                i += 2;
                return true;
            case '\\':
                push_byte('\\');
                i += 2;
                return true;
            case '\'':
                push_byte('\'');
                i += 2;
                return true;
            case '"':
                push_byte('"');
                i += 2;
                return true;
            case '0':
                if (kind == QuotedKind::CStr) return fail("null characters in C string literals are not supported");
                push_byte(0);
                i += 2;
                return true;
            case 'x': return read_hex_escape(i);
            case 'u': return read_unicode_escape(i);
            case '\n':
            case '\r': {
                // Line continuation: the line end (LF or CRLF) and the
                // whitespace after it vanish. A bare CR ends no line.
                const bool line_end = e == '\n' || (i + 2 < body.size() && body[i + 2] == '\n');
                if (is_single(kind) || !line_end) {
                    return fail("unknown character escape: `" + shown(body, i + 1) + "`");
                }
                // Steps over the backslash only; the loop then takes the line end with the blanks
                // and further empty lines. Nothing is appended and no unit is counted.
                i += 1;
                while (i < body.size() && (body[i] == ' ' || body[i] == '\t' || body[i] == '\n' || body[i] == '\r')) {
                    ++i;
                }
                return true;
            }
            default: return fail("unknown character escape: `" + shown(body, i + 1) + "`");
        }
    }

    bool read_hex_escape(std::size_t& i) {
        if (i + 2 >= body.size()) return fail("numeric character escape is too short");
        // The digits are at `i + 2` and `i + 3`, after the backslash and the `x`. For `\x4a` they
        // are 4 and 10, giving 4 * 16 + 10 = 74.
        const int high = hex_value(body[i + 2]);
        if (high < 0) return fail("invalid character in numeric character escape: `" + shown(body, i + 2) + "`");
        if (i + 3 >= body.size()) return fail("numeric character escape is too short");
        const int low = hex_value(body[i + 3]);
        if (low < 0) return fail("invalid character in numeric character escape: `" + shown(body, i + 3) + "`");
        const unsigned value = static_cast<unsigned>(high * 16 + low);
        // The value is stored as one byte, and a lone byte above 0x7F would break the UTF-8 of a
        // character or string. Byte and C strings hold raw bytes, so `\xff` is fine there.
        if ((kind == QuotedKind::Char || kind == QuotedKind::Str) && value > 0x7F) {
            return fail("out of range hex escape: must be a character in the range [\\x00-\\x7f]");
        }
        if (kind == QuotedKind::CStr && value == 0) {
            return fail("null characters in C string literals are not supported");
        }
        push_byte(value);
        i += 4;
        return true;
    }

    bool read_unicode_escape(std::size_t& i) {
        if (is_byte_kind(kind)) return fail("unicode escape in byte string");
        std::size_t j = i + 2;
        if (j >= body.size() || body[j] != '{') return fail("incorrect unicode escape sequence");
        ++j;
        if (j < body.size() && body[j] == '_') return fail("invalid start of unicode escape: `_`");
        std::uint32_t value = 0;
        int digits = 0;
        for (;; ++j) {
            if (j >= body.size()) return fail("unterminated unicode escape");
            const char c = body[j];
            if (c == '}') break;
            if (c == '_') continue;
            const int h = hex_value(c);
            if (h < 0) {
                if (c == '"' || c == '\'') return fail("unterminated unicode escape");
                return fail("invalid character in unicode escape: `" + shown(body, j) + "`");
            }
            // Six digits give at most 0xFFFFFF, so `value` cannot overflow before the range check
            // after the loop.
            if (++digits > 6) return fail("overlong unicode escape");
            value = value * 16 + static_cast<std::uint32_t>(h);
        }
        if (digits == 0) return fail("empty unicode escape");
        if (value > 0x10FFFF) return fail("invalid unicode character escape: must be at most 10FFFF");
        // Surrogates are not characters and have no UTF-8 encoding, so they must be stopped before
        // `push_code_point`.
        if (value >= 0xD800 && value <= 0xDFFF)
            return fail("invalid unicode character escape: must not be a surrogate");
        if (kind == QuotedKind::CStr && value == 0) {
            return fail("null characters in C string literals are not supported");
        }
        push_code_point(value);
        // `j` is at the closing brace, so reading goes on just after it.
        i = j + 1;
        return true;
    }

    // A character written as itself at `i`.
    bool read_plain(std::size_t& i, bool raw) {
        // With `raw` set, quotes and backslashes are ordinary text, but the rules on CR, UTF-8,
        // ASCII-only bytes and zero characters still hold.
        const char c = body[i];
        if (c == '\r') {
            if (i + 1 < body.size() && body[i + 1] == '\n') {
                push_byte('\n');  // a CRLF line end reads as LF
                i += 2;
                return true;
            }
            return fail("bare CR not allowed in string, use \\r instead");
        }
        // These three must be written as escapes in a character or byte literal; in a string a
        // newline or tab may stand as itself.
        if (!raw && is_single(kind) && (c == '\n' || c == '\t' || c == '\'')) {
            return fail("character constant must be escaped: `" + shown(body, i) + "`");
        }
        // The lexer ends a string at its first unescaped quote; a body with
        // one inside only comes from a literal put together by hand.
        if (!raw && !is_single(kind) && c == '"') return fail("unescaped `\"` inside a string literal");
        std::optional<unicode::Decoded> d = unicode::decode_utf8(body, i);
        if (!d) return fail("invalid UTF-8 in literal");
        // Keeps one unit equal to one byte in the byte kinds, since an ASCII character takes one
        // byte in UTF-8.
        if (is_byte_kind(kind) && d->code_point >= 0x80) {
            return fail("non-ASCII character in byte string literal");
        }
        if (kind == QuotedKind::CStr && d->code_point == 0) {
            return fail("null characters in C string literals are not supported");
        }
        out.value.append(body.substr(i, d->length));
        ++units;
        i += d->length;
        return true;
    }

    // Strings may have any length. For the single kinds the count decides: `''` has 0 units and
    // `'ab'` has 2, and both fail.
    bool finish_single() {
        if (!is_single(kind)) return true;
        if (units == 0) return fail("empty character literal");
        if (units > 1) return fail("character literal may only contain one codepoint");
        return true;
    }
};

}  // namespace

Unescaped unescape_quoted(std::string_view body, QuotedKind kind) {
    Reader r{body, kind, {}};
    std::size_t i = 0;
    while (i < body.size()) {
        // Each successful read moves `i` forward by at least one byte, so the loop ends.
        const bool ok = body[i] == '\\' ? r.read_escape(i) : r.read_plain(i, false);
        if (!ok) return std::move(r.out);
    }
    // The result can be ignored because a failure is already recorded in `r.out`.
    r.finish_single();
    // A member of a local is not moved implicitly on return, so the explicit move avoids copying
    // the string.
    return std::move(r.out);
}

// Here a backslash is plain text, so `\n` in a raw body stays two characters. The unit count is
// not checked, as no raw form exists for single characters.
Unescaped check_raw_body(std::string_view body, QuotedKind kind) {
    Reader r{body, kind, {}};
    std::size_t i = 0;
    while (i < body.size()) {
        if (!r.read_plain(i, true)) return std::move(r.out);
    }
    return std::move(r.out);
}

}  // namespace tokens
