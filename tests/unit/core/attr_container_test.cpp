/*
 * Feeds short Rust-style item declarations with `#[varnu(...)]` and `#[repr(...)]` attributes
 * through the attribute reader and checks what it makes of the container. One test is a table of
 * source texts with the messages each must give, handed to `run_error_cases`. The others parse a
 * source with `parse_item`, pass the node to `read_model`, and query `model.container` for names,
 * bounds, defaults, paths, tagging and packing. The table tests build a new item and model for
 * each row, so nothing carries over from one row to the next. The pair-list test also reads the
 * container of items that recorded errors, so it depends on the model being filled in even then.
 */
#include <gtest/gtest.h>

#include "tests/unit/core/attr_test_support.h"

namespace {

using namespace attr_test;
using attr::IdentifierKind;
using attr::TagType;
using varnu_derive::internals::case_::RenameRule;

// The text starts with the backtick that closes the quoted `rename_all = ...` part, so it only
// makes sense appended to the prefix in `unknown_rule`. The order of the eight names is part of
// the expected message.
const std::string kRules =
    "`, expected one of \"lowercase\", \"UPPERCASE\", \"PascalCase\", \"camelCase\", \"snake_case\", "
    "\"SCREAMING_SNAKE_CASE\", \"kebab-case\", \"SCREAMING-KEBAB-CASE\"";

// `shown` is the string literal as it is spelled in the source, quotes and escapes included.
// `"camel"` gives "unknown rename rule `rename_all = "camel"`, expected one of ...", and a literal
// with an escaped quote, `"y\"z"`, is expected with its backslash still there.
std::string unknown_rule(const std::string& shown) { return "unknown rename rule `rename_all = " + shown + kRules; }

// A row is a source text and the messages it must give, in recording order; an empty list means
// the source is accepted. In an expected message the second text marks where the span starts, the
// number picks a repeat of that text counting from 0, and the last text marks where the span ends.
// So `"transparent", 1` is the second `transparent`. The text `tag =` is used next to `untagged`
// because plain `tag` also occurs inside that word.
TEST(AttrContainerTest, MessagesAtTheirSpans) {
    // Serialize and deserialize names are separate slots, so repeating `rename = "..."` gives two
    // messages, while `rename = "a"` followed by `rename(deserialize = "b")` gives one. For keys
    // that do not suit the item, the span is the field list of a tuple struct, the `struct`,
    // `enum` or `union` keyword otherwise, and the call site for a unit struct under `default`.
    // The internal-tag check accepts variants with exactly one unnamed field and stops at the
    // first offender: `A(u8, u8), B()` reports only `A`, and `B()` with zero fields is an offender
    // too.
    run_error_cases({
        // Attribute lists.
        {"#[varnu] struct S { a: u8 }", {{"expected #[varnu(...)]", "varnu"}}},
        {"#[varnu = \"x\"] struct S { a: u8 }", {{"expected #[varnu(...)]", "varnu", 0, "\"x\""}}},
        {"#[varnu = x] struct S { a: u8 }", {{"expected #[varnu(...)]", "varnu", 0, "x]"}}},
        {"#[varnu()] #[other::varnu(rename)] #[doc = \"x\"] #[other_framework(what)] struct S { a: u8 }", {}},
        // Not readable as a meta item: the parser's own message, and the
        // attribute gives no entries (the typo after it is not reported).
        {"#[varnu(rename = x, typo)] struct S { a: u8 }", {{"*", "x,"}}},
        {"#[varnu(rename[x])] #[varnu(a b)] #[varnu(typo)] struct S { a: u8 }",
         {{"*", "[x]"}, {"*", "b)"}, {"unknown varnu container attribute `typo`", "typo"}}},
        {"#[varnu(\"lit\")] struct S { a: u8 }", {{"unexpected literal in varnu container attribute", "\"lit\""}}},
        {"#[varnu(foo :: bar)] struct S { a: u8 }",
         {{"unknown varnu container attribute `foo::bar`", "foo", 0, "bar"}}},
        // A raw identifier is not the word it spells, and is named as written.
        {"#[varnu(r#transparent, :: r#type :: x)] struct S { a: u8 }",
         {{"unknown varnu container attribute `r#transparent`", "r#transparent"},
          {"unknown varnu container attribute `::r#type::x`", "::", 0, "x)"}}},
        {"#[varnu(tag, transparent = \"x\", default(x), crate(a), skip)] struct S { a: u8 }",
         {{"unknown varnu container attribute `tag`", "tag"},
          {"unknown varnu container attribute `transparent`", "transparent"},
          {"unknown varnu container attribute `default`", "default"},
          {"unknown varnu container attribute `crate`", "crate"},
          {"unknown varnu container attribute `skip`", "skip"}}},
        // Duplicates: one message per slot.
        {"#[varnu(transparent, transparent)] struct S { a: u8 }",
         {{"duplicate varnu attribute `transparent`", "transparent", 1}}},
        {"#[varnu(rename = \"a\")] #[varnu(rename = \"b\")] struct S { a: u8 }",
         {{"duplicate varnu attribute `rename`", "rename", 1}, {"duplicate varnu attribute `rename`", "rename", 1}}},
        {"#[varnu(rename = \"a\", rename(deserialize = \"b\"))] struct S { a: u8 }",
         {{"duplicate varnu attribute `rename`", "rename", 1}}},
        {"#[varnu(rename_all = \"camelCase\", rename_all = \"snake_case\")] struct S { a: u8 }",
         {{"duplicate varnu attribute `rename_all`", "rename_all", 1},
          {"duplicate varnu attribute `rename_all`", "rename_all", 1}}},
        {"#[varnu(bound = \"\", bound(serialize = \"\"))] struct S { a: u8 }",
         {{"duplicate varnu attribute `bound`", "bound", 1}}},
        {"#[varnu(default, default = \"f\")] struct S { a: u8 }",
         {{"duplicate varnu attribute `default`", "default", 1}}},
        // Pair lists.
        {"#[varnu(rename(serialize = \"a\", other = \"b\"))] struct S { a: u8 }",
         {{"malformed rename attribute, expected `rename(serialize = ..., deserialize = ...)`", "other", 0, "\"b\""}}},
        {"#[varnu(rename_all(deserialize))] struct S { a: u8 }",
         {{"malformed rename attribute, expected `rename(serialize = ..., deserialize = ...)`", "deserialize"}}},
        {"#[varnu(bound(serialize = \"T: A\", \"x\"))] struct S { a: u8 }",
         {{"malformed bound attribute, expected `bound(serialize = ..., deserialize = ...)`", "\"x\""}}},
        {"#[varnu(rename(serialize = 1, deserialize = \"b\"))] struct S { a: u8 }",
         {{"expected varnu rename attribute to be a string: `serialize = \"...\"`", "1"}}},
        {"#[varnu(rename(serialize = \"a\", serialize = \"b\", deserialize = \"c\", deserialize = \"d\"))] struct S { "
         "a: u8 }",
         {{"duplicate varnu attribute `rename`", "serialize", 1}}},
        {"#[varnu(rename_all(serialize = \"camelCase\", serialize = \"snake_case\"))] struct S { a: u8 }",
         {{"duplicate varnu attribute `rename`", "serialize", 1}}},
        {"#[varnu(bound(deserialize = 1))] struct S { a: u8 }",
         {{"expected varnu bound attribute to be a string: `deserialize = \"...\"`", "1"}}},
        // String values.
        {"#[varnu(tag = 1)] struct S(u8);", {{"expected varnu tag attribute to be a string: `tag = \"...\"`", "1"}}},
        {"#[varnu(rename = true, expecting = b\"x\", crate = 'c', content = \"a\"x)] enum E { A }",
         {{"expected varnu rename attribute to be a string: `rename = \"...\"`", "true"},
          {"expected varnu expecting attribute to be a string: `expecting = \"...\"`", "b\"x\""},
          {"expected varnu crate attribute to be a string: `crate = \"...\"`", "'c'"},
          {"expected varnu content attribute to be a string: `content = \"...\"`", "\"a\"x"}}},
        {"#[varnu(remote = \"a b\", crate = \"a::\", remote = \"(\")] struct S { a: u8 }",
         {{"failed to parse path: \"a b\"", "\"a b\""},
          {"failed to parse path: \"a::\"", "\"a::\""},
          {"failed to parse path: \"(\"", "\"(\""}}},
        {"#[varnu(default = \"f<T>\")] struct S { a: u8 }", {{"failed to parse path: \"f<T>\"", "\"f<T>\""}}},
        {"#[varnu(from = \"Vec<\", try_from = \"\", into = \"a\\tb\")] struct S { a: u8 }",
         {{"failed to parse type: from = \"Vec<\"", "\"Vec<\""},
          {"failed to parse type: try_from = \"\"", "\"\""},
          {"failed to parse type: into = \"a\\tb\"", "\"a\\tb\""}}},
        // Case rules.
        {"#[varnu(rename_all = \"camel\")] struct S { a: u8 }", {{unknown_rule("\"camel\""), "\"camel\""}}},
        {"#[varnu(rename_all(serialize = \"x\", deserialize = \"y\\\"z\"))] struct S { a: u8 }",
         {{unknown_rule("\"x\""), "\"x\""}, {unknown_rule("\"y\\\"z\""), "\"y\\\"z\""}}},
        // Keys that do not suit the item.
        {"#[varnu(default)] struct S(u8);",
         {{"#[varnu(default)] can only be used on structs with named fields", "(u8"}}},
        {"#[varnu(default)] struct S;",
         {{"#[varnu(default)] can only be used on structs with named fields", "<call site>"}}},
        {"#[varnu(default)] enum E { A }",
         {{"#[varnu(default)] can only be used on structs with named fields", "enum"}}},
        {"#[varnu(default = \"f\")] union U { a: u8 }",
         {{"#[varnu(default = \"...\")] can only be used on structs with named fields", "union"}}},
        {"#[varnu(default = \"f\")] struct S(u8, u16);",
         {{"#[varnu(default = \"...\")] can only be used on structs with named fields", "(u8"}}},
        {"#[varnu(untagged)] struct S { a: u8 }", {{"#[varnu(untagged)] can only be used on enums", "struct"}}},
        {"#[varnu(untagged)] union U { a: u8 }", {{"#[varnu(untagged)] can only be used on enums", "union"}}},
        {"#[varnu(tag = \"t\")] struct S(u8);",
         {{"#[varnu(tag = \"...\")] can only be used on enums and structs with named fields", "(u8"}}},
        {"#[varnu(tag = \"t\")] union U { a: u8 }",
         {{"#[varnu(tag = \"...\")] can only be used on enums and structs with named fields", "union"}}},
        {"#[varnu(content = \"c\")] struct S { a: u8 }",
         {{"#[varnu(content = \"...\")] can only be used on enums", "struct"}}},
        // Representation.
        {"#[varnu(content = \"c\")] enum E { A }",
         {{"#[varnu(tag = \"...\", content = \"...\")] must be used together", "content"}}},
        {"#[varnu(untagged, tag = \"t\")] enum E { A }",
         {{"enum cannot be both untagged and internally tagged", "untagged"},
          {"enum cannot be both untagged and internally tagged", "tag ="}}},
        {"#[varnu(untagged, content = \"c\")] enum E { A }",
         {{"untagged enum cannot have #[varnu(content = \"...\")]", "untagged"},
          {"untagged enum cannot have #[varnu(content = \"...\")]", "content"}}},
        {"#[varnu(content = \"c\", tag = \"t\", untagged)] enum E { A }",
         {{"untagged enum cannot have #[varnu(tag = \"...\", content = \"...\")]", "untagged"},
          {"untagged enum cannot have #[varnu(tag = \"...\", content = \"...\")]", "tag"},
          {"untagged enum cannot have #[varnu(tag = \"...\", content = \"...\")]", "content"}}},
        {"#[varnu(tag = \"t\")] enum E { N(u8), U, S { a: u8 }, A(u8, u8), B() }",
         {{"#[varnu(tag = \"...\")] cannot be used with tuple variants", "A(", 0, "(u8, u8)"}}},
        {"#[varnu(tag = \"t\")] enum E { #[doc = \"x\"] B() = 1, A(u8, u8) }",
         {{"#[varnu(tag = \"...\")] cannot be used with tuple variants", "#[doc", 0, "1"}}},
        {"#[varnu(tag = \"t\")] struct S { a: (u8, u8) }", {}},
        // Identifier mode.
        {"#[varnu(field_identifier)] struct S { a: u8 }",
         {{"#[varnu(field_identifier)] can only be used on an enum", "struct"}}},
        {"#[varnu(variant_identifier)] union U { a: u8 }",
         {{"#[varnu(variant_identifier)] can only be used on an enum", "union"}}},
        {"#[varnu(variant_identifier, field_identifier)] struct S { a: u8 }",
         {{"#[varnu(field_identifier)] and #[varnu(variant_identifier)] cannot both be set", "field_identifier"},
          {"#[varnu(field_identifier)] and #[varnu(variant_identifier)] cannot both be set", "variant_identifier"}}},
        // Recording order: entries in source order, then the representation,
        // then the identifier mode.
        {"#[varnu(field_identifier, content = \"c\", \"x\")] #[varnu(nope)] struct S { a: u8 }",
         {{"#[varnu(content = \"...\")] can only be used on enums", "struct"},
          {"unexpected literal in varnu container attribute", "\"x\""},
          {"unknown varnu container attribute `nope`", "nope"},
          {"#[varnu(field_identifier)] can only be used on an enum", "struct"}}},
    });
}

// Pins the values a container has when no attribute sets them, which is the baseline the other
// tests depart from. The item is called `r#Match` so that the name also shows how a raw identifier
// is handled.
TEST(AttrContainerTest, NoAttributesGiveTheNeutralModel) {
    syntax::DefinitionNode item = parse_item("struct r#Match<T> { a: T }");
    Model model = read_model(item);
    ASSERT_TRUE(model.errors.empty());
    // A reference into `model`, so `model` has to outlive every use of `c`. The error check comes
    // first and stops the test, since the values below mean little if reading recorded something.
    const attr::Container& c = *model.container;
    // The `r#` prefix is dropped for the serialized name, unlike in attribute keys, where
    // `r#transparent` is not taken for `transparent`.
    EXPECT_EQ(c.name().serialize_name(), "Match");
    EXPECT_EQ(c.name().deserialize_name(), "Match");
    // A name taken from the item's own identifier does not count as renamed, even though the `r#`
    // was removed from it.
    EXPECT_FALSE(c.name().serialize_renamed());
    EXPECT_FALSE(c.transparent());
    EXPECT_FALSE(c.deny_unknown_fields());
    EXPECT_TRUE(c.default_().is_none());
    EXPECT_EQ(c.rename_all_rules().serialize, RenameRule::None);
    EXPECT_EQ(c.rename_all_rules().deserialize, RenameRule::None);
    // With no `bound` key the bounds are absent, which is a different state from the present but
    // empty list that `bound = ""` gives in PairListsApplyAllOrNothing.
    EXPECT_FALSE(c.ser_bound().has_value());
    EXPECT_FALSE(c.de_bound().has_value());
    // External tagging is the default for structs as well as enums; there is no separate "not
    // tagged" state for an item without `tag`, `content` or `untagged`.
    EXPECT_EQ(c.tag().kind, TagType::Kind::External);
    EXPECT_EQ(c.identifier(), IdentifierKind::NotIdentifier);
    // One expectation covers five optional settings: it fails as soon as one of them is set, but
    // does not say which.
    EXPECT_FALSE(c.type_from() || c.type_try_from() || c.type_into() || c.remote() || c.custom_varnu_path());
    EXPECT_FALSE(c.expecting().has_value());
    EXPECT_FALSE(c.is_packed());
    EXPECT_FALSE(c.has_flatten());
    // Without a `crate` key `varnu_path()` falls back to the single segment `_varnu`, while
    // `custom_varnu_path()` stays unset. Code that must know whether the user chose a path has to
    // ask the latter.
    syntax::PathNode varnu = c.varnu_path();
    ASSERT_EQ(varnu.segments.size(), 1u);
    EXPECT_EQ(varnu.segments[0].ident.text, "_varnu");
    // The fallback name appears nowhere in the user's source, so it carries the call-site span
    // instead of pointing at some part of the item.
    EXPECT_TRUE(varnu.segments[0].ident.span.is_call_site());
}

// Two sources are needed because a key may be given once per item: the first uses the bare-word
// and `key = "..."` forms, the second the `key(serialize = ..., deserialize = ...)` lists. Writing
// both forms of one key on a single item would record a duplicate.
TEST(AttrContainerTest, EveryKeyInEveryFormIsAccepted) {
    // The struct has named fields because `default` and `tag` are rejected on a tuple struct. The
    // keys are spread over several attributes on purpose, since the model must merge them all into
    // one container.
    const std::string source =
        "#[varnu(rename = \"n\", rename_all = \"camelCase\", transparent, deny_unknown_fields, default)]\n"
        "#[varnu(bound = \"T: Clone\", from = \"u8\", try_from = \"Vec<u8>\", into = \"Box<dyn Fn(u8) + Send>\")]\n"
        "#[varnu(remote = \"other::Thing<T>\", crate = \"::my::varnu\", expecting = \"a thing\", tag = \"kind\")]\n"
        "#[repr(C)] #[repr(packed(2))]\n"
        "struct S<T> { a: T }";
    syntax::DefinitionNode item = parse_item(source);
    Model model = read_model(item);
    // The empty list demands that no message at all was recorded; the source is passed along with
    // the errors.
    expect_errors(source, model.errors, {});
    const attr::Container& c = *model.container;
    EXPECT_EQ(c.name().serialize_name(), "n");
    // A plain `rename = "n"` fills both directions, as `rename_all` and `bound` in their string
    // forms do below.
    EXPECT_EQ(c.name().deserialize_name(), "n");
    EXPECT_EQ(c.rename_all_rules().serialize, RenameRule::CamelCase);
    EXPECT_EQ(c.rename_all_rules().deserialize, RenameRule::CamelCase);
    EXPECT_TRUE(c.transparent());
    EXPECT_TRUE(c.deny_unknown_fields());
    EXPECT_EQ(c.default_().kind, attr::Default::Kind::TypeDefault);
    // This assertion ends the test if either side is absent, because the next two lines
    // dereference both. The single text `T: Clone` gives each side its own list of one predicate.
    ASSERT_TRUE(c.ser_bound() && c.de_bound());
    EXPECT_EQ(c.ser_bound()->size(), 1u);
    EXPECT_EQ(c.de_bound()->size(), 1u);
    EXPECT_TRUE(c.type_from() && c.type_try_from() && c.type_into());
    ASSERT_TRUE(c.remote());
    // Generic arguments belong to their segment and do not add one: `other::Thing<T>` counts as
    // `other` and `Thing`.
    EXPECT_EQ(c.remote()->segments.size(), 2u);
    ASSERT_TRUE(c.custom_varnu_path());
    // The leading `::` is kept as a separate part of the path and is not counted as a segment, so
    // `::my::varnu` has two segments.
    EXPECT_TRUE(c.custom_varnu_path()->leading_colon.has_value());
    // With `crate` given, `varnu_path()` yields the custom path: two segments here against one for
    // the `_varnu` fallback.
    EXPECT_EQ(c.varnu_path().segments.size(), 2u);
    EXPECT_EQ(c.expecting(), std::optional<std::string>("a thing"));
    // On a struct with named fields `tag` alone selects internal tagging, just as on an enum.
    EXPECT_EQ(c.tag().kind, TagType::Kind::Internal);
    EXPECT_EQ(c.tag().tag, "kind");
    // The first `repr` holds only `C`, so the answer has to come from looking at every `repr`
    // attribute and not just the first one.
    EXPECT_TRUE(c.is_packed());

    // The two sides get different values for each key, so a mix-up of serialize and deserialize
    // would show. The raw name `r#S` is there for the `remote = "Self"` check at the end.
    const std::string list_forms =
        "#[varnu(rename(serialize = \"s\", deserialize = \"d\"), default = \"make\")]\n"
        "#[varnu(rename_all(serialize = \"kebab-case\", deserialize = \"UPPERCASE\"))]\n"
        "#[varnu(bound(serialize = \"T: A\", deserialize = \"T: B, T: C\"), remote = \"Self\")]\n"
        "#[repr(C, packed)] struct r#S<T> { a: T }";
    syntax::DefinitionNode lists = parse_item(list_forms);
    Model listed = read_model(lists);
    expect_errors(list_forms, listed.errors, {});
    const attr::Container& l = *listed.container;
    EXPECT_EQ(l.name().serialize_name(), "s");
    EXPECT_EQ(l.name().deserialize_name(), "d");
    EXPECT_EQ(l.rename_all_rules().serialize, RenameRule::KebabCase);
    EXPECT_EQ(l.rename_all_rules().deserialize, RenameRule::UpperCase);
    ASSERT_TRUE(l.ser_bound() && l.de_bound());
    EXPECT_EQ(l.ser_bound()->size(), 1u);
    // The comma separates predicates, so `T: B, T: C` becomes two entries even though both concern
    // the same parameter.
    EXPECT_EQ(l.de_bound()->size(), 2u);
    // `default = "make"` is told apart from bare `default` by its kind, and the function path is
    // present for this kind. The assertions guard that order: kind first, then the path.
    ASSERT_EQ(l.default_().kind, attr::Default::Kind::Function);
    ASSERT_TRUE(l.default_().function.has_value());
    // `remote = "Self"` names the item itself, at the item's identifier.
    ASSERT_TRUE(l.remote());
    ASSERT_EQ(l.remote()->segments.size(), 1u);
    EXPECT_EQ(l.remote()->segments[0].ident.text, "S");
    // The text is `S` without the prefix, but the span still covers the whole `r#S` as written, so
    // a message about this path points at the full identifier.
    EXPECT_EQ(l.remote()->segments[0].ident.span, at(list_forms, "r#S"));
    EXPECT_TRUE(l.is_packed());
}

// A pair list applies all of its values or, when any entry is malformed or
// repeated, none of them; a value that is not a string is left out alone.
TEST(AttrContainerTest, PairListsApplyAllOrNothing) {
    // One row's attribute text with the names expected on each side. `S`, the struct's own name,
    // stands for a side that was left alone, and `errors` is only a count because the wording is
    // checked in MessagesAtTheirSpans.
    struct Case {
        std::string attrs;
        std::string ser;
        std::string de;
        std::size_t errors;
    };
    // Compare the row with `other` to the row with `serialize = 1`. The unknown key discards the
    // whole list, so both names stay `S`, although `a` and `b` were well formed. The number is a
    // bad value under a good key, so only that side is dropped and deserialize still becomes `b`.
    // Repeating `deserialize` is an error on a container; on a field it is accepted and adds
    // aliases.
    const std::vector<Case> cases = {
        {"#[varnu(rename())]", "S", "S", 0},
        {"#[varnu(rename(serialize = \"a\"))]", "a", "S", 0},
        {"#[varnu(rename(deserialize = \"b\"))]", "S", "b", 0},
        {"#[varnu(rename(serialize = \"a\", other = \"x\", deserialize = \"b\"))]", "S", "S", 1},
        {"#[varnu(rename(serialize = \"a\", deserialize))]", "S", "S", 1},
        {"#[varnu(rename(serialize = 1, deserialize = \"b\"))]", "S", "b", 1},
        {"#[varnu(rename(serialize = \"a\", serialize = \"b\", deserialize = \"c\"))]", "S", "S", 1},
        // Only the serialize repetition is reported when both sides repeat.
        {"#[varnu(rename(deserialize = \"c\", deserialize = \"d\", serialize = \"a\", serialize = \"b\"))]", "S", "S",
         1},
        {"#[varnu(rename(deserialize = \"c\", deserialize = \"d\"))]", "S", "S", 1},
    };
    for (const Case& c : cases) {
        std::string source = c.attrs + " struct S { a: u8 }";
        syntax::DefinitionNode item = parse_item(source);
        Model model = read_model(item);
        EXPECT_EQ(model.errors.size(), c.errors) << source;
        // The container is read even for rows that recorded errors, because the point is which
        // values survive a faulty list.
        EXPECT_EQ(model.container->name().serialize_name(), c.ser) << source;
        EXPECT_EQ(model.container->name().deserialize_name(), c.de) << source;
        // The expected flag is derived by comparing with `S`. That works only while no row renames
        // explicitly to `S`; such a row would need its own expected flag.
        EXPECT_EQ(model.container->name().serialize_renamed(), c.ser != "S") << source;
        EXPECT_EQ(model.container->name().deserialize_renamed(), c.de != "S") << source;
    }

    // Bounds: an empty text is a present, empty list; a list form sets only
    // the sides it names.
    syntax::DefinitionNode empty = parse_item("#[varnu(bound = \"\")] struct S { a: u8 }");
    Model empty_model = read_model(empty);
    EXPECT_TRUE(empty_model.errors.empty());
    // Both sides must be present before they are dereferenced below. Presence is half of what is
    // tested here: `bound = ""` means "no predicates", not "nothing said about bounds".
    ASSERT_TRUE(empty_model.container->ser_bound() && empty_model.container->de_bound());
    EXPECT_TRUE(empty_model.container->ser_bound()->empty());
    EXPECT_TRUE(empty_model.container->de_bound()->empty());
    syntax::DefinitionNode one_side = parse_item("#[varnu(bound(deserialize = \"T: A\"))] struct S<T> { a: T }");
    Model one_side_model = read_model(one_side);
    EXPECT_TRUE(one_side_model.errors.empty());
    // The side that was not named stays absent and does not turn into an empty list, so the two
    // can be told apart later.
    EXPECT_FALSE(one_side_model.container->ser_bound().has_value());
    ASSERT_TRUE(one_side_model.container->de_bound().has_value());
    EXPECT_EQ(one_side_model.container->de_bound()->size(), 1u);
}

// `remote` is replaced by the item's own name only when the path is exactly `Self`; other paths
// that merely contain the word are kept as written.
TEST(AttrContainerTest, RemoteSelfNamesTheItem) {
    struct Case {
        std::string remote;
        std::vector<std::string> segments;
    };
    // `Self<>` still counts as plain `Self` because its argument list is empty. A further segment,
    // a leading `::` or a real argument such as `<T>` each prevent the replacement, so those rows
    // keep `Self` as their first segment.
    const std::vector<Case> cases = {
        {"Self", {"Local"}},  {"Self<>", {"Local"}}, {"Self::Inner", {"Self", "Inner"}},
        {"::Self", {"Self"}}, {"Self<T>", {"Self"}},
    };
    for (const Case& c : cases) {
        // The item is named `Local`, which occurs in none of the `remote` texts, so finding
        // `Local` in the result proves that the replacement took place.
        std::string source = "#[varnu(remote = \"" + c.remote + "\")] struct Local<T> { a: T }";
        syntax::DefinitionNode item = parse_item(source);
        Model model = read_model(item);
        EXPECT_TRUE(model.errors.empty()) << source;
        ASSERT_TRUE(model.container->remote()) << source;
        std::vector<std::string> segments;
        // Only the segment names are collected; a leading `::` and generic arguments do not show
        // up in the comparison.
        for (const syntax::PathSegmentNode& segment : model.container->remote()->segments) {
            segments.push_back(segment.ident.text);
        }
        EXPECT_EQ(segments, c.segments) << source;
    }
}

// Covers the accepted combinations; the rejected ones are rows in MessagesAtTheirSpans.
TEST(AttrContainerTest, TaggingAndIdentifierModes) {
    struct Case {
        std::string source;
        TagType::Kind tag;
        IdentifierKind identifier;
    };
    // The adjacent row uses a variant with two unnamed fields, which `tag` without `content` would
    // reject, while the internal row keeps to one field. The identifier modes leave the tagging at
    // External, so the two settings are independent results.
    const std::vector<Case> cases = {
        {"#[varnu(untagged)] enum E { A }", TagType::Kind::Untagged, IdentifierKind::NotIdentifier},
        {"#[varnu(tag = \"t\", content = \"c\")] enum E { A(u8, u8) }", TagType::Kind::Adjacent,
         IdentifierKind::NotIdentifier},
        {"#[varnu(tag = \"t\")] enum E { A(u8) }", TagType::Kind::Internal, IdentifierKind::NotIdentifier},
        {"#[varnu(field_identifier)] enum E { A }", TagType::Kind::External, IdentifierKind::FieldIdentifier},
        {"#[varnu(variant_identifier)] enum E { A }", TagType::Kind::External, IdentifierKind::VariantIdentifier},
    };
    for (const Case& c : cases) {
        syntax::DefinitionNode item = parse_item(c.source);
        Model model = read_model(item);
        EXPECT_TRUE(model.errors.empty()) << c.source;
        EXPECT_EQ(model.container->tag().kind, c.tag) << c.source;
        EXPECT_EQ(model.container->identifier(), c.identifier) << c.source;
    }
    // `content` comes before `tag` and in another attribute. The pair can therefore only be judged
    // after all attributes were read; checking at the `content` entry would report that the two
    // must be used together.
    syntax::DefinitionNode adjacent = parse_item("#[varnu(content = \"c\")] #[varnu(tag = \"t\")] enum E { A }");
    Model model = read_model(adjacent);
    EXPECT_EQ(model.container->tag().tag, "t");
    EXPECT_EQ(model.container->tag().content, "c");
}

// Packing is read from `repr`, not from a varnu key, so an unexpected shape there must give
// `false` quietly instead of a varnu message.
TEST(AttrContainerTest, ReprPacked) {
    struct Case {
        std::string attrs;
        bool packed;
    };
    // `packed` counts as a direct entry of a `repr(...)` list, with or without an argument such as
    // `(2)`. It does not count when nested, as in `C(packed)`, when given as a string value, or
    // when the attribute path is anything but plain `repr`, as in `other::repr`.
    const std::vector<Case> cases = {
        {"#[repr(C, packed)]", true},
        {"#[repr(packed(2))]", true},
        {"#[repr(C)] #[repr(packed)]", true},
        {"#[repr(C)]", false},
        {"#[repr(align(8))]", false},
        {"#[repr(C(packed))]", false},
        {"#[repr]", false},
        {"#[repr = \"packed\"]", false},
        {"#[other::repr(packed)]", false},
        {"#[varnu(rename = \"packed\")]", false},
    };
    for (const Case& c : cases) {
        syntax::DefinitionNode item = parse_item(c.attrs + " struct S { a: u8 }");
        Model model = read_model(item);
        // Holds for the odd rows too: `#[repr]` and `#[repr = "packed"]` are passed over without a
        // message.
        EXPECT_TRUE(model.errors.empty()) << c.attrs;
        EXPECT_EQ(model.container->is_packed(), c.packed) << c.attrs;
    }
}

}  // namespace
