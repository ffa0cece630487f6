#include "platform/syntax/parse_cursor.h"

namespace syntax {

ParseCursor::ParseCursor(const tokens::TokenStream& stream, tokens::Span end_span)
    : frames_{Frame{&stream, 0}}, end_span_(end_span) {}

void ParseCursor::pop_finished() {
    while (frames_.size() > 1 && frames_.back().pos >= frames_.back().stream->size()) {
        frames_.pop_back();
        ++frames_.back().pos;
    }
}

const tokens::TokenTree* ParseCursor::peek_tree() const {
    const Frame& f = frames_.back();
    if (f.pos >= f.stream->size()) return nullptr;
    return &f.stream->trees[f.pos];
}

ParseCursor ParseCursor::entered() const {
    ParseCursor c = *this;
    for (;;) {
        c.pop_finished();
        const tokens::TokenTree* t = c.peek_tree();
        if (t == nullptr) break;
        const tokens::Group* g = t->group();
        if (g == nullptr || g->delimiter != tokens::Delimiter::None) break;
        c.frames_.push_back(Frame{&g->stream, 0});
    }
    return c;
}

const tokens::TokenTree* ParseCursor::peek_token() const { return entered().peek_tree(); }

const tokens::TokenTree* ParseCursor::peek_token(std::size_t n) const {
    ParseCursor c = entered();
    for (std::size_t i = 0; i < n; ++i) {
        if (c.peek_tree() == nullptr) return nullptr;
        c.bump();
        c = c.entered();
    }
    return c.peek_tree();
}

void ParseCursor::bump() {
    Frame& f = frames_.back();
    if (f.pos < f.stream->size()) ++f.pos;
    pop_finished();
}

tokens::TokenStream ParseCursor::rest() const {
    tokens::TokenStream out;
    for (std::size_t i = frames_.size(); i-- > 0;) {
        const Frame& f = frames_[i];
        // Outer frames point at the None group being read: resume after it.
        std::size_t from = i + 1 == frames_.size() ? f.pos : f.pos + 1;
        for (std::size_t k = from; k < f.stream->size(); ++k) out.push(f.stream->trees[k]);
    }
    return out;
}

tokens::Span ParseCursor::next_span() const {
    const tokens::TokenTree* t = peek_token();
    return t ? error_span_of(*t) : end_span_;
}

tokens::Span error_span_of(const tokens::TokenTree& tree) {
    if (const tokens::Group* g = tree.group()) return g->span;
    return tree.span();
}

tokens::Span last_token_span(const tokens::TokenStream& stream) {
    if (stream.empty()) return tokens::Span{};
    const tokens::TokenTree& last = stream.trees.back();
    if (const tokens::Group* g = last.group()) return g->close_span;
    return last.span();
}

}  // namespace syntax
