/*
 * Checks the helpers that build syntax nodes by hand, and those that look into parsed ones. Most
 * tests build or parse a node, print it with `tokens_of` and compare spelling, punctuation spacing
 * and spans. Spans tell the two origins apart: a token read from source text carries its byte
 * offset plus one, so the first token is `Span{1}`, while a token made by a helper without a given
 * span answers `is_call_site()`. Tests that change a path, a parameter list or a where clause also
 * check that the parts already there stay as they were.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/syntax/construct.h"
#include "platform/syntax/nodes.h"
#include "platform/tokens/emit.h"
#include "tests/unit/syntax/tools_test_support.h"

namespace {

using syntax_tools_test::parsed;
using syntax_tools_test::parsed_definition;
using syntax_tools_test::spelled;
using syntax_tools_test::spelled_node;

TEST(PathFromIdent, OneSegmentKeepingTheSpan) {
    const syntax::PathNode path = syntax::path_from_ident(tokens::make_ident("Point", tokens::Span{9}));
    const tokens::TokenStream printed = tokens::tokens_of(path);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed.trees[0].ident()->text, "Point");
    EXPECT_EQ(printed.trees[0].span(), tokens::Span{9});
    EXPECT_TRUE(syntax::is_single_ident(path, "Point"));
}

TEST(PushSegment, AppendsACallSiteJointPathSeparator) {
    // Prints as seven tokens, since each `::` is two puncts: a, `:`, `:`, m, `:`, `:`, serialize.
    // Indices 4 and 5 are therefore the separator that the push added.
    syntax::PathNode path = parsed<syntax::PathNode>("a::m");
    syntax::push_segment(path, tokens::make_ident("serialize"));
    const tokens::TokenStream printed = tokens::tokens_of(path);
    EXPECT_EQ(spelled(printed), "a :: m :: serialize");
    ASSERT_EQ(printed.size(), 7u);
    // The first colon must be Joint and the second Alone; otherwise the pair would not read as one
    // `::`, or would cling to the name after it.
    EXPECT_EQ(printed.trees[4].punct()->spacing, tokens::Spacing::Joint);
    EXPECT_EQ(printed.trees[5].punct()->spacing, tokens::Spacing::Alone);
    EXPECT_TRUE(printed.trees[4].span().is_call_site());
    EXPECT_EQ(printed.trees[0].span(), tokens::Span{1});
}

// One path with the expected answers of both predicates, which are independent: `a::varnu` is no
// single ident, yet its last segment has no arguments.
struct PathQuestion {
    const char* path;
    bool is_varnu;
    bool has_no_args;  // of the last segment
};

// Test listings show the case by its text, not by its bytes.
void PrintTo(const PathQuestion& c, std::ostream* os) { *os << '"' << c.path << '"'; }

class PathQuestions : public testing::TestWithParam<PathQuestion> {};

TEST_P(PathQuestions, SingleIdentAndNoArguments) {
    const auto path = parsed<syntax::PathNode>(GetParam().path);
    EXPECT_EQ(syntax::is_single_ident(path, "varnu"), GetParam().is_varnu);
    // `last()` is dereferenced below, so an empty path has to stop the test here.
    ASSERT_FALSE(path.segments.empty());
    EXPECT_EQ(syntax::has_no_args(*path.segments.last()), GetParam().has_no_args);
}

// The near misses matter most. `varnu<>` has no arguments but is not a bare ident either, while
// `Fn()` counts as having arguments although its parentheses are empty. The raw `r#varnu` and the
// capitalised `Varnu` do not match the name.
INSTANTIATE_TEST_SUITE_P(Table, PathQuestions,
                         testing::Values(PathQuestion{"varnu", true, true}, PathQuestion{"::varnu", false, true},
                                         PathQuestion{"a::varnu", false, true}, PathQuestion{"varnu<>", false, true},
                                         PathQuestion{"varnu::<>", false, true}, PathQuestion{"varnu<T>", false, false},
                                         PathQuestion{"r#varnu", false, true}, PathQuestion{"Varnu", false, true},
                                         PathQuestion{"Fn()", false, false}));

TEST(MakeLifetime, ApostropheJoinedToTheName) {
    // The name may come with or without its apostrophe; both spellings must give the same
    // lifetime, not `''__a` for the first.
    for (const char* text : {"'__a", "__a"}) {
        const syntax::LifetimeNode lifetime = syntax::make_lifetime(text, tokens::Span{4});
        EXPECT_EQ(lifetime.text(), "'__a");
        const tokens::TokenStream printed = tokens::tokens_of(lifetime);
        ASSERT_EQ(printed.size(), 2u);
        // A lifetime prints as two tokens, an apostrophe and an ident. Joint spacing is what ties
        // them together, and both carry the span passed in.
        EXPECT_EQ(printed.trees[0].punct()->spacing, tokens::Spacing::Joint);
        EXPECT_EQ(printed.trees[0].span(), tokens::Span{4});
        EXPECT_EQ(printed.trees[1].span(), tokens::Span{4});
    }
    EXPECT_TRUE(syntax::make_lifetime("'de").ident.span.is_call_site());
}

TEST(MakeTupleIndex, AnUnsuffixedIntegerAtTheCallSite) {
    const tokens::TokenStream printed = tokens::tokens_of(syntax::make_tuple_index(12));
    ASSERT_EQ(printed.size(), 1u);
    ASSERT_NE(printed.trees[0].literal(), nullptr);
    // The text is the bare digits: a suffix, as in `12usize`, would not be valid as the field in
    // `self.12`.
    EXPECT_EQ(printed.trees[0].literal()->text, "12");
    EXPECT_TRUE(printed.trees[0].span().is_call_site());
}

TEST(MakeStringLiteral, EscapedTokenAndPlainValue) {
    const syntax::StringLiteral lit = syntax::make_string_literal("where a\"b\\\n", tokens::Span{3});
    EXPECT_EQ(lit.value, "where a\"b\\\n");
    EXPECT_EQ(lit.span(), tokens::Span{3});
    // `value` keeps the 11 raw characters, while the token has 16: two quotes are added, and the
    // quote, the backslash and the newline inside each become a two-character escape.
    EXPECT_EQ(lit.token.text, R"("where a\"b\\\n")");
}

TEST(MakeBoundPredicate, TypeColonAndOneTraitBound) {
    const auto bound = parsed<syntax::PathNode>("_varnu::Serialize");
    const syntax::WherePredicateNode predicate =
        syntax::make_bound_predicate(syntax::type_from_path(syntax::path_from_ident(tokens::make_ident("T"))), bound);
    const tokens::TokenStream printed = tokens::tokens_of(predicate);
    EXPECT_EQ(spelled(printed), "T : _varnu :: Serialize");
    ASSERT_EQ(printed.size(), 6u);
    // Only the colon is new here. Index 2 is `_varnu`, the first token of the parsed bound, hence
    // `Span{1}`.
    EXPECT_TRUE(printed.trees[1].span().is_call_site());
    EXPECT_EQ(printed.trees[2].span(), tokens::Span{1});  // the bound path keeps its spans
}

TEST(IterParams, EachKindInDeclarationOrder) {
    auto generics = parsed<syntax::GenericsNode>("<'a, 'b: 'a, T, const N: usize, U: Clone>");
    std::string types, lifetimes, consts;
    // `as_const` selects the const form of the iteration; the loops further down use the mutable
    // form to rename parameters in place.
    for (const auto* p : syntax::iter_type_params(std::as_const(generics))) types += p->ident.text;
    for (const auto* p : syntax::iter_lifetime_params(std::as_const(generics))) lifetimes += p->lifetime.text();
    for (const auto* p : syntax::iter_const_params(generics)) consts += p->ident.text;
    EXPECT_EQ(types, "TU");
    EXPECT_EQ(lifetimes, "'a'b");
    EXPECT_EQ(consts, "N");

    for (auto* p : syntax::iter_type_params(generics)) p->ident.text += "2";
    for (auto* p : syntax::iter_lifetime_params(generics)) p->lifetime.ident.text += "2";
    // The bound in `'b2 : 'a` keeps its old name: the iteration hands out the declared parameters,
    // not the uses of their names.
    EXPECT_EQ(spelled_node(generics), "< 'a2 , 'b2 : 'a , T2 , const N : usize , U2 : Clone >");

    EXPECT_TRUE(syntax::iter_type_params(syntax::GenericsNode{}).empty());
}

TEST(EnsureWhereClause, CreatesAnEmptyOneThatPrintsNothing) {
    const auto bound = parsed<syntax::PathNode>("B");
    // Builds a new `T: B` on each call, so every push below gets a predicate of its own.
    auto predicate = [&] {
        return syntax::make_bound_predicate(syntax::type_from_path(syntax::path_from_ident(tokens::make_ident("T"))),
                                            bound);
    };

    syntax::GenericsNode none = parsed<syntax::GenericsNode>("<T>");
    // The returned reference points into `none`: predicates pushed through `created` show up in
    // `none.where_clause` below.
    syntax::WhereClauseNode& created = syntax::ensure_where_clause(none);
    EXPECT_EQ(spelled_node(created), "");
    EXPECT_TRUE(created.where_token.span.is_call_site());
    created.predicates.push(predicate());
    created.predicates.push(predicate());
    EXPECT_EQ(spelled_node(*none.where_clause), "where T : B , T : B");

    // With or without a trailing comma in the source, the push must leave exactly one comma
    // between the two predicates.
    for (const char* source : {"<T> where T: Copy", "<T> where T: Copy,"}) {
        syntax::GenericsNode existing = parsed<syntax::GenericsNode>(source);
        syntax::ensure_where_clause(existing).predicates.push(predicate());
        EXPECT_EQ(spelled_node(*existing.where_clause), "where T : Copy , T : B") << source;
        // An existing clause is reused, so its `where` keeps the source span instead of being
        // replaced by a made one.
        EXPECT_FALSE(existing.where_clause->where_token.span.is_call_site()) << source;
    }
}

TEST(SpanOf, FirstPrintedTokenOrTheCallSite) {
    //                                         1         2         3
    //                               0123456789012345678901234567890123456
    const auto item = parsed_definition("struct S { #[a] x: u8, pub y: u8, z: u8 }");
    // `fields` refers into `item`, which therefore has to stay a named object. The ruler above
    // counts from 0 and spans from 1: `#` stands at offset 11 and has span 12.
    const auto& fields = *syntax::get<syntax::StructBody>(item.body).fields.fields();
    EXPECT_EQ(syntax::span_of(fields[0]), tokens::Span{12});  // `#`
    EXPECT_EQ(syntax::span_of(fields[1]), tokens::Span{24});  // `pub`
    EXPECT_EQ(syntax::span_of(fields[1].ty), tokens::Span{31});
    EXPECT_EQ(syntax::span_of(fields[2]), tokens::Span{35});  // `z`
    EXPECT_EQ(syntax::span_of(item), tokens::Span{1});

    //                                               1
    //                                     0123456789012345
    const auto tuple = parsed_definition("struct T(u8, pub(crate) u16);");
    const auto& unnamed = *syntax::get<syntax::StructBody>(tuple.body).fields.fields();
    EXPECT_EQ(syntax::span_of(unnamed[0]), tokens::Span{10});  // `u8`
    // The span is that of `pub` at offset 13, not of the type: a visibility is printed first, just
    // as the attribute is for the first field above.
    EXPECT_EQ(syntax::span_of(unnamed[1]), tokens::Span{14});  // `pub`

    const auto unit = parsed_definition("struct U;");
    // The fields of a unit struct print no token at all, so there is no first span to take and the
    // call site stands in.
    EXPECT_TRUE(syntax::span_of(syntax::get<syntax::StructBody>(unit.body).fields).is_call_site());
}

}  // namespace
