// Parsing an item written as Rust text, for the model tests. Token spans are
// byte offsets + 1 into the text (tokens::lex_numbered).
#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <variant>

#include "platform/syntax/parse.h"
#include "platform/tokens/lexer.h"

namespace item_test {

// The item, or an empty one after a test failure naming what went wrong.
inline syntax::DefinitionNode parse_item(std::string_view source) {
    tokens::LexResult lexed = tokens::lex_numbered(source);
    if (auto* error = std::get_if<tokens::SpannedError>(&lexed)) {
        ADD_FAILURE() << "lexing failed: " << error->message << "\n" << source;
        return {};
    }
    syntax::ParseResult<syntax::DefinitionNode> parsed = syntax::parse_definition(std::get<tokens::TokenStream>(lexed));
    if (auto* error = std::get_if<tokens::SpannedError>(&parsed)) {
        ADD_FAILURE() << "parsing failed: " << error->message << "\n" << source;
        return {};
    }
    return std::get<syntax::DefinitionNode>(std::move(parsed));
}

}  // namespace item_test
