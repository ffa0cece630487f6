#include "platform/tokens/literal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/tokens/lexer.h"

namespace {

tokens::Literal literal(std::string text) { return tokens::Literal{std::move(text), {}}; }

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
        {"\"", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tokens::string_value(literal(c.text)), c.value) << c.text;
    }
}

TEST(LiteralTest, ClassifyAndSuffix) {
    using tokens::LiteralKind;
    struct Case {
        const char* text;
        LiteralKind kind;
        const char* suffix;
    };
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
        const tokens::Literal lit = tokens::string_literal(c.value, tokens::Span{4});
        EXPECT_EQ(lit.text, c.text);
        EXPECT_EQ(lit.span, tokens::Span{4});
        // What we write lexes as one literal and reads back as the value
        // (bytes that are not UTF-8 become the replacement character).
        tokens::LexResult lexed = tokens::lex(lit.text, tokens::Span{});
        ASSERT_TRUE(std::holds_alternative<tokens::TokenStream>(lexed)) << lit.text;
        ASSERT_EQ(std::get<tokens::TokenStream>(lexed).size(), 1u);
        if (c.value != "\xff") EXPECT_EQ(tokens::string_value(lit), c.value);
    }
}

TEST(LiteralTest, ByteStringLiteralEscapes) {
    struct Case {
        std::string bytes;
        const char* text;
    };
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
    }
}

TEST(LiteralTest, IntegerLiterals) {
    EXPECT_EQ(tokens::integer_literal(0, "u32").text, "0u32");
    EXPECT_EQ(tokens::integer_literal(18446744073709551615ull, "u64").text, "18446744073709551615u64");
    EXPECT_EQ(tokens::integer_literal(3, "usize", tokens::Span{9}), (tokens::Literal{"3usize", tokens::Span{9}}));
    EXPECT_EQ(tokens::integer_literal(12, "").text, "12");
    EXPECT_EQ(tokens::classify(tokens::integer_literal(7, "u64")), tokens::LiteralKind::Integer);
}

}  // namespace
