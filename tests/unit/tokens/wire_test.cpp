/*
 * Tests the byte format in both directions. Encoding without text records is decoded again and
 * must give back an equal stream; hand-written bytes test how the decoder rejects bad input and
 * bounds nesting. Encoding with text records is turned into readable words by `describe`, because
 * the decoder refuses `t` records and such output cannot make the round trip. The helpers default
 * each span to 0, which the encoder treats as the call site, so a token becomes eligible for text
 * unless its case gives it a span.
 */
#include "platform/tokens/wire.h"

#include <gtest/gtest.h>

#include "tests/unit/tokens/wire_test_support.h"

#include <string>
#include <variant>

namespace {

namespace wire = tokens::wire;
using tokens::Delimiter;
using tokens::Spacing;
using tokens::Span;
using tokens::TokenStream;
using wire_test::describe;
using wire_test::u32;

tokens::Ident ident(std::string text, std::uint32_t span = 0, bool raw = false) {
    return tokens::Ident{std::move(text), raw, Span{span}};
}
tokens::Punct punct(char ch, Spacing spacing = Spacing::Alone, std::uint32_t span = 0) {
    return tokens::Punct{ch, spacing, Span{span}};
}
tokens::Literal literal(std::string text, std::uint32_t span = 0) {
    return tokens::Literal{std::move(text), Span{span}};
}
// The defaults leave all three spans at 0, which lets a visible group join a text run. A case that
// passes spans, such as 7, 7, 7, keeps the group as a `g` record even when its content is text.
tokens::Group group(Delimiter d, TokenStream inner, std::uint32_t span = 0, std::uint32_t open = 0,
                    std::uint32_t close = 0) {
    return tokens::Group{d, std::move(inner), Span{span}, Span{open}, Span{close}};
}
TokenStream stream(std::initializer_list<tokens::TokenTree> trees) {
    TokenStream s;
    for (const auto& t : trees) s.push(t);
    return s;
}

// Passes the string's own size along with the pointer, so zero bytes inside spans and lengths
// reach the decoder instead of ending the input.
std::variant<TokenStream, tokens::SpannedError> decode(const std::string& bytes) {
    return wire::decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TEST(BridgeWire, TokenByTokenRoundTripKeepsEveryKindSpacingAndSpan) {
    // Nearly every span has its own number, so one that is lost or swapped breaks the equality
    // below. The nested groups repeat a number only for the whole group and its opening delimiter,
    // and `0u32` keeps span 0 to show that call-site tokens survive too.
    TokenStream input = stream({
        ident("struct", 1),
        ident("type", 2, true),
        punct('\'', Spacing::Joint, 3),
        ident("a", 4),
        punct(':', Spacing::Joint, 5),
        punct(':', Spacing::Alone, 6),
        literal("r#\"x\"#", 7),
        literal("0u32"),
        group(Delimiter::Brace,
              stream({group(Delimiter::None, stream({ident("T", 11)}), 12, 12, 13),
                      group(Delimiter::Bracket, {}, 14, 14, 15), group(Delimiter::Parenthesis, {}, 16, 16, 17)}),
              8, 9, 10),
    });
    auto decoded = decode(wire::encode(input, false));
    ASSERT_TRUE(std::holds_alternative<TokenStream>(decoded));
    EXPECT_EQ(std::get<TokenStream>(decoded), input);
}

TEST(BridgeWire, EmptyBufferIsEmptyStream) {
    // A null pointer is accepted together with size 0 and gives an empty stream, not an error.
    auto decoded = wire::decode(nullptr, 0);
    ASSERT_TRUE(std::holds_alternative<TokenStream>(decoded));
    EXPECT_TRUE(std::get<TokenStream>(decoded).empty());
}

TEST(BridgeWire, MalformedBuffersAreErrorsNotCrashes) {
    // An identifier record is the tag, a span, a text length and the text. A group opening is the
    // tag, one delimiter byte and three spans; its zero byte is built with `std::string(1, '\0')`
    // because a plain literal would end there.
    const std::string ident_x = "i" + u32(1) + u32(1) + "x";
    const std::string open_paren = "g" + std::string(1, '\0') + u32(1) + u32(2) + u32(3);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"unknown tag", "z"},
        {"truncated span", "i\x01\x00"},
        {"text longer than the buffer", "i" + u32(1) + u32(100) + "abc"},
        {"length near the u32 limit", "l" + u32(1) + u32(0xffffffffu)},
        {"empty identifier", "i" + u32(1) + u32(0)},
        {"empty literal", "l" + u32(1) + u32(0)},
        {"not a punctuation character", "p" + u32(1) + "A"},
        {"punctuation without character", "p" + u32(1)},
        {"bad delimiter", "g" + std::string(1, '\x04') + u32(1) + u32(2) + u32(3) + "e"},
        {"group spans cut short", "g" + std::string(1, '\0') + u32(1)},
        {"close without open", ident_x + "e"},
        {"open without close", open_paren + ident_x},
        {"text record on input", "t" + u32(1) + "x"},
    };
    for (const Case& c : cases) {
        auto decoded = decode(c.bytes);
        ASSERT_TRUE(std::holds_alternative<tokens::SpannedError>(decoded)) << c.what;
        // Each kind of damage gives the same message, so `c.what` is needed to tell which case
        // failed.
        EXPECT_EQ(std::get<tokens::SpannedError>(decoded).message, "malformed token buffer from the bridge") << c.what;
    }
}

