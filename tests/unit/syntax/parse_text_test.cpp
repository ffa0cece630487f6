/*
 * Runs syntax::parse_text_as on short Rust fragments and checks two outcomes: accepted text prints
 * back as the expected tokens, and rejected text gives an error, with the positions in both cases
 * being the one span passed in. A Kind value in each table row picks the node type, and parse_as
 * turns the parse result into either a printed token stream or the error, so one test body serves
 * several grammars. Two last tests cover nesting depth, one far too deep to accept and one that
 * must still parse.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>

#include "platform/syntax/nodes.h"
#include "platform/syntax/parse_text.h"
#include "platform/tokens/emit.h"
#include "tests/unit/syntax/tools_test_support.h"

namespace {

using syntax_tools_test::spelled;

// Passed to each parse and compared with the spans that come back, so a token that kept a position
// of its own within the text would be noticed.
constexpr tokens::Span literal_span{42};

// Walks the tree depth first and stops at the first span that differs. An empty stream gives true,
// so for the blank predicate rows the spelling comparison is the check that counts.
bool all_at(const tokens::TokenStream& stream, tokens::Span span) {
    for (const auto& tree : stream.trees) {
        if (const auto* group = tree.group()) {
            // A group carries three spans of its own besides those of its contents; comparing just
            // one would let a bracket with a stray position through.
            if (!(group->span == span && group->open_span == span && group->close_span == span)) return false;
            if (!all_at(group->stream, span)) return false;
        } else if (!(tree.span() == span)) {
            return false;
        }
    }
    return true;
}

// Stands in at run time for the template argument of parse_text_as. A new enumerator needs a case
// in both kind_name and parse_as, or it falls through to their final returns.
enum class Kind { Path, ExprPath, Type, Predicates, Lifetimes };

const char* kind_name(Kind kind) {
    switch (kind) {
        case Kind::Path: return "path";
        case Kind::ExprPath: return "expression path";
        case Kind::Type: return "type";
        case Kind::Predicates: return "where-predicates";
        case Kind::Lifetimes: return "lifetimes";
    }
    return "";
}

// The printed node, or the error.
std::variant<tokens::TokenStream, tokens::SpannedError> parse_as(Kind kind, std::string_view text) {
    // The lambda is generic because each node type yields a different result type. The error is
    // looked up by type, the node by index 0, so this relies on the node being the first
    // alternative.
    auto printed = [](auto result) -> std::variant<tokens::TokenStream, tokens::SpannedError> {
        if (auto* error = std::get_if<tokens::SpannedError>(&result)) return *error;
        return tokens::tokens_of(std::get<0>(result));
    };
    switch (kind) {
        case Kind::Path: return printed(syntax::parse_text_as<syntax::PathNode>(text, literal_span));
        case Kind::ExprPath: return printed(syntax::parse_text_as<syntax::PathExprNode>(text, literal_span));
        case Kind::Type: return printed(syntax::parse_text_as<syntax::TypeNode>(text, literal_span));
        case Kind::Predicates:
            return printed(
                syntax::parse_text_as<syntax::SeparatedList<syntax::WherePredicateNode>>(text, literal_span));
        case Kind::Lifetimes:
            return printed(syntax::parse_text_as<syntax::SeparatedList<syntax::LifetimeNode>>(text, literal_span));
    }
    // Reached just for a value outside the enumerators; it gives an error with no text set here
    // instead of running off the end of the function.
    return tokens::SpannedError{};
}

// The printed field uses the format of spelled(): single spaces between tokens, with lifetimes and
// joint operators kept whole. For example `&'a [u8]` is expected as `& 'a [ u8 ]`.
struct GoodText {
    Kind kind;
    const char* text;
    const char* printed;
};

// Test listings show the case by its text, not by its bytes.
void PrintTo(const GoodText& c, std::ostream* os) { *os << kind_name(c.kind) << " \"" << c.text << '"'; }

class AttributeTextParses : public testing::TestWithParam<GoodText> {};

TEST_P(AttributeTextParses, EveryTokenAtTheLiteral) {
    const GoodText& c = GetParam();
    auto result = parse_as(c.kind, c.text);
    // FAIL returns from the test, so the std::get below runs only when the variant holds a stream.
    if (auto* error = std::get_if<tokens::SpannedError>(&result)) {
        FAIL() << kind_name(c.kind) << " " << c.text << ": " << error->message;
    }
    const auto& printed = std::get<tokens::TokenStream>(result);
    EXPECT_EQ(spelled(printed), c.printed);
    EXPECT_TRUE(all_at(printed, literal_span)) << c.text;
}

// Rows pin what printing keeps and drops: trailing commas stay, as in `(u8,)`, while outer blanks
// and block comments vanish. Blank text is valid for predicates, which may be an empty list; the
// same text is an error for the other kinds.
INSTANTIATE_TEST_SUITE_P(
    Table, AttributeTextParses,
    testing::Values(
        GoodText{Kind::Path, "a::b::C<T>", "a :: b :: C < T >"}, GoodText{Kind::Path, "::x", ":: x"},
        GoodText{Kind::Path, " Self ", "Self"}, GoodText{Kind::Path, "crate::m", "crate :: m"},
        GoodText{Kind::Path, "r#type /* comment */", "r#type"},
        GoodText{Kind::ExprPath, "T::f::<U>", "T :: f :: < U >"},
        GoodText{Kind::ExprPath, "<T as Default>::default", "< T as Default > :: default"},
        GoodText{Kind::ExprPath, "f", "f"}, GoodText{Kind::Type, "Box<dyn A + Send>", "Box < dyn A + Send >"},
        GoodText{Kind::Type, "dyn Fn(u8) -> u8 + Send", "dyn Fn ( u8 ) -> u8 + Send"},
        GoodText{Kind::Type, "&'a [u8]", "& 'a [ u8 ]"}, GoodText{Kind::Type, "(u8,)", "( u8 , )"},
        GoodText{Kind::Predicates, "T: Copy, U: 'a + Fn(T),", "T : Copy , U : 'a + Fn ( T ) ,"},
        GoodText{Kind::Predicates, "", ""}, GoodText{Kind::Predicates, "  ", ""},
        GoodText{Kind::Predicates, "'a: 'b, for<'x> &'x T: Tr", "'a : 'b , for < 'x > & 'x T : Tr"},
        GoodText{Kind::Lifetimes, "'a + 'b", "'a + 'b"}, GoodText{Kind::Lifetimes, "'static", "'static"},
        GoodText{Kind::Path, "a::b::<T>", "a :: b :: < T >"},
        GoodText{Kind::ExprPath, "<T as a::Tr<U>>::f::<V>", "< T as a :: Tr < U > > :: f :: < V >"},
        GoodText{Kind::ExprPath, "<T>::f", "< T > :: f"}, GoodText{Kind::ExprPath, "r#fn", "r#fn"},
        GoodText{Kind::ExprPath, "Self::f", "Self :: f"}, GoodText{Kind::ExprPath, "super::m::f", "super :: m :: f"},
        GoodText{Kind::ExprPath, "::std::mem::take", ":: std :: mem :: take"},
        GoodText{Kind::Type, "<T as Tr>::X", "< T as Tr > :: X"},
        GoodText{Kind::Type, "fn(u8) -> u8", "fn ( u8 ) -> u8"}, GoodText{Kind::Type, "[u8; 4]", "[ u8 ; 4 ]"},
        GoodText{Kind::Type, "Option<&'static str>", "Option < & 'static str >"},
        GoodText{Kind::Predicates, "T: ?Sized", "T : ? Sized"},
        GoodText{Kind::Predicates, "'a: 'b + 'c", "'a : 'b + 'c"},
        GoodText{Kind::Predicates, "for<'a> F: Fn(&'a u8) -> &'a u8", "for < 'a > F : Fn ( & 'a u8 ) -> & 'a u8"},
        GoodText{Kind::Predicates, "T::Item: Clone + Send", "T :: Item : Clone + Send"}));

