// Printing expressions.
#include "platform/syntax/expr_nodes.h"
#include "platform/syntax/print_support.h"

namespace syntax {

namespace {

// Prints expressions by visiting the kind stored in an ExprNode and appending its parts to `out`
// in reading order. Operands that are expressions themselves go back through emit_tokens, so the
// recursion follows the tree. Call arguments, indexes and parenthesized expressions are wrapped in
// their stored delimiters. No parentheses are added for precedence, so the tree must carry an
// ExprParen wherever grouping matters.
struct ExprPrinter {
    tokens::TokenStream& out;

    void operator()(const ExprVerbatim& e) const { out.append(e.tokens); }
    void operator()(const ExprBinary& e) const {
        emit_tokens(e.left, out);
        emit_tokens(e.op, out);
        emit_tokens(e.right, out);
    }
    void operator()(const ExprCall& e) const {
        emit_tokens(e.func, out);
        emit_group(e.paren, tokens::tokens_of(e.args), out);
    }
    void operator()(const ExprCast& e) const {
        emit_tokens(e.expr, out);
        out.push(e.as_token);
        emit_tokens(e.ty, out);
    }
    void operator()(const ExprField& e) const {
        emit_tokens(e.base, out);
        emit_tokens(e.dot, out);
        emit_tokens(e.member, out);
    }
    void operator()(const ExprIndex& e) const {
        emit_tokens(e.expr, out);
        emit_group(e.bracket, tokens::tokens_of(e.index), out);
    }
    void operator()(const ExprParen& e) const { emit_group(e.paren, tokens::tokens_of(e.expr), out); }
    void operator()(const ExprUnary& e) const {
        emit_tokens(e.op, out);
        emit_tokens(e.expr, out);
    }
    void operator()(const ExprPath& e) const { emit_tokens(e.path, out); }
};

}  // namespace

void emit_tokens(const PathExprNode& path, tokens::TokenStream& out) {
    // Attributes precede the whole path, including the `<` of a qualified one.
    emit_all(path.attrs, out);
    emit_qualified_path(path.qself, path.path, out);
}

void emit_tokens(const FieldMember& member, tokens::TokenStream& out) {
    if (const auto* ident = syntax::get_if<tokens::Ident>(&member.value)) {
        out.push(*ident);
    } else {
        const auto& index = syntax::get<TupleIndex>(member.value);
        // A tuple index is stored as a number, so its text is rebuilt in decimal: index 1 gives
        // the literal `1`, placed at the original span.
        out.push(tokens::Literal{std::to_string(index.index), index.span});
    }
}

void emit_tokens(const ExprNode& expr, tokens::TokenStream& out) { syntax::visit(ExprPrinter{out}, expr.kind); }

}  // namespace syntax
