/*
 * Checks how attributes on enum variants are read, starting from Rust source text. parse_item
 * gives the syntax node, read_model builds the container, variants and fields from it, and the
 * tests compare recorded errors or the values held by the variants. Expected positions are written
 * as a piece of the source and an occurrence number, which are turned into spans. Reading a model
 * does not apply the container's rename rules, so a test that wants final names has to do that
 * itself.
 */
#include <gtest/gtest.h>

#include "tests/unit/core/attr_test_support.h"

namespace {

using namespace attr_test;
using varnu_derive::internals::case_::RenameRule;

// Each entry pairs a source with its complete error list in recorded order, so an extra message
// fails the case too. Occurrences count from 0: `rename` with 1 is the second one. A further
// string gives the token where the error ends; without it the end equals the start. Some pieces
// are longer to make them unique: `skip)` finds the bare word after `skip_deserializing`, where a
// plain `skip` would match inside the longer word.
TEST(AttrVariantTest, MessagesAtTheirSpans) {
    // A word that sets both directions is reported once for each, so `skip, skip` gives two errors
    // at one place and `skip, skip_serializing` gives one. A repeated `deserialize` name is
    // allowed, while a repeated `serialize` name is not. Two invalid `rename_all` rules are not
    // also counted as duplicates. A known word in a form it does not take, such as `skip = "x"`,
    // is reported as unknown. A misplaced `borrow` runs from its attribute to the end of the
    // variant: the name for A, the field group for B and C.
    run_error_cases({
        {"enum E { #[varnu(rename = \"a\", rename = \"b\")] A }",
         {{"duplicate varnu attribute `rename`", "rename", 1}}},
        {"enum E { #[varnu(rename_all = \"a\", rename_all = \"b\")] A }",
         {{"unknown rename rule `rename_all = \"a\"`, expected one of \"lowercase\", \"UPPERCASE\", \"PascalCase\", "
           "\"camelCase\", \"snake_case\", \"SCREAMING_SNAKE_CASE\", \"kebab-case\", \"SCREAMING-KEBAB-CASE\"",
           "\"a\""},
          {"unknown rename rule `rename_all = \"b\"`, expected one of \"lowercase\", \"UPPERCASE\", \"PascalCase\", "
           "\"camelCase\", \"snake_case\", \"SCREAMING_SNAKE_CASE\", \"kebab-case\", \"SCREAMING-KEBAB-CASE\"",
           "\"b\""}}},
        {"enum E { #[varnu(rename_all = \"camelCase\")] #[varnu(rename_all = \"snake_case\")] A }",
         {{"duplicate varnu attribute `rename_all`", "rename_all", 1},
          {"duplicate varnu attribute `rename_all`", "rename_all", 1}}},
        {"enum E { #[varnu(skip, skip)] A }",
         {{"duplicate varnu attribute `skip_serializing`", "skip", 1},
          {"duplicate varnu attribute `skip_deserializing`", "skip", 1}}},
        {"enum E { #[varnu(skip, skip_serializing)] A }",
         {{"duplicate varnu attribute `skip_serializing`", "skip_serializing"}}},
        {"enum E { #[varnu(skip_deserializing, skip)] A }",
         {{"duplicate varnu attribute `skip_deserializing`", "skip)"}}},
        {"enum E { #[varnu(other, other)] A }", {{"duplicate varnu attribute `other`", "other", 1}}},
        {"enum E { #[varnu(with = \"m\", serialize_with = \"f\")] A }",
         {{"duplicate varnu attribute `serialize_with`", "serialize_with"}}},
        {"enum E { #[varnu(deserialize_with = \"f\", with = \"m\")] A }",
         {{"duplicate varnu attribute `deserialize_with`", "with = \"m\""}}},
        {"enum E { #[varnu(bound = \"T: X\", bound = \"T: Y\")] A }",
         {{"duplicate varnu attribute `bound`", "bound", 1}, {"duplicate varnu attribute `bound`", "bound", 1}}},
        {"enum E { #[varnu(rename(serialize = \"a\", serialize = \"b\"))] A }",
         {{"duplicate varnu attribute `rename`", "serialize", 1}}},
        {"enum E { #[varnu(rename(deserialize = \"x\", deserialize = \"y\"))] A }", {}},
        {"enum E { #[varnu(alias = \"x\", alias = \"x\", rename = \"x\")] A }", {}},
        {"enum E { #[varnu(borrow)] A, #[varnu(borrow = \"'a\")] B { x: &'a str }, #[varnu(borrow(x))] C(u8, u8) }",
         {{"#[varnu(borrow)] may only be used on newtype variants", "#[varnu(borrow)]", 0, "A"},
          {"#[varnu(borrow)] may only be used on newtype variants", "#[varnu(borrow = ", 0, "{ x"},
          {"#[varnu(borrow)] may only be used on newtype variants", "#[varnu(borrow(x", 0, "(u8, u8)"}}},
        {"enum E { #[varnu(rename, alias(x), skip = \"x\", other(y), with(z), borrow::x, ::skip)] A }",
         {{"unknown varnu variant attribute `rename`", "rename"},
          {"unknown varnu variant attribute `alias`", "alias"},
          {"unknown varnu variant attribute `skip`", "skip"},
          {"unknown varnu variant attribute `other`", "other"},
          {"unknown varnu variant attribute `with`", "with"},
          {"unknown varnu variant attribute `borrow::x`", "borrow", 0, "x, ::"},
          {"unknown varnu variant attribute `::skip`", "::skip", 0, "skip", 1}}},
        {"enum E { #[varnu(\"text\")] A }", {{"unexpected literal in varnu variant attribute", "\"text\""}}},
        {"enum E { #[varnu] A }", {{"expected #[varnu(...)]", "varnu"}}},
        {"enum E { #[varnu(alias = 1, with = \"a b\", serialize_with = \"\", deserialize_with = \"x::\")] A }",
         {{"expected varnu alias attribute to be a string: `alias = \"...\"`", "1"},
          {"failed to parse path: \"a b\"", "\"a b\""},
          {"failed to parse path: \"\"", "\"\""},
          {"failed to parse path: \"x::\"", "\"x::\""}}},
    });
}

TEST(AttrVariantTest, NamesAliasesAndRules) {
    // In the expected aliases, written names come first, sorted by byte value and without repeats,
    // and a name made by the rule goes last: the aliases b, Z, b, a on C give Z, a, b and then C.
    // A written serialize name does not appear unless it is also a deserialize name.
    struct Case {
        std::string variant;
        std::string ser;
        std::string de;
        std::vector<std::string> aliases;
    };
    // The container renames variants with SCREAMING-KEBAB-CASE where no
    // explicit name was given.
    const std::vector<Case> cases = {
        {"VeryTasty", "VERY-TASTY", "VERY-TASTY", {"VERY-TASTY"}},
        {"#[varnu(rename = \"a\", rename = \"b\")] A", "a", "a", {"a", "b"}},
        {"#[varnu(rename(deserialize = \"x\", deserialize = \"y\"))] OneTwo", "ONE-TWO", "x", {"x", "y"}},
        {"#[varnu(rename(serialize = \"s\"))] OneTwo", "s", "ONE-TWO", {"ONE-TWO"}},
        {"#[varnu(alias = \"z\")] OneTwo", "ONE-TWO", "ONE-TWO", {"z", "ONE-TWO"}},
        {"#[varnu(alias = \"b\", alias = \"Z\", alias = \"b\")] #[varnu(alias = \"a\")] C",
         "C",
         "C",
         {"Z", "a", "b", "C"}},
        {"#[varnu(alias = \"b\", rename = \"a\")] C", "a", "a", {"a", "b"}},
        {"r#match", "MATCH", "MATCH", {"MATCH"}},
    };
    for (const Case& c : cases) {
        // The rule on the container fills in each direction that has no written name: OneTwo with
        // `rename(serialize = "s")` serializes as s and deserializes as ONE-TWO. For `r#match` the
        // raw prefix is dropped first, which gives MATCH.
        std::string source = "#[varnu(rename_all = \"SCREAMING-KEBAB-CASE\")] enum E { " + c.variant + " }";
        syntax::DefinitionNode item = parse_item(source);
        Model model = read_model(item);
        // A repeated `rename` is reported (tested with the messages) and
        // still gives an alias.
        ASSERT_EQ(model.variants.size(), 1u);
        attr::Variant& variant = model.variants[0];
        // Changes the variant in place, so it has to run before the names and aliases are read.
        variant.rename_by_rules(model.container->rename_all_rules());
        EXPECT_EQ(variant.name().serialize_name(), c.ser) << source;
        EXPECT_EQ(variant.name().deserialize_name(), c.de) << source;
        EXPECT_EQ(variant.aliases(), c.aliases) << source;
    }
}

// Spreads the accepted forms over four variants: A mostly uses single values that serve both
// directions, B gives each direction its own, C has a `borrow` list and D an empty bound. Several
// attributes on one variant add up.
TEST(AttrVariantTest, EveryKeyInEveryFormIsAccepted) {
    const std::string source =
        "enum E {\n"
        "  #[varnu(rename = \"r\", alias = \"al\", rename_all = \"kebab-case\", skip_deserializing, "
        "skip_serializing)]\n"
        "  #[varnu(other, bound = \"T: A\", with = \"m::n\", borrow)]\n"
        "  A(&'a str),\n"
        "  #[varnu(rename(serialize = \"s\", deserialize = \"d\"), rename_all(serialize = \"UPPERCASE\", deserialize = "
        "\"camelCase\"))]\n"
        "  #[varnu(bound(serialize = \"T: B\", deserialize = \"T: C\"), serialize_with = \"f\", deserialize_with = "
        "\"g\", skip)]\n"
        "  #[varnu(borrow = \"'a\")]\n"
        "  B(std::borrow::Cow<'a, str>),\n"
        "  #[varnu(borrow(anything))] C(u8),\n"
        "  #[varnu(bound = \"\")] D,\n"
        "}";
    syntax::DefinitionNode item = parse_item(source);
    Model model = read_model(item);
    // The one expected message: a variant's `borrow(...)` list is not a
    // field attribute.
    expect_errors(source, model.errors, {{"unknown varnu field attribute `borrow`", "borrow(anything"}});
    ASSERT_EQ(model.variants.size(), 4u);
    const attr::Variant& a = model.variants[0];
    EXPECT_EQ(a.name().serialize_name(), "r");
    EXPECT_EQ(a.aliases(), (std::vector<std::string>{"al", "r"}));
    // One `rename_all` value without a list sets both directions.
    EXPECT_EQ(a.rename_all_rules().serialize, RenameRule::KebabCase);
    EXPECT_EQ(a.rename_all_rules().deserialize, RenameRule::KebabCase);
    EXPECT_TRUE(a.skip_deserializing() && a.skip_serializing() && a.other());
    ASSERT_TRUE(a.ser_bound() && a.de_bound());
    ASSERT_TRUE(a.serialize_with() && a.deserialize_with());
    // `with` names a module, and the two function paths are made by appending `serialize` and
    // `deserialize` to it. A path from `serialize_with` is used as written, as B shows with f.
    EXPECT_EQ(printed(*a.serialize_with()), "m::n::serialize");
    EXPECT_EQ(printed(*a.deserialize_with()), "m::n::deserialize");
    // The appended `::` and segment are at the call site; the written part
    // keeps the string's span.
    tokens::TokenStream with_tokens = tokens::tokens_of(*a.serialize_with());
    // front() and back() below need at least one token.
    ASSERT_FALSE(with_tokens.empty());
    EXPECT_EQ(with_tokens.trees.front().span(), at(source, "\"m::n\""));
    EXPECT_TRUE(with_tokens.trees.back().span().is_call_site());
    // The variant's bare `borrow` reached its field.
    ASSERT_EQ(model.fields[0].size(), 1u);
    // Field lists are stored in the order of the variants, so index 0 belongs to A. The only
    // lifetime in its `&'a str` is 'a, hence one.
    EXPECT_EQ(model.fields[0][0].borrowed_lifetimes().size(), 1u);

    const attr::Variant& b = model.variants[1];
    EXPECT_EQ(b.name().serialize_name(), "s");
    EXPECT_EQ(b.name().deserialize_name(), "d");
    EXPECT_EQ(b.rename_all_rules().serialize, RenameRule::UpperCase);
    EXPECT_EQ(b.rename_all_rules().deserialize, RenameRule::CamelCase);
    ASSERT_TRUE(b.ser_bound() && b.de_bound());
    EXPECT_EQ(b.ser_bound()->size(), 1u);
    // Here a single `skip` sets both flags, where A wrote the two words out.
    EXPECT_TRUE(b.skip_serializing() && b.skip_deserializing());
    EXPECT_EQ(printed(*b.serialize_with()), "f");
    ASSERT_EQ(model.fields[1].size(), 1u);
    const attr::Field& cow = model.fields[1][0];
    EXPECT_EQ(cow.borrowed_lifetimes().size(), 1u);
    ASSERT_TRUE(cow.deserialize_with());
    // The variant's own function is g, so this path was not copied from it: it was supplied for
    // the field, a borrowed Cow of str.
    EXPECT_EQ(printed(*cow.deserialize_with()), "_varnu::__private::de::borrow_cow_str");

    // Index 3 is D. C, at index 2, is covered by the error expected above.
    const attr::Variant& d = model.variants[3];
    ASSERT_TRUE(d.ser_bound() && d.de_bound());
    // An empty bound string is a bound that is present with no predicates, which differs from
    // having no bound.
    EXPECT_TRUE(d.ser_bound()->empty());
    EXPECT_TRUE(d.de_bound()->empty());
}

}  // namespace
