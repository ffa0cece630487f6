#include "platform/tokens/wire.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/tokens/chars.h"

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

std::uint8_t delimiter_code(Delimiter d) {
    switch (d) {
        case Delimiter::Parenthesis: return 0;
        case Delimiter::Brace: return 1;
        case Delimiter::Bracket: return 2;
        case Delimiter::None: return 3;
    }
    return 3;
}

bool is_plain_call_site_ident(const TokenTree& tree) {
    const Ident* ident = tree.ident();
    return ident && !ident->raw && ident->span.is_call_site();
}

// What the encoder knows of one tree of the output, in preorder over all
// trees: whether it may go into a text run, and how many trees it is
// (itself and, for a group, everything inside), which is also the distance
// to its next sibling; and at least the bytes it takes as text (every token
// with a space before it, an identifier with room for `r#`).
struct TreeInfo {
    bool eligible;
    std::uint32_t trees;
    std::size_t text_bytes;
};

// Trees in `stream`, groups and everything inside them counted.
std::size_t count_trees(const TokenStream& stream) {
    std::size_t count = stream.trees.size();
    for (const TokenTree& tree : stream.trees) {
        if (const Group* group = tree.group()) count += count_trees(group->stream);
    }
    return count;
}

// Whether `punct` may be written as text when `next` (a punctuation) is
// written right after it: "//" or "/*" would start a comment.
bool glues_into_comment(const Punct& punct, const Punct& next) {
    return punct.ch == '/' && (next.ch == '/' || next.ch == '*');
}

// Which trees may go into a text run. Text loses nothing for them: a joint
// punctuation stays joint only when the next punctuation is in the same
// text, a lifetime quote needs its identifier right after it, "//" or "/*"
// would start a comment, and a group goes whole or not at all.
class Summary {
public:
    explicit Summary(const TokenStream& stream) {
        // Every entry is written before it is read: no need to clear them.
        size_ = count_trees(stream);
        info_.reset(new TreeInfo[size_]);
        std::size_t index = 0;
        std::size_t bytes = 0;
        summarize(stream, index, bytes);
    }

    const TreeInfo& operator[](std::size_t index) const { return info_[index]; }
    std::size_t size() const { return size_; }

private:
    // Fills the infos of the stream's trees and their insides from `index`
    // on, moves `index` past them and adds their text bytes to `bytes`;
    // returns whether every tree of the stream is eligible.
    bool summarize(const TokenStream& stream, std::size_t& index, std::size_t& bytes) {
        const std::vector<TokenTree>& trees = stream.trees;
        bool all = true;
        // A joint punctuation before another punctuation is eligible only
        // if that one is: such runs of punctuation (one tree each, so at
        // consecutive indices) wait for the first tree that does not depend
        // on its successor, then resolve back to front.
        std::size_t waiting = 0;
        for (std::size_t k = 0; k < trees.size(); ++k) {
            const TokenTree& tree = trees[k];
            TreeInfo& info = info_[index];
            info = TreeInfo{false, 1, 2};
            bool depends_on_next = false;
            if (const Group* group = tree.group()) {
                std::size_t inner_end = index + 1;
                std::size_t inner_bytes = 0;
                const bool inner = summarize(group->stream, inner_end, inner_bytes);
                info.trees = std::uint32_t(inner_end - index);
                info.text_bytes = 3 + inner_bytes;
                info.eligible = inner && group->delimiter != Delimiter::None && group->span.is_call_site() &&
                                group->open_span.is_call_site() && group->close_span.is_call_site();
            } else if (const Ident* ident = tree.ident()) {
                info.eligible = ident->span.is_call_site() && (!ident->raw || can_be_raw(ident->text));
                info.text_bytes = ident->text.size() + 3;
            } else if (const Literal* literal = tree.literal()) {
                info.eligible = literal->span.is_call_site();
                info.text_bytes = literal->text.size() + 1;
            } else if (const Punct* punct = tree.punct()) {
                const TokenTree* next = k + 1 < trees.size() ? &trees[k + 1] : nullptr;
                bool ok = punct->span.is_call_site();
                if (ok && punct->ch == '\'') {
                    ok = punct->spacing == Spacing::Joint && next && is_plain_call_site_ident(*next);
                } else if (ok && punct->spacing == Spacing::Joint && next && next->punct()) {
                    depends_on_next = true;
                }
                info.eligible = ok;
            }
            if (depends_on_next) {
                ++waiting;
            } else {
                for (std::size_t w = 1; w <= waiting; ++w) {
                    TreeInfo& before = info_[index - w];
                    before.eligible = info_[index - w + 1].eligible &&
                                      !glues_into_comment(*trees[k - w].punct(), *trees[k - w + 1].punct());
                    all = all && before.eligible;
                }
                waiting = 0;
                all = all && info.eligible;
            }
            bytes += info.text_bytes;
            index += info.trees;
        }
        return all;
    }

    std::unique_ptr<TreeInfo[]> info_;
    std::size_t size_ = 0;
};

