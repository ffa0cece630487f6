/*
 * Compiles template text into a tree of nodes once and expands that tree into a token stream on
 * each call. The Template constructor lexes the text and lets Compiler build the nodes, giving
 * each hole name a slot and counting its uses. Each expansion goes through `run`, which matches
 * bindings to slots, rejects misuse, then has Expansion walk the nodes and write the output. The
 * use counts must be complete before an expansion, since they decide whether owned tokens are
 * moved or copied. Expansions change only the template's size hint and the bindings whose tokens
 * they move out.
 */
#include "platform/quote/template.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "platform/tokens/lexer.h"

namespace quote {

// `kind` decides which fields carry meaning; the others keep their defaults. For example, `#(#a +
// #b),*` becomes a Repeat with `comma_separated` set, the children Hole, Fixed, Hole, and
// `repeat_slots` {0, 1}.
struct TemplateNode {
    enum class Kind { Fixed, Group, Hole, Repeat };
    Kind kind = Kind::Fixed;
    tokens::TokenTree fixed{tokens::Punct{}};               // Fixed: never a group
    tokens::Delimiter delimiter = tokens::Delimiter::None;  // Group
    std::vector<TemplateNode> children;                     // Group, Repeat
    std::size_t slot = 0;                                   // Hole: index into the names
    bool comma_separated = false;                           // Repeat
    std::vector<std::size_t> repeat_slots;                  // Repeat: holes in its body, once each
};

// How a template uses one name.
struct TemplateSlot {
    // Counts places in the template text, not splices at run time: `#(#a)*` gives 1 even if the
    // body runs ten times, which is why `in_repetition` is kept beside it.
    std::size_t holes = 0;       // how many holes name it
    bool in_repetition = false;  // whether one of them is inside a repetition
};

namespace detail {

// The expansion's view of a binding's private parts.
struct BindingAccess {
    static const Splicer& splicer(const Binding& b) { return *b.splicer_; }
    static const void* value(const Binding& b) { return b.value(); }
    static bool owned(const Binding& b) { return b.referenced_ == nullptr; }
    static bool& used_up(const Binding& b) { return b.used_up_; }
    // Throws std::bad_variant_access if the binding holds something else, so the caller must first
    // know that it is owned and not a list.
    static tokens::TokenStream& owned_stream(const Binding& b) { return std::get<tokens::TokenStream>(b.owned_); }
    static List& owned_list(const Binding& b) { return std::get<List>(b.owned_); }
};

}  // namespace detail

namespace {

using detail::BindingAccess;

// As it never returns, code after a failed check can rely on the condition; expand_repetition
// dereferences `count` on that ground.
[[noreturn]] void fail(const std::string& message) { throw std::runtime_error("code template: " + message); }

// Borrows both vectors from the template being built. They grow in step, so one index means the
// same name in both.
struct Compiler {
    std::vector<std::string>& names;
    std::vector<TemplateSlot>& slots;

    // Finds or adds the name and records one more use. `#a #b #a` yields slots 0, 1, 0 and leaves
    // `a` with two holes.
    std::size_t slot_of(const std::string& name, bool in_repetition) {
        // A name not found gives names.size(), which is exactly the index the push below assigns
        // to it.
        std::size_t slot = std::find(names.begin(), names.end(), name) - names.begin();
        if (slot == names.size()) {
            names.push_back(name);
            slots.emplace_back();
        }
        ++slots[slot].holes;
        slots[slot].in_repetition = slots[slot].in_repetition || in_repetition;
        return slot;
    }