struct BadText {
    Kind kind;
    const char* text;
};

// Test listings show the case by its text, not by its bytes.
void PrintTo(const BadText& c, std::ostream* os) { *os << kind_name(c.kind) << " \"" << c.text << '"'; }

class AttributeTextFails : public testing::TestWithParam<BadText> {};

TEST_P(AttributeTextFails, WithAMessageAtTheLiteral) {
    const BadText& c = GetParam();
    auto result = parse_as(c.kind, c.text);
    // The streamed message is evaluated only when the assertion fails. The variant then holds a
    // stream, so the std::get inside the message cannot throw.
    ASSERT_TRUE(std::holds_alternative<tokens::SpannedError>(result))
        << kind_name(c.kind) << " " << c.text << " parsed as " << spelled(std::get<tokens::TokenStream>(result));
    const auto& error = std::get<tokens::SpannedError>(result);
    // Wording is left open: any non-empty message passes, so messages can be reworded without
    // touching the table. Both ends of the error range are pinned.
    EXPECT_FALSE(error.message.empty());
    EXPECT_EQ(error.start, literal_span);
    EXPECT_EQ(error.end, literal_span);
}

// Several rows sit one step away from an accepted one. `f<T>` fails as an expression path though
// `T::f::<U>` parses, and `T: Copy,,` fails though a single trailing comma is fine.
INSTANTIATE_TEST_SUITE_P(
    Table, AttributeTextFails,
    testing::Values(
        // Wrong grammar and leftovers.
        BadText{Kind::Path, "a b"}, BadText{Kind::Path, "a::"}, BadText{Kind::Path, "#[x] a"},
        BadText{Kind::Path, "a,"}, BadText{Kind::Path, "1"}, BadText{Kind::ExprPath, "f<T>"},
        BadText{Kind::ExprPath, "f()"}, BadText{Kind::Type, "u8 u8"}, BadText{Kind::Type, "&"},
        BadText{Kind::Predicates, "T = U"}, BadText{Kind::Predicates, "T"}, BadText{Kind::Predicates, "T: Copy,,"},
        BadText{Kind::Lifetimes, "'a +"}, BadText{Kind::Lifetimes, "a"}, BadText{Kind::Lifetimes, "+ 'a"},
        BadText{Kind::Lifetimes, "'a 'b"}, BadText{Kind::ExprPath, "<T as>::f"}, BadText{Kind::ExprPath, "T::"},
        BadText{Kind::ExprPath, "a::b<T>"}, BadText{Kind::Type, "Vec<u8"}, BadText{Kind::Type, "fn(u8) ->"},
        BadText{Kind::Predicates, "'a"}, BadText{Kind::Predicates, "T: Copy U: Clone"},
        BadText{Kind::Lifetimes, "'a, 'b"},
        // Nothing at all: the error still points at the literal.
        BadText{Kind::Path, ""}, BadText{Kind::ExprPath, " "}, BadText{Kind::Type, ""}, BadText{Kind::Lifetimes, ""},
        // Text that does not lex.
        BadText{Kind::Path, "("}, BadText{Kind::Type, "Vec<(u8>"}, BadText{Kind::Type, ")"},
        BadText{Kind::Path, "\"unterminated"}, BadText{Kind::Type, "[u8; b\"x]"}, BadText{Kind::Path, "a /* b"},
        BadText{Kind::Predicates, "T: ~~\x01"}));

