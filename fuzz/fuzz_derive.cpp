// Fuzz target for the whole derive: arbitrary bytes are lexed and handed to
// both derive entry points, which must answer with tokens (generated code or
// compile errors) and never crash. A C++ exception reaches the compiler as a
// panic; only the panic texts the derive defines on purpose are accepted.
// The answer, printed as text, must lex back to the same tokens.
//
// Build and run: fuzz/run.sh SECONDS derive (the build line is in run.sh).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "fuzz/intended_panics.h"
#include "platform/tokens/lexer.h"
#include "platform/tokens/print.h"
#include "src/derive.h"

namespace {

// Joint spacing means something only before another operator character: a
// punctuation joint to an identifier, a group or a lifetime's apostrophe
// reads as one standing alone (the input's `<` of `<#[attr] 'a` stays joint
// when the attribute is not copied).
tokens::Spacing effective_spacing(const tokens::TokenStream& stream, std::size_t i) {
    const tokens::Punct* next = i + 1 < stream.trees.size() ? stream.trees[i + 1].punct() : nullptr;
    if (next == nullptr || next->ch == '\'') return tokens::Spacing::Alone;
    return stream.trees[i].punct()->spacing;
}

// Same trees, texts and spacing; spans aside. Walks with an explicit stack.
bool same_tokens(const tokens::TokenStream& a, const tokens::TokenStream& b) {
    std::vector<std::pair<const tokens::TokenStream*, const tokens::TokenStream*>> pending{{&a, &b}};
    while (!pending.empty()) {
        auto [x, y] = pending.back();
        pending.pop_back();
        if (x->trees.size() != y->trees.size()) return false;
        for (std::size_t i = 0; i < x->trees.size(); ++i) {
            const tokens::TokenTree& s = x->trees[i];
            const tokens::TokenTree& t = y->trees[i];
            if (s.value.index() != t.value.index()) return false;
            if (const auto* g = s.group()) {
                if (g->delimiter != t.group()->delimiter) return false;
                pending.push_back({&g->stream, &t.group()->stream});
            } else if (const auto* id = s.ident()) {
                if (id->text != t.ident()->text || id->raw != t.ident()->raw) return false;
            } else if (const auto* p = s.punct()) {
                if (p->ch != t.punct()->ch || effective_spacing(*x, i) != effective_spacing(*y, i)) return false;
            } else if (s.literal()->text != t.literal()->text) {
                return false;
            }
        }
    }
    return true;
}

// Deeper than the lexer takes: the text cannot be lexed back here (rustc
// lexes it without that limit).
bool too_deep_to_lex(const tokens::TokenStream& stream) {
    std::vector<std::pair<const tokens::TokenStream*, std::size_t>> pending{{&stream, 0}};
    while (!pending.empty()) {
        auto [s, depth] = pending.back();
        pending.pop_back();
        if (depth > tokens::max_group_depth) return true;
        for (const tokens::TokenTree& tree : s->trees) {
            if (const auto* g = tree.group()) pending.push_back({&g->stream, depth + 1});
        }
    }
    return false;
}

void check_lexes_back(const tokens::TokenStream& output) {
    if (too_deep_to_lex(output)) return;
    const std::string text = tokens::to_text(output);
    auto relexed = tokens::lex(text, tokens::Span{});
    const auto* stream = std::get_if<tokens::TokenStream>(&relexed);
    if (stream == nullptr || !same_tokens(output, *stream)) {
        std::fprintf(stderr, "the output does not lex back to the same tokens:\n%s\n", text.c_str());
        std::abort();
    }
}

template <class Derive>
void run(Derive derive, const tokens::TokenStream& input) {
    try {
        check_lexes_back(derive(input));
    } catch (const std::exception& e) {
        if (fuzz::is_intended_panic(e.what())) return;
        std::fprintf(stderr, "unexpected exception: %s\n", e.what());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto lexed = tokens::lex_numbered(text);
    const auto* stream = std::get_if<tokens::TokenStream>(&lexed);
    if (!stream) return 0;
    run(varnu_derive::derive_serialize, *stream);
    run(varnu_derive::derive_deserialize, *stream);
    return 0;
}
