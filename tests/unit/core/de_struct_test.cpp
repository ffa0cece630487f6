// The struct bodies of the Deserialize generator, called directly: the
// dispatch of each shape and context, the parts of the map and sequence
// visitors that end-to-end tests cannot see (spans, the forms chosen), and
// the variant forms that enum bodies use.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/syntax/construct.h"
#include "platform/syntax/parse.h"
#include "platform/tokens/lexer.h"
#include "src/de/braced_struct.h"
#include "src/de/front.h"
#include "src/de/map_visitor.h"
#include "src/de/sequence.h"
#include "tests/unit/core/token_text.h"

namespace {

namespace de = varnu_derive::de;
namespace ast = varnu_derive::internals::ast;
using varnu_derive::fragment::Fragment;

// An item with its model and parameters; the model borrows the item.
struct Model {
    // Kept so that at() can turn a span back into the characters it points to.
    std::string text;
    // The container refers into this node, so it is declared first and destroyed after it.
    // Reordering these members would break that.
    syntax::DefinitionNode item;
    // Optional because the container can only be built once the item has been parsed, inside the
    // constructor body.
    std::optional<ast::Container> cont;
    std::optional<de::Parameters> params;

    // Runs the whole front half: lexing, parsing, the container model and the parameters. Invalid
    // source makes std::get throw bad_variant_access, which fails the test at once.
    explicit Model(std::string source) : text(std::move(source)) {
        tokens::LexResult lexed = tokens::lex_numbered(text);
        syntax::ParseResult<syntax::DefinitionNode> parsed =
            syntax::parse_definition(std::get<tokens::TokenStream>(lexed));
        item = std::get<syntax::DefinitionNode>(std::move(parsed));
        varnu_derive::internals::Ctxt cx;
        // Built from the member `item` and not from the local parse result, which is gone when the
        // constructor returns.
        cont = ast::Container::from_ast(cx, item, varnu_derive::internals::DeriveKind::Deserialize);
        // Has to run before the constructor ends, or the destructor of cx would throw. A model
        // error is recorded without stopping the test.
        EXPECT_TRUE(cx.check().empty()) << text;
        params.emplace(*cont);
    }
    // A copied container would still refer to the item of the original. Declaring this also
    // suppresses the implicit move, so a Model stays where it was built.
    Model(const Model&) = delete;

    // For an enum these are the fields of the first variant, whichever variant a case names. Enum
    // items in the tables therefore put the variant under test first, and need at least one.
    const std::vector<ast::Field>& fields() const {
        if (const auto* s = cont->data.as_struct()) return s->fields;
        return cont->data.as_enum()->variants.front().fields;
    }

