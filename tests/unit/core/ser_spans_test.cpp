// Spans in the Serialize derive's output: the framework calls that a user's
// field makes fail carry the field's span, paths from attribute strings the
// string's span, copied names their own; everything else is at the call
// site. Each case lists the runs of output tokens that are not at the call
// site, as `tokens@source`, where source is the input text at their span.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <variant>
#include <vector>

#include "platform/tokens/lexer.h"
#include "src/derive.h"
#include "tests/unit/core/ser_format.h"

namespace {

// The input token starting at a span: a word, a string literal or one
// punctuation character.
std::string source_at(const std::string& text, tokens::Span span) {
    std::size_t at = span.handle - 1;
    if (at >= text.size()) return "?";
    if (text[at] == '"') return text.substr(at, text.find('"', at + 1) - at + 1);
    std::size_t end = at;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
    return text.substr(at, end == at ? 1 : end - at);
}

struct Flat {
    std::string text;
    tokens::Span span;
};

// Depth first; a group contributes its delimiters at its span.
void flatten(const tokens::TokenStream& stream, std::vector<Flat>& out) {
    for (const tokens::TokenTree& tree : stream.trees) {
        if (const auto* group = tree.group()) {
            out.push_back({"(", group->span});
            flatten(group->stream, out);
            out.push_back({")", group->span});
            continue;
        }
        tokens::TokenStream one;
        one.push(tree);
        out.push_back({ser_format::one_line(one), tree.span()});
    }
}

std::vector<std::string> spanned_runs(const std::string& item) {
    auto lexed = tokens::lex_numbered(item);
    const tokens::TokenStream output = varnu_derive::derive_serialize(std::get<tokens::TokenStream>(lexed));
    std::vector<Flat> flat;
    flatten(output, flat);
    std::vector<std::string> runs;
    for (std::size_t i = 0; i < flat.size();) {
        if (flat[i].span.is_call_site()) {
            ++i;
            continue;
        }
        std::string run;
        const tokens::Span span = flat[i].span;
        for (; i < flat.size() && flat[i].span == span; ++i) run += flat[i].text;
        runs.push_back(run + "@" + source_at(item, span));
    }
    return runs;
}

struct Case {
    const char* item;
    std::vector<std::string> runs;
};

TEST(SerializeSpans, FieldCallsAtTheFieldAttributePathsAtTheirString) {
    const std::vector<Case> cases = {
        {"struct S { x: u8, #[varnu(skip_serializing_if = \"p\")] y: u8 }",
         {"S@S", "p@\"p\"", "y@y", "_varnu::ser::SerializeStruct::serialize_field@x", "x@x", "p@\"p\"", "y@y",
          "_varnu::ser::SerializeStruct::serialize_field@#", "y@y", "_varnu::ser::SerializeStruct::skip_field@#"}},
        {"struct T(u8, pub u16);",
         {"T@T", "_varnu::ser::SerializeTupleStruct::serialize_field@u8",
          "_varnu::ser::SerializeTupleStruct::serialize_field@pub"}},
        {"struct N(#[varnu(serialize_with = \"f\")] u8);",
         {"N@N", "_varnu::Serializer::serialize_newtype_struct@#", "u8@u8", "N@N", "f@\"f\"", "N@N"}},
        {"#[varnu(transparent)] struct W { v: u8 }", {"W@W", "_varnu::Serialize::serialize@v", "v@v"}},
        {"struct F { #[varnu(flatten)] m: M }", {"F@F", "_varnu::Serialize::serialize@#", "m@m"}},
        // Variant fields are bound by position at the call site: only the
        // field label in the pattern keeps the user's span.
        {"enum E { N(u8), S { a: u8 } }",
         {"E@E", "E@E", "N@N", "_varnu::Serializer::serialize_newtype_variant@u8", "E@E", "S@S", "a@a",
          "_varnu::ser::SerializeStructVariant::serialize_field@a"}},
        {"#[varnu(tag = \"t\")] enum I { N(M) }",
         {"I@I", "I@I", "N@N", "_varnu::__private::ser::serialize_tagged_newtype@M"}},
        {"#[varnu(untagged)] enum U { N(u8) }", {"U@U", "U@U", "N@N", "_varnu::Serialize::serialize@u8"}},
        {"#[varnu(tag = \"t\", content = \"c\")] enum A { N(u8) }",
         {"A@A", "A@A", "N@N", "_varnu::ser::SerializeStruct::serialize_field@u8"}},
        // A skipped field keeps the others' positions and spans.
        {"enum T { V(u8, #[varnu(skip)] u16, u32) }",
         {"T@T", "T@T", "V@V", "_varnu::ser::SerializeTupleVariant::serialize_field@u8",
          "_varnu::ser::SerializeTupleVariant::serialize_field@u32"}},
        // The local type copies the field types and names the enum.
        {"#[varnu(tag = \"t\", content = \"c\")] enum A { V(u8, u16) }",
         {"A@A", "A@A", "V@V", "u8@u8", "u16@u16", "A@A", "_varnu::ser::SerializeTuple::serialize_element@u8",
          "_varnu::ser::SerializeTuple::serialize_element@u16", "A@A"}},
        // The visibility as written, the remote path at its string, the
        // mirror's names in the usage code, the field type in `constrain`.
        {"#[varnu(remote = \"o::R\")] pub(crate) struct M { a: u8 }",
         {"M@M", "pub@pub", "(@(", "crate@crate", ")@(", "o::R@\"o::R\"", "M@M", "M@M", "a@a",
          "_varnu::ser::SerializeStruct::serialize_field@a", "u8@u8", "a@a"}},
        // Generics copied from the item keep their spans, in the wrapper's
        // parameter list too; `'__a` and its bounds are at the call site.
        {"struct G<T> { #[varnu(serialize_with = \"f\")] a: Vec<T> }",
         {"<@<", "T@T",     ">@>", "G@G",     "<@<", "T@T", ">@>", "_varnu::ser::SerializeStruct::serialize_field@#",
          "<@<", "T@T",     ">@>", "Vec@Vec", "<@<", "T@T", ">@>", "G@G",
          "<@<", "T@T",     ">@>", "<@<",     "T@T", ">@>", "<@<", "T@T",
          ">@>", "f@\"f\"", "a@a", "G@G",     "<@<", "T@T", ">@>"}},
        {"#[varnu(tag = \"t\")] enum I { N(#[varnu(serialize_with = \"f\")] u8) }",
         {"I@I", "I@I", "N@N", "_varnu::__private::ser::serialize_tagged_newtype@#", "u8@u8", "I@I", "f@\"f\"", "I@I"}},
        {"#[varnu(crate = \"c::v\")] struct C;",
         {"c::v@\"c::v\"", "c::v@\"c::v\"", "C@C", "c::v@\"c::v\"", "c::v@\"c::v\""}},
    };
    for (const Case& c : cases) EXPECT_EQ(spanned_runs(c.item), c.runs) << c.item;
}

}  // namespace
