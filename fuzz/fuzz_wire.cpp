// Fuzz target for the derive as the bridge calls it: through the C entry
// point and the byte format, with invisible groups in the input. The input
// text is lexed, and every `$( ... )` in it becomes a None-delimited group
// holding the parenthesis' contents, the way a macro fragment (`$t:ty`,
// `$l:lifetime`, `$m:meta`, ...) reaches a derive. Both derives run on it
// through `varnu_derive_expand`, and the raw input bytes are also handed
// over as a byte buffer of their own. Every answer must be one the bridge
// can rebuild without panicking: well-formed records, balanced groups,
// identifiers, punctuation, literals and texts that rustc accepts, span
// handles that name input tokens; or one of the derive's own panic texts.
//
// Build and run: fuzz/run.sh SECONDS wire.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz/intended_panics.h"
#include "platform/tokens/lexer.h"
#include "platform/tokens/wire.h"
#include "src/abi.h"

namespace {

[[noreturn]] void fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "%s: %.*s\n", what, int(detail.size()), detail.data());
    std::abort();
}

// `$` followed by a parenthesis group becomes a None-delimited group, at
// every depth (the lexer bounds the depth).
tokens::TokenStream with_invisible_groups(const tokens::TokenStream& stream) {
    tokens::TokenStream out;
    const auto& trees = stream.trees;
    for (std::size_t k = 0; k < trees.size(); ++k) {
        const tokens::Punct* dollar = trees[k].punct();
        const tokens::Group* next = k + 1 < trees.size() ? trees[k + 1].group() : nullptr;
        if (dollar && dollar->ch == '$' && next && next->delimiter == tokens::Delimiter::Parenthesis) {
            out.push(tokens::Group{tokens::Delimiter::None, with_invisible_groups(next->stream), next->span,
                                   next->open_span, next->close_span});
            ++k;
        } else if (const tokens::Group* group = trees[k].group()) {
            out.push(tokens::Group{group->delimiter, with_invisible_groups(group->stream), group->span,
                                   group->open_span, group->close_span});
        } else {
            out.push(trees[k]);
        }
    }
    return out;
}

// The largest span handle in `stream`.
std::uint32_t max_span(const tokens::TokenStream& stream) {
    std::uint32_t max = 0;
    for (const tokens::TokenTree& tree : stream.trees) {
        if (const tokens::Group* group = tree.group()) {
            for (tokens::Span span : {group->span, group->open_span, group->close_span}) {
                if (span.handle > max) max = span.handle;
            }
            const std::uint32_t inner = max_span(group->stream);
            if (inner > max) max = inner;
        } else if (tree.span().handle > max) {
            max = tree.span().handle;
        }
    }
    return max;
}

// The single token of `lexed`, or nothing.
const tokens::TokenTree* single_token(const tokens::LexResult& lexed) {
    const auto* stream = std::get_if<tokens::TokenStream>(&lexed);
    return stream && stream->trees.size() == 1 ? &stream->trees[0] : nullptr;
}

bool is_identifier(std::string_view text) {
    const tokens::LexResult lexed = tokens::lex(text, tokens::Span{});
    const tokens::TokenTree* token = single_token(lexed);
    return token && token->ident() && !token->ident()->raw && token->ident()->text == text;
}

// What the bridge's Literal::from_str accepts: one literal, a number
// possibly negative.
bool is_literal(std::string_view text) {
    if (text.size() > 1 && text[0] == '-' && text[1] >= '0' && text[1] <= '9') text.remove_prefix(1);
    const tokens::LexResult lexed = tokens::lex(text, tokens::Span{});
    const tokens::TokenTree* token = single_token(lexed);
    return token && token->literal();
}

// Reads the answer's records as the bridge's rebuild does, failing where
// the bridge would panic.
struct OutputReader {
    std::string_view bytes;
    std::uint32_t max_handle;
    std::size_t pos = 0;

    std::uint8_t byte() {
        if (pos >= bytes.size()) fail("truncated answer", bytes);
        return std::uint8_t(bytes[pos++]);
    }
    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int shift = 0; shift < 32; shift += 8) v |= std::uint32_t(byte()) << shift;
        return v;
    }
    void span() {
        if (u32() > max_handle) fail("answer names a span the input does not have", bytes);
    }
    std::string_view text() {
        const std::uint32_t len = u32();
        if (bytes.size() - pos < len) fail("truncated text in the answer", bytes);
        std::string_view text = bytes.substr(pos, len);
        pos += len;
        return text;
    }

    void check() {
        std::size_t depth = 0;
        while (pos < bytes.size()) {
            const char tag = char(byte());
            switch (tag) {
                case 'i':
                case 'r': {
                    span();
                    const std::string_view ident = text();
                    if (!is_identifier(ident)) fail("answer holds an invalid identifier", ident);
                    if (tag == 'r' &&
                        (ident == "self" || ident == "Self" || ident == "super" || ident == "crate" || ident == "_")) {
                        fail("answer holds an impossible raw identifier", ident);
                    }
                    break;
                }
                case 'p':
                case 'j': {
                    span();
                    const char ch = char(byte());
                    if (std::string_view("=<>!~+-*/%^&|@.,;:#$?'").find(ch) == std::string_view::npos) {
                        fail("answer holds an invalid punctuation", std::string_view(&ch, 1));
                    }
                    break;
                }
                case 'l': {
                    span();
                    const std::string_view literal = text();
                    if (!is_literal(literal)) fail("answer holds an invalid literal", literal);
                    break;
                }
                case 'g':
                    if (byte() > 3) fail("answer holds an unknown delimiter", bytes);
                    span();
                    span();
                    span();
                    ++depth;
                    break;
                case 'e':
                    if (depth == 0) fail("answer closes a group it never opened", bytes);
                    --depth;
                    break;
                case 't': {
                    const std::string_view run = text();
                    if (std::holds_alternative<tokens::SpannedError>(tokens::lex(run, tokens::Span{}))) {
                        fail("answer holds a text that does not lex", run);
                    }
                    break;
                }
                default: fail("answer holds an unknown record", bytes);
            }
        }
        if (depth != 0) fail("answer leaves a group open", bytes);
    }
};

void expand(std::uint32_t kind, const std::string& input, std::uint32_t max_handle) {
    VarnuBuffer out{nullptr, 0, nullptr};
    const std::int32_t status =
        varnu_derive_expand(kind, reinterpret_cast<const std::uint8_t*>(input.data()), input.size(), &out);
    const std::string answer(reinterpret_cast<const char*>(out.data), out.len);
    varnu_derive_free(&out);
    if (status == VARNU_RESULT_TOKENS) {
        OutputReader{answer, max_handle}.check();
    } else if (status != VARNU_RESULT_PANIC || !fuzz::is_intended_panic(answer)) {
        fail("unexpected panic", answer);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string raw(reinterpret_cast<const char*>(data), size);
    // The bytes as a buffer of records: decoding checks every length.
    expand(VARNU_DERIVE_SERIALIZE, raw, UINT32_MAX);

    auto lexed = tokens::lex_numbered(raw);
    const auto* stream = std::get_if<tokens::TokenStream>(&lexed);
    if (!stream) return 0;
    const tokens::TokenStream input = with_invisible_groups(*stream);
    const std::string bytes = tokens::wire::encode(input, false);
    const std::uint32_t max_handle = max_span(input);
    expand(VARNU_DERIVE_SERIALIZE, bytes, max_handle);
    expand(VARNU_DERIVE_DESERIALIZE, bytes, max_handle);
    return 0;
}
