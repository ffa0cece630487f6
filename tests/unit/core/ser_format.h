// Test helper: generated token streams as readable Rust text, either on one
// line (for table tests) or laid out in lines and blocks (for the checked-in
// expansion fixtures). The text is for reading and diffing: spacing follows
// rustfmt's habits closely enough, spans are not shown, and invisible groups
// print only their contents.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tokens/token.h"

namespace ser_format {
namespace detail {

// One printed unit: an identifier, a literal, a lifetime (`'a`), an operator
// made of its joint punctuation (`::`, `=>`, `&`), or a group.
struct Unit {
    enum class Kind { Ident, Literal, Lifetime, Op, Group } kind = Kind::Ident;
    std::string text;  // all but groups
    // Borrowed from the token stream, which must outlive the units.
    const tokens::Group* group = nullptr;
};

// Used for spacing only: a listed word generally keeps a space before `(` or `::`, other
// identifiers do not. `self`, `Self` and `crate` are left out, so `crate::x` and `Self(x)` print
// tight.
inline bool is_keyword(std::string_view word) {
    static const char* const keywords[] = {
        "as",     "break",  "const", "continue", "else",  "enum",   "extern", "false", "fn",    "for", "if",
        "impl",   "in",     "let",   "loop",     "match", "mod",    "move",   "mut",   "pub",   "ref", "return",
        "static", "struct", "trait", "true",     "type",  "unsafe", "use",    "where", "while", "dyn",
    };
    for (const char* k : keywords) {
        if (word == k) return true;
    }
    return false;
}

inline void push_units(const tokens::TokenStream& stream, std::vector<Unit>& out) {
    const auto& trees = stream.trees;
    for (std::size_t i = 0; i < trees.size(); ++i) {
        const tokens::TokenTree& tree = trees[i];
        if (const auto* group = tree.group()) {
            if (group->delimiter == tokens::Delimiter::None) {
                // Flattened in place, so the contents are spaced against their neighbours as if
                // there were no group.
                push_units(group->stream, out);
            } else {
                out.push_back(Unit{Unit::Kind::Group, {}, group});
            }
        } else if (const auto* ident = tree.ident()) {
            // The `r#` prefix also keeps `r#type` from being taken for a keyword later.
            out.push_back(Unit{Unit::Kind::Ident, (ident->raw ? "r#" : "") + ident->text, nullptr});
        } else if (const auto* literal = tree.literal()) {
            out.push_back(Unit{Unit::Kind::Literal, literal->text, nullptr});
        } else if (const auto* punct = tree.punct()) {
            if (punct->ch == '\'' && i + 1 < trees.size() && trees[i + 1].ident() != nullptr) {
                out.push_back(Unit{Unit::Kind::Lifetime, "'" + trees[i + 1].ident()->text, nullptr});
                ++i;
                continue;
            }
            std::string run(1, punct->ch);
            // Stops before a quote, so that `&'a` yields `&` and then a lifetime.
            while (trees[i].punct()->spacing == tokens::Spacing::Joint && i + 1 < trees.size() &&
                   trees[i + 1].punct() != nullptr && trees[i + 1].punct()->ch != '\'') {
                ++i;
                run += trees[i].punct()->ch;
            }
            // A joint run may hold several operators (`::<&`): longest first.
            static const char* const operators[] = {"...", "..=", "<<=", ">>=", "::", "->", "=>", "==", "!=",
                                                    "<=",  ">=",  "&&",  "||",  "+=", "-=", "..", ">>"};
            std::string_view rest = run;
            while (!rest.empty()) {
                // One character is the fallback when no listed operator matches, and it keeps the
                // loop advancing: `::<&` gives `::`, then `<`, then `&`. `->` and `=>` stay whole,
                // so `block_contents` does not take their `>` for a closing angle bracket.
                std::size_t len = 1;
                for (const char* op : operators) {
                    if (rest.substr(0, std::string_view(op).size()) == op) {
                        len = std::string_view(op).size();
                        break;
                    }
                }
                out.push_back(Unit{Unit::Kind::Op, std::string(rest.substr(0, len)), nullptr});
                rest.remove_prefix(len);
            }
        }
    }
}

inline bool is_op(const Unit& u, std::string_view op) { return u.kind == Unit::Kind::Op && u.text == op; }
inline bool is_plain_ident(const Unit& u) { return u.kind == Unit::Kind::Ident && !is_keyword(u.text); }
inline bool is_group(const Unit& u, tokens::Delimiter d) {
    return u.kind == Unit::Kind::Group && u.group->delimiter == d;
}

// The rules are tried in order and the left unit's come first, so no space follows `&` or `::`
// whatever comes next; a pair that no rule covers gets a space. The choice goes by text, not
// grammar: a binary `a & b` prints as `a &b`.
inline bool space_between(const Unit& a, const Unit& b) {
    if (a.kind == Unit::Kind::Op) {
        static const char* const tight_after[] = {".", "::", "#", "$", "&", "&&", "!", "*", "<", "..", "'"};
        for (const char* op : tight_after) {
            if (a.text == op) return false;
        }
    }
    if (b.kind == Unit::Kind::Op) {
        if (b.text == "," || b.text == ";" || b.text == "." || b.text == ":" || b.text == "?") return false;
        if (b.text == ">" || b.text == ">>") return false;
        if (b.text == "::" || b.text == "<" || b.text == "!") {
            // `Vec<T>` and `impl<T>` are both tight, as a keyword too may open a parameter list.
            // Before `::` and `!` a keyword keeps its space, as in `if !p`.
            return !(is_plain_ident(a) || (b.text == "<" && a.kind == Unit::Kind::Ident) || is_op(a, ">") ||
                     is_op(a, ">>") || a.kind == Unit::Kind::Group);
        }
    }
    if (is_group(b, tokens::Delimiter::Parenthesis)) {
        // `f(x)` and `pub(crate)` are tight; other keywords keep the space, as in `fn (u8)`.
        return !(is_plain_ident(a) || (a.kind == Unit::Kind::Ident && a.text == "pub") || is_op(a, ">") ||
                 is_op(a, ">>"));
    }
    if (is_group(b, tokens::Delimiter::Bracket)) {
        return !(is_plain_ident(a) || a.kind == Unit::Kind::Group);
    }
    return true;
}

class Printer {
public:
    explicit Printer(bool multiline) : multiline_(multiline) {}

