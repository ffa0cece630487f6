// Building small nodes and asking simple questions of them.
//
// Built tokens are at the call site unless a span is given; nodes copied in
// keep their own spans.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/syntax/attr_nodes.h"
#include "platform/syntax/expr_nodes.h"
#include "platform/syntax/generics_nodes.h"
#include "platform/syntax/path_nodes.h"
#include "platform/syntax/type_nodes.h"
#include "platform/tokens/emit.h"
#include "platform/tokens/token.h"

namespace syntax {

// A one-segment path without arguments, keeping the identifier's span.
PathNode path_from_ident(tokens::Ident ident);

// Appends `::ident` (a call-site `::`, no arguments).
void push_segment(PathNode& path, tokens::Ident ident);

// The path as expressions and patterns need it: every `<...>` after a
// segment gets its `::` (`a::B<T>` becomes `a::B::<T>`, at the `<`'s span).
// Types accept that form too.
PathNode with_turbofish(PathNode path);

// A path type without a qualified self.
TypeNode type_from_path(PathNode path);

// A lifetime from its text with the apostrophe (`'__a`, `'de`, `'static`).
// The text is taken as given; a missing apostrophe is tolerated.
LifetimeNode make_lifetime(std::string_view text, tokens::Span span = {});

// A lifetime parameter with no attributes and no bounds.
LifetimeParamNode make_lifetime_param(LifetimeNode lifetime);

// The member of the field at `index`: an unsuffixed integer at the call site.
FieldMember make_tuple_index(std::uint32_t index);

// A string literal token for `value` (escaped as needed) at `span`.
StringLiteral make_string_literal(std::string_view value, tokens::Span span);

// `#bounded_ty: #bound`: no `for<...>`, a call-site `:`, and one trait bound
// without parentheses or `?` whose path is a copy of `bound`.
WherePredicateNode make_bound_predicate(TypeNode bounded_ty, const PathNode& bound);

// The path is exactly `word`: no leading `::`, one segment, no arguments at
// all (`word<>` is not it). A raw identifier `r#word` is not `word`.
bool is_single_ident(const PathNode& path, std::string_view word);

// The segment has no arguments, or an empty `<>` (`Self<>` counts as `Self`).
bool has_no_args(const PathSegmentNode& segment);

// The parameters of one kind, in declaration order.
std::vector<const TypeParamNode*> iter_type_params(const GenericsNode& generics);
std::vector<TypeParamNode*> iter_type_params(GenericsNode& generics);
std::vector<const LifetimeParamNode*> iter_lifetime_params(const GenericsNode& generics);
std::vector<LifetimeParamNode*> iter_lifetime_params(GenericsNode& generics);
std::vector<const ConstParamNode*> iter_const_params(const GenericsNode& generics);

// The where-clause, created empty with a call-site `where` when absent.
WhereClauseNode& ensure_where_clause(GenericsNode& generics);

// The span of the node's first printed token; the call site when it prints
// nothing.
template <class Node>
tokens::Span span_of(const Node& node) {
    const tokens::TokenStream printed = tokens::tokens_of(node);
    return printed.empty() ? tokens::Span{} : printed.trees.front().span();
}

struct FieldNode;
// The same for a field, without printing all of it: generators ask it of
// every field, several times.
tokens::Span span_of(const FieldNode& field);

}  // namespace syntax
