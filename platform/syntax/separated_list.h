// A list of nodes with the separator tokens between them, as written.
//
// Each pair is a value and the separator written after it; only the last
// pair may lack one (a trailing separator is kept when the source had it).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/syntax/token_nodes.h"

namespace syntax {

template <class T>
struct SeparatedList {
    struct Pair {
        T value;
        std::optional<PunctToken> separator;
    };

    std::vector<Pair> pairs;

    template <class PairIt, class V>
    struct ValueIterator {
        PairIt it;
        V& operator*() const { return it->value; }
        V* operator->() const { return &it->value; }
        ValueIterator& operator++() {
            ++it;
            return *this;
        }
        friend bool operator==(const ValueIterator& a, const ValueIterator& b) { return a.it == b.it; }
    };
    using iterator = ValueIterator<typename std::vector<Pair>::iterator, T>;
    using const_iterator = ValueIterator<typename std::vector<Pair>::const_iterator, const T>;

    iterator begin() { return {pairs.begin()}; }
    iterator end() { return {pairs.end()}; }
    const_iterator begin() const { return {pairs.begin()}; }
    const_iterator end() const { return {pairs.end()}; }

    std::size_t size() const { return pairs.size(); }
    bool empty() const { return pairs.empty(); }
    T& operator[](std::size_t i) { return pairs.at(i).value; }
    const T& operator[](std::size_t i) const { return pairs.at(i).value; }
    T* first() { return pairs.empty() ? nullptr : &pairs.front().value; }
    const T* first() const { return pairs.empty() ? nullptr : &pairs.front().value; }
    T* last() { return pairs.empty() ? nullptr : &pairs.back().value; }
    const T* last() const { return pairs.empty() ? nullptr : &pairs.back().value; }
    bool has_trailing_separator() const { return !pairs.empty() && pairs.back().separator.has_value(); }

    // Appends a value, first giving the previous last value a call-site
    // separator if it has none.
    void push(T value, std::string_view separator = ",") {
        if (!pairs.empty() && !pairs.back().separator) pairs.back().separator = make_punct_token(separator);
        pairs.push_back(Pair{std::move(value), std::nullopt});
    }

    // Inserts a value at the front, followed by a call-site separator when
    // other values follow it.
    void push_front(T value, std::string_view separator = ",") {
        std::optional<PunctToken> sep;
        if (!pairs.empty()) sep = make_punct_token(separator);
        pairs.insert(pairs.begin(), Pair{std::move(value), std::move(sep)});
    }
};

// Values with their stored separators.
template <class T>
void emit_tokens(const SeparatedList<T>& list, tokens::TokenStream& out) {
    for (const auto& pair : list.pairs) {
        emit_tokens(pair.value, out);
        if (pair.separator) emit_tokens(*pair.separator, out);
    }
}

}  // namespace syntax
