#include "platform/tokens/wire.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tokens::wire {
namespace {

// Reads the buffer front to back; every read checks the remaining size.
struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos = 0;

    bool done() const { return pos >= size; }

    bool byte(std::uint8_t& out) {
        if (size - pos < 1) return false;
        out = data[pos++];
        return true;
    }

    bool u32(std::uint32_t& out) {
        if (size - pos < 4) return false;
        out = std::uint32_t(data[pos]) | std::uint32_t(data[pos + 1]) << 8 | std::uint32_t(data[pos + 2]) << 16 |
              std::uint32_t(data[pos + 3]) << 24;
        pos += 4;
        return true;
    }

    bool text(std::string& out) {
        std::uint32_t len = 0;
        if (!u32(len) || size - pos < len) return false;
        out.assign(reinterpret_cast<const char*>(data + pos), len);
        pos += len;
        return true;
    }
};

SpannedError malformed() { return SpannedError{"malformed token buffer from the bridge", Span{}, Span{}}; }

bool is_punct_char(std::uint8_t ch) {
    return std::string_view("=<>!~+-*/%^&|@.,;:#$?'").find(char(ch)) != std::string_view::npos;
}

void put_u32(std::string& out, std::uint32_t v) {
    out.push_back(char(v & 0xff));
    out.push_back(char(v >> 8 & 0xff));
    out.push_back(char(v >> 16 & 0xff));
    out.push_back(char(v >> 24 & 0xff));
}

void put_text(std::string& out, std::string_view text) {
    put_u32(out, std::uint32_t(text.size()));
    out.append(text);
}

std::uint8_t delimiter_code(Delimiter d) {
    switch (d) {
        case Delimiter::Parenthesis: return 0;
        case Delimiter::Brace: return 1;
        case Delimiter::Bracket: return 2;
        case Delimiter::None: return 3;
    }
    return 3;
}

char open_char(Delimiter d) { return d == Delimiter::Parenthesis ? '(' : d == Delimiter::Brace ? '{' : '['; }
char close_char(Delimiter d) { return d == Delimiter::Parenthesis ? ')' : d == Delimiter::Brace ? '}' : ']'; }

// Raw forms of these words are not identifiers at all.
bool can_be_raw(std::string_view text) {
    return text != "self" && text != "Self" && text != "super" && text != "crate" && text != "_";
}

bool is_plain_call_site_ident(const TokenTree& tree) {
    const Ident* ident = tree.ident();
    return ident && !ident->raw && ident->span.is_call_site();
}

// Whether each group can go into text as a whole, computed once per group.
using GroupCache = std::unordered_map<const Group*, bool>;

// Which trees of a stream may go into a text run. Text loses nothing for
// them: a joint punctuation stays joint only when the next punctuation is in
// the same text, a lifetime quote needs its identifier right after it, and
// "//" or "/*" would start a comment.
std::vector<bool> text_eligible(const TokenStream& stream, GroupCache& cache) {
    const std::vector<TokenTree>& trees = stream.trees;
    std::vector<bool> eligible(trees.size(), false);
    for (std::size_t k = trees.size(); k-- > 0;) {
        const TokenTree& tree = trees[k];
        const TokenTree* next = k + 1 < trees.size() ? &trees[k + 1] : nullptr;
        bool ok = false;
        if (const Ident* ident = tree.ident()) {
            ok = ident->span.is_call_site() && (!ident->raw || can_be_raw(ident->text));
        } else if (const Literal* literal = tree.literal()) {
            ok = literal->span.is_call_site();
        } else if (const Punct* punct = tree.punct()) {
            ok = punct->span.is_call_site();
            if (ok && punct->ch == '\'') {
                ok = punct->spacing == Spacing::Joint && next && is_plain_call_site_ident(*next);
            } else if (ok && punct->spacing == Spacing::Joint && next && next->punct()) {
                char after = next->punct()->ch;
                ok = eligible[k + 1] && !(punct->ch == '/' && (after == '/' || after == '*'));
            }
        } else if (const Group* group = tree.group()) {
            auto cached = cache.find(group);
            if (cached != cache.end()) {
                ok = cached->second;
            } else {
                ok = group->delimiter != Delimiter::None && group->span.is_call_site() &&
                     group->open_span.is_call_site() && group->close_span.is_call_site();
                if (ok) {
                    for (bool inner : text_eligible(group->stream, cache)) ok = ok && inner;
                }
                cache.emplace(group, ok);
            }
        }
        eligible[k] = ok;
    }
    return eligible;
}

// Writes trees [begin, end) of one level as source text; all are eligible.
void write_text(const std::vector<TokenTree>& trees, std::size_t begin, std::size_t end, std::string& text) {
    bool glue = true;  // no space before the first token
    for (std::size_t k = begin; k < end; ++k) {
        const TokenTree& tree = trees[k];
        if (!glue &&
            !(tree.punct() && k > begin && trees[k - 1].punct() && trees[k - 1].punct()->spacing == Spacing::Joint)) {
            text.push_back(' ');
        }
        glue = false;
        if (const Ident* ident = tree.ident()) {
            if (ident->raw) text.append("r#");
            text.append(ident->text);
        } else if (const Literal* literal = tree.literal()) {
            text.append(literal->text);
        } else if (const Punct* punct = tree.punct()) {
            text.push_back(punct->ch);
            glue = punct->ch == '\'';
        } else if (const Group* group = tree.group()) {
            text.push_back(open_char(group->delimiter));
            write_text(group->stream.trees, 0, group->stream.trees.size(), text);
            text.push_back(close_char(group->delimiter));
        }
    }
}

