// Helpers the printers of every node category share (internal to the
// syntax layer).
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/syntax/token_nodes.h"
#include "platform/tokens/token.h"

namespace syntax {

struct PathNode;
struct QSelf;

inline void emit_group(const DelimToken& delim, tokens::TokenStream inner, tokens::TokenStream& out) {
    out.push(make_group_from(delim, std::move(inner)));
}

template <class T>
void emit_all(const std::vector<T>& items, tokens::TokenStream& out) {
    for (const auto& item : items) emit_tokens(item, out);
}

template <class T>
void emit_opt(const std::optional<T>& item, tokens::TokenStream& out) {
    if (item) emit_tokens(*item, out);
}

// `<ty as Trait>::rest` with the `>` after the trait's `position` segments,
// or `<ty>::rest` at position 0.
void emit_qualified_path(const std::optional<QSelf>& qself, const PathNode& path, tokens::TokenStream& out);

}  // namespace syntax
