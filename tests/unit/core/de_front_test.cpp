// The Deserialize front: the impl header and method signature it writes
// around every body, with the de lifetime, the impl generics and the
// inferred bounds, in the trait form and the remote form.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/syntax/parse.h"
#include "platform/tokens/lexer.h"
#include "src/de/expand.h"
#include "src/de/front.h"
#include "tests/unit/core/token_text.h"

namespace {

using varnu_derive::de::BorrowedLifetimes;

// Failures are recorded on the running test and an empty node is returned, so callers carry on
// with it and may report follow-up mismatches; the first message is the one to read.
syntax::DefinitionNode parse(const std::string& text) {
    tokens::LexResult lexed = tokens::lex_numbered(text);
    // This points into `lexed`, which therefore has to stay alive until the definition has been
    // parsed.
    const auto* stream = std::get_if<tokens::TokenStream>(&lexed);
    if (stream == nullptr) {
        ADD_FAILURE() << "lexing failed: " << text;
        return {};
    }
    syntax::ParseResult<syntax::DefinitionNode> parsed = syntax::parse_definition(*stream);
    if (const auto* error = std::get_if<tokens::SpannedError>(&parsed)) {
        ADD_FAILURE() << "parsing failed: " << error->message << " in " << text;
        return {};
    }
    return std::get<syntax::DefinitionNode>(std::move(parsed));
}

// The whole output of the derive as spaced text.
std::string expand(const std::string& item_text) {
    // Kept as a named object so that the expansion has an item to work on for the whole call.
    syntax::DefinitionNode item = parse(item_text);
    varnu_derive::ExpandResult result = varnu_derive::de::expand_derive_deserialize(item);
    const auto* generated = std::get_if<tokens::TokenStream>(&result);
    if (generated == nullptr) {
        // Alternative 1 of the result is the list of errors. Only the first is printed, and the
        // empty string returned afterwards makes signature() answer with its placeholder.
        ADD_FAILURE() << "errors for " << item_text << ": " << std::get<1>(result).front().message;
        return {};
    }
    return token_text::spaced(*generated);
}

// From the impl's attribute (or `impl`) to the end of the method's
// where-clause: `... where __D : #fw :: Deserializer < 'de >,`.
std::string signature(const std::string& expansion) {
    // The try macro is written ahead of the impl, so its closing text serves as the marker after
    // which the header starts. A change to the end of that macro has to be repeated here.
    const std::string try_end = "return _varnu :: __private :: Err (__err) ;}}}} ";
    std::size_t start = expansion.find(try_end);
    // The placeholders never equal an expected header, so a lost marker shows up as a readable
    // mismatch rather than as an exception from substr.
    if (start == std::string::npos) return "<no try macro>";
    start += try_end.size();
    // The search starts after the macro and stops where the method's where-clause meets the brace
    // of its body. The + 2 keeps the `>,` and drops the brace: with start at 40 and the match at
    // 100, 62 characters are taken, the last being the comma.
    const std::size_t end = expansion.find(">, {", start);
    if (end == std::string::npos) return "<no method where-clause>";
    return expansion.substr(start, end + 2 - start);
}

// The expected text is the complete header and signature, compared for equality, so an extra bound
// or a changed order fails as well as a missing one.
struct HeaderCase {
    const char* name;
    const char* item;
    std::string expected;
};

// The where-clauses fix an order: the item's own predicates first, then bounds written on fields,
// then bounds written on the container, and for inferred ones the container's Default before
// Deserialize before the fields' Default. Borrowed lifetimes are sorted inside the bound of 'de,
// while the parameter list keeps the declared order: S<'b, 'a> gives `'de : 'a + 'b , 'b , 'a`.
TEST(DeserializeFrontTest, ImplHeaders) {
    // This tail fits only trait impls that use 'de and the default crate path. The 'static, crate
    // path and remote cases spell out their own, since the lifetime, the path or the return type
    // differs there.
    const std::string trait_method =
        " {fn deserialize < __D > (__deserializer : __D) -> _varnu :: __private :: Result < Self , __D :: Error > "
        "where __D : _varnu :: Deserializer < 'de >,";
    const std::vector<HeaderCase> cases = {
        {"no parameters, no borrows", "struct S { a: u8 }",
         "# [automatically_derived] impl < 'de > _varnu :: Deserialize < 'de > for S" + trait_method},
        {"borrows in name order, de lifetime first", "struct S<'b, 'a> { x: &'b str, y: &'a str }",
         "# [automatically_derived] impl < 'de : 'a + 'b , 'b , 'a > _varnu :: Deserialize < 'de > for S < 'b , 'a >" +
             trait_method},
        {"a skipped borrow does not count", "struct S<'a> { x: &'a str, #[varnu(skip_deserializing)] y: &'a str }",
         "# [automatically_derived] impl < 'de : 'a , 'a > _varnu :: Deserialize < 'de > for S < 'a >" + trait_method},
        {"inferred bounds after the item's own, defaults dropped",
         "struct S<T: Clone, U = u8> where T: Copy { t: T, u: Vec<U> }",
         "# [automatically_derived] impl < 'de , T : Clone , U > _varnu :: Deserialize < 'de > for S < T , U > "
         "where T : Copy , T : _varnu :: Deserialize < 'de > , U : _varnu :: Deserialize < 'de >" +
             trait_method},
        {"skipped and custom fields need no Deserialize bound, a field default needs Default",
         "struct S<T, U, V> { #[varnu(skip_deserializing)] t: T, #[varnu(deserialize_with = \"f\")] u: U, "
         "#[varnu(default)] v: V }",
         "# [automatically_derived] impl < 'de , T , U , V > _varnu :: Deserialize < 'de > for S < T , U , V > "
         "where V : _varnu :: Deserialize < 'de > , T : _varnu :: __private :: Default , "
         "V : _varnu :: __private :: Default" +
             trait_method},
        {"container default bounds the item's type", "#[varnu(default)] struct S<T> { t: T }",
         "# [automatically_derived] impl < 'de , T > _varnu :: Deserialize < 'de > for S < T > "
         "where S < T > : _varnu :: __private :: Default , T : _varnu :: Deserialize < 'de >" +
             trait_method},
        {"a default function adds no bound", "#[varnu(default = \"make\")] struct S { t: u8 }",
         "# [automatically_derived] impl < 'de > _varnu :: Deserialize < 'de > for S" + trait_method},
        {"field and container bounds replace inference",
         "#[varnu(bound(deserialize = \"T: Copy\"))] #[varnu(default)] struct S<T> { "
         "#[varnu(bound = \"T: Clone\")] t: T }",
         "# [automatically_derived] impl < 'de , T > _varnu :: Deserialize < 'de > for S < T > "
         "where T : Clone , T : Copy" +
             trait_method},
        {"'static borrow: no de lifetime parameter",
         "struct S<'de, T> { #[varnu(borrow)] a: &'static str, b: &'de T, t: T }",
         "# [automatically_derived] impl < 'de , T > _varnu :: Deserialize < 'static > for S < 'de , T > "
         "where T : _varnu :: Deserialize < 'static > {fn deserialize < __D > (__deserializer : __D) -> "
         "_varnu :: __private :: Result < Self , __D :: Error > where __D : _varnu :: Deserializer < 'static >,"},
        {"crate path in the header and signature only", "#[varnu(crate = \"my::fw\")] struct S<T> { t: T }",
         "# [automatically_derived] impl < 'de , T > my :: fw :: Deserialize < 'de > for S < T > "
         "where T : _varnu :: Deserialize < 'de > {fn deserialize < __D > (__deserializer : __D) -> "
         "my :: fw :: __private :: Result < Self , __D :: Error > where __D : my :: fw :: Deserializer < 'de >,"},
        {"remote: inherent function with the item's visibility, returning the remote type",
         "#[varnu(remote = \"other::Dur\")] pub(crate) struct D<T> { a: T }",
         "impl < 'de , T > D < T > where T : _varnu :: Deserialize < 'de > {pub (crate) fn deserialize < __D > "
         "(__deserializer : __D) -> _varnu :: __private :: Result < other :: Dur < T > , __D :: Error > "
         "where __D : _varnu :: Deserializer < 'de >,"},
        {"remote with a container default bounds the remote type",
         "#[varnu(remote = \"other::Conf\", default)] struct ConfDef<T> { a: T }",
         "impl < 'de , T > ConfDef < T > where other :: Conf < T > : _varnu :: __private :: Default , "
         "T : _varnu :: Deserialize < 'de > {fn deserialize < __D > (__deserializer : __D) -> "
         "_varnu :: __private :: Result < other :: Conf < T > , __D :: Error > "
         "where __D : _varnu :: Deserializer < 'de >,"},
    };
    for (const HeaderCase& c : cases) {
        EXPECT_EQ(signature(expand(c.item)), c.expected) << c.name;
    }
}

// The usage code starts with a match on a None of type `& PDef`, and the body is recognised by its
// field enum.
TEST(DeserializeFrontTest, RemoteUsageCodeComesBeforeTheBody) {
    const std::string text = expand("#[varnu(remote = \"other::P\")] struct PDef { a: u8 }");
    const std::size_t pretend = text.find("match _varnu :: __private :: None ::<& PDef >");
    const std::size_t body = text.find("enum __Field");
    ASSERT_NE(pretend, std::string::npos);
    // Both positions have to be real before they are compared. npos is the largest size_t, so with
    // a missing body the comparison below would still succeed.
    ASSERT_NE(body, std::string::npos);
    EXPECT_LT(pretend, body);
    EXPECT_EQ(text.find("automatically_derived"), std::string::npos) << "the inherent impl carries no attribute";
}

// The first generics string is the form that declares parameters, with their bounds; the second is
// the form that names them as arguments, without bounds. `T : Clone` in one is plain `T` in the
// other.
struct ViewCase {
    const char* name;
    const char* item;
    const char* de_impl_generics;
    const char* de_ty_generics;
};

// Lifetimes are moved ahead of types even if the item declares them later, and 'de goes in front
// of all of them. For a 'static borrow no 'de is added, so an item without parameters gives an
// empty string and not an empty pair of brackets.
TEST(DeserializeFrontTest, GenericsViewsWithTheDeLifetime) {
    const std::vector<ViewCase> cases = {
        {"nothing", "struct S;", "< 'de >", "< 'de >"},
        {"lifetimes first, bounds kept", "struct S<T: Clone, 'a: 'b, 'b> { x: &'a str, y: &'b str, t: T }",
         "< 'de : 'a + 'b , 'a : 'b , 'b , T : Clone >", "< 'de , 'a , 'b , T >"},
        {"'static: the item's own lists", "struct S<T> { #[varnu(borrow)] a: &'static str, t: T }", "< T >", "< T >"},
        {"'static without parameters: nothing", "struct S { #[varnu(borrow)] a: &'static str }", "", ""},
    };
    for (const ViewCase& c : cases) {
        // The item has to outlive the container, which is built from it, and the container has to
        // outlive the parameters made from it.
        syntax::DefinitionNode item = parse(c.item);
        varnu_derive::internals::Ctxt cx;
        auto cont = varnu_derive::internals::ast::Container::from_ast(cx, item,
                                                                      varnu_derive::internals::DeriveKind::Deserialize);
        // The check comes before the container is dereferenced, and it also settles cx: if the
        // assertion leaves the test early, the destructor has nothing to throw.
        ASSERT_TRUE(cx.check().empty()) << c.name;
        const varnu_derive::de::Parameters params(*cont);
        const varnu_derive::de::DeSplitGenerics split = varnu_derive::de::split_with_de_lifetime(params);
        EXPECT_EQ(token_text::spaced(tokens::tokens_of(split.de_impl_generics)), c.de_impl_generics) << c.name;
        EXPECT_EQ(token_text::spaced(tokens::tokens_of(split.de_ty_generics)), c.de_ty_generics) << c.name;
        const BorrowedLifetimes::Kind kind = params.borrowed.kind;
        // The lifetime is tested apart from the generics because the 'static cases leave it out of
        // both lists, where a wrong kind would not be seen by name.
        EXPECT_EQ(token_text::spaced(tokens::tokens_of(params.borrowed.de_lifetime())),
                  kind == BorrowedLifetimes::Kind::Static ? "'static" : "'de")
            << c.name;
        // The lifetime is generated, not copied from the item, so its tokens carry the call site
        // span and no position in the user's source.
        EXPECT_TRUE(token_text::all_call_site(tokens::tokens_of(params.borrowed.de_lifetime()))) << c.name;
    }
}

// The name follows the path of the type being built: `a::b::Duration` gives Duration even though
// the local item is DurationDef. A rename changes only the serialized name, so Renamed stays
// Renamed.
TEST(DeserializeFrontTest, TypeNameIsTheLastSegmentOfTheTypePath) {
    // The temporary vector lives until the loop ends, because the range of a for statement extends
    // its lifetime.
    for (const auto& [item, name] : std::vector<std::pair<const char*, const char*>>{
             {"struct Local { a: u8 }", "Local"},
             {"#[varnu(remote = \"a::b::Duration\")] struct DurationDef { a: u8 }", "Duration"},
             {"#[varnu(rename = \"Other\")] struct Renamed { a: u8 }", "Renamed"},
         }) {
        syntax::DefinitionNode node = parse(item);
        varnu_derive::internals::Ctxt cx;
        auto cont = varnu_derive::internals::ast::Container::from_ast(cx, node,
                                                                      varnu_derive::internals::DeriveKind::Deserialize);
        // Has to pass before the container is dereferenced in the next statement.
        ASSERT_TRUE(cx.check().empty()) << item;
        EXPECT_EQ(varnu_derive::de::Parameters(*cont).type_name(), name) << item;
    }
}

}  // namespace
