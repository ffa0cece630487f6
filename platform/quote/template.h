// Building token streams from fixed Rust code with holes.
//
//     static const quote::Template t{R"(impl #impl_generics Trait for #ident #ty_generics {})"};
//     tokens::TokenStream code = quote::code_template(t, {{"impl_generics", g}, {"ident", ident}, ...});
//
// Template syntax: `#name` splices the value bound to `name` (the name is
// one identifier, so `#a::b` and `#a.#b` splice only `a`); `#( ... )*`
// repeats its body once per item of the lists used in it, `#( ... ),*` puts
// a comma between the items; any other `#` (`#[inline]`) is a plain token.
// Lists used in one repetition advance together; a single value used inside
// a repetition is repeated.
//
// Fixed tokens keep the spacing they have in the template text, except that
// a punctuation directly before a hole is Alone (`&#expr` never glues to the
// spliced tokens). Spliced values keep their own spans and spacing.
//
// Values are bound by reference where they are lvalues and owned where they
// are temporaries (see Binding); holes find their values by slot, an index
// fixed when the template is compiled, so a call matches each name once.
//
// Misuse is a programming error and throws std::runtime_error: a template
// that does not lex, a name used but not bound or bound but not used, a
// list spliced outside a repetition, a repetition without a list, lists of
// different lengths in one repetition, a braced list of bindings kept and
// expanded again after its temporaries were moved into an earlier output.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/tokens/emit.h"
#include "platform/tokens/literal.h"
#include "platform/tokens/token.h"

namespace quote {

// A `u64` integer literal (`5u64`).
struct U64 {
    std::uint64_t value;
};
// An integer literal without suffix (`5`).
struct Unsuffixed {
    std::uint64_t value;
};
// A byte-string literal of the given bytes (`b"..."`).
struct ByteString {
    std::string bytes;
};

// The items of a repetition, each already turned into tokens.
struct List {
    std::vector<tokens::TokenStream> items;
};

namespace detail {

template <class T>
struct is_optional : std::false_type {};
template <class T>
struct is_optional<std::optional<T>> : std::true_type {};

template <class T>
struct is_vector : std::false_type {};
template <class T, class A>
struct is_vector<std::vector<T, A>> : std::true_type {};

// Appends the tokens of a value; an emitter given as an rvalue may give its
// tokens away (an rvalue overload of emit_tokens moves them).
template <class T>
void append_value(T&& value, tokens::TokenStream& out) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        out.push(tokens::Ident{value ? "true" : "false", false, {}});
    } else if constexpr (std::is_same_v<U, std::uint32_t>) {
        out.push(tokens::integer_literal(value, "u32"));
    } else if constexpr (std::is_same_v<U, std::size_t>) {
        out.push(tokens::integer_literal(value, "usize"));
    } else if constexpr (std::is_same_v<U, U64>) {
        out.push(tokens::integer_literal(value.value, "u64"));
    } else if constexpr (std::is_same_v<U, Unsuffixed>) {
        out.push(tokens::integer_literal(value.value, ""));
    } else if constexpr (std::is_same_v<U, ByteString>) {
        out.push(tokens::byte_string_literal(value.bytes));
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        out.push(tokens::string_literal(std::string_view(value)));
    } else if constexpr (is_optional<U>::value) {
        if (value) append_value(*std::forward<T>(value), out);
    } else {
        static_assert(!std::is_arithmetic_v<U>,
                      "integers need a sized type: std::uint32_t, std::size_t, U64 or Unsuffixed");
        emit_tokens(std::forward<T>(value), out);  // found by argument-dependent lookup
    }
}

template <class T>
tokens::TokenStream tokens_of_value(const T& value) {
    tokens::TokenStream out;
    append_value(value, out);
    return out;
}

}  // namespace detail

// A list from any range; each element is turned into tokens like a value.
template <class Range>
List list(const Range& range) {
    List out;
    for (const auto& item : range) out.items.push_back(detail::tokens_of_value(item));
    return out;
}

