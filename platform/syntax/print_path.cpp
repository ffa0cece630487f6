// Printing paths, lifetimes and generic arguments.
#include "platform/syntax/expr_nodes.h"
#include "platform/syntax/path_nodes.h"
#include "platform/syntax/print_support.h"
#include "platform/syntax/type_nodes.h"

namespace syntax {

namespace {

// Prints paths with everything that can hang on them: generic arguments, parenthesized inputs,
// lifetimes and the qualified form `<T as Trait>::Name`. A path writes its segments, a segment
// writes its identifier and then its arguments, and an argument may be a type that contains paths
// again. Groups round a path, a lifetime or a trait are restored by collecting the tokens first
// and wrapping them afterwards.
struct GenericArgumentPrinter {
    tokens::TokenStream& out;

    void operator()(const TypeNode& a) const { emit_tokens(a, out); }
    void operator()(const LifetimeNode& a) const { emit_tokens(a, out); }
    void operator()(const ConstArgument& a) const { emit_tokens(a.expr, out); }
    void operator()(const AssocType& a) const {
        out.push(a.ident);
        emit_opt(a.generics, out);
        emit_tokens(a.eq, out);
        emit_tokens(a.ty, out);
    }
    void operator()(const AssocConst& a) const {
        out.push(a.ident);
        emit_opt(a.generics, out);
        emit_tokens(a.eq, out);
        emit_tokens(a.value, out);
    }
    void operator()(const Constraint& a) const {
        out.push(a.ident);
        emit_opt(a.generics, out);
        emit_tokens(a.colon, out);
        emit_tokens(a.bounds, out);
    }
};

}  // namespace

void emit_tokens(const LifetimeNode& lifetime, tokens::TokenStream& out) {
    // Only the character and the spacing are overwritten, so the span survives. The quote must be
    // joint, or it would not bind to the identifier after it.
    tokens::Punct apostrophe = lifetime.apostrophe;
    apostrophe.ch = '\'';
    apostrophe.spacing = tokens::Spacing::Joint;
    if (lifetime.group) {
        tokens::TokenStream inner;
        inner.push(apostrophe);
        inner.push(lifetime.ident);
        emit_group(*lifetime.group, std::move(inner), out);
        return;
    }
    out.push(apostrophe);
    out.push(lifetime.ident);
}

void emit_tokens(const ReturnType& ret, tokens::TokenStream& out) {
    emit_tokens(ret.arrow, out);
    emit_tokens(ret.ty, out);
}

void emit_tokens(const AngleBracketedArguments& args, tokens::TokenStream& out) {
    emit_opt(args.colon2, out);
    emit_tokens(args.lt, out);
    emit_tokens(args.args, out);
    emit_tokens(args.gt, out);
}

void emit_tokens(const ParenthesizedArguments& args, tokens::TokenStream& out) {
    emit_group(args.paren, tokens::tokens_of(args.inputs), out);
    emit_opt(args.output, out);
}

void emit_tokens(const PathSegmentNode& segment, tokens::TokenStream& out) {
    out.push(segment.ident);
    syntax::visit(
        [&out](const auto& args) {
            // The no-argument case is discarded at compile time and prints the bare identifier.
            if constexpr (!std::is_same_v<std::decay_t<decltype(args)>, NoPathArguments>) emit_tokens(args, out);
        },
        segment.arguments);
}

void emit_tokens(const PathNode& path, tokens::TokenStream& out) {
    // The early return matters: the plain form below would write the path a second time, outside
    // its group.
    if (path.group) {
        tokens::TokenStream inner;
        emit_opt(path.leading_colon, inner);
        emit_tokens(path.segments, inner);
        emit_group(*path.group, std::move(inner), out);
        return;
    }
    emit_opt(path.leading_colon, out);
    emit_tokens(path.segments, out);
}

// `<ty as Trait>::rest` with the `>` after the trait's `position` segments,
// or `<ty>::rest` at position 0.
void emit_qualified_path(const std::optional<QSelf>& qself, const PathNode& path, tokens::TokenStream& out) {
    if (!qself) {
        emit_tokens(path, out);
        return;
    }
    emit_tokens(qself->lt, out);
    emit_tokens(qself->ty, out);
    // A position beyond the last segment is cut back, since `>` is written only when the loop
    // meets it.
    std::size_t position = std::min(qself->position, path.segments.size());
    if (position == 0) {
        emit_tokens(qself->gt, out);
        emit_opt(path.leading_colon, out);
        emit_tokens(path.segments, out);
        return;
    }
    if (qself->as_token) {
        emit_tokens(*qself->as_token, out);
    } else {
        out.push(tokens::make_ident("as"));
    }
    // The trait's segments, inside their invisible group if they came in one.
    tokens::TokenStream trait_tokens;
    // Grouped trait segments wait in the buffer, ungrouped ones go out directly; the loop is the
    // same for both.
    tokens::TokenStream& trait_out = qself->trait_group ? trait_tokens : out;
    emit_opt(path.leading_colon, trait_out);
    const auto& pairs = path.segments.pairs;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        emit_tokens(pairs[i].value, i < position ? trait_out : out);
        if (i + 1 == position) {
            // In `<T as a::B>::C`, with position 2, this runs at `B`: the trait is complete, so
            // its group, if any, is closed first, then `>` follows, then the `::` leading to `C`.
            if (qself->trait_group) emit_group(*qself->trait_group, std::move(trait_tokens), out);
            emit_tokens(qself->gt, out);
            // With no segment after the trait, a `::` would dangle behind `>`, so none is written.
            if (i + 1 < pairs.size()) {
                if (pairs[i].separator) {
                    emit_tokens(*pairs[i].separator, out);
                } else {
                    emit_tokens(make_punct_token("::"), out);
                }
            }
            continue;
        }
        emit_opt(pairs[i].separator, i < position ? trait_out : out);
    }
}

void emit_tokens(const GenericArgument& arg, tokens::TokenStream& out) {
    syntax::visit(GenericArgumentPrinter{out}, arg.kind);
}

}  // namespace syntax
