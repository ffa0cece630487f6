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
// Misuse is a programming error and throws std::runtime_error: a template
// that does not lex, a name used but not bound or bound but not used, a
// list spliced outside a repetition, a repetition without a list, lists of
// different lengths in one repetition.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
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

template <class T>
void append_value(const T& value, tokens::TokenStream& out) {
    if constexpr (std::is_same_v<T, bool>) {
        out.push(tokens::Ident{value ? "true" : "false", false, {}});
    } else if constexpr (std::is_same_v<T, std::uint32_t>) {
        out.push(tokens::integer_literal(value, "u32"));
    } else if constexpr (std::is_same_v<T, std::size_t>) {
        out.push(tokens::integer_literal(value, "usize"));
    } else if constexpr (std::is_same_v<T, U64>) {
        out.push(tokens::integer_literal(value.value, "u64"));
    } else if constexpr (std::is_same_v<T, Unsuffixed>) {
        out.push(tokens::integer_literal(value.value, ""));
    } else if constexpr (std::is_same_v<T, ByteString>) {
        out.push(tokens::byte_string_literal(value.bytes));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out.push(tokens::string_literal(std::string_view(value)));
    } else if constexpr (is_optional<T>::value) {
        if (value) append_value(*value, out);
    } else {
        static_assert(!std::is_arithmetic_v<T>,
                      "integers need a sized type: std::uint32_t, std::size_t, U64 or Unsuffixed");
        emit_tokens(value, out);  // found by argument-dependent lookup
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

// What a name is bound to: one piece of code, or a list for repetitions.
struct Value {
    std::variant<tokens::TokenStream, List> content;

    template <class T>
    static Value of(T&& value) {
        using U = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<U, List>) {
            return Value{std::forward<T>(value)};
        } else if constexpr (detail::is_vector<U>::value && !std::is_same_v<U, std::string>) {
            return Value{list(value)};
        } else if constexpr (std::is_same_v<U, tokens::TokenStream>) {
            return Value{tokens::TokenStream(std::forward<T>(value))};
        } else {
            return Value{detail::tokens_of_value(value)};
        }
    }
};

struct Binding {
    std::string name;
    Value value;

    template <class T>
    Binding(std::string_view bound_name, T&& bound_value)
        : name(bound_name), value(Value::of(std::forward<T>(bound_value))) {}
};

struct TemplateNode;

// A template, lexed and checked once; keep it in a function-local static.
class Template {
public:
    explicit Template(std::string_view text);
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::vector<TemplateNode>& nodes() const { return *nodes_; }
    const std::vector<std::string>& names() const { return names_; }

private:
    std::unique_ptr<std::vector<TemplateNode>> nodes_;
    std::vector<std::string> names_;  // every hole name, once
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
