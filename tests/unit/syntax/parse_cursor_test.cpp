// The parser's cursor: invisible groups are looked through only when
// entered, a group's contents end at the group, and looking ahead or
// stepping allocates nothing, whatever the nesting.
#include <gtest/gtest.h>

#include <string>

#include "platform/syntax/parse_cursor.h"
#include "tests/unit/syntax/allocation_counter.h"
#include "tests/unit/syntax/syntax_test_support.h"

namespace {

using syntax_test::spell;
using syntax_test::with_groups;

// One tree's spelling; empty for none.
std::string spell_tree(const tokens::TokenTree* tree) {
    tokens::TokenStream one;
    if (tree) one.push(*tree);
    return spell(one);
}

// The tokens read one by one, entering invisible groups.
std::string read_entered(syntax::ParseCursor c) {
    std::string out;
    for (c = c.entered(); const tokens::TokenTree* t = c.peek_tree(); c = c.entered()) {
        out += (out.empty() ? "" : " ") + spell_tree(t);
        c.bump();
    }
    return out;
}

// The trees read one by one, without entering.
std::string read_raw(syntax::ParseCursor c) {
    std::string out;
    while (const tokens::TokenTree* t = c.peek_tree()) {
        out += (out.empty() ? "" : " ") + spell_tree(t);
        c.bump();
    }
    return out;
}

TEST(ParseCursor, LooksThroughInvisibleGroupsOnlyWhenEntered) {
    // a <<b <<>> <<c>>>> <<>> (d) e, the invisible groups spelled <<...>>
    tokens::TokenStream input = with_groups("a __G __G (d) e", {"", ""});
    input.trees[1].group()->stream = with_groups("b __G __G", {"", "c"});
    const syntax::TokenBuffer buffer(input);
    const syntax::ParseCursor start = buffer.begin(tokens::Span{77});

    EXPECT_EQ(read_raw(start), "a <<b <<>> <<c>>>> <<>> (d) e");
    EXPECT_EQ(read_entered(start), "a b c (d) e");

    syntax::ParseCursor c = start;
    c.bump();
    ASSERT_TRUE(c.peek_tree() && c.peek_tree()->group());
    EXPECT_EQ(spell_tree(c.peek_token()), "b");
    EXPECT_EQ(spell_tree(c.peek_token(1)), "c");
    EXPECT_EQ(spell_tree(c.peek_token(2)), "(d)");
    EXPECT_EQ(spell_tree(c.peek_token(3)), "e");
    EXPECT_EQ(c.peek_token(4), nullptr);

    // Entered and read past its last token, a group is left for the tree
    // after it; empty groups on the way are left at once.
    c = c.entered();
    c.bump();
    c = c.entered();
    EXPECT_EQ(read_raw(c), "c <<>> (d) e");
    c.bump();
    EXPECT_EQ(read_raw(c), "<<>> (d) e");
    EXPECT_FALSE(c.at_end());
    EXPECT_EQ(c.rest().size(), 3u);
}

TEST(ParseCursor, EndsWhereItsStreamOrGroupEnds) {
    const tokens::TokenStream input = with_groups("(a __G) [b] __G", {"c", ""});
    const syntax::TokenBuffer buffer(input);
    syntax::ParseCursor c = buffer.begin(tokens::Span{77});

    const syntax::ParseCursor parens = c.contents();
    EXPECT_EQ(read_entered(parens), "a c");
    EXPECT_EQ(read_raw(parens), "a <<c>>");
    EXPECT_EQ(spell(parens.rest()), "a <<c>>");
    syntax::ParseCursor last = parens;
    last.bump();
    last = last.entered();
    last.bump();
    EXPECT_TRUE(last.at_end());
    EXPECT_EQ(last.peek_token(), nullptr);
    EXPECT_EQ(last.end_span(), input.trees[0].group()->close_span);
    EXPECT_EQ(last.next_span(), input.trees[0].group()->close_span);

    c.bump();
    EXPECT_EQ(read_raw(c.contents()), "b");
    c.bump();
    EXPECT_FALSE(c.peek_tree() == nullptr);  // the empty invisible group, seen as a tree
    EXPECT_TRUE(c.at_end());                 // and nothing when entered
    EXPECT_EQ(c.next_span(), tokens::Span{77});
    c.bump();
    EXPECT_EQ(c.peek_tree(), nullptr);
    c.bump();  // no effect at the end
    EXPECT_EQ(c.peek_tree(), nullptr);
    EXPECT_TRUE(read_raw(c.contents()).empty());  // no group here: an empty cursor
}

TEST(ParseCursor, LookingAheadAllocatesNothing) {
    // Invisible groups two hundred deep around each of a thousand tokens.
    tokens::TokenStream input;
    for (int i = 0; i < 1000; ++i) {
        tokens::TokenStream deep;
        deep.push(tokens::make_ident("x" + std::to_string(i)));
        for (int level = 0; level < 200; ++level) {
            tokens::TokenStream outer;
            outer.push(syntax_test::none_group(std::move(deep)));
            deep = std::move(outer);
        }
        input.append(std::move(deep));
    }
    const syntax::TokenBuffer buffer(input);
    const syntax::ParseCursor start = buffer.begin(tokens::Span{});

    const std::size_t before = allocation_counter::allocations;
    std::size_t seen = 0;
    for (syntax::ParseCursor c = start; !c.at_end(); c.bump()) {
        syntax::ParseCursor copy = c.entered();
        if (copy.peek_token(1) != nullptr) ++seen;
        c = copy;
    }
    EXPECT_EQ(allocation_counter::allocations, before);
    EXPECT_EQ(seen, 999u);
}

}  // namespace
