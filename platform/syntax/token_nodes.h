// Leaf syntax tokens kept inside nodes so that printing is lossless.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/tokens/token.h"

namespace syntax {

// One operator token (`,`, `::`, `->`, `+`, `...`): its characters with the
// spacing and span each had in the source. Built at the call site, every
// character but the last is Joint and the last is Alone.
struct PunctToken {
    std::vector<tokens::Punct> chars;

    std::string text() const {
        std::string s;
        for (const auto& p : chars) s += p.ch;
        return s;
    }
    tokens::Span span() const { return chars.empty() ? tokens::Span{} : chars.front().span; }
    bool is(std::string_view op) const { return text() == op; }
};

inline PunctToken make_punct_token(std::string_view op, tokens::Span span = {}) {
    PunctToken t;
    for (std::size_t i = 0; i < op.size(); ++i) {
        t.chars.push_back(
            tokens::Punct{op[i], i + 1 < op.size() ? tokens::Spacing::Joint : tokens::Spacing::Alone, span});
    }
    return t;
}

// The delimiters of a group whose contents a node holds as children.
struct DelimToken {
    tokens::Delimiter delimiter = tokens::Delimiter::Parenthesis;
    tokens::Span span;
    tokens::Span open_span;
    tokens::Span close_span;
};

inline DelimToken make_delim_token(tokens::Delimiter d, tokens::Span span = {}) {
    return DelimToken{d, span, span, span};
}
inline DelimToken delim_of(const tokens::Group& g) {
    return DelimToken{g.delimiter, g.span, g.open_span, g.close_span};
}
// The group with these delimiters around `inner`.
inline tokens::Group make_group_from(const DelimToken& delim, tokens::TokenStream inner) {
    return tokens::Group{delim.delimiter, std::move(inner), delim.span, delim.open_span, delim.close_span};
}

inline void emit_tokens(const PunctToken& op, tokens::TokenStream& out) {
    for (const auto& p : op.chars) out.push(p);
}

}  // namespace syntax
