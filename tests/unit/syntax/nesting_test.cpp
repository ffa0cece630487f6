// Input nested thousands deep: types, bounds and generic arguments end in
// the parser's "nesting too deep" error; array lengths and discriminants,
// which the compiler accepts at any depth it can lex, are kept as tokens.
// None of it may overflow the stack, in parsing, printing, copying or
// freeing. Groups nest as deep as the lexer and the bridge let them (the
// token model's own copies recurse into groups); everything else nests ten
// thousand levels deep.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/syntax/visit.h"
#include "tests/unit/syntax/syntax_test_support.h"

namespace {

using syntax_test::lex;

// Far above the 60 levels that `JustUnderTheLimitParsesAndPrints` expects to parse, so a modest
// change of the parser's limit leaves these cases on the failing side.
constexpr int deep = 10000;
constexpr int deep_groups = static_cast<int>(tokens::max_group_depth);

// `stream` with the identifier `__X`, at any depth, replaced by `inner`.
tokens::TokenStream splice(const tokens::TokenStream& stream, const tokens::TokenStream& inner) {
    tokens::TokenStream out;
    for (const auto& tree : stream.trees) {
        // `inner` is appended flat, without a group around it: `a: __X` with `u8` gives `a: u8`.
        // Every `__X` in the stream is replaced, not just the first.
        if (const auto* ident = tree.ident(); ident && ident->text == "__X") {
            out.append(inner);
        } else if (const auto* group = tree.group()) {
            // The copy keeps the delimiter and span of the group; only its contents are rebuilt.
            // The recursion goes as deep as the template text, not as deep as `inner`, which is
            // never walked here.
            tokens::Group copy = *group;
            copy.stream = splice(group->stream, inner);
            out.push(std::move(copy));
        } else {
            out.push(tree);
        }
    }
    return out;
}

tokens::TokenStream splice(const std::string& text, const tokens::TokenStream& inner) {
    return splice(lex(text), inner);
}

// `u8` wrapped `depth` times in groups of one delimiter.
tokens::TokenStream nested_groups(tokens::Delimiter d, int depth, const std::string& core = "u8") {
    // The core sits in the innermost group only. With `u8,` and depth 2 in parentheses the result
    // is `((u8,))`: the inner pair is a one-element tuple, the outer one plain parentheses.
    tokens::TokenStream stream = lex(core);
    for (int i = 0; i < depth; ++i) {
        tokens::TokenStream outer;
        // Built from the inside out, moving the stream into each new group. Copying it instead
        // would walk the whole nest again at every level. The fixed span 7 gives an error at one
        // of these groups a place other than the call site.
        outer.push(tokens::make_group(d, std::move(stream), tokens::Span{7}));
        stream = std::move(outer);
    }
    return stream;
}

std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// A deeply nested input, built when its test runs.
struct DeepInput {
    // Also becomes part of the gtest name through `test_name`, so it may hold only letters, digits
    // and spaces and must be unique within its table.
    const char* label;
    // A function and not a finished stream, so setting up the table costs nothing and the deep
    // input exists only while its own test uses it.
    std::function<tokens::TokenStream()> input;
};

// Test listings show the case by its label, not by its bytes.
void PrintTo(const DeepInput& c, std::ostream* os) { *os << '"' << c.label << '"'; }

// The label with `_` for spaces.
std::string test_name(const testing::TestParamInfo<DeepInput>& info) {
    std::string name = info.param.label;
    for (char& ch : name) {
        // Only spaces are replaced. gtest accepts letters, digits and underscores in a parameter
        // name, so a hyphen or a dot in a label would be refused.
        if (ch == ' ') ch = '_';
    }
    return name;
}

class NestingTooDeep : public testing::TestWithParam<DeepInput> {};

TEST_P(NestingTooDeep, IsAnErrorAtAToken) {
    auto result = syntax::parse_definition(GetParam().input());
    // Must be an ASSERT: the `std::get` below throws if the input was parsed after all.
    ASSERT_TRUE(std::holds_alternative<tokens::SpannedError>(result)) << GetParam().label;
    const auto& error = std::get<tokens::SpannedError>(result);
    EXPECT_EQ(error.message, "nesting too deep to parse") << GetParam().label;
    // The error has to point at a token of the input, so that a message can be shown where the
    // nesting is, and not at the macro call as a whole.
    EXPECT_FALSE(error.start.is_call_site()) << GetParam().label;
}

// Each entry repeats one construct through which types or bounds recurse, so each exercises its
// own path to the depth check. Two levels of the qualified selves, for instance, read `<<T as
// Tr>::X as Tr>::X`. Entries nested by text use `deep`, and those nested by token groups use
// `deep_groups`. A new recursive type or bound syntax needs an entry here.
INSTANTIATE_TEST_SUITE_P(
    Table, NestingTooDeep,
    testing::Values(
        DeepInput{"references", [] { return lex("struct S { a: " + repeat("&'a ", deep) + "u8 }"); }},
        DeepInput{"pointers", [] { return lex("struct S { a: " + repeat("*const ", deep) + "u8 }"); }},
        DeepInput{"fn returns", [] { return lex("struct S { a: " + repeat("fn() -> ", deep) + "u8 }"); }},
        DeepInput{"generic arguments",
                  [] { return lex("struct S { a: " + repeat("Vec<", deep) + "u8" + repeat(">", deep) + " }"); }},
        DeepInput{"qualified selves",
                  [] { return lex("struct S { a: " + repeat("<", deep) + "T" + repeat(" as Tr>::X", deep) + " }"); }},
        DeepInput{"bounds",
                  [] { return lex("struct S<T: " + repeat("Into<", deep) + "u8" + repeat(">", deep) + ">(T);"); }},
        DeepInput{"where bounds",
                  [] {
                      // Types and bounds alternate here: two levels give `T: Fn() -> Box<dyn Fn()
                      // -> Box<dyn Tr>>`. Each level opens one `<`, so `deep` closing brackets
                      // balance it; the `>` of `->` closes nothing.
                      return lex("struct S<T>(T) where T: " + repeat("Fn() -> Box<dyn ", deep) + "Tr" +
                                 repeat(">", deep) + ";");
                  }},
        DeepInput{
            "paren types",
            [] { return splice("struct S { a: __X }", nested_groups(tokens::Delimiter::Parenthesis, deep_groups)); }},
        DeepInput{"slice types",
                  [] { return splice("struct S { a: __X }", nested_groups(tokens::Delimiter::Bracket, deep_groups)); }},
        DeepInput{
            "tuple types",
            [] { return splice("struct S(__X);", nested_groups(tokens::Delimiter::Parenthesis, deep_groups, "u8,")); }},
        DeepInput{"invisible type groups",
                  [] { return splice("struct S { a: __X }", nested_groups(tokens::Delimiter::None, deep_groups)); }},
        DeepInput{
            "const argument paths",
            [] { return lex("struct S<const N: usize = " + repeat("X::<", deep) + "u8" + repeat(">", deep) + ">;"); }}),
    test_name);

class DeepExpressionIsKept : public testing::TestWithParam<DeepInput> {};

TEST_P(DeepExpressionIsKept, AsItsTokens) {
    const tokens::TokenStream input = GetParam().input();
    auto result = syntax::parse_definition(input);
    // The streamed `std::get` of the error is evaluated only when the assertion fails, and then
    // the result does hold an error; on success it would throw.
    ASSERT_TRUE(std::holds_alternative<syntax::DefinitionNode>(result))
        << GetParam().label << ": " << std::get<tokens::SpannedError>(result).message;
    // Printing the copy and not the parsed node checks copying and printing at once. Both nodes
    // end with the test, so freeing is exercised twice.
    syntax::DefinitionNode copy = std::get<syntax::DefinitionNode>(result);
    EXPECT_EQ(tokens::to_debug(tokens::tokens_of(copy)), tokens::to_debug(input)) << GetParam().label;
    struct CountExprs : syntax::Visit {
        int count = 0;
        void visit_expr(const syntax::ExprNode& node) override {
            ++count;
            // Continues into expressions inside this one. Without the call, the count would stop
            // at the outermost expression of each length or discriminant.
            syntax::walk_expr(*this, node);
        }
    } counter;
    counter.visit_definition(copy);
    // One visit is enough: it shows that the walk reaches the length or discriminant and returns
    // from it. How many nodes the parser makes of the tokens is left open.
    EXPECT_GE(counter.count, 1) << GetParam().label;
}

// The chains of operators, fields, indexes and casts use `deep`, since they nest no groups: even
// the `[0]` pieces stand side by side, each one level deep. Entries that put groups inside groups
// are held to `deep_groups`.
INSTANTIATE_TEST_SUITE_P(
    Table, DeepExpressionIsKept,
    testing::Values(DeepInput{"discriminant parens",
                              [] {
                                  return splice("enum E { A = __X, B }",
                                                nested_groups(tokens::Delimiter::Parenthesis, deep_groups, "1"));
                              }},
                    DeepInput{"array length parens",
                              [] {
                                  return splice("struct S([u8; __X]);",
                                                nested_groups(tokens::Delimiter::Parenthesis, deep_groups, "1"));
                              }},
                    DeepInput{"discriminant in invisible groups",
                              [] {
                                  // Invisible groups around the value have to survive as well,
                                  // because the debug forms compared by the test include the
                                  // tokens' groups.
                                  return splice("enum E { A = __X }",
                                                nested_groups(tokens::Delimiter::None, deep_groups, "1"));
                              }},
                    DeepInput{"negations", [] { return lex("enum E { A = " + repeat("-", deep) + "1, B = 2 }"); }},
                    DeepInput{"nots and derefs", [] { return lex("enum E { A = " + repeat("!*", deep) + "X }"); }},
                    DeepInput{"a long sum", [] { return lex("enum E { A = 1" + repeat(" + 1", deep) + " }"); }},
                    DeepInput{"a long field chain", [] { return lex("struct S([u8; X" + repeat(".a", deep) + "]);"); }},
                    DeepInput{"a long index chain", [] { return lex("enum E { A = X" + repeat("[0]", deep) + " }"); }},
                    DeepInput{"a long cast chain",
                              [] { return lex("enum E { A = 1" + repeat(" as i32", deep) + " }"); }},
                    DeepInput{"calls",
                              [] {
                                  // Grows outwards from the argument: `1`, then `f(1)`, then
                                  // `f(f(1))`, up to `deep_groups` calls. Moving `call` into the
                                  // group avoids copying the nest in each round.
                                  tokens::TokenStream call = lex("1");
                                  for (int i = 0; i < deep_groups; ++i) {
                                      tokens::TokenStream outer = lex("f");
                                      outer.push(tokens::make_group(tokens::Delimiter::Parenthesis, std::move(call)));
                                      call = std::move(outer);
                                  }
                                  return splice("enum E { A = __X }", call);
                              }}),
    test_name);

TEST(Nesting, DeepGroupsAroundABound) {
    // The compiler takes one pair of parentheses around a bound.
    auto parens = syntax::parse_definition(
        splice("struct S<T: __X>(T);", nested_groups(tokens::Delimiter::Parenthesis, deep_groups, "Clone")));
    // Only the kind of the result is pinned, not its message: more than one pair of parentheses is
    // refused whatever the depth.
    EXPECT_TRUE(std::holds_alternative<tokens::SpannedError>(parens));
}

TEST(Nesting, VisibilityInTheDeepestInvisibleGroupsPrintsBack) {
    // Gives one tuple field whose `pub` lies inside all the groups, followed by its type `u8`. The
    // same number of invisible groups around a type is an error in the table above; around a
    // visibility it must parse.
    const tokens::TokenStream input =
        splice("struct S(__X u8);", nested_groups(tokens::Delimiter::None, deep_groups, "pub"));
    auto result = syntax::parse_definition(input);
    ASSERT_TRUE(std::holds_alternative<syntax::DefinitionNode>(result));
    EXPECT_EQ(tokens::to_debug(tokens::tokens_of(std::get<syntax::DefinitionNode>(result))), tokens::to_debug(input));
}

TEST(Nesting, JustUnderTheLimitParsesAndPrints) {
    // Lengths and discriminants aside, the limit is one of depth, not of
    // size: many shallow types side by side are fine.
    std::string fields;
    // Every field nests a few levels (path, tuple, reference, array) and then comes back up. If
    // the depth were not given back after each type, 2000 fields would add up and hit the limit.
    for (int i = 0; i < 2000; ++i) fields += "f" + std::to_string(i) + ": Vec<(u8, &'a [u16; 2])>, ";
    const tokens::TokenStream input = lex("struct S<'a> { " + fields + "}");
    auto result = syntax::parse_definition(input);
    ASSERT_TRUE(std::holds_alternative<syntax::DefinitionNode>(result));
    EXPECT_EQ(tokens::to_debug(tokens::tokens_of(std::get<syntax::DefinitionNode>(result))), tokens::to_debug(input));

    // Pins the lower side of the limit: 60 nested arguments are still accepted, so lowering it
    // below that fails here.
    const int levels = 60;
    const tokens::TokenStream vecs = lex("struct S { a: " + repeat("Vec<", levels) + "u8" + repeat(">", levels) + " }");
    EXPECT_TRUE(std::holds_alternative<syntax::DefinitionNode>(syntax::parse_definition(vecs)));
}

TEST(Nesting, LifetimeFragmentsAtTheDepthLimit) {
    // `$l:lifetime` arrives in an invisible group, whose lifetime is read one
    // level deeper than the group. Around the limit every depth either parses
    // and prints back or is the nesting error; a build with the library's
    // assertions also aborts on a failed lifetime read that goes unchecked.
    const char* const shapes[] = {"impl use<__G>", "impl Tr + __G", "&__G u8", "Cow<__G, u8>", "for<__G> fn()"};
    // Each shape reads a lifetime in a different place: a `use<>` list, a bound, a reference, a
    // generic argument and a `for<>` binder. Every one holds exactly one `__G`, which the list of
    // fragments below counts on.
    for (const char* shape : shapes) {
        bool parsed_some = false;
        bool refused_some = false;
        // One step at a time, so that the depth where the group still fits but the lifetime inside
        // it does not is among those tried. If the parser's limit moves, this range has to move
        // with it.
        for (int depth = 110; depth <= 140; ++depth) {
            // Depth 2 with the first shape gives `struct S<__G> { a: A<A<(impl use<__G>)>> }`. The
            // parentheses keep a shape such as `impl Tr + __G` together as one type.
            const std::string text =
                "struct S<__G> { a: " + repeat("A<", depth) + "(" + shape + ")" + repeat(">", depth) + " }";
            // Two fragments for the two `__G` in the text: the declared parameter and the use
            // inside the shape.
            const tokens::TokenStream input = syntax_test::with_groups(text, {"'a", "'a"});
            auto result = syntax::parse_definition(input);
            if (const auto* error = std::get_if<tokens::SpannedError>(&result)) {
                // Near the limit a lifetime that cannot be read might surface as some other syntax
                // error; only the nesting message is accepted.
                EXPECT_EQ(error->message, "nesting too deep to parse") << shape << " at " << depth;
                refused_some = true;
            } else {
                EXPECT_EQ(tokens::to_debug(tokens::tokens_of(std::get<syntax::DefinitionNode>(result))),
                          tokens::to_debug(input))
                    << shape << " at " << depth;
                parsed_some = true;
            }
        }
        // Guards the loop itself: if all depths parsed or all were refused, the boundary would lie
        // outside the range and the checks above would prove nothing about it.
        EXPECT_TRUE(parsed_some && refused_some) << shape << ": the depths no longer straddle the limit";
    }
}

}  // namespace
