// Test helper: a token stream as one line that shows spacing exactly. Tokens
// are separated by one space, except after a joint punctuation, which is
// glued to what follows (`::`, `=>`, `'a`). Groups print their delimiters;
// invisible groups print as `⟦...⟧`.
#pragma once

#include <string>

#include "platform/tokens/token.h"

namespace token_text {

inline std::string spaced(const tokens::TokenStream& stream) {
    std::string out;
    bool glue = true;
    for (const tokens::TokenTree& tree : stream.trees) {
        if (!glue) out += ' ';
        glue = false;
        if (const auto* ident = tree.ident()) {
            out += (ident->raw ? "r#" : "") + ident->text;
        } else if (const auto* punct = tree.punct()) {
            out += punct->ch;
            glue = punct->spacing == tokens::Spacing::Joint;
        } else if (const auto* literal = tree.literal()) {
            out += literal->text;
        } else if (const auto* group = tree.group()) {
            const char* open = "(";
            const char* close = ")";
            switch (group->delimiter) {
                case tokens::Delimiter::Parenthesis: break;
                case tokens::Delimiter::Brace:
                    open = "{";
                    close = "}";
                    break;
                case tokens::Delimiter::Bracket:
                    open = "[";
                    close = "]";
                    break;
                case tokens::Delimiter::None:
                    open = "⟦";
                    close = "⟧";
                    break;
            }
            out += open + spaced(group->stream) + close;
        }
    }
    return out;
}

// Whether every token, inside groups and delimiters too, is at the call site.
inline bool all_call_site(const tokens::TokenStream& stream) {
    for (const tokens::TokenTree& tree : stream.trees) {
        if (const auto* group = tree.group()) {
            if (!group->span.is_call_site() || !group->open_span.is_call_site() || !group->close_span.is_call_site() ||
                !all_call_site(group->stream)) {
                return false;
            }
        } else if (!tree.span().is_call_site()) {
            return false;
        }
    }
    return true;
}

}  // namespace token_text
