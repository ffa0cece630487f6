/*
 * Checks how `#[varnu(...)]` attributes on fields, and the variant attributes that reach them, are
 * turned into field models. As in the container tests, a source goes through `parse_item` and
 * `read_model`; the fields are then taken from `model.fields`, indexed first by field list and
 * then by field. Much of the code is about lifetimes: which ones a `borrow` key or a plain
 * reference type makes a field borrow, and which parts of a type are searched for them. One test
 * skips parsing and hands a hand-built token stream to `collect_lifetimes_from_tokens`. The last
 * test also applies steps that come after reading, `rename_by_rules` and `mark_transparent`, to
 * copies of the fields.
 */
#include <gtest/gtest.h>

#include "tests/unit/core/attr_test_support.h"

namespace {

using namespace attr_test;
using varnu_derive::internals::case_::RenameRule;

// Texts include the apostrophe and come out in the set's own order, not the order of the source. A
// field of type `(&'c u8, &'a u8, *const &'b u8)` is expected as `'a`, `'b`, `'c`, so expected
// lists have to be written sorted.
std::vector<std::string> lifetime_texts(const attr::LifetimeSet& set) {
    std::vector<std::string> texts;
    for (const syntax::LifetimeNode& lifetime : set) texts.push_back(lifetime.text());
    return texts;
}

// Rows have the same shape as in the container table: source, then messages with the start of the
// span, an optional repeat index from 0 and an optional end text. Borrow messages about the type
// itself span the whole field, from its attribute to the end of its type, whereas messages about
// the borrow text point at the string.
TEST(AttrFieldTest, MessagesAtTheirSpans) {
    // An unnamed field is called by its position, so the third one is `2`. For `'c + 'b` on a
    // field that has only `'a`, the message for `'b` comes first because the requested set is
    // sorted. Combined keys fill the slots of their parts: after `skip`, a `skip_serializing` is a
    // duplicate, and so is `deserialize_with` after `with`. Repeating `rename = "..."` gives one
    // message here and two on a container, because a field may have several deserialize names.
    run_error_cases({
        {"struct S { #[varnu(borrow)] a: u32 }",
         {{"field `a` has no lifetimes to borrow", "#[varnu(borrow)]", 0, "u32"}}},
        {"struct S(#[varnu(borrow)] u32, #[varnu(borrow)] pub Box<dyn Tr + 'a>, #[varnu(borrow)] fn(&'a str));",
         {{"field `0` has no lifetimes to borrow", "#[varnu(borrow)] u32", 0, "u32"},
          {"field `1` has no lifetimes to borrow", "#[varnu(borrow)] pub", 0, ">"},
          {"field `2` has no lifetimes to borrow", "#[varnu(borrow)] fn", 0, "(&'a str)"}}},
        {"struct S { #[varnu(borrow)] r#type: u32 }",
         {{"field `type` has no lifetimes to borrow", "#[varnu(borrow)]", 0, "u32"}}},
        {"struct S<'a> { #[varnu(borrow = \"'b\")] a: &'a str }",
         {{"field `a` does not have lifetime 'b", "#[varnu(borrow", 0, "str }"}}},
        {"struct S<'a> { #[varnu(borrow = \"'c + 'b\")] a: &'a str }",
         {{"field `a` does not have lifetime 'b", "#[varnu(borrow", 0, "str }"},
          {"field `a` does not have lifetime 'c", "#[varnu(borrow", 0, "str }"}}},
        {"struct S { #[varnu(borrow = \"'b\")] a: u8 }",
         {{"field `a` has no lifetimes to borrow", "#[varnu(borrow", 0, "u8"}}},
        {"struct S<'a> { #[varnu(borrow = \"\")] a: &'a str }", {{"at least one lifetime must be borrowed", "\"\""}}},
        {"struct S<'a> { #[varnu(borrow = \"'a + 'a\")] a: &'a str }",
         {{"duplicate borrowed lifetime `'a`", "\"'a + 'a\""}}},
        {"struct S<'a> { #[varnu(borrow = \"'a +\", borrow = \"a\", borrow = \"+'a\", borrow = \"'a 'b\")] a: &'a str "
         "}",
         {{"failed to parse borrowed lifetimes: \"'a +\"", "\"'a +\""},
          {"failed to parse borrowed lifetimes: \"a\"", "\"a\""},
          {"failed to parse borrowed lifetimes: \"+'a\"", "\"+'a\""},
          {"failed to parse borrowed lifetimes: \"'a 'b\"", "\"'a 'b\""}}},
        {"struct S<'a> { #[varnu(borrow = 5)] a: &'a str }",
         {{"expected varnu borrow attribute to be a string: `borrow = \"...\"`", "5"}}},
        {"struct S<'a> { #[varnu(borrow, borrow)] a: &'a str }", {{"duplicate varnu attribute `borrow`", "borrow", 1}}},
        {"struct S { #[varnu(default, default = \"f\")] a: u8 }",
         {{"duplicate varnu attribute `default`", "default", 1}}},
        {"struct S { #[varnu(skip, skip_serializing)] a: u8 }",
         {{"duplicate varnu attribute `skip_serializing`", "skip_serializing"}}},
        {"struct S { #[varnu(with = \"m\", deserialize_with = \"f\")] a: u8 }",
         {{"duplicate varnu attribute `deserialize_with`", "deserialize_with"}}},
        {"struct S { #[varnu(bound = \"T: A\")] #[varnu(bound = \"\")] a: u8 }",
         {{"duplicate varnu attribute `bound`", "bound", 1}, {"duplicate varnu attribute `bound`", "bound", 1}}},
        {"struct S { #[varnu(flatten, flatten, getter = \"g\", getter = \"h\")] a: u8 }",
         {{"duplicate varnu attribute `flatten`", "flatten", 1}, {"duplicate varnu attribute `getter`", "getter", 1}}},
        {"struct S { #[varnu(rename = \"a\", rename = \"b\", alias = \"a\")] a: u8 }",
         {{"duplicate varnu attribute `rename`", "rename", 1}}},
        {"struct S { #[varnu(flatten(x), getter, rename, skip = \"x\", other, tag = \"t\", rename_all = \"x\")] a: u8 "
         "}",
         {{"unknown varnu field attribute `flatten`", "flatten"},
          {"unknown varnu field attribute `getter`", "getter"},
          {"unknown varnu field attribute `rename`", "rename"},
          {"unknown varnu field attribute `skip`", "skip"},
          {"unknown varnu field attribute `other`", "other"},
          {"unknown varnu field attribute `tag`", "tag"},
          {"unknown varnu field attribute `rename_all`", "rename_all"}}},
        {"struct S { #[varnu(\"x\")] a: u8 }", {{"unexpected literal in varnu field attribute", "\"x\""}}},
        {"struct S { #[varnu(skip_serializing_if = \"a b\", getter = \"1\", default = \"f::<\")] a: u8 }",
         {{"failed to parse path: \"a b\"", "\"a b\""},
          {"failed to parse path: \"1\"", "\"1\""},
          {"failed to parse path: \"f::<\"", "\"f::<\""}}},
        {"struct S { #[varnu(bound = \"T\", bound(serialize = \"'a: \\\"\"))] a: u8 }",
         {{"*", "\"T\""}, {"*", "\"'a"}}},
        // A newtype variant's `borrow` is replayed on its field, after the
        // field's own entries.
        {"enum E<'a> { #[varnu(borrow)] A(#[varnu(borrow)] &'a str) }",
         {{"duplicate varnu attribute `borrow`", "borrow"}}},
        {"enum E<'a> { #[varnu(borrow(x))] A(&'a str) }", {{"unknown varnu field attribute `borrow`", "borrow"}}},
        {"enum E { #[varnu(borrow = \"'a\")] A(u8) }", {{"field `0` has no lifetimes to borrow", "u8", 0}}},
        // Recording order: a variant's messages, then its fields', then the
        // next variant.
        {"enum E { #[varnu(nope)] A { #[varnu(nope)] x: u8 }, #[varnu(nope)] B }",
         {{"unknown varnu variant attribute `nope`", "nope", 0},
          {"unknown varnu field attribute `nope`", "nope", 1},
          {"unknown varnu variant attribute `nope`", "nope", 2}}},
    });
}

// One field declaration with the lifetimes it must borrow and the function path it must end up
// with.
struct BorrowCase {
    std::string field;
    std::vector<std::string> lifetimes;
    // Empty means the field must have no `deserialize_with` at all, which the loop checks as
    // strictly as a present value.
    std::optional<std::string> deserialize_with;
};

// Ties together the three sources of a borrowed set: an explicit `borrow`, a requested list such
// as `borrow = "'a"`, and the implicit case of plain references.
TEST(AttrFieldTest, BorrowedLifetimes) {
    // Implicit borrowing is narrow: `&'a str`, `&'a [u8]` and one `Option` around either. `Vec<&'a
    // str>`, a doubled `Option` or `&'a mut str` borrow nothing unless asked to. A `Cow` needs the
    // `borrow` key; then `str` and `[u8]` contents also get a support function, while `Cow<'a,
    // String>` borrows without one. A `deserialize_with` or `with` given by the user wins over
    // that function, whichever key is written first.
    const std::vector<BorrowCase> cases = {
        {"#[varnu(borrow)] x: Cow<'a, str>", {"'a"}, "_varnu::__private::de::borrow_cow_str"},
        {"#[varnu(borrow)] x: std::borrow::Cow<'a, [u8]>", {"'a"}, "_varnu::__private::de::borrow_cow_bytes"},
        {"#[varnu(borrow, deserialize_with = \"f\")] x: Cow<'a, str>", {"'a"}, "f"},
        {"#[varnu(with = \"m\", borrow)] x: Cow<'a, str>", {"'a"}, "m::deserialize"},
        {"#[varnu(borrow)] x: Cow<'a, String>", {"'a"}, std::nullopt},
        {"#[varnu(borrow = \"'a\")] x: Cow<'a, str>", {"'a"}, "_varnu::__private::de::borrow_cow_str"},
        {"x: Cow<'a, str>", {}, std::nullopt},
        // Implicit borrowing.
        {"x: &'a str", {"'a"}, std::nullopt},
        {"x: &'a [u8]", {"'a"}, std::nullopt},
        {"x: Option<&'a str>", {"'a"}, std::nullopt},
        {"x: std::option::Option<&'a [u8]>", {"'a"}, std::nullopt},
        {"x: &str", {}, std::nullopt},
        {"x: &'a mut str", {}, std::nullopt},
        {"x: Vec<&'a str>", {}, std::nullopt},
        {"x: Box<&'a str>", {}, std::nullopt},
        {"x: Option<Option<&'a str>>", {}, std::nullopt},
        {"x: &'a String", {}, std::nullopt},
        {"x: &'a std::primitive::str", {}, std::nullopt},
        {"x: &'a [u16]", {}, std::nullopt},
        // A raw identifier is not the word it spells.
        {"x: &'a r#str", {}, std::nullopt},
        {"x: r#Option<&'a str>", {}, std::nullopt},
        {"#[varnu(borrow)] x: r#Cow<'a, str>", {"'a"}, std::nullopt},
        {"#[varnu(borrow)] x: Cow<'a, [r#u8]>", {"'a"}, std::nullopt},
        // Invisible groups are looked through; any path leads to `Cow`.
        {"#[varnu(borrow)] x: ::std::borrow::Cow<'a, str>", {"'a"}, "_varnu::__private::de::borrow_cow_str"},
        // What the collection walks.
        {"#[varnu(borrow)] x: Foo<'b, Bar<'a>>", {"'a", "'b"}, std::nullopt},
        {"#[varnu(borrow)] x: [&'a str; N]", {"'a"}, std::nullopt},
        {"#[varnu(borrow)] x: (&'c u8, &'a u8, *const &'b u8)", {"'a", "'b", "'c"}, std::nullopt},
        {"#[varnu(borrow)] x: <&'q T as Tr<'r>>::X", {"'q", "'r"}, std::nullopt},
        {"#[varnu(borrow)] x: Foo<Item = &'a str, N = 3>", {"'a"}, std::nullopt},
        {"#[varnu(borrow)] x: mac!(&'a str, ['b])", {"'a", "'b"}, std::nullopt},
        {"#[varnu(borrow)] x: &'a &'a (&'b str)", {"'a", "'b"}, std::nullopt},
        // Not walked: parenthesized arguments, associated-type bounds, const
        // arguments, array lengths, function pointers, impl-trait, `_`, `!`.
        {"#[varnu(borrow)] x: Fn(&'a str) -> &'b str", {}, std::nullopt},
        {"#[varnu(borrow)] x: Foo<Item: 'a, { 'b' }>", {}, std::nullopt},
        {"#[varnu(borrow)] x: [u8; { let _: &'a str; 1 }]", {}, std::nullopt},
        {"#[varnu(borrow)] x: (fn(&'a str), impl Tr<'b>, _, !)", {}, std::nullopt},
        {"#[varnu(borrow = \"'b + 'a\")] x: Foo<'a, 'b>", {"'a", "'b"}, std::nullopt},
        // The requested set stays even where it names a missing lifetime.
        {"#[varnu(borrow = \"'z\")] x: Foo<'a>", {"'z"}, std::nullopt},
    };
    for (const BorrowCase& c : cases) {
        // Declaring both `'a` and `'b` on the struct lets the rows share one frame. Some rows use
        // others, such as `'z` or `'q`, which the reader takes as they come.
        std::string source = "struct S<'a, 'b> { " + c.field + " }";
        syntax::DefinitionNode item = parse_item(source);
        // The errors are not checked here, since rows such as `borrow` on `Fn(&'a str) -> &'b str`
        // record one; their messages belong to MessagesAtTheirSpans.
        Model model = read_model(item);
        // The sizes are asserted from the outside in, because the indexing below would be out of
        // range if either level were empty.
        ASSERT_EQ(model.fields.size(), 1u);
        ASSERT_EQ(model.fields[0].size(), 1u) << source;
        const attr::Field& field = model.fields[0][0];
        EXPECT_EQ(lifetime_texts(field.borrowed_lifetimes()), c.lifetimes) << source;
        if (c.deserialize_with) {
            // Asserted before the path is dereferenced and printed. Comparing the printed form
            // lets a row state the path as plain text, such as `m::deserialize`.
            ASSERT_TRUE(field.deserialize_with()) << source;
            EXPECT_EQ(printed(*field.deserialize_with()), *c.deserialize_with) << source;
        } else {
            EXPECT_FALSE(field.deserialize_with()) << source;
        }
    }
}

// Looks at the structure and spans of the generated paths, which the text comparison in
// BorrowedLifetimes cannot see. The two fields cover the `str` and the `[u8]` function.
TEST(AttrFieldTest, CowSupportFunctionsAreWrittenAtTheCallSite) {
    const std::string source = "struct S<'a> { #[varnu(borrow)] x: Cow<'a, str>, #[varnu(borrow)] y: Cow<'a, [u8]> }";
    syntax::DefinitionNode item = parse_item(source);
    Model model = read_model(item);
    ASSERT_TRUE(model.errors.empty());
    for (const attr::Field& field : model.fields[0]) {
        ASSERT_TRUE(field.deserialize_with());
        const syntax::PathExprNode& path = *field.deserialize_with();
        // The path is a plain relative one: no `<T as Trait>` part and no leading `::`, just the
        // four names `_varnu`, `__private`, `de` and the function.
        EXPECT_FALSE(path.qself.has_value());
        EXPECT_FALSE(path.path.leading_colon.has_value());
        EXPECT_EQ(path.path.segments.size(), 4u);
        // The path is turned back into tokens so that the separators are checked along with the
        // names. A single `:` that kept the span of the user's `Cow` would go unnoticed if only
        // the segments were looked at.
        tokens::TokenStream printed_tokens = tokens::tokens_of(path);
        EXPECT_EQ(printed_tokens.size(), 10u);  // four names and three `::` of two `:` each
        for (const tokens::TokenTree& tree : printed_tokens.trees) EXPECT_TRUE(tree.span().is_call_site());
    }
}

TEST(AttrFieldTest, LifetimeTokensInMacros) {
    // A `'` joined to an identifier is a lifetime; one followed by anything
    // else, or standing alone at the end, gives nothing.
    tokens::TokenStream stream;
    // Each token gets its own span number so that a result can be traced to the token it came
    // from. Of the apostrophes placed directly in this stream, only the one at span 1 qualifies:
    // the one at 3 is not joint, the one at 5 is followed by a literal, and the one at 12 ends the
    // stream.
    stream.push(tokens::make_punct('\'', tokens::Spacing::Joint, tokens::Span{1}));
    stream.push(tokens::make_ident("a", tokens::Span{2}));
    stream.push(tokens::make_punct('\'', tokens::Spacing::Alone, tokens::Span{3}));
    stream.push(tokens::make_ident("b", tokens::Span{4}));
    stream.push(tokens::make_punct('\'', tokens::Spacing::Joint, tokens::Span{5}));
    stream.push(tokens::Literal{"1", tokens::Span{6}});
    // An identifier after the literal checks that the apostrophe at 5 is given up once `1` follows
    // it, and does not wait for the next identifier to form `'c`.
    stream.push(tokens::make_ident("c", tokens::Span{7}));
    // The bracketed group shows that nested tokens are searched as well. It gives `'d` and ends
    // with a lone joint apostrophe, so the end of a group is tested separately from the end of the
    // whole stream.
    tokens::TokenStream inner;
    inner.push(tokens::make_punct('\'', tokens::Spacing::Joint, tokens::Span{8}));
    inner.push(tokens::make_ident("d", tokens::Span{9}));
    inner.push(tokens::make_punct('\'', tokens::Spacing::Joint, tokens::Span{10}));
    stream.push(tokens::make_group(tokens::Delimiter::Bracket, inner, tokens::Span{11}));
    stream.push(tokens::make_punct('\'', tokens::Spacing::Joint, tokens::Span{12}));

    attr::LifetimeSet set;
    attr::collect_lifetimes_from_tokens(stream, set);
    // Six apostrophes went in and two lifetimes come out, one from the outer level and one from
    // the group.
    EXPECT_EQ(lifetime_texts(set), (std::vector<std::string>{"'a", "'d"}));
    ASSERT_FALSE(set.empty());
    // `'a` sorts before `'d`, so it is the first element. Its apostrophe keeps span 1, the
    // punctuation token's own, and not span 2 of the identifier.
    EXPECT_EQ(set.begin()->apostrophe.span, tokens::Span{1});
}

// A field that is not deserialized still needs a value from somewhere, and where it comes from
// depends on whether the container has a default.
TEST(AttrFieldTest, DefaultsThatDependOnTheContainer) {
    struct Case {
        std::string container_attrs;
        std::string field_attrs;
        attr::Default::Kind expected;
    };
    // `skip` and `skip_deserializing` fall back to the type's default when neither the field nor
    // the container names one. A function on the field is kept, so `skip, default = "f"` stays
    // Function. With `default` or `default = "g"` on the container the field stays at None,
    // leaving the value to the container. `skip_serializing` alone changes nothing, because the
    // field is still read.
    const std::vector<Case> cases = {
        {"", "#[varnu(skip_deserializing)]", attr::Default::Kind::TypeDefault},
        {"", "#[varnu(skip)]", attr::Default::Kind::TypeDefault},
        {"", "#[varnu(skip, default = \"f\")]", attr::Default::Kind::Function},
        {"", "#[varnu(skip_serializing)]", attr::Default::Kind::None},
        {"#[varnu(default)]", "#[varnu(skip)]", attr::Default::Kind::None},
        {"#[varnu(default = \"g\")]", "#[varnu(skip_deserializing)]", attr::Default::Kind::None},
        {"", "#[varnu(default)]", attr::Default::Kind::TypeDefault},
    };
    for (const Case& c : cases) {
        std::string source = c.container_attrs + " struct S { " + c.field_attrs + " a: u8 }";
        syntax::DefinitionNode item = parse_item(source);
        Model model = read_model(item);
        EXPECT_TRUE(model.errors.empty()) << source;
        EXPECT_EQ(model.fields[0][0].default_().kind, c.expected) << source;
    }
}

// Three fields share the work: `a` uses the word and string forms, `b` the list forms and the
// separate function keys, and `c_d` has no attributes, so that the renaming rules have something
// to act on.
TEST(AttrFieldTest, EveryKeyInEveryFormIsAccepted) {
    // Keys that fill the same slot are kept on different fields: `with` is on `a`, while
    // `serialize_with` and `deserialize_with` are on `b`. Together on one field they would be
    // duplicates.
    const std::string source =
        "struct S<'a, T> {\n"
        "  #[varnu(rename = \"r\", alias = \"x\", default, skip_serializing, skip_deserializing)]\n"
        "  #[varnu(skip_serializing_if = \"Option::is_none\", with = \"m\", bound = \"T: A\", borrow, getter = "
        "\"Self::get\", flatten)]\n"
        "  a: &'a str,\n"
        "  #[varnu(rename(serialize = \"s\", deserialize = \"d1\", deserialize = \"d2\"), default = \"<T as "
        "Default>::default\", skip)]\n"
        "  #[varnu(serialize_with = \"f\", deserialize_with = \"g\", bound(serialize = \"T: B\", deserialize = "
        "\"\"))]\n"
        "  #[varnu(borrow = \"'a\")]\n"
        "  b: &'a str,\n"
        "  c_d: u8,\n"
        "}";
    syntax::DefinitionNode item = parse_item(source);
    Model model = read_model(item);
    expect_errors(source, model.errors, {});
    ASSERT_EQ(model.fields[0].size(), 3u);
    const attr::Field& a = model.fields[0][0];
    EXPECT_EQ(a.name().serialize_name(), "r");
    // The alias list contains the deserialize name itself, so `rename = "r", alias = "x"` gives
    // both `r` and `x`.
    EXPECT_EQ(a.aliases(), (std::vector<std::string>{"r", "x"}));
    EXPECT_EQ(a.default_().kind, attr::Default::Kind::TypeDefault);
    EXPECT_TRUE(a.skip_serializing() && a.skip_deserializing() && a.flatten());
    EXPECT_FALSE(a.transparent());
    // Nothing wrote `serialize_with` or `deserialize_with` on this field; both are present because
    // `with = "m"` fills them, the first one as `m::serialize`.
    ASSERT_TRUE(a.skip_serializing_if() && a.getter() && a.serialize_with() && a.deserialize_with());
    EXPECT_EQ(printed(*a.skip_serializing_if()), "Option::is_none");
    EXPECT_EQ(printed(*a.getter()), "Self::get");
    EXPECT_EQ(printed(*a.serialize_with()), "m::serialize");
    ASSERT_TRUE(a.ser_bound() && a.de_bound());
    EXPECT_EQ(lifetime_texts(a.borrowed_lifetimes()), (std::vector<std::string>{"'a"}));

    const attr::Field& b = model.fields[0][1];
    EXPECT_EQ(b.name().serialize_name(), "s");
    // When `deserialize` is repeated in the list, the first value becomes the name and the later
    // ones are only accepted as aliases: `d1` is the name, `d1` and `d2` are both in the list.
    EXPECT_EQ(b.name().deserialize_name(), "d1");
    EXPECT_EQ(b.aliases(), (std::vector<std::string>{"d1", "d2"}));
    EXPECT_EQ(b.default_().kind, attr::Default::Kind::Function);
    // `<T as Default>::default` has a qualified-self part, which shows that a default may be a
    // full expression path and not just a plain one. `skip` on the same field does not replace it.
    ASSERT_TRUE(b.default_().function && b.default_().function->qself.has_value());
    EXPECT_EQ(printed(*b.serialize_with()), "f");
    EXPECT_EQ(printed(*b.deserialize_with()), "g");
    ASSERT_TRUE(b.ser_bound() && b.de_bound());
    EXPECT_EQ(b.ser_bound()->size(), 1u);
    // Empty but present: `deserialize = ""` states that there are no predicates, while the
    // serialize side of the same list has one.
    EXPECT_TRUE(b.de_bound()->empty());

    // Struct fields take the container's rules, only where not renamed.
    attr::Field c = model.fields[0][2];
    // The first rule is for serialize and the second for deserialize. `c_d` becomes `CD` in
    // PascalCase and `C-D` in SCREAMING-KEBAB-CASE, so swapped rules would show up.
    c.rename_by_rules({RenameRule::PascalCase, RenameRule::ScreamingKebabCase});
    EXPECT_EQ(c.name().serialize_name(), "CD");
    EXPECT_EQ(c.name().deserialize_name(), "C-D");
    // The old name `c_d` is gone from the list and the renamed one took its place; otherwise the
    // field would still answer to a name the container's rule has replaced.
    EXPECT_EQ(c.aliases(), (std::vector<std::string>{"C-D"}));
    attr::Field renamed = model.fields[0][1];
    // Upper case would turn `s` into `S` and `d1` into `D1`, so the unchanged names prove that an
    // explicit rename on either side keeps the rule away from it.
    renamed.rename_by_rules({RenameRule::UpperCase, RenameRule::UpperCase});
    EXPECT_EQ(renamed.name().serialize_name(), "s");
    EXPECT_EQ(renamed.name().deserialize_name(), "d1");
    // The flag is not set by a field key; it is false after reading, as checked on `a`, until this
    // call sets it.
    c.mark_transparent();
    EXPECT_TRUE(c.transparent());
}

}  // namespace
