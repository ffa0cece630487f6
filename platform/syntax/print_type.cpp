// Printing types and bounds.
#include "platform/syntax/print_support.h"
#include "platform/syntax/type_nodes.h"

namespace syntax {

namespace {

// TypeNode's printer visits its kind with this, so each alternative needs an overload here. The
// call operators are const yet can append, because out is a reference.
struct TypePrinter {
    tokens::TokenStream& out;

    void operator()(const TypeVerbatim& t) const { out.append(t.tokens); }
    void operator()(const TypeArray& t) const {
        // A group token owns its contents, so they are collected first and pushed as one token.
        // For `[u8; 4]`, inner receives `u8`, `;` and `4`, and out receives a single bracket
        // group.
        tokens::TokenStream inner = tokens::tokens_of(t.elem);
        emit_tokens(t.semi, inner);
        emit_tokens(t.len, inner);
        emit_group(t.bracket, std::move(inner), out);
    }
    void operator()(const TypeBareFn& t) const {
        emit_opt(t.lifetimes, out);
        emit_opt(t.unsafe_token, out);
        if (t.abi) {
            out.push(t.abi->extern_token);
            emit_opt(t.abi->name, out);
        }
        out.push(t.fn_token);
        tokens::TokenStream inner = tokens::tokens_of(t.inputs);
        // The variadic part shares the parentheses with the inputs. In `fn(A, ...)` the comma
        // before the dots is the trailing separator of inputs; the comma field is the one after
        // the dots.
        if (t.variadic) {
            emit_all(t.variadic->attrs, inner);
            emit_opt(t.variadic->name, inner);
            emit_opt(t.variadic->colon, inner);
            emit_tokens(t.variadic->dots, inner);
            emit_opt(t.variadic->comma, inner);
        }
        emit_group(t.paren, std::move(inner), out);
        emit_opt(t.output, out);
    }
    void operator()(const TypeGroup& t) const { emit_group(t.group, tokens::tokens_of(t.elem), out); }
    void operator()(const TypeImplTrait& t) const {
        out.push(t.impl_token);
        emit_tokens(t.bounds, out);
    }
    void operator()(const TypeInfer& t) const { out.push(t.underscore); }
    void operator()(const TypeMacro& t) const { emit_tokens(t.mac, out); }
    void operator()(const TypeNever& t) const { emit_tokens(t.bang, out); }
    void operator()(const TypeParen& t) const { emit_group(t.paren, tokens::tokens_of(t.elem), out); }
    void operator()(const TypePathNode& t) const { emit_tokens(t, out); }
    void operator()(const TypePtr& t) const {
        emit_tokens(t.star, out);
        out.push(t.const_or_mut);
        emit_tokens(t.elem, out);
    }
    void operator()(const TypeReference& t) const {
        emit_tokens(t.and_token, out);
        emit_opt(t.lifetime, out);
        emit_opt(t.mut_token, out);
        emit_tokens(t.elem, out);
    }
    void operator()(const TypeSlice& t) const { emit_group(t.bracket, tokens::tokens_of(t.elem), out); }
    void operator()(const TypeTraitObject& t) const {
        emit_opt(t.dyn_token, out);
        emit_tokens(t.bounds, out);
    }
    // The comma of `(T,)` comes from the trailing separator stored in elems. Without it the output
    // is `(T)`, which reads as a parenthesized type.
    void operator()(const TypeTuple& t) const { emit_group(t.paren, tokens::tokens_of(t.elems), out); }
};

}  // namespace

// The colon is printed from its own field, not derived from bounds, so code that gives a bare `'a`
// its first bound must set the colon too.
void emit_tokens(const LifetimeParamNode& param, tokens::TokenStream& out) {
    emit_all(param.attrs, out);
    emit_tokens(param.lifetime, out);
    emit_opt(param.colon, out);
    emit_tokens(param.bounds, out);
}

void emit_tokens(const BoundLifetimes& lifetimes, tokens::TokenStream& out) {
    out.push(lifetimes.for_token);
    emit_tokens(lifetimes.lt, out);
    emit_tokens(lifetimes.lifetimes, out);
    emit_tokens(lifetimes.gt, out);
}

void emit_tokens(const TraitBound& bound, tokens::TokenStream& out) {
    // The modifier and `for<...>` belong inside the parentheses, so all parts are gathered before
    // choosing: `(?Sized)` adds one group to out, `?Sized` adds two tokens.
    tokens::TokenStream inner;
    emit_opt(bound.modifier, inner);
    emit_opt(bound.lifetimes, inner);
    emit_tokens(bound.path, inner);
    if (bound.paren) {
        emit_group(*bound.paren, std::move(inner), out);
    } else {
        out.append(std::move(inner));
    }
}

void emit_tokens(const BoundNode& bound, tokens::TokenStream& out) {
    syntax::visit(
        [&out](const auto& b) {
            // The discarded branch is not instantiated, so BoundVerbatim needs no emit_tokens
            // overload.
            if constexpr (std::is_same_v<std::decay_t<decltype(b)>, BoundVerbatim>) {
                out.append(b.tokens);
            } else {
                emit_tokens(b, out);
            }
        },
        bound.kind);
}

void emit_tokens(const BareFnArg& arg, tokens::TokenStream& out) {
    emit_all(arg.attrs, out);
    emit_opt(arg.name, out);
    emit_opt(arg.colon, out);
    emit_tokens(arg.ty, out);
}

void emit_tokens(const MacroNode& mac, tokens::TokenStream& out) {
    emit_tokens(mac.path, out);
    emit_tokens(mac.bang, out);
    out.push(mac.group);
}

// The qself and the path are printed by one call because their tokens interleave: in `<T as
// Tr>::X` the path is `Tr::X` and the `>` falls after its first segment.
void emit_tokens(const TypePathNode& path, tokens::TokenStream& out) {
    emit_qualified_path(path.qself, path.path, out);
}

void emit_tokens(const TypeNode& ty, tokens::TokenStream& out) { syntax::visit(TypePrinter{out}, ty.kind); }

}  // namespace syntax
