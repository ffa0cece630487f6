// Reading the byte format in tests: records as words, integers as bytes.
#pragma once

#include <cstdint>
#include <string>

namespace wire_test {

// Lowest byte first, so `u32(1)` is 01 00 00 00. The brace list keeps the zero bytes, which a C
// string would cut off.
inline std::string u32(std::uint32_t v) {
    return std::string{char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff), char(v >> 24)};
}

// The records of an encoded stream, one word each: t"text", i<span>:x,
// r<span>:x, p<span>:c, j<span>:c, l<span>:text, g<delim><spans>[ ... ].
inline std::string describe(const std::string& bytes) {
    std::string out;
    std::size_t pos = 0;
    auto read_u32 = [&] {
        // Each byte goes through `uint8_t` because a signed char of 0xff would extend to -1 and
        // set the higher bits. The top byte is widened to 32 bits unsigned before its shift, since
        // 0x80 or more shifted by 24 does not fit an int.
        std::uint32_t v = std::uint8_t(bytes[pos]) | std::uint8_t(bytes[pos + 1]) << 8 |
                          std::uint8_t(bytes[pos + 2]) << 16 | std::uint32_t(std::uint8_t(bytes[pos + 3])) << 24;
        pos += 4;
        return v;
    };
    auto read_text = [&] {
        std::uint32_t len = read_u32();
        std::string text = bytes.substr(pos, len);
        pos += len;
        return text;
    };
    while (pos < bytes.size()) {
        // Group ends get a space too, so an empty group reads `[ ]`.
        if (!out.empty()) out += ' ';
        char tag = bytes[pos++];
        switch (tag) {
            case 't': out += "t\"" + read_text() + "\""; break;
            case 'i':
            case 'r':
            case 'l': {
                // Read in its own statement, because the operands of `+` have no fixed order and
                // the text follows the span.
                std::uint32_t span = read_u32();
                out += tag + std::to_string(span) + ":" + read_text();
                break;
            }
            case 'p':
            case 'j': {
                std::uint32_t span = read_u32();
                out += tag + std::to_string(span) + ":" + bytes[pos++];
                break;
            }
            case 'g': {
                int d = bytes[pos++];
                // Declarators run left to right, which matches the byte order: group, opening,
                // closing.
                std::uint32_t s = read_u32(), o = read_u32(), c = read_u32();
                out += "g" + std::to_string(d) + "/" + std::to_string(s) + "," + std::to_string(o) + "," +
                       std::to_string(c) + "[";
                break;
            }
            case 'e': out += "]"; break;
            // An unknown tag has no known length, so reading stops and the `?` makes the
            // comparison fail visibly.
            default: return out + "?";
        }
    }
    return out;
}

}  // namespace wire_test
