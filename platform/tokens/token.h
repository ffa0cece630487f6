// The token model that every layer above speaks: token trees with spans.
//
// Invariants:
// - A Span is an opaque handle. Span{} is the call site; any other value is
//   an index the producer of the tokens gave out (the bridge's span table, or
//   a byte offset in lexer tests). Nothing inspects a span but the bridge.
// - A Group owns its inner stream. Its `span` covers both delimiters;
//   set_span() moves all three spans together.
// - A lifetime is a Joint '\'' Punct followed by an Ident.
// - `_` and every keyword are Idents.
// - A Literal keeps its source text (prefix, body, quotes and suffix), so an
//   input literal is re-emitted exactly as written.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tokens {

struct Span {
    std::uint32_t handle = 0;  // 0: call site

    static constexpr Span call_site() { return Span{}; }
    bool is_call_site() const { return handle == 0; }
    friend bool operator==(Span, Span) = default;
};

enum class Delimiter { Parenthesis, Brace, Bracket, None };
enum class Spacing { Alone, Joint };

struct Ident {
    std::string text;  // without any r# prefix
    bool raw = false;
    Span span;

    friend bool operator==(const Ident&, const Ident&) = default;
};

struct Punct {
    char ch = 0;  // one of the Rust punctuation characters
    Spacing spacing = Spacing::Alone;
    Span span;

    friend bool operator==(const Punct&, const Punct&) = default;
};

struct Literal {
    std::string text;  // exact source text, e.g. "\"a\\n\"", "r#\"x\"#", "0u32", "b'x'"
    Span span;

    friend bool operator==(const Literal&, const Literal&) = default;
};

struct TokenTree;

struct TokenStream {
    std::vector<TokenTree> trees;

    bool empty() const;
    std::size_t size() const;
    // Any token kind or tree. The tree is built in place: moving a
    // temporary tree into the vector makes GCC 12 warn, wrongly, that the
    // variant's other alternatives may be read uninitialized.
    template <class Token>
    void push(Token&& token) {
        trees.emplace_back(std::forward<Token>(token));
    }
    void append(const TokenStream& other);
    void append(TokenStream&& other);

    friend bool operator==(const TokenStream&, const TokenStream&);
};

struct Group {
    Delimiter delimiter = Delimiter::None;
    TokenStream stream;
    Span span;        // the whole group
    Span open_span;   // the opening delimiter
    Span close_span;  // the closing delimiter

    void set_span(Span s) { span = open_span = close_span = s; }

    friend bool operator==(const Group&, const Group&);
};

struct TokenTree {
    std::variant<Group, Ident, Punct, Literal> value;

    TokenTree(Group g) : value(std::move(g)) {}
    TokenTree(Ident i) : value(std::move(i)) {}
    TokenTree(Punct p) : value(std::move(p)) {}
    TokenTree(Literal l) : value(std::move(l)) {}

    const Group* group() const { return std::get_if<Group>(&value); }
    const Ident* ident() const { return std::get_if<Ident>(&value); }
    const Punct* punct() const { return std::get_if<Punct>(&value); }
    const Literal* literal() const { return std::get_if<Literal>(&value); }
    Group* group() { return std::get_if<Group>(&value); }
    Ident* ident() { return std::get_if<Ident>(&value); }
    Punct* punct() { return std::get_if<Punct>(&value); }
    Literal* literal() { return std::get_if<Literal>(&value); }

    Span span() const;
    void set_span(Span s);

    friend bool operator==(const TokenTree&, const TokenTree&) = default;
};

// Defined here, where TokenTree is complete (clang needs that for the vector).
inline bool TokenStream::empty() const { return trees.empty(); }
inline std::size_t TokenStream::size() const { return trees.size(); }
inline void TokenStream::append(const TokenStream& other) {
    trees.insert(trees.end(), other.trees.begin(), other.trees.end());
}
inline void TokenStream::append(TokenStream&& other) {
    if (trees.empty()) {
        trees = std::move(other.trees);
        return;
    }
    trees.insert(trees.end(), std::make_move_iterator(other.trees.begin()), std::make_move_iterator(other.trees.end()));
}
inline bool operator==(const TokenStream& a, const TokenStream& b) { return a.trees == b.trees; }
inline bool operator==(const Group& a, const Group& b) {
    return a.delimiter == b.delimiter && a.span == b.span && a.open_span == b.open_span &&
           a.close_span == b.close_span && a.stream == b.stream;
}

inline Span TokenTree::span() const {
    return std::visit([](const auto& t) { return t.span; }, value);
}
inline void TokenTree::set_span(Span s) {
    if (Group* g = group()) {
        g->set_span(s);
    } else {
        std::visit([s](auto& t) { t.span = s; }, value);
    }
}

// Small constructors, all at the call site unless given a span.
inline Ident make_ident(std::string text, Span span = {}) { return Ident{std::move(text), false, span}; }
inline Punct make_punct(char ch, Spacing spacing = Spacing::Alone, Span span = {}) { return Punct{ch, spacing, span}; }
inline Group make_group(Delimiter d, TokenStream inner, Span span = {}) {
    return Group{d, std::move(inner), span, span, span};
}

}  // namespace tokens
