/*
 * Checks how parse and generator errors become Rust source: each error turns into three token
 * trees, `compile_error`, `!` and a braced string literal, and an input with errors yields these
 * alone. Input goes through `lex`, whose spans name byte positions, and then through the derive
 * entries, while the renderer's own tests hand it errors directly. `invocation` takes the output
 * apart three trees at a time.
 */
#include "src/derive.h"

#include <gtest/gtest.h>

#include <optional>
#include <variant>

#include "platform/tokens/lexer.h"
#include "platform/tokens/literal.h"
#include "tests/unit/core/token_text.h"

namespace {

using namespace varnu_derive;
using token_text::spaced;
using tokens::Span;
using tokens::SpannedError;

// A text that does not lex is reported with its source, and `std::get` then throws
// `std::bad_variant_access`, so the test ends here instead of going on without tokens.
tokens::TokenStream lex(const char* text) {
    auto lexed = tokens::lex_numbered(text);
    EXPECT_TRUE(std::holds_alternative<tokens::TokenStream>(lexed)) << text;
    return std::get<tokens::TokenStream>(lexed);
}

// One compile-error invocation at the front of `out`, from `at`: checks its
// three trees and returns the message.
std::string invocation(const tokens::TokenStream& out, std::size_t at, Span start, Span end) {
    EXPECT_GE(out.size(), at + 3);
    // `ASSERT_` macros cannot be used in a function that returns a value, so the size is tested
    // again to keep `trees[at + 2]` in range.
    if (out.size() < at + 3) return "";
    const tokens::Ident* name = out.trees[at].ident();
    const tokens::Punct* bang = out.trees[at + 1].punct();
    const tokens::Group* braces = out.trees[at + 2].group();
    // The name and `!` carry the start span while the braces and the literal carry the end span,
    // so a diagnostic can cover both ends. The accessors give null for a tree of another kind,
    // hence the pointer tests first.
    EXPECT_TRUE(name && name->text == "compile_error" && !name->raw && name->span == start);
    EXPECT_TRUE(bang && bang->ch == '!' && bang->spacing == tokens::Spacing::Alone && bang->span == start);
    EXPECT_TRUE(braces && braces->delimiter == tokens::Delimiter::Brace && braces->span == end);
    if (!braces || braces->stream.size() != 1 || !braces->stream.trees[0].literal()) {
        ADD_FAILURE() << "the braces hold one literal";
        return "";
    }
    const tokens::Literal& literal = *braces->stream.trees[0].literal();
    EXPECT_EQ(literal.span, end);
    return tokens::string_value(literal).value_or("<not a string>");
}

TEST(RenderCompileErrors, OneInvocationPerErrorInListOrder) {
    std::vector<SpannedError> errors = {
        {"first", Span{1}, Span{2}},
        {"same span, recorded second", Span{1}, Span{2}},
        {"third", Span{5}, Span{5}},
    };
    tokens::TokenStream out = render_compile_errors(errors);
    // Three errors at three trees each make nine, so the invocations start at 0, 3 and 6. The
    // first two share a span and must neither merge nor swap.
    ASSERT_EQ(out.size(), 9u);
    EXPECT_EQ(invocation(out, 0, Span{1}, Span{2}), "first");
    EXPECT_EQ(invocation(out, 3, Span{1}, Span{2}), "same span, recorded second");
    EXPECT_EQ(invocation(out, 6, Span{5}, Span{5}), "third");
}

TEST(RenderCompileErrors, MessageIsOneEscapedStringLiteral) {
    for (const char* message : {"say \"hi\" \\ {} `x`", "line\nbreak\ttab", "", "ünïcode ✓"}) {
        tokens::TokenStream out = render_compile_errors({{message, Span{}, Span{}}});
        // `invocation` decodes the literal again, so the test passes only if quotes, backslashes,
        // control characters and non-ASCII text come back unchanged.
        EXPECT_EQ(invocation(out, 0, Span{}, Span{}), message);
    }
}

TEST(RenderCompileErrors, EmptyListGivesNothing) { EXPECT_TRUE(render_compile_errors({}).empty()); }

TEST(DeriveEntry, DefinitionTheParserRejectsGivesExactlyOneInvocation) {
    for (const char* input : {"fn f() {}", "struct", "struct S { a: }", "enum E { A(,) }", ""}) {
        auto parsed_error = [&] {
            tokens::TokenStream out = derive_serialize(lex(input));
            EXPECT_EQ(out.size(), 3u) << input;
            return out;
        };
        tokens::TokenStream ser = parsed_error();
        // The lambda returns a value and can only use `EXPECT_`; this assertion keeps `trees[0]`
        // from being read when the output is empty.
        ASSERT_GE(ser.size(), 3u);
        EXPECT_EQ(ser.trees[0].ident() ? ser.trees[0].ident()->text : "", "compile_error") << input;
        // Both entries answer a parse failure the same way.
        EXPECT_EQ(spaced(derive_deserialize(lex(input))), spaced(ser)) << input;
    }
}

TEST(DeriveEntry, GeneratorErrorsAreRenderedInOrder) {
    // `union` is at byte 0 and the braces at byte 8: the error covers the item.
    tokens::TokenStream input = lex("union U { a: u8 }");
    for (auto derive : {derive_serialize, derive_deserialize}) {
        tokens::TokenStream out = derive(input);
        ASSERT_EQ(out.size(), 3u) << spaced(out);
        EXPECT_EQ(invocation(out, 0, Span{1}, Span{9}), "Varnu does not support derive for unions");
    }
}

TEST(DeriveEntry, ThreeErrorsAreTheWholeOutput) {
    // Spans are byte offsets plus one; a group's test span is its opening
    // delimiter.
    const char* text = "#[varnu(bogus, field_identifier)] enum E { A(u8, u8), #[varnu(other)] B, C }";
    tokens::TokenStream out = derive_deserialize(lex(text));
    ASSERT_EQ(out.size(), 9u) << spaced(out);
    const std::string source = text;
    // Takes the first match, so each piece is chosen to occur first at the wanted place: `bogus`
    // is at byte 8 and gives span 9.
    auto at = [&](const char* piece) { return Span{static_cast<std::uint32_t>(source.find(piece) + 1)}; };
    EXPECT_EQ(invocation(out, 0, at("bogus"), at("bogus")), "unknown varnu container attribute `bogus`");
    // The variant runs from its name to its parenthesised fields, whose span is the `(`.
    EXPECT_EQ(invocation(out, 3, at("A("), at("(u8, u8)")),
              "#[varnu(field_identifier)] may only contain unit variants");
    EXPECT_EQ(invocation(out, 6, at("#[varnu(other)]"), at("B,")), "#[varnu(other)] must be on the last variant");
}

TEST(DeriveEntry, DeeplyNestedInputEndsAsAnError) {
    // `struct S(((...u8...)));`: parentheses 300 deep, built by hand (the
    // lexer refuses such nesting itself).
    tokens::TokenStream inner;
    inner.push(tokens::make_ident("u8"));
    for (int k = 0; k < 300; ++k) {
        tokens::TokenStream outer;
        outer.push(tokens::make_group(tokens::Delimiter::Parenthesis, std::move(inner)));
        inner = std::move(outer);
    }
    tokens::TokenStream groups = lex("struct S");
    groups.push(tokens::make_group(tokens::Delimiter::Parenthesis, std::move(inner)));
    groups.push(tokens::make_punct(';'));

    // `struct S { a: Option<Option<...u8...>> }`, 300 deep without any group.
    std::string text = "struct S { a: ";
    // Angle brackets are plain punctuation and form no groups, so the lexer accepts this depth and
    // the error has to come from parsing the type.
    for (int k = 0; k < 300; ++k) text += "Option<";
    text += "u8";
    for (int k = 0; k < 300; ++k) text += ">";
    text += " }";

    for (const tokens::TokenStream& input : {groups, lex(text.c_str())}) {
        tokens::TokenStream out = derive_serialize(input);
        ASSERT_EQ(out.size(), 3u);
        EXPECT_EQ(out.trees[0].ident() ? out.trees[0].ident()->text : "", "compile_error");
    }
}

}  // namespace
