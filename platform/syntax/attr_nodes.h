// Attributes and their arguments read as meta items and literals (the
// printers are in print_attr.cpp, the parsers in parse_attr.cpp).
//
// Paths, types (with bounds), expressions and attributes nest in one
// another: `Vec<[u8; N]>` is a path holding a type holding an expression,
// and types and expressions carry attributes. Each of the four headers
// defines its own nodes and names the others' by declaration; the path,
// type and expression headers each include the next of the four at their
// end, and the attribute header starts from the paths, so that including
// any one of them makes all four complete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/syntax/box.h"
#include "platform/syntax/node_variant.h"
#include "platform/syntax/path_nodes.h"
#include "platform/syntax/separated_list.h"
#include "platform/syntax/token_nodes.h"
#include "platform/tokens/emit.h"
#include "platform/tokens/token.h"

namespace syntax {

// `#[path rest]`, outer only. Doc comments arrive as `#[doc = "..."]`.
struct AttributeNode {
    PunctToken pound;
    DelimToken bracket;
    // `#[$m]` with a `$m:meta` fragment: the invisible group holding the
    // path and the rest, printed around them again.
    std::optional<DelimToken> meta_group;
    PathNode path;
    tokens::TokenStream rest;  // the tokens after the path, unparsed
};

// ---------------------------------------------------------------------------
// Attribute arguments

// A value after `key =` that arrived in an invisible group (`$e:expr`) and
// is not one literal: the group's tokens (the group itself when empty), so
// that a reader's error about a value of the wrong kind points at them.
struct NonLiteralValue {
    tokens::TokenStream tokens;
    tokens::Span span;  // of the first token
};

// A literal token; `true` and `false` are identifiers in token form; a
// negative number is a `-` and its literal (two tokens).
struct LiteralNode {
    std::optional<PunctToken> minus;
    NodeVariant<tokens::Literal, tokens::Ident, NonLiteralValue> token;

    // The span of the first token.
    tokens::Span span() const {
        if (minus) return minus->span();
        return syntax::visit([](const auto& t) { return t.span; }, token);
    }
};
extern template struct NodeVariant<tokens::Literal, tokens::Ident, NonLiteralValue>;

// A string literal token and its value (escapes resolved).
struct StringLiteral {
    tokens::Literal token;
    std::string value;

    tokens::Span span() const { return token.span; }
};

struct MetaListEntry;

struct MetaWord {
    PathNode path;
};

struct MetaList {
    PathNode path;
    DelimToken paren;
    SeparatedList<MetaListEntry> entries;
};

struct MetaNameValue {
    PathNode path;
    PunctToken eq;
    LiteralNode lit;
};

struct MetaItem {
    NodeVariant<MetaWord, MetaList, MetaNameValue> kind;

    const PathNode& path() const {
        return syntax::visit([](const auto& m) -> const PathNode& { return m.path; }, kind);
    }
};
extern template struct NodeVariant<MetaWord, MetaList, MetaNameValue>;

struct MetaListEntry {
    NodeVariant<MetaItem, LiteralNode> kind;
};
extern template struct NodeVariant<MetaItem, LiteralNode>;

// Printing: each node appends its tokens, in source order with their spans.
void emit_tokens(const AttributeNode&, tokens::TokenStream&);
void emit_tokens(const LiteralNode&, tokens::TokenStream&);
void emit_tokens(const StringLiteral&, tokens::TokenStream&);
void emit_tokens(const MetaItem&, tokens::TokenStream&);
void emit_tokens(const MetaListEntry&, tokens::TokenStream&);

}  // namespace syntax