namespace detail {

// How the expansion reads a bound value of one type: a single value appends
// itself; a list (a std::vector or a List) gives its length and its items.
struct Splicer {
    void (*append)(const void* value, tokens::TokenStream& out);  // null for lists
    std::size_t (*count)(const void* value);                      // null for single values
    void (*append_item)(const void* value, std::size_t index, tokens::TokenStream& out);
};

template <class U>
constexpr Splicer make_splicer() {
    if constexpr (std::is_same_v<U, List>) {
        return {nullptr, [](const void* v) { return static_cast<const List*>(v)->items.size(); },
                [](const void* v, std::size_t i, tokens::TokenStream& out) {
                    out.append(static_cast<const List*>(v)->items[i]);
                }};
    } else if constexpr (is_vector<U>::value) {
        return {nullptr, [](const void* v) { return static_cast<const U*>(v)->size(); },
                [](const void* v, std::size_t i, tokens::TokenStream& out) {
                    append_value((*static_cast<const U*>(v))[i], out);
                }};
    } else {
        return {[](const void* v, tokens::TokenStream& out) { append_value(*static_cast<const U*>(v), out); }, nullptr,
                nullptr};
    }
}

template <class U>
inline constexpr Splicer splicer_for = make_splicer<U>();

// A character array (a string literal) is read as a C string.
inline constexpr Splicer c_string_splicer = {
    [](const void* v, tokens::TokenStream& out) { append_value(std::string_view(static_cast<const char*>(v)), out); },
    nullptr, nullptr};

template <class T>
inline constexpr bool is_token_kind =
    std::is_same_v<T, tokens::TokenTree> || std::is_same_v<T, tokens::Ident> || std::is_same_v<T, tokens::Punct> ||
    std::is_same_v<T, tokens::Literal> || std::is_same_v<T, tokens::Group>;

// The tokens of a value the binding owns; tokens already made are moved.
template <class U>
tokens::TokenStream into_tokens(U&& value) {
    if constexpr (std::is_same_v<U, tokens::TokenStream>) {
        return std::move(value);
    } else if constexpr (is_token_kind<U>) {
        tokens::TokenStream out;
        out.push(std::move(value));
        return out;
    } else if constexpr (is_optional<U>::value) {
        if (!value) return {};
        return into_tokens(std::move(*value));
    } else {
        tokens::TokenStream out;
        append_value(std::move(value), out);
        return out;
    }
}

struct BindingAccess;

}  // namespace detail

// A name and the value it is bound to, for one expansion.
//
// A value given as an lvalue is referred to, not copied: it must outlive
// every expansion that uses the binding, and its tokens are written straight
// into the output. A value given as an rvalue (a temporary, or std::move) is
// owned: it is turned into tokens at once and kept in the binding, so
// bindings built ahead in a std::vector never dangle; in a call with a
// braced list, owned tokens that the template splices exactly once are moved
// into the output instead of copied.
//
// A name given as a character array (a string literal) is referred to; any
// other name is copied.
class Binding {
public:
    template <std::size_t N, class T>
    Binding(const char (&bound_name)[N], T&& bound_value) : Binding(LiteralName{}, bound_name, N) {
        bind(std::forward<T>(bound_value));
    }

    template <class T>
    Binding(std::string_view bound_name, T&& bound_value) : owned_name_(bound_name) {
        bind(std::forward<T>(bound_value));
    }

    std::string_view name() const {
        return literal_name_ != nullptr ? std::string_view(literal_name_, literal_name_size_)
                                        : std::string_view(owned_name_);
    }

private:
    friend struct detail::BindingAccess;

    // The name of a binding named by a character array of `capacity`
    // characters (out of line: one copy for every name length).
    struct LiteralName {};
    Binding(LiteralName, const char* bound_name, std::size_t capacity);

    template <class T>
    void bind(T&& value) {
        using U = std::remove_cvref_t<T>;
        if constexpr (std::is_array_v<U>) {
            static_assert(std::is_same_v<std::remove_cv_t<std::remove_extent_t<U>>, char>,
                          "only character arrays (string literals) can be bound as arrays");
            referenced_ = &value[0];
            splicer_ = &detail::c_string_splicer;
        } else if constexpr (std::is_lvalue_reference_v<T>) {
            referenced_ = &value;  // no node type overloads unary &
            splicer_ = &detail::splicer_for<U>;
        } else if constexpr (std::is_same_v<U, List>) {
            owned_.template emplace<List>(std::move(value));
            splicer_ = &detail::splicer_for<List>;
        } else if constexpr (detail::is_vector<U>::value) {
            List& owned = owned_.template emplace<List>();
            owned.items.reserve(value.size());
            for (auto& item : value) owned.items.push_back(detail::into_tokens(std::move(item)));
            splicer_ = &detail::splicer_for<List>;
        } else {
            owned_.template emplace<tokens::TokenStream>(detail::into_tokens(std::move(value)));
            splicer_ = &detail::splicer_for<tokens::TokenStream>;
        }
    }

