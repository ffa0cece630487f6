// A generated piece of code that knows whether it is one expression or a run
// of statements, and the three forms in which generators splice it.
#pragma once

#include <utility>
#include <variant>

#include "platform/tokens/token.h"

namespace varnu_derive::fragment {

struct Fragment {
    // Tokens usable as one expression.
    struct Expr {
        tokens::TokenStream tokens;
    };
    // The inside of a block: statements, possibly ending in an expression.
    struct Block {
        tokens::TokenStream tokens;
    };

    std::variant<Expr, Block> value;

    Fragment(Expr e) : value(std::move(e)) {}
    Fragment(Block b) : value(std::move(b)) {}
};

inline Fragment expr(tokens::TokenStream tokens) { return Fragment::Expr{std::move(tokens)}; }
inline Fragment block(tokens::TokenStream tokens) { return Fragment::Block{std::move(tokens)}; }

// In expression position: `e`, or `{ b }`.
struct Expr {
    Fragment fragment;
    explicit Expr(Fragment f) : fragment(std::move(f)) {}
};

// As a body whose braces the template writes itself: `e`, or `b`.
struct Stmts {
    Fragment fragment;
    explicit Stmts(Fragment f) : fragment(std::move(f)) {}
};

// On the right of a match arm: `e ,`, or `{ b }` without a comma.
struct Match {
    Fragment fragment;
    explicit Match(Fragment f) : fragment(std::move(f)) {}
};

// Added braces and commas are at the call site; the fragment's own tokens
// are appended unchanged, copied from an lvalue and moved from an rvalue (a
// template binding of a temporary takes the tokens without a copy).
void emit_tokens(const Expr& expr, tokens::TokenStream& out);
void emit_tokens(const Stmts& stmts, tokens::TokenStream& out);
void emit_tokens(const Match& arm, tokens::TokenStream& out);
void emit_tokens(Expr&& expr, tokens::TokenStream& out);
void emit_tokens(Stmts&& stmts, tokens::TokenStream& out);
void emit_tokens(Match&& arm, tokens::TokenStream& out);

}  // namespace varnu_derive::fragment
