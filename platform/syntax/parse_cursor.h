// A read position in a token stream for the parser.
//
// A parse reads a TokenBuffer: the stream's trees laid out once in one
// array, each group followed by its contents and an end entry. A cursor is
// two pointers into that array and a span, so copying one, peeking and
// stepping never allocate; copying is how the parser looks ahead.
//
// Invisible (None-delimited) groups can be looked through: `entered()` steps
// into any such group at the position (repeatedly), and the end of an
// entered group steps back out into the enclosing stream. Without entering,
// the group is seen as one tree. A cursor over a group's contents
// (`contents()`) ends at the group's end.
//
// The buffer, and the stream it was built from, must outlive every cursor
// into it.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/tokens/token.h"

namespace syntax {

class ParseCursor;

class TokenBuffer {
public:
    explicit TokenBuffer(const tokens::TokenStream& stream);
    TokenBuffer(const TokenBuffer&) = delete;
    TokenBuffer& operator=(const TokenBuffer&) = delete;

    // A cursor at the start of the whole stream; `end_span` is where an
    // "unexpected end of input" is reported.
    ParseCursor begin(tokens::Span end_span) const;

private:
    friend class ParseCursor;
    struct Entry {
        const tokens::TokenTree* tree;  // null: the end of a group's contents or of the stream
        std::size_t to_end;             // for a group, the distance to its end entry
    };
    std::vector<Entry> entries_;
};

class ParseCursor {
public:
    // The tree at the position, None groups not entered; null at the end.
    const tokens::TokenTree* peek_tree() const { return at_ == end_ ? nullptr : at_->tree; }
    // The same cursor stepped into every None group at the position.
    ParseCursor entered() const;
    // The tree at the position after entering None groups; null at the end.
    const tokens::TokenTree* peek_token() const { return entered().peek_tree(); }
    // The n-th token ahead, None groups entered at every step.
    const tokens::TokenTree* peek_token(std::size_t n) const;

    // Moves past the tree at the position (a None group counts as one tree
    // unless entered first). No effect at the end.
    void bump();

    // A cursor over the contents of the group at the position (None groups
    // not entered), which ends at the group's closing delimiter; an empty
    // cursor when the position holds no group.
    ParseCursor contents() const;

    // At the end of everything, empty None groups included.
    bool at_end() const { return entered().peek_tree() == nullptr; }

    // The remaining trees, None groups not entered, entered groups left.
    tokens::TokenStream rest() const;

    tokens::Span end_span() const { return end_span_; }
    // The span of the next token, or end_span at the end.
    tokens::Span next_span() const;

private:
    friend class TokenBuffer;
    using Entry = TokenBuffer::Entry;
    ParseCursor(const Entry* at, const Entry* end, tokens::Span end_span) : at_(at), end_(end), end_span_(end_span) {}
    // Steps out of every entered None group that is finished.
    void leave_finished();

    const Entry* at_;   // never an end entry, except `end_`
    const Entry* end_;  // the end entry of the stream or group being read
    tokens::Span end_span_;
};

// The span at which an error about this tree is reported.
tokens::Span error_span_of(const tokens::TokenTree& tree);
// The span of the last token of a stream (a group's closing delimiter), or
// the call site for an empty stream.
tokens::Span last_token_span(const tokens::TokenStream& stream);

}  // namespace syntax
