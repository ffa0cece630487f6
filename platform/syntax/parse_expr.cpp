// Expressions: the kinds that are walked (binary, call, cast, field, index,
// paren, unary, path) are structured; the rest are kept as verbatim tokens,
// parsed just far enough to know where they end.
#include <string>

#include "platform/syntax/expr_nodes.h"
#include "platform/syntax/node_variant_build.h"
#include "platform/syntax/parser.h"

namespace syntax {

namespace {

// A result with chars == 0 means that no binary operator stands at the cursor. A higher precedence
// binds tighter.
struct BinaryOp {
    std::size_t chars = 0;
    int precedence = 0;
};

ExprNode verbatim(tokens::TokenStream tokens) { return ExprNode{ExprVerbatim{std::move(tokens)}}; }

// Tells a tuple index such as `0` or `12` from other literals. Nine digits at most keep the value,
// up to 999999999, within the 32 bits of a TupleIndex and within what std::stoul accepts. `0.1`
// fails on the dot and `1u8` on its suffix.
bool is_decimal_index(const std::string& text) {
    if (text.empty() || text.size() > 9) return false;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return false;
    }
    // A leading zero is accepted just for `0` itself, so `01` is not an index.
    return text.size() == 1 || text[0] != '0';
}

}  // namespace

// Limits chains that a loop builds, such as `a + b + c` or `x as A as B`. Each link nests the tree
// one level deeper without deepening the recursion, so DepthGuard does not count it. The caller
// keeps `links` for one chain and must give up on false. Exactly max_nesting_depth links pass; the
// next one fails.
bool Parser::note_chain(int& links, const ParseCursor& c) {
    if (++links <= max_nesting_depth) return true;
    if (!depth_exceeded_) {
        depth_exceeded_ = true;
        // fail_at keeps an error that is already there, so the old one has to go first for the
        // depth error to be the one reported.
        error.reset();
        fail_at(c.next_span(), "nesting too deep to parse");
    }
    return false;
}

// The binary operator at the cursor, if any. Compound assignments and
// ranges are not binary operators here: they end the expression.
static BinaryOp peek_binary_op(const Parser& p, const ParseCursor& c) {
    struct Entry {
        const char* text;
        int precedence;
    };
    // Longer operators are tried first because peek_op also matches the start of a longer one:
    // `<<=` would otherwise be taken for `<<` with precedence 9. A precedence of 0 marks an
    // operator that ends the expression.
    static const Entry three[] = {{"<<=", 0}, {">>=", 0}, {"..=", 0}, {"...", 0}};
    static const Entry two[] = {{"||", 3}, {"&&", 4}, {"==", 5}, {"!=", 5}, {"<=", 5}, {">=", 5}, {"<<", 9},
                                {">>", 9}, {"+=", 0}, {"-=", 0}, {"*=", 0}, {"/=", 0}, {"%=", 0}, {"^=", 0},
                                {"&=", 0}, {"|=", 0}, {"..", 0}, {"=>", 0}, {"->", 0}, {"::", 0}};
    for (const Entry& e : three) {
        if (p.peek_op(c, e.text)) return {};
    }
    for (const Entry& e : two) {
        // An entry with precedence 0 has to return here. If it went on to the single characters,
        // `+=` would be read as `+` and `&=` as `&`.
        if (p.peek_op(c, e.text)) return e.precedence > 0 ? BinaryOp{2, e.precedence} : BinaryOp{};
    }
    // No longer operator matched, so one character decides. A plain `=` falls to the default and
    // ends the expression.
    const tokens::Punct* punct = p.peek_punct(c);
    if (!punct) return {};
    switch (punct->ch) {
        case '<':
        case '>': return {1, 5};
        case '|': return {1, 6};
        case '^': return {1, 7};
        case '&': return {1, 8};
        case '+':
        case '-': return {1, 10};
        case '*':
        case '/':
        case '%': return {1, 11};
        default: return {};
    }
}

std::optional<ExprNode> Parser::parse_expr(ParseCursor& c) {
    DepthGuard guard(*this, c);
    if (!guard.ok) return std::nullopt;
    // The lowest precedence of a real operator is 3 (`||`), so a minimum of 1 admits them all.
    return parse_binary(c, 1);
}

