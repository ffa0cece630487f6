/*
 * Turns text into a quoted, escaped form in one pass from left to right. Runs of ordinary ASCII
 * are copied whole; whatever stops a run is decoded as one character, then escaped or copied. The
 * index moves on by the bytes consumed, so the loop also ends on malformed input.
 */
#include "platform/tokens/debug_str.h"

#include "platform/tokens/unicode_tables.h"

namespace tokens {

namespace {

// Printable ASCII that stands for itself: everything from the space to the
// tilde but the quote and the backslash.
bool is_plain_ascii(char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
}

}  // namespace

std::string debug_str(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    std::size_t i = 0;
    while (i < text.size()) {
        // Most text is plain ASCII, copied a run at a time.
        std::size_t plain = i;
        while (plain < text.size() && is_plain_ascii(text[plain])) ++plain;
        if (plain > i) {
            out.append(text.substr(i, plain - i));
            i = plain;
            continue;
        }
        std::optional<unicode::Decoded> d = unicode::decode_utf8(text, i);
        const char32_t c = d ? d->code_point : 0xFFFD;
        // A failed decode consumes a single byte, so decoding resumes at the very next one.
        const std::size_t length = d ? d->length : 1;
        switch (c) {
            case 0: out += "\\0"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            default:
                // Without the test of `d`, a bad byte could be copied raw if U+FFFD counts as
                // printable.
                if (d && unicode::is_printable(c) && !unicode::is_grapheme_extend(c)) {
                    out.append(text.substr(i, length));
                } else {
                    static const char digits[] = "0123456789abcdef";
                    std::string hex;
                    // Digits come lowest first and go in at the front: 0x1b gives `b`, then `1b`.
                    // Zero is handled above, so `hex` is never empty here.
                    for (char32_t v = c; v != 0; v >>= 4) hex.insert(hex.begin(), digits[v & 15]);
                    out += "\\u{" + hex + "}";
                }
        }
        i += length;
    }
    out += '"';
    return out;
}

}  // namespace tokens
