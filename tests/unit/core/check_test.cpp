/*
 * Parses an item, builds its model with Container::from_ast and compares what the validation
 * reported: each message, its order and the source text where it points. run() does this for one
 * item and also collects the members marked transparent; run_cases() compares both results with a
 * table row. The tests each cover one group of attributes, except for one that pins the order
 * between groups and one that checks how a member is named in messages. The derive kind is part of
 * a row because some rules depend on it.
 */
#include "src/internals/check.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/syntax/parse.h"
#include "platform/tokens/lexer.h"
#include "src/internals/ast.h"
#include "tests/unit/core/item_test_support.h"

namespace {

using item_test::parse_item;

using varnu_derive::internals::Ctxt;
using varnu_derive::internals::DeriveKind;
using varnu_derive::internals::ast::Container;

// A message and the source text its span starts with.
struct Finding {
    std::string message;
    std::string starts_at;

    // Lets whole lists be compared, so a missing, extra or misplaced error fails the row.
    friend bool operator==(const Finding&, const Finding&) = default;
};

// GoogleTest uses this operator to print findings when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Finding& f) {
    return out << "{\"" << f.message << "\" at \"" << f.starts_at << "\"}";
}

// What one item produced. Findings keep the order in which the context returns them.
struct Run {
    std::vector<Finding> findings;
    std::vector<std::string> transparent;  // members marked transparent
};

// Builds the model, which validates it, and reads every error back as its
// message and the source text at its start, as long as `widths` says for
// each (spans are byte offsets plus one).
Run run(const std::string& text, DeriveKind derive, const std::vector<std::size_t>& widths) {
    syntax::DefinitionNode item = parse_item(text);
    Ctxt cx;
    // Problems go into the context and the model may be absent, so the errors are read first and
    // the model is tested before use.
    std::optional<Container> model = Container::from_ast(cx, item, derive);
    Run out;
    for (const tokens::SpannedError& e : cx.check()) {
        const std::size_t i = out.findings.size();
        // An error beyond the expected ones has no width; 12 bytes are enough to show where it
        // points in the failure output.
        const std::size_t width = i < widths.size() ? widths[i] : 12;
        // Handle 1 is the first byte, so one is subtracted. A call-site span has no place in the
        // text and must not reach substr. A width running past the end is cut short by substr.
        std::string at = e.start.is_call_site() ? "<call site>" : text.substr(e.start.handle - 1, width);
        out.findings.push_back({e.message, at});
    }
    // Without a model the list stays empty, which is also what a row expects when it names no
    // member.
    if (model.has_value()) {
        for (const auto* field : model->data.all_fields()) {
            if (!field->attrs.transparent()) continue;
            // Named fields are listed by identifier and tuple fields by index in decimal, so the
            // only field of `struct S(u8)` appears as "0".
            if (const auto* ident = syntax::get_if<tokens::Ident>(&field->member.value)) {
                out.transparent.push_back(ident->text);
            } else {
                out.transparent.push_back(std::to_string(syntax::get<syntax::TupleIndex>(field->member.value).index));
            }
        }
    }
    return out;
}

// One row: a label shown on failure, the derive kind, the item's source and the results it must
// give.
struct Case {
    const char* name;
    DeriveKind derive;
    std::string item;
    std::vector<Finding> expected;
    // Rows that leave this out still check it: they require that no member is marked.
    std::vector<std::string> transparent = {};
};

constexpr DeriveKind Ser = DeriveKind::Serialize;
constexpr DeriveKind De = DeriveKind::Deserialize;

// Runs the rows with non-fatal checks, so one failing row does not hide the next.
void run_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        std::vector<std::size_t> widths;
        // Each source snippet is cut to the length of its expected text, so a row may write as
        // much as it needs to identify the place: "enum E" compares 6 bytes. Widths go by
        // position, so after a missing error the later snippets are cut to a neighbour's length.
        for (const Finding& f : c.expected) widths.push_back(f.starts_at.size());
        Run actual = run(c.item, c.derive, widths);
        EXPECT_EQ(actual.findings, c.expected) << c.name;
        EXPECT_EQ(actual.transparent, c.transparent) << c.name;
    }
}

