/*
 * Splices a fragment into an output stream. The wrapper type states the position, and the
 * alternative held by the fragment decides whether braces or a comma are added. The copying and
 * moving overloads make the same choices, so a change to one form must be made in both.
 */
#include "src/fragment.h"

namespace varnu_derive::fragment {
namespace {

void emit_braced(const tokens::TokenStream& inner, tokens::TokenStream& out) {
    out.push(tokens::make_group(tokens::Delimiter::Brace, inner));
}

void emit_braced(tokens::TokenStream&& inner, tokens::TokenStream& out) {
    out.push(tokens::make_group(tokens::Delimiter::Brace, std::move(inner)));
}

}  // namespace

void emit_tokens(const Expr& expr, tokens::TokenStream& out) {
    // An expression goes in bare. A run of statements such as `a; b` becomes `{ a; b }`, which
    // again counts as one expression.
    if (const auto* e = std::get_if<Fragment::Expr>(&expr.fragment.value)) {
        out.append(e->tokens);
    } else {
        emit_braced(std::get<Fragment::Block>(expr.fragment.value).tokens, out);
    }
}

void emit_tokens(const Stmts& stmts, tokens::TokenStream& out) {
    // Both alternatives have a `tokens` member, so one generic visitor serves them.
    std::visit([&](const auto& piece) { out.append(piece.tokens); }, stmts.fragment.value);
}

void emit_tokens(const Match& arm, tokens::TokenStream& out) {
    if (const auto* e = std::get_if<Fragment::Expr>(&arm.fragment.value)) {
        out.append(e->tokens);
        // The comma ends this arm so that the next can follow directly; a braced arm needs none.
        out.push(tokens::make_punct(','));
    } else {
        emit_braced(std::get<Fragment::Block>(arm.fragment.value).tokens, out);
    }
}

void emit_tokens(Expr&& expr, tokens::TokenStream& out) {
    if (auto* e = std::get_if<Fragment::Expr>(&expr.fragment.value)) {
        // `expr` is an lvalue inside the function, so without this move the tokens would be
        // copied.
        out.append(std::move(e->tokens));
    } else {
        emit_braced(std::move(std::get<Fragment::Block>(expr.fragment.value).tokens), out);
    }
}

void emit_tokens(Stmts&& stmts, tokens::TokenStream& out) {
    // The visitor takes `auto&`, not `const auto&`, because moving from a const piece would copy.
    std::visit([&](auto& piece) { out.append(std::move(piece.tokens)); }, stmts.fragment.value);
}

void emit_tokens(Match&& arm, tokens::TokenStream& out) {
    if (auto* e = std::get_if<Fragment::Expr>(&arm.fragment.value)) {
        out.append(std::move(e->tokens));
        out.push(tokens::make_punct(','));
    } else {
        emit_braced(std::move(std::get<Fragment::Block>(arm.fragment.value).tokens), out);
    }
}

}  // namespace varnu_derive::fragment
