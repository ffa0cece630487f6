// Helpers shared by the tests of the syntax tools: lexing and parsing test
// text, and a span-free spelling of tokens for comparisons.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>

#include "platform/syntax/parse.h"
#include "platform/tokens/lexer.h"
#include "platform/tokens/token.h"

namespace syntax_tools_test {

// Tokens separated by single spaces; a lifetime (`'` Joint, then its name)
// and the joint operators `::`, `->`, `=>` and `..` are written together, so
// a `:` `:` that is not joint shows as `: :`.
inline void spell(const tokens::TokenStream& stream, std::string& out) {
    bool glue = false;
    const auto& trees = stream.trees;
    for (std::size_t i = 0; i < trees.size(); ++i) {
        if (!glue && !out.empty()) out += ' ';
        glue = false;
        const tokens::TokenTree& tree = trees[i];
        if (const auto* group = tree.group()) {
            static constexpr const char* open[] = {"(", "{", "[", "<none>"};
            static constexpr const char* close[] = {")", "}", "]", "</none>"};
            const int d = static_cast<int>(group->delimiter);
            out += open[d];
            spell(group->stream, out);
            out += ' ';
            out += close[d];
        } else if (const auto* ident = tree.ident()) {
            out += (ident->raw ? "r#" : "") + ident->text;
        } else if (const auto* literal = tree.literal()) {
            out += literal->text;
        } else if (const auto* punct = tree.punct()) {
            out += punct->ch;
            if (punct->spacing == tokens::Spacing::Joint && i + 1 < trees.size()) {
                const tokens::TokenTree& next = trees[i + 1];
                if (punct->ch == '\'' && next.ident()) {
                    glue = true;
                } else if (const auto* after = next.punct()) {
                    const std::string pair{punct->ch, after->ch};
                    glue = pair == "::" || pair == "->" || pair == "=>" || pair == "..";
                }
            }
        }
    }
}

inline std::string spelled(const tokens::TokenStream& stream) {
    std::string out;
    spell(stream, out);
    return out;
}

template <class Node>
std::string spelled_node(const Node& node) {
    tokens::TokenStream out;
    emit_tokens(node, out);
    return spelled(out);
}

inline tokens::TokenStream lexed(std::string_view text) {
    tokens::LexResult result = tokens::lex_numbered(text);
    if (auto* error = std::get_if<tokens::SpannedError>(&result)) {
        ADD_FAILURE() << "does not lex: " << text << ": " << error->message;
        return {};
    }
    return std::get<tokens::TokenStream>(result);
}

// Parses test text that must parse; a failure is reported and a default
// node returned.
template <class Node>
Node parsed(std::string_view text) {
    syntax::ParseResult<Node> result = syntax::parse_tokens_as<Node>(lexed(text));
    if (auto* error = std::get_if<tokens::SpannedError>(&result)) {
        ADD_FAILURE() << "does not parse: " << text << ": " << error->message;
        return Node{};
    }
    return std::get<Node>(std::move(result));
}

inline syntax::DefinitionNode parsed_definition(std::string_view text) {
    syntax::ParseResult<syntax::DefinitionNode> result = syntax::parse_definition(lexed(text));
    if (auto* error = std::get_if<tokens::SpannedError>(&result)) {
        ADD_FAILURE() << "does not parse: " << text << ": " << error->message;
        return syntax::DefinitionNode{};
    }
    return std::get<syntax::DefinitionNode>(std::move(result));
}

}  // namespace syntax_tools_test
