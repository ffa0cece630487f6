// Helpers for the syntax layer's tests: lexing with numbered spans and
// splicing invisible groups the way macro_rules fragments arrive.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/syntax/parse.h"
#include "platform/tokens/lexer.h"
#include "platform/tokens/print.h"

namespace syntax_test {

inline tokens::TokenStream lex(std::string_view text) {
    tokens::LexResult lexed = tokens::lex_numbered(text);
    if (const auto* error = std::get_if<tokens::SpannedError>(&lexed)) {
        ADD_FAILURE() << "lexing failed: " << error->message << " in " << text;
        return {};
    }
    return std::get<tokens::TokenStream>(lexed);
}

inline tokens::Group none_group(tokens::TokenStream inner) {
    return tokens::Group{tokens::Delimiter::None, std::move(inner), tokens::Span{9000}, tokens::Span{9000},
                         tokens::Span{9001}};
}

// Lexes `text` and replaces each identifier `__G` (at any depth), in order,
// with an invisible group holding the lexed `fragments[i]`.
inline tokens::TokenStream with_groups(std::string_view text, const std::vector<std::string>& fragments) {
    std::size_t next = 0;
    auto splice = [&](auto& self, const tokens::TokenStream& in) -> tokens::TokenStream {
        tokens::TokenStream out;
        for (const auto& tree : in.trees) {
            if (const auto* ident = tree.ident(); ident && ident->text == "__G" && next < fragments.size()) {
                out.push(none_group(lex(fragments[next++])));
            } else if (const auto* group = tree.group()) {
                tokens::Group copy = *group;
                copy.stream = self(self, group->stream);
                out.push(copy);
            } else {
                out.push(tree);
            }
        }
        return out;
    };
    return splice(splice, lex(text));
}

// Token texts separated by single spaces, groups in their delimiters: a
// spelling independent of spans and spacing.
inline std::string spell(const tokens::TokenStream& stream) {
    std::string out;
    for (const auto& tree : stream.trees) {
        if (!out.empty()) out += ' ';
        if (const auto* g = tree.group()) {
            static const char* const open[] = {"(", "{", "[", "<<"};
            static const char* const close[] = {")", "}", "]", ">>"};
            auto d = static_cast<int>(g->delimiter);
            out += open[d] + spell(g->stream) + close[d];
        } else if (const auto* i = tree.ident()) {
            out += (i->raw ? "r#" : "") + i->text;
        } else if (const auto* p = tree.punct()) {
            out += p->ch;
        } else {
            out += tree.literal()->text;
        }
    }
    return out;
}

template <class T>
std::string spell_node(const T& node) {
    return spell(tokens::tokens_of(node));
}

template <class T>
const T& parsed(const syntax::ParseResult<T>& result) {
    if (const auto* error = std::get_if<tokens::SpannedError>(&result)) {
        ADD_FAILURE() << "parse failed: " << error->message << " at " << error->start.handle;
        static const T empty{};
        return empty;
    }
    return std::get<T>(result);
}

}  // namespace syntax_test
