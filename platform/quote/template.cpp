#include "platform/quote/template.h"

#include <algorithm>

#include "platform/tokens/lexer.h"

namespace quote {

struct TemplateNode {
    enum class Kind { Fixed, Group, Hole, Repeat };
    Kind kind = Kind::Fixed;
    std::variant<tokens::Ident, tokens::Punct, tokens::Literal> fixed;  // Fixed
    tokens::Delimiter delimiter = tokens::Delimiter::None;              // Group
    std::vector<TemplateNode> children;                                 // Group, Repeat
    std::string name;                                                   // Hole
    bool comma_separated = false;                                       // Repeat
    std::vector<std::string> repeat_names;                              // Repeat: holes in its body
};

namespace {

[[noreturn]] void fail(const std::string& message) { throw std::runtime_error("code template: " + message); }

void add_name(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

bool is_punct(const tokens::TokenTree& tree, char ch) {
    const tokens::Punct* p = tree.punct();
    return p != nullptr && p->ch == ch;
}

bool is_parenthesized(const tokens::TokenTree& tree) {
    const tokens::Group* g = tree.group();
    return g != nullptr && g->delimiter == tokens::Delimiter::Parenthesis;
}

// Turns lexed template text into nodes; `names` collects the hole names.
std::vector<TemplateNode> compile(const tokens::TokenStream& stream, std::vector<std::string>& names,
                                  bool in_repetition) {
    std::vector<TemplateNode> nodes;
    const std::vector<tokens::TokenTree>& trees = stream.trees;
    for (std::size_t i = 0; i < trees.size(); ++i) {
        const tokens::TokenTree& tree = trees[i];
        if (is_punct(tree, '#') && i + 1 < trees.size()) {
            const tokens::TokenTree& next = trees[i + 1];
            if (const tokens::Ident* ident = next.ident()) {
                TemplateNode hole;
                hole.kind = TemplateNode::Kind::Hole;
                hole.name = (ident->raw ? "r#" : "") + ident->text;
                add_name(names, hole.name);
                nodes.push_back(std::move(hole));
                ++i;
                continue;
            }
            if (is_parenthesized(next)) {
                const tokens::Group* group = next.group();
                if (in_repetition) fail("nested repetitions are not supported");
                TemplateNode repeat;
                repeat.kind = TemplateNode::Kind::Repeat;
                std::size_t after = i + 2;
                if (after < trees.size() && is_punct(trees[after], ',')) {
                    repeat.comma_separated = true;
                    ++after;
                }
                if (after >= trees.size() || !is_punct(trees[after], '*')) {
                    fail("a repetition `#(...)` must end in `*` or `,*`");
                }
                repeat.children = compile(group->stream, repeat.repeat_names, true);
                for (const std::string& n : repeat.repeat_names) add_name(names, n);
                nodes.push_back(std::move(repeat));
                i = after;
                continue;
            }
        }
        TemplateNode node;
        if (const tokens::Group* group = tree.group()) {
            node.kind = TemplateNode::Kind::Group;
            node.delimiter = group->delimiter;
            node.children = compile(group->stream, names, in_repetition);
        } else if (const tokens::Ident* ident = tree.ident()) {
            node.fixed = *ident;
        } else if (const tokens::Punct* punct = tree.punct()) {
            tokens::Punct p = *punct;
            // The marker of a hole is not code: nothing glues across it.
            const bool hole_follows = i + 2 < trees.size() && is_punct(trees[i + 1], '#') &&
                                      (trees[i + 2].ident() != nullptr || is_parenthesized(trees[i + 2]));
            if (hole_follows) p.spacing = tokens::Spacing::Alone;
            node.fixed = p;
        } else if (const tokens::Literal* literal = tree.literal()) {
            node.fixed = *literal;
        }
        nodes.push_back(std::move(node));
    }
    return nodes;
}

const Binding* find_binding(std::span<const Binding> bindings, const std::string& name) {
    for (const Binding& b : bindings) {
        if (b.name == name) return &b;
    }
    return nullptr;
}

struct Expansion {
    std::span<const Binding> bindings;
    bool at_span;
    tokens::Span span;

    const Value& value_of(const std::string& name) const {
        const Binding* b = find_binding(bindings, name);
        if (b == nullptr) fail("`#" + name + "` is not bound");
        return b->value;
    }

    // `item` is the position inside the current repetition, if any.
    void expand(const std::vector<TemplateNode>& nodes, std::optional<std::size_t> item,
                tokens::TokenStream& out) const {
        for (const TemplateNode& node : nodes) {
            switch (node.kind) {
                case TemplateNode::Kind::Fixed:
                    std::visit(
                        [&](auto token) {
                            if (at_span) token.span = span;
                            out.trees.emplace_back(std::move(token));
                        },
                        node.fixed);
                    break;
                case TemplateNode::Kind::Group: {
                    tokens::TokenStream inner;
                    expand(node.children, item, inner);
                    out.push(tokens::make_group(node.delimiter, std::move(inner), at_span ? span : tokens::Span{}));
                    break;
                }
                case TemplateNode::Kind::Hole: {
                    const Value& value = value_of(node.name);
                    if (const tokens::TokenStream* single = std::get_if<tokens::TokenStream>(&value.content)) {
                        out.append(*single);
                    } else if (item) {
                        out.append(std::get<List>(value.content).items.at(*item));
                    } else {
                        fail("the list `#" + node.name + "` is used outside a repetition");
                    }
                    break;
                }
                case TemplateNode::Kind::Repeat: expand_repetition(node, out); break;
            }
        }
    }

    void expand_repetition(const TemplateNode& node, tokens::TokenStream& out) const {
        std::optional<std::size_t> count;
        std::string first_list;
        for (const std::string& name : node.repeat_names) {
            const List* list = std::get_if<List>(&value_of(name).content);
            if (list == nullptr) continue;
            if (count && *count != list->items.size()) {
                fail("the lists `#" + first_list + "` (" + std::to_string(*count) + " items) and `#" + name + "` (" +
                     std::to_string(list->items.size()) + " items) repeat together but differ in length");
            }
            if (!count) first_list = name;
            count = list->items.size();
        }
        if (!count) fail("a repetition uses no list");
        for (std::size_t i = 0; i < *count; ++i) {
            if (i > 0 && node.comma_separated) {
                out.push(tokens::make_punct(',', tokens::Spacing::Alone, at_span ? span : tokens::Span{}));
            }
            expand(node.children, i, out);
        }
    }
};

tokens::TokenStream run(const Template& t, std::span<const Binding> bindings, bool at_span, tokens::Span span) {
    for (const std::string& name : t.names()) {
        if (find_binding(bindings, name) == nullptr) fail("`#" + name + "` is not bound");
    }
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const std::string& name = bindings[i].name;
        if (std::find(t.names().begin(), t.names().end(), name) == t.names().end()) {
            fail("`" + name + "` is bound but not used");
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (bindings[j].name == name) fail("`" + name + "` is bound twice");
        }
    }
    tokens::TokenStream out;
    Expansion{bindings, at_span, span}.expand(t.nodes(), std::nullopt, out);
    return out;
}

}  // namespace

Template::Template(std::string_view text) {
    tokens::LexResult lexed = tokens::lex(text, tokens::Span{});
    if (const tokens::SpannedError* error = std::get_if<tokens::SpannedError>(&lexed)) {
        fail("the text does not lex: " + error->message);
    }
    nodes_ = std::make_unique<std::vector<TemplateNode>>(compile(std::get<tokens::TokenStream>(lexed), names_, false));
}

Template::~Template() = default;

tokens::TokenStream code_template(const Template& t, std::initializer_list<Binding> bindings) {
    return run(t, std::span<const Binding>(bindings.begin(), bindings.size()), false, tokens::Span{});
}

tokens::TokenStream code_template(const Template& t, const std::vector<Binding>& bindings) {
    return run(t, bindings, false, tokens::Span{});
}

tokens::TokenStream code_template_at(tokens::Span span, const Template& t, std::initializer_list<Binding> bindings) {
    return run(t, std::span<const Binding>(bindings.begin(), bindings.size()), true, span);
}

tokens::TokenStream code_template_at(tokens::Span span, const Template& t, const std::vector<Binding>& bindings) {
    return run(t, bindings, true, span);
}

namespace detail {

tokens::Ident ident_from_text(std::string text) {
    if (text.size() > 2 && text.compare(0, 2, "r#") == 0) return tokens::Ident{text.substr(2), true, {}};
    return tokens::Ident{std::move(text), false, {}};
}

void throw_format_mismatch(std::string_view format) {
    throw std::runtime_error("compose_ident: the pieces do not match the format \"" + std::string(format) + "\"");
}

}  // namespace detail

}  // namespace quote
