// The syntax tree of a type definition and of the paths, types,
// where-predicates, lifetimes and attribute arguments read from attribute
// strings.
//
// Invariants:
// - Nodes are plain structs; sum types are std::variant; recursive children
//   sit in a Box, so every node is deep-copyable.
// - The tree is lossless: every keyword, punctuation character and delimiter
//   keeps its span (and, for punctuation, its spacing), so printing a parsed
//   node gives back its tokens.
// - Keywords are kept as tokens::Ident, operators as PunctToken, groups whose
//   contents are children as DelimToken.
// - Syntax the tree does not structure is kept as verbatim tokens that print
//   unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/syntax/box.h"
#include "platform/syntax/separated_list.h"
#include "platform/syntax/token_nodes.h"
#include "platform/tokens/emit.h"
#include "platform/tokens/token.h"

namespace syntax {

struct TypeNode;
struct ExprNode;
struct GenericArgument;
struct BoundNode;

// ---------------------------------------------------------------------------
// Attributes, visibility, lifetimes

// A path made of identifiers only (attribute paths, meta keys): any keyword
// may be a segment; segments never have arguments.
struct PathNode;

// `#[path rest]`, outer only. Doc comments arrive as `#[doc = "..."]`.
struct AttributeNode;

// `'ident`: the apostrophe (Joint) and the identifier (keywords allowed).
struct LifetimeNode {
    tokens::Punct apostrophe{'\'', tokens::Spacing::Joint, {}};
    tokens::Ident ident;
    // The invisible group a `$l:lifetime` fragment arrives in, printed
    // around the lifetime again.
    std::optional<DelimToken> group;

    std::string text() const { return "'" + ident.text; }
};

// ---------------------------------------------------------------------------
// Paths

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

using PathArguments = std::variant<NoPathArguments, AngleBracketedArguments, ParenthesizedArguments>;

struct PathSegmentNode {
    tokens::Ident ident;  // raw allowed; `self`, `super`, `crate`, `Self` too
    PathArguments arguments;
};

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

struct AttributeNode {
    PunctToken pound;
    DelimToken bracket;
    // `#[$m]` with a `$m:meta` fragment: the invisible group holding the
    // path and the rest, printed around them again.
    std::optional<DelimToken> meta_group;
    PathNode path;
    tokens::TokenStream rest;  // the tokens after the path, unparsed
};

// A path in expression position: arguments only after `::<`.
struct PathExprNode {
    std::vector<AttributeNode> attrs;
    std::optional<QSelf> qself;
    PathNode path;
};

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
    std::variant<TraitBound, LifetimeNode, BoundVerbatim> kind;
};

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
    std::variant<TypeVerbatim, TypeArray, TypeBareFn, TypeGroup, TypeImplTrait, TypeInfer, TypeMacro, TypeNever,
                 TypeParen, TypePathNode, TypePtr, TypeReference, TypeSlice, TypeTraitObject, TypeTuple>
        kind;
};

// ---------------------------------------------------------------------------
// Expressions: the kinds that are walked are structured, everything else
// (literals, blocks, method calls, references, closures, ...) is verbatim.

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
    std::variant<tokens::Ident, TupleIndex> value;
};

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
    std::variant<ExprVerbatim, ExprBinary, ExprCall, ExprCast, ExprField, ExprIndex, ExprParen, ExprUnary, ExprPath>
        kind;
};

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
    std::variant<TypeNode, LifetimeNode, ConstArgument, AssocType, AssocConst, Constraint> kind;
};

// ---------------------------------------------------------------------------
// Generics and where-clauses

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
    std::variant<TypeParamNode, LifetimeParamNode, ConstParamNode> kind;
};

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
    std::variant<PredicateType, PredicateLifetime> kind;
};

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

// ---------------------------------------------------------------------------
// Visibility

struct VisInherited {};

// `pub`
struct VisPublic {
    tokens::Ident pub_token;
};

// `pub(crate)`, `pub(self)`, `pub(super)`, `pub(in path)`
struct VisRestricted {
    tokens::Ident pub_token;
    DelimToken paren;
    std::optional<tokens::Ident> in_token;
    PathNode path;
};

struct VisibilityNode;

// A visibility that arrived in an invisible group (possibly empty).
struct VisGroup {
    DelimToken group;
    Box<VisibilityNode> inner;
};

struct VisibilityNode {
    std::variant<VisInherited, VisPublic, VisRestricted, VisGroup> kind;

    bool is_inherited() const { return std::holds_alternative<VisInherited>(kind); }
};

// ---------------------------------------------------------------------------
// Definition bodies

struct FieldNode {
    std::vector<AttributeNode> attrs;
    VisibilityNode vis;
    std::optional<tokens::Ident> ident;  // named fields only
    std::optional<PunctToken> colon;
    TypeNode ty;
};

struct FieldsUnit {};

struct FieldsNamed {
    DelimToken brace;
    SeparatedList<FieldNode> named;
};

struct FieldsUnnamed {
    DelimToken paren;
    SeparatedList<FieldNode> unnamed;
};

// Prints as its one group; a unit list prints nothing.
struct FieldList {
    std::variant<FieldsUnit, FieldsNamed, FieldsUnnamed> kind;

    bool is_unit() const { return std::holds_alternative<FieldsUnit>(kind); }
    bool is_named() const { return std::holds_alternative<FieldsNamed>(kind); }
    bool is_unnamed() const { return std::holds_alternative<FieldsUnnamed>(kind); }
    const SeparatedList<FieldNode>* fields() const;
    SeparatedList<FieldNode>* fields();
    std::size_t size() const {
        const auto* f = fields();
        return f ? f->size() : 0;
    }
};

