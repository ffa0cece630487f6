/*
 * Feeds single string literals to the attribute parsing functions and checks what comes back. Each
 * test wraps a piece of Rust text in a literal node with a chosen span, passes it with a Ctxt to
 * one attr:: function, and then compares both results: the returned optional and the errors from
 * cx.check(). No item source is parsed here, so the spans are arbitrary small numbers that only
 * have to be recognised again.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/unit/core/attr_test_support.h"

namespace {

using namespace attr_test;
namespace symbol = varnu_derive::internals::symbol;

// The text is the complete Rust token, with its quotes, raw prefix or suffix, so a caller writes
// "\"T\"" to get a string literal that holds T.
syntax::LiteralNode literal(std::string text, std::uint32_t span) {
    return syntax::LiteralNode{std::nullopt, tokens::Literal{std::move(text), tokens::Span{span}}};
}

// Walks the stream depth first and checks a group's two delimiters apart from the group, because
// they carry spans of their own. The counter is added to and never reset, so a caller can prove
// that the walk met tokens; an empty stream would pass with nothing checked.
void expect_all_spans(const tokens::TokenStream& stream, tokens::Span span, std::size_t& seen) {
    for (const tokens::TokenTree& tree : stream.trees) {
        ++seen;
        EXPECT_EQ(tree.span(), span);
        if (const tokens::Group* group = tree.group()) {
            EXPECT_EQ(group->open_span, span);
            EXPECT_EQ(group->close_span, span);
            expect_all_spans(group->stream, span, seen);
        }
    }
}

TEST(AttrMetaTest, ParsedTokensAllTakeTheStringsSpan) {
    Ctxt cx;
    std::optional<attr::WherePredicates> predicates =
        attr::parse_lit_into_where(cx, symbol::BOUND, symbol::BOUND, literal("\"T: Fn(u8) -> X, U: 'a\"", 77));
    ASSERT_TRUE(predicates.has_value());
    ASSERT_EQ(predicates->size(), 2u);
    std::size_t seen = 0;
    for (const syntax::WherePredicateNode& predicate : *predicates) {
        expect_all_spans(tokens::tokens_of(predicate), tokens::Span{77}, seen);
    }
    // The two predicates reach ten even if `->` and `'a` count as one token each: T, :, Fn, the
    // group, u8, ->, X, U, : and 'a. The comma between the predicates belongs to neither.
    EXPECT_GE(seen, 10u);

    std::optional<syntax::TypeNode> ty = attr::parse_lit_into_ty(cx, symbol::FROM, literal("r#\"Vec<[u8; 2]>\"#", 5));
    ASSERT_TRUE(ty.has_value());
    seen = 0;
    expect_all_spans(tokens::tokens_of(*ty), tokens::Span{5}, seen);
    EXPECT_GE(seen, 4u);
    EXPECT_TRUE(cx.check().empty());
}

TEST(AttrMetaTest, EmptyBoundIsAnEmptyListAndBadOnesAreReportedAtTheLiteral) {
    Ctxt cx;
    std::optional<attr::WherePredicates> empty =
        attr::parse_lit_into_where(cx, symbol::BOUND, symbol::BOUND, literal("\"\"", 3));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    // One Ctxt is shared by the five bad strings, so the later count of 5 means one error for
    // each.
    for (const char* bad : {"\"T\"", "\"T: A,, U: B\"", "\"T = U\"", "\"T: (\"", "\"#[x] T: A\""}) {
        EXPECT_FALSE(attr::parse_lit_into_where(cx, symbol::BOUND, symbol::BOUND, literal(bad, 9)).has_value()) << bad;
    }
    std::vector<tokens::SpannedError> errors = cx.check();
    ASSERT_EQ(errors.size(), 5u);
    for (const tokens::SpannedError& error : errors) {
        EXPECT_FALSE(error.message.empty());
        EXPECT_EQ(error.start, tokens::Span{9});
        EXPECT_EQ(error.end, tokens::Span{9});
    }
}

TEST(AttrMetaTest, StringValuesDecodeEscapes) {
    struct Case {
        std::string literal;
        std::optional<std::string> value;
    };
    const std::vector<Case> cases = {
        {"\"a\\nb\"", "a\nb"},         {"r#\"x\"y\"#", "x\"y"},  {"\"\\u{e9}\"", "é"},
        {"\"a\"suffix", std::nullopt}, {"b\"a\"", std::nullopt}, {"c\"a\"", std::nullopt},
        {"'a'", std::nullopt},         {"1", std::nullopt},      {"1.5", std::nullopt},
    };
    for (const Case& c : cases) {
        // A fresh Ctxt for each case ties the single expected error to this literal.
        Ctxt cx;
        std::optional<syntax::StringLiteral> s =
            attr::get_lit_str2(cx, symbol::RENAME, symbol::SERIALIZE, literal(c.literal, 4));
        std::vector<tokens::SpannedError> errors = cx.check();
        if (c.value) {
            ASSERT_TRUE(s.has_value()) << c.literal;
            EXPECT_EQ(s->value, *c.value);
            EXPECT_EQ(s->span(), tokens::Span{4});
            EXPECT_TRUE(errors.empty());
        } else {
            EXPECT_FALSE(s.has_value()) << c.literal;
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].message, "expected varnu rename attribute to be a string: `serialize = \"...\"`");
            EXPECT_EQ(errors[0].start, tokens::Span{4});
        }
    }
    Ctxt cx;
    // The word `false` reaches the node as an identifier token, not as a tokens::Literal, and must
    // be refused in the same way.
    EXPECT_FALSE(attr::get_lit_str(cx, symbol::TAG,
                                   syntax::LiteralNode{std::nullopt, tokens::make_ident("false", tokens::Span{2})}));
    std::vector<tokens::SpannedError> errors = cx.check();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "expected varnu tag attribute to be a string: `tag = \"...\"`");
}

TEST(AttrMetaTest, DeeplyNestedOrHugeStringsFailCleanly) {
    Ctxt cx;
    // Recursive descent over 5000 open parentheses could exhaust the stack, so the nesting has to
    // end in an ordinary recorded error.
    std::string deep = "\"" + std::string(5000, '(') + "u8" + std::string(5000, ')') + "\"";
    EXPECT_FALSE(attr::parse_lit_into_ty(cx, symbol::INTO, literal(deep, 1)).has_value());
    std::string deep_path = "\"a" + std::string(3000, '<') + std::string(3000, '>') + "\"";
    EXPECT_FALSE(attr::parse_lit_into_path(cx, symbol::REMOTE, literal(deep_path, 1)).has_value());
    std::string unbalanced = "\"" + std::string(3000, '[') + "\"";
    EXPECT_FALSE(attr::parse_lit_into_where(cx, symbol::BOUND, symbol::BOUND, literal(unbalanced, 1)).has_value());
    std::string many = "\"";
    // The last name gets no separator: at i = 1999 the test 2000 < 2000 is false. The names are
    // all different, so the set must hold 2000.
    for (int i = 0; i < 2000; ++i) many += "'l" + std::to_string(i) + (i + 1 < 2000 ? " + " : "");
    many += "\"";
    std::optional<attr::LifetimeSet> lifetimes = attr::parse_lit_into_lifetimes(cx, symbol::BORROW, literal(many, 1));
    ASSERT_TRUE(lifetimes.has_value());
    EXPECT_EQ(lifetimes->size(), 2000u);
    EXPECT_EQ(cx.check().size(), 3u);
}

}  // namespace
