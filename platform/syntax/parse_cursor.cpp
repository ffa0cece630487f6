#include "platform/syntax/parse_cursor.h"

namespace syntax {

TokenBuffer::TokenBuffer(const tokens::TokenStream& stream) {
    // Groups are laid out with an explicit stack, so no depth of nesting
    // deepens the C++ stack.
    struct Open {
        const tokens::TokenStream* stream;
        std::size_t next;
        std::size_t group_entry;  // the group's own entry; unused for the whole stream
    };
    std::vector<Open> open{Open{&stream, 0, 0}};
    while (!open.empty()) {
        Open& top = open.back();
        if (top.next == top.stream->size()) {
            if (open.size() > 1) entries_[top.group_entry].to_end = entries_.size() - top.group_entry;
            entries_.push_back(Entry{nullptr, 0});
            open.pop_back();
            continue;
        }
        const tokens::TokenTree& tree = top.stream->trees[top.next++];
        entries_.push_back(Entry{&tree, 0});
        if (const tokens::Group* group = tree.group()) open.push_back(Open{&group->stream, 0, entries_.size() - 1});
    }
}

ParseCursor TokenBuffer::begin(tokens::Span end_span) const {
    return ParseCursor(entries_.data(), entries_.data() + entries_.size() - 1, end_span);
}

void ParseCursor::leave_finished() {
    // Any end entry before `end_` closes a None group that was entered:
    // other groups are read through their own cursors.
    while (at_ != end_ && at_->tree == nullptr) ++at_;
}

ParseCursor ParseCursor::entered() const {
    ParseCursor c = *this;
    while (c.at_ != c.end_) {
        const tokens::Group* group = c.at_->tree->group();
        if (group == nullptr || group->delimiter != tokens::Delimiter::None) break;
        ++c.at_;
        c.leave_finished();  // an empty group is left at once
    }
    return c;
}

const tokens::TokenTree* ParseCursor::peek_token(std::size_t n) const {
    ParseCursor c = entered();
    for (std::size_t i = 0; i < n; ++i) {
        if (c.at_ == c.end_) return nullptr;
        c.bump();
        c = c.entered();
    }
    return c.peek_tree();
}

void ParseCursor::bump() {
    if (at_ == end_) return;
    at_ += at_->tree->group() ? at_->to_end + 1 : 1;
    leave_finished();
}

ParseCursor ParseCursor::contents() const {
    if (at_ == end_ || at_->tree->group() == nullptr) return ParseCursor(end_, end_, end_span_);
    return ParseCursor(at_ + 1, at_ + at_->to_end, at_->tree->group()->close_span);
}

tokens::TokenStream ParseCursor::rest() const {
    tokens::TokenStream out;
    for (const Entry* e = at_; e != end_;) {
        if (e->tree == nullptr) {
            ++e;  // the end of an entered None group
            continue;
        }
        out.push(*e->tree);
        e += e->tree->group() ? e->to_end + 1 : 1;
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
