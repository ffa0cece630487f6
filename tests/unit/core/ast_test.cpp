/*
 * Checks how a parsed item becomes the derive's input model: shapes, members, names, flags and
 * reported errors. Except for the last test, which looks at the syntax tree directly, the tests
 * parse a line of Rust, build a `Container` from it with a fresh `Ctxt` and read the errors back
 * through `check()`. The model points into the parsed item, so the item has to stay alive and in
 * place as long as the model is used.
 */
#include "src/internals/ast.h"
#include "src/internals/ungroup.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/syntax/parse.h"
#include "platform/tokens/lexer.h"
#include "tests/unit/core/item_test_support.h"

namespace {

using item_test::parse_item;

using varnu_derive::internals::Ctxt;
using varnu_derive::internals::DeriveKind;
using varnu_derive::internals::ast::Container;
using varnu_derive::internals::ast::Field;
using varnu_derive::internals::ast::Shape;

std::vector<std::string> messages(std::vector<tokens::SpannedError> errors) {
    std::vector<std::string> out;
    for (const auto& e : errors) out.push_back(e.message);
    return out;
}

// A field's member as text: its name, or its position.
std::string member_text(const Field& field) {
    if (const auto* ident = syntax::get_if<tokens::Ident>(&field.member.value)) return ident->text;
    const auto& index = syntax::get<syntax::TupleIndex>(field.member.value);
    EXPECT_TRUE(index.span.is_call_site()) << "a position carries the call site";
    return std::to_string(index.index);
}

std::vector<std::string> members(const std::vector<Field>& fields) {
    std::vector<std::string> out;
    for (const Field& f : fields) out.push_back(member_text(f));
    return out;
}

struct ShapeCase {
    const char* item;
    Shape shape;
    std::vector<std::string> members;
};

TEST(InputModelTest, StructShapes) {
    // A single parenthesized field is a newtype; none, or more than one, is a tuple; braces give a
    // struct whatever the count. A skipped field still counts: the item with `u16` skipped remains
    // a tuple with the members "0", "1" and "2". The raw `r#type` is listed without its prefix.
    const std::vector<ShapeCase> cases = {
        {"struct S;", Shape::Unit, {}},
        {"struct S();", Shape::Tuple, {}},
        {"struct S(u8);", Shape::Newtype, {"0"}},
        {"struct S(u8, #[varnu(skip)] u16, u32);", Shape::Tuple, {"0", "1", "2"}},
        {"struct S {}", Shape::Struct, {}},
        {"struct S { a: u8 }", Shape::Struct, {"a"}},
        {"struct S<T> where T: Copy { pub a: T, r#type: u8, }", Shape::Struct, {"a", "type"}},
    };
    for (const ShapeCase& c : cases) {
        syntax::DefinitionNode item = parse_item(c.item);
        Ctxt cx;
        std::optional<Container> model = Container::from_ast(cx, item, DeriveKind::Serialize);
        EXPECT_TRUE(cx.check().empty()) << c.item;
        ASSERT_TRUE(model.has_value()) << c.item;
        const auto* data = model->data.as_struct();
        ASSERT_NE(data, nullptr) << c.item;
        EXPECT_EQ(data->shape, c.shape) << c.item;
        EXPECT_EQ(members(data->fields), c.members) << c.item;
        EXPECT_EQ(model->ident.text, "S");
        // Addresses are compared, not contents: the model has to refer to the very nodes of
        // `item`, not to copies.
        EXPECT_EQ(model->source, &item);
        EXPECT_EQ(model->generics, &item.generics);
        for (std::size_t i = 0; i < data->fields.size(); ++i) {
            const auto* list = syntax::get<syntax::StructBody>(item.body).fields.fields();
            EXPECT_EQ(data->fields[i].source, &(*list)[i]) << c.item;
            EXPECT_EQ(data->fields[i].ty, &(*list)[i].ty) << c.item;
        }
    }
}

TEST(InputModelTest, EnumVariantsUseTheSameShapes) {
    // The empty `B()` and `E {}` stay a tuple and a struct rather than becoming units, and the
    // discriminant `= 3` on `F` has no effect on its shape.
    syntax::DefinitionNode item = parse_item("enum E { A, B(), C(u8), D(u8, u16), E {}, F { x: u8, y: u8 } = 3 }");
    Ctxt cx;
    std::optional<Container> model = Container::from_ast(cx, item, DeriveKind::Deserialize);
    EXPECT_TRUE(cx.check().empty());
    ASSERT_TRUE(model.has_value());
    const auto* data = model->data.as_enum();
    ASSERT_NE(data, nullptr);
    struct Expected {
        const char* ident;
        Shape shape;
        std::vector<std::string> members;
    };
    const std::vector<Expected> expected = {
        {"A", Shape::Unit, {}},          {"B", Shape::Tuple, {}},  {"C", Shape::Newtype, {"0"}},
        {"D", Shape::Tuple, {"0", "1"}}, {"E", Shape::Struct, {}}, {"F", Shape::Struct, {"x", "y"}},
    };
    ASSERT_EQ(data->variants.size(), expected.size());
    const auto& nodes = syntax::get<syntax::EnumBody>(item.body).variants;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(data->variants[i].ident.text, expected[i].ident);
        EXPECT_EQ(data->variants[i].shape, expected[i].shape) << expected[i].ident;
        EXPECT_EQ(members(data->variants[i].fields), expected[i].members) << expected[i].ident;
        EXPECT_EQ(data->variants[i].source, &nodes[i]);
    }

