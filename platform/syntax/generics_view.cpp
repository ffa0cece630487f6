/*
 * Prints the parameters of a generics node in the forms an impl header and its paths need, without
 * building a rearranged node. The views share one list printer, which fixes the order, the
 * brackets and the separators and calls a per-parameter printer for the rest. The turbofish view
 * adds `::` and then prints as type arguments.
 */
#include "platform/syntax/generics_view.h"

#include <vector>

namespace syntax {
namespace {

using Pair = SeparatedList<GenericParamNode>::Pair;

bool is_lifetime(const GenericParamNode& param) { return syntax::holds_alternative<LifetimeParamNode>(param.kind); }

// The pairs in printing order: lifetimes first, then the rest as written.
std::vector<const Pair*> printing_order(const GenericsNode& generics) {
    // Two passes keep the written order within each group: `<T, 'a, const N: usize>` comes out as
    // `'a`, `T`, `N`. The pointers refer to the node's own pairs, so separators travel with their
    // parameters.
    std::vector<const Pair*> order;
    for (const auto& pair : generics.params.pairs) {
        if (is_lifetime(pair.value)) order.push_back(&pair);
    }
    for (const auto& pair : generics.params.pairs) {
        if (!is_lifetime(pair.value)) order.push_back(&pair);
    }
    return order;
}

void emit_attrs(const std::vector<AttributeNode>& attrs, tokens::TokenStream& out) {
    for (const auto& attr : attrs) emit_tokens(attr, out);
}

// Defaults of type and const parameters are left out because Rust rejects them on an impl;
// attributes and bounds stay.
void emit_impl_param(const GenericParamNode& param, tokens::TokenStream& out) {
    if (const auto* type = syntax::get_if<TypeParamNode>(&param.kind)) {
        emit_attrs(type->attrs, out);
        out.push(type->ident);
        if (type->colon) {
            emit_tokens(*type->colon, out);
            emit_tokens(type->bounds, out);
        }
    } else if (const auto* konst = syntax::get_if<ConstParamNode>(&param.kind)) {
        emit_attrs(konst->attrs, out);
        out.push(konst->const_token);
        out.push(konst->ident);
        emit_tokens(konst->colon, out);
        emit_tokens(konst->ty, out);
    } else if (const auto* lifetime = syntax::get_if<LifetimeParamNode>(&param.kind)) {
        emit_tokens(*lifetime, out);
    }
}

void emit_type_arg(const GenericParamNode& param, tokens::TokenStream& out) {
    if (const auto* type = syntax::get_if<TypeParamNode>(&param.kind)) {
        out.push(type->ident);
    } else if (const auto* konst = syntax::get_if<ConstParamNode>(&param.kind)) {
        out.push(konst->ident);
    } else if (const auto* lifetime = syntax::get_if<LifetimeParamNode>(&param.kind)) {
        // Prints the inner lifetime rather than the parameter, which leaves out its attributes and
        // bounds.
        emit_tokens(lifetime->lifetime, out);
    }
}

template <class EmitParam>
void emit_param_list(const GenericsNode& generics, EmitParam emit_param, tokens::TokenStream& out) {
    // Besides printing nothing for a written `<>`, this return makes the back() call below valid.
    if (generics.params.empty()) return;
    emit_tokens(generics.lt ? *generics.lt : make_punct_token("<"), out);
    const std::vector<const Pair*> order = printing_order(generics);
    // Compared by address later, to tell a real trailing separator from one that merely stood
    // between two parameters.
    const Pair* source_last = &generics.params.pairs.back();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Pair& pair = *order[i];
        emit_param(pair.value, out);
        const bool printed_last = i + 1 == order.size();
        if (!printed_last) {
            emit_tokens(pair.separator ? *pair.separator : make_punct_token(","), out);
        } else if (pair.separator && &pair == source_last) {
            emit_tokens(*pair.separator, out);
        }
    }
    emit_tokens(generics.gt ? *generics.gt : make_punct_token(">"), out);
}

}  // namespace

// Both views borrow `generics`, but the where-clause is copied, so later changes to the node show
// in the views and not in the clause.
SplitGenerics split_generics(const GenericsNode& generics) {
    return SplitGenerics{ImplParamsView{&generics}, TypeArgsView{&generics}, generics.where_clause};
}

// Takes over the borrowed pointer, not the view's address, so the view itself may be a temporary.
TurbofishView as_turbofish(const TypeArgsView& view) { return TurbofishView{view.generics}; }

void emit_tokens(const ImplParamsView& view, tokens::TokenStream& out) {
    if (view.generics) emit_param_list(*view.generics, emit_impl_param, out);
}

void emit_tokens(const TypeArgsView& view, tokens::TokenStream& out) {
    if (view.generics) emit_param_list(*view.generics, emit_type_arg, out);
}

void emit_tokens(const TurbofishView& view, tokens::TokenStream& out) {
    // The empty check is repeated here because the list printer would otherwise print nothing
    // after a `::` already written.
    if (!view.generics || view.generics->params.empty()) return;
    emit_tokens(make_punct_token("::"), out);
    emit_tokens(TypeArgsView{view.generics}, out);
}

}  // namespace syntax
