// Types and the bounds of generic parameters and trait objects (the
// printers are in print_type.cpp, the parsers in parse_type.cpp).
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

struct ExprNode;
struct AttributeNode;

// ---------------------------------------------------------------------------
// Bounds

struct LifetimeParamNode {
    std::vector<AttributeNode> attrs;
    LifetimeNode lifetime;
    std::optional<PunctToken> colon;
    SeparatedList<LifetimeNode> bounds;  // separated by `+`
};

// `for<'a, 'b>`
struct BoundLifetimes {
    tokens::Ident for_token;
    PunctToken lt;
    SeparatedList<LifetimeParamNode> lifetimes;
    PunctToken gt;
};

// `?Sized`, `for<'a> Fn(&'a T)`, `(Trait)`, `::a::Tr<T>`.
struct TraitBound {
    std::optional<DelimToken> paren;     // `(Trait)`, or an invisible group from a macro
    std::optional<PunctToken> modifier;  // `?`
    std::optional<BoundLifetimes> lifetimes;
    PathNode path;
};

// Bound forms the tree does not structure: `~const Tr`, `const Tr`,
// `async Fn()`, `use<'a, T>`.
struct BoundVerbatim {
    tokens::TokenStream tokens;
};

struct BoundNode {
    NodeVariant<TraitBound, LifetimeNode, BoundVerbatim> kind;
};
extern template struct NodeVariant<TraitBound, LifetimeNode, BoundVerbatim>;

// ---------------------------------------------------------------------------
// Types

struct TypeVerbatim {
    tokens::TokenStream tokens;
};

// `[T; len]`
struct TypeArray {
    DelimToken bracket;
    Box<TypeNode> elem;
    PunctToken semi;
    Box<ExprNode> len;
};

struct BareFnArg {
    std::vector<AttributeNode> attrs;
    std::optional<tokens::Ident> name;  // an identifier or `_`
    std::optional<PunctToken> colon;
    Box<TypeNode> ty;
};

// `...` at the end of an extern fn pointer's parameters.
struct BareVariadic {
    std::vector<AttributeNode> attrs;
    std::optional<tokens::Ident> name;
    std::optional<PunctToken> colon;
    PunctToken dots;
    std::optional<PunctToken> comma;
};

// `extern` or `extern "C"`
struct Abi {
    tokens::Ident extern_token;
    std::optional<tokens::Literal> name;
};

// `for<'a> unsafe extern "C" fn(x: A, B, ...) -> R`
struct TypeBareFn {
    std::optional<BoundLifetimes> lifetimes;
    std::optional<tokens::Ident> unsafe_token;
    std::optional<Abi> abi;
    tokens::Ident fn_token;
    DelimToken paren;
    SeparatedList<BareFnArg> inputs;
    std::optional<BareVariadic> variadic;
    std::optional<ReturnType> output;
};

// A type that arrived in an invisible (None-delimited) group.
struct TypeGroup {
    DelimToken group;
    Box<TypeNode> elem;
};

struct TypeImplTrait {
    tokens::Ident impl_token;
    SeparatedList<BoundNode> bounds;  // separated by `+`
};

struct TypeInfer {
    tokens::Ident underscore;
};

// `path!(...)`, `path![...]`, `path!{...}`: the group is kept whole.
struct MacroNode {
    PathNode path;
    PunctToken bang;
    tokens::Group group;
};

struct TypeMacro {
    MacroNode mac;
};

struct TypeNever {
    PunctToken bang;
};

struct TypeParen {
    DelimToken paren;
    Box<TypeNode> elem;
};

struct TypePathNode {
    std::optional<QSelf> qself;
    PathNode path;
};

// `*const T`, `*mut T`
struct TypePtr {
    PunctToken star;
    tokens::Ident const_or_mut;
    Box<TypeNode> elem;

    bool is_mut() const { return const_or_mut.text == "mut"; }
};

// `&'a mut T`
struct TypeReference {
    PunctToken and_token;
    std::optional<LifetimeNode> lifetime;
    std::optional<tokens::Ident> mut_token;
    Box<TypeNode> elem;
};

struct TypeSlice {
    DelimToken bracket;
    Box<TypeNode> elem;
};

// `dyn A + B`, or bare `A + B`
struct TypeTraitObject {
    std::optional<tokens::Ident> dyn_token;
    SeparatedList<BoundNode> bounds;  // separated by `+`
};

// `()`, `(T,)`, `(A, B)`
struct TypeTuple {
    DelimToken paren;
    SeparatedList<TypeNode> elems;
};

struct TypeNode {
    NodeVariant<TypeVerbatim, TypeArray, TypeBareFn, TypeGroup, TypeImplTrait, TypeInfer, TypeMacro, TypeNever,
                TypeParen, TypePathNode, TypePtr, TypeReference, TypeSlice, TypeTraitObject, TypeTuple>
        kind;
};
extern template struct NodeVariant<TypeVerbatim, TypeArray, TypeBareFn, TypeGroup, TypeImplTrait, TypeInfer, TypeMacro,
                                   TypeNever, TypeParen, TypePathNode, TypePtr, TypeReference, TypeSlice,
                                   TypeTraitObject, TypeTuple>;

// Printing: each node appends its tokens, in source order with their spans.
void emit_tokens(const LifetimeParamNode&, tokens::TokenStream&);
void emit_tokens(const BoundLifetimes&, tokens::TokenStream&);
void emit_tokens(const TraitBound&, tokens::TokenStream&);
void emit_tokens(const BoundNode&, tokens::TokenStream&);
void emit_tokens(const BareFnArg&, tokens::TokenStream&);
void emit_tokens(const MacroNode&, tokens::TokenStream&);
void emit_tokens(const TypePathNode&, tokens::TokenStream&);
void emit_tokens(const TypeNode&, tokens::TokenStream&);

}  // namespace syntax

#include "platform/syntax/expr_nodes.h"
