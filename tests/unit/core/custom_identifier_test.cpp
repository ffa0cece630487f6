/*
 * Generates the Deserialize body for enums marked as variant or field identifiers and compares the
 * printed code with expected pieces. A helper takes item source through parsing, the container
 * model and the generator to text, so the tests work on strings alone. One test follows a single
 * enum through nearly its whole output; the other runs a table of items over the ways an unknown
 * key can be handled and over the lifetimes and generics of the visitor.
 */
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/tokens/emit.h"
#include "platform/tokens/print.h"
#include "src/de/front.h"
#include "src/de/identifier.h"
#include "src/internals/ast.h"
#include "tests/unit/core/attr_test_support.h"

namespace {

using namespace varnu_derive;

// The item has to be an enum, because the result of as_enum() is dereferenced. The parsed node
// stays in a local for as long as the model built from it is used.
std::string custom_identifier(const char* item) {
    const syntax::DefinitionNode node = attr_test::parse_item(item);
    internals::Ctxt cx;
    std::optional<internals::ast::Container> cont =
        internals::ast::Container::from_ast(cx, node, internals::DeriveKind::Deserialize);
    // Besides reporting model errors, this call is what lets cx be destroyed without throwing.
    EXPECT_TRUE(cx.check().empty()) << item;
    const de::Parameters params(*cont);
    return tokens::to_text(tokens::tokens_of(
        fragment::Stmts(de::deserialize_custom_identifier(params, cont->data.as_enum()->variants, cont->attrs))));
}

std::vector<std::string> methods(const std::string& code) {
    std::vector<std::string> names;
    // The match iterator keeps a pointer to the regex, so it has to be a named object that
    // outlives the loop. Capture group 1 is the bare name: `fn visit_str <` yields visit_str.
    static const std::regex fn{R"(fn (\w+))"};
    // The default-constructed `end` is the end-of-matches sentinel. Names are collected in the
    // order of the text, repeats included.
    for (std::sregex_iterator it(code.begin(), code.end(), fn), end; it != end; ++it) names.push_back((*it)[1]);
    return names;
}

TEST(CustomIdentifier, VariantIdentifierWithItsOwnNamesConstant) {
    const std::string code = custom_identifier(
        R"(#[varnu(variant_identifier, expecting = "a colour")] enum Colour { Red, #[varnu(rename = "g", alias = "green")] Green })");
    // Everything before the first `impl` is the names constant and the visitor struct. The
    // constant lists the renamed `g` but not the alias `green`, and has one entry per variant.
    EXPECT_EQ(code.substr(0, code.find("impl")),
              "const VARIANTS : &'static[&'static str] = &[\"Red\", \"g\"]; struct __FieldVisitor < 'de > {marker : "
              "_varnu::__private::PhantomData < Colour >, lifetime : _varnu::__private::PhantomData <&'de() >,} ");
    EXPECT_NE(code.find("impl < 'de > _varnu::de::Visitor < 'de > for __FieldVisitor < 'de > {type Value = Colour;"),
              std::string::npos)
        << code;
    // The text given by `expecting` is what the visitor writes as its description.
    EXPECT_NE(code.find("write_str(__formatter, \"a colour\")"), std::string::npos);
    // The entries are the user's variants, selected by their own
    // identifiers with their input spans.
    EXPECT_NE(code.find("{match __value {0u64 => _varnu::__private::Ok(Colour::Red), 1u64 => "
                        "_varnu::__private::Ok(Colour::Green), _ => "
                        "_varnu::__private::Err(_varnu::de::Error::invalid_value(_varnu::de::Unexpected::Unsigned(__"
                        "value), &\"variant index 0 <= i < 2\",)),}}"),
              std::string::npos)
        << code;
    // An alias adds a string arm but no index: `g` and `green` both yield Colour::Green, while the
    // integer arms above stop at 1u64. An unknown string reports the names constant.
    EXPECT_NE(code.find("\"Red\" => _varnu::__private::Ok(Colour::Red), \"g\" => _varnu::__private::Ok(Colour::Green), "
                        "\"green\" => _varnu::__private::Ok(Colour::Green), _ => "
                        "{_varnu::__private::Err(_varnu::de::Error::unknown_variant(__value, VARIANTS))}"),
              std::string::npos)
        << code;
    EXPECT_NE(code.find("let __visitor = __FieldVisitor {marker : _varnu::__private::PhantomData::< Colour >, lifetime "
                        ": _varnu::__private::PhantomData,}; "
                        "_varnu::Deserializer::deserialize_identifier(__deserializer, __visitor)"),
              std::string::npos)
        << code;
    // Comparing the full list also proves that no borrowed visit methods are generated when no
    // variant captures the key.
    EXPECT_EQ(methods(code), (std::vector<std::string>{"expecting", "visit_u64", "visit_str", "visit_bytes"}));
}

// Three fallbacks are covered. A last variant marked `other` is returned as it is, a last newtype
// variant deserializes its content from the key itself, and with neither an unknown key is an
// error that lists FIELDS. The constant is therefore expected only in the third form, and the
// borrowed methods only in the second.
TEST(CustomIdentifier, LastVariantTakesUnknownKeys) {
    struct Case {
        const char* item;
        std::vector<std::string> fragments;  // each must appear
        // None of these may appear. For the 'static item this is `'de`, which shows that the
        // lifetime is gone from the entire output and not just from the visitor header.
        std::vector<std::string> absent;
    } cases[] = {
        {"#[varnu(field_identifier)] enum K { A, #[varnu(other)] Rest }",
         {"{match __value {0u64 => _varnu::__private::Ok(K::A), _ => _varnu::__private::Ok(K::Rest),}}",
          "\"A\" => _varnu::__private::Ok(K::A), _ => {_varnu::__private::Ok(K::Rest)}"},
         {"const FIELDS", "\"Rest\"", "visit_borrowed_str", "from_utf8_lossy"}},
        {"#[varnu(field_identifier)] enum K { A, Other(String) }",
         {"_ => {_varnu::__private::Result::map(_varnu::Deserialize::deserialize("
          "_varnu::__private::de::IdentifierDeserializer::from(__value)), K::Other)}",
          "fn visit_borrowed_str < __E > (self, __value : &'de str)",
          "_ => {_varnu::__private::Result::map(_varnu::Deserialize::deserialize("
          "_varnu::__private::de::IdentifierDeserializer::from(_varnu::__private::de::Borrowed(__value))), K::Other)}"},
         {"const FIELDS", "\"Other\""}},
        {"#[varnu(field_identifier)] enum K { A, B }",
         {"const FIELDS : &'static[&'static str] = &[\"A\", \"B\"];", "unknown_field(__value, FIELDS)"},
         {"visit_borrowed_str"}},
        // The borrowed pair borrows for the lifetime the visitor is
        // declared for, 'static here.
        {"#[varnu(field_identifier)] enum K { A, Other(&'static str) }",
         {"struct __FieldVisitor {marker :", "impl _varnu::de::Visitor < 'static > for __FieldVisitor {",
          "fn visit_borrowed_str < __E > (self, __value : &'static str)",
          "fn visit_borrowed_bytes < __E > (self, __value : &'static[u8])"},
         {"'de"}},
        {"#[varnu(field_identifier)] enum K<'a> { A, Other(&'a str) }",
         {"struct __FieldVisitor < 'de : 'a, 'a > {marker : _varnu::__private::PhantomData < K < 'a > >,",
          "for __FieldVisitor < 'de, 'a > {type Value = K < 'a > ;"},
         {}},
        {"#[varnu(field_identifier)] enum K<T> { A, Other(T) }",
         {"struct __FieldVisitor < 'de, T > where T : _varnu::Deserialize < 'de > {marker : "
          "_varnu::__private::PhantomData < K < T > >,",
          "impl < 'de, T > _varnu::de::Visitor < 'de > for __FieldVisitor < 'de, T > where T : _varnu::Deserialize < "
          "'de > {type Value = K < T > ;"},
         {}},
    };
    // Each item is generated once, and its pieces are checked with non-fatal expectations, so one
    // run reports every mismatch together with the code.
    for (const Case& c : cases) {
        const std::string code = custom_identifier(c.item);
        for (const std::string& piece : c.fragments) {
            EXPECT_NE(code.find(piece), std::string::npos) << c.item << ": missing " << piece << "\nin " << code;
        }
        for (const std::string& piece : c.absent) {
            EXPECT_EQ(code.find(piece), std::string::npos) << c.item << ": has " << piece << "\nin " << code;
        }
    }
}

}  // namespace
