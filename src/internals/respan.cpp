/*
 * Copies a token stream with a loop instead of recursion: a plain token is copied and given the
 * new span, while a group is opened on a stack and closed into its parent once its trees are used
 * up.
 */
#include "src/internals/respan.h"

#include <utility>
#include <vector>

namespace varnu_derive::internals::respan {
namespace {

// Rebuilds groups with an explicit stack of open groups, so that no nesting
// depth can exhaust the native stack.
struct OpenGroup {
    tokens::Delimiter delimiter;
    // Points into the caller's stream, which must stay alive and unchanged during the call.
    const std::vector<tokens::TokenTree>* trees;
    std::size_t next;
    tokens::TokenStream built;
};

}  // namespace

tokens::TokenStream respan(const tokens::TokenStream& stream, tokens::Span span) {
    std::vector<OpenGroup> stack;
    stack.push_back(OpenGroup{tokens::Delimiter::None, &stream.trees, 0, {}});
    while (true) {
        // Fetched again in each round, because pushing or popping can invalidate references into
        // the stack.
        OpenGroup& top = stack.back();
        if (top.next == top.trees->size()) {
            // The bottom entry is the stream itself, so it gets no group around it; an empty
            // stream returns here at once.
            if (stack.size() == 1) return std::move(top.built);
            tokens::Group rebuilt = tokens::make_group(top.delimiter, std::move(top.built), span);
            stack.pop_back();
            stack.back().built.push(tokens::TokenTree(std::move(rebuilt)));
            continue;
        }
        // The index moves on before a group is opened, so the parent later resumes behind that
        // group.
        const tokens::TokenTree& tree = (*top.trees)[top.next++];
        if (const tokens::Group* group = tree.group()) {
            stack.push_back(OpenGroup{group->delimiter, &group->stream.trees, 0, {}});
            continue;
        }
        tokens::TokenTree copy = tree;
        copy.set_span(span);
        top.built.push(std::move(copy));
    }
}

tokens::TokenTree respan_token(const tokens::TokenTree& token, tokens::Span span) {
    if (const tokens::Group* group = token.group()) {
        tokens::TokenTree rebuilt(tokens::make_group(group->delimiter, respan(group->stream, span), span));
        return rebuilt;
    }
    tokens::TokenTree copy = token;
    copy.set_span(span);
    return copy;
}

}  // namespace varnu_derive::internals::respan
