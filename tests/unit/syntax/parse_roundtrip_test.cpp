// Every valid item parses and prints back to the same tokens: text,
// spacing, spans and group delimiters.
#include <gtest/gtest.h>

#include "tests/unit/syntax/syntax_test_support.h"

namespace {

using syntax_test::lex;
using syntax_test::with_groups;

// Turns source text into tokens, parses a definition, prints the node back to tokens and compares
// the debug text of both streams, so a lost, added or reordered token shows as a mismatch. Plain
// items go through expect_round_trip, which records a failure and returns, so one bad entry does
// not hide the later ones. Items with macro fragments are built by with_groups and compared with
// the grouped stream. The last test copies and assigns a parsed tree, clears the source and prints
// the assigned tree.
void expect_round_trip(const tokens::TokenStream& input, const std::string& label) {
    auto result = syntax::parse_definition(input);
    // The result holds either an error or a node, and std::get below throws if the node is not
    // there. Returning here turns a parse failure into one readable message with its position.
    if (const auto* error = std::get_if<tokens::SpannedError>(&result)) {
        ADD_FAILURE() << label << "\n  parse failed: " << error->message << " at " << error->start.handle;
        return;
    }
    // The printed tokens come from the node alone. The input is const, so it is still whole for
    // the comparison that follows.
    tokens::TokenStream printed = tokens::tokens_of(std::get<syntax::DefinitionNode>(result));
    EXPECT_EQ(tokens::to_debug(printed), tokens::to_debug(input)) << label;
}

// One complete item per string, which also serves as the failure label. Optional tokens must
// survive the trip: `struct A<>;` has to come back with its empty `<>` and not as `struct A;`, and
// a trailing comma or an empty `where` has to be printed again. A wrong split that prints the same
// tokens passes here, so new syntax needs a structure test too.
const char* const valid_items[] = {
    // struct, enum and union shapes
    "struct A;",
    "struct A {}",
    "struct A();",
    "struct A(u8, pub String,);",
    "pub struct A { pub a: u8, b: Vec<Vec<u8>>, }",
    "enum E {}",
    "enum E { A, B(u8), C { x: i32 }, }",
    "union U { a: u32, b: f32 }",
    "pub union U<T: Copy> where T: Clone { a: T }",
    "struct r#type { r#match: u8, r#fn: r#struct }",
    // attributes, doc attributes and visibility
    "#[derive(Debug)] #[doc = \"x\"] #[varnu(rename = \"b\", bound(serialize = \"T: X\"))] pub(crate) struct A;",
    "#[a::b::c] #[cfg_attr(x, y(z))] #[unsafe(no_mangle)] struct A;",
    "struct A { #[doc = \"f\"] #[varnu(default)] pub(super) a: u8, #[x] b: u8 }",
    "enum E { #[varnu(rename = \"x\")] A, #[a] #[b] B(#[c] u8) }",
    "pub(self) struct A(pub(in crate::a::b) u8, pub(crate) u8);",
    "struct A(pub (u8, u16));",
    // generics: lifetimes, types, consts, bounds and defaults
    "struct A<'a, 'b: 'a + 'static, T: Clone + 'a, const N: usize = 3> { a: &'a T, b: [T; N] }",
    "struct A<T: ?Sized + Send>(Box<T>);",
    "struct A<T = Vec<Vec<u8>>, U: Default = ()>(T, U);",
    "struct A<#[cfg(x)] 'a, #[y] T, #[z] const N: u8 = { 1 + 2 }>(&'a [T; N]);",
    "struct A<const N: i32 = -1, const M: bool = true, const K: usize = X>;",
    "struct A<F: Fn(u8) -> Vec<u8>, G: FnMut(&str,) -> (), H: FnOnce()>(F, G, H);",
    "struct A<T: for<'a> Fn(&'a u8) -> &'a u8>(T);",
    "struct A<T: (Clone) + (?Sized) + (for<'a> Tr<'a>)>(T);",
    "struct A<T: ~const Clone + const Default + async Fn() + use<'a, T>>(T);",
    "struct A<T: Iterator<Item: Clone + Send>, U: Tr<Assoc<'a> = u8>, V: X<N = 3>, W: Y<M = { 4 }>>(T, U, V, W);",
    "struct A<T,>(T);",
    "struct A<>;",
    "struct A<'a,>(&'a ());",
    // where-clauses in every position
    "struct A<T> where T: Default { a: T }",
    "struct A<T>(T) where T: Send;",
    "struct A<T> where T: Send;",
    "struct A<T> where { a: T }",
    "struct A<T>(T) where;",
    "enum E<T> where {}",
    "struct A<T> where T: for<'a> Fn(&'a u8) -> u8, { f: T }",
    "struct A<'a, 'b, T> where 'a: 'b, Vec<T>: Clone, T:, for<'c> &'c T: Tr, [T]: X + { x: &'a &'b T }",
    "enum E<T> where T: Copy { A(T) }",
    // every type form
    "struct A { a: fn(u8, ...) -> !, b: unsafe extern \"C\" fn(x: i32, _: u8), c: *const u8, d: *mut [u8] }",
    "struct A { a: extern fn(), b: for<'a> fn(&'a u8) -> &'a u8, c: fn(#[x] a: u8) }",
    "struct A { a: unsafe extern \"C\" fn(u8, x: ...), b: extern \"C\" fn(i32, ...,) }",
    "struct A { a: dyn Fn() -> u8 + Send, b: Box<dyn Iterator<Item = u8> + 'static>, c: impl Clone + Send }",
    "struct A { a: Box<Fn(u8) + Send + 'static>, b: Box<Tr + Send>, c: &'a (dyn Tr + Send) }",
    "struct A { a: Box<dyn for<'a> Fn(&'a u8)>, b: Box<for<'a> Fn(&'a u8)>, c: &dyn ?Sized }",
    "struct A { a: <T as Iterator>::Item, b: <T>::X, c: <Vec<T> as a::b::Tr<u8>>::Y::Z, d: <T as ::x::Y>::Z }",
    "struct A { a: <<T as A>::B as C>::D, b: Vec<<T as Tr>::X>, c: <Self>::X<u8> }",
    "struct A { a: mac!(x y z), b: mac![1, 2], c: a::mac! { x }, d: (u8,), e: (u8), f: (), g: _ }",
    "struct A { a: Option<t!()>, b: Vec<t![]>, c: Box<t!{}>, d: Vec<std::t!()>, e: X<u8, ::a::m! { x }> }",
    "struct A { a: &&u8, b: &'static mut str, c: &mut &'a mut T, d: &&&'a u8 }",
    "struct A { a: ::std::vec::Vec<u8>, b: Option<::std::string::String>, c: crate::X, d: self::Y, e: super::Z }",
    "struct A { a: Vec::<u8>, b: HashMap<K, V, S>, c: Option<Option<Option<u8>>>, d: [[u8; 2]; 3] }",
    "struct A { a: Self, b: Self::Item, c: Box<Self>, d: Option<Self::A::B> }",
    "struct A { a: [u8], b: [&'a str; 4], c: (fn() -> u8, *const ()), d: ! }",
    "struct A { a: impl Iterator<Item = impl Clone>, b: &'a dyn for<'b> Tr<'b> }",
    "struct A(<T as Tr>::X, dyn A + B, impl C);",
    "struct A { a: dyn::x::Y, b: union, c: async::X }",
    // expressions in array lengths and discriminants
    "struct A { a: [u8; Self::LEN * 2], b: [u8; size_of::<u64>()], c: [u8; { 3 + 4 }], d: [u8; -1 as usize] }",
    "struct A { a: [u8; 1 << 2 | 3 & 4 ^ 5], b: [u8; !0 >> 60], c: [u8; N.0], d: [u8; <T as Tr>::N] }",
    "enum E { A = 1, B = 1 << 3, C = -2, D = X + Y * Z, E = (1), F = f(1, 2), G = a[0] as u8 }",
    "enum E { A = x.len(), B = -X.abs(), C = &Y + 1, D = (1, 2).0, E = |x| x, F = if a { 1 } else { 2 } }",
    "enum E { A = m!(a, b), B = S { a: 1 }.a, C = x?, D = x.0.1, E = T::<u8, u16>::f(), F = 1..2, G = a = b }",
    "enum E { A = unsafe { 1 }, B = const { 2 }, C = [1, 2][0], D = 'c' as u8, E = b'x' as isize, F = true as u8 }",
    "enum E { A = a == b && c != d || e < f, B = a <= b, C = a >= b, D = a > b, E = a % b / c - d }",
    "enum E { A = f::<u8>(), B = <u8 as Tr>::f(x), C = x.f::<u8>(), D = x.await, E = f()(), F = ::a::B }",
};

TEST(ParseRoundTrip, ValidItemsPrintBackToTheirTokens) {
    // A failing entry is recorded inside the helper without a fatal assertion, so the loop goes on
    // to the remaining items.
    for (const char* text : valid_items) expect_round_trip(lex(text), text);
}

// macro_rules fragments arrive in invisible groups: `$t:ty`, `$e:expr`,
// `$vis:vis` (possibly empty), `$p:path`, `$l:literal`, `$m:meta`.
struct GroupedCase {
    // Source of the item, with `__G` at the places where an invisible group goes.
    const char* text;
    // Contents of the groups, matched to the `__G` marks from left to right. An empty string gives
    // an empty group, as for a `$vis` that matched nothing. In `__G struct A(__G u8);` the first
    // fragment, `pub`, is the struct's visibility and the second, `pub(crate)`, the field's.
    std::vector<std::string> fragments;
};

// When adding a row, count the marks and keep the fragments in the same order. The long lifetime
// row has seven of each: its third mark is the second bound of `'b`, so the third fragment,
// `'static`, lands there.
const GroupedCase grouped_items[] = {
    {"struct A { a: __G, b: Vec<__G> }", {"Vec<u8>", "dyn Tr + Send"}},
    {"struct A(__G, &'a __G);", {"(u8, u16)", "[u8]"}},
    {"__G struct A(__G u8);", {"pub", "pub(crate)"}},
    {"__G struct A { __G a: u8 }", {"", ""}},
    {"struct A { a: [u8; __G], b: __G }", {"1 + 2", "__G"}},
    {"enum E { A = __G, B = __G + 1 }", {"5", "X"}},
    {"struct A<T: __G>(T) where T: __G;", {"Clone", "a::Tr<u8>"}},
    {"#[__G] struct A;", {"varnu(rename = \"x\")"}},
    {"struct A(__G);", {"mac!(x)"}},
    {"struct A { a: __G }", {"fn(u8) -> u8"}},
    // `$l:lifetime` wherever a lifetime goes
    {"struct A<__G, 'b: __G + __G, T: __G>(&__G T, &'b mut u8) where T: __G, __G: 'b;",
     {"'a", "'a", "'static", "'a", "'a", "'b", "'a"}},
    {"struct A<'a>(Cow<__G, str>, Box<dyn Tr + __G>);", {"'a", "'a"}},
    // `$t:ty` and `$e:expr` as generic arguments and const values
    {"struct A<const N: usize = __G, const M: i8 = __G>(Vec<__G>, Wrap<__G>, Wrap<__G>, X<Item = __G>);",
     {"4", "-1", "u8", "{ 1 }", "1 + 2", "[u8]"}},
    // `$e:expr` discriminants, including ones that start with an operator
    {"enum E { A = __G, B = __G, C = __G, D = __G * 2 }", {"-2", "!0", "&X", "1 + 2"}},
    // `$m:meta` attributes
    {"#[__G] #[__G] struct A { #[__G] a: u8 }", {"varnu(rename = \"x\")", "doc = \"d\"", "allow(unused)"}},
    // `$p:path` as a type and as a bound
    {"struct A<T: __G>(__G, Vec<__G>);", {"a::Tr<u8>", "std::string::String", "::std::primitive::u8"}},
    // `<$t as $p>`: the trait path in its own group
    {"struct A { a: <__G as __G>::Item, b: <u8 as __G>::X::Y, c: <u8 as __G>::Z }",
     {"Vec<u8>", "std::iter::Iterator", "a::Tr<u8>", "::x::Tr"}},
    {"enum E { A = <u8 as __G>::N }", {"Tr"}},
    // `$p:path` as an attribute path, a visibility path and a `?` bound
    {"#[__G(unused)] #[__G] pub(in __G) struct A<T: ?__G>(pub(in __G) T);",
     {"allow", "a::b", "crate::a", "Sized", "::crate::b"}},
};

TEST(ParseRoundTrip, InvisibleGroupsPrintBackAsGroups) {
    for (const auto& c : grouped_items) {
        tokens::TokenStream input = with_groups(c.text, c.fragments);
        auto result = syntax::parse_definition(input);
        // Unlike the plain items, the first grouped item that fails to parse ends this test, so
        // the rows after it are not tried in that run.
        ASSERT_TRUE(std::holds_alternative<syntax::DefinitionNode>(result)) << c.text;
        tokens::TokenStream printed = tokens::tokens_of(std::get<syntax::DefinitionNode>(result));
        // The comparison is with the grouped stream, not with the text of the row. A printer that
        // gave back the fragment's tokens without their invisible delimiters would therefore fail.
        EXPECT_EQ(tokens::to_debug(printed), tokens::to_debug(input)) << c.text;
    }
}

TEST(ParseRoundTrip, CopiesPrintLikeTheOriginal) {
    // The item nests types inside generic arguments, a reference, an array and a function pointer,
    // and an expression inside the array length, so a copy has to reach several levels of
    // children.
    const char* text =
        "struct A<'a, T: Tr<Item = Box<Self>>> where T: 'a { a: [Option<&'a T>; Self::N], b: fn(T) -> T }";
    auto result = syntax::parse_definition(lex(text));
    ASSERT_TRUE(std::holds_alternative<syntax::DefinitionNode>(result));
    syntax::DefinitionNode copy = std::get<syntax::DefinitionNode>(result);
    // Declared empty first, so that the next line runs copy assignment. The line above has already
    // run the copy constructor, and both are covered by printing this one node.
    syntax::DefinitionNode assigned;
    assigned = copy;
    std::get<syntax::DefinitionNode>(result) = syntax::DefinitionNode{};  // the copies must not share children
    // The text is lexed again to get the expected stream. The same text gives the same byte
    // offsets, so the spans agree as well.
    EXPECT_EQ(tokens::to_debug(tokens::tokens_of(assigned)), tokens::to_debug(lex(text)));
}

}  // namespace