    // The source text at a token's span.
    std::string at(tokens::Span span, std::size_t width) const {
        // Handles count characters from 1, so handle 8 in `struct S;` is offset 7, the `S`. Call
        // site tokens have no place in the text and get a marker that no source slice equals.
        return span.is_call_site() ? "<call site>" : text.substr(span.handle - 1, width);
    }
};

// Works for every form of fragment, since each holds tokens, but the form itself is lost. Tests
// that care about it check the variant separately.
std::string text_of(const Fragment& fragment) {
    return std::visit([](const auto& piece) { return token_text::spaced(piece.tokens); }, fragment.value);
}

bool is_block(const Fragment& fragment) { return std::holds_alternative<Fragment::Block>(fragment.value); }

bool contains(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// The first token tree with the given identifier text, searched depth first.
const tokens::TokenTree* find_ident(const tokens::TokenStream& stream, const std::string& ident) {
    // A group is searched before the trees that follow it, so the result is the first match in
    // printed order. The pointer leads into the given stream, which has to outlive its use.
    for (const tokens::TokenTree& tree : stream.trees) {
        if (const auto* i = tree.ident(); i != nullptr && i->text == ident) return &tree;
        if (const auto* g = tree.group()) {
            if (const tokens::TokenTree* found = find_ident(g->stream, ident)) return found;
        }
    }
    return nullptr;
}

// Shared by the braced and the tuple tests. An empty variant means the struct itself, and an empty
// deserializer means that the body reads from its usual source, `__deserializer` or `__variant`.
struct DispatchCase {
    const char* name;
    const char* item;
    std::optional<const char*> variant;  // read as this struct variant
    std::optional<const char*> deserializer;
    // Read by the braced test only; the tuple generator is called without it.
    de::Untagged untagged;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

std::optional<tokens::TokenStream> deserializer_of(const DispatchCase& c) {
    // An absent name has to stay absent: an empty stream would count as a deserializer that was
    // given.
    if (!c.deserializer) return std::nullopt;
    return tokens::TokenStream{{tokens::TokenTree(tokens::make_ident(*c.deserializer))}};
}

void expect_pieces(const DispatchCase& c, const Fragment& body) {
    // The assertion leaves only this helper, so the caller's loop still goes on to the remaining
    // cases.
    ASSERT_TRUE(is_block(body)) << c.name;
    const std::string text = text_of(body);
    for (const std::string& piece : c.present) EXPECT_TRUE(contains(text, piece)) << c.name << ": " << piece;
    for (const std::string& piece : c.absent) EXPECT_FALSE(contains(text, piece)) << c.name << ": " << piece;
}

// The entry call depends on three things. A given deserializer leads to deserialize_any, a variant
// without one goes through VariantAccess, and a plain struct calls deserialize_struct, or
// deserialize_map once a field is flattened. Flattening also removes FIELDS and visit_seq, and
// counts for the enum as a whole: V has only `a`, yet the flattened field in W changes how V is
// read.
TEST(DeserializeStructTest, BracedDispatchByContext) {
    // The seed impl is what lets newtype_variant_seed take the visitor. It is expected for
    // variants of an enum with a flattened field, even where a deserializer is given and
    // deserialize_any is called.
    const std::string seed = "impl < 'de > _varnu :: de :: DeserializeSeed < 'de > for __Visitor < 'de >";
    const std::vector<DispatchCase> cases = {
        {"struct form",
         "#[varnu(rename = \"Renamed\")] struct S { a: u8, #[varnu(alias = \"b\")] z: u8 }",
         std::nullopt,
         std::nullopt,
         de::Untagged::No,
         {"const FIELDS : & 'static [& 'static str] = & [\"a\" , \"z\"] ;",
          "_varnu :: Deserializer :: deserialize_struct (__deserializer , \"Renamed\" , FIELDS , __Visitor {",
          "fn visit_seq", "\"struct S\""},
         {seed}},
        {"map form: no FIELDS, no visit_seq",
         "struct S { a: u8, #[varnu(flatten)] rest: M }",
         std::nullopt,
         std::nullopt,
         de::Untagged::No,
         {"_varnu :: Deserializer :: deserialize_map (__deserializer , __Visitor {"},
         {"FIELDS", "fn visit_seq", seed}},
        {"struct variant",
         "enum E { V { a: u8 } }",
         "V",
         std::nullopt,
         de::Untagged::No,
         {"_varnu :: de :: VariantAccess :: struct_variant (__variant , FIELDS , __Visitor {",
          "\"struct variant E::V\"", "fn visit_seq", "_varnu :: __private :: Ok (E :: V {"},
         {seed}},
        {"struct variant of an enum with a flattened field anywhere",
         "enum E { V { a: u8 }, W { #[varnu(flatten)] rest: M } }",
         "V",
         std::nullopt,
         de::Untagged::No,
         {"_varnu :: de :: VariantAccess :: newtype_variant_seed (__variant , __Visitor {", seed,
          "_varnu :: Deserializer :: deserialize_map (__deserializer , self)"},
         {"FIELDS", "fn visit_seq"}},
        {"internally tagged variant",
         "enum E { V { a: u8 } }",
         "V",
         "content",
         de::Untagged::No,
         {"_varnu :: Deserializer :: deserialize_any (content , __Visitor {", "fn visit_seq", "const FIELDS"},
         {seed}},
        {"untagged variant: no visit_seq, FIELDS kept",
         "enum E { V { a: u8 } }",
         "V",
         "content",
         de::Untagged::Yes,
         {"_varnu :: Deserializer :: deserialize_any (content , __Visitor {", "const FIELDS"},
         {"fn visit_seq", seed}},
        {"internally tagged variant with a flattened field: the seed all the same",
         "enum E { V { #[varnu(flatten)] rest: M } }",
         "V",
         "content",
         de::Untagged::No,
         {"_varnu :: Deserializer :: deserialize_any (content , __Visitor {", seed},
         {"FIELDS", "fn visit_seq"}},
        {"every field skipped: the sequence is not read",
         "struct S { #[varnu(skip_deserializing)] a: u8 }",
         std::nullopt,
         std::nullopt,
         de::Untagged::No,
         {"fn visit_seq < __A > (self , _ : __A)", "const FIELDS : & 'static [& 'static str] = & [] ;"},
         {"mut __seq"}},
        {"expecting text for struct and variant alike",
         "#[varnu(expecting = \"something\")] enum E { V { a: u8 } }",
         "V",
         std::nullopt,
         de::Untagged::No,
         {"write_str (__formatter , \"something\")", "& \"something\")"},
         {"struct variant"}},
    };
    for (const DispatchCase& c : cases) {
        const Model m(c.item);
        std::optional<tokens::Ident> variant;
        if (c.variant) variant = tokens::make_ident(*c.variant);
        // The name and the fields are passed separately, so they agree only because the named
        // variant is the first one in each item.
        const Fragment body =
            de::deserialize_struct(variant, *m.params, m.fields(), m.cont->attrs, deserializer_of(c), c.untagged);
        expect_pieces(c, body);
    }
}

// A skipped field is left out of the length but keeps its place in the constructor: S(u8, skipped,
// u8) asks for 2usize, fills __field1 from Default and still builds S from three values. A struct
// with one field takes the newtype route, while a given deserializer sends a variant to
// deserialize_tuple instead of tuple_variant.
TEST(DeserializeStructTest, TupleDispatchByContext) {
    const std::vector<DispatchCase> cases = {
        {"tuple struct, length of the fields read",
         "#[varnu(rename = \"T\")] struct S(u8, #[varnu(skip_deserializing)] u8, u8);",
         std::nullopt,
         std::nullopt,
         de::Untagged::No,
         {"_varnu :: Deserializer :: deserialize_tuple_struct (__deserializer , \"T\" , 2usize , __Visitor {",
          "\"tuple struct S with 2 elements\"", "let __field1 = _varnu :: __private :: Default :: default () ;",
          "_varnu :: __private :: Ok (S (__field0 , __field1 , __field2))"},
         {"visit_newtype_struct"}},
        {"newtype struct",
         "struct N(u8);",
         std::nullopt,
         std::nullopt,
         de::Untagged::No,
         {"_varnu :: Deserializer :: deserialize_newtype_struct (__deserializer , \"N\" , __Visitor {",
          "fn visit_newtype_struct < __E > (self , __e : __E)", "\"tuple struct N with 1 element\""},
         {"deserialize_tuple_struct"}},
        {"tuple variant",
         "enum E { V(u8, u16) }",
         "V",
         std::nullopt,
         de::Untagged::No,
         {"_varnu :: de :: VariantAccess :: tuple_variant (__variant , 2usize , __Visitor {", "\"tuple variant E::V\"",
          "_varnu :: __private :: Ok (E :: V (__field0 , __field1))"},
         {"visit_newtype_struct"}},
        {"tuple variant from a deserializer",
         "enum E { V(u8, u16) }",
         "V",
         "content",
         de::Untagged::Yes,
         {"_varnu :: Deserializer :: deserialize_tuple (content , 2usize , __Visitor {"},
         {"tuple_variant"}},
        {"empty tuple struct",
         "struct E();",
         std::nullopt,
         std::nullopt,
         de::Untagged::No,
         {"fn visit_seq < __A > (self , _ : __A)", "_varnu :: __private :: Ok (E ())", "0usize", "\"tuple struct E\""},
         {}},
    };
    for (const DispatchCase& c : cases) {
        const Model m(c.item);
        std::optional<tokens::Ident> variant;
        if (c.variant) variant = tokens::make_ident(*c.variant);
        // No untagged flag is passed, so the case that sets it differs from the plain variant case
        // only through its deserializer.
        const Fragment body = de::deserialize_tuple(variant, *m.params, m.fields(), m.cont->attrs, deserializer_of(c));
        expect_pieces(c, body);
    }
}

// The expected string is the whole expression, so surplus tokens fail too.
struct MissingCase {
    const char* item;
    std::string expected;
};

// A default on the field comes first, then the container's, read as `__default . a`. Without
// either, a skipped field uses Default and an ordinary one asks the missing_field helper under its
// serialized name, `x` after the rename. A field with its own function returns the error directly
// instead.
TEST(DeserializeStructTest, MissingFieldValues) {
    const std::vector<MissingCase> cases = {
        {"struct S { a: u8 }", "try ! (_varnu :: __private :: de :: missing_field (\"a\"))"},
        {"struct S { #[varnu(rename = \"x\")] a: u8 }", "try ! (_varnu :: __private :: de :: missing_field (\"x\"))"},
        {"struct S { #[varnu(default)] a: u8 }", "_varnu :: __private :: Default :: default ()"},
        {"struct S { #[varnu(default = \"make\")] a: u8 }", "make ()"},
        {"#[varnu(default)] struct S { a: u8 }", "__default . a"},
        {"#[varnu(default)] struct S { #[varnu(default = \"make\")] a: u8 }", "make ()"},
        {"struct S { #[varnu(deserialize_with = \"f\")] a: u8 }",
         "return _varnu :: __private :: Err (< __A :: Error as _varnu :: de :: Error >:: missing_field (\"a\"))"},
        {"struct S { #[varnu(skip_deserializing)] a: u8 }", "_varnu :: __private :: Default :: default ()"},
        {"#[varnu(default)] struct S { #[varnu(skip_deserializing)] a: u8 }", "__default . a"},
    };
    for (const MissingCase& c : cases) {
        const Model m(c.item);
        const Fragment missing = de::expr_is_missing(m.fields().front(), m.cont->attrs);
        // Checked on its own because text_of() would print a block or an expression with the same
        // tokens alike.
        EXPECT_TRUE(std::holds_alternative<Fragment::Expr>(missing.value)) << c.item;
        EXPECT_EQ(text_of(missing), c.expected) << c.item;
    }
}

// Rust reports an unmet trait bound at the span of the path that needs it, so with these spans a
// message about a field's type points at the field and not at the derive.
TEST(DeserializeStructTest, FunctionPathsCarryTheFieldSpan) {
    struct SpanCase {
        const char* item;
        const char* ident;  // the first identifier of the path in the output
        bool map_body;      // in `visit_map`, else in the whole tuple body
    };
    const std::vector<SpanCase> cases = {
        {"struct S { pub a: u8 }", "next_value", true},    {"struct S { #[varnu(flatten)] a: M }", "Deserialize", true},
        {"struct S { pub a: u8 }", "missing_field", true}, {"struct S { #[varnu(default)] a: u8 }", "Default", true},
        {"struct S(pub u8, u8);", "next_element", false},  {"struct S(pub u8);", "Deserialize", false},
    };
    for (const SpanCase& c : cases) {
        const Model m(c.item);
        tokens::TokenStream out;
        const tokens::TokenStream path =
            tokens::tokens_of(syntax::path_from_ident(tokens::make_ident(m.params->local_ident.text)));
        if (c.map_body) {
            // std::get also asserts the form, as it throws for anything but a block. The tokens
            // are stored in `out` because the fragment is a temporary and the pointer found below
            // has to remain valid.
            out =
                std::get<Fragment::Block>(de::deserialize_map(path, *m.params, m.fields(), m.cont->attrs).value).tokens;
        } else {
            out = std::get<Fragment::Block>(
                      de::deserialize_tuple(std::nullopt, *m.params, m.fields(), m.cont->attrs, std::nullopt).value)
                      .tokens;
        }
        // Only the first occurrence is examined, so each case names an identifier whose first
        // appearance belongs to the field's own code.
        const tokens::TokenTree* found = find_ident(out, c.ident);
        ASSERT_NE(found, nullptr) << c.item << ": " << c.ident;
        // Three characters are enough to tell the places apart: in `pub a: u8` the field starts
        // with `pub`, while its name would read `a: `. Comparing text instead of handles makes a
        // failure readable.
        const std::string field_start = m.at(syntax::span_of(*m.fields().front().source), 3);
        EXPECT_EQ(m.at(found->span(), 3), field_start) << c.item << ": " << c.ident;
    }
}

// The code fills the local mirror first and then converts it with Into, so the visitor's value is
// the remote type and PairDef appears only as the constructor. The type arguments go along, which
// is why Pair is written with T.
TEST(DeserializeStructTest, RemoteMirrorsWithGettersBuildTheLocalTypeAndConvert) {
    const Model braced(
        "#[varnu(remote = \"other::Pair\")] struct PairDef<T> { #[varnu(getter = \"other::Pair::a\")] a: T }");
    const std::string map = text_of(de::deserialize_struct(std::nullopt, *braced.params, braced.fields(),
                                                           braced.cont->attrs, std::nullopt, de::Untagged::No));
    EXPECT_TRUE(contains(map, "_varnu :: __private :: Into ::< other :: Pair < T > >:: into (PairDef {a : __field0})"))
        << map;
    EXPECT_TRUE(contains(map, "type Value = other :: Pair < T > ;"));
    // The marker has to agree with the value type checked above, so it names the remote type as
    // well.
    EXPECT_TRUE(contains(map, "PhantomData < other :: Pair < T > >"));

    // The same conversion for the tuple form, where the mirror is built with parentheses from a
    // positional field.
    const Model newtype("#[varnu(remote = \"other::N\")] struct NDef<T>(#[varnu(getter = \"other::N::get\")] T);");
    const std::string tuple = text_of(
        de::deserialize_tuple(std::nullopt, *newtype.params, newtype.fields(), newtype.cont->attrs, std::nullopt));
    EXPECT_TRUE(contains(tuple, "_varnu :: __private :: Into ::< other :: N < T > >:: into (NDef (__field0))"))
        << tuple;
}

// When unknown fields are denied and no field is read, no key can be valid, so the loop is
// replaced by an empty match on the key. Accepting unknown keys, a flattened field or a tag each
// give the key enum something to hold, and the ordinary loop returns.
TEST(DeserializeStructTest, KeyLoopForms) {
    struct LoopCase {
        const char* item;
        // True expects the empty match and no `while let`; false expects the reverse.
        bool impossible;
        std::vector<std::string> present;
    };
    const std::vector<LoopCase> cases = {
        {"#[varnu(deny_unknown_fields)] struct S {}", true, {}},
        {"#[varnu(deny_unknown_fields)] struct S { #[varnu(skip_deserializing)] a: u8 }", true, {}},
        {"struct S { #[varnu(skip_deserializing)] a: u8 }",
         false,
         {"_ => {let _ = try ! (_varnu :: de :: MapAccess :: next_value ::< _varnu :: de :: IgnoredAny >"}},
        // A flattened field gives `__Field` its `__other`: the plain loop.
        {"#[varnu(deny_unknown_fields)] struct S { #[varnu(flatten, skip_deserializing)] a: M }",
         false,
         {"__Field :: __other (__name) =>", "unknown field `{}`"}},
        // The tag of a tagged struct is a key of its own.
        {"#[varnu(tag = \"t\", deny_unknown_fields)] struct S {}",
         false,
         {"__Field :: __tag => {let _ = try ! (_varnu :: de :: MapAccess :: next_value ::< _varnu :: de :: IgnoredAny "
          ">"}},
    };
    for (const LoopCase& c : cases) {
        const Model m(c.item);
        const tokens::TokenStream path = tokens::tokens_of(m.params->type_path);
        const std::string text = text_of(de::deserialize_map(path, *m.params, m.fields(), m.cont->attrs));
        // Comparing with the flag tests presence and absence in one statement, and the next line
        // does the same for the loop, so exactly one of the two forms has to appear.
        EXPECT_EQ(contains(text, "| __impossible | match __impossible {}"), c.impossible) << c.item << "\n" << text;
        EXPECT_EQ(contains(text, "while let"), !c.impossible) << c.item;
        for (const std::string& piece : c.present) EXPECT_TRUE(contains(text, piece)) << c.item << ": " << piece;
    }
}

TEST(DeserializeStructTest, UnitStructs) {
    const Model plain("#[varnu(rename = \"Nothing\")] struct U;");
    const std::string text = text_of(de::deserialize_unit_struct(*plain.params, plain.cont->attrs));
    // The 70 is the length of the expected literal, and the two have to change together. The
    // prefix shows a visitor without fields or parameters.
    EXPECT_EQ(text.substr(0, 70), "struct __Visitor ; impl < 'de > _varnu :: de :: Visitor < 'de > for __");
    // The call passes the serialized name `Nothing`, while the description checked next keeps the
    // Rust name `U`.
    EXPECT_TRUE(
        contains(text, "_varnu :: Deserializer :: deserialize_unit_struct (__deserializer , \"Nothing\" , __Visitor)"));
    EXPECT_TRUE(contains(text, "\"unit struct U\""));

    // With parameters the visitor carries them, so that the value type names them.
    const Model generic("struct U<const N: usize>;");
    const std::string g = text_of(de::deserialize_unit_struct(*generic.params, generic.cont->attrs));
    // The const parameter is declared with its type on the visitor struct, whereas the value type
    // below only names it as `U < N >`.
    EXPECT_TRUE(contains(g, "struct __Visitor < 'de , const N : usize >{marker")) << g;
    EXPECT_TRUE(contains(g, "type Value = U < N >;")) << g;

    // A 'static borrow elsewhere does not change the plain unit visitor.
    EXPECT_FALSE(contains(text, "'static"));
}

}  // namespace