TEST(BridgeWire, NestingDepthIsBounded) {
    // Writes `depth` group openings and then as many `e` records, with nothing inside. Level k
    // gets spans 3k+1, 3k+2 and 3k+3, so the outermost has 1, 2, 3 and any span in an error points
    // to one level and one role.
    auto nested = [](std::size_t depth) {
        std::string bytes;
        for (std::size_t k = 0; k < depth; ++k) {
            bytes += "g" + std::string(1, '\0') + u32(std::uint32_t(3 * k + 1)) + u32(std::uint32_t(3 * k + 2)) +
                     u32(std::uint32_t(3 * k + 3));
        }
        return bytes + std::string(depth, 'e');
    };
    // The limit is inclusive: exactly `kMaxGroupDepth` levels decode, and one more is an error.
    EXPECT_TRUE(std::holds_alternative<TokenStream>(decode(nested(wire::kMaxGroupDepth))));

    auto too_deep = decode(nested(wire::kMaxGroupDepth + 1));
    ASSERT_TRUE(std::holds_alternative<tokens::SpannedError>(too_deep));
    const auto& error = std::get<tokens::SpannedError>(too_deep);
    // Reported at the opening delimiter of the first group past the limit.
    const std::uint32_t open = 3 * std::uint32_t(wire::kMaxGroupDepth) + 2;
    // Levels count from 0, so with a limit of 256 the first group too deep is k = 256 and its
    // opening span is 3 * 256 + 2 = 770. Start and end are both that span.
    EXPECT_EQ(error.start, Span{open});
    EXPECT_EQ(error.end, Span{open});
    EXPECT_EQ(error.message, "token groups are nested too deeply (more than 256 levels)");

    // Far past the limit the decoder still stops cleanly.
    EXPECT_TRUE(std::holds_alternative<tokens::SpannedError>(decode(nested(100000))));
}

