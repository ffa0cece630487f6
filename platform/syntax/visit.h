// Walking syntax trees: a read-only visitor (Visit) and a rewriting one
// (VisitMut) with one overridable hook per node kind.
//
// Each hook's default calls the matching walk_* function, which visits the
// node's children in source order through their hooks. An override replaces
// the walk for that node kind; it calls walk_*(*this, node) to continue into
// the children, or not, to stop there. A VisitMut hook may change or replace
// the node it is given.
//
// What a walk reaches: generics (parameters, bounds, defaults, const types,
// where-predicates), definition bodies (field types, variant discriminants),
// types of every kind, paths and their arguments, bounds, lifetimes, and the
// structured expression kinds (binary, call, cast, field, index, paren,
// unary, path). Attributes, visibilities, macro tokens and verbatim tokens
// are not walked. Recursion follows the tree, whose depth the parser bounds.
#pragma once

#include "platform/syntax/attr_nodes.h"
#include "platform/syntax/expr_nodes.h"
#include "platform/syntax/generics_nodes.h"
#include "platform/syntax/item_nodes.h"
#include "platform/syntax/path_nodes.h"
#include "platform/syntax/type_nodes.h"

namespace syntax {

// The body of a definition: struct, enum or union.
using DataNode = decltype(DefinitionNode::body);

class Visit {
public:
    virtual ~Visit() = default;

    virtual void visit_definition(const DefinitionNode& node);
    virtual void visit_data(const DataNode& node);
    virtual void visit_variant(const VariantNode& node);
    virtual void visit_field(const FieldNode& node);
    virtual void visit_generics(const GenericsNode& node);
    virtual void visit_generic_param(const GenericParamNode& node);
    virtual void visit_type_param(const TypeParamNode& node);
    virtual void visit_lifetime_param(const LifetimeParamNode& node);
    virtual void visit_const_param(const ConstParamNode& node);
    virtual void visit_where_clause(const WhereClauseNode& node);
    virtual void visit_where_predicate(const WherePredicateNode& node);
    virtual void visit_bound_lifetimes(const BoundLifetimes& node);
    virtual void visit_type_param_bound(const BoundNode& node);
    virtual void visit_type(const TypeNode& node);
    virtual void visit_type_path(const TypePathNode& node);
    virtual void visit_qself(const QSelf& node);
    virtual void visit_path(const PathNode& node);
    virtual void visit_path_segment(const PathSegmentNode& node);
    virtual void visit_path_arguments(const PathArguments& node);
    virtual void visit_generic_argument(const GenericArgument& node);
    virtual void visit_return_type(const ReturnType& node);
    virtual void visit_expr(const ExprNode& node);
    virtual void visit_expr_path(const PathExprNode& node);
    virtual void visit_macro(const MacroNode& node);
    virtual void visit_lifetime(const LifetimeNode& node);
};

class VisitMut {
public:
    virtual ~VisitMut() = default;

