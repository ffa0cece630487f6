// Generic parameters and where-clauses (the printers are in
// print_generics.cpp, the parsers in parse_generics.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/syntax/attr_nodes.h"
#include "platform/syntax/box.h"
#include "platform/syntax/expr_nodes.h"
#include "platform/syntax/node_variant.h"
#include "platform/syntax/path_nodes.h"
#include "platform/syntax/separated_list.h"
#include "platform/syntax/token_nodes.h"
#include "platform/syntax/type_nodes.h"
#include "platform/tokens/emit.h"
#include "platform/tokens/token.h"

namespace syntax {

struct TypeParamNode {
    std::vector<AttributeNode> attrs;
    tokens::Ident ident;
    std::optional<PunctToken> colon;
    SeparatedList<BoundNode> bounds;  // separated by `+`
    std::optional<PunctToken> eq;
    std::optional<TypeNode> default_type;
};

struct ConstParamNode {
    std::vector<AttributeNode> attrs;
    tokens::Ident const_token;
    tokens::Ident ident;
    PunctToken colon;
    TypeNode ty;
    std::optional<PunctToken> eq;
    std::optional<ExprNode> default_value;
};

struct GenericParamNode {
    NodeVariant<TypeParamNode, LifetimeParamNode, ConstParamNode> kind;
};
extern template struct NodeVariant<TypeParamNode, LifetimeParamNode, ConstParamNode>;

// `for<'a> T: A + B` (bounds may be empty)
struct PredicateType {
    std::optional<BoundLifetimes> lifetimes;
    TypeNode bounded_ty;
    PunctToken colon;
    SeparatedList<BoundNode> bounds;  // separated by `+`
};

// `'a: 'b + 'c`
struct PredicateLifetime {
    LifetimeNode lifetime;
    PunctToken colon;
    SeparatedList<LifetimeNode> bounds;  // separated by `+`
};

struct WherePredicateNode {
    NodeVariant<PredicateType, PredicateLifetime> kind;
};
extern template struct NodeVariant<PredicateType, PredicateLifetime>;

// Prints nothing when it has no predicate.
struct WhereClauseNode {
    tokens::Ident where_token;
    SeparatedList<WherePredicateNode> predicates;
};

// `<` and `>` are absent when the source had none; printing creates
// call-site ones when parameters exist and prints `<>` when they were
// written without parameters.
struct GenericsNode {
    std::optional<PunctToken> lt;
    SeparatedList<GenericParamNode> params;
    std::optional<PunctToken> gt;
    std::optional<WhereClauseNode> where_clause;
};

// Printing: each node appends its tokens, in source order with their spans.
void emit_tokens(const TypeParamNode&, tokens::TokenStream&);
void emit_tokens(const ConstParamNode&, tokens::TokenStream&);
void emit_tokens(const GenericParamNode&, tokens::TokenStream&);
void emit_tokens(const WherePredicateNode&, tokens::TokenStream&);
void emit_tokens(const WhereClauseNode&, tokens::TokenStream&);
void emit_tokens(const GenericsNode&, tokens::TokenStream&);  // parameters only, no where-clause

}  // namespace syntax
