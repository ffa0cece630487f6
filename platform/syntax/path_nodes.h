// Paths: their segments and generic or parenthesized arguments, qualified
// selves, return types and lifetimes (the printers are in print_path.cpp,
// the parsers in parse_path.cpp). The generic arguments themselves
// (GenericArgument) hold types and expressions and are defined with the
// expressions.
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
#include "platform/syntax/separated_list.h"
#include "platform/syntax/token_nodes.h"
#include "platform/tokens/emit.h"
#include "platform/tokens/token.h"

namespace syntax {

struct TypeNode;
struct GenericArgument;

// `'ident`: the apostrophe (Joint) and the identifier (keywords allowed).
struct LifetimeNode {
    tokens::Punct apostrophe{'\'', tokens::Spacing::Joint, {}};
    tokens::Ident ident;
    // The invisible group a `$l:lifetime` fragment arrives in, printed
    // around the lifetime again.
    std::optional<DelimToken> group;

    std::string text() const { return "'" + ident.text; }
};

// `-> T`
struct ReturnType {
    PunctToken arrow;
    Box<TypeNode> ty;
};

struct NoPathArguments {};

// `<A, B>`, or `::<A, B>` when written with a turbofish. An empty `<>` is
// distinct from NoPathArguments.
struct AngleBracketedArguments {
    std::optional<PunctToken> colon2;
    PunctToken lt;
    SeparatedList<GenericArgument> args;
    PunctToken gt;
};

// `(A, B) -> C`, as in `Fn(A, B) -> C`.
struct ParenthesizedArguments {
    DelimToken paren;
    SeparatedList<TypeNode> inputs;
    std::optional<ReturnType> output;
};

using PathArguments = NodeVariant<NoPathArguments, AngleBracketedArguments, ParenthesizedArguments>;
extern template struct NodeVariant<NoPathArguments, AngleBracketedArguments, ParenthesizedArguments>;

struct PathSegmentNode {
    tokens::Ident ident;  // raw allowed; `self`, `super`, `crate`, `Self` too
    PathArguments arguments;
};

// `::a::b<T>`: segments separated by `::`. A path read mod-style (attribute
// paths, meta keys) is identifiers only: any keyword may be a segment, and
// no segment has arguments.
struct PathNode {
    std::optional<PunctToken> leading_colon;
    SeparatedList<PathSegmentNode> segments;  // separated by `::`
    // A path that arrived whole in the invisible group of a `$p:path`
    // fragment (`#[$p(..)]`, `pub(in $p)`), printed around it again.
    std::optional<DelimToken> group;
};

// `<ty as Trait>` (with `as_token`) or `<ty>` before a path. `position` is
// the number of leading segments of the path that belong to the trait: the
// `>` prints after them.
struct QSelf {
    PunctToken lt;
    Box<TypeNode> ty;
    std::size_t position = 0;
    std::optional<tokens::Ident> as_token;
    // `<T as $p>`: the invisible group of a `$p:path` fragment, printed
    // around the trait's segments again.
    std::optional<DelimToken> trait_group;
    PunctToken gt;
};

// Printing: each node appends its tokens, in source order with their spans.
void emit_tokens(const LifetimeNode&, tokens::TokenStream&);
void emit_tokens(const ReturnType&, tokens::TokenStream&);
void emit_tokens(const AngleBracketedArguments&, tokens::TokenStream&);
void emit_tokens(const ParenthesizedArguments&, tokens::TokenStream&);
void emit_tokens(const PathSegmentNode&, tokens::TokenStream&);
void emit_tokens(const PathNode&, tokens::TokenStream&);

}  // namespace syntax

#include "platform/syntax/type_nodes.h"