    // `all_fields` joins the variants in order: `A`, `B` and `E` add nothing, `C` gives "0", `D`
    // gives "0" and "1", and `F` gives "x" and "y".
    std::vector<std::string> all;
    for (const Field* f : model->data.all_fields()) all.push_back(member_text(*f));
    EXPECT_EQ(all, (std::vector<std::string>{"0", "0", "1", "x", "y"}));
}

TEST(InputModelTest, ContainerRenameRulesRenameVariantsNotTheirFields) {
    // A `rename_all` reaches one level down: the enum's turns `FirstOne` into `first-one` but
    // leaves `inner_field` alone, and the one on `SecondOne` changes that variant's field to
    // `INNER_FIELD` while its own name still follows the enum, `second-one`. An explicit `rename`
    // wins over the enum's rule, so `ThirdOne` is `kept`, not `third-one`.
    syntax::DefinitionNode item = parse_item(
        "#[varnu(rename_all = \"kebab-case\")] enum E { "
        "FirstOne { inner_field: u8 }, "
        "#[varnu(rename_all = \"UPPERCASE\")] SecondOne { inner_field: u8 }, "
        "#[varnu(rename = \"kept\")] ThirdOne }");
    Ctxt cx;
    std::optional<Container> model = Container::from_ast(cx, item, DeriveKind::Serialize);
    EXPECT_TRUE(cx.check().empty());
    ASSERT_TRUE(model.has_value());
    const auto& variants = model->data.as_enum()->variants;
    ASSERT_EQ(variants.size(), 3u);
    EXPECT_EQ(variants[0].attrs.name().serialize_name(), "first-one");
    EXPECT_EQ(variants[0].fields[0].attrs.name().serialize_name(), "inner_field");
    EXPECT_EQ(variants[1].attrs.name().serialize_name(), "second-one");
    EXPECT_EQ(variants[1].fields[0].attrs.name().serialize_name(), "INNER_FIELD");
    EXPECT_EQ(variants[2].attrs.name().serialize_name(), "kept");
}

TEST(InputModelTest, StructRenameRulesRenameFieldsNotGivenExplicitly) {
    syntax::DefinitionNode item = parse_item(
        "#[varnu(rename_all = \"camelCase\")] struct S { first_field: u8, #[varnu(rename = \"x_y\")] second: u8 }");
    Ctxt cx;
    std::optional<Container> model = Container::from_ast(cx, item, DeriveKind::Deserialize);
    EXPECT_TRUE(cx.check().empty());
    const auto& fields = model->data.as_struct()->fields;
    // Both names follow the container's rule, though the model is built for Deserialize alone.
    EXPECT_EQ(fields[0].attrs.name().serialize_name(), "firstField");
    EXPECT_EQ(fields[0].attrs.name().deserialize_name(), "firstField");
    // Had the rule been applied to the explicit name as well, `x_y` would have come out as `xY`.
    EXPECT_EQ(fields[1].attrs.name().serialize_name(), "x_y");
}

TEST(InputModelTest, FlattenAnywhereMarksTheContainer) {
    // One flattened field is enough, even in a later variant: `rest` in `B` marks the whole enum
    // though `A` has none.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"struct S { a: u8 }", false},
        {"struct S { #[varnu(flatten)] a: M }", true},
        {"enum E { A { x: u8 }, B { #[varnu(flatten)] rest: M } }", true},
        {"enum E { A { x: u8 }, B(u8) }", false},
    };
    for (const auto& [text, flattened] : cases) {
        syntax::DefinitionNode item = parse_item(text);
        Ctxt cx;
        std::optional<Container> model = Container::from_ast(cx, item, DeriveKind::Deserialize);
        EXPECT_TRUE(cx.check().empty()) << text;
        EXPECT_EQ(model->attrs.has_flatten(), flattened) << text;
    }
}

