/*
 * Implements the default traversal of syntax trees once, as templates serving both the read-only
 * and the rewriting visitor. A walk passes each child to a hook function, which calls the
 * visitor's virtual method; unless overridden, that method walks the child in turn, so control
 * alternates between walks and virtual calls down to the leaves. The list of node kinds is
 * expanded twice: before the templates to define the hook functions they call, and after them to
 * define the public walks and the default virtual methods. No state is kept here besides the
 * visitor and the tree.
 */
#include "platform/syntax/visit.h"

#include <type_traits>

namespace syntax {
namespace {

// Every node kind with a hook: (hook name, node type).
#define VARNU_VISIT_KINDS(X)               \
    X(definition, DefinitionNode)          \
    X(data, DataNode)                      \
    X(variant, VariantNode)                \
    X(field, FieldNode)                    \
    X(generics, GenericsNode)              \
    X(generic_param, GenericParamNode)     \
    X(type_param, TypeParamNode)           \
    X(lifetime_param, LifetimeParamNode)   \
    X(const_param, ConstParamNode)         \
    X(where_clause, WhereClauseNode)       \
    X(where_predicate, WherePredicateNode) \
    X(bound_lifetimes, BoundLifetimes)     \
    X(type_param_bound, BoundNode)         \
    X(type, TypeNode)                      \
    X(type_path, TypePathNode)             \
    X(qself, QSelf)                        \
    X(path, PathNode)                      \
    X(path_segment, PathSegmentNode)       \
    X(path_arguments, PathArguments)       \
    X(generic_argument, GenericArgument)   \
    X(return_type, ReturnType)             \
    X(expr, ExprNode)                      \
    X(expr_path, PathExprNode)             \
    X(macro, MacroNode)                    \
    X(lifetime, LifetimeNode)

// hook_<kind>(visitor, node) calls the visitor's hook, so that one walk
// template serves both visitors. No node holds a definition, so nothing
// calls hook_definition.
#define VARNU_DEFINE_HOOK(name, Node)                                                       \
    [[maybe_unused]] void hook_##name(Visit& v, const Node& node) { v.visit_##name(node); } \
    [[maybe_unused]] void hook_##name(VisitMut& v, Node& node) { v.visit_##name##_mut(node); }
// Each kind gets two overloads, and the visitor's type selects one, which hides the `_mut` suffix
// from the templates. They must stand before the templates: argument-dependent lookup does not
// search the unnamed namespace, so later definitions would not be found.
VARNU_VISIT_KINDS(VARNU_DEFINE_HOOK)
#undef VARNU_DEFINE_HOOK

template <class K, class T>
constexpr bool is = std::is_same_v<std::remove_cvref_t<T>, K>;

// List is deduced as const for Visit and non-const for VisitMut, so items arrive with the right
// constness. Iterating a SeparatedList yields values only, so separators are not reported. A hook
// may replace its item but must not add to or remove from the list being iterated, since that can
// invalidate the loop's iterators.
template <class V, class List>
void hook_each_type(V& v, List& list) {
    for (auto& item : list) hook_type(v, item);
}

template <class V, class List>
void hook_each_bound(V& v, List& list) {
    for (auto& item : list) hook_type_param_bound(v, item);
}

template <class V, class List>
void hook_each_lifetime(V& v, List& list) {
    for (auto& item : list) hook_lifetime(v, item);
}

// The argument list has no hook of its own when reached from an associated item, as in `Item<'a> =
// T`; the visitor then sees just the separate arguments.
template <class V, class Args>
void hook_angle_arguments(V& v, Args& args) {
    for (auto& arg : args.args) hook_generic_argument(v, arg);
}

template <class V, class Fields>
void hook_fields(V& v, Fields& fields) {
    // A null list means there are no fields to visit, so the walk simply moves on.
    if (auto* list = fields.fields()) {
        for (auto& field : *list) hook_field(v, field);
    }
}

// The where-clause hangs from the generics, so its predicates are visited before the fields or
// variants of the body.
template <class V, class N>
void walk_definition_impl(V& v, N& node) {
    hook_generics(v, node.generics);
    hook_data(v, node.body);
}

template <class V, class N>
void walk_data_impl(V& v, N& node) {
    syntax::visit(
        [&](auto& body) {
            using B = decltype(body);
            // B is a reference type, const under Visit. The helper strips both, so one comparison
            // serves both visitors.
            if constexpr (is<StructBody, B>) {
                hook_fields(v, body.fields);
            } else if constexpr (is<EnumBody, B>) {
                for (auto& variant : body.variants) hook_variant(v, variant);
            } else if constexpr (is<UnionBody, B>) {
                for (auto& field : body.fields.named) hook_field(v, field);
            }
        },
        node);
}

template <class V, class N>
void walk_variant_impl(V& v, N& node) {
    hook_fields(v, node.fields);
    // The hook receives the bare expression: for `A = 3` it is given `3`, without the equals sign.
    if (node.discriminant) hook_expr(v, node.discriminant->expr);
}

template <class V, class N>
void walk_field_impl(V& v, N& node) {
    hook_type(v, node.ty);
}

template <class V, class N>
void walk_generics_impl(V& v, N& node) {
    for (auto& param : node.params) hook_generic_param(v, param);
    if (node.where_clause) hook_where_clause(v, *node.where_clause);
}

// A parameter passes through two hooks: `T: Copy` reaches generic_param, then type_param. An
// override of the first that does not continue the walk also silences the second.
template <class V, class N>
void walk_generic_param_impl(V& v, N& node) {
    syntax::visit(
        [&](auto& param) {
            using P = decltype(param);
            if constexpr (is<TypeParamNode, P>) {
                hook_type_param(v, param);
            } else if constexpr (is<LifetimeParamNode, P>) {
                hook_lifetime_param(v, param);
            } else if constexpr (is<ConstParamNode, P>) {
                hook_const_param(v, param);
            }
        },
        node.kind);
}

template <class V, class N>
void walk_type_param_impl(V& v, N& node) {
    hook_each_bound(v, node.bounds);
    if (node.default_type) hook_type(v, *node.default_type);
}

// The declared lifetime and its bounds use the same hook, so `'a: 'b` reports `'a`, then `'b`. A
// visitor that must tell declarations from uses has to override the lifetime_param hook.
template <class V, class N>
void walk_lifetime_param_impl(V& v, N& node) {
    hook_lifetime(v, node.lifetime);
    hook_each_lifetime(v, node.bounds);
}

template <class V, class N>
void walk_const_param_impl(V& v, N& node) {
    hook_type(v, node.ty);
    if (node.default_value) hook_expr(v, *node.default_value);
}

template <class V, class N>
void walk_where_clause_impl(V& v, N& node) {
    for (auto& predicate : node.predicates) hook_where_predicate(v, predicate);
}

template <class V, class N>
void walk_where_predicate_impl(V& v, N& node) {
    syntax::visit(
        [&](auto& predicate) {
            using P = decltype(predicate);
            if constexpr (is<PredicateType, P>) {
                // The lifetimes that `for<...>` introduces are visited before the type and bounds
                // that may use them. That hook returns before the type is reached, so a visitor
                // tracking their scope has to do so from the where_predicate hook.
                if (predicate.lifetimes) hook_bound_lifetimes(v, *predicate.lifetimes);
                hook_type(v, predicate.bounded_ty);
                hook_each_bound(v, predicate.bounds);
            } else if constexpr (is<PredicateLifetime, P>) {
                hook_lifetime(v, predicate.lifetime);
                hook_each_lifetime(v, predicate.bounds);
            }
        },
        node.kind);
}

template <class V, class N>
void walk_bound_lifetimes_impl(V& v, N& node) {
    for (auto& param : node.lifetimes) hook_lifetime_param(v, param);
}

// A BoundVerbatim matches neither branch: `use<'a, T>` reaches the bound hook, but nothing inside
// it is reported. The `?` modifier and parentheses of a trait bound are not reported either.
template <class V, class N>
void walk_type_param_bound_impl(V& v, N& node) {
    syntax::visit(
        [&](auto& bound) {
            using B = decltype(bound);
            if constexpr (is<TraitBound, B>) {
                if (bound.lifetimes) hook_bound_lifetimes(v, *bound.lifetimes);
                hook_path(v, bound.path);
            } else if constexpr (is<LifetimeNode, B>) {
                hook_lifetime(v, bound);
            }
        },
        node.kind);
}

// Specific hooks fire in addition to the type hook. `Vec<u8>` goes through type, type_path, path,
// path_segment, path_arguments and generic_argument before the type hook is called again for `u8`.
template <class V, class N>
void walk_type_impl(V& v, N& node) {
    syntax::visit(
        [&](auto& type) {
            using T = decltype(type);
            if constexpr (is<TypeArray, T>) {
                hook_type(v, *type.elem);
                hook_expr(v, *type.len);
            } else if constexpr (is<TypeBareFn, T>) {
                // A parameter has no hook, so its type is passed on directly and its name is not
                // reported.
                for (auto& input : type.inputs) hook_type(v, *input.ty);
                if (type.output) hook_return_type(v, *type.output);
            } else if constexpr (is<TypeGroup, T> || is<TypeParen, T> || is<TypePtr, T> || is<TypeSlice, T>) {
                hook_type(v, *type.elem);
            } else if constexpr (is<TypeReference, T>) {
                if (type.lifetime) hook_lifetime(v, *type.lifetime);
                hook_type(v, *type.elem);
            } else if constexpr (is<TypeImplTrait, T> || is<TypeTraitObject, T>) {
                hook_each_bound(v, type.bounds);
            } else if constexpr (is<TypeTuple, T>) {
                hook_each_type(v, type.elems);
            } else if constexpr (is<TypePathNode, T>) {
                hook_type_path(v, type);
            } else if constexpr (is<TypeMacro, T>) {
                hook_macro(v, type.mac);
            }
            // Verbatim, infer and never types have no children.
        },
        node.kind);
}

// For `<T as Tr>::X`, `T` is visited through the qself, then `Tr` and `X` as segments of one path.
// This is the level where a visitor sees both parts, so an override that changes the number of
// trait segments belongs here, to keep the qself's position in step.
template <class V, class N>
void walk_type_path_impl(V& v, N& node) {
    if (node.qself) hook_qself(v, *node.qself);
    hook_path(v, node.path);
}

template <class V, class N>
void walk_qself_impl(V& v, N& node) {
    hook_type(v, *node.ty);
}

template <class V, class N>
void walk_path_impl(V& v, N& node) {
    for (auto& segment : node.segments) hook_path_segment(v, segment);
}

template <class V, class N>
void walk_path_segment_impl(V& v, N& node) {
    // This call is unconditional, so `a::b` triggers the arguments hook once per segment, even
    // though neither has arguments to walk.
    hook_path_arguments(v, node.arguments);
}

// PathArguments is itself the variant, so the node is visited directly instead of through a kind
// member. `Fn(A, B) -> C` reports the types `A` and `B`, then the return type.
template <class V, class N>
void walk_path_arguments_impl(V& v, N& node) {
    syntax::visit(
        [&](auto& args) {
            using A = decltype(args);
            if constexpr (is<AngleBracketedArguments, A>) {
                hook_angle_arguments(v, args);
            } else if constexpr (is<ParenthesizedArguments, A>) {
                hook_each_type(v, args.inputs);
                if (args.output) hook_return_type(v, *args.output);
            }
        },
        node);
}

template <class V, class N>
void walk_generic_argument_impl(V& v, N& node) {
    syntax::visit(
        [&](auto& arg) {
            using A = decltype(arg);
            if constexpr (is<TypeNode, A>) {
                hook_type(v, arg);
            } else if constexpr (is<LifetimeNode, A>) {
                hook_lifetime(v, arg);
            } else if constexpr (is<ConstArgument, A>) {
                hook_expr(v, arg.expr);
            } else if constexpr (is<AssocType, A>) {
                // The associated item's name is not reported; its own arguments come first, so
                // `Item<'a> = T` yields `'a`, then `T`.
                if (arg.generics) hook_angle_arguments(v, *arg.generics);
                hook_type(v, arg.ty);
            } else if constexpr (is<AssocConst, A>) {
                if (arg.generics) hook_angle_arguments(v, *arg.generics);
                hook_expr(v, arg.value);
            } else if constexpr (is<Constraint, A>) {
                if (arg.generics) hook_angle_arguments(v, *arg.generics);
                hook_each_bound(v, arg.bounds);
            }
        },
        node.kind);
}

template <class V, class N>
void walk_return_type_impl(V& v, N& node) {
    hook_type(v, *node.ty);
}

// A parent is seen before its operands, and the left operand first: `a + b * c` reports the sum,
// `a`, the product, `b`, `c`. Casts and path arguments lead from expressions back into types, so
// the type and expression walks are mutually recursive.
template <class V, class N>
void walk_expr_impl(V& v, N& node) {
    syntax::visit(
        [&](auto& expr) {
            using E = decltype(expr);
            if constexpr (is<ExprBinary, E>) {
                hook_expr(v, *expr.left);
                hook_expr(v, *expr.right);
            } else if constexpr (is<ExprCall, E>) {
                hook_expr(v, *expr.func);
                for (auto& arg : expr.args) hook_expr(v, arg);
            } else if constexpr (is<ExprCast, E>) {
                hook_expr(v, *expr.expr);
                hook_type(v, *expr.ty);
            } else if constexpr (is<ExprField, E>) {
                hook_expr(v, *expr.base);
            } else if constexpr (is<ExprIndex, E>) {
                hook_expr(v, *expr.expr);
                hook_expr(v, *expr.index);
            } else if constexpr (is<ExprParen, E> || is<ExprUnary, E>) {
                hook_expr(v, *expr.expr);
            } else if constexpr (is<ExprPath, E>) {
                hook_expr_path(v, expr.path);
            }
            // Verbatim expressions are not looked into.
        },
        node.kind);
}

// The steps match those for a type path, but the separate hook lets a visitor tell a path used as
// a value from one used as a type.
template <class V, class N>
void walk_expr_path_impl(V& v, N& node) {
    if (node.qself) hook_qself(v, *node.qself);
    hook_path(v, node.path);
}

// Only the path is followed, so a type named inside the macro's group, such as `T` in `m!(T)`, is
// not reported.
template <class V, class N>
void walk_macro_impl(V& v, N& node) {
    hook_path(v, node.path);
}

// A lifetime is a leaf, but the empty walk is still required because the expansion below calls an
// impl for every listed kind.
template <class V, class N>
void walk_lifetime_impl(V&, N&) {}

}  // namespace

// The public walks and the hooks' defaults.
#define VARNU_DEFINE_WALK(name, Node)                                               \
    void walk_##name(Visit& v, const Node& node) { walk_##name##_impl(v, node); }   \
    void walk_##name(VisitMut& v, Node& node) { walk_##name##_impl(v, node); }      \
    void Visit::visit_##name(const Node& node) { walk_##name##_impl(*this, node); } \
    void VisitMut::visit_##name##_mut(Node& node) { walk_##name##_impl(*this, node); }
// Each kind gets two public walks and two default methods, all forwarding to the same impl. A walk
// does not call the hook of the node it is given, so an override can continue with walk_*(*this,
// node) without re-entering itself; calling its own visit method on that node would recurse
// endlessly. A new kind needs a list entry, an impl above and the matching declarations in the
// header.
VARNU_VISIT_KINDS(VARNU_DEFINE_WALK)
#undef VARNU_DEFINE_WALK
#undef VARNU_VISIT_KINDS

}  // namespace syntax
