// Parsing token streams into syntax nodes.
//
// A parse returns the node or the error at the offending token (at the end
// of input, the last token). Input nested deeper than a fixed limit is an
// error, never a stack overflow; array lengths and discriminants that deep
// are kept as verbatim tokens instead. Invisible (None-delimited) groups are
// looked through for identifiers, punctuation and literals; a type arriving
// in one is kept as a TypeGroup, an expression as verbatim tokens.
#pragma once

#include <cstddef>

#include "platform/syntax/attr_nodes.h"
#include "platform/syntax/expr_nodes.h"
#include "platform/syntax/generics_nodes.h"
#include "platform/syntax/item_nodes.h"
#include "platform/syntax/parse_limits.h"
#include "platform/syntax/parse_result.h"
#include "platform/syntax/path_nodes.h"
#include "platform/syntax/type_nodes.h"
#include "platform/tokens/token.h"

namespace syntax {

// The derive input: any struct, enum or union, with all tokens consumed.
ParseResult<DefinitionNode> parse_definition(const tokens::TokenStream& input);

// Parses the whole stream as one node; tokens left over are an error.
// Defined for:
//   PathNode                          type-style path (`a::B<T>`, `::x`)
//   PathExprNode                      expression path (`f`, `T::f::<U>`, `<T as Tr>::f`)
//   TypeNode                          any type, `+` allowed (`Box<dyn A + B>`, `dyn A + Send`)
//   TypePathNode                      a path type, possibly with qself
//   LifetimeNode                      `'a`
//   SeparatedList<LifetimeNode>       `'a + 'b`: one or more, no leading or trailing `+`
//   WherePredicateNode                one predicate (equality predicates refused)
//   SeparatedList<WherePredicateNode> comma list, may be empty, trailing comma allowed
//   WhereClauseNode                   `where` and a predicate list (possibly empty)
//   GenericsNode                      `<...>` parameters (or nothing), then an optional where-clause
template <class T>
ParseResult<T> parse_tokens_as(const tokens::TokenStream& input);

template <>
ParseResult<PathNode> parse_tokens_as<PathNode>(const tokens::TokenStream&);
template <>
ParseResult<PathExprNode> parse_tokens_as<PathExprNode>(const tokens::TokenStream&);
template <>
ParseResult<TypeNode> parse_tokens_as<TypeNode>(const tokens::TokenStream&);
template <>
ParseResult<TypePathNode> parse_tokens_as<TypePathNode>(const tokens::TokenStream&);
template <>
ParseResult<LifetimeNode> parse_tokens_as<LifetimeNode>(const tokens::TokenStream&);
template <>
ParseResult<SeparatedList<LifetimeNode>> parse_tokens_as<SeparatedList<LifetimeNode>>(const tokens::TokenStream&);
template <>
ParseResult<WherePredicateNode> parse_tokens_as<WherePredicateNode>(const tokens::TokenStream&);
template <>
ParseResult<SeparatedList<WherePredicateNode>> parse_tokens_as<SeparatedList<WherePredicateNode>>(
    const tokens::TokenStream&);
template <>
ParseResult<WhereClauseNode> parse_tokens_as<WhereClauseNode>(const tokens::TokenStream&);
template <>
ParseResult<GenericsNode> parse_tokens_as<GenericsNode>(const tokens::TokenStream&);

// A path of identifiers only, keywords allowed (`crate`, `a::b`).
ParseResult<PathNode> parse_mod_style_path(const tokens::TokenStream& input);

// The attribute's arguments as a meta item: `path`, `path(entries)` or
// `path = literal`. List entries are nested meta items or bare literals; a
// list must use parentheses.
ParseResult<MetaItem> parse_attribute_meta(const AttributeNode& attr);

// The tokens inside the attribute's parentheses (`#[repr(C, packed)]` gives
// `C, packed`); an error when the arguments are not one parenthesised group.
ParseResult<tokens::TokenStream> parse_attribute_args(const AttributeNode& attr);

}  // namespace syntax