// Precedence climbing: reads an operand, then takes operators for as long as they bind at least as
// tightly as min_precedence. In `a - b * c - d` the right side of the first `-` is read with
// minimum 11, so it takes `b * c` and stops at the second `-` (10). The loop then joins that one
// to the left, giving `((a - (b * c)) - d)`.
std::optional<ExprNode> Parser::parse_binary(ParseCursor& c, int min_precedence) {
    DepthGuard guard(*this, c);
    if (!guard.ok) return std::nullopt;
    auto left = parse_unary(c);
    if (!left) return std::nullopt;
    int links = 0;
    for (;;) {
        BinaryOp op = peek_binary_op(*this, c);
        // An operator that binds too loosely stays unread at the cursor, for the caller's loop to
        // take.
        if (op.chars == 0 || op.precedence < min_precedence) break;
        if (!note_chain(links, c)) return std::nullopt;
        PunctToken op_token = take_op(c, op.chars);
        // The `+ 1` makes operators of equal precedence group to the left: with `a - b - c` the
        // right side of the first `-` is `b` alone.
        auto right = parse_binary(c, op.precedence + 1);
        if (!right) return std::nullopt;
        left = ExprNode{ExprBinary{std::move(*left), std::move(op_token), std::move(*right)}};
    }
    return left;
}

std::optional<ExprNode> Parser::parse_unary(ParseCursor& c) {
    DepthGuard guard(*this, c);
    if (!guard.ok) return std::nullopt;
    std::optional<ExprNode> expr;
    const tokens::TokenTree* raw = c.peek_tree();
    const bool at_group = raw && raw->group();  // `$e:expr` arrives as one invisible group
    // This test comes before the operator tests because those look inside invisible groups. An
    // invisible group holding `a + b` and followed by `* c` must stay one operand; if it were
    // opened, `b * c` would bind first.
    if (at_group) {
        auto primary = parse_primary(c);
        if (!primary) return std::nullopt;
        expr = parse_postfix(c, std::move(*primary));
        if (!expr) return std::nullopt;
    } else if (peek_single(c, '-') || peek_single(c, '!') || (peek_char(c, '*') && !peek_op(c, "*="))) {
        // Reached for `*` through its own `*=` test, since peek_single has no rule for `*` and
        // would accept the first character of `*=`.
        PunctToken op = take_op(c, 1);
        auto operand = parse_unary(c);
        if (!operand) return std::nullopt;
        expr = ExprNode{ExprUnary{std::move(op), std::move(*operand)}};
    } else if (peek_char(c, '&') && !peek_op(c, "&=")) {
        // A reference is not walked: keep `&` (or `&mut`) and its operand whole.
        tokens::TokenStream tokens;
        // One `&` is taken at a time, so `&&x` is read as a reference to a reference: the second
        // `&` is met by the recursive call below.
        emit_tokens(take_op(c, 1), tokens);
        if (peek_keyword(c, "mut")) tokens.push(take_ident(c));
        auto operand = parse_unary(c);
        if (!operand) return std::nullopt;
        // The operand was parsed to find where it ends; its structure is now flattened back into
        // tokens behind the `&`.
        emit_tokens(*operand, tokens);
        expr = verbatim(std::move(tokens));
    } else {
        auto primary = parse_primary(c);
        if (!primary) return std::nullopt;
        expr = parse_postfix(c, std::move(*primary));
        if (!expr) return std::nullopt;
    }
    int links = 0;
    // Casts are taken before control returns to parse_binary, so in `a + b as T` the cast applies
    // to `b`. `x as A as B` nests to the left, one link for each `as`.
    while (peek_keyword(c, "as")) {
        if (!note_chain(links, c)) return std::nullopt;
        tokens::Ident as_token = take_ident(c);
        auto ty = parse_type(c, false);
        if (!ty) return std::nullopt;
        expr = ExprNode{ExprCast{std::move(*expr), std::move(as_token), std::move(*ty)}};
    }
    return expr;
}

