/*
 * Runs source text through model_of, hands the model's generics to one of the bound functions and
 * compares the generics node that comes back, mostly as text made by printed(). Because a row
 * compares the whole string, a predicate that is repeated, dropped or out of order fails just like
 * a wrong one. The span tests look at single tokens instead, since printed text says nothing about
 * where a token came from. Every test builds its own model, so no state passes between them.
 */
#include "src/bound.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/syntax/construct.h"
#include "platform/syntax/parse.h"
#include "platform/tokens/lexer.h"
#include "tests/unit/core/ser_test_support.h"

namespace {

namespace bound = varnu_derive::bound;
namespace attr = varnu_derive::internals::attr;
using ser_test::model_of;
using ser_test::text_of;

// The parameters as a generics node prints them, then ` | ` and the
// where-clause.
std::string printed(const syntax::GenericsNode& generics) {
    std::string out = text_of(generics);
    // With no parameters the bar stands alone, without a leading space: `struct S;` prints as "|",
    // and a lone where-clause as "| where S<>: B".
    out += out.empty() ? "|" : " |";
    const std::string where_clause = generics.where_clause ? text_of(*generics.where_clause) : "";
    // A missing where-clause and one that prints as nothing give the same text here, so a test
    // that must tell them apart has to look at the node.
    if (!where_clause.empty()) out += " " + where_clause;
    return out;
}

// Lexes and parses a literal into a path, usually the bound to add. Text that does not lex or
// parse makes std::get throw, which fails the test at once instead of passing on an empty path.
syntax::PathNode path(const char* text) {
    tokens::LexResult lexed = tokens::lex(text, tokens::Span{});
    return std::get<syntax::PathNode>(syntax::parse_tokens_as<syntax::PathNode>(std::get<tokens::TokenStream>(lexed)));
}

// Serialized fields of serialized variants.
bool serialized(const attr::Field& field, const attr::Variant* variant) {
    // A null variant counts as serialized. The null test has to come first because the right-hand
    // side dereferences the pointer.
    return !field.skip_serializing() && (variant == nullptr || !variant->skip_serializing());
}

// One row: the item's source and the whole string that printed() must return, parameters and bar
// included.
struct InferenceCase {
    const char* item;
    const char* expected;  // the where-clause after the item's generics
};

// A parameter gets one predicate however often accepted fields use it, in declaration order:
// fields c: C, a: A, a2: Option<A> under <A, C> give `A: B, C: B`. A field whose own type is a
// path such as T::Item gets a predicate per field, so two such fields repeat it. Inside another
// type, as in Vec<T::Item>, that path adds nothing.
TEST(WithBound, InfersBoundsFromTheTypesOfAcceptedFields) {
    // Several rows pin what does not count as a use: PhantomData under a short or full path, macro
    // arguments, and `::T`, whose leading colons keep it from naming the parameter. User
    // predicates come first, as in `T: Copy, T: B`.
    const std::vector<InferenceCase> cases = {
        {"struct S<T> { a: T }", "<T> | where T: B"},
        {"struct S<T> { a: PhantomData<T> }", "<T> |"},
        {"struct S<T> { a: std::marker::PhantomData<Vec<T>> }", "<T> |"},
        {"struct S<T: Trait> { a: T::Item }", "<T: Trait> | where T::Item: B"},
        {"struct S<T: Trait> { a: T::Item, b: T::Item }", "<T: Trait> | where T::Item: B, T::Item: B"},
        {"struct S<T: Trait> { a: Vec<T::Item> }", "<T: Trait> |"},
        {"struct S<T: Trait> { a: <T as Trait>::Item }", "<T: Trait> | where T: B"},
        {"struct S<A, C> { c: C, a: A, a2: Option<A> }", "<A, C> | where A: B, C: B"},
        {"struct S<T> { a: mac!(T) }", "<T> |"},
        {"struct S<T, const N: usize> { a: [T; N] }", "<T, const N: usize> | where T: B"},
        {"struct S<T> { a: fn(T) -> u8 }", "<T> | where T: B"},
        {"struct S<T> { a: fn() -> T }", "<T> | where T: B"},
        {"struct S<T> { a: Box<dyn Fn(T)> }", "<T> | where T: B"},
        {"struct S<T> { a: Box<dyn Fn() -> T + Send> }", "<T> | where T: B"},
        {"struct S<T> { a: Box<dyn Iterator<Item = T>> }", "<T> | where T: B"},
        {"struct S<'a, T> { a: &'a [T], b: (u8, *const T) }", "<'a, T> | where T: B"},
        {"struct S<T> { a: ::T }", "<T> |"},
        {"struct S<T> { a: Vec<T<u8>> }", "<T> | where T: B"},
        {"struct S<T> where T: Copy { a: T }", "<T> | where T: Copy, T: B"},
        {"struct S<T, U> { #[varnu(skip)] a: T, #[varnu(skip_serializing)] b: U::X }", "<T, U> |"},
        {"struct S(u8);", "|"},
        {"enum E<T, U> { A(T), #[varnu(skip_serializing)] B(U) }", "<T, U> | where T: B"},
        {"enum E<T: Tr> { A { x: T::X }, B(T::X, u8) }", "<T: Tr> | where T::X: B, T::X: B"},
    };
    for (const InferenceCase& c : cases) {
        ser_test::Model model = model_of(c.item);
        // The function passed in decides which fields count, so the skipped fields and the skipped
        // variant in the table contribute no bound.
        syntax::GenericsNode out = bound::with_bound(*model, model->generics[0], serialized, path("B"));
        EXPECT_EQ(printed(out), c.expected) << c.item;
    }
}

// Follows each part of a new predicate back to its source: the parameter name, the colon and the
// bound each have a different span.
TEST(WithBound, PredicatesNameTheParameterAtItsOwnSpanAndCopyTheBound) {
    ser_test::Model model = model_of("struct S<T> { a: T }");
    syntax::PathNode bound_path = path("_varnu::Serialize");
    // Handle 99 lies beyond the end of the short item text, so meeting it in the output shows that
    // the token came from the bound passed in.
    bound_path.segments[0].ident.span = tokens::Span{99};
    syntax::GenericsNode out = bound::with_bound(*model, *model->generics, serialized, bound_path);
    const auto& predicate = syntax::get<syntax::PredicateType>(out.where_clause->predicates[0].kind);
    const tokens::TokenStream bounded = tokens::tokens_of(predicate.bounded_ty);
    ASSERT_EQ(bounded.size(), 1u);
    // Spans are byte offsets plus one. The parameter `T` is at offset 9, giving 10, while the `T`
    // of field a would give 18.
    EXPECT_EQ(bounded.trees[0].span(), tokens::Span{10});  // the `T` of `<T>`
    EXPECT_TRUE(predicate.colon.span().is_call_site());
    EXPECT_EQ(tokens::tokens_of(predicate.bounds).trees[0].span(), tokens::Span{99});
}

TEST(WithBound, GivesUpBelowTheWalkDepthInsteadOfOverflowing) {
    // Deeper than any parsed type can be: `((((T))))` two thousand times.
    ser_test::Model model = model_of("struct S<T> { a: T, b: u8 }");
    // Picks field b, the second one, so that field a keeps its plain `T` and can still produce a
    // bound.
    syntax::FieldNode& field = syntax::get<syntax::StructBody>(model.item->body).fields.fields()->pairs[1].value;
    syntax::TypeNode nested = syntax::type_from_path(syntax::path_from_ident(tokens::make_ident("T")));
    // Each pass puts one more pair of parentheses around the previous type, leaving a real use of
    // T under 2000 levels.
    for (int i = 0; i < 2000; ++i)
        nested = syntax::TypeNode{syntax::TypeParen{{}, syntax::Box<syntax::TypeNode>(nested)}};
    field.ty = nested;
    syntax::get<syntax::StructBody>(model.item->body).fields.fields()->pairs[0].value.attrs.clear();
    // Accepts every field, so depth alone decides whether the nested `T` is found.
    syntax::GenericsNode out = bound::with_bound(
        *model, *model->generics, [](const attr::Field&, const attr::Variant*) { return true; }, path("B"));
    // Field `a` still counts; the two-thousand-deep `T` of `b` is not reached.
    EXPECT_EQ(printed(out), "<T> | where T: B");
    // Here the other field is PhantomData, which yields no bound, so a predicate could come only
    // from the deep `T`. The empty result shows that the walk stopped before it, where the first
    // item could not, as its field a gives the same predicate.
    ser_test::Model only_deep = model_of("struct S<T> { b: u8, c: PhantomData<T> }");
    syntax::get<syntax::StructBody>(only_deep.item->body).fields.fields()->pairs[0].value.ty = nested;
    out = bound::with_bound(
        *only_deep, *only_deep->generics, [](const attr::Field&, const attr::Variant*) { return true; }, path("B"));
    EXPECT_EQ(printed(out), "<T> |");
}

struct TransformCase {
    const char* item;
    const char* expected;
};

// Of `T = u8` and `const N: usize = 3` only the first loses its default. Bounds and the
// where-clause stay: `T: Clone = String` becomes `T: Clone`.
TEST(WithoutDefaults, DropsTypeParameterDefaultsOnly) {
    const std::vector<TransformCase> cases = {
        {"struct S<T = u8, const N: usize = 3> { a: [T; N] }", "<T, const N: usize = 3> |"},
        {"struct S<'a, T: Clone = String> where T: Copy { a: &'a T }", "<'a, T: Clone> | where T: Copy"},
        {"struct S;", "|"},
    };
    for (const TransformCase& c : cases) {
        ser_test::Model model = model_of(c.item);
        EXPECT_EQ(printed(bound::without_defaults(*model->generics)), c.expected) << c.item;
    }
}

// New predicates go after the user's own, in field order and then variant order. The member
// pointer selects the serialize side, so a bound given for deserialize alone adds nothing, while a
// plain `bound` counts.
TEST(WithWherePredicates, AppendsUserPredicatesInOrder) {
    const std::vector<TransformCase> cases = {
        // Field predicates in field order, every variant's fields in order.
        {"struct S<T, U> where T: Copy { #[varnu(bound = \"T: A, T: B\")] a: T, b: u8, "
         "#[varnu(bound(serialize = \"U: C\"))] c: U }",
         "<T, U> | where T: Copy, T: A, T: B, U: C"},
        {"enum E<T> { X(#[varnu(bound = \"T: A\")] T), Y { #[varnu(bound = \"T: B\")] y: T } }",
         "<T> | where T: A, T: B"},
        {"struct S<T> { #[varnu(bound = \"\")] a: T }", "<T> |"},
        {"struct S<T> { #[varnu(bound(deserialize = \"T: D\"))] a: T }", "<T> |"},
    };
    for (const TransformCase& c : cases) {
        ser_test::Model model = model_of(c.item);
        syntax::GenericsNode out =
            bound::with_where_predicates_from_fields(*model, *model->generics, &attr::Field::ser_bound);
        EXPECT_EQ(printed(out), c.expected) << c.item;
    }

    // Takes predicates from the variants' own attributes: X gives `T: A`, Y has none, and Z's `T:
    // B + C` stays a single predicate.
    ser_test::Model with_variants =
        model_of("enum E<T> { #[varnu(bound = \"T: A\")] X(T), Y, #[varnu(bound = \"T: B + C\")] Z }");
    EXPECT_EQ(printed(bound::with_where_predicates_from_variants(*with_variants, *with_variants->generics,
                                                                 &attr::Variant::ser_bound)),
              "<T> | where T: A, T: B + C");

    // Both the where-clause and the attribute end in a comma, and the joined list must still have
    // exactly one comma between predicates.
    ser_test::Model container = model_of("#[varnu(bound = \"T: A,\")] struct S<T> where T: Copy, { a: T }");
    const auto& predicates = *container->attrs.ser_bound();
    EXPECT_EQ(printed(bound::with_where_predicates(*container->generics, predicates)), "<T> | where T: Copy, T: A");
}

TEST(WithWherePredicates, FromVariantsLeavesAStructUnchanged) {
    ser_test::Model model = model_of("struct S<T> { a: T }");
    syntax::GenericsNode out =
        bound::with_where_predicates_from_variants(*model, *model->generics, &attr::Variant::ser_bound);
    // Checks the node itself, because printed() would show an empty where-clause in the same way
    // as a missing one.
    EXPECT_FALSE(out.where_clause.has_value());
    EXPECT_EQ(printed(out), "<T> |");
}

// The bounded type repeats the item's parameters as bare arguments: `<'a, T: 'a>` becomes `S<'a,
// T>`, without the bounds. An item without parameters still gets brackets, `S<>`.
TEST(WithSelfBound, BoundsTheItemsOwnType) {
    const std::vector<TransformCase> cases = {
        {"struct S { a: u8 }", "| where S<>: B"},
        {"struct S<'a, T: 'a> where T: Copy { a: &'a T }", "<'a, T: 'a> | where T: Copy, S<'a, T>: B"},
        {"enum E<'b, T> { A(&'b T) }", "<'b, T> | where E<'b, T>: B"},
    };
    for (const TransformCase& c : cases) {
        ser_test::Model model = model_of(c.item);
        EXPECT_EQ(printed(bound::with_self_bound(*model, *model->generics, path("B"))), c.expected) << c.item;
    }
}

TEST(WithSelfBound, ConstParametersStopTheRunWithThePanicText) {
    ser_test::Model model = model_of("struct S<T, const N: usize> { a: [T; N] }");
    try {
        bound::with_self_bound(*model, *model->generics, path("B"));
        // Reached only when nothing was thrown; without it the test would pass in that case.
        ADD_FAILURE() << "no panic";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Varnu does not support const generics yet");
    }
}

TEST(TypeOfItem, WritesTheBracketsAtTheCallSite) {
    ser_test::Model model = model_of("struct S { a: u8 }");
    const tokens::TokenStream printed_type = tokens::tokens_of(bound::type_of_item(*model));
    // Expects the name and the two brackets, and stops here on another count so that the indexing
    // below stays in range.
    ASSERT_EQ(printed_type.size(), 3u);
    // The name is at byte offset 7, hence 8; the brackets do not occur in the source and carry the
    // call site instead.
    EXPECT_EQ(printed_type.trees[0].span(), tokens::Span{8});  // the item's `S`
    EXPECT_TRUE(printed_type.trees[1].span().is_call_site());
    EXPECT_TRUE(printed_type.trees[2].span().is_call_site());
}

// The new lifetime comes first and is added after the existing bounds of each lifetime and type
// parameter, so `'b: 'c` becomes `'b: 'c + '__a`. Const parameters get nothing. In the third row
// the lifetimes also print ahead of T, although T was written first, and a trailing plus as in `T:
// Clone +` is not doubled.
TEST(WithLifetimeBound, AddsALeadingLifetimeThatEveryParameterOutlives) {
    const std::vector<TransformCase> cases = {
        {"struct S<'a, T: Clone> { a: &'a T }", "<'__a, 'a: '__a, T: Clone + '__a> |"},
        {"struct S { a: u8 }", "<'__a> |"},
        {"struct S<T, 'b: 'c, 'c, const N: usize> where T: Copy { a: [&'b &'c T; N] }",
         "<'__a, 'b: 'c + '__a, 'c: '__a, T: '__a, const N: usize> | where T: Copy"},
        {"struct S<T: Clone +> { a: T }", "<'__a, T: Clone + '__a> |"},
    };
    for (const TransformCase& c : cases) {
        ser_test::Model model = model_of(c.item);
        EXPECT_EQ(printed(bound::with_lifetime_bound(*model->generics, "'__a")), c.expected) << c.item;
    }
}

}  // namespace