// Two getter fields without `remote` still give one error, since it is reported for the item and
// not for each field. The snippet `pub struct` shows that the item's span includes its visibility.
TEST(CheckTest, Getter) {
    run_cases({
        {"getter in an enum",
         Ser,
         "enum E { A { #[varnu(getter = \"f\")] a: u8 } }",
         {{"#[varnu(getter = \"...\")] is not allowed in an enum", "enum E"}}},
        {"getter without remote",
         Ser,
         "pub struct S { #[varnu(getter = \"f\")] a: u8, #[varnu(getter = \"g\")] b: u8 }",
         {{"#[varnu(getter = \"...\")] can only be used in structs that have #[varnu(remote = \"...\")]",
           "pub struct"}}},
        {"getter with remote", Ser, "#[varnu(remote = \"R\")] struct S { #[varnu(getter = \"f\")] a: u8 }", {}},
    });
}

// The number of unnamed fields selects the wording: one makes a newtype, two a tuple. Enum
// variants get the same messages, with the word structs, and a variant with named fields may use
// flatten. The span of a field starts at its attribute, ahead of `pub`.
TEST(CheckTest, Flatten) {
    run_cases({
        {"tuple struct",
         De,
         "struct S(#[varnu(flatten)] A, B);",
         {{"#[varnu(flatten)] cannot be used on tuple structs", "#[varnu(flatten)] A"}}},
        {"newtype struct, attribute first",
         De,
         "struct S(#[varnu(flatten)] pub A);",
         {{"#[varnu(flatten)] cannot be used on newtype structs", "#[varnu(flatten)] pub A"}}},
        {"variants keep the struct words",
         Ser,
         "enum E { T(u8, #[varnu(flatten)] M), N(#[varnu(flatten)] M), S { #[varnu(flatten)] m: M } }",
         {{"#[varnu(flatten)] cannot be used on tuple structs", "#[varnu(flatten)] M)"},
          {"#[varnu(flatten)] cannot be used on newtype structs", "#[varnu(flatten)] M)"}}},
    });
}

// Outside the two refused kinds of enum, `other` has to be on the last variant and on a unit
// variant. A misplaced one is reported each time, so `other` on A and B before C gives two errors.
TEST(CheckTest, Identifier) {
    // In the untagged row the marked variant is neither last nor unit, yet only the untagged error
    // appears. A field identifier accepts a newtype variant in last place, as B(String), while a
    // variant identifier refuses one even there. Messages keep the raw prefix, as in `r#B`.
    run_cases({
        {"other on a variant identifier",
         De,
         "#[varnu(variant_identifier)] enum E { A, #[varnu(other)] B }",
         {{"#[varnu(other)] may not be used on a variant identifier", "#[varnu(other)] B"}}},
        {"other in an untagged enum: only that error",
         De,
         "#[varnu(untagged)] enum E { #[varnu(other)] A(u8), B }",
         {{"#[varnu(other)] cannot appear on untagged enum", "#[varnu(other)] A"}}},
        {"other not last, each one",
         De,
         "enum E { #[varnu(other)] A, #[varnu(other)] B, C }",
         {{"#[varnu(other)] must be on the last variant", "#[varnu(other)] A"},
          {"#[varnu(other)] must be on the last variant", "#[varnu(other)] B"}}},
        {"other last", De, "#[varnu(field_identifier)] enum E { A, #[varnu(other)] B }", {}},
        {"other not unit",
         De,
         "#[varnu(field_identifier)] enum E { A, #[varnu(other)] B(u8) }",
         {{"#[varnu(other)] must be on a unit variant", "#[varnu(other)] B"}}},
        {"plain enum with data variants", De, "enum E { A(u8), B { x: u8 }, C }", {}},
        {"field identifier newtype not last",
         De,
         "#[varnu(field_identifier)] enum E { A, r#B(String), C }",
         {{"`r#B` must be the last variant", "r#B"}}},
        {"field identifier newtype last", De, "#[varnu(field_identifier)] enum E { A, B(String) }", {}},
        {"field identifier data variant",
         De,
         "#[varnu(field_identifier)] enum E { A(u8, u8), B { x: u8 } }",
         {{"#[varnu(field_identifier)] may only contain unit variants", "A("},
          {"#[varnu(field_identifier)] may only contain unit variants", "B {"}}},
        {"variant identifier data variant",
         De,
         "#[varnu(variant_identifier)] enum E { A, B(u8) }",
         {{"#[varnu(variant_identifier)] may only contain unit variants", "B("}}},
    });
}

