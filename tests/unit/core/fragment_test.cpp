/*
 * Checks how the three wrappers splice a fragment into a token stream, depending on whether it is
 * an expression or a block. `Expr` leaves an expression bare and braces a block, `Stmts` adds
 * nothing to either, and `Match` ends an expression with a comma but braces a block, since a Rust
 * match arm with a block needs no comma. `splice` and `splice_moved` run the same cases through
 * two emit routes.
 */
#include "src/fragment.h"

#include <gtest/gtest.h>

#include "platform/tokens/emit.h"
#include "tests/unit/core/token_text.h"

namespace {

using namespace varnu_derive;
using fragment::Fragment;
using token_text::spaced;

// `__value` at span 3, `?` at span 4: the fragment's own tokens.
tokens::TokenStream pieces() {
    tokens::TokenStream s;
    s.push(tokens::Ident{"__value", false, tokens::Span{3}});
    s.push(tokens::Punct{'?', tokens::Spacing::Alone, tokens::Span{4}});
    return s;
}

template <class Wrapper>
tokens::TokenStream splice(Fragment f) {
    return tokens::tokens_of(Wrapper(std::move(f)));
}

// Through the overload that takes the tokens of a temporary.
template <class Wrapper>
tokens::TokenStream splice_moved(Fragment f) {
    tokens::TokenStream out;
    emit_tokens(Wrapper(std::move(f)), out);
    return out;
}

TEST(Fragment, EachWrapperSplicesEachKind) {
    // `as_expr` is the output for a `Fragment::Expr` and `as_block` for a `Fragment::Block`; these
    // are the kinds of fragment, while `fragment::Expr` in the table is a wrapper.
    struct Case {
        const char* wrapper;
        tokens::TokenStream (*emit)(Fragment);
        const char* as_expr;
        const char* as_block;
    } cases[] = {
        {"Expr", splice<fragment::Expr>, "__value ?", "{__value ?}"},
        {"Stmts", splice<fragment::Stmts>, "__value ?", "__value ?"},
        {"Match", splice<fragment::Match>, "__value ? ,", "{__value ?}"},
        {"moved Expr", splice_moved<fragment::Expr>, "__value ?", "{__value ?}"},
        {"moved Stmts", splice_moved<fragment::Stmts>, "__value ?", "__value ?"},
        {"moved Match", splice_moved<fragment::Match>, "__value ? ,", "{__value ?}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spaced(c.emit(Fragment::Expr{pieces()})), c.as_expr) << c.wrapper;
        EXPECT_EQ(spaced(c.emit(Fragment::Block{pieces()})), c.as_block) << c.wrapper;
    }
}

TEST(Fragment, AddedTokensAreAtTheCallSiteAndOwnTokensKeepTheirSpans) {
    tokens::TokenStream arm = tokens::tokens_of(fragment::Match(Fragment::Expr{pieces()}));
    ASSERT_EQ(arm.size(), 3u);
    EXPECT_EQ(arm.trees[0].span(), tokens::Span{3});
    EXPECT_EQ(arm.trees[1].span(), tokens::Span{4});
    ASSERT_NE(arm.trees[2].punct(), nullptr);
    // `Alone` keeps the comma from being joined to punctuation that follows it.
    EXPECT_EQ(arm.trees[2].punct()->spacing, tokens::Spacing::Alone);
    EXPECT_TRUE(arm.trees[2].span().is_call_site());

    tokens::TokenStream braced = tokens::tokens_of(fragment::Expr(Fragment::Block{pieces()}));
    ASSERT_EQ(braced.size(), 1u);
    const tokens::Group* group = braced.trees[0].group();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->span.is_call_site() && group->open_span.is_call_site() && group->close_span.is_call_site());
    EXPECT_EQ(group->stream, pieces());
}

TEST(Fragment, EmptyBlockStillGetsBraces) {
    // An empty block used as a value must still be `{}`, the unit value; with no tokens, `=>` in a
    // match arm would have nothing after it. As statements, an empty text is valid.
    EXPECT_EQ(spaced(tokens::tokens_of(fragment::Expr(Fragment::Block{{}}))), "{}");
    EXPECT_EQ(spaced(tokens::tokens_of(fragment::Match(Fragment::Block{{}}))), "{}");
    EXPECT_EQ(spaced(tokens::tokens_of(fragment::Stmts(Fragment::Block{{}}))), "");
}

}  // namespace
