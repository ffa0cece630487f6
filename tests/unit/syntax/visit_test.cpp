/*
 * Parses small pieces of Rust syntax and checks what tree walks over them reach, in which order,
 * and what they may change. A visitor overrides some hooks; each override does its own work and
 * then calls the matching walk function, which calls the hooks again for the children, so leaving
 * that call out prunes the subtree. Recorder logs the nodes it meets as text, FindParams prunes on
 * purpose to collect parameter names, and Rename edits the tree through the mutable walk. Most
 * checks are tables of source text and expected result, run as parameterized tests. The visitors
 * keep their results in members, so each check starts with a fresh one.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/syntax/construct.h"
#include "platform/syntax/nodes.h"
#include "platform/syntax/visit.h"
#include "platform/tokens/emit.h"
#include "tests/unit/syntax/tools_test_support.h"

namespace {

using syntax_tools_test::parsed;
using syntax_tools_test::parsed_definition;
using syntax_tools_test::spelled_node;

// Turns the active alternative of the kind variant into a word by using its index in the table.
// The names must stay in the order of the variant's alternatives, because adding or moving an
// alternative there would shift the words here without a compile error.
const char* type_kind(const syntax::TypeNode& ty) {
    static constexpr const char* names[] = {"verbatim", "array", "fn",  "group", "impl",  "infer", "macro", "never",
                                            "paren",    "path",  "ptr", "ref",   "slice", "dyn",   "tuple"};
    return names[ty.kind.index()];
}

// Works like type_kind, by variant index, so the same rule about order holds. Expressions without
// a kind of their own come out as "verbatim": the literal 2 in `N * 2` does, and so does a method
// call.
const char* expr_kind(const syntax::ExprNode& expr) {
    static constexpr const char* names[] = {"verbatim", "binary", "call",  "cast", "field",
                                            "index",    "paren",  "unary", "path"};
    return names[expr.kind.index()];
}

// Joins only the identifiers of the segments, so `Box<u8>` gives "Box" and the arguments show up
// as entries of their own when the walk gets to them.
std::string path_text(const syntax::PathNode& path) {
    std::string text = path.leading_colon ? "::" : "";
    for (const auto& segment : path.segments) {
        // Comparing addresses finds the first segment even when two segments have the same name.
        // The leading `::` has already been written above, so the first segment must not add
        // another one.
        if (&segment != path.segments.first()) text += "::";
        text += segment.ident.text;
    }
    return text;
}

// Records what the default walks reach, in order.
struct Recorder : syntax::Visit {
    // Entries are pushed before the children are walked, so a parent stands in front of everything
    // found below it.
    std::vector<std::string> seen;

    void visit_type(const syntax::TypeNode& node) override {
        seen.push_back(std::string("type ") + type_kind(node));
        // The walk calls back into the hooks of this object, which is how nested types get
        // recorded. Without it the log would end at this node.
        syntax::walk_type(*this, node);
    }
    void visit_path(const syntax::PathNode& node) override {
        seen.push_back("path " + path_text(node));
        syntax::walk_path(*this, node);
    }
    void visit_expr(const syntax::ExprNode& node) override {
        seen.push_back(std::string("expr ") + expr_kind(node));
        syntax::walk_expr(*this, node);
    }
    // A lifetime is recorded as a leaf, with no walk after it.
    void visit_lifetime(const syntax::LifetimeNode& node) override { seen.push_back("lifetime " + node.text()); }
    void visit_field(const syntax::FieldNode& node) override {
        // No name is logged, since fields of tuple variants such as `A(T)` have none.
        seen.push_back("field");
        syntax::walk_field(*this, node);
    }
    void visit_variant(const syntax::VariantNode& node) override {
        seen.push_back("variant " + node.ident.text);
        syntax::walk_variant(*this, node);
    }
};

// An empty result doubles as the sign that no separator is due yet. That works because an entry
// made by Recorder is not empty; an empty first item would lose its comma.
std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

struct WalkCase {
    const char* type;
    const char* seen;
};

// Test listings show the case by its text, not by its bytes.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << '"' << c.type << '"'; }

class TypeWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(TypeWalk, ReachesChildrenInSourceOrder) {
    const auto ty = parsed<syntax::TypeNode>(GetParam().type);
    Recorder recorder;
    // Starting at the hook and not at walk_type puts the root node itself into the log.
    recorder.visit_type(ty);
    EXPECT_EQ(joined(recorder.seen), GetParam().seen);
}

// In `<T as Tr<U>>::X` the self type comes first, giving "type path, path T". The trait and the
// item then form one path, "Tr::X", and U follows as an argument of its first segment. Binding
// names such as Item and K in the dyn case leave no entry, only the type or bound after them does.
// A macro gives its path, while the tokens in its parentheses stay unparsed and unseen.
INSTANTIATE_TEST_SUITE_P(
    Table, TypeWalk,
    testing::Values(
        WalkCase{"u8", "type path, path u8"},
        WalkCase{"[T; N * 2]", "type array, type path, path T, expr binary, expr path, path N, expr verbatim"},
        WalkCase{"fn(A, b: B) -> C", "type fn, type path, path A, type path, path B, type path, path C"},
        WalkCase{"&'a mut T", "type ref, lifetime 'a, type path, path T"},
        WalkCase{"*const [(A, (B,), ())]",
                 "type ptr, type slice, type tuple, type path, path A, type tuple, type path, path B, type tuple"},
        WalkCase{"<T as Tr<U>>::X", "type path, type path, path T, path Tr::X, type path, path U"},
        WalkCase{"Box<dyn Fn(u8) -> u8 + Send + 'a>",
                 "type path, path Box, type dyn, path Fn, type path, path u8, type path, path u8, path Send, "
                 "lifetime 'a"},
        WalkCase{"dyn for<'x> Tr<'x, Item = T, K: Copy>",
                 "type dyn, lifetime 'x, path Tr, lifetime 'x, type path, path T, path Copy"},
        WalkCase{"Wrap<{ N + 1 }, 3>", "type path, path Wrap, expr verbatim, expr verbatim"},
        WalkCase{"impl Iterator<Item = T>", "type impl, path Iterator, type path, path T"},
        WalkCase{"mac!(T)", "type macro, path mac"}, WalkCase{"(u8)", "type paren, type path, path u8"},
        WalkCase{"!", "type never"}, WalkCase{"_", "type infer"},
        WalkCase{"[u8; f(A::B, c.d, e[0], g as usize, -(h))]",
                 "type array, type path, path u8, expr call, expr path, path f, expr path, path A::B, expr field, "
                 "expr path, path c, expr index, expr path, path e, expr verbatim, expr cast, expr path, "
                 "path g, type path, path usize, expr unary, expr paren, expr path, path h"},
        // Method calls and references are not looked into.
        WalkCase{"[u8; A.len() + &B]", "type array, type path, path u8, expr binary, expr verbatim, expr verbatim"}));

// A group without delimiters has no spelling in source text, so the token stream is put together
// by hand. The log must show the group as a node of its own and then the reference type inside it.
TEST(TypeWalk, LooksIntoInvisibleGroups) {
    tokens::TokenStream input;
    input.push(tokens::make_ident("Vec"));
    input.push(tokens::make_punct('<'));
    input.push(tokens::make_group(tokens::Delimiter::None, syntax_tools_test::lexed("&'a T")));
    input.push(tokens::make_punct('>'));
    const auto parsed_type = syntax::parse_tokens_as<syntax::TypeNode>(input);
    // The parse result is a variant of node or error, and the assertion stops the test before
    // std::get could throw on an error.
    ASSERT_TRUE(std::holds_alternative<syntax::TypeNode>(parsed_type));
    Recorder recorder;
    recorder.visit_type(std::get<syntax::TypeNode>(parsed_type));
    EXPECT_EQ(joined(recorder.seen), "type path, path Vec, type group, type ref, lifetime 'a, type path, path T");
}

// Parameter names leave no entry: `T: Tr<X> = D` logs the bound, its argument and the default, and
// `const N: usize = M` logs the type and then the value. The where clause follows after all the
// parameters, and in it the lifetime bound by `for<'x>` comes before the type that uses it.
TEST(DefinitionWalk, GenericsThenBodyInSourceOrder) {
    const auto generics = parsed<syntax::GenericsNode>(
        "<'a: 'b, T: Tr<X> = D, const N: usize = M> where T: 'a, for<'x> &'x T: Copy, 'a: 'b");
    Recorder recorder;
    recorder.visit_generics(generics);
    EXPECT_EQ(joined(recorder.seen),
              "lifetime 'a, lifetime 'b, path Tr, type path, path X, type path, path D, type path, path usize, "
              "expr path, path M, type path, path T, lifetime 'a, lifetime 'x, type ref, lifetime 'x, type path, "
              "path T, path Copy, lifetime 'a, lifetime 'b");

    // The fields of a variant come before its discriminant, so `A(T) = 1 + K` logs the field with
    // T first and the binary expression after it. The parameter T in `E<T>` is silent; the first
    // "path T" stems from the where clause.
    const auto item = parsed_definition("enum E<T> where T: W { A(T) = 1 + K, B { b: U }, C }");
    Recorder body;
    body.visit_definition(item);
    EXPECT_EQ(joined(body.seen),
              "type path, path T, path W, variant A, field, type path, path T, expr binary, expr verbatim, "
              "expr path, path K, variant B, field, type path, path U, variant C");

    // A union has fields but no variants, so its fields follow each other directly.
    const auto unit = parsed_definition("union U { a: A, b: B }");
    Recorder union_body;
    union_body.visit_definition(unit);
    EXPECT_EQ(joined(union_body.seen), "field, type path, path A, field, type path, path B");
}

// The bound-inference walk: single-segment type-parameter paths count,
// nothing under PhantomData, a macro or an array length does.
struct FindParams : syntax::Visit {
    // Filled by the caller before the walk: the names that count as type parameters.
    std::set<std::string> params;
    // The result. A set drops repeats and sorts, so the outcome does not depend on the order in
    // which the names are met.
    std::set<std::string> used;

    void visit_path(const syntax::PathNode& path) override {
        // Testing the last segment catches the qualified `std::marker::PhantomData` as well.
        // Returning before the walk keeps its arguments from being looked at, so `PhantomData<T>`
        // uses nothing.
        if (const auto* last = path.segments.last(); last && last->ident.text == "PhantomData") return;
        // `T::Item` has two segments and `::T` starts at the root, so neither counts as the
        // parameter T.
        if (!path.leading_colon && path.segments.size() == 1 && params.count(path.segments[0].ident.text)) {
            used.insert(path.segments[0].ident.text);
        }
        // Needed even when the path itself matched nothing: for `[(T, U)]` the names sit directly
        // in types, but for `Box<dyn Fn(T)>` T is reached only through the segments' arguments.
        syntax::walk_path(*this, path);
    }
    // Replaces the default handling and passes on only types and the types of bindings. In `dyn
    // Iterator<Item = U, X: T>` U is therefore found, while the bound `X: T` is dropped.
    void visit_generic_argument(const syntax::GenericArgument& arg) override {
        if (const auto* ty = syntax::get_if<syntax::TypeNode>(&arg.kind)) visit_type(*ty);
        if (const auto* binding = syntax::get_if<syntax::AssocType>(&arg.kind)) visit_type(binding->ty);
    }
    // Empty on purpose: an array length is an expression, so in `[T; N]` the N is not collected.
    void visit_expr(const syntax::ExprNode&) override {}
    void visit_macro(const syntax::MacroNode&) override {}
};

struct FindCase {
    const char* type;
    const char* used;
};

// Test listings show the case by its text, not by its bytes.
void PrintTo(const FindCase& c, std::ostream* os) { *os << '"' << c.type << '"'; }

class FindTypeParams : public testing::TestWithParam<FindCase> {};

TEST_P(FindTypeParams, AWalkWrittenWithHookOverrides) {
    FindParams finder;
    // N is listed as well, so that the `[T; N]` case shows the length being skipped and not merely
    // an unknown name.
    finder.params = {"T", "U", "N"};
    finder.visit_type(parsed<syntax::TypeNode>(GetParam().type));
    std::string used;
    for (const auto& name : finder.used) used += name;
    EXPECT_EQ(used, GetParam().used);
}

// In `<T as Trait>::Item` the path proper has two segments and does not match. T is found because
// the self type is visited as a type with a single-segment path.
INSTANTIATE_TEST_SUITE_P(Table, FindTypeParams,
                         testing::Values(FindCase{"PhantomData<T>", ""},
                                         FindCase{"std::marker::PhantomData<Vec<T>>", ""}, FindCase{"Vec<T::Item>", ""},
                                         FindCase{"<T as Trait>::Item", "T"}, FindCase{"mac!(T)", ""},
                                         FindCase{"[T; N]", "T"}, FindCase{"fn(T) -> u8", "T"},
                                         FindCase{"Box<dyn Fn(T)>", "T"}, FindCase{"&'a [(T, U)]", "TU"},
                                         FindCase{"::T", ""}, FindCase{"dyn Iterator<Item = U, X: T>", "U"}));

// A rewriter in the manner of `Self` replacement: replaces whole types,
// changes paths in place, and does not walk what it put in.
struct Rename : syntax::VisitMut {
    // Counts whole-type replacements only; renamed expression paths are not included.
    std::size_t replaced = 0;

    void visit_type_mut(syntax::TypeNode& ty) override {
        const auto* path = syntax::get_if<syntax::TypePathNode>(&ty.kind);
        // The qself test and the single-identifier test leave `<X as Tr<X>>::Out` and `X::Item`
        // standing as wholes, while types nested in them are still reached by the walk below.
        if (path && !path->qself && syntax::is_single_ident(path->path, "X")) {
            // Contains an `X` itself, which must stay.
            ty = parsed<syntax::TypeNode>("Y<X>");
            ++replaced;
            // Walking on would meet the X inside the new `Y<X>`, replace that too, and go on
            // without end.
            return;
        }
        syntax::walk_type(*this, ty);
    }
    // Applies to paths in expressions only. The array length `X::LEN` becomes `Q::LEN`, while the
    // type `X::Item` keeps its X.
    void visit_expr_path_mut(syntax::PathExprNode& path) override {
        if (auto* first = path.path.segments.first(); first && first->ident.text == "X") first->ident.text = "Q";
        syntax::walk_expr_path(*this, path);
    }
};

struct RewriteCase {
    const char* type;
    const char* rewritten;
};

// Test listings show the case by its text, not by its bytes.
void PrintTo(const RewriteCase& c, std::ostream* os) { *os << '"' << c.type << '"'; }

class RewriteWalk : public testing::TestWithParam<RewriteCase> {};

TEST_P(RewriteWalk, ReplacesNodesInPlace) {
    auto ty = parsed<syntax::TypeNode>(GetParam().type);
    Rename rename;
    rename.visit_type_mut(ty);
    EXPECT_EQ(spelled_node(ty), GetParam().rewritten);
}

// The expected text has spaces between tokens as spelled_node writes them. In `<X as Tr<X>>::Out`
// the outer type stays and both inner X types are replaced.
INSTANTIATE_TEST_SUITE_P(
    Table, RewriteWalk,
    testing::Values(RewriteCase{"X", "Y < X >"}, RewriteCase{"Vec<X>", "Vec < Y < X > >"},
                    RewriteCase{"X::Item", "X :: Item"}, RewriteCase{"fn(X) -> X", "fn ( Y < X > ) -> Y < X >"},
                    RewriteCase{"[u8; X::LEN * 2]", "[ u8 ; Q :: LEN * 2 ]"},
                    RewriteCase{"<X as Tr<X>>::Out", "< Y < X > as Tr < Y < X > > > :: Out"},
                    RewriteCase{"Box<dyn Fn(X) -> X + 'a>", "Box < dyn Fn ( Y < X > ) -> Y < X > + 'a >"},
                    RewriteCase{"mac!(X)", "mac ! ( X )"}));

// The three replacements are the argument of Into, the argument of Vec and the bounded type in `X:
// 'a`.
TEST(RewriteWalk, ReachesBoundsAndPredicatesOfGenerics) {
    auto generics = parsed<syntax::GenericsNode>("<T: Into<X>> where Vec<X>: Clone, X: 'a");
    Rename rename;
    rename.visit_generics_mut(generics);
    EXPECT_EQ(rename.replaced, 3u);
    // The spelled generics end at the closing `>`, so the where clause has to be spelled and
    // checked separately.
    EXPECT_EQ(spelled_node(generics), "< T : Into < Y < X > > >");
    EXPECT_EQ(spelled_node(*generics.where_clause), "where Vec < Y < X > > : Clone , Y < X > : 'a");
}

}  // namespace