    // The contents of a block (or of the whole stream) with line breaks.
    void block_contents(const std::vector<Unit>& units) {
        // Commas end lines in match arms and struct fields, not in
        // signatures or between generic arguments.
        bool comma_lines = true;
        bool has_arms = false;
        for (const Unit& u : units) {
            if (is_op(u, ";") || (u.kind == Unit::Kind::Ident && u.text == "fn")) comma_lines = false;
            if (is_op(u, "=>")) has_arms = true;
        }
        // Arms win over a `;` or `fn` at the same level. Only this level was scanned, so a `;`
        // inside an arm's braces has no say here.
        comma_lines = comma_lines || has_arms;
        // Keeps `Map<K, V>` together, as its comma is met at depth 1. A `>>` closes two levels,
        // and the floor at 0 keeps a `>` used as a comparison from making the depth negative.
        int angle_depth = 0;
        for (std::size_t i = 0; i < units.size(); ++i) {
            const Unit& u = units[i];
            if (multiline_ && i > 0 && u.kind == Unit::Kind::Ident && u.text == "where") newline();
            write_unit(u, i > 0 ? &units[i - 1] : nullptr, i > 1 ? &units[i - 2] : nullptr);
            if (is_op(u, "<")) ++angle_depth;
            if (is_op(u, ">")) angle_depth = angle_depth > 0 ? angle_depth - 1 : 0;
            if (is_op(u, ">>")) angle_depth = angle_depth > 1 ? angle_depth - 2 : 0;
            if (!multiline_) continue;
            const Unit* next = i + 1 < units.size() ? &units[i + 1] : nullptr;
            // The last unit gets no break here; the caller adds the one before `}` or at the end
            // of the text.
            if (next == nullptr) break;
            // An attribute ends its line only if its `#` began that line; one in the middle of a
            // line is followed by the rest of it.
            const bool ends_attribute =
                is_group(u, tokens::Delimiter::Bracket) && i > 0 && is_op(units[i - 1], "#") && attribute_starts_line_;
            const bool ends_item = is_op(u, ",") && comma_lines && angle_depth == 0;
            // After a block the line goes on for `,`, `;`, `.`, `?` and `else`, which gives `}
            // else {` and `}?`. This has to follow `write_unit`, which sets `last_was_block_` for
            // the unit just written.
            if (is_op(u, ";") || ends_item || ends_attribute ||
                (last_was_block_ && !is_op(*next, ",") && !is_op(*next, ";") && !is_op(*next, ".") &&
                 !is_op(*next, "?") && !(next->kind == Unit::Kind::Ident && next->text == "else"))) {
                newline();
            }
        }
    }

    std::string take() { return std::move(out_); }

private:
    // Indentation is written with the next text, not here, so a change to `indent_` in between
    // still counts and an empty line gets no trailing spaces.
    void newline() {
        out_ += '\n';
        at_line_start_ = true;
    }

    void write(std::string_view text, bool space) {
        if (at_line_start_) {
            out_.append(static_cast<std::size_t>(indent_) * 4, ' ');
            at_line_start_ = false;
        } else if (space) {
            out_ += ' ';
        }
        out_ += text;
    }

