// Printing generic parameters and where-clauses.
#include "platform/syntax/generics_nodes.h"
#include "platform/syntax/print_support.h"

namespace syntax {

namespace {

// Prints generic parameters, the angle-bracketed list around them, and where-clauses. The list is
// the involved part: it is printed with lifetimes ahead of types and consts, as Rust expects, by
// walking a list of indexes while the stored parameters stay in place. A parameter is handed to
// the overload for its kind, which writes attributes first and any default last.
bool is_lifetime_param(const GenericParamNode& param) {
    return syntax::holds_alternative<LifetimeParamNode>(param.kind);
}

}  // namespace

void emit_tokens(const TypeParamNode& param, tokens::TokenStream& out) {
    emit_all(param.attrs, out);
    out.push(param.ident);
    emit_opt(param.colon, out);
    emit_tokens(param.bounds, out);
    emit_opt(param.eq, out);
    emit_opt(param.default_type, out);
}

void emit_tokens(const ConstParamNode& param, tokens::TokenStream& out) {
    emit_all(param.attrs, out);
    out.push(param.const_token);
    out.push(param.ident);
    emit_tokens(param.colon, out);
    emit_tokens(param.ty, out);
    emit_opt(param.eq, out);
    emit_opt(param.default_value, out);
}

void emit_tokens(const GenericParamNode& param, tokens::TokenStream& out) {
    syntax::visit([&out](const auto& p) { emit_tokens(p, out); }, param.kind);
}

void emit_tokens(const WherePredicateNode& predicate, tokens::TokenStream& out) {
    if (const auto* p = syntax::get_if<PredicateType>(&predicate.kind)) {
        emit_opt(p->lifetimes, out);
        emit_tokens(p->bounded_ty, out);
        emit_tokens(p->colon, out);
        emit_tokens(p->bounds, out);
    } else {
        const auto& l = syntax::get<PredicateLifetime>(predicate.kind);
        emit_tokens(l.lifetime, out);
        emit_tokens(l.colon, out);
        emit_tokens(l.bounds, out);
    }
}

void emit_tokens(const WhereClauseNode& where_clause, tokens::TokenStream& out) {
    // A lone `where` is left out when nothing would follow it.
    if (where_clause.predicates.empty()) return;
    out.push(where_clause.where_token);
    emit_tokens(where_clause.predicates, out);
}

// Lifetimes first, then type and const parameters, each group in its order.
// Stored separators are kept; one is created where two printed parameters
// would otherwise touch.
void emit_tokens(const GenericsNode& generics, tokens::TokenStream& out) {
    const auto& pairs = generics.params.pairs;
    if (pairs.empty()) {
        // One stored bracket is enough to print `<>`, the missing half being created.
        if (generics.lt || generics.gt) {
            emit_tokens(generics.lt ? *generics.lt : make_punct_token("<"), out);
            emit_tokens(generics.gt ? *generics.gt : make_punct_token(">"), out);
        }
        return;
    }
    // Two passes keep the relative order inside both groups: `<T, 'b, U, 'a>` gives 1, 3, 0, 2.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (is_lifetime_param(pairs[i].value)) order.push_back(i);
    }
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (!is_lifetime_param(pairs[i].value)) order.push_back(i);
    }
    emit_tokens(generics.lt ? *generics.lt : make_punct_token("<"), out);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const auto& pair = pairs[order[k]];
        emit_tokens(pair.value, out);
        bool last_printed = k + 1 == order.size();
        bool last_stored = order[k] + 1 == pairs.size();
        if (!last_printed) {
            // Whatever was stored last may have no separator, yet now stands in the middle, so a
            // comma is made for it.
            emit_tokens(pair.separator ? *pair.separator : make_punct_token(","), out);
        } else if (last_stored && pair.separator) {
            // Reached only when the same parameter ends both orders; a comma left from the middle
            // of the stored list is not turned into a trailing one.
            emit_tokens(*pair.separator, out);
        }
    }
    emit_tokens(generics.gt ? *generics.gt : make_punct_token(">"), out);
}

}  // namespace syntax