inline const SeparatedList<FieldNode>* FieldList::fields() const {
    if (const auto* n = std::get_if<FieldsNamed>(&kind)) return &n->named;
    if (const auto* u = std::get_if<FieldsUnnamed>(&kind)) return &u->unnamed;
    return nullptr;
}
inline SeparatedList<FieldNode>* FieldList::fields() {
    if (auto* n = std::get_if<FieldsNamed>(&kind)) return &n->named;
    if (auto* u = std::get_if<FieldsUnnamed>(&kind)) return &u->unnamed;
    return nullptr;
}

// `= expr` after a variant
struct Discriminant {
    PunctToken eq;
    ExprNode expr;
};

struct VariantNode {
    std::vector<AttributeNode> attrs;
    VisibilityNode vis;  // accepted by the parser, meaningless
    tokens::Ident ident;
    FieldList fields;
    std::optional<Discriminant> discriminant;
};

// The `struct`, `enum` or `union` keyword.
struct SyntaxToken {
    tokens::Ident token;
};

// Where the where-clause of a struct sits: after the generics for braced and
// unit structs, after the fields for tuple structs.
struct StructBody {
    FieldList fields;
    std::optional<PunctToken> semi;
};

struct EnumBody {
    DelimToken brace;
    SeparatedList<VariantNode> variants;
};

struct UnionBody {
    FieldsNamed fields;
};

struct DefinitionNode {
    std::vector<AttributeNode> attrs;
    VisibilityNode vis;
    SyntaxToken keyword;
    tokens::Ident ident;
    GenericsNode generics;
    std::variant<StructBody, EnumBody, UnionBody> body;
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
    std::variant<tokens::Literal, tokens::Ident, NonLiteralValue> token;

    // The span of the first token.
    tokens::Span span() const {
        if (minus) return minus->span();
        return std::visit([](const auto& t) { return t.span; }, token);
    }
};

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
    std::variant<MetaWord, MetaList, MetaNameValue> kind;

    const PathNode& path() const {
        return std::visit([](const auto& m) -> const PathNode& { return m.path; }, kind);
    }
};

struct MetaListEntry {
    std::variant<MetaItem, LiteralNode> kind;
};

// ---------------------------------------------------------------------------
// Printing: every node appends its tokens, in source order with their spans.

void emit_tokens(const PunctToken&, tokens::TokenStream&);
void emit_tokens(const LifetimeNode&, tokens::TokenStream&);
void emit_tokens(const ReturnType&, tokens::TokenStream&);
void emit_tokens(const AngleBracketedArguments&, tokens::TokenStream&);
void emit_tokens(const ParenthesizedArguments&, tokens::TokenStream&);
void emit_tokens(const PathSegmentNode&, tokens::TokenStream&);
void emit_tokens(const PathNode&, tokens::TokenStream&);
void emit_tokens(const AttributeNode&, tokens::TokenStream&);
void emit_tokens(const PathExprNode&, tokens::TokenStream&);
void emit_tokens(const LifetimeParamNode&, tokens::TokenStream&);
void emit_tokens(const BoundLifetimes&, tokens::TokenStream&);
void emit_tokens(const TraitBound&, tokens::TokenStream&);
void emit_tokens(const BoundNode&, tokens::TokenStream&);
void emit_tokens(const BareFnArg&, tokens::TokenStream&);
void emit_tokens(const MacroNode&, tokens::TokenStream&);
void emit_tokens(const TypePathNode&, tokens::TokenStream&);
void emit_tokens(const TypeNode&, tokens::TokenStream&);
void emit_tokens(const FieldMember&, tokens::TokenStream&);
void emit_tokens(const ExprNode&, tokens::TokenStream&);
void emit_tokens(const GenericArgument&, tokens::TokenStream&);
void emit_tokens(const TypeParamNode&, tokens::TokenStream&);
void emit_tokens(const ConstParamNode&, tokens::TokenStream&);
void emit_tokens(const GenericParamNode&, tokens::TokenStream&);
void emit_tokens(const WherePredicateNode&, tokens::TokenStream&);
void emit_tokens(const WhereClauseNode&, tokens::TokenStream&);
void emit_tokens(const GenericsNode&, tokens::TokenStream&);  // parameters only, no where-clause
void emit_tokens(const VisibilityNode&, tokens::TokenStream&);
void emit_tokens(const FieldNode&, tokens::TokenStream&);
void emit_tokens(const FieldList&, tokens::TokenStream&);
void emit_tokens(const FieldsNamed&, tokens::TokenStream&);
void emit_tokens(const VariantNode&, tokens::TokenStream&);
void emit_tokens(const SyntaxToken&, tokens::TokenStream&);
void emit_tokens(const DefinitionNode&, tokens::TokenStream&);
void emit_tokens(const LiteralNode&, tokens::TokenStream&);
void emit_tokens(const StringLiteral&, tokens::TokenStream&);
void emit_tokens(const MetaItem&, tokens::TokenStream&);
void emit_tokens(const MetaListEntry&, tokens::TokenStream&);

template <class T>
void emit_tokens(const Box<T>& boxed, tokens::TokenStream& out) {
    emit_tokens(*boxed, out);
}

// Values with their stored separators.
template <class T>
void emit_tokens(const SeparatedList<T>& list, tokens::TokenStream& out) {
    for (const auto& pair : list.pairs) {
        emit_tokens(pair.value, out);
        if (pair.separator) emit_tokens(*pair.separator, out);
    }
}

}  // namespace syntax
