/*
 * Exercises the error collector of the derive: errors go in through error_spanned_by or
 * syntax_error and come out, in order, from check(). The first tests pin down which spans an error
 * takes from the tokens it is reported on. The later ones cover the life of a context, which has
 * to be checked exactly once before it is destroyed, unless another exception is already
 * unwinding.
 */
#include "src/internals/ctxt.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using tokens::Span;
using tokens::TokenStream;
using varnu_derive::internals::Ctxt;

// The tokens differ only in their spans, so {4, 11} gives two identifiers `x` whose first span is
// 4 and whose last is 11.
TokenStream stream_with_spans(const std::vector<std::uint32_t>& handles) {
    TokenStream s;
    for (std::uint32_t h : handles) {
        s.push(tokens::make_ident("x", Span{h}));
    }
    return s;
}

struct SpanCase {
    const char* name;
    TokenStream node;
    Span start;
    Span end;
};

TEST(CtxtTest, SpansComeFromTheFirstAndLastTree) {
    TokenStream grouped;
    grouped.push(tokens::make_ident("a", Span{3}));
    tokens::Group g = tokens::make_group(tokens::Delimiter::Brace, stream_with_spans({20, 21}), Span{9});
    // The closing span 30 and the inner spans 20 and 21 all differ from the group's own 9, so an
    // expected end of 9 shows that neither is consulted.
    g.close_span = Span{30};
    grouped.push(g);

    const std::vector<SpanCase> cases = {
        {"empty node: call site at both ends", TokenStream{}, Span{}, Span{}},
        {"one token: equal spans", stream_with_spans({7}), Span{7}, Span{7}},
        {"two tokens", stream_with_spans({4, 11}), Span{4}, Span{11}},
        {"many tokens", stream_with_spans({2, 5, 8, 13}), Span{2}, Span{13}},
        {"a group counts as one tree with its own span", grouped, Span{3}, Span{9}},
    };
    for (const SpanCase& c : cases) {
        Ctxt cx;
        cx.error_spanned_by(c.node, "message");
        std::vector<tokens::SpannedError> errors = cx.check();
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_EQ(errors[0].message, "message") << c.name;
        EXPECT_EQ(errors[0].start, c.start) << c.name;
        EXPECT_EQ(errors[0].end, c.end) << c.name;
    }
}

TEST(CtxtTest, SingleTokenKindsGiveEqualSpans) {
    Ctxt cx;
    cx.error_spanned_by(tokens::make_ident("rename", Span{5}), "ident");
    cx.error_spanned_by(tokens::make_punct('#', tokens::Spacing::Alone, Span{6}), "punct");
    cx.error_spanned_by(tokens::Literal{"\"x\"", Span{7}}, "literal");
    cx.error_spanned_by(tokens::make_group(tokens::Delimiter::Parenthesis, stream_with_spans({1, 2}), Span{8}),
                        "group");
    std::vector<tokens::SpannedError> errors = cx.check();
    ASSERT_EQ(errors.size(), 4u);
    // The four handles run from 5 to 8 in recording order, so i = 3 is the group: it gives 8 at
    // both ends although it contains tokens 1 and 2.
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(errors[i].start, Span{5 + i});
        EXPECT_EQ(errors[i].end, Span{5 + i});
    }
}

TEST(CtxtTest, ErrorsKeepRecordingOrderWithoutMerging) {
    Ctxt cx;
    TokenStream same = stream_with_spans({4});
    cx.error_spanned_by(same, "first");
    cx.syntax_error(tokens::SpannedError{"from the parser", Span{40}, Span{41}});
    // Same node and same message as the first record, so merging duplicates would leave three
    // errors instead of four.
    cx.error_spanned_by(same, "first");
    cx.error_spanned_by(same, "third");
    std::vector<tokens::SpannedError> errors = cx.check();
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0].message, "first");
    EXPECT_EQ(errors[1].message, "from the parser");
    EXPECT_EQ(errors[1].start, Span{40});
    EXPECT_EQ(errors[1].end, Span{41});
    EXPECT_EQ(errors[2].message, "first");
    EXPECT_EQ(errors[3].message, "third");
}

TEST(CtxtTest, CheckWithNothingRecordedIsSuccess) {
    Ctxt cx;
    EXPECT_TRUE(cx.check().empty());
}

TEST(CtxtTest, MessageIsCopiedWhenRecorded) {
    Ctxt cx;
    {
        std::string text = "field `a` is wrong";
        cx.error_spanned_by(TokenStream{}, text);
        // A context that kept a reference would now see the new text, or a dead string after the
        // scope ends.
        text.assign("overwritten");
    }
    EXPECT_EQ(cx.check().at(0).message, "field `a` is wrong");
}

TEST(CtxtTest, UncheckedContextPanicsOnDestruction) {
    try {
        { Ctxt cx; }
        // Reached only if the destructor returned normally. Destructors are noexcept by default,
        // so Ctxt has to allow its destructor to throw, or the program would terminate before the
        // handler below.
        FAIL() << "no panic";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "forgot to check for errors");
    }
}

TEST(CtxtTest, UncheckedContextStaysQuietWhileAnotherExceptionUnwinds) {
    try {
        Ctxt cx;
        cx.error_spanned_by(TokenStream{}, "pending");
        // A second exception leaving a destructor during unwinding calls std::terminate, so the
        // unchecked context has to drop its pending error silently here.
        throw std::runtime_error("other failure");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "other failure");
    }
}

TEST(CtxtTest, SecondCheckIsABrokenInvariant) {
    Ctxt cx;
    cx.check();
    // The first call already satisfied the destructor, so the only exception expected is the
    // logic_error of the repeated call, a different type from the destructor's runtime_error.
    EXPECT_THROW(cx.check(), std::logic_error);
}

}  // namespace