std::size_t count_tokens(const TokenTree& tree) {
    std::size_t count = 1;
    if (const Group* group = tree.group()) {
        for (const TokenTree& inner : group->stream.trees) count += count_tokens(inner);
    }
    return count;
}

// Text runs are taken when they hold at least `min_run` tokens; 0 means
// never.
void encode_tree(const TokenTree& tree, std::size_t min_run, GroupCache& cache, std::string& out);

void encode_stream(const TokenStream& stream, std::size_t min_run, GroupCache& cache, std::string& out) {
    const std::vector<TokenTree>& trees = stream.trees;
    if (min_run == 0) {
        for (const TokenTree& tree : trees) encode_tree(tree, 0, cache, out);
        return;
    }
    std::vector<bool> eligible = text_eligible(stream, cache);
    std::size_t k = 0;
    while (k < trees.size()) {
        if (!eligible[k]) {
            encode_tree(trees[k], min_run, cache, out);
            ++k;
            continue;
        }
        std::size_t end = k;
        std::size_t run_tokens = 0;
        while (end < trees.size() && eligible[end]) run_tokens += count_tokens(trees[end++]);
        if (run_tokens < min_run) {
            for (; k < end; ++k) encode_tree(trees[k], 0, cache, out);
            continue;
        }
        std::string text;
        write_text(trees, k, end, text);
        out.push_back('t');
        put_text(out, text);
        k = end;
    }
}

void encode_tree(const TokenTree& tree, std::size_t min_run, GroupCache& cache, std::string& out) {
    if (const Ident* ident = tree.ident()) {
        out.push_back(ident->raw ? 'r' : 'i');
        put_u32(out, ident->span.handle);
        put_text(out, ident->text);
    } else if (const Literal* literal = tree.literal()) {
        out.push_back('l');
        put_u32(out, literal->span.handle);
        put_text(out, literal->text);
    } else if (const Punct* punct = tree.punct()) {
        out.push_back(punct->spacing == Spacing::Joint ? 'j' : 'p');
        put_u32(out, punct->span.handle);
        out.push_back(punct->ch);
    } else if (const Group* group = tree.group()) {
        out.push_back('g');
        out.push_back(char(delimiter_code(group->delimiter)));
        put_u32(out, group->span.handle);
        put_u32(out, group->open_span.handle);
        put_u32(out, group->close_span.handle);
        encode_stream(group->stream, min_run, cache, out);
        out.push_back('e');
    }
}

}  // namespace

DecodeResult decode(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr) size = 0;
    Reader in{data, size};
    // The outermost stream, then one entry per open group.
    std::vector<Group> open;
    TokenStream top;
    auto current = [&]() -> TokenStream& { return open.empty() ? top : open.back().stream; };
    while (!in.done()) {
        std::uint8_t tag = 0;
        in.byte(tag);
        switch (tag) {
            case 'i':
            case 'r': {
                Ident ident;
                ident.raw = tag == 'r';
                if (!in.u32(ident.span.handle) || !in.text(ident.text) || ident.text.empty()) {
                    return malformed();
                }
                current().push(std::move(ident));
                break;
            }
            case 'p':
            case 'j': {
                Punct punct;
                std::uint8_t ch = 0;
                if (!in.u32(punct.span.handle) || !in.byte(ch) || !is_punct_char(ch)) return malformed();
                punct.ch = char(ch);
                punct.spacing = tag == 'j' ? Spacing::Joint : Spacing::Alone;
                current().push(punct);
                break;
            }
            case 'l': {
                Literal literal;
                if (!in.u32(literal.span.handle) || !in.text(literal.text) || literal.text.empty()) {
                    return malformed();
                }
                current().push(std::move(literal));
                break;
            }
            case 'g': {
                std::uint8_t code = 0;
                Group group;
                if (!in.byte(code) || code > 3 || !in.u32(group.span.handle) || !in.u32(group.open_span.handle) ||
                    !in.u32(group.close_span.handle)) {
                    return malformed();
                }
                group.delimiter = code == 0   ? Delimiter::Parenthesis
                                  : code == 1 ? Delimiter::Brace
                                  : code == 2 ? Delimiter::Bracket
                                              : Delimiter::None;
                if (open.size() >= kMaxGroupDepth) {
                    return SpannedError{
                        "token groups are nested too deeply (more than " + std::to_string(kMaxGroupDepth) + " levels)",
                        group.open_span, group.open_span};
                }
                open.push_back(std::move(group));
                break;
            }
            case 'e': {
                if (open.empty()) return malformed();
                Group done = std::move(open.back());
                open.pop_back();
                current().push(std::move(done));
                break;
            }
            default: return malformed();
        }
    }
    if (!open.empty()) return malformed();
    return top;
}

std::string encode(const TokenStream& stream, bool text_runs, std::size_t min_run_tokens) {
    std::string out;
    GroupCache cache;
    encode_stream(stream, text_runs ? std::max<std::size_t>(min_run_tokens, 1) : 0, cache, out);
    return out;
}

}  // namespace tokens::wire