// Decides what a parenthesized group is by parsing its contents with a cursor of their own. `(a)`
// becomes an ExprParen. `()` is kept verbatim, and so is `(a, b)`: parse_expr stops at the comma,
// so the contents are not used up.
std::optional<ExprNode> Parser::parse_group_expr(const TakenGroup& parens) {
    tokens::TokenStream whole;
    whole.push(*parens.group);
    ParseCursor inner = parens.contents;
    if (inner.at_end()) return verbatim(std::move(whole));
    // The attempt below may record an error even though the group can still be kept as tokens. It
    // is put back before the fallback, because fail_at would otherwise hold on to it and drop a
    // later, real error.
    auto saved = error;
    auto expr = parse_expr(inner);
    if (expr && inner.at_end()) return ExprNode{ExprParen{delim_of(*parens.group), std::move(*expr)}};
    // A depth failure is passed up instead of being turned into tokens here.
    // parse_expr_or_verbatim handles it once for the whole expression.
    if (depth_exceeded()) return std::nullopt;
    // A tuple or anything else this parser does not structure.
    error = saved;
    return verbatim(std::move(whole));
}

// Reads one operand without its suffixes. The raw group test comes first because the later peeks
// see through invisible groups; a group in brackets, braces or no delimiters is kept as one
// verbatim tree.
std::optional<ExprNode> Parser::parse_primary(ParseCursor& c) {
    if (const tokens::TokenTree* raw = c.peek_tree(); raw && raw->group()) {
        // The contents cursor has to be made before the bump, while `c` is still at the group.
        TakenGroup group{raw->group(), c.contents()};
        c.bump();
        if (group.group->delimiter == tokens::Delimiter::Parenthesis) return parse_group_expr(group);
        tokens::TokenStream tokens;
        tokens.push(*group.group);
        return verbatim(std::move(tokens));
    }
    if (peek_literal(c)) {
        tokens::TokenStream tokens;
        if (!take_token(c, tokens)) return fail_expected(c, "expression");
        return verbatim(std::move(tokens));
    }
    // The word counts as the start of a block expression just when a brace group follows;
    // otherwise the tests below decide about it.
    if ((peek_keyword(c, "unsafe") || peek_keyword(c, "const") || peek_keyword(c, "async")) && c.peek_token(1) &&
        c.peek_token(1)->group() && c.peek_token(1)->group()->delimiter == tokens::Delimiter::Brace) {
        tokens::TokenStream tokens;
        tokens.push(take_ident(c));
        if (!take_token(c, tokens)) return fail_expected(c, "block");
        return verbatim(std::move(tokens));
    }
    // A leading `<` opens a qualified path such as `<T as Trait>::f`.
    if (peek_char(c, '<')) {
        auto path = parse_expr_path(c);
        if (!path) return std::nullopt;
        return ExprNode{ExprPath{std::move(*path)}};
    }
    if (peek_path_start(c)) {
        auto path = parse_expr_path(c);
        if (!path) return std::nullopt;
        // Looks at the token after the path, or after a `!` that follows it. peek_single refuses
        // the `!` of `!=`, so `a != (b)` is not mistaken for a macro call.
        const tokens::TokenTree* next = c.peek_token(peek_single(c, '!') ? 1 : 0);
        const tokens::Group* group = next ? next->group() : nullptr;
        if (group && peek_single(c, '!') && group->delimiter != tokens::Delimiter::None) {
            // A macro call.
            tokens::TokenStream tokens;
            emit_tokens(*path, tokens);
            emit_tokens(take_op(c, 1), tokens);
            tokens.push(*group);
            // peek_token looked through invisible groups to find this group, while bump steps over
            // an invisible group as one tree. Entering first makes the bump pass exactly the group
            // that was pushed.
            c = c.entered();
            c.bump();
            return verbatim(std::move(tokens));
        }
        // A path with a qself does not start a struct literal here; the brace is left unread for
        // the caller.
        if (group && group->delimiter == tokens::Delimiter::Brace && !path->qself) {
            // A struct literal.
            tokens::TokenStream tokens;
            emit_tokens(*path, tokens);
            tokens.push(*group);
            c = c.entered();
            c.bump();
            return verbatim(std::move(tokens));
        }
        return ExprNode{ExprPath{std::move(*path)}};
    }
    return fail_expected(c, "expression");
}