char* put_chars(char* at, const std::string& text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// Writes trees [begin, end) of one level as source text at `at`, which has
// room for their text bytes; all are eligible. Returns the end of the text.
char* write_text(const std::vector<TokenTree>& trees, std::size_t begin, std::size_t end, char* at) {
    bool glue = true;  // no space before the first token
    for (std::size_t k = begin; k < end; ++k) {
        const TokenTree& tree = trees[k];
        if (!glue &&
            !(tree.punct() && k > begin && trees[k - 1].punct() && trees[k - 1].punct()->spacing == Spacing::Joint)) {
            *at++ = ' ';
        }
        glue = false;
        if (const Ident* ident = tree.ident()) {
            if (ident->raw) {
                *at++ = 'r';
                *at++ = '#';
            }
            at = put_chars(at, ident->text);
        } else if (const Literal* literal = tree.literal()) {
            at = put_chars(at, literal->text);
        } else if (const Punct* punct = tree.punct()) {
            *at++ = punct->ch;
            glue = punct->ch == '\'';
        } else if (const Group* group = tree.group()) {
            *at++ = opening_of(group->delimiter);
            at = write_text(group->stream.trees, 0, group->stream.trees.size(), at);
            *at++ = closing_of(group->delimiter);
        }
    }
    return at;
}

char* put_u32_at(char* at, std::uint32_t v) {
    at[0] = char(v & 0xff);
    at[1] = char(v >> 8 & 0xff);
    at[2] = char(v >> 16 & 0xff);
    at[3] = char(v >> 24 & 0xff);
    return at + 4;
}

class Encoder {
public:
    // Text runs are taken when they hold at least `min_run` tokens; 0 means
    // never.
    Encoder(const TokenStream& stream, std::size_t min_run, std::string& out)
        : summary_(min_run > 0 ? std::optional<Summary>(std::in_place, stream) : std::nullopt),
          min_run_(min_run),
          out_(out) {
        // About what a record of a token takes, so the output seldom grows.
        if (summary_) out_.reserve(summary_->size() * 8);
    }

    // `index` is the preorder index of the stream's first tree.
    void stream(const TokenStream& stream, std::size_t index) {
        const std::vector<TokenTree>& trees = stream.trees;
        if (min_run_ == 0) {
            for (const TokenTree& tree : trees) records(tree);
            return;
        }
        const Summary& summary = *summary_;
        std::size_t k = 0;
        while (k < trees.size()) {
            if (!summary[index].eligible) {
                tree(trees[k], index);
                index += summary[index].trees;
                ++k;
                continue;
            }
            const std::size_t begin = k;
            std::size_t run_tokens = 0;
            std::size_t run_bytes = 0;
            while (k < trees.size() && summary[index].eligible) {
                run_tokens += summary[index].trees;
                run_bytes += summary[index].text_bytes;
                index += summary[index].trees;
                ++k;
            }
            if (run_tokens < min_run_) {
                for (std::size_t j = begin; j < k; ++j) records(trees[j]);
                continue;
            }
            // The text goes straight into the output; its length is known
            // once it is written.
            out_.push_back('t');
            const std::size_t length_at = out_.size();
            out_.append(4, '\0');
            const std::size_t text_at = out_.size();
            out_.resize(text_at + run_bytes);
            char* const text_end = write_text(trees, begin, k, out_.data() + text_at);
            out_.resize(std::size_t(text_end - out_.data()));
            const std::uint32_t length = std::uint32_t(out_.size() - text_at);
            put_u32_at(out_.data() + length_at, length);
        }
    }

private:
    // One tree as records, its insides by the run rules.
    void tree(const TokenTree& tree, std::size_t index) {
        if (const Group* group = tree.group()) {
            group_head(*group);
            stream(group->stream, index + 1);
            out_.push_back('e');
        } else {
            token(tree);
        }
    }

    // One tree as records, its insides too.
    void records(const TokenTree& tree) {
        if (const Group* group = tree.group()) {
            group_head(*group);
            for (const TokenTree& inner : group->stream.trees) records(inner);
            out_.push_back('e');
        } else {
            token(tree);
        }
    }

    void group_head(const Group& group) {
        char* at = room(14);
        *at++ = 'g';
        *at++ = char(delimiter_code(group.delimiter));
        at = put_u32_at(at, group.span.handle);
        at = put_u32_at(at, group.open_span.handle);
        put_u32_at(at, group.close_span.handle);
    }

    // A record `tag span len:u32 text`.
    void text_record(char tag, Span span, const std::string& text) {
        char* at = room(9 + text.size());
        *at++ = tag;
        at = put_u32_at(at, span.handle);
        at = put_u32_at(at, std::uint32_t(text.size()));
        put_chars(at, text);
    }

    void token(const TokenTree& tree) {
        if (const Ident* ident = tree.ident()) {
            text_record(ident->raw ? 'r' : 'i', ident->span, ident->text);
        } else if (const Literal* literal = tree.literal()) {
            text_record('l', literal->span, literal->text);
        } else if (const Punct* punct = tree.punct()) {
            char* at = room(6);
            *at++ = punct->spacing == Spacing::Joint ? 'j' : 'p';
            at = put_u32_at(at, punct->span.handle);
            *at = punct->ch;
        }
    }

    // Room for `bytes` more bytes at the end of the output, to write into.
    char* room(std::size_t bytes) {
        const std::size_t at = out_.size();
        out_.resize(at + bytes);
        return out_.data() + at;
    }

    std::optional<Summary> summary_;
    std::size_t min_run_;
    std::string& out_;
};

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
                if (!in.u32(punct.span.handle) || !in.byte(ch) || !is_punct_char(char(ch))) return malformed();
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
    Encoder(stream, text_runs ? std::max<std::size_t>(min_run_tokens, 1) : 0, out).stream(stream, 0);
    return out;
}

}  // namespace tokens::wire
