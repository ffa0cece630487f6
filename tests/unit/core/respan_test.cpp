/*
 * Checks that respanning gives one span to each token of a stream, nested ones included, and
 * leaves the rest of the token alone. Streams are built by hand with spans that differ from the
 * target, so a token that was passed over gives itself away. Both entry points are covered, one
 * taking a stream and one a single tree.
 */
#include "src/internals/respan.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace varnu_derive::internals;
using tokens::Span;

// Calls `check` on every token tree at every depth.
void for_each_tree(const tokens::TokenStream& stream, const std::function<void(const tokens::TokenTree&)>& check) {
    for (const tokens::TokenTree& tree : stream.trees) {
        check(tree);
        // A group is checked before its contents and counts as one tree in addition to what it
        // holds.
        if (const tokens::Group* g = tree.group()) for_each_tree(g->stream, check);
    }
}

TEST(RespanTest, EveryTokenAtEveryDepthTakesTheSpan) {
    // F: Fn(&'a u8) -> [u8; 2]   with distinct spans everywhere
    tokens::TokenStream inner;
    inner.push(tokens::make_punct('&', tokens::Spacing::Alone, Span{5}));
    inner.push(tokens::make_punct('\'', tokens::Spacing::Joint, Span{6}));
    inner.push(tokens::make_ident("a", Span{7}));
    inner.push(tokens::Literal{"2u8", Span{8}});
    tokens::Group paren = tokens::make_group(tokens::Delimiter::Parenthesis, inner, Span{4});
    // With its own span on the closing delimiter, a respan that changed just the opening one would
    // be noticed.
    paren.close_span = Span{9};
    tokens::TokenStream stream;
    stream.push(tokens::make_ident("Fn", Span{3}));
    stream.push(paren);
    tokens::TokenStream deeper;
    deeper.push(tokens::make_group(tokens::Delimiter::None, stream, Span{2}));
    deeper.push(tokens::make_punct(':', tokens::Spacing::Joint, Span{10}));

    const Span target{42};
    tokens::TokenStream out = respan::respan(deeper, target);

    std::size_t seen = 0;
    for_each_tree(out, [&](const tokens::TokenTree& tree) {
        ++seen;
        EXPECT_EQ(tree.span(), target);
        if (const tokens::Group* g = tree.group()) {
            EXPECT_EQ(g->open_span, target);
            EXPECT_EQ(g->close_span, target);
        }
    });
    // The outer group, Fn, the parentheses, &, ', a, 2u8 and the colon make eight. Without the
    // count, an empty result would pass the checks above.
    EXPECT_EQ(seen, 8u);

    // Only spans change: kinds, texts, spacings and delimiters stay.
    tokens::TokenStream expected = deeper;
    // A std::function because the lambda has to call itself by name.
    std::function<void(tokens::TokenStream&)> set_all = [&](tokens::TokenStream& s) {
        for (tokens::TokenTree& tree : s.trees) {
            if (tokens::Group* g = tree.group()) set_all(g->stream);
            tree.set_span(target);
        }
    };
    set_all(expected);
    EXPECT_EQ(out, expected);
}

TEST(RespanTest, SingleTreeAndEmptyStream) {
    EXPECT_TRUE(respan::respan(tokens::TokenStream{}, Span{1}).empty());
    tokens::TokenTree ident = tokens::make_ident("x", Span{3});
    EXPECT_EQ(respan::respan_token(ident, Span{1}).span(), Span{1});
    tokens::TokenTree group = tokens::make_group(tokens::Delimiter::Brace, {}, Span{3});
    tokens::TokenTree moved = respan::respan_token(group, Span{1});
    EXPECT_EQ(moved.group()->open_span, Span{1});
    EXPECT_EQ(moved.group()->delimiter, tokens::Delimiter::Brace);
}

TEST(RespanTest, DeepNestingDoesNotExhaustTheStack) {
    tokens::TokenStream stream;
    stream.push(tokens::make_ident("x", Span{9}));
    for (int depth = 0; depth < 5000; ++depth) {
        tokens::TokenStream outer;
        // Each round wraps the stream so far in one more group; moving it avoids copying the whole
        // nest each time.
        outer.push(tokens::make_group(tokens::Delimiter::Parenthesis, std::move(stream), Span{9}));
        stream = std::move(outer);
    }
    tokens::TokenStream out = respan::respan(stream, Span{1});
    const tokens::TokenStream* level = &out;
    int depth = 0;
    // Follows a pointer down instead of recursing, so the check uses no stack per level. It stops
    // at the ident, the first tree that is not a group.
    while (!level->empty() && level->trees[0].group()) {
        EXPECT_EQ(level->trees[0].span(), Span{1});
        level = &level->trees[0].group()->stream;
        ++depth;
    }
    EXPECT_EQ(depth, 5000);
    // Has to hold before trees[0] is read below.
    ASSERT_EQ(level->size(), 1u);
    EXPECT_EQ(level->trees[0].span(), Span{1});
}

}  // namespace