    virtual void visit_definition_mut(DefinitionNode& node);
    virtual void visit_data_mut(DataNode& node);
    virtual void visit_variant_mut(VariantNode& node);
    virtual void visit_field_mut(FieldNode& node);
    virtual void visit_generics_mut(GenericsNode& node);
    virtual void visit_generic_param_mut(GenericParamNode& node);
    virtual void visit_type_param_mut(TypeParamNode& node);
    virtual void visit_lifetime_param_mut(LifetimeParamNode& node);
    virtual void visit_const_param_mut(ConstParamNode& node);
    virtual void visit_where_clause_mut(WhereClauseNode& node);
    virtual void visit_where_predicate_mut(WherePredicateNode& node);
    virtual void visit_bound_lifetimes_mut(BoundLifetimes& node);
    virtual void visit_type_param_bound_mut(BoundNode& node);
    virtual void visit_type_mut(TypeNode& node);
    virtual void visit_type_path_mut(TypePathNode& node);
    virtual void visit_qself_mut(QSelf& node);
    virtual void visit_path_mut(PathNode& node);
    virtual void visit_path_segment_mut(PathSegmentNode& node);
    virtual void visit_path_arguments_mut(PathArguments& node);
    virtual void visit_generic_argument_mut(GenericArgument& node);
    virtual void visit_return_type_mut(ReturnType& node);
    virtual void visit_expr_mut(ExprNode& node);
    virtual void visit_expr_path_mut(PathExprNode& node);
    virtual void visit_macro_mut(MacroNode& node);
    virtual void visit_lifetime_mut(LifetimeNode& node);
};

// The default walks: visit the children of a node through the visitor's
// hooks. Children of each kind, in order:
//   definition      generics, then the body
//   data            struct and union: each field; enum: each variant
//   variant         each field, then the discriminant expression
//   field           the type
//   generics        each parameter, then the where-clause
//   type param      each bound, then the default type
//   lifetime param  the lifetime, then each bound lifetime
//   const param     the type, then the default expression
//   where clause    each predicate
//   where predicate bounded type: `for<...>`, the type, each bound;
//                   lifetime: the lifetime, then each bound lifetime
//   bound lifetimes each lifetime parameter
//   bound           trait: `for<...>`, then the path; lifetime: the lifetime
//   type            array: element, then length; fn pointer: each parameter
//                   type, then the return type; group, paren, pointer,
//                   slice: inner; reference: lifetime, then inner; impl
//                   trait, trait object: each bound; tuple: each element;
//                   path: the path-type hook; macro: the macro hook
//   type path       the qself, then the path
//   qself           its type
//   path            each segment
//   path segment    its arguments
//   path arguments  angle: each argument; parenthesized: each input, then the
//                   return type
//   generic arg     type, lifetime, const expression; `Name<..> = T`: the
//                   name's arguments, then the type; `Name = e`: the name's
//                   arguments, then the expression; `Name: B`: the name's
//                   arguments, then each bound
//   return type     the type
//   expr            binary: left, right; call: callee, each argument; cast:
//                   operand, type; field: base; index: base, index; paren,
//                   unary: inner; path: the expression-path hook
//   expr path       the qself, then the path
//   macro           its path
//   lifetime        nothing
void walk_definition(Visit& v, const DefinitionNode& node);
void walk_data(Visit& v, const DataNode& node);
void walk_variant(Visit& v, const VariantNode& node);
void walk_field(Visit& v, const FieldNode& node);
void walk_generics(Visit& v, const GenericsNode& node);
void walk_generic_param(Visit& v, const GenericParamNode& node);
void walk_type_param(Visit& v, const TypeParamNode& node);
void walk_lifetime_param(Visit& v, const LifetimeParamNode& node);
void walk_const_param(Visit& v, const ConstParamNode& node);
void walk_where_clause(Visit& v, const WhereClauseNode& node);
void walk_where_predicate(Visit& v, const WherePredicateNode& node);
void walk_bound_lifetimes(Visit& v, const BoundLifetimes& node);
void walk_type_param_bound(Visit& v, const BoundNode& node);
void walk_type(Visit& v, const TypeNode& node);
void walk_type_path(Visit& v, const TypePathNode& node);
void walk_qself(Visit& v, const QSelf& node);
void walk_path(Visit& v, const PathNode& node);
void walk_path_segment(Visit& v, const PathSegmentNode& node);
void walk_path_arguments(Visit& v, const PathArguments& node);
void walk_generic_argument(Visit& v, const GenericArgument& node);
void walk_return_type(Visit& v, const ReturnType& node);
void walk_expr(Visit& v, const ExprNode& node);
void walk_expr_path(Visit& v, const PathExprNode& node);
void walk_macro(Visit& v, const MacroNode& node);
void walk_lifetime(Visit& v, const LifetimeNode& node);

void walk_definition(VisitMut& v, DefinitionNode& node);
void walk_data(VisitMut& v, DataNode& node);
void walk_variant(VisitMut& v, VariantNode& node);
void walk_field(VisitMut& v, FieldNode& node);
void walk_generics(VisitMut& v, GenericsNode& node);
void walk_generic_param(VisitMut& v, GenericParamNode& node);
void walk_type_param(VisitMut& v, TypeParamNode& node);
void walk_lifetime_param(VisitMut& v, LifetimeParamNode& node);
void walk_const_param(VisitMut& v, ConstParamNode& node);
void walk_where_clause(VisitMut& v, WhereClauseNode& node);
void walk_where_predicate(VisitMut& v, WherePredicateNode& node);
void walk_bound_lifetimes(VisitMut& v, BoundLifetimes& node);
void walk_type_param_bound(VisitMut& v, BoundNode& node);
void walk_type(VisitMut& v, TypeNode& node);
void walk_type_path(VisitMut& v, TypePathNode& node);
void walk_qself(VisitMut& v, QSelf& node);
void walk_path(VisitMut& v, PathNode& node);
void walk_path_segment(VisitMut& v, PathSegmentNode& node);
void walk_path_arguments(VisitMut& v, PathArguments& node);
void walk_generic_argument(VisitMut& v, GenericArgument& node);
void walk_return_type(VisitMut& v, ReturnType& node);
void walk_expr(VisitMut& v, ExprNode& node);
void walk_expr_path(VisitMut& v, PathExprNode& node);
void walk_macro(VisitMut& v, MacroNode& node);
void walk_lifetime(VisitMut& v, LifetimeNode& node);

}  // namespace syntax
