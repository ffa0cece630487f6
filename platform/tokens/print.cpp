#include "platform/tokens/print.h"

#include <vector>

namespace tokens {
namespace {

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
            const Group* finished = top.group;
            stack.pop_back();
            if (finished != nullptr) leave(*finished);
            continue;
        }
        const TokenTree& tree = top.stream->trees[top.next++];
        visit(tree);
        if (const Group* g = tree.group()) stack.push_back({g, &g->stream, 0});
    }
}

}  // namespace

std::string to_text(const TokenStream& stream) {
    std::string out;
    // What came last decides the space before the next token.
    enum class Last { Start, Open, Joint, Punct, Other } last = Last::Start;
    const auto separate = [&](bool tight) {
        if (last == Last::Other && tight) return;
        if (last == Last::Punct || last == Last::Other) out += ' ';
    };
    walk(
        stream,
        [&](const TokenTree& tree) {
            if (const Ident* i = tree.ident()) {
                separate(false);
                if (i->raw) out += "r#";
                out += i->text;
                last = Last::Other;
            } else if (const Punct* p = tree.punct()) {
                // A joint `/` must not open a comment with what follows.
                if (last == Last::Joint && !out.empty() && out.back() == '/' && (p->ch == '/' || p->ch == '*')) {
                    out += ' ';
                }
                separate(p->ch == ',' || p->ch == ';');
                out += p->ch;
                last = p->spacing == Spacing::Joint ? Last::Joint : Last::Punct;
            } else if (const Literal* l = tree.literal()) {
                separate(false);
                out += l->text;
                last = Last::Other;
            } else if (const Group* g = tree.group()) {
                separate(false);
                out += open_text(g->delimiter);
                // An invisible group leaves the spacing to its neighbours.
                if (g->delimiter != Delimiter::None) last = Last::Open;
            }
        },
        [&](const Group& g) {
            out += close_text(g.delimiter);
            if (g.delimiter != Delimiter::None) last = Last::Other;
        });
    return out;
}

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
                first = true;
            }
        },
        [&](const Group&) {
            out += "])";
            first = false;
        });
    return out;
}

}  // namespace tokens
