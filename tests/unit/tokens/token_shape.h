// Test helper: a token stream in a short form without spans:
// I(name), P(c) for an alone punctuation, P(c~) for a joint one, L(text),
// and G(( ... )) for groups (`⟦` for invisible ones).
#pragma once

#include <string>

#include "platform/tokens/token.h"

namespace token_shape {

inline std::string shape(const tokens::TokenStream& stream) {
    std::string out;
    for (const tokens::TokenTree& tree : stream.trees) {
        if (!out.empty()) out += ' ';
        if (const auto* i = tree.ident()) {
            out += "I(" + std::string(i->raw ? "r#" : "") + i->text + ")";
        } else if (const auto* p = tree.punct()) {
            out += "P(" + std::string(1, p->ch) + (p->spacing == tokens::Spacing::Joint ? "~" : "") + ")";
        } else if (const auto* l = tree.literal()) {
            out += "L(" + l->text + ")";
        } else if (const auto* g = tree.group()) {
            const char* open = g->delimiter == tokens::Delimiter::Parenthesis ? "("
                               : g->delimiter == tokens::Delimiter::Brace     ? "{"
                               : g->delimiter == tokens::Delimiter::Bracket   ? "["
                                                                              : "⟦";
            out += std::string("G(") + open + " " + shape(g->stream) + ")";
        }
    }
    return out;
}

}  // namespace token_shape