// Wraps `base` once for each suffix, so the result nests to the left: `f(x)[0].y` becomes a call,
// then an index around it, then a field around that. A suffix that is not structured turns all
// that was read so far into verbatim tokens, and the loop goes on from there.
std::optional<ExprNode> Parser::parse_postfix(ParseCursor& c, ExprNode base) {
    int links = 0;
    for (;;) {
        const tokens::TokenTree* raw = c.peek_tree();
        const tokens::Group* group = raw ? raw->group() : nullptr;
        if (group && group->delimiter == tokens::Delimiter::Parenthesis) {
            if (!note_chain(links, c)) return std::nullopt;
            ParseCursor inner = c.contents();
            c.bump();
            // `base` is moved into the call before the arguments are known to parse. The fallback
            // below therefore has to take its tokens from call.func, not from `base`.
            ExprCall call{std::move(base), delim_of(*group), {}};
            auto saved = error;
            auto not_at_end = [](const ParseCursor& at) { return !at.at_end(); };
            const bool ok =
                parse_separated(inner, call.args, ',', not_at_end, [this](ParseCursor& at) { return parse_expr(at); });
            // Arguments that stop short of the closing parenthesis are not structured: the whole
            // call is then kept as tokens.
            if (ok && inner.at_end()) {
                base = ExprNode{std::move(call)};
                continue;
            }
            if (depth_exceeded()) return std::nullopt;
            error = saved;
            tokens::TokenStream tokens;
            emit_tokens(*call.func, tokens);
            tokens.push(*group);
            base = verbatim(std::move(tokens));
            continue;
        }
        if (group && group->delimiter == tokens::Delimiter::Bracket) {
            if (!note_chain(links, c)) return std::nullopt;
            ParseCursor inner = c.contents();
            c.bump();
            auto saved = error;
            auto index = parse_expr(inner);
            // `v[a..b]` fails this test: parse_expr reads `a` and stops at `..`. `base` is still
            // intact then, since it is moved only once the index has parsed.
            if (index && inner.at_end()) {
                base = ExprNode{ExprIndex{std::move(base), delim_of(*group), std::move(*index)}};
                continue;
            }
            if (depth_exceeded()) return std::nullopt;
            error = saved;
            tokens::TokenStream tokens;
            emit_tokens(base, tokens);
            tokens.push(*group);
            base = verbatim(std::move(tokens));
            continue;
        }
        if (peek_single(c, '?')) {
            if (!note_chain(links, c)) return std::nullopt;
            tokens::TokenStream tokens;
            emit_tokens(base, tokens);
            emit_tokens(take_op(c, 1), tokens);
            base = verbatim(std::move(tokens));
            continue;
        }
        // peek_single refuses the first dot of `..`, so the range in `a..b` ends the suffixes
        // instead of being read as a field access.
        if (!peek_single(c, '.')) break;
        if (!note_chain(links, c)) return std::nullopt;
        const tokens::TokenTree* member = c.peek_token(1);
        if (member && member->ident()) {
            PunctToken dot = take_op(c, 1);
            tokens::Ident name = take_ident(c);
            // The name is already taken, so `::` is at offsets 0 and 1 and the `<` of
            // `.collect::<T>()` at offset 2.
            bool turbofish = peek_op(c, "::") && peek_char(c, '<', 2);
            const tokens::TokenTree* next = c.peek_tree();
            bool call = next && next->group() && next->group()->delimiter == tokens::Delimiter::Parenthesis;
            if (!turbofish && !call && name.text != "await") {
                base = ExprNode{ExprField{std::move(base), std::move(dot), FieldMember{std::move(name)}}};
                continue;
            }
            // A method call (or `.await`): not walked, kept whole.
            tokens::TokenStream tokens;
            emit_tokens(base, tokens);
            emit_tokens(dot, tokens);
            tokens.push(name);
            if (turbofish) {
                auto args = parse_angle_arguments(c, take_op(c, 2));
                if (!args) return std::nullopt;
                emit_tokens(*args, tokens);
            }
            // Peeked again because generic arguments may have moved the cursor since `next` was
            // read. For `.await` there may be no group at all, and then nothing is added.
            const tokens::TokenTree* args_group = c.peek_tree();
            if (args_group && args_group->group() && args_group->group()->delimiter == tokens::Delimiter::Parenthesis) {
                tokens.push(*args_group);
                c.bump();
            }
            base = verbatim(std::move(tokens));
            continue;
        }
        if (member && member->literal()) {
            tokens::Literal literal = *member->literal();
            PunctToken dot = take_op(c, 1);
            // The literal was found by looking through invisible groups, so the cursor enters them
            // before stepping past it.
            c = c.entered();
            c.bump();
            if (is_decimal_index(literal.text)) {
                // is_decimal_index has limited the text to nine digits, so neither the conversion
                // nor the cast can overflow.
                TupleIndex index{static_cast<std::uint32_t>(std::stoul(literal.text)), literal.span};
                base = ExprNode{ExprField{std::move(base), std::move(dot), FieldMember{index}}};
                continue;
            }
            // `x.0.1` arrives as one float literal: keep it whole.
            tokens::TokenStream tokens;
            emit_tokens(base, tokens);
            emit_tokens(dot, tokens);
            tokens.push(literal);
            base = verbatim(std::move(tokens));
            continue;
        }
        return fail_expected(c, "field or method");
    }
    return base;
}

