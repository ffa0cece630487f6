/*
 * Checks the wrapper that puts generated code into an anonymous constant, together with an import
 * of the runtime crate as `_varnu` and a local `try` macro. Expected text is put together from
 * `kHead`, an import line, `kTry` and the code. Each source of tokens has its own span number (2
 * for the type name, 5 for the crate path, 7 for the code), so a test can tell where a token in
 * the output came from.
 */
#include "src/dummy.h"

#include <gtest/gtest.h>

#include <variant>

#include "platform/syntax/nodes.h"
#include "platform/syntax/parse.h"
#include "platform/tokens/lexer.h"
#include "src/try.h"
#include "tests/unit/core/token_text.h"

namespace {

using namespace varnu_derive;
using token_text::spaced;

const char* const kTry =
    "# [allow (unused_macros)] macro_rules ! try {($ __expr : expr) => {match $ __expr "
    "{_varnu :: __private :: Ok (__val) => __val , _varnu :: __private :: Err (__err) => "
    "{return _varnu :: __private :: Err (__err) ;}}}}";

// The text stops inside the open brace, so each expectation adds the body and closes it with `}
// ;`.
const char* const kHead =
    "# [doc (hidden)] # [allow (non_upper_case_globals , unused_attributes , unused_qualifications , deprecated)] "
    "const _ : () = {";

// The generated implementation handed to the wrapper: tokens at span 7.
tokens::TokenStream code() {
    tokens::TokenStream s;
    s.push(tokens::Ident{"impl", false, tokens::Span{7}});
    s.push(tokens::make_group(tokens::Delimiter::Brace, {}, tokens::Span{7}));
    return s;
}

tokens::Ident type_name(const char* text) { return tokens::Ident{text, false, tokens::Span{2}}; }

TEST(TryReplacement, IsTheLocalMacroTokenForToken) {
    tokens::TokenStream out = try_::replacement();
    EXPECT_EQ(spaced(out), kTry);
    EXPECT_TRUE(token_text::all_call_site(out));
}

TEST(WrapInConst, WithoutCratePathImportsTheFrameworkCrate) {
    tokens::TokenStream out = dummy::wrap_in_const(nullptr, "SERIALIZE", type_name("Point"), code());
    // A null path means that no crate path was given, and the wrapper falls back to `extern
    // crate`; the extra `allow` belongs to that form only.
    EXPECT_EQ(spaced(out), std::string(kHead) +
                               "# [allow (unused_extern_crates , clippy :: useless_attribute)] "
                               "extern crate varnu as _varnu ; " +
                               kTry + " impl {}} ;");
}

TEST(WrapInConst, WithCratePathUsesItAndKeepsItsSpans) {
    auto lexed = tokens::lex("my::varnu", tokens::Span{5});
    ASSERT_TRUE(std::holds_alternative<tokens::TokenStream>(lexed));
    auto path = syntax::parse_tokens_as<syntax::PathNode>(std::get<tokens::TokenStream>(lexed));
    ASSERT_TRUE(std::holds_alternative<syntax::PathNode>(path));
    tokens::TokenStream out =
        dummy::wrap_in_const(&std::get<syntax::PathNode>(path), "SERIALIZE", type_name("Point"), code());
    EXPECT_EQ(spaced(out), std::string(kHead) + "use my :: varnu as _varnu ; " + kTry + " impl {}} ;");

    // Inside the constant: `use`, then the path's four tokens at the string's span.
    const tokens::Group* body = out.trees.at(out.size() - 2).group();
    ASSERT_NE(body, nullptr);
    ASSERT_GE(body->stream.size(), 5u);
    EXPECT_TRUE(body->stream.trees[0].span().is_call_site());
    // `my::varnu` is four trees because `::` is two punctuation marks.
    for (std::size_t k = 1; k < 5; ++k) EXPECT_EQ(body->stream.trees[k].span(), tokens::Span{5}) << k;
}

TEST(WrapInConst, OwnTokensAreAtTheCallSiteAndCodeKeepsItsSpans) {
    tokens::TokenStream out = dummy::wrap_in_const(nullptr, "SERIALIZE", type_name("Point"), code());
    ASSERT_GE(out.size(), 2u);
    // The constant ends in `;`, so its braces are the second tree from the end.
    const tokens::Group* body = out.trees[out.size() - 2].group();
    ASSERT_NE(body, nullptr);
    // The code's tokens are cut from a copy, because `body` points into `out` and is read again
    // below.
    tokens::TokenStream own = out;
    std::vector<tokens::TokenTree>& inner = own.trees[out.size() - 2].group()->stream.trees;
    inner.erase(inner.end() - 2, inner.end());  // the code's own two tokens
    EXPECT_TRUE(token_text::all_call_site(own));
    EXPECT_EQ(body->stream.trees[body->stream.size() - 2].span(), tokens::Span{7});
    EXPECT_EQ(body->stream.trees[body->stream.size() - 1].span(), tokens::Span{7});
}

TEST(WrapInConst, TraitWordAndTypeNameDoNotChangeTheOutput) {
    // Both calls get the same code and crate path, so a difference could come only from the trait
    // word or the type name.
    EXPECT_EQ(dummy::wrap_in_const(nullptr, "SERIALIZE", type_name("Point"), code()),
              dummy::wrap_in_const(nullptr, "DESERIALIZE", type_name("Other"), code()));
}

TEST(WrapInConst, EmptyCodeStillWrapsImportAndMacro) {
    EXPECT_EQ(spaced(dummy::wrap_in_const(nullptr, "SERIALIZE", type_name("Point"), {})),
              std::string(kHead) +
                  "# [allow (unused_extern_crates , clippy :: useless_attribute)] "
                  "extern crate varnu as _varnu ; " +
                  kTry + "} ;");
}

}  // namespace