// A variant with its own function may not also be skipped, nor may its fields. The variant's own
// skip is reported first, then its fields in order, and the serialize side comes before the
// deserialize side.
TEST(CheckTest, VariantSkipAttributes) {
    // The derive kind does not limit the check: `with` plus `skip` under Deserialize gives four
    // errors, two for each side. A field with both skip_serializing and skip_serializing_if gives
    // two. Unnamed fields are cited by index, so the second one is #1, and skips without a
    // function are accepted.
    run_cases({
        {"serialize_with with skipped variant and fields",
         Ser,
         "enum E { #[varnu(serialize_with = \"f\", skip_serializing)] V(#[varnu(skip_serializing)] u8, "
         "#[varnu(skip_serializing_if = \"p\")] u8), W }",
         {{"variant `V` cannot have both #[varnu(serialize_with)] and #[varnu(skip_serializing)]", "#[varnu(se"},
          {"variant `V` cannot have both #[varnu(serialize_with)] and a field #0 marked with "
           "#[varnu(skip_serializing)]",
           "#[varnu(se"},
          {"variant `V` cannot have both #[varnu(serialize_with)] and a field #1 marked with "
           "#[varnu(skip_serializing_if)]",
           "#[varnu(se"}}},
        {"one field with both skips gives both errors",
         Ser,
         "enum E { #[varnu(serialize_with = \"f\")] V { #[varnu(skip_serializing, skip_serializing_if = \"p\")] a: u8 "
         "} }",
         {{"variant `V` cannot have both #[varnu(serialize_with)] and a field `a` marked with "
           "#[varnu(skip_serializing)]",
           "#[varnu(se"},
          {"variant `V` cannot have both #[varnu(serialize_with)] and a field `a` marked with "
           "#[varnu(skip_serializing_if)]",
           "#[varnu(se"}}},
        {"with and skip count as both",
         De,
         "enum E { #[varnu(with = \"m\", skip)] V { #[varnu(skip)] a: u8 } }",
         {{"variant `V` cannot have both #[varnu(serialize_with)] and #[varnu(skip_serializing)]", "#[varnu(wi"},
          {"variant `V` cannot have both #[varnu(serialize_with)] and a field `a` marked with "
           "#[varnu(skip_serializing)]",
           "#[varnu(wi"},
          {"variant `V` cannot have both #[varnu(deserialize_with)] and #[varnu(skip_deserializing)]", "#[varnu(wi"},
          {"variant `V` cannot have both #[varnu(deserialize_with)] and a field `a` marked with "
           "#[varnu(skip_deserializing)]",
           "#[varnu(wi"}}},
        {"deserialize_with with a skipped field only",
         De,
         "enum E { #[varnu(deserialize_with = \"f\")] V(u8, #[varnu(skip_deserializing)] u8) }",
         {{"variant `V` cannot have both #[varnu(deserialize_with)] and a field #1 marked with "
           "#[varnu(skip_deserializing)]",
           "#[varnu(de"}}},
        {"skips without a function", Ser, "enum E { #[varnu(skip)] V(#[varnu(skip)] u8) }", {}},
    });
}

