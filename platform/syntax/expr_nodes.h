// Expressions, expression paths, and the generic arguments of path segments,
// which hold types and expressions (the printers are in print_expr.cpp, the
// parsers in parse_expr.cpp; generic arguments print and parse with their
// paths). The kinds that are walked are structured; everything else
// (literals, blocks, method calls, references, closures, ...) is verbatim.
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
#include "platform/syntax/type_nodes.h"
#include "platform/tokens/emit.h"
#include "platform/tokens/token.h"

namespace syntax {

struct AttributeNode;

// A path in expression position: arguments only after `::<`.
struct PathExprNode {
    std::vector<AttributeNode> attrs;
    std::optional<QSelf> qself;
    PathNode path;
};

// ---------------------------------------------------------------------------
// Expressions

struct ExprVerbatim {
    tokens::TokenStream tokens;
};

struct ExprBinary {
    Box<ExprNode> left;
    PunctToken op;
    Box<ExprNode> right;
};

struct ExprCall {
    Box<ExprNode> func;
    DelimToken paren;
    SeparatedList<ExprNode> args;
};

struct ExprCast {
    Box<ExprNode> expr;
    tokens::Ident as_token;
    Box<TypeNode> ty;
};

// `base.0` prints the index as an unsuffixed integer literal.
struct TupleIndex {
    std::uint32_t index = 0;
    tokens::Span span;
};

// How a field is addressed: by name (raw flag kept) or by position.
struct FieldMember {
    NodeVariant<tokens::Ident, TupleIndex> value;
};
extern template struct NodeVariant<tokens::Ident, TupleIndex>;

struct ExprField {
    Box<ExprNode> base;
    PunctToken dot;
    FieldMember member;
};

struct ExprIndex {
    Box<ExprNode> expr;
    DelimToken bracket;
    Box<ExprNode> index;
};

struct ExprParen {
    DelimToken paren;
    Box<ExprNode> expr;
};

// `*e`, `!e`, `-e`
struct ExprUnary {
    PunctToken op;
    Box<ExprNode> expr;
};

struct ExprPath {
    PathExprNode path;
};

struct ExprNode {
    NodeVariant<ExprVerbatim, ExprBinary, ExprCall, ExprCast, ExprField, ExprIndex, ExprParen, ExprUnary, ExprPath>
        kind;
};
extern template struct NodeVariant<ExprVerbatim, ExprBinary, ExprCall, ExprCast, ExprField, ExprIndex, ExprParen,
                                   ExprUnary, ExprPath>;

// ---------------------------------------------------------------------------
// Generic arguments

// `Item = T`, `Item<'a> = T`
struct AssocType {
    tokens::Ident ident;
    std::optional<AngleBracketedArguments> generics;
    PunctToken eq;
    TypeNode ty;
};

// `N = 3`
struct AssocConst {
    tokens::Ident ident;
    std::optional<AngleBracketedArguments> generics;
    PunctToken eq;
    ExprNode value;
};

// `Item: Bound + Bound`
struct Constraint {
    tokens::Ident ident;
    std::optional<AngleBracketedArguments> generics;
    PunctToken colon;
    SeparatedList<BoundNode> bounds;
};

// A const argument: a literal, `-literal` or `{ block }` (verbatim).
struct ConstArgument {
    ExprNode expr;
};

struct GenericArgument {
    NodeVariant<TypeNode, LifetimeNode, ConstArgument, AssocType, AssocConst, Constraint> kind;
};
extern template struct NodeVariant<TypeNode, LifetimeNode, ConstArgument, AssocType, AssocConst, Constraint>;

// Printing: each node appends its tokens, in source order with their spans.
void emit_tokens(const PathExprNode&, tokens::TokenStream&);
void emit_tokens(const FieldMember&, tokens::TokenStream&);
void emit_tokens(const ExprNode&, tokens::TokenStream&);
void emit_tokens(const GenericArgument&, tokens::TokenStream&);

}  // namespace syntax

#include "platform/syntax/attr_nodes.h"