// Recursion that followed the input all the way down could exhaust the stack and take the whole
// test program with it. An error from any stage satisfies the test, so it does not matter whether
// lexing or parsing gives up first.
TEST(AttributeText, DeepNestingIsAnErrorNotACrash) {
    const std::size_t depth = 100000;
    const std::string parens = std::string(depth, '(') + "u8" + std::string(depth, ')');
    const std::string angles = std::string(depth, '<') + std::string(depth, '>');
    const std::string refs = std::string(depth, '&') + "u8";
    // Built by a lambda called on the spot so the string can be const. It holds 100000 times
    // `Vec<`, then `u8`, then as many `>`: 500002 characters with balanced angles.
    const std::string vecs = [&] {
        std::string s;
        for (std::size_t i = 0; i < depth; ++i) s += "Vec<";
        return s + "u8" + std::string(depth, '>');
    }();
    // Openers with no closers, so this input is malformed at any depth, unlike the balanced
    // parentheses.
    const std::string unbalanced = std::string(depth, '[');
    for (const std::string* text : {&parens, &angles, &refs, &vecs, &unbalanced}) {
        for (Kind kind : {Kind::Path, Kind::ExprPath, Kind::Type, Kind::Predicates}) {
            auto result = parse_as(kind, *text);
            ASSERT_TRUE(std::holds_alternative<tokens::SpannedError>(result)) << kind_name(kind);
            EXPECT_EQ(std::get<tokens::SpannedError>(result).start, literal_span);
        }
    }
}

// Counterpart to the deep case: a depth limit set too low would fail here. Each of the 50 rounds
// adds a `Vec<` and a tuple, giving 100 nested types. The comma in `,)>` makes `(u8,)` a
// one-element tuple, not a type in parentheses. Angle brackets are plain punctuation, so all_at
// descends through the 50 parenthesis groups.
TEST(AttributeText, ModerateNestingParses) {
    std::string text;
    for (int i = 0; i < 50; ++i) text += "Vec<(";
    text += "u8";
    for (int i = 0; i < 50; ++i) text += ",)>";
    auto result = parse_as(Kind::Type, text);
    ASSERT_TRUE(std::holds_alternative<tokens::TokenStream>(result));
    EXPECT_TRUE(all_at(std::get<tokens::TokenStream>(result), literal_span));
}

}  // namespace