// A field conflicts when a name it uses on a side where it is not skipped equals the tag. In the
// first row the serialize name is `type` but that side is skipped, and the deserialize name is
// still `t`, so nothing is reported. Aliases matter for deserializing only, so skipping that side
// clears them.
TEST(CheckTest, InternalTagConflict) {
    // Names are compared after renaming: `kind` under UPPERCASE becomes KIND and meets the tag.
    // Fields in both A and B match `type`, yet the item gets a single error, at its start. Tuple
    // variants are not looked at, so tag "0" does not clash with the index of A(u8).
    run_cases({
        {"serialized name skipped, no deserialize name",
         Ser,
         "#[varnu(tag = \"type\")] enum E { A { #[varnu(rename(serialize = \"type\"), skip_serializing)] t: u8 } }",
         {}},
        {"alias on a field skipped for deserializing",
         De,
         "#[varnu(tag = \"type\")] enum E { A { #[varnu(alias = \"type\", skip_deserializing)] t: u8 } }",
         {}},
        {"renamed field, once per item",
         Ser,
         "#[varnu(tag = \"type\")] enum E { A { #[varnu(rename = \"type\")] t: u8 }, B { r#type: u8 } }",
         {{"variant field name `type` conflicts with internal tag", "#[varnu(tag"}}},
        {"alias",
         De,
         "#[varnu(tag = \"kind\")] enum E { A { #[varnu(alias = \"kind\")] t: u8 } }",
         {{"variant field name `kind` conflicts with internal tag", "#[varnu(tag"}}},
        {"renamed by the variant's rule",
         Ser,
         "#[varnu(tag = \"KIND\")] enum E { #[varnu(rename_all = \"UPPERCASE\")] A { kind: u8 } }",
         {{"variant field name `KIND` conflicts with internal tag", "#[varnu(tag"}}},
        {"only struct variants are looked at", Ser, "#[varnu(tag = \"0\")] enum E { A(u8) }", {}},
        {"not internally tagged", Ser, "enum E { A { r#type: u8 } }", {}},
    });
}

// The two tag names are compared with each other and not with any field, so even an enum with one
// unit variant is refused when they are equal.
TEST(CheckTest, AdjacentTagConflict) {
    run_cases({
        {"same names",
         Ser,
         "#[varnu(tag = \"t\", content = \"t\")] enum E { A }",
         {{"enum tags `t` for type and content conflict with each other", "#[varnu(tag"}}},
        {"different names", Ser, "#[varnu(tag = \"t\", content = \"c\")] enum E { A }", {}},
    });
}

// Exactly one field must remain after the unsuitable ones are passed over, and that field is
// marked. PhantomData never qualifies, whether written short or as a full path. Skipped fields
// drop out too, and for Deserialize so do fields with a default, which is why the same struct is
// accepted for one derive and refused for the other.
TEST(CheckTest, Transparent) {
    // Errors add up instead of stopping at the first: `from`, `into` and two candidate fields give
    // three, and no member is marked. Enums and unit structs are refused outright, while an empty
    // braced struct gets the message about having no field left. The short "#[" snippets check
    // only that the error points at the item's first attribute.
    run_cases({
        {"phantom fields are never transparent",
         Ser,
         "#[varnu(transparent)] struct S<T> { value: T, marker: PhantomData<T> }",
         {},
         {"value"}},
        {"phantom through a path, deserialize",
         De,
         "#[varnu(transparent)] struct S<T> { marker: std::marker::PhantomData<T>, value: T }",
         {},
         {"value"}},
        {"tuple struct", De, "#[varnu(transparent)] struct S(u8);", {}, {"0"}},
        {"default field: serialize accepts",
         Ser,
         "#[varnu(transparent)] struct S<T> { #[varnu(default)] value: T, marker: PhantomData<T> }",
         {},
         {"value"}},
        {"default field: deserialize refuses",
         De,
         "#[varnu(transparent)] struct S<T> { #[varnu(default)] value: T, marker: PhantomData<T> }",
         {{"#[varnu(transparent)] requires at least one field that is neither skipped nor has a default", "#["}}},
        {"skipped for serializing",
         Ser,
         "#[varnu(transparent)] struct S { #[varnu(skip_serializing)] a: u8, b: u8 }",
         {},
         {"b"}},
        {"nothing left to serialize",
         Ser,
         "#[varnu(transparent)] struct S { #[varnu(skip)] a: u8 }",
         {{"#[varnu(transparent)] requires at least one field that is not skipped", "#["}}},
        {"empty braced struct",
         Ser,
         "#[varnu(transparent)] struct S {}",
         {{"#[varnu(transparent)] requires at least one field that is not skipped", "#["}}},
        {"from, into and two fields: three errors, nothing marked",
         Ser,
         "#[varnu(transparent, from = \"A\", into = \"B\")] struct S { a: u8, b: u8 }",
         {{"#[varnu(transparent)] is not allowed with #[varnu(from = \"...\")]", "#["},
          {"#[varnu(transparent)] is not allowed with #[varnu(into = \"...\")]", "#["},
          {"#[varnu(transparent)] requires struct to have at most one transparent field", "#["}}},
        {"enum with try_from",
         De,
         "#[varnu(transparent, try_from = \"A\")] enum E { V(u8) }",
         {{"#[varnu(transparent)] is not allowed with #[varnu(try_from = \"...\")]", "#["},
          {"#[varnu(transparent)] is not allowed on an enum", "#["}}},
        {"unit struct",
         Ser,
         "#[varnu(transparent)] struct S;",
         {{"#[varnu(transparent)] is not allowed on a unit struct", "#["}}},
        {"not transparent marks nothing", Ser, "struct S(u8);", {}},
    });
}

