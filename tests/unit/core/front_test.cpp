/*
 * Runs both generators on small items and checks either that code comes out or that the complete,
 * ordered list of errors does. An error is compared by message and by the source text found at
 * both ends of its span, so a table row shows where a diagnostic points. A second test checks the
 * rewriting of `Self`, which the generators do in place on the item they are given.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/syntax/parse.h"
#include "platform/tokens/emit.h"
#include "platform/tokens/lexer.h"
#include "platform/tokens/print.h"
#include "src/de/expand.h"
#include "src/ser/expand.h"
#include "tests/unit/core/item_test_support.h"

namespace {

using item_test::parse_item;

enum class Front { Ser, De };

// A message with the source text at the start and at the end of its span. A
// group's test span is its opening delimiter, so an item ending in braces
// ends at its `{`.
struct Finding {
    std::string message;
    std::string starts_at;
    std::string ends_at;

    friend bool operator==(const Finding&, const Finding&) = default;
};

// Lets GoogleTest print both lists of findings when they differ.
std::ostream& operator<<(std::ostream& out, const Finding& f) {
    return out << "{\"" << f.message << "\" from \"" << f.starts_at << "\" to \"" << f.ends_at << "\"}";
}

std::string text_at(const std::string& text, tokens::Span span, std::size_t width) {
    // A numbered span is the byte offset plus one, so handle 1 with width 5 in `union U` gives
    // `union`. A call-site span has no place in the text and is handled first.
    if (span.is_call_site()) return "<call site>";
    return text.substr(span.handle - 1, width);
}

struct Case {
    const char* name;
    Front front;
    std::string item;
    std::vector<Finding> expected;  // empty: generation goes on
};

// Errors come in the order of the stages: the model and its validation first, then the generator's
// own preconditions, with the unsized check before the `'de` check. One union row declares `'de`
// as well and still expects a single error, so the preconditions must not be tested for a union.
TEST(GeneratorFrontTest, PreconditionsAndTheSingleCheck) {
    // Several rows mark the edge of a rule. A bare `[u8]` as the last field of a struct is refused
    // even when skipped, yet allowed behind a reference, in an enum variant or when serializing.
    // `'de` is refused only for deserializing, and a `'static` borrow lifts that as long as its
    // field is not skipped.
    const std::vector<Case> cases = {
        {"plain struct", Front::Ser, "struct S { a: u8 }", {}},
        {"field identifier",
         Front::Ser,
         "#[varnu(field_identifier)] enum F { A, B }",
         {{"field identifiers cannot be serialized", "#", "{"}}},
        {"variant identifier after the model's errors",
         Front::Ser,
         "#[varnu(variant_identifier)] enum F { A, B(u8) }",
         {{"#[varnu(variant_identifier)] may only contain unit variants", "B", "("},
          {"variant identifiers cannot be serialized", "#", "{"}}},
        {"identifiers deserialize", Front::De, "#[varnu(field_identifier)] enum F { A, B }", {}},
        {"union: the model's error only",
         Front::De,
         "union U<'de> { a: &'de u8 }",
         {{"Varnu does not support derive for unions", "union", "{"}}},
        {"union serialize",
         Front::Ser,
         "pub union U { a: u8 }",
         {{"Varnu does not support derive for unions", "pub", "{"}}},
        {"dynamically sized tuple struct",
         Front::De,
         "struct S(u8, [u8]);",
         {{"cannot deserialize a dynamically sized struct", "struct", ";"}}},
        {"dynamically sized even when skipped",
         Front::De,
         "struct S { a: u8, #[varnu(skip)] b: [u8] }",
         {{"cannot deserialize a dynamically sized struct", "struct", "{"}}},
        {"slice not last", Front::De, "struct S<'a> { a: &'a [u8], b: u8 }", {}},
        {"serializing a dynamically sized struct", Front::Ser, "struct S { a: [u8] }", {}},
        {"enum variants are not tested", Front::De, "enum E { A([u8]) }", {}},
        {"'de lifetime: the lifetime only",
         Front::De,
         "struct S<'a, 'de: 'a> { a: &'a u8, b: &'de u8 }",
         {{"cannot deserialize when there is a lifetime parameter called 'de", "'", "de"}}},
        {"both preconditions, sized first",
         Front::De,
         "struct S<'de>(&'de u8, [u8]);",
         {{"cannot deserialize a dynamically sized struct", "struct", ";"},
          {"cannot deserialize when there is a lifetime parameter called 'de", "'", "de"}}},
        {"'de accepted with a 'static borrow",
         Front::De,
         "struct S<'de> { #[varnu(borrow)] a: &'static str, b: &'de u8 }",
         {}},
        {"'de refused when the 'static borrow is skipped",
         Front::De,
         "struct S<'de> { #[varnu(borrow, skip)] a: &'static str, b: &'de u8 }",
         {{"cannot deserialize when there is a lifetime parameter called 'de", "'", "de"}}},
        {"'de serializes", Front::Ser, "struct S<'de> { b: &'de u8 }", {}},
        {"model, validation and precondition errors together",
         Front::De,
         "#[varnu(bogus)] struct S<'de> { #[varnu(flatten)] a: &'de u8, #[varnu(also_bogus)] b: u8 }",
         {{"unknown varnu container attribute `bogus`", "bogus", "bogus"},
          {"unknown varnu field attribute `also_bogus`", "also_bogus", "also_bogus"},
          {"cannot deserialize when there is a lifetime parameter called 'de", "'", "de"}}},
    };
    for (const Case& c : cases) {
        // Parsed afresh for each case and not const, because expansion changes the item.
        syntax::DefinitionNode item = parse_item(c.item);
        varnu_derive::ExpandResult result = c.front == Front::Ser ? varnu_derive::ser::expand_derive_serialize(item)
                                                                  : varnu_derive::de::expand_derive_deserialize(item);
        if (c.expected.empty()) {
            ASSERT_TRUE(std::holds_alternative<tokens::TokenStream>(result)) << c.name;
            continue;
        }
        // `std::get` below would throw on a token stream, so an unexpected success ends the test
        // with the row's name.
        ASSERT_TRUE(std::holds_alternative<std::vector<tokens::SpannedError>>(result)) << c.name;
        std::vector<Finding> actual;
        for (const tokens::SpannedError& e : std::get<std::vector<tokens::SpannedError>>(result)) {
            const std::size_t i = actual.size();
            // Cuts as many characters as the row expects, so the texts can be compared whole; an
            // error beyond the expected list shows 8 characters to help identify it.
            const std::size_t start_width = i < c.expected.size() ? c.expected[i].starts_at.size() : 8;
            const std::size_t end_width = i < c.expected.size() ? c.expected[i].ends_at.size() : 8;
            actual.push_back({e.message, text_at(c.item, e.start, start_width), text_at(c.item, e.end, end_width)});
        }
        EXPECT_EQ(actual, c.expected) << c.name;
    }
}

TEST(GeneratorFrontTest, SelfIsRewrittenBeforeTheModelReadsTheItem) {
    // Spacing is up to the printer, so it is taken out before comparing.
    auto without_spaces = [](std::string text) {
        std::erase(text, ' ');
        return text;
    };
    for (Front front : {Front::Ser, Front::De}) {
        syntax::DefinitionNode item = parse_item("struct Node<T> { next: Option<Box<Self>>, value: T }");
        if (front == Front::Ser) {
            varnu_derive::ser::expand_derive_serialize(item);
        } else {
            varnu_derive::de::expand_derive_deserialize(item);
        }
        // The expansion result is dropped: what counts is that `Self` in the item became
        // `Node<T>`, with the type's own parameters.
        const auto& fields = *syntax::get<syntax::StructBody>(item.body).fields.fields();
        EXPECT_EQ(without_spaces(tokens::to_text(tokens::tokens_of(fields[0].ty))), "Option<Box<Node<T>>>");
    }
}

}  // namespace