    // Turns lexed template text into nodes; `repeat_slots` collects the
    // slots used in the repetition being compiled, if any.
    std::vector<TemplateNode> compile(const tokens::TokenStream& stream, std::vector<std::size_t>* repeat_slots);
};

bool is_punct(const tokens::TokenTree& tree, char ch) {
    const tokens::Punct* p = tree.punct();
    return p != nullptr && p->ch == ch;
}

// Only parentheses open a repetition, so the `#` of `#[inline]` stays a plain token.
bool is_parenthesized(const tokens::TokenTree& tree) {
    const tokens::Group* g = tree.group();
    return g != nullptr && g->delimiter == tokens::Delimiter::Parenthesis;
}

// Recursive over groups. A non-null `repeat_slots` also serves as the sign of being inside a
// repetition; groups pass it on unchanged, so a repetition hidden in a group within another one is
// still rejected.
std::vector<TemplateNode> Compiler::compile(const tokens::TokenStream& stream, std::vector<std::size_t>* repeat_slots) {
    std::vector<TemplateNode> nodes;
    const std::vector<tokens::TokenTree>& trees = stream.trees;
    for (std::size_t i = 0; i < trees.size(); ++i) {
        const tokens::TokenTree& tree = trees[i];
        // A `#` that ends its stream has nothing to mark and falls through to the plain tokens
        // below.
        if (is_punct(tree, '#') && i + 1 < trees.size()) {
            const tokens::TokenTree& next = trees[i + 1];
            if (const tokens::Ident* ident = next.ident()) {
                TemplateNode hole;
                hole.kind = TemplateNode::Kind::Hole;
                // A raw identifier keeps its `r#` in the name, so the binding must be spelled the
                // same way, and `r#type` and `type` get separate slots.
                hole.slot = slot_of((ident->raw ? "r#" : "") + ident->text, repeat_slots != nullptr);
                if (repeat_slots != nullptr &&
                    std::find(repeat_slots->begin(), repeat_slots->end(), hole.slot) == repeat_slots->end()) {
                    repeat_slots->push_back(hole.slot);
                }
                nodes.push_back(std::move(hole));
                ++i;
                continue;
            }
            if (is_parenthesized(next)) {
                const tokens::Group* group = next.group();
                if (repeat_slots != nullptr) fail("nested repetitions are not supported");
                TemplateNode repeat;
                repeat.kind = TemplateNode::Kind::Repeat;
                // With `#` at i and the group at i + 1, the suffix starts at i + 2. For `,*` the
                // star is at i + 3, where `i` is then set, and the loop resumes at i + 4.
                std::size_t after = i + 2;
                if (after < trees.size() && is_punct(trees[after], ',')) {
                    repeat.comma_separated = true;
                    ++after;
                }
                // `#(` always claims to be a repetition: without the star, or with a separator
                // other than a comma, it fails instead of being kept as plain tokens.
                if (after >= trees.size() || !is_punct(trees[after], '*')) {
                    fail("a repetition `#(...)` must end in `*` or `,*`");
                }
                repeat.children = compile(group->stream, &repeat.repeat_slots);
                nodes.push_back(std::move(repeat));
                i = after;
                continue;
            }
        }
        TemplateNode node;
        if (const tokens::Group* group = tree.group()) {
            node.kind = TemplateNode::Kind::Group;
            node.delimiter = group->delimiter;
            node.children = compile(group->stream, repeat_slots);
        } else if (const tokens::Ident* ident = tree.ident()) {
            node.fixed = tokens::TokenTree(*ident);
        } else if (const tokens::Punct* punct = tree.punct()) {
            tokens::Punct p = *punct;
            // The marker of a hole is not code: nothing glues across it.
            const bool hole_follows = i + 2 < trees.size() && is_punct(trees[i + 1], '#') &&
                                      (trees[i + 2].ident() != nullptr || is_parenthesized(trees[i + 2]));
            // The test mirrors the hole and repetition checks above, so a punctuation before
            // `#[...]`, which is no hole, keeps its spacing.
            if (hole_follows) p.spacing = tokens::Spacing::Alone;
            node.fixed = tokens::TokenTree(p);
        } else if (const tokens::Literal* literal = tree.literal()) {
            node.fixed = tokens::TokenTree(*literal);
        }
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// State of one call. It refers to the template and to the slot table in `run`, so it must not
// outlive either.
struct Expansion {
    const Template& t;
    std::span<const Binding* const> slots;  // the binding of each slot
    bool at_span;
    tokens::Span span;
    // Whether owned tokens spliced exactly once may be moved into the output:
    // true for a braced list of bindings, which dies with the call.
    bool may_use_up;

    // Owned tokens of a name spliced only here can be moved, not copied.
    bool moves(std::size_t slot, const Binding& b, bool list) const {
        // A single value inside a repetition is needed again for each item and must be copied. A
        // list may be moved there, since each pass takes a different item. With two holes, the
        // second would find the tokens gone, hence exactly one.
        const TemplateSlot& use = t.slots()[slot];
        return may_use_up && BindingAccess::owned(b) && use.holes == 1 && (list || !use.in_repetition);
    }

    // Reports a reused binding instead of splicing whatever the move left behind. Bindings that
    // were referred to or copied are never flagged and can be expanded repeatedly.
    void check_not_used_up(std::size_t slot, const Binding& b) const {
        if (BindingAccess::used_up(b)) {
            fail("`" + t.names()[slot] + "` is bound to a temporary that an earlier expansion used up");
        }
    }

    // `item` is the position inside the current repetition, if any.
    void expand(const std::vector<TemplateNode>& nodes, std::optional<std::size_t> item,
                tokens::TokenStream& out) const {
        // `item` is handed down through groups, so the list in `#((#a))*` still knows its
        // position.
        for (const TemplateNode& node : nodes) {
            switch (node.kind) {
                case TemplateNode::Kind::Fixed:
                    // Copied in place; a fixed token is never a group, so
                    // setting its span is one store.
                    out.trees.push_back(node.fixed);
                    if (at_span) out.trees.back().set_span(span);
                    break;
                case TemplateNode::Kind::Group: {
                    tokens::TokenStream inner;
                    inner.trees.reserve(node.children.size());
                    expand(node.children, item, inner);
                    out.push(tokens::make_group(node.delimiter, std::move(inner), at_span ? span : tokens::Span{}));
                    break;
                }
                case TemplateNode::Kind::Hole: splice(node.slot, item, out); break;
                // `item` need not be passed: the compiler rejects nested repetitions, so it is
                // empty here.
                case TemplateNode::Kind::Repeat: expand_repetition(node, out); break;
            }
        }
    }

    // A null `count` in the splicer marks a single value, which is valid anywhere; a list needs a
    // current item, even if it has just one element.
    void splice(std::size_t slot, std::optional<std::size_t> item, tokens::TokenStream& out) const {
        const Binding& b = *slots[slot];
        check_not_used_up(slot, b);
        const detail::Splicer& splicer = BindingAccess::splicer(b);
        if (splicer.count == nullptr) {
            if (moves(slot, b, false)) {
                out.append(std::move(BindingAccess::owned_stream(b)));
                BindingAccess::used_up(b) = true;
            } else {
                splicer.append(BindingAccess::value(b), out);
            }
        } else if (item) {
            // Every list of the repetition has exactly the repetition's length.
            if (moves(slot, b, true)) {
                // The binding is not flagged here: the check at the top of this method would then
                // fail on the next item. The list keeps its length, as only the item's contents
                // are moved.
                out.append(std::move(BindingAccess::owned_list(b).items[*item]));
            } else {
                splicer.append_item(BindingAccess::value(b), *item, out);
            }
        } else {
            fail("the list `#" + t.names()[slot] + "` is used outside a repetition");
        }
    }

    // Settles the length from all lists before writing anything, so lists of 3 and 2 items fail
    // with no partial body. Empty lists give a count of 0 and no output.
    void expand_repetition(const TemplateNode& node, tokens::TokenStream& out) const {
        std::optional<std::size_t> count;
        std::size_t first_list = 0;
        for (std::size_t slot : node.repeat_slots) {
            const Binding& b = *slots[slot];
            const detail::Splicer& splicer = BindingAccess::splicer(b);
            if (splicer.count == nullptr) continue;
            // Needed before counting, because a list whose items were moved out still reports its
            // old length. It also catches reuse when the list is empty and splice is never
            // reached.
            check_not_used_up(slot, b);
            const std::size_t items = splicer.count(BindingAccess::value(b));
            if (count && *count != items) {
                fail("the lists `#" + t.names()[first_list] + "` (" + std::to_string(*count) + " items) and `#" +
                     t.names()[slot] + "` (" + std::to_string(items) + " items) repeat together but differ in length");
            }
            if (!count) first_list = slot;
            count = items;
        }
        // Single values are repeated but give no length, so a body with only those cannot tell how
        // often to run.
        if (!count) fail("a repetition uses no list");
        for (std::size_t i = 0; i < *count; ++i) {
            // The comma goes before each item but the first: three items get two commas and none
            // trails.
            if (i > 0 && node.comma_separated) {
                out.push(tokens::make_punct(',', tokens::Spacing::Alone, at_span ? span : tokens::Span{}));
            }
            expand(node.children, i, out);
        }
        // Lists moved item by item are used up once the repetition is done.
        for (std::size_t slot : node.repeat_slots) {
            const Binding& b = *slots[slot];
            if (BindingAccess::splicer(b).count != nullptr && moves(slot, b, true)) BindingAccess::used_up(b) = true;
        }
    }
};

// Up to this many names, the slot table of a call lives on the stack.
constexpr std::size_t stack_slots = 16;

// The slot table points into `bindings`, which must stay alive and in place until the call
// returns.
tokens::TokenStream run(const Template& t, std::span<const Binding> bindings, bool at_span, tokens::Span span,
                        bool may_use_up) {
    const std::vector<std::string>& names = t.names();
    // Null marks a slot with no binding yet; both the duplicate and the missing-name checks depend
    // on it.
    const Binding* on_stack[stack_slots] = {};
    std::vector<const Binding*> on_heap;
    std::span<const Binding*> slots;
    if (names.size() <= stack_slots) {
        slots = std::span<const Binding*>(on_stack, names.size());
    } else {
        on_heap.assign(names.size(), nullptr);
        slots = on_heap;
    }

    // Each binding finds its slot; a call usually lists the names in the
    // template's order, so the slot at the binding's own position is tried
    // first. The first misused binding is reported after any missing name.
    std::optional<std::string> misuse;
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const std::string_view name = bindings[i].name();
        // With names {a, b} and bindings b, a, the first binding misses at position 0 and the
        // search finds slot 1. names.size() stands for not found.
        std::size_t slot = i < names.size() && names[i] == name ? i : names.size();
        if (slot == names.size()) slot = std::find(names.begin(), names.end(), name) - names.begin();
        if (slot == names.size()) {
            if (!misuse) misuse = "`" + std::string(name) + "` is bound but not used";
        } else if (slots[slot] != nullptr) {
            if (!misuse) misuse = "`" + std::string(name) + "` is bound twice";
        } else {
            slots[slot] = &bindings[i];
        }
    }
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
        if (slots[slot] == nullptr) fail("`#" + names[slot] + "` is not bound");
    }
    if (misuse) fail(*misuse);

    tokens::TokenStream out;
    // The hint is 0 until an expansion has finished, so the first one reserves room by node count.
    out.trees.reserve(std::max(t.nodes().size(), t.size_hint()));
    Expansion{t, slots, at_span, span, may_use_up}.expand(t.nodes(), std::nullopt, out);
    // Counts a group as one tree, whatever it contains. An expansion that throws leaves the
    // earlier hint in place.
    t.note_size(out.trees.size());
    return out;
}

}  // namespace

// `capacity` is the array size with its terminator: "ident" arrives as 6 and gets length 5. An
// array without a null character is used in full. The characters are not copied and must outlive
// the binding.
Binding::Binding(LiteralName, const char* bound_name, std::size_t capacity)
    : literal_name_(bound_name), literal_name_size_(std::string_view(bound_name, capacity).find('\0')) {
    if (literal_name_size_ == std::string_view::npos) literal_name_size_ = capacity;
}

// Nodes and slots are fixed once the constructor ends. Only the hint changes later, and it is
// atomic because threads may expand the same template at once.
struct Template::Compiled {
    std::vector<TemplateNode> nodes;
    std::vector<TemplateSlot> slots;
    std::atomic<std::size_t> size_hint{0};
};

Template::Template(std::string_view text) {
    tokens::LexResult lexed = tokens::lex(text, tokens::Span{});
    if (const tokens::SpannedError* error = std::get_if<tokens::SpannedError>(&lexed)) {
        fail("the text does not lex: " + error->message);
    }
    // Held by a unique_ptr until compilation succeeds: if compile throws, the destructor of the
    // unfinished Template does not run and a plain pointer would leak.
    auto compiled = std::make_unique<Compiled>();
    Compiler compiler{names_, compiled->slots};
    compiled->nodes = compiler.compile(std::get<tokens::TokenStream>(lexed), nullptr);
    compiled_ = compiled.release();
}

Template::~Template() { delete compiled_; }

const std::vector<TemplateNode>& Template::nodes() const { return compiled_->nodes; }
const std::vector<TemplateSlot>& Template::slots() const { return compiled_->slots; }
// Relaxed order suffices, as the hint guards no other data; a stale value affects only how much
// room is reserved.
std::size_t Template::size_hint() const { return compiled_->size_hint.load(std::memory_order_relaxed); }
void Template::note_size(std::size_t trees) const { compiled_->size_hint.store(trees, std::memory_order_relaxed); }

tokens::TokenStream code_template(const Template& t, std::initializer_list<Binding> bindings) {
    return run(t, std::span<const Binding>(bindings.begin(), bindings.size()), false, tokens::Span{}, true);
}

// A vector can be expanded again by its owner, so its owned tokens are copied and never used up.
tokens::TokenStream code_template(const Template& t, const std::vector<Binding>& bindings) {
    return run(t, bindings, false, tokens::Span{}, false);
}

tokens::TokenStream code_template_at(tokens::Span span, const Template& t, std::initializer_list<Binding> bindings) {
    return run(t, std::span<const Binding>(bindings.begin(), bindings.size()), true, span, true);
}

tokens::TokenStream code_template_at(tokens::Span span, const Template& t, const std::vector<Binding>& bindings) {
    return run(t, bindings, true, span, false);
}

namespace detail {

// `r#type` becomes the raw identifier `type`. A bare `r#` has no name after the prefix and is kept
// as plain text.
tokens::Ident ident_from_text(std::string text) {
    if (text.size() > 2 && text.compare(0, 2, "r#") == 0) return tokens::Ident{text.substr(2), true, {}};
    return tokens::Ident{std::move(text), false, {}};
}

// Reached when pieces and holes differ in number: `a{}` with two pieces, or `a{}{}` with one.
void throw_format_mismatch(std::string_view format) {
    throw std::runtime_error("compose_ident: the pieces do not match the format \"" + std::string(format) + "\"");
}

}  // namespace detail

}  // namespace quote
