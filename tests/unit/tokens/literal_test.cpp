/*
 * Checks both directions between the source text of a literal and its value. The reading functions
 * take a literal's text and return the decoded value, or nothing when the text is of another kind,
 * carries a suffix they do not allow, or is malformed. The writing functions turn a value into
 * literal text, and their results are lexed or read back to show that the text stands for the same
 * value. Many literals here are made by hand without the lexer, so the reading functions must cope
 * with text the lexer would not produce.
 */
#include "platform/tokens/literal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/tokens/lexer.h"

namespace {

// Wraps the text as it is, with a default span and no check, so a table can hold broken text such
// as an unterminated string.
tokens::Literal literal(std::string text) { return tokens::Literal{std::move(text), {}}; }

// An empty string and no value are different results: `""` decodes to an empty string, while empty
// text yields nullopt.
TEST(LiteralTest, StringValueDecodesCookedAndRawStrings) {
    struct Case {
        const char* text;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {R"("plain")", "plain"},
        {R"("")", ""},
        {R"("a\nb\rc\td\\e\0f\'g\"h")", std::string("a\nb\rc\td\\e\0f'g\"h", 15)},
        {R"("\x41\x7f")", "A\x7f"},
        {R"("\u{48}\u{e9}\u{1F600}\u{1_0}")", "H\xc3\xa9\xf0\x9f\x98\x80\x10"},
        {"\"a\\\n   \t b\"", "ab"},
        {"\"a\\\n\"", "a"},
        {"\"two\nlines\"", "two\nlines"},
        {"\"crlf\r\nend\"", "crlf\nend"},
        {"\"a\\\r\n  b\"", "ab"},
        {R"("é東")", "é東"},
        {R"(r"raw \n")", "raw \\n"},
        {R"##(r#"with "quotes""#)##", "with \"quotes\""},
        {R"###(r##"a"#b"##)###", "a\"#b"},
        // not string values
        {R"("a"suffix)", std::nullopt},
        {R"(r"a"x)", std::nullopt},
        {R"(b"bytes")", std::nullopt},
        {R"(br"bytes")", std::nullopt},
        {R"(c"c string")", std::nullopt},
        {"'c'", std::nullopt},
        {"1", std::nullopt},
        {R"("bad \q")", std::nullopt},
        {R"("unterminated)", std::nullopt},
        {"\"a\\\rb\"", std::nullopt},  // a bare CR after the backslash ends no line
        {R"("a"b")", std::nullopt},    // a quote inside, only in hand-made text
        {R"##(r#"a"#b"#)##", std::nullopt},
        {"\"", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tokens::string_value(literal(c.text)), c.value) << c.text;
    }
}

TEST(LiteralTest, OtherQuotedValuesDecode) {
    // Byte strings accept `\xff`, which ordinary strings reject above `\x7f`. The explicit length,
    // 5, keeps the zero byte and what follows it in the expected value.
    EXPECT_EQ(tokens::byte_string_value(literal(R"(b"a\x00\xff\n\"")")), std::string("a\0\xff\n\"", 5));
    EXPECT_EQ(tokens::byte_string_value(literal(R"(br#"raw \x"#)")), "raw \\x");
    EXPECT_EQ(tokens::byte_string_value(literal(R"("text")")), std::nullopt);
    EXPECT_EQ(tokens::byte_string_value(literal(R"(b"x"suffix)")), std::nullopt);
    EXPECT_EQ(tokens::byte_string_value(literal(R"(b"\u{41}")")), std::nullopt);

    struct CharCase {
        const char* text;
        std::optional<char32_t> value;
    };
    // One character means one code point and not one byte: '東' takes three bytes in UTF-8 and is
    // valid, while 'ab' is not.
    const CharCase chars[] = {
        {"'a'", U'a'},
        {"'\\''", U'\''},
        {"'\"'", U'"'},
        {"'\\n'", U'\n'},
        {"'\\0'", U'\0'},
        {"'\\x7f'", U'\x7f'},
        {"'\\u{1F600}'", U'\U0001F600'},
        {"'東'", U'東'},
        {"'ab'", std::nullopt},
        {"''", std::nullopt},
        {"b'a'", std::nullopt},
        {"'a'x", std::nullopt},
        {"\"a\"", std::nullopt},
    };
    for (const CharCase& c : chars) {
        EXPECT_EQ(tokens::char_value(literal(c.text)), c.value) << c.text;
    }

    // The prefix decides: b'a' has a byte value and no char value, and 'a' the other way round.
    EXPECT_EQ(tokens::byte_value(literal("b'a'")), std::uint8_t{'a'});
    EXPECT_EQ(tokens::byte_value(literal("b'\\xff'")), std::uint8_t{0xff});
    EXPECT_EQ(tokens::byte_value(literal("b'\\''")), std::uint8_t{'\''});
    EXPECT_EQ(tokens::byte_value(literal("'a'")), std::nullopt);
    EXPECT_EQ(tokens::byte_value(literal("b'ab'")), std::nullopt);
}

// The suffix and the underscores are dropped before the digits are read, so `0xFF_u8` is 255.
TEST(LiteralTest, IntegerValuesInEveryBase) {
    struct Case {
        const char* text;
        std::optional<std::uint64_t> value;
    };
    // The largest accepted value is 2^64 - 1. The next one, in decimal or as
    // `0x1_0000_0000_0000_0000`, gives nullopt and does not wrap to 0. The text `-1` has no value
    // here, although classify calls it an integer.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"1_000_000", 1000000},
        {"5u32", 5},
        {"0xFF_u8", 255},
        {"0xdead_BEEF", 0xdeadbeef},
        {"0o17", 15},
        {"0b1010i64", 10},
        {"18446744073709551615u64", 18446744073709551615ull},
        {"18446744073709551616", std::nullopt},  // past u64
        {"0x1_0000_0000_0000_0000", std::nullopt},
        {"0b102", std::nullopt},
        {"0x", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"-1", std::nullopt},
        {"\"1\"", std::nullopt},
        {"'1'", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tokens::integer_value(literal(c.text)), c.value) << c.text;
    }
}

// Kind and suffix go by the spelling alone. `1f32` is an integer with the suffix f32, as it has
// neither a dot nor an exponent. In `0x1e5` the e is a hex digit, so it is an integer without a
// suffix, while `1e5` is a float.
TEST(LiteralTest, ClassifyAndSuffix) {
    using tokens::LiteralKind;
    struct Case {
        const char* text;
        LiteralKind kind;
        const char* suffix;
    };
    // Text that is not one complete literal is Unknown and has an empty suffix, as the rows at the
    // end show.
    const Case cases[] = {
        {R"("s")", LiteralKind::String, ""},
        {R"(r#"s"#)", LiteralKind::String, ""},
        {R"("s"xyz)", LiteralKind::String, "xyz"},
        {R"(b"s")", LiteralKind::ByteString, ""},
        {R"(br"s")", LiteralKind::ByteString, ""},
        {R"(c"s")", LiteralKind::CString, ""},
        {R"(cr#"s"#)", LiteralKind::CString, ""},
        {"'c'", LiteralKind::Char, ""},
        {"'\\''", LiteralKind::Char, ""},
        {"b'c'", LiteralKind::Byte, ""},
        {"0", LiteralKind::Integer, ""},
        {"5u32", LiteralKind::Integer, "u32"},
        {"0xffu8", LiteralKind::Integer, "u8"},
        {"0x1e5", LiteralKind::Integer, ""},
        {"0b1_0i64", LiteralKind::Integer, "i64"},
        {"1f32", LiteralKind::Integer, "f32"},
        {"-1", LiteralKind::Integer, ""},
        {"1.", LiteralKind::Float, ""},
        {"1.5", LiteralKind::Float, ""},
        {"1e5", LiteralKind::Float, ""},
        {"2.5E-3_f64", LiteralKind::Float, "f64"},
        {"true", LiteralKind::Unknown, ""},
        {"", LiteralKind::Unknown, ""},
        {"\"open", LiteralKind::Unknown, ""},
        {"1 2", LiteralKind::Unknown, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tokens::classify(literal(c.text)), c.kind) << c.text;
        EXPECT_EQ(tokens::literal_suffix(literal(c.text)), c.suffix) << c.text;
    }
}

TEST(LiteralTest, StringLiteralEscapesAndReadsBack) {
    struct Case {
        std::string value;
        const char* text;
    };
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"", R"("")"},
        {"quote \" backslash \\ apostrophe '", R"("quote \" backslash \\ apostrophe '")"},
        {"\n\r\t", R"("\n\r\t")"},
        {std::string("nul\0", 4), R"("nul\0")"},
        {"\x01\x7f", R"("\u{1}\u{7f}")"},
        {"unknown field `{}`", R"("unknown field `{}`")"},
        {"é東\xf0\x9f\x98\x80", "\"é東\xf0\x9f\x98\x80\""},
        {"\xff", R"("\u{fffd}")"},
    };
    for (const Case& c : cases) {
        // A span other than the default shows that the given one is passed on to the literal.
        const tokens::Literal lit = tokens::string_literal(c.value, tokens::Span{4});
        EXPECT_EQ(lit.text, c.text);
        EXPECT_EQ(lit.span, tokens::Span{4});
        // What we write lexes as one literal and reads back as the value
        // (bytes that are not UTF-8 become the replacement character).
        tokens::LexResult lexed = tokens::lex(lit.text, tokens::Span{});
        // Must hold before std::get is used below, which would throw on an error result.
        ASSERT_TRUE(std::holds_alternative<tokens::TokenStream>(lexed)) << lit.text;
        ASSERT_EQ(std::get<tokens::TokenStream>(lexed).size(), 1u);
        // The lone byte comes back as the three bytes of U+FFFD, so this row cannot match its
        // input.
        if (c.value != "\xff") {
            EXPECT_EQ(tokens::string_value(lit), c.value);
        }
    }
}

