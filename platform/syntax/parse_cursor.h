// A read position in a token stream for the parser.
//
// Invisible (None-delimited) groups can be looked through: `entered()`
// steps into any such group at the position (repeatedly), and a frame that
// reaches its end pops back to the enclosing stream. Without entering, the
// group is seen as one tree. A cursor is a small value: copying it is how
// the parser looks ahead.
//
// The streams a cursor points into must outlive it.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/tokens/token.h"

namespace syntax {

class ParseCursor {
public:
    // `end_span` is where an "unexpected end of input" is reported.
    ParseCursor(const tokens::TokenStream& stream, tokens::Span end_span);

    // The tree at the position, None groups not entered; null at the end.
    const tokens::TokenTree* peek_tree() const;
    // The same cursor stepped into every None group at the position.
    ParseCursor entered() const;
    // The tree at the position after entering None groups; null at the end.
    const tokens::TokenTree* peek_token() const;
    // The n-th token ahead, None groups entered at every step.
    const tokens::TokenTree* peek_token(std::size_t n) const;

    // Moves past the tree at the position (a None group counts as one tree
    // unless entered first). No effect at the end.
    void bump();

    // At the end of everything, empty None groups included.
    bool at_end() const { return entered().peek_tree() == nullptr; }

    // The remaining trees, None groups not entered, frames flattened.
    tokens::TokenStream rest() const;

    tokens::Span end_span() const { return end_span_; }
    // The span of the next token, or end_span at the end.
    tokens::Span next_span() const;

private:
    struct Frame {
        const tokens::TokenStream* stream;
        std::size_t pos;
    };
    void pop_finished();

    std::vector<Frame> frames_;
    tokens::Span end_span_;
};

// The span at which an error about this tree is reported.
tokens::Span error_span_of(const tokens::TokenTree& tree);
// The span of the last token of a stream (a group's closing delimiter), or
// the call site for an empty stream.
tokens::Span last_token_span(const tokens::TokenStream& stream);

}  // namespace syntax