    // Tells whether a brace group is spread over lines. A `;`, a `=>` or nested braces force it;
    // otherwise the contents are printed flat and measured, without the current indentation. `a:
    // u8, b: u16` has 13 characters, within the 60 allowed when there is a comma, so it stays
    // inline. The flat printer gets false from the first test, so measuring does not start further
    // measuring.
    bool is_block(const std::vector<Unit>& inner) const {
        if (!multiline_ || inner.empty()) return false;
        bool comma = false;
        for (const Unit& u : inner) {
            if (is_op(u, ";") || is_op(u, "=>") || is_group(u, tokens::Delimiter::Brace)) return true;
            comma = comma || is_op(u, ",");
        }
        Printer flat(false);
        flat.block_contents(inner);
        return flat.take().size() > (comma ? 60 : 40);
    }

    // Writes one unit, recursing into groups: parentheses and brackets go through
    // `inline_contents`, braces through `block_contents` when `is_block` says so. The unit two
    // back is needed only for the `!` case below.
    void write_unit(const Unit& u, const Unit* previous, const Unit* before_previous = nullptr) {
        bool space = previous != nullptr && space_between(*previous, u);
        // `macro_rules! try`, but `if !p`.
        if (previous != nullptr && is_op(*previous, "!") && u.kind == Unit::Kind::Ident && before_previous != nullptr &&
            is_plain_ident(*before_previous)) {
            space = true;
        }
        last_was_block_ = false;
        // Must be read before `write`, which clears `at_line_start_`.
        if (is_op(u, "#")) attribute_starts_line_ = at_line_start_;
        if (u.kind != Unit::Kind::Group) {
            write(u.text, space);
            return;
        }
        std::vector<Unit> inner;
        push_units(u.group->stream, inner);
        switch (u.group->delimiter) {
            case tokens::Delimiter::Parenthesis:
            case tokens::Delimiter::Bracket: {
                const bool paren = u.group->delimiter == tokens::Delimiter::Parenthesis;
                write(paren ? "(" : "[", space);
                inline_contents(inner);
                write(paren ? ")" : "]", false);
                break;
            }
            case tokens::Delimiter::Brace:
                if (inner.empty()) {
                    write("{}", space);
                } else if (is_block(inner)) {
                    write("{", space);
                    ++indent_;
                    newline();
                    block_contents(inner);
                    // The level drops before the closing brace is written, so `}` gets the
                    // indentation of the surrounding block.
                    --indent_;
                    newline();
                    write("}", false);
                    last_was_block_ = true;
                } else {
                    write("{", space);
                    inline_contents(inner);
                    write("}", true);
                }
                break;
            // `push_units` has already replaced such groups by their contents.
            case tokens::Delimiter::None: break;
        }
    }

    // Units on the current line; brace groups inside may still break.
    void inline_contents(const std::vector<Unit>& units) {
        for (std::size_t i = 0; i < units.size(); ++i) {
            const Unit* previous = i > 0 ? &units[i - 1] : nullptr;
            if (previous == nullptr && at_line_start_) {
                write_unit(units[i], nullptr);
                continue;
            }
            if (previous == nullptr) {
                // Right after `(`, `[` or `{`: a brace group's contents get a space.
                const bool after_brace = !out_.empty() && out_.back() == '{';
                // The first unit has no previous one to derive a space from, so it is added by
                // hand. Together with the space before the closing brace this gives `{ x }`, while
                // `(x)` and `[x]` stay tight.
                if (after_brace) out_ += ' ';
                write_unit(units[i], nullptr);
                continue;
            }
            write_unit(units[i], previous, i > 1 ? &units[i - 2] : nullptr);
        }
    }

    bool multiline_;
    std::string out_;
    // Counted in levels; `write` turns each into four spaces.
    int indent_ = 0;
    // True from the start, so that a `#` opening the whole text counts as beginning a line.
    bool at_line_start_ = true;
    bool last_was_block_ = false;
    bool attribute_starts_line_ = false;
};

}  // namespace detail

// `impl<T> S<T> { fn f(&self) {} }`
inline std::string one_line(const tokens::TokenStream& stream) {
    std::vector<detail::Unit> units;
    detail::push_units(stream, units);
    // With `multiline_` off, `block_contents` skips its line breaks and `is_block` is false, so
    // even long bodies stay on the line.
    detail::Printer printer(false);
    printer.block_contents(units);
    return printer.take();
}

// Statements and items on lines of their own, blocks indented by four.
inline std::string pretty(const tokens::TokenStream& stream) {
    std::vector<detail::Unit> units;
    detail::push_units(stream, units);
    detail::Printer printer(true);
    printer.block_contents(units);
    std::string text = printer.take();
    // Supplies the break that `block_contents` leaves out after the last unit. An empty stream
    // stays an empty text.
    if (!text.empty() && text.back() != '\n') text += '\n';
    return text;
}

}  // namespace ser_format
