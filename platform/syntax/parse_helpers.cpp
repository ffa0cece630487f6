// Token-level helpers of the parser: peeks, takes and error recording.
#include <algorithm>
#include <array>

#include "platform/syntax/parser.h"

namespace syntax {

namespace {

// Words that are never an identifier, in any edition (`async`, `await`,
// `dyn` and `try` are identifiers in 2015 code).
constexpr std::array<std::string_view, 44> reserved_words = {
    "as",     "break",  "const", "continue", "else",     "enum",   "extern", "false",   "fn",      "for",      "if",
    "impl",   "in",     "let",   "loop",     "match",    "mod",    "move",   "mut",     "pub",     "ref",      "return",
    "static", "struct", "trait", "true",     "type",     "unsafe", "use",    "where",   "while",   "abstract", "become",
    "box",    "do",     "final", "macro",    "override", "priv",   "typeof", "unsized", "virtual", "yield",    "_",
};

}  // namespace

// The match is exact and takes no account of raw identifiers; expect_ident checks for those
// itself. `_` is in the list, so it is refused as a name.
bool is_reserved_word(std::string_view word) {
    return std::find(reserved_words.begin(), reserved_words.end(), word) != reserved_words.end();
}

const tokens::Ident* Parser::peek_ident(const ParseCursor& c, std::size_t n) const {
    const tokens::TokenTree* t = c.peek_token(n);
    return t ? t->ident() : nullptr;
}

// A raw identifier is never a keyword: `r#type` does not match `type`.
bool Parser::peek_keyword(const ParseCursor& c, std::string_view word, std::size_t n) const {
    const tokens::Ident* i = peek_ident(c, n);
    return i && !i->raw && i->text == word;
}

const tokens::Punct* Parser::peek_punct(const ParseCursor& c, std::size_t n) const {
    const tokens::TokenTree* t = c.peek_token(n);
    return t ? t->punct() : nullptr;
}

bool Parser::peek_char(const ParseCursor& c, char ch, std::size_t n) const {
    const tokens::Punct* p = peek_punct(c, n);
    return p && p->ch == ch;
}

// Each character but the last must be joined to the next, so `= =` is not `==`. The spacing of the
// last one is not looked at: `<<` also matches the start of `<<=`, and callers that care have to
// test the longer operator first.
bool Parser::peek_op(const ParseCursor& c, std::string_view op, std::size_t n) const {
    for (std::size_t i = 0; i < op.size(); ++i) {
        const tokens::Punct* p = peek_punct(c, n + i);
        if (!p || p->ch != op[i]) return false;
        if (i + 1 < op.size() && p->spacing != tokens::Spacing::Joint) return false;
    }
    return true;
}

// Tells a lone character from the start of a longer operator. Being joined is not enough to refuse
// it: in `T=&U` the `=` is joined to `&`, but the two form no operator, so it still counts as
// single.
bool Parser::peek_single(const ParseCursor& c, char ch) const {
    const tokens::Punct* p = peek_punct(c);
    if (!p || p->ch != ch) return false;
    if (p->spacing != tokens::Spacing::Joint) return true;
    const tokens::Punct* next = peek_punct(c, 1);
    if (!next) return true;
    switch (ch) {
        case ':': return next->ch != ':';
        case '=': return next->ch != '=' && next->ch != '>';
        case '!': return next->ch != '=';
        case '-': return next->ch != '>' && next->ch != '=';
        case '.': return next->ch != '.';
        case '&': return next->ch != '=';
        case '|': return next->ch != '|' && next->ch != '=';
        default: return true;
    }
}

// A lifetime is two tokens, a joined `'` and an identifier, so the token after it is at n + 2.
bool Parser::peek_lifetime(const ParseCursor& c, std::size_t n) const {
    const tokens::Punct* p = peek_punct(c, n);
    return p && p->ch == '\'' && p->spacing == tokens::Spacing::Joint && peek_ident(c, n + 1) != nullptr;
}

// Looks through invisible groups, so it cannot find a None group; peek_raw_group is the one to ask
// for that.
const tokens::Group* Parser::peek_group(const ParseCursor& c, tokens::Delimiter d) const {
    const tokens::TokenTree* t = c.peek_token();
    const tokens::Group* g = t ? t->group() : nullptr;
    return g && g->delimiter == d ? g : nullptr;
}

const tokens::Group* Parser::peek_raw_group(const ParseCursor& c, tokens::Delimiter d) const {
    const tokens::TokenTree* t = c.peek_tree();
    const tokens::Group* g = t ? t->group() : nullptr;
    return g && g->delimiter == d ? g : nullptr;
}

// The caller should have peeked an identifier. Anything else yields an empty one, and the cursor
// moves on all the same.
tokens::Ident Parser::take_ident(ParseCursor& c) {
    // Without entering first, the bump below would skip a whole invisible group instead of the
    // identifier at its start.
    c = c.entered();
    const tokens::TokenTree* t = c.peek_tree();
    tokens::Ident ident = t && t->ident() ? *t->ident() : tokens::Ident{};
    c.bump();
    return ident;
}

// Takes up to `chars` punctuation characters without checking which they are, so the caller has to
// peek first. It stops early at any other token.
PunctToken Parser::take_op(ParseCursor& c, std::size_t chars) {
    PunctToken op;
    for (std::size_t i = 0; i < chars; ++i) {
        c = c.entered();
        const tokens::TokenTree* t = c.peek_tree();
        if (!t || !t->punct()) break;
        op.chars.push_back(*t->punct());
        c.bump();
    }
    return op;
}

// Returns the group with a cursor over its contents and leaves `c` behind the group, so the two
// can then be read independently. On a mismatch `c` stays where it was.
std::optional<TakenGroup> Parser::take_group(ParseCursor& c, tokens::Delimiter d) {
    const tokens::Group* group = peek_group(c, d);
    if (!group) return std::nullopt;
    c = c.entered();
    TakenGroup taken{group, c.contents()};
    c.bump();
    return taken;
}

// Moves one token to `out`, a visible group counting as one. At the end it returns false and adds
// nothing.
bool Parser::take_token(ParseCursor& c, tokens::TokenStream& out) {
    c = c.entered();
    const tokens::TokenTree* t = c.peek_tree();
    if (!t) return false;
    out.push(*t);
    c.bump();
    return true;
}

std::optional<tokens::Ident> Parser::expect_keyword(ParseCursor& c, std::string_view word) {
    if (!peek_keyword(c, word)) return fail_expected(c, "`" + std::string(word) + "`");
    return take_ident(c);
}

std::optional<PunctToken> Parser::expect_op(ParseCursor& c, std::string_view op) {
    if (!peek_op(c, op)) return fail_expected(c, "`" + std::string(op) + "`");
    return take_op(c, op.size());
}

std::optional<tokens::Ident> Parser::expect_ident(ParseCursor& c) {
    const tokens::Ident* i = peek_ident(c);
    // `fn` is refused but `r#fn` is accepted, as a raw identifier may spell a reserved word.
    if (!i || (!i->raw && is_reserved_word(i->text))) return fail_expected(c, "identifier");
    return take_ident(c);
}

bool Parser::expect_end(const ParseCursor& c) {
    // Empty invisible groups left at the end do not count as unexpected tokens.
    if (c.at_end()) return true;
    fail_at(c.next_span(), "unexpected token");
    return false;
}

std::nullopt_t Parser::fail_expected(const ParseCursor& c, std::string_view what) {
    // Within a group, end_span is the span of the closing delimiter, so a missing last part is
    // reported there.
    if (c.at_end()) return fail_at(c.end_span(), "unexpected end of input, expected " + std::string(what));
    return fail_at(c.next_span(), "expected " + std::string(what));
}

// The first error wins. Code that tries one reading and falls back to another therefore has to
// restore the saved error, and a depth error has to reset it. Returning nullopt lets a caller fail
// and return in one statement.
std::nullopt_t Parser::fail_at(tokens::Span span, std::string message) {
    if (!error) error = tokens::SpannedError{std::move(message), span, span};
    return std::nullopt;
}

// Not inlined, so that the position is that of the caller's frame.
[[gnu::noinline]] std::uintptr_t stack_position() {
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

// Made at the start of each recursive parse method, which must check `ok` and return if it is
// false. Levels and stack bytes are limited separately, because the size of a frame differs
// between methods and builds.
Parser::DepthGuard::DepthGuard(Parser& p, const ParseCursor& c) : parser(p), ok(true) {
    ++parser.depth_;
    const std::uintptr_t here = stack_position();
    // The absolute distance is used, so the measure holds whichever way the stack grows.
    const std::uintptr_t used = here < parser.stack_base_ ? parser.stack_base_ - here : here - parser.stack_base_;
    if (parser.depth_ > max_nesting_depth || used > max_parse_stack_bytes) {
        ok = false;
        // Just the first guard to fail records the error; those that fail after it leave its
        // position in place.
        if (!parser.depth_exceeded_) {
            parser.depth_exceeded_ = true;
            parser.error.reset();
            parser.fail_at(c.next_span(), "nesting too deep to parse");
        }
    }
}

}  // namespace syntax
