/*
 * Builds small syntax nodes from identifiers, text and other nodes, and answers narrow questions
 * about paths, segments, generics and fields. Nodes passed by value are moved into the result,
 * while the bound of a where predicate is copied. The parameter queries share one template and
 * return pointers into the caller's generics node, so they own nothing and last only as long as
 * its parameter list stays unchanged.
 */
#include "platform/syntax/construct.h"

#include <string>
#include <type_traits>
#include <utility>

#include "platform/syntax/item_nodes.h"

namespace syntax {
namespace {

// Generics is deduced with its constness, so one body serves both kinds of overload: a const node
// yields `const Param*`, a mutable one `Param*`.
template <class Param, class Generics>
auto params_of_kind(Generics& generics) {
    using Pointer = std::conditional_t<std::is_const_v<Generics>, const Param*, Param*>;
    std::vector<Pointer> found;
    for (auto& param : generics.params) {
        if (auto* p = syntax::get_if<Param>(&param.kind)) found.push_back(p);
    }
    return found;
}

}  // namespace

PathNode path_from_ident(tokens::Ident ident) {
    PathNode path;
    path.segments.push(PathSegmentNode{std::move(ident), NoPathArguments{}}, "::");
    return path;
}

void push_segment(PathNode& path, tokens::Ident ident) {
    path.segments.push(PathSegmentNode{std::move(ident), NoPathArguments{}}, "::");
}

PathNode with_turbofish(PathNode path) {
    for (PathSegmentNode& segment : path.segments) {
        auto* args = syntax::get_if<AngleBracketedArguments>(&segment.arguments);
        // Segments without `<...>` and those that already have their `::` are left alone, so a
        // second call changes nothing. In `a::B<T>`, `a` is skipped and only `B` gains a token.
        if (args == nullptr || args->colon2.has_value()) continue;
        args->colon2 = make_punct_token("::", args->lt.span());
    }
    return path;
}

TypeNode type_from_path(PathNode path) { return TypeNode{TypePathNode{std::nullopt, std::move(path)}}; }

LifetimeNode make_lifetime(std::string_view text, tokens::Span span) {
    // At most one apostrophe is dropped, so `'de` and `de` both give the identifier `de`. The
    // emptiness test must come first, because front() on an empty view is undefined.
    if (!text.empty() && text.front() == '\'') text.remove_prefix(1);
    LifetimeNode lifetime;
    // Joint spacing ties the apostrophe to the identifier that follows it, as a lifetime in token
    // form requires.
    lifetime.apostrophe = tokens::Punct{'\'', tokens::Spacing::Joint, span};
    lifetime.ident = tokens::Ident{std::string(text), false, span};
    return lifetime;
}

LifetimeParamNode make_lifetime_param(LifetimeNode lifetime) {
    LifetimeParamNode param;
    param.lifetime = std::move(lifetime);
    return param;
}

FieldMember make_tuple_index(std::uint32_t index) { return FieldMember{TupleIndex{index, tokens::Span{}}}; }

WherePredicateNode make_bound_predicate(TypeNode bounded_ty, const PathNode& bound) {
    PredicateType predicate{std::nullopt, std::move(bounded_ty), make_punct_token(":"), {}};
    predicate.bounds.push(BoundNode{TraitBound{std::nullopt, std::nullopt, std::nullopt, bound}}, "+");
    return WherePredicateNode{std::move(predicate)};
}

bool is_single_ident(const PathNode& path, std::string_view word) {
    // The size test also guards the index below: a path with no segments answers false here.
    if (path.leading_colon || path.segments.size() != 1) return false;
    const PathSegmentNode& segment = path.segments[0];
    return !segment.ident.raw && segment.ident.text == word &&
           syntax::holds_alternative<NoPathArguments>(segment.arguments);
}

bool has_no_args(const PathSegmentNode& segment) {
    if (syntax::holds_alternative<NoPathArguments>(segment.arguments)) return true;
    const auto* angle = syntax::get_if<AngleBracketedArguments>(&segment.arguments);
    // Arguments that are neither absent nor angle-bracketed leave `angle` null and answer false,
    // even if their own list is empty.
    return angle && angle->args.empty();
}

std::vector<const TypeParamNode*> iter_type_params(const GenericsNode& generics) {
    return params_of_kind<TypeParamNode>(generics);
}
std::vector<TypeParamNode*> iter_type_params(GenericsNode& generics) { return params_of_kind<TypeParamNode>(generics); }
std::vector<const LifetimeParamNode*> iter_lifetime_params(const GenericsNode& generics) {
    return params_of_kind<LifetimeParamNode>(generics);
}
std::vector<LifetimeParamNode*> iter_lifetime_params(GenericsNode& generics) {
    return params_of_kind<LifetimeParamNode>(generics);
}
std::vector<const ConstParamNode*> iter_const_params(const GenericsNode& generics) {
    return params_of_kind<ConstParamNode>(generics);
}

// An existing clause is returned with its predicates untouched. The reference points into
// `generics`, so it dies with that node or when the clause is reset.
WhereClauseNode& ensure_where_clause(GenericsNode& generics) {
    if (!generics.where_clause) generics.where_clause = WhereClauseNode{tokens::make_ident("where"), {}};
    return *generics.where_clause;
}

tokens::Span span_of(const FieldNode& field) {
    // A field prints its attributes, visibility, name, colon and type in
    // that order: the first token is the first of the first part that
    // prints any.
    for (const AttributeNode& attr : field.attrs) {
        // An attribute prints its `#` first.
        if (!attr.pound.chars.empty()) return attr.pound.chars.front().span;
        // Without a stored `#` character the attribute is printed to find its first token; if that
        // yields nothing, the search moves on to the next attribute.
        const tokens::TokenStream printed = tokens::tokens_of(attr);
        if (!printed.empty()) return printed.trees.front().span();
    }
    // Inherited visibility prints nothing, so the search falls through to the name.
    const tokens::TokenStream vis = tokens::tokens_of(field.vis);
    if (!vis.empty()) return vis.trees.front().span();
    if (field.ident) return field.ident->span;
    if (field.colon) return span_of(*field.colon);
    // Reached for tuple fields, which have neither name nor colon.
    return span_of(field.ty);
}

}  // namespace syntax
