// Attributes, and their arguments as meta items: `path`, `path(entries)`
// and `path = literal`.
#include "platform/syntax/attr_nodes.h"
#include "platform/syntax/node_variant_build.h"
#include "platform/syntax/parser.h"

namespace syntax {

// Reads attributes for as long as a `#` is followed by a bracket group. The second token is
// checked before anything is consumed, so a `#` that starts something else, as in `#![...]`, stays
// for the caller. No attributes gives an empty vector; nullopt means one was begun and failed to
// parse.
std::optional<std::vector<AttributeNode>> Parser::parse_outer_attributes(ParseCursor& c) {
    std::vector<AttributeNode> attrs;
    while (peek_char(c, '#')) {
        const tokens::TokenTree* next = c.peek_token(1);
        if (!next || !next->group() || next->group()->delimiter != tokens::Delimiter::Bracket) break;
        auto attr = parse_attribute(c);
        if (!attr) return std::nullopt;
        attrs.push_back(std::move(*attr));
    }
    return attrs;
}

// The caller must have seen the `#`, which is taken here without a check. Only the path is parsed;
// for `#[repr(C)]` that is `repr`, and `(C)` is kept raw in `rest`. Arguments in any syntax
// therefore get through, and parse_attribute_meta or parse_attribute_args reads them later if they
// are wanted.
std::optional<AttributeNode> Parser::parse_attribute(ParseCursor& c) {
    AttributeNode attr;
    attr.pound = take_op(c, 1);
    std::optional<TakenGroup> brackets = take_group(c, tokens::Delimiter::Bracket);
    if (!brackets) return fail_expected(c, "`[`");
    attr.bracket = delim_of(*brackets->group);
    ParseCursor inner = brackets->contents;
    // The invisible group is entered only when it is the sole token in the brackets. Nothing can
    // then follow it, so the `rest` taken from inside it misses no tokens. Its delimiters are kept
    // in meta_group.
    if (brackets->group->stream.size() == 1) {
        // `#[$m]`: a `$m:meta` fragment arrives in an invisible group.
        const tokens::Group* meta = brackets->group->stream.trees.front().group();
        if (meta && meta->delimiter == tokens::Delimiter::None) {
            attr.meta_group = delim_of(*meta);
            inner = inner.contents();
        }
    }
    // Catches `#[]`, and an empty invisible group, with a message that names the attribute path.
    if (inner.at_end()) return fail_expected(inner, "attribute path");
    auto path = parse_path(inner, PathStyle::Mod);
    if (!path) return std::nullopt;
    attr.path = std::move(*path);
    attr.rest = inner.rest();
    return attr;
}

// ---------------------------------------------------------------------------
// Attribute arguments

bool Parser::peek_literal(const ParseCursor& c) const {
    // `true` and `false` arrive as identifiers, not literal tokens, so they are tested by name. A
    // leading minus is not accepted here; callers that allow one look for it themselves.
    const tokens::TokenTree* t = c.peek_token();
    return t && (t->literal() || peek_keyword(c, "true") || peek_keyword(c, "false"));
}

std::optional<LiteralNode> Parser::parse_literal(ParseCursor& c) {
    LiteralNode lit;
    // The minus is taken only when a literal token follows. For `-true` it stays in place, and the
    // check below then reports the error at the minus.
    if (peek_char(c, '-') && c.peek_token(1) && c.peek_token(1)->literal()) lit.minus = take_op(c, 1);
    if (!peek_literal(c)) return fail_expected(c, "literal");
    // peek_literal can see through invisible groups, while peek_tree reads the tree the cursor
    // stands on, so the cursor has to step inside before the token is fetched.
    c = c.entered();
    const tokens::TokenTree* t = c.peek_tree();
    if (const tokens::Literal* literal = t ? t->literal() : nullptr) {
        lit.token = *literal;
    } else if (const tokens::Ident* ident = t ? t->ident() : nullptr) {
        lit.token = *ident;
    } else {
        return fail_expected(c, "literal");
    }
    c.bump();
    return lit;
}

// Reads the value after `=`. A value in an invisible group is tried as a literal by calling this
// function on the group's contents, so nested groups unwrap one by one, each counted by the
// DepthGuard. If the contents are not exactly one literal, as with `1 + 2`, they are kept as a
// NonLiteralValue and no error is returned.
std::optional<LiteralNode> Parser::parse_meta_value(ParseCursor& c) {
    const tokens::Group* group = peek_raw_group(c, tokens::Delimiter::None);
    if (!group) return parse_literal(c);
    DepthGuard guard(*this, c);
    if (!guard.ok) return std::nullopt;
    auto whole = parse_whole_group(c, *group, [this](ParseCursor& inner) { return parse_meta_value(inner); });
    if (whole) return std::move(whole->node);
    // Exceeding the depth limit has to stay a failure; without this test it would be turned into a
    // NonLiteralValue like other contents that are not a literal.
    if (depth_exceeded()) return std::nullopt;
    c.bump();
    NonLiteralValue value;
    // An empty group has no first token to take a span from, so the group itself is stored and
    // lends its span.
    if (group->stream.empty()) {
        value.tokens.push(*group);
        value.span = group->span;
    } else {
        value.tokens = group->stream;
        value.span = error_span_of(group->stream.trees.front());
    }
    return LiteralNode{std::nullopt, std::move(value)};
}

// Chooses the form by the token after the path: `=` gives a name and value, a parenthesized group
// a list, and no group a lone word. The word consumes nothing more, so in `a b` the `b` is left
// for the caller to refuse. List entries come back here through parse_meta_entry: `a(b, c = 1)`
// yields a list holding a word and a name with its value.
std::optional<MetaItem> Parser::parse_meta_after_path(ParseCursor& c, PathNode path) {
    if (peek_single(c, '=')) {
        PunctToken eq = take_op(c, 1);
        auto lit = parse_meta_value(c);
        if (!lit) return std::nullopt;
        return MetaItem{MetaNameValue{std::move(path), std::move(eq), std::move(*lit)}};
    }
    const tokens::TokenTree* t = c.peek_token();
    const tokens::Group* group = t ? t->group() : nullptr;
    if (!group) return MetaItem{MetaWord{std::move(path)}};
    // Brackets and braces are refused at the group's own span, before it is consumed.
    if (group->delimiter != tokens::Delimiter::Parenthesis) return fail_at(group->span, "expected parentheses");
    std::optional<TakenGroup> parens = take_group(c, tokens::Delimiter::Parenthesis);
    if (!parens) return fail_expected(c, "`(`");
    MetaList list{std::move(path), delim_of(*group), {}};
    if (!parse_list_to_end(parens->contents, list.entries, "`,`",
                           [this](ParseCursor& at) { return parse_meta_entry(at); })) {
        return std::nullopt;
    }
    return MetaItem{std::move(list)};
}

std::optional<MetaListEntry> Parser::parse_meta_entry(ParseCursor& c) {
    // Lists and entries call each other, so the depth is counted once per entry: in `a(b(c))`, `b`
    // adds one level and `c` a second.
    DepthGuard guard(*this, c);
    if (!guard.ok) return std::nullopt;
    // Literals are tried before paths because `true` and `false` are identifiers and would
    // otherwise be read as one-word paths.
    if (peek_literal(c) || (peek_char(c, '-') && c.peek_token(1) && c.peek_token(1)->literal())) {
        auto lit = parse_literal(c);
        if (!lit) return std::nullopt;
        return MetaListEntry{std::move(*lit)};
    }
    if (!peek_op(c, "::") && !peek_ident(c)) return fail_expected(c, "identifier or literal");
    // A key that arrived in an invisible group (`$m:meta`) is read through
    // it: errors about the key then point at its own tokens.
    c = c.entered();
    auto path = parse_path(c, PathStyle::Mod);
    if (!path) return std::nullopt;
    auto item = parse_meta_after_path(c, std::move(*path));
    if (!item) return std::nullopt;
    return MetaListEntry{std::move(*item)};
}

// The one build of the copy, move and destructor of these nodes' sum types.
template struct NodeVariant<tokens::Literal, tokens::Ident, NonLiteralValue>;
template struct NodeVariant<MetaWord, MetaList, MetaNameValue>;
// Both alternatives can come from a single identifier: in `a(true, b)`, `true` is stored as a
// LiteralNode and `b` as a MetaItem.
template struct NodeVariant<MetaItem, LiteralNode>;

}  // namespace syntax