// Tries to structure the expression and otherwise keeps its tokens up to the end, or up to a comma
// if asked. `a..b` takes the second way: parse_expr succeeds with `a` but leaves `..` unread.
std::optional<ExprNode> Parser::parse_expr_or_verbatim(ParseCursor& c, bool stop_at_comma) {
    ParseCursor start = c;
    auto saved = error;
    // Tells a depth failure of this expression, which the fallback may clear, from one that was
    // already set and has to stay in force.
    const bool exceeded_before = depth_exceeded_;
    auto expr = parse_expr(c);
    if (expr && (c.at_end() || (stop_at_comma && peek_char(c, ',')))) return expr;
    if (exceeded_before) return std::nullopt;
    // An expression too deep or too long to structure is still one the
    // compiler accepted: it is kept as its tokens, which takes no recursion.
    depth_exceeded_ = false;
    error = saved;
    c = start;
    tokens::TokenStream tokens;
    // peek_tree and bump treat each group as one tree. With stop_at_comma, `f(x, 1)..n, y`
    // therefore ends at the comma before `y`, not at the one in the parentheses.
    while (const tokens::TokenTree* t = c.peek_tree()) {
        if (stop_at_comma && t->punct() && t->punct()->ch == ',') break;
        tokens.push(*t);
        c.bump();
    }
    // Nothing was collected: the input was at its end or began with the comma.
    if (tokens.empty()) return fail_expected(c, "expression");
    return verbatim(std::move(tokens));
}

// Reads a constant where a full expression is not allowed: a literal, a negated literal, a block
// or a path. It takes no binary operators, so `N + 1` stops after `N` and the rest is left to the
// caller.
std::optional<ExprNode> Parser::parse_const_value(ParseCursor& c) {
    DepthGuard guard(*this, c);
    if (!guard.ok) return std::nullopt;
    // Tested first, because peek_group would look through the invisible group and the value would
    // lose it. An empty one holds no value and is passed over by the peeks below.
    if (const tokens::Group* group = peek_raw_group(c, tokens::Delimiter::None); group && !group->stream.empty()) {
        // `$e:expr` or `$l:literal`: kept whole, group and all.
        tokens::TokenStream tokens;
        tokens.push(*group);
        c.bump();
        return verbatim(std::move(tokens));
    }
    if (peek_literal(c) || peek_group(c, tokens::Delimiter::Brace)) {
        tokens::TokenStream tokens;
        if (!take_token(c, tokens)) return fail_expected(c, "a literal or a block");
        return verbatim(std::move(tokens));
    }
    if (peek_char(c, '-') && c.peek_token(1) && c.peek_token(1)->literal()) {
        PunctToken minus = take_op(c, 1);
        tokens::TokenStream tokens;
        if (!take_token(c, tokens)) return fail_expected(c, "literal");
        // `-1` becomes a unary node around the literal, the same shape parse_unary gives it.
        return ExprNode{ExprUnary{std::move(minus), verbatim(std::move(tokens))}};
    }
    if (peek_path_start(c)) {
        auto path = parse_expr_path(c);
        if (!path) return std::nullopt;
        return ExprNode{ExprPath{std::move(*path)}};
    }
    return fail_expected(c, "a literal, a block or a path");
}

// The one build of the copy, move and destructor of these nodes' sum types.
template struct NodeVariant<tokens::Ident, TupleIndex>;
template struct NodeVariant<ExprVerbatim, ExprBinary, ExprCall, ExprCast, ExprField, ExprIndex, ExprParen, ExprUnary,
                            ExprPath>;
template struct NodeVariant<TypeNode, LifetimeNode, ConstArgument, AssocType, AssocConst, Constraint>;

}  // namespace syntax
