/*
 * Checks how replace_receiver swaps Self for the concrete type inside a parsed item, and which
 * span each inserted token gets. A test parses an item, flattens the tokens of interest to text
 * plus span handles, lets the item be rewritten in place and flattens again. The expected side is
 * mostly built from the tokens saved before the rewrite and a short description, so the saving has
 * to come first. Copied tokens must keep their spans, while inserted ones take the span of the
 * Self they replace.
 */
#include "src/internals/receiver.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/syntax/parse.h"
#include "platform/tokens/emit.h"
#include "platform/tokens/lexer.h"
#include "platform/tokens/print.h"
#include "tests/unit/core/item_test_support.h"

namespace {

using item_test::parse_item;

using tokens::Span;

// One printed token with its span; `::`, `->` and lifetimes count as one,
// keeping the span of their second half too.
struct FlatToken {
    std::string text;
    Span span;
    // Empty for a single token, so render prints one handle for it and two for a pair.
    std::optional<Span> second = std::nullopt;
};

// Appends in print order, with a group's delimiters as tokens of their own around its contents, so
// nested streams can be compared as one line.
void flatten(const tokens::TokenStream& stream, std::vector<FlatToken>& out) {
    const auto& trees = stream.trees;
    for (std::size_t i = 0; i < trees.size(); ++i) {
        const tokens::TokenTree& tree = trees[i];
        if (const tokens::Group* g = tree.group()) {
            // Both tables are indexed by the numeric value of the delimiter, so their order has to
            // follow the enumerators. A group without delimiters gets visible markers, otherwise
            // it could not be told from loose tokens.
            static const char* const open[] = {"(", "{", "[", "<<none"};
            static const char* const close[] = {")", "}", "]", "none>>"};
            const int d = static_cast<int>(g->delimiter);
            out.push_back({open[d], g->open_span});
            flatten(g->stream, out);
            out.push_back({close[d], g->close_span});
        } else if (const tokens::Ident* id = tree.ident()) {
            out.push_back({(id->raw ? "r#" : "") + id->text, id->span});
        } else if (const tokens::Literal* lit = tree.literal()) {
            out.push_back({lit->text, lit->span});
        } else if (const tokens::Punct* p = tree.punct()) {
            const tokens::TokenTree* next = i + 1 < trees.size() ? &trees[i + 1] : nullptr;
            // A joint mark can be half of a pair only if a tree follows it in the same stream; at
            // the end of a group there is none to look at.
            const bool joint = p->spacing == tokens::Spacing::Joint && next != nullptr;
            if (joint && p->ch == '\'' && next->ident()) {
                out.push_back({"'" + next->ident()->text, p->span, next->ident()->span});
                ++i;
            } else if (joint && next->punct() &&
                       ((p->ch == ':' && next->punct()->ch == ':') || (p->ch == '-' && next->punct()->ch == '>'))) {
                out.push_back({std::string{p->ch, next->punct()->ch}, p->span, next->punct()->span});
                ++i;
            } else {
                // Closing angle brackets land here one by one, which is why nested generics are
                // written as > > in the descriptions.
                out.push_back({std::string(1, p->ch), p->span});
            }
        }
    }
}

std::string render(const std::vector<FlatToken>& flat) {
    std::string s;
    for (const FlatToken& t : flat) {
        if (!s.empty()) s += ' ';
        s += t.text + "@" + std::to_string(t.span.handle);
        if (t.second.has_value()) s += "/" + std::to_string(t.second->handle);
    }
    return s;
}

// Splits on whitespace, so each word of a description must be exactly one flat token; a string
// literal containing a space could not be matched.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Builds the expected tokens from a description over the input's tokens:
//   word   a token copied from the input: the next input token with that text
//   $      the self type, every token at the span of the next input `Self`
//   <$>    the same inside `<` `>` at that span (a qualified self)
//   $::    the expression form, with a call-site `::` before its arguments
std::string expected_tokens(const std::vector<FlatToken>& input, const std::string& description,
                            const std::string& self_type) {
    // Example: in struct Point<'a, T> { f: Box<Self> } the Self has handle 30, so Box < $ > gives
    // Box@26 <@29 Point@30 <@30 'a@30/30 ,@30 T@30 >@30 >@34.
    std::vector<FlatToken> out;
    // Moves forward only, so a description has to name input tokens in input order. A repeated
    // word picks the next occurrence, not the first one again.
    std::size_t cursor = 0;
    auto take = [&](const std::string& text) -> FlatToken {
        while (cursor < input.size() && input[cursor].text != text) ++cursor;
        if (cursor == input.size()) return {text, Span{999999}};  // shows up as a mismatch
        return input[cursor++];
    };
    // Inserted tokens: pairs carry one span in both halves.
    auto make = [](const std::string& text, Span span) -> FlatToken {
        // Has to agree with the pairs that flatten joins; without the second span, render would
        // print one handle here and two for the actual token.
        const bool pair = text == "::" || text == "->" || (text.size() > 1 && text[0] == '\'');
        return pair ? FlatToken{text, span, span} : FlatToken{text, span};
    };
    const std::vector<std::string> self_words = words(self_type);
    for (const std::string& w : words(description)) {
        if (w == "$" || w == "<$>" || w == "$::") {
            const Span s = take("Self").span;
            if (w == "<$>") out.push_back(make("<", s));
            for (std::size_t k = 0; k < self_words.size(); ++k) {
                // Index 1 is the < after the type name, giving Point :: < 'a , T >. A type without
                // parameters is a single word and gets no ::, so its case in the table is written
                // with a plain $.
                if (w == "$::" && k == 1) out.push_back(make("::", Span{}));
                out.push_back(make(self_words[k], s));
            }
            if (w == "<$>") out.push_back(make(">", s));
        } else {
            out.push_back(take(w));
        }
    }
    return render(out);
}

std::vector<FlatToken> flat_of(const tokens::TokenStream& s) {
    std::vector<FlatToken> out;
    flatten(s, out);
    return out;
}

const syntax::TypeNode& first_field_type(const syntax::DefinitionNode& item) {
    // Static because the function returns a reference, which must stay valid after the failure has
    // been reported.
    static const syntax::TypeNode none;
    if (const auto* body = syntax::get_if<syntax::StructBody>(&item.body)) {
        if (const auto* fields = body->fields.fields(); fields && !fields->empty()) return (*fields)[0].ty;
    }
    ADD_FAILURE() << "no field";
    return none;
}

struct FieldCase {
    const char* generics;
    const char* field_type;
    const char* expected;
    const char* self_type;
};

TEST(ReplaceReceiverTest, FieldTypes) {
    // The three forms follow the place of Self: $ in a type, <$> where the path goes on after it,
    // as in <Point<'a, T>>::Item, and $:: for a lone Self in an expression, where a < right after
    // the name would read as a comparison.
    const std::vector<FieldCase> cases = {
        {"<'a, T>", "Box<Self>", "Box < $ >", "Point < 'a , T >"},
        {"<'a, T>", "Option<Self::Item>", "Option < <$> :: Item >", "Point < 'a , T >"},
        {"<'a, T>", "Self::A::B", "<$> :: A :: B", "Point < 'a , T >"},
        {"<'a, T>", "[u8; Self::LEN * 2]", "[ u8 ; <$> :: LEN * 2 ]", "Point < 'a , T >"},
        {"<'a, T>", "fn(Self) -> Self", "fn ( $ ) -> $", "Point < 'a , T >"},
        {"<'a, T>", "<Self as Tr>::X", "< $ as Tr > :: X", "Point < 'a , T >"},
        {"<'a, T>", "<Self>::X", "< $ > :: X", "Point < 'a , T >"},
        {"<'a, T>", "(Self, &'a Self, *const Self, [Self])", "( $ , & 'a $ , * const $ , [ $ ] )", "Point < 'a , T >"},
        {"<'a, T>", "Box<dyn Fn(Self) -> Self + 'a>", "Box < dyn Fn ( $ ) -> $ + 'a >", "Point < 'a , T >"},
        {"<'a, T>", "Vec<Box<dyn Iterator<Item = Self>>>", "Vec < Box < dyn Iterator < Item = $ > > >",
         "Point < 'a , T >"},
        // a lone `Self` in an expression, or with arguments, takes the expression form
        {"<'a, T>", "[u8; Self]", "[ u8 ; $:: ]", "Point < 'a , T >"},
        {"<'a, T>", "[u8; size_of::<Self>() + Self::N as usize]", "[ u8 ; size_of :: < $ > ( ) + <$> :: N as usize ]",
         "Point < 'a , T >"},
        {"<'a, T>", "Self<T>", "$::", "Point < 'a , T >"},
        // every walked expression kind: call, cast, field, index, paren, unary, binary
        {"<'a, T>", "[u8; f(Self::N, Self)]", "[ u8 ; f ( <$> :: N , $:: ) ]", "Point < 'a , T >"},
        {"<'a, T>", "[u8; Self::PAIR.0 + Self::ARR[Self::I]]", "[ u8 ; <$> :: PAIR . 0 + <$> :: ARR [ <$> :: I ] ]",
         "Point < 'a , T >"},
        {"<'a, T>", "[u8; (Self::N) * -Self::M as usize - !Self::K]",
         "[ u8 ; ( <$> :: N ) * - <$> :: M as usize - ! <$> :: K ]", "Point < 'a , T >"},
        {"<'a, T>", "[u8; 1 as <Self as Tr>::X]", "[ u8 ; 1 as < $ as Tr > :: X ]", "Point < 'a , T >"},
        // not rewritten
        {"<'a, T>", "mac!(Self)", "mac ! ( Self )", "Point < 'a , T >"},
        {"<'a, T>", "::Self", ":: Self", "Point < 'a , T >"},
        {"<'a, T>", "crate::Self", "crate :: Self", "Point < 'a , T >"},
        {"<'a, T>", "Vec<Self, {Self::N}>", "Vec < $ , { Self :: N } >", "Point < 'a , T >"},
        {"<'a, T>", "[u8; Self::A.len() * 2]", "[ u8 ; Self :: A . len ( ) * 2 ]", "Point < 'a , T >"},
        {"<'a, T>", "[u8; &Self::A + 1]", "[ u8 ; & Self :: A + 1 ]", "Point < 'a , T >"},
        // the self type lists lifetimes first, then parameter names only
        {"<T: Clone, 'a, const N: usize>", "Box<Self>", "Box < $ >", "Point < 'a , T , N >"},
        {"", "Box<Self>", "Box < $ >", "Point"},
        {"", "Option<Self::Item>", "Option < <$> :: Item >", "Point"},
        {"", "[u8; Self]", "[ u8 ; $ ]", "Point"},
    };
    for (const FieldCase& c : cases) {
        const std::string text = std::string("struct Point") + c.generics + " { f: " + c.field_type + " }";
        syntax::DefinitionNode item = parse_item(text);
        // Handles count from the start of the whole item text, not of the field type; both sides
        // come from the same text, so they agree.
        const std::vector<FlatToken> before = flat_of(tokens::tokens_of(first_field_type(item)));
        varnu_derive::internals::receiver::replace_receiver(item);
        const std::string actual = render(flat_of(tokens::tokens_of(first_field_type(item))));
        EXPECT_EQ(actual, expected_tokens(before, c.expected, c.self_type))
            << c.field_type << "\n"
            << tokens::to_debug(tokens::tokens_of(first_field_type(item)));
    }
}

TEST(ReplaceReceiverTest, BoundsAndWherePredicates) {
    syntax::DefinitionNode item = parse_item(
        "struct Point<'a: 'b, 'b, T: Into<Self> + 'a = Self, const N: usize = 3> "
        "where Vec<Self>: Clone, Self: 'a, 'a: 'b, for<'c> &'c T: Fn(Self) { f: T }");
    // The generics and the where clause are printed and compared separately, since the tokens of
    // the generics end at the closing >.
    tokens::TokenStream printed = tokens::tokens_of(item.generics);
    ASSERT_TRUE(item.generics.where_clause.has_value());
    tokens::TokenStream where = tokens::tokens_of(*item.generics.where_clause);
    const std::vector<FlatToken> params_before = flat_of(printed);
    const std::vector<FlatToken> where_before = flat_of(where);

    varnu_derive::internals::receiver::replace_receiver(item);

    // Used as arguments, the parameters keep their names alone: bounds, defaults and the const's
    // type are dropped.
    const char* self_type = "Point < 'a , 'b , T , N >";
    // the default `= Self` of a type parameter is left as written
    EXPECT_EQ(render(flat_of(tokens::tokens_of(item.generics))),
              expected_tokens(params_before, "< 'a : 'b , 'b , T : Into < $ > + 'a = Self , const N : usize = 3 >",
                              self_type));
    // The bounded type itself is replaced as well as what the bounds mention, so Self: 'a starts
    // with the full type.
    EXPECT_EQ(render(flat_of(tokens::tokens_of(*item.generics.where_clause))),
              expected_tokens(where_before, "where Vec < $ > : Clone , $ : 'a , 'a : 'b , for < 'c > & 'c T : Fn ( $ )",
                              self_type));
}

TEST(ReplaceReceiverTest, EnumVariantsButNotAttributesOrDiscriminants) {
    syntax::DefinitionNode item = parse_item(
        "#[varnu(bound = \"Self:X\")] enum E { #[doc = \"Self\"] A(Box<Self>) = Self::X, B { next: Option<Self> } }");
    // The whole item is compared, so the parts left as written are checked with their spans too.
    // Self inside a string belongs to one literal token and cannot be mistaken for the word Self.
    const std::vector<FlatToken> before = flat_of(tokens::tokens_of(item));
    varnu_derive::internals::receiver::replace_receiver(item);
    EXPECT_EQ(render(flat_of(tokens::tokens_of(item))),
              expected_tokens(before,
                              "# [ varnu ( bound = \"Self:X\" ) ] enum E { # [ doc = \"Self\" ] A ( Box < $ > ) = "
                              "Self :: X , B { next : Option < $ > } }",
                              "E"));
}

TEST(ReplaceReceiverTest, UnionFieldsAreNotTouched) {
    // Self in a field type stays here, unlike in a struct; the rendered lines also show that no
    // span moved.
    syntax::DefinitionNode item = parse_item("union U<T> { a: Box<Self>, b: T }");
    const std::string before = render(flat_of(tokens::tokens_of(item)));
    varnu_derive::internals::receiver::replace_receiver(item);
    EXPECT_EQ(render(flat_of(tokens::tokens_of(item))), before);
}

TEST(ReplaceReceiverTest, DeepNestingDoesNotOverflow) {
    std::string ty = "Self";
    for (int i = 0; i < 100; ++i) ty = "Box<" + ty + ">";
    std::string len = "Self::N";
    // Addition groups to the left, so Self::N sits at the bottom of 250 nested sums, just as Self
    // sits inside 100 boxes. The rewrite has to reach both ends.
    for (int i = 0; i < 250; ++i) len += " + 1";
    syntax::DefinitionNode item = parse_item("struct S { a: " + ty + ", b: [u8; " + len + "] }");
    varnu_derive::internals::receiver::replace_receiver(item);
    const std::string printed = tokens::to_text(tokens::tokens_of(item));
    // The replacement type is S, which does not contain the searched word, so a hit means a Self
    // was left behind. The failure message is cut to 200 characters because the text is long.
    EXPECT_EQ(printed.find("Self"), std::string::npos) << printed.substr(0, 200);
}

}  // namespace