TEST(InputModelTest, HasGetterLooksAtEveryField) {
    // Both items set `remote`, so that attribute cannot be what sets the flag. The getter sits on
    // the second field, which a look at the first alone would miss.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"#[varnu(remote = \"R\")] struct S { a: u8, #[varnu(getter = \"R::b\")] b: u8 }", true},
        {"#[varnu(remote = \"R\")] struct S { a: u8 }", false},
    };
    for (const auto& [text, getter] : cases) {
        syntax::DefinitionNode item = parse_item(text);
        Ctxt cx;
        std::optional<Container> model = Container::from_ast(cx, item, DeriveKind::Serialize);
        EXPECT_TRUE(cx.check().empty()) << text;
        EXPECT_EQ(model->data.has_getter(), getter) << text;
    }
}

TEST(InputModelTest, UnionIsRefusedAfterTheContainerAttributeErrors) {
    // Two attributes are unknown, but the one on field `b` is not reported: the union is refused
    // before its fields are examined.
    const std::string text = "#[varnu(unknown_key)] union U { a: u8, #[varnu(also_unknown)] b: u16 }";
    syntax::DefinitionNode item = parse_item(text);
    Ctxt cx;
    std::optional<Container> model = Container::from_ast(cx, item, DeriveKind::Serialize);
    EXPECT_FALSE(model.has_value());
    std::vector<tokens::SpannedError> errors = cx.check();
    EXPECT_EQ(messages(errors), (std::vector<std::string>{"unknown varnu container attribute `unknown_key`",
                                                          "Varnu does not support derive for unions"}));
    ASSERT_EQ(errors.size(), 2u);
    // Test spans are byte offsets plus one: the `#` at offset 0 has span 1, and the `{` at offset
    // 30 has span 31.
    EXPECT_EQ(errors[1].start, tokens::Span{1}) << "from the first outer attribute";
    // to the brace group, whose test span is its opening brace
    EXPECT_EQ(errors[1].end, tokens::Span{static_cast<std::uint32_t>(text.find('{') + 1)});
}

TEST(InputModelTest, ErrorsFollowTheOrderOfWork) {
    // Work goes depth first: a variant's own attributes, then its fields, then the next variant,
    // hence `f1` and `f2` before `v2`. No error stops the walk, so all six are collected.
    syntax::DefinitionNode item = parse_item(
        "#[varnu(c1)] enum E { #[varnu(v1)] A { #[varnu(f1)] a: u8, #[varnu(f2)] b: u8 }, "
        "#[varnu(v2)] B(#[varnu(f3)] u8) }");
    Ctxt cx;
    Container::from_ast(cx, item, DeriveKind::Serialize);
    EXPECT_EQ(messages(cx.check()), (std::vector<std::string>{
                                        "unknown varnu container attribute `c1`",
                                        "unknown varnu variant attribute `v1`",
                                        "unknown varnu field attribute `f1`",
                                        "unknown varnu field attribute `f2`",
                                        "unknown varnu variant attribute `v2`",
                                        "unknown varnu field attribute `f3`",
                                    }));
}

TEST(InputModelTest, InvisibleGroupsAreLookedThrough) {
    // A type that a macro passed on arrives in a None-delimited group.
    tokens::TokenStream slice;
    // Built by hand from the inside out, because Rust source has no spelling for a None-delimited
    // group: first `u8`, then `[u8]`, then a None group around it.
    slice.push(tokens::make_ident("u8"));
    tokens::TokenStream grouped;
    grouped.push(tokens::make_group(tokens::Delimiter::Bracket, slice));
    tokens::TokenStream twice;
    twice.push(tokens::make_group(tokens::Delimiter::None, grouped));

    tokens::TokenStream fields;
    // A second None group goes around the first, so removing just one layer would not reach the
    // slice.
    fields.push(tokens::make_group(tokens::Delimiter::None, twice));
    tokens::TokenStream input;
    input.push(tokens::make_ident("struct"));
    input.push(tokens::make_ident("S"));
    input.push(tokens::make_group(tokens::Delimiter::Parenthesis, fields));
    input.push(tokens::make_punct(';'));
    syntax::ParseResult<syntax::DefinitionNode> parsed = syntax::parse_definition(input);
    ASSERT_TRUE(std::holds_alternative<syntax::DefinitionNode>(parsed));
    const auto& item = std::get<syntax::DefinitionNode>(parsed);
    const auto& ty = (*syntax::get<syntax::StructBody>(item.body).fields.fields())[0].ty;
    // The parser keeps the group as a node of its own; seeing through it is left to `ungroup`,
    // which must peel off both layers to arrive at the slice.
    EXPECT_TRUE(syntax::holds_alternative<syntax::TypeGroup>(ty.kind));
    EXPECT_TRUE(syntax::holds_alternative<syntax::TypeSlice>(varnu_derive::internals::ungroup(ty).kind));
}

}  // namespace