    // What the splicer reads: the referred value, or the owned one (found
    // anew on each use, since bindings move around in a std::vector).
    const void* value() const {
        if (referenced_ != nullptr) return referenced_;
        if (const List* list = std::get_if<List>(&owned_)) return list;
        return &std::get<tokens::TokenStream>(owned_);
    }

    const char* literal_name_ = nullptr;
    std::size_t literal_name_size_ = 0;
    std::string owned_name_;
    const void* referenced_ = nullptr;
    const detail::Splicer* splicer_ = nullptr;
    // Owned tokens; an expansion may move them out (`used_up_`) where the
    // binding cannot be used again.
    mutable std::variant<std::monostate, tokens::TokenStream, List> owned_;
    mutable bool used_up_ = false;
};

struct TemplateNode;
struct TemplateSlot;

// A template, lexed and checked once; keep it in a function-local static.
class Template {
public:
    explicit Template(std::string_view text);
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::vector<TemplateNode>& nodes() const;
    // Every hole name once, in order of first use; a hole's slot is its
    // name's index here.
    const std::vector<std::string>& names() const { return names_; }
    const std::vector<TemplateSlot>& slots() const;

    // How many trees the last expansion gave at its top level: the room the
    // next one makes up front, so that spliced values seldom move what is
    // already written.
    std::size_t size_hint() const;
    void note_size(std::size_t trees) const;

private:
    // The compiled nodes and slots and the size hint, defined where they
    // are used; an owned plain pointer keeps <memory> and <atomic> out of
    // every generator's build.
    struct Compiled;
    Compiled* compiled_ = nullptr;
    std::vector<std::string> names_;
};

// Fixed tokens at the call site.
tokens::TokenStream code_template(const Template& t, std::initializer_list<Binding> bindings);
tokens::TokenStream code_template(const Template& t, const std::vector<Binding>& bindings);

// Fixed tokens, delimiters included, at `span`.
tokens::TokenStream code_template_at(tokens::Span span, const Template& t, std::initializer_list<Binding> bindings);
tokens::TokenStream code_template_at(tokens::Span span, const Template& t, const std::vector<Binding>& bindings);

// A template built for one call would be lexed on every call.
tokens::TokenStream code_template(const Template&& t, std::initializer_list<Binding> bindings) = delete;
tokens::TokenStream code_template(const Template&& t, const std::vector<Binding>& bindings) = delete;
tokens::TokenStream code_template_at(tokens::Span span, const Template&& t,
                                     std::initializer_list<Binding> bindings) = delete;
tokens::TokenStream code_template_at(tokens::Span span, const Template&& t,
                                     const std::vector<Binding>& bindings) = delete;

namespace detail {

inline void append_piece(std::string& out, std::string_view piece) { out.append(piece); }
// Without any `r#`, which cannot stand inside an identifier.
inline void append_piece(std::string& out, const tokens::Ident& piece) { out += piece.text; }
template <std::integral N>
void append_piece(std::string& out, N piece) {
    out += std::to_string(piece);
}

tokens::Ident ident_from_text(std::string text);
[[noreturn]] void throw_format_mismatch(std::string_view format);

}  // namespace detail

// An identifier at the call site from a format where each `{}` takes the
// next piece (integers in decimal, strings, identifiers without their `r#`):
// compose_ident("__field{}", 3) is `__field3`. The result is raw when the
// format starts with `r#`.
template <class... Pieces>
tokens::Ident compose_ident(std::string_view format, const Pieces&... pieces) {
    std::string out;
    std::size_t from = 0;
    bool complete = true;
    const auto next_piece = [&](const auto& piece) {
        const std::size_t hole = format.find("{}", from);
        if (hole == std::string_view::npos) {
            complete = false;
            return;
        }
        out.append(format.substr(from, hole - from));
        detail::append_piece(out, piece);
        from = hole + 2;
    };
    (next_piece(pieces), ...);
    (void)next_piece;  // a format without holes takes no pieces
    if (!complete || format.find("{}", from) != std::string_view::npos) detail::throw_format_mismatch(format);
    out.append(format.substr(from));
    return detail::ident_from_text(std::move(out));
}

}  // namespace quote
