// Attribute arguments: `path`, `path(entries)` and `path = literal`.
#include "platform/syntax/parser.h"

namespace syntax {

bool Parser::peek_literal(const ParseCursor& c) const {
    const tokens::TokenTree* t = c.peek_token();
    // `true` and `false` come from the lexer as identifiers, hence the extra tests. A leading
    // minus is not counted, so callers look for it themselves.
    return t && (t->literal() || peek_keyword(c, "true") || peek_keyword(c, "false"));
}

std::optional<LiteralNode> Parser::parse_literal(ParseCursor& c) {
    LiteralNode lit;
    // The minus is taken only when a literal token follows; for `-true` it stays unread and the
    // next check fails.
    if (peek_char(c, '-') && c.peek_token(1) && c.peek_token(1)->literal()) lit.minus = take_op(c, 1);
    if (!peek_literal(c)) return fail_expected(c, "literal");
    c = c.entered();
    const tokens::TokenTree* t = c.peek_tree();
    if (t->literal()) {
        lit.token = *t->literal();
    } else {
        lit.token = *t->ident();
    }
    c.bump();
    return lit;
}

std::optional<MetaItem> Parser::parse_meta_after_path(ParseCursor& c, PathNode path) {
    if (peek_single(c, '=')) {
        PunctToken eq = take_op(c, 1);
        auto lit = parse_literal(c);
        if (!lit) return std::nullopt;
        return MetaItem{MetaNameValue{std::move(path), std::move(eq), std::move(*lit)}};
    }
    const tokens::TokenTree* t = c.peek_token();
    const tokens::Group* group = t ? t->group() : nullptr;
    // No `=` and no group: a bare path, and whatever comes next is left to the caller.
    if (!group) return MetaItem{MetaWord{std::move(path)}};
    if (group->delimiter != tokens::Delimiter::Parenthesis) return fail_at(group->span, "expected parentheses");
    c = c.entered();
    c.bump();
    MetaList list{std::move(path), delim_of(*group), {}};
    ParseCursor inner(group->stream, group->close_span);
    while (!inner.at_end()) {
        auto entry = parse_meta_entry(inner);
        if (!entry) return std::nullopt;
        list.entries.pairs.push_back({std::move(*entry), std::nullopt});
        // A comma is stored with the entry before it. Since the loop tests for the end again,
        // `a(b,)` gives one entry with a separator, while `a(b c)` breaks out here and fails
        // below.
        if (!peek_char(inner, ',')) break;
        list.entries.pairs.back().separator = take_op(inner, 1);
    }
    if (!inner.at_end()) return fail_expected(inner, "`,`");
    return MetaItem{std::move(list)};
}

std::optional<MetaListEntry> Parser::parse_meta_entry(ParseCursor& c) {
    DepthGuard guard(*this, c);
    if (!guard.ok) return std::nullopt;
    // Literals are tested before paths, because a Mod path would accept `true` as a segment name.
    if (peek_literal(c) || (peek_char(c, '-') && c.peek_token(1) && c.peek_token(1)->literal())) {
        auto lit = parse_literal(c);
        if (!lit) return std::nullopt;
        return MetaListEntry{std::move(*lit)};
    }
    if (!peek_op(c, "::") && !peek_ident(c)) return fail_expected(c, "identifier or literal");
    auto path = parse_path(c, PathStyle::Mod);
    if (!path) return std::nullopt;
    auto item = parse_meta_after_path(c, std::move(*path));
    if (!item) return std::nullopt;
    return MetaListEntry{std::move(*item)};
}

}  // namespace syntax
