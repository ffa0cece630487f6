#include "platform/tokens/debug_str.h"

#include "platform/tokens/unicode_tables.h"

namespace tokens {

std::string debug_str(std::string_view text) {
    std::string out = "\"";
    std::size_t i = 0;
    while (i < text.size()) {
        std::optional<unicode::Decoded> d = unicode::decode_utf8(text, i);
        const char32_t c = d ? d->code_point : 0xFFFD;
        const std::size_t length = d ? d->length : 1;
        switch (c) {
            case 0: out += "\\0"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            default:
                if (d && unicode::is_printable(c) && !unicode::is_grapheme_extend(c)) {
                    out.append(text.substr(i, length));
                } else {
                    static const char digits[] = "0123456789abcdef";
                    std::string hex;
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