// Either attribute alone is accepted. The conflict is reported under Deserialize even for a unit
// struct, which has no fields to convert.
TEST(CheckTest, FromAndTryFrom) {
    run_cases({
        {"both",
         De,
         "#[varnu(from = \"A\", try_from = \"B\")] struct S;",
         {{"#[varnu(from = \"...\")] and #[varnu(try_from = \"...\")] conflict with each other", "#["}}},
        {"one", De, "#[varnu(from = \"A\")] struct S;", {}},
    });
}

// Pins the order between groups by breaking several rules in one item. Two items are needed,
// because the first sequence covers struct rules and the second covers rules that apply to enums.
TEST(CheckTest, AllChecksRunInOrder) {
    // In the first row `from` and `try_from` each clash with `transparent` and then with each
    // other, which gives three of the six errors. In the second, variant A is skipped for
    // deserializing, but its field t is still compared with the tag.
    run_cases({
        {"getter, flatten, transparent, from/try_from",
         Ser,
         "#[varnu(transparent, from = \"A\", try_from = \"B\")] struct S(#[varnu(getter = \"g\", flatten)] u8, u8);",
         {{"#[varnu(getter = \"...\")] can only be used in structs that have #[varnu(remote = \"...\")]", "#[varnu(t"},
          {"#[varnu(flatten)] cannot be used on tuple structs", "#[varnu(g"},
          {"#[varnu(transparent)] is not allowed with #[varnu(from = \"...\")]", "#[varnu(t"},
          {"#[varnu(transparent)] is not allowed with #[varnu(try_from = \"...\")]", "#[varnu(t"},
          {"#[varnu(transparent)] requires struct to have at most one transparent field", "#[varnu(t"},
          {"#[varnu(from = \"...\")] and #[varnu(try_from = \"...\")] conflict with each other", "#[varnu(t"}}},
        {"identifier, skip attrs, internal tag in an enum",
         De,
         "#[varnu(tag = \"t\", field_identifier)] enum E { #[varnu(deserialize_with = \"f\", skip_deserializing)] "
         "A { t: u8 }, B }",
         {{"#[varnu(field_identifier)] may only contain unit variants", "#[varnu(d"},
          {"variant `A` cannot have both #[varnu(deserialize_with)] and #[varnu(skip_deserializing)]", "#[varnu(d"},
          {"variant field name `t` conflicts with internal tag", "#[varnu(t"}}},
    });
}

TEST(CheckTest, MemberMessage) {
    syntax::DefinitionNode item = parse_item("enum E { A(u8, u8), B { r#type: u8, plain: u8 } }");
    Ctxt cx;
    std::optional<Container> model = Container::from_ast(cx, item, DeriveKind::Serialize);
    // The returned errors are not examined, as this test is about the naming of members alone.
    cx.check();
    // Relies on the item being a valid enum: both the model and the enum pointer are dereferenced
    // without a test.
    const auto& variants = model->data.as_enum()->variants;
    using varnu_derive::internals::check::member_message;
    // Unnamed fields are shown as a hash sign and a zero-based index, without backticks.
    EXPECT_EQ(member_message(variants[0].fields[0]), "#0");
    EXPECT_EQ(member_message(variants[0].fields[1]), "#1");
    // Named fields are put in backticks and keep their raw prefix, so the message matches what the
    // user wrote.
    EXPECT_EQ(member_message(variants[1].fields[0]), "`r#type`");
    EXPECT_EQ(member_message(variants[1].fields[1]), "`plain`");
}

}  // namespace