// A run is broken by a token with a span, by an invisible group, which text cannot express, and by
// raw `self`, since `r#self` is not a valid Rust identifier. A joint punctuation can only be text
// if what it is glued to is in the same run: in `..=` with a span on `=`, both dots fall back to
// `j` records and only `a` before them stays text.
TEST(BridgeWire, TextRunsCoverCallSiteTokensOnly) {
    struct Case {
        const char* what;
        TokenStream input;
        // Expected output in the notation of `describe`. The digit after `g` is the delimiter: 0
        // parenthesis, 1 brace, 2 bracket, 3 none.
        const char* records;
    } cases[] = {
        {"a path and a group",
         stream({ident("_varnu"), punct(':', Spacing::Joint), punct(':'), ident("Ok"),
                 group(Delimiter::Parenthesis, stream({ident("__val")}))}),
         "t\"_varnu :: Ok (__val)\""},
        {"spanned tokens split the run", stream({ident("let"), ident("x", 5), punct('='), literal("1", 6), punct(';')}),
         "t\"let\" i5:x t\"=\" l6:1 t\";\""},
        {"joint punctuation before a spanned one stays a token",
         stream({ident("a"), punct(':', Spacing::Joint), punct(':', Spacing::Alone, 3)}), "t\"a\" j0:: p3::"},
        {"a lifetime keeps its quote glued",
         stream({punct('&'), punct('\'', Spacing::Joint), ident("de"), group(Delimiter::Parenthesis, {})}),
         "t\"& 'de ()\""},
        {"a quote whose identifier has a span is not text", stream({punct('\'', Spacing::Joint), ident("a", 2)}),
         "j0:' i2:a"},
        {"a raw identifier", stream({ident("type", 0, true), ident("self", 0, true)}), "t\"r#type\" r0:self"},
        {"alone punctuation is spaced apart", stream({punct('>'), punct('>'), punct('$'), ident("e")}), "t\"> > $ e\""},
        {"a run of joint punctuation is text when its last one is",
         stream({ident("a"), punct('.', Spacing::Joint), punct('.', Spacing::Joint), punct('='), ident("b")}),
         "t\"a ..= b\""},
        {"and stays tokens back to its start when its last one has a span",
         stream({ident("a"), punct('.', Spacing::Joint), punct('.', Spacing::Joint), punct('=', Spacing::Alone, 3)}),
         "t\"a\" j0:. j0:. p3:="},
        {"no comment can start",
         stream({punct('/', Spacing::Joint), punct('/'), punct('/', Spacing::Joint), punct('*')}),
         "j0:/ t\"/\" j0:/ t\"*\""},
        {"invisible groups stay groups", stream({group(Delimiter::None, stream({ident("T")}))}), "g3/0,0,0[ t\"T\" ]"},
        {"a group with a spanned token inside",
         stream({ident("fn"), group(Delimiter::Brace, stream({ident("a"), ident("b", 4)})), ident("c")}),
         "t\"fn\" g1/0,0,0[ t\"a\" i4:b ] t\"c\""},
        {"a group at a span", stream({group(Delimiter::Bracket, stream({ident("a")}), 7, 7, 7)}), "g2/7,7,7[ t\"a\" ]"},
        {"delimiters and nesting",
         stream({group(Delimiter::Brace, stream({group(Delimiter::Bracket, {}), literal("\"s\"")}))}),
         "t\"{[] \"s\"}\""},
    };
    for (const Case& c : cases) {
        // The minimum run length is left at its default, which lets even a single token such as
        // `let` become a text record.
        EXPECT_EQ(describe(wire::encode(c.input, true)), c.records) << c.what;
    }
}

TEST(BridgeWire, ShortRunsStayTokens) {
    // Four tokens: `a`, the group and the `b` inside it, `c`.
    TokenStream input = stream(
        {ident("a"), group(Delimiter::Parenthesis, stream({ident("b")})), ident("c"), ident("x", 9), ident("d")});
    // The third argument is the smallest number of tokens worth a text record, counting a group as
    // one plus its content. The first run has exactly 4 and becomes text; `d` after the spanned
    // `x` is a run of 1 and stays an `i` record.
    EXPECT_EQ(describe(wire::encode(input, true, 4)), "t\"a (b) c\" i9:x i0:d");
    // With a minimum of 5 the same run is too short, and the `b` inside the group is written as a
    // token as well.
    EXPECT_EQ(describe(wire::encode(input, true, 5)), "i0:a g0/0,0,0[ i0:b ] i0:c i9:x i0:d");
    // The minimum has no effect when text is off, and a minimum no run reaches gives the same
    // records as turning text off.
    EXPECT_EQ(describe(wire::encode(input, false, 1)), describe(wire::encode(input, true, 100)));
}

TEST(BridgeWire, EmptyStreamEncodesToNothing) {
    EXPECT_EQ(wire::encode(TokenStream{}, true), "");
    EXPECT_EQ(wire::encode(TokenStream{}, false), "");
}

}  // namespace
