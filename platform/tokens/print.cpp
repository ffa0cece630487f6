/*
 * Turns a token stream into text in two forms, readable Rust and an exact debug listing. Both
 * printers hand a pair of callbacks to walk, which calls one on reaching a tree and the other once
 * a group's contents are done. The callbacks append to a shared output string and keep a little
 * state about what was printed last, from which the next separator is chosen. That state depends
 * on the strict source order in which walk delivers trees and group ends.
 */
#include "platform/tokens/print.h"

#include <vector>

#include "platform/tokens/chars.h"

namespace tokens {
namespace {

// Gives an empty string for None, as does close_text, so an invisible group has no delimiter text.
const char* open_text(Delimiter d) {
    switch (d) {
        case Delimiter::Parenthesis: return "(";
        case Delimiter::Brace: return "{";
        case Delimiter::Bracket: return "[";
        case Delimiter::None: break;
    }
    return "";
}

const char* close_text(Delimiter d) {
    switch (d) {
        case Delimiter::Parenthesis: return ")";
        case Delimiter::Brace: return "}";
        case Delimiter::Bracket: return "]";
        case Delimiter::None: break;
    }
    return "";
}

const char* delimiter_name(Delimiter d) {
    switch (d) {
        case Delimiter::Parenthesis: return "Parenthesis";
        case Delimiter::Brace: return "Brace";
        case Delimiter::Bracket: return "Bracket";
        case Delimiter::None: return "None";
    }
    return "?";
}

// The call site prints as `@0`.
std::string span_text(Span s) { return "@" + std::to_string(s.handle); }

// Walks a stream depth first without recursion: `visit` sees each tree,
// `leave` each group after its contents.
template <class Visit, class Leave>
void walk(const TokenStream& stream, Visit visit, Leave leave) {
    struct Frame {
        const Group* group;  // null for the top level
        const TokenStream* stream;
        std::size_t next;
    };
    std::vector<Frame> stack{{nullptr, &stream, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.stream->trees.size()) {
            // Copied out first, because pop_back destroys the frame that top refers to.
            const Group* finished = top.group;
            stack.pop_back();
            if (finished != nullptr) leave(*finished);
            continue;
        }
        // The index advances before any push, so the parent resumes at the next sibling. The push
        // may reallocate the stack and leave top dangling, so top must not be used after it.
        const TokenTree& tree = top.stream->trees[top.next++];
        visit(tree);
        if (const Group* g = tree.group()) stack.push_back({g, &g->stream, 0});
    }
}

}  // namespace

std::string to_text(const TokenStream& stream) {
    std::string out;
    // What came last decides the space before the next token. A space is
    // left out only where the text still lexes back to the same tokens.
    enum class Last { Start, Open, Close, Joint, Punct, Ident, Literal } last = Last::Start;
    char last_punct = 0;
    bool last_ends_path_separator = false;  // the `:` closing a `::`
    // Appends the space, if one is needed, between the last printed token and next. It must run
    // before the callback updates last and its companions.
    const auto place = [&](const TokenTree& next) {
        const Punct* p = next.punct();
        const Group* g = next.group();
        const bool next_is_operator = p != nullptr && is_operator_char(p->ch);
        switch (last) {
            case Last::Start:
            case Last::Open:
            case Last::Joint:
                // A joint `/` must not open a comment with what follows.
                if (last == Last::Joint && last_punct == '/' && p != nullptr && (p->ch == '/' || p->ch == '*')) {
                    out += ' ';
                }
                return;
            case Last::Punct: {
                // These characters hug an operand, as in `&x` or `a::b`. Before another operator
                // the space stays: an Alone `&` followed by `&` prints as `& &`, since `&&` would
                // lex back with the first one Joint.
                const bool tight_after = last_punct == '.' || last_punct == '#' || last_punct == '$' ||
                                         last_punct == '&' || last_ends_path_separator;
                if (!(tight_after && !next_is_operator)) out += ' ';
                return;
            }
            case Last::Ident:
            case Last::Close:
            case Last::Literal: {
                // A literal is not a name here: `1` followed by `.` prints as `1 .`, because `1.`
                // would lex as a float.
                const bool after_name = last != Last::Literal;
                bool tight = p != nullptr && (p->ch == ',' || p->ch == ';');
                tight = tight || (after_name && p != nullptr && p->ch == '.');
                // Joint tells a path from a type annotation: `a::b` stays tight, while the Alone
                // colon in `x : u8` gets a space.
                tight = tight || (after_name && p != nullptr && p->ch == ':' && p->spacing == Spacing::Joint);
                tight = tight || (after_name && g != nullptr &&
                                  (g->delimiter == Delimiter::Parenthesis || g->delimiter == Delimiter::Bracket));
                if (!tight) out += ' ';
                return;
            }
        }
    };
    walk(
        stream,
        [&](const TokenTree& tree) {
            // Leaving last untouched here and at the group's end lets the tokens on either side be
            // spaced as if the group were absent.
            if (const Group* g = tree.group(); g != nullptr && g->delimiter == Delimiter::None) {
                return;  // an invisible group leaves the spacing to its contents
            }
            place(tree);
            if (const Ident* i = tree.ident()) {
                if (i->raw) out += "r#";
                out += i->text;
                last = Last::Ident;
            } else if (const Punct* p = tree.punct()) {
                out += p->ch;
                // Reads the previous last and last_punct, so it has to come before the two
                // assignments below. In `::` the first colon is Joint and the second sets the
                // flag.
                last_ends_path_separator = p->ch == ':' && last == Last::Joint && last_punct == ':';
                last = p->spacing == Spacing::Joint ? Last::Joint : Last::Punct;
                last_punct = p->ch;
            } else if (const Literal* l = tree.literal()) {
                out += l->text;
                last = Last::Literal;
            } else if (const Group* g = tree.group()) {
                out += open_text(g->delimiter);
                last = Last::Open;
            }
        },
        [&](const Group& g) {
            if (g.delimiter == Delimiter::None) return;
            out += close_text(g.delimiter);
            last = Last::Close;
        });
    return out;
}

// Invisible groups are listed too, unlike in to_text. The stream for `f(x)` at the call site gives
// `Ident(f @0) Group(Parenthesis @0 @0 @0 [Ident(x @0)])`.
std::string to_debug(const TokenStream& stream) {
    std::string out;
    bool first = true;
    const auto begin_item = [&] {
        if (!first) out += ' ';
        first = false;
    };
    walk(
        stream,
        [&](const TokenTree& tree) {
            begin_item();
            if (const Ident* i = tree.ident()) {
                out += "Ident(" + std::string(i->raw ? "r#" : "") + i->text + " " + span_text(i->span) + ")";
            } else if (const Punct* p = tree.punct()) {
                out += "Punct(" + std::string(1, p->ch) + (p->spacing == Spacing::Joint ? " Joint " : " Alone ") +
                       span_text(p->span) + ")";
            } else if (const Literal* l = tree.literal()) {
                out += "Literal(" + l->text + " " + span_text(l->span) + ")";
            } else if (const Group* g = tree.group()) {
                out += "Group(" + std::string(delimiter_name(g->delimiter)) + " " + span_text(g->span) + " " +
                       span_text(g->open_span) + " " + span_text(g->close_span) + " [";
                // The first item inside the brackets takes no leading space.
                first = true;
            }
        },
        [&](const Group&) {
            out += "])";
            // Needed after an empty group, where first is still true and the next sibling would
            // otherwise touch the `])`.
            first = false;
        });
    return out;
}

}  // namespace tokens
