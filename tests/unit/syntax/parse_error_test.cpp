// Input that is not a definition fails with the parser's message at the
// offending token, or at the last token when the input ends too early.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/unit/syntax/syntax_test_support.h"

namespace {

struct BadItem {
    const char* text;
    const char* message;
    // The text at the last occurrence of which the error points (spans are
    // byte offsets plus one); null for the call site.
    const char* at;
};

// Test listings show the item's text rather than the bytes of the case.
void PrintTo(const BadItem& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class NotADefinition : public testing::TestWithParam<BadItem> {};

TEST_P(NotADefinition, FailsAtTheOffendingToken) {
    const BadItem& c = GetParam();
    auto result = syntax::parse_definition(syntax_test::lex(c.text));
    ASSERT_TRUE(std::holds_alternative<tokens::SpannedError>(result)) << c.text;
    const auto& error = std::get<tokens::SpannedError>(result);
    EXPECT_EQ(error.message, c.message) << c.text;
    const std::string text = c.text;
    const tokens::Span expected =
        c.at ? tokens::Span{static_cast<std::uint32_t>(text.rfind(c.at) + 1)} : tokens::Span{};
    EXPECT_EQ(error.start.handle, expected.handle) << c.text;
    EXPECT_EQ(error.end.handle, expected.handle) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NotADefinition,
    testing::Values(
        // Not a struct, enum or union at all.
        BadItem{"fn f() {}", "expected one of: `struct`, `enum`, `union`", "fn"},
        BadItem{"#[derive(X)] pub impl A {}", "expected one of: `struct`, `enum`, `union`", "impl"},
        BadItem{"union", "expected one of: `struct`, `enum`, `union`", "union"},
        BadItem{"", "unexpected end of input, expected one of: `struct`, `enum`, `union`", nullptr},
        BadItem{"#[doc = \"x\"]", "unexpected end of input, expected one of: `struct`, `enum`, `union`", "]"},
        // Names and headers.
        BadItem{"struct", "unexpected end of input, expected identifier", "struct"},
        BadItem{"struct 1 {}", "expected identifier", "1"}, BadItem{"enum match {}", "expected identifier", "match"},
        BadItem{"struct A<T {}", "expected `,` or `>`", "{"},
        BadItem{"struct A<T: Clone + 1> {}", "expected `,` or `>`", "1"},
        // Bodies.
        BadItem{"struct A(u8)", "unexpected end of input, expected `;`", ")"},
        BadItem{"struct A<T> where T: Copy", "unexpected end of input, expected `{` or `;`", "Copy"},
        BadItem{"struct A = 1;", "expected one of: `where`, `{`, `(`, `;`", "="},
        BadItem{"enum E;", "expected `{`", ";"}, BadItem{"union U(u8);", "expected `{`", "("},
        BadItem{"struct A; struct B;", "unexpected token", "struct B"},
        BadItem{"struct A {} ;", "unexpected token", ";"},
        // Fields and variants.
        BadItem{"struct A { a u8 }", "expected `:`", "u8"},
        BadItem{"struct A { a: u8 b: u8 }", "expected `,` or `}`", "b:"},
        BadItem{"struct A { a: }", "unexpected end of input, expected type", "}"},
        BadItem{"struct A(u8 u16);", "expected `,` or `)`", "u16"},
        BadItem{"enum E { A B }", "expected `,` or `}`", "B"},
        BadItem{"enum E { A = }", "unexpected end of input, expected expression", "}"},
        BadItem{"struct A([u8; ]);", "unexpected end of input, expected expression", "]"},
        BadItem{"struct A { a: Vec<u8 }", "unexpected end of input, expected `,` or `>`", "}"},
        BadItem{"struct A { a: *u8 }", "expected `const` or `mut`", "u8"}));

}  // namespace
