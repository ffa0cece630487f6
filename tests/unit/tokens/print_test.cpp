/*
 * Builds token streams by hand and compares what the text and debug printers return, so spacing
 * and spans come from the test and not from a lexer. The text cases check that neighbouring tokens
 * do not merge, and the last one lexes the printed text again to get the same stream back. The
 * debug case covers spans, which do not appear in the text form.
 */
#include "platform/tokens/print.h"

#include <gtest/gtest.h>

#include "platform/tokens/lexer.h"

namespace {

using tokens::Delimiter;
using tokens::Spacing;

tokens::TokenStream stream_of(std::initializer_list<tokens::TokenTree> trees) {
    tokens::TokenStream s;
    for (const tokens::TokenTree& t : trees) s.push(t);
    return s;
}

TEST(PrintTest, ConstructedStreamsPrintAsTextThatKeepsTheirTokens) {
    // The group with no delimiter adds neither brackets nor spaces: `&`, group(`T`), `,` prints as
    // `&T,`.
    const tokens::TokenStream invisible =
        stream_of({tokens::make_punct('&'), tokens::make_group(Delimiter::None, stream_of({tokens::make_ident("T")})),
                   tokens::make_punct(',')});
    EXPECT_EQ(tokens::to_text(invisible), "&T,");

    // A joint `/` followed by `/` or `*` must not turn into a comment.
    const tokens::TokenStream slashes = stream_of(
        {tokens::make_punct('/', Spacing::Joint), tokens::make_punct('/', Spacing::Joint), tokens::make_punct('*')});
    EXPECT_EQ(tokens::to_text(slashes), "/ / *");

    // Both identifiers carry the raw flag apart from their text, so the printer has to add `r#`
    // itself.
    const tokens::TokenStream raw = stream_of({tokens::Ident{"type", true, {}}, tokens::make_punct(':', Spacing::Joint),
                                               tokens::make_punct(':'), tokens::Ident{"match", true, {}}});
    EXPECT_EQ(tokens::to_text(raw), "r#type::r#match");

    // Alone punctuation that the lexer would glue stays apart.
    const tokens::TokenStream apart =
        stream_of({tokens::make_punct('&'), tokens::make_punct('&'), tokens::make_punct('>'), tokens::make_punct('>'),
                   tokens::make_punct('.'), tokens::make_punct('.')});
    const std::string text = tokens::to_text(apart);
    EXPECT_EQ(text, "& & > > . .");
    EXPECT_EQ(std::get<tokens::TokenStream>(tokens::lex(text, tokens::Span{})), apart);
}

TEST(PrintTest, DebugFormShowsSpacingAndAllThreeGroupSpans) {
    // The three spans after the stream are the whole group, its opening and its closing delimiter,
    // and they print in that order as `@2 @2 @4`.
    tokens::Group g{Delimiter::Brace, stream_of({tokens::Literal{"1u8", tokens::Span{3}}}), tokens::Span{2},
                    tokens::Span{2}, tokens::Span{4}};
    const tokens::TokenStream s = stream_of(
        {tokens::Ident{"fn", true, tokens::Span{1}}, g, tokens::make_punct('\'', Spacing::Joint, tokens::Span{5})});
    EXPECT_EQ(tokens::to_debug(s), "Ident(r#fn @1) Group(Brace @2 @2 @4 [Literal(1u8 @3)]) Punct(' Joint @5)");
    EXPECT_EQ(tokens::to_debug(tokens::TokenStream{}), "");
}

}  // namespace
