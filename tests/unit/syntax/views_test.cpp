/*
 * Checks how a parsed generics node is printed through its views: the parameter list for an impl
 * header, the argument list for the type, the turbofish form and the where-clause. A table
 * compares spellings for parsed text, and the later tests change or build nodes by hand to cover
 * reordering, commas, missing brackets and spans. The views are made either by split_generics or
 * directly from a pointer to the node, which therefore has to outlive them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/syntax/construct.h"
#include "platform/syntax/generics_view.h"
#include "platform/syntax/nodes.h"
#include "platform/tokens/emit.h"
#include "tests/unit/syntax/tools_test_support.h"

namespace {

using syntax_tools_test::parsed;
using syntax_tools_test::spelled;
using syntax_tools_test::spelled_node;

// Holds the source text and the expected spelling of each view. An empty string means the view
// prints no tokens.
struct ViewCase {
    const char* generics;
    const char* impl_generics;
    const char* ty_generics;
    const char* where_clause;
};

// Test listings show the case by its text, not by its bytes.
void PrintTo(const ViewCase& c, std::ostream* os) { *os << '"' << c.generics << '"'; }

class GenericsViews : public testing::TestWithParam<ViewCase> {};

TEST_P(GenericsViews, PrintAsAnImplHeaderNeedsThem) {
    const ViewCase& c = GetParam();
    const auto generics = parsed<syntax::GenericsNode>(c.generics);
    const auto [impl_generics, ty_generics, where_clause] = syntax::split_generics(generics);
    EXPECT_EQ(spelled_node(impl_generics), c.impl_generics);
    EXPECT_EQ(spelled_node(ty_generics), c.ty_generics);
    // A null where-clause and one that prints nothing both compare as the empty string, so the
    // table does not tell them apart.
    EXPECT_EQ(where_clause ? spelled_node(*where_clause) : std::string(), c.where_clause);

    const std::string turbofish = spelled_node(syntax::as_turbofish(ty_generics));
    // The turbofish is derived from the type arguments, so `< T >` must become `:: < T >`. When
    // there are no arguments, the `::` has to disappear as well.
    EXPECT_EQ(turbofish, *c.ty_generics ? ":: " + std::string(c.ty_generics) : std::string());
}

// Type arguments keep just the names: bounds, attributes, `const` and the const's type go, so
// `<'a, T: Clone + 'a, const N: usize>` gives `< 'a , T , N >`. The impl view keeps bounds and
// attributes, even the bare colon of `<T:>`.
INSTANTIATE_TEST_SUITE_P(
    Table, GenericsViews,
    testing::Values(ViewCase{"", "", "", ""}, ViewCase{"<>", "", "", ""}, ViewCase{"<T>", "< T >", "< T >", ""},
                    ViewCase{"<'a, T: Clone + 'a, const N: usize>", "< 'a , T : Clone + 'a , const N : usize >",
                             "< 'a , T , N >", ""},
                    // Defaults go from the impl view; the names stay.
                    ViewCase{"<T = u8, const N: usize = 3>", "< T , const N : usize >", "< T , N >", ""},
                    ViewCase{"<'a: 'b + 'c, 'b, 'c>", "< 'a : 'b + 'c , 'b , 'c >", "< 'a , 'b , 'c >", ""},
                    ViewCase{"<T,>", "< T , >", "< T , >", ""}, ViewCase{"<T:>", "< T : >", "< T >", ""},
                    ViewCase{"<T: ?Sized + for<'x> Fn(&'x u8) -> u8>",
                             "< T : ? Sized + for < 'x > Fn ( & 'x u8 ) -> u8 >", "< T >", ""},
                    ViewCase{"<#[a] 'a, #[cfg(x)] T>", "< # [ a ] 'a , # [ cfg ( x ) ] T >", "< 'a , T >", ""},
                    ViewCase{"<T> where T: Copy, Vec<T>: Clone", "< T >", "< T >",
                             "where T : Copy , Vec < T > : Clone"},
                    ViewCase{"<T> where T: Copy,", "< T >", "< T >", "where T : Copy ,"},
                    // An empty where-clause prints nothing.
                    ViewCase{"<T> where", "< T >", "< T >", ""}, ViewCase{"where 'a: 'b", "", "", "where 'a : 'b"}));

// The lifetime is pushed after a const parameter that had no trailing comma, yet it must print
// first with separators between all three. The default `= 3` is dropped from both views.
TEST(GenericsViews, LifetimesMoveFirstWithCommasRepaired) {
    auto generics = parsed<syntax::GenericsNode>("<T: Clone, const N: usize = 3>");
    generics.params.push(syntax::GenericParamNode{syntax::make_lifetime_param(syntax::make_lifetime("'a"))});
    const auto views = syntax::split_generics(generics);
    EXPECT_EQ(spelled_node(views.impl_generics), "< 'a , T : Clone , const N : usize >");
    EXPECT_EQ(spelled_node(views.ty_generics), "< 'a , T , N >");
}

// Compare the `<T,>` row in the table: there nothing has to move, and the trailing comma stays.
TEST(GenericsViews, ReorderingDropsATrailingCommaThatWouldEndUpInside) {
    // The comma written after `U` now separates it from the pushed `'a`;
    // printed last, `U` must not carry it.
    auto generics = parsed<syntax::GenericsNode>("<T, U,>");
    generics.params.push(syntax::GenericParamNode{syntax::make_lifetime_param(syntax::make_lifetime("'a"))});
    EXPECT_EQ(spelled_node(syntax::ImplParamsView{&generics}), "< 'a , T , U >");
}

// A node built by hand has no `<` and `>` from source, so the view must supply them.
TEST(GenericsViews, ParametersWithoutBracketTokensGetCallSiteOnes) {
    syntax::GenericsNode generics;
    generics.params.push(syntax::GenericParamNode{syntax::make_lifetime_param(syntax::make_lifetime("'__a"))});
    const tokens::TokenStream printed = tokens::tokens_of(syntax::ImplParamsView{&generics});
    EXPECT_EQ(spelled(printed), "< '__a >");
    // The output has no groups, so a flat loop reaches each token: `<`, the quote, the name and
    // `>`.
    for (const auto& tree : printed.trees) EXPECT_TRUE(tree.span().is_call_site());
}

// Both views read the same changed node, so a lifetime put in front appears in the impl header and
// in the type arguments alike, ahead of `'a`.
TEST(GenericsViews, AFrontLifetimeAsTheDeserializeViewsAddIt) {
    auto generics = parsed<syntax::GenericsNode>("<'a, T>");
    generics.params.push_front(syntax::GenericParamNode{syntax::make_lifetime_param(syntax::make_lifetime("'de"))});
    EXPECT_EQ(spelled_node(syntax::ImplParamsView{&generics}), "< 'de , 'a , T >");
    EXPECT_EQ(spelled_node(syntax::TypeArgsView{&generics}), "< 'de , 'a , T >");
}

TEST(GenericsViews, SourceTokensKeepTheirSpans) {
    // lex_numbered puts each token at its byte offset + 1.
    const auto generics = parsed<syntax::GenericsNode>("<T: Clone>");
    const tokens::TokenStream printed = tokens::tokens_of(syntax::ImplParamsView{&generics});
    // Stops the test before the fixed indexes below could run past the end. The five tokens are
    // `<`, `T`, `:`, `Clone` and `>`; `Clone` starts at byte 4, hence span 5.
    ASSERT_EQ(printed.size(), 5u);
    EXPECT_EQ(printed.trees[0].span(), tokens::Span{1});   // <
    EXPECT_EQ(printed.trees[1].span(), tokens::Span{2});   // T
    EXPECT_EQ(printed.trees[3].span(), tokens::Span{5});   // Clone
    EXPECT_EQ(printed.trees[4].span(), tokens::Span{10});  // >

    // The `::` does not occur in the source text, so its first colon has a call-site span. That
    // colon must be Joint to form one `::` with the second, which is Alone so that it does not
    // join the `<` after it.
    const tokens::TokenStream turbofish = tokens::tokens_of(syntax::TurbofishView{&generics});
    ASSERT_GE(turbofish.size(), 2u);
    EXPECT_TRUE(turbofish.trees[0].span().is_call_site());
    EXPECT_EQ(turbofish.trees[0].punct()->spacing, tokens::Spacing::Joint);
    EXPECT_EQ(turbofish.trees[1].punct()->spacing, tokens::Spacing::Alone);
}

// Views made without a node must print nothing. This differs from the empty-text row in the table,
// where a node exists but has no parameters.
TEST(GenericsViews, NoGenericsObjectPrintsNothing) {
    EXPECT_TRUE(tokens::tokens_of(syntax::ImplParamsView{}).empty());
    EXPECT_TRUE(tokens::tokens_of(syntax::TypeArgsView{}).empty());
    EXPECT_TRUE(tokens::tokens_of(syntax::TurbofishView{}).empty());
}

}  // namespace