// The quote rule is the reverse of the one for strings: here the apostrophe is escaped and the
// double quote is not.
TEST(LiteralTest, CharLiteralEscapesAndReadsBack) {
    struct Case {
        char32_t value;
        const char* text;
    };
    // The combining accent is escaped because it would otherwise attach itself to the opening
    // quote when displayed.
    const Case cases[] = {
        {U'a', "'a'"},
        {U'\'', R"('\'')"},
        {U'"', R"('"')"},
        {U'\\', R"('\\')"},
        {U'\n', R"('\n')"},
        {U'\t', R"('\t')"},
        {U'\r', R"('\r')"},
        {U'\0', R"('\0')"},
        {U'\x7f', R"('\u{7f}')"},
        {U'\u0301', R"('\u{301}')"},  // extends a grapheme
        {U'é', "'é'"},
        {U'\U0001F600', "'\xf0\x9f\x98\x80'"},
    };
    for (const Case& c : cases) {
        const tokens::Literal lit = tokens::char_literal(c.value, tokens::Span{2});
        EXPECT_EQ(lit.text, c.text);
        EXPECT_EQ(lit.span, tokens::Span{2});
        tokens::LexResult lexed = tokens::lex(lit.text, tokens::Span{});
        ASSERT_TRUE(std::holds_alternative<tokens::TokenStream>(lexed)) << lit.text;
        EXPECT_EQ(std::get<tokens::TokenStream>(lexed).size(), 1u);
        // Each value has to come back unchanged, escaped or not.
        EXPECT_EQ(tokens::char_value(lit), c.value) << lit.text;
    }
}

// Works on bytes and not on characters, so é is written as two escapes, `\xc3\xa9`, and the text
// stays ASCII.
TEST(LiteralTest, ByteStringLiteralEscapes) {
    struct Case {
        std::string bytes;
        const char* text;
    };
    // The apostrophe is escaped here, unlike in string_literal. The zero byte needs an explicit
    // length, as the constructor would otherwise see an empty string.
    const Case cases[] = {
        {"alias", R"(b"alias")"},
        {"", R"(b"")"},
        {"\t\r\n\\'\"", R"(b"\t\r\n\\\'\"")"},
        {std::string("\0", 1), R"(b"\0")"},
        {"\x01\x1f\x7f\x80\xff", R"(b"\x01\x1f\x7f\x80\xff")"},
        {"é", R"(b"\xc3\xa9")"},
        {" ~", R"(b" ~")"},
    };
    for (const Case& c : cases) {
        const tokens::Literal lit = tokens::byte_string_literal(c.bytes);
        EXPECT_EQ(lit.text, c.text);
        EXPECT_TRUE(std::holds_alternative<tokens::TokenStream>(tokens::lex(lit.text, tokens::Span{}))) << lit.text;
        EXPECT_EQ(tokens::classify(lit), tokens::LiteralKind::ByteString);
        // Holds for arbitrary bytes, 0xff included, where string_literal would put in a
        // replacement character.
        EXPECT_EQ(tokens::byte_string_value(lit), c.bytes) << lit.text;
    }
}

// The suffix is put right behind the decimal digits, and an empty one leaves the bare number. The
// largest 64-bit value shows that the number is not narrowed or treated as signed on the way.
TEST(LiteralTest, IntegerLiterals) {
    EXPECT_EQ(tokens::integer_literal(0, "u32").text, "0u32");
    EXPECT_EQ(tokens::integer_literal(18446744073709551615ull, "u64").text, "18446744073709551615u64");
    EXPECT_EQ(tokens::integer_literal(3, "usize", tokens::Span{9}), (tokens::Literal{"3usize", tokens::Span{9}}));
    EXPECT_EQ(tokens::integer_literal(12, "").text, "12");
    EXPECT_EQ(tokens::classify(tokens::integer_literal(7, "u64")), tokens::LiteralKind::Integer);
}

}  // namespace
