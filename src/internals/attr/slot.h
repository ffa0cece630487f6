// Value slots in which the attribute readers collect what they read. A slot
// remembers the tokens of the occurrence that set it, so that a repetition is
// reported at the repeated key while the first value stays in force.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/tokens/emit.h"
#include "platform/tokens/token.h"
#include "src/internals/ctxt.h"
#include "src/internals/symbol.h"

namespace varnu_derive::internals::attr {

using symbol::Symbol;

inline std::string duplicate_message(Symbol word) {
    return "duplicate varnu attribute `" + std::string(word.word) + "`";
}

// A value a slot holds and the tokens of the occurrence that set it (none
// for a quiet set).
template <class T>
struct Occurrence {
    tokens::TokenStream tokens;
    T value;
};

// What VecAttr::at_most_one found: `repeated` when there were several values
// (reported at the second occurrence; `value` is then empty), else the one
// value, if any.
template <class T>
struct AtMostOne {
    bool repeated = false;
    std::optional<T> value;
};

// At most one value.
template <class T>
class Attr {
public:
    static Attr none(Ctxt& cx, Symbol word) { return Attr(cx, word); }

    template <class N>
    void set(const N& node, T value) {
        tokens::TokenStream occurrence = tokens::tokens_of(node);
        if (value_.has_value()) {
            cx_->error_spanned_by(occurrence, duplicate_message(word_));
            return;
        }
        tokens_ = std::move(occurrence);
        value_ = std::move(value);
    }

    template <class N>
    void set_opt(const N& node, std::optional<T> value) {
        if (value.has_value()) set(node, std::move(*value));
    }

    void set_if_none(T value) {
        if (!value_.has_value()) value_ = std::move(value);
    }

    bool is_set() const { return value_.has_value(); }

    std::optional<T> get() && { return std::move(value_); }

    std::optional<Occurrence<T>> get_with_tokens() && {
        if (!value_.has_value()) return std::nullopt;
        return Occurrence<T>{std::move(tokens_), std::move(*value_)};
    }

private:
    Attr(Ctxt& cx, Symbol word) : cx_(&cx), word_(word) {}

    Ctxt* cx_;
    Symbol word_;
    tokens::TokenStream tokens_;
    std::optional<T> value_;
};

struct Unit {};

// A flag: an Attr whose value carries nothing.
class BoolAttr {
public:
    static BoolAttr none(Ctxt& cx, Symbol word) { return BoolAttr(Attr<Unit>::none(cx, word)); }

    template <class N>
    void set_true(const N& node) {
        inner_.set(node, Unit{});
    }

    bool get() const { return inner_.is_set(); }

    // Gives up the inner slot, to read the tokens of a set flag.
    Attr<Unit> into_inner() && { return std::move(inner_); }

private:
    explicit BoolAttr(Attr<Unit> inner) : inner_(std::move(inner)) {}

    Attr<Unit> inner_;
};

// Any number of values; repetition is judged only by at_most_one.
template <class T>
class VecAttr {
public:
    static VecAttr none(Ctxt& cx, Symbol word) { return VecAttr(cx, word); }

    template <class N>
    void insert(const N& node, T value) {
        if (values_.size() == 1) repeat_tokens_ = tokens::tokens_of(node);
        values_.push_back(std::move(value));
    }

    // The one value, or none; several are reported at the second occurrence.
    AtMostOne<T> at_most_one() && {
        if (values_.size() > 1) {
            cx_->error_spanned_by(repeat_tokens_, duplicate_message(word_));
            return AtMostOne<T>{true, std::nullopt};
        }
        if (values_.empty()) return AtMostOne<T>{};
        return AtMostOne<T>{false, std::move(values_.front())};
    }

    std::vector<T> get() && { return std::move(values_); }

private:
    VecAttr(Ctxt& cx, Symbol word) : cx_(&cx), word_(word) {}

    Ctxt* cx_;
    Symbol word_;
    tokens::TokenStream repeat_tokens_;
    std::vector<T> values_;
};

}  // namespace varnu_derive::internals::attr
