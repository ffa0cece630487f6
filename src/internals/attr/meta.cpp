/*
 * Reads attribute syntax and turns literal values into typed results for the container, variant
 * and field parsers. `get_varnu_meta_items` and `list_entries` supply the entries, the
 * `parse_lit_into_` functions convert one string each, and the last group handles lists with
 * separate serialize and deserialize sides. A converter first extracts the string with
 * `get_lit_str` or `get_lit_str2`, then lexes and parses its text as Rust syntax. Failures are
 * recorded in `cx` and returned as nullopt, so callers only need to skip the entry.
 */
#include "src/internals/attr/meta.h"

#include <string_view>

#include "platform/syntax/construct.h"
#include "platform/syntax/parse.h"
#include "platform/tokens/debug_str.h"
#include "platform/tokens/lexer.h"
#include "platform/tokens/literal.h"
#include "platform/tokens/print.h"
#include "src/internals/respan.h"

namespace varnu_derive::internals::attr {
namespace {

// `word` is the attribute and `key_word` the key the value belongs to. They differ in lists: for
// `rename(serialize = 1)` the text names `rename` and shows `serialize = "..."`.
std::string not_a_string_message(Symbol word, Symbol key_word) {
    return "expected varnu " + std::string(word.word) + " attribute to be a string: `" + std::string(key_word.word) +
           " = \"...\"`";
}

// `at_most_one` on the serialize side and then, only if that passed, on the
// deserialize side.
template <class T>
std::optional<SerAndDe<std::optional<T>>> at_most_one_each(SerAndDe<VecAttr<T>> sides) {
    AtMostOne<T> ser = std::move(sides.serialize).at_most_one();
    if (ser.repeated) return std::nullopt;
    AtMostOne<T> de = std::move(sides.deserialize).at_most_one();
    if (de.repeated) return std::nullopt;
    // A side that was not given is not a repetition, so the pair may be present with one or both
    // values absent.
    return SerAndDe<std::optional<T>>{std::move(ser.value), std::move(de.value)};
}

}  // namespace

// Three outcomes: an empty list for an attribute with another path, nullopt after a recorded
// error, and otherwise the entries in source order.
std::optional<std::vector<syntax::MetaListEntry>> get_varnu_meta_items(Ctxt& cx,
                                                                       const syntax::AttributeNode& attribute) {
    if (!(attribute.path == symbol::VARNU)) return std::vector<syntax::MetaListEntry>{};
    syntax::ParseResult<syntax::MetaItem> meta = syntax::parse_attribute_meta(attribute);
    if (auto* error = std::get_if<tokens::SpannedError>(&meta)) {
        // `#[varnu = <anything>]` is the wrong form whatever its value is.
        const tokens::TokenTree* first = attribute.rest.trees.empty() ? nullptr : &attribute.rest.trees.front();
        const tokens::Punct* eq = first ? first->punct() : nullptr;
        // Spacing tells a lone `=` from the start of a longer operator such as `==`, which gets
        // the ordinary syntax error.
        if (eq && eq->ch == '=' && eq->spacing == tokens::Spacing::Alone) {
            // The path and the rest are joined again so that the error covers the whole attribute
            // content and not just the `=`.
            tokens::TokenStream whole = tokens::tokens_of(attribute.path);
            whole.append(attribute.rest);
            cx.error_spanned_by(whole, "expected #[varnu(...)]");
        } else {
            cx.syntax_error(*error);
        }
        return std::nullopt;
    }
    const syntax::MetaItem& item = std::get<syntax::MetaItem>(meta);
    if (const auto* list = syntax::get_if<syntax::MetaList>(&item.kind)) {
        return list_entries(*list);
    }
    // Reached by forms that parse but are not lists, such as `#[varnu]` or `#[varnu = "x"]`.
    cx.error_spanned_by(item, "expected #[varnu(...)]");
    return std::nullopt;
}

std::vector<syntax::MetaListEntry> list_entries(const syntax::MetaList& list) {
    // The entries are copied, so the result may outlive the list. `get_varnu_meta_items` depends
    // on this, as its parsed item is local.
    std::vector<syntax::MetaListEntry> entries;
    for (const syntax::MetaListEntry& entry : list.entries) entries.push_back(entry);
    return entries;
}

std::string path_text_without_spaces(const syntax::PathNode& path) {
    std::string text = tokens::to_text(tokens::tokens_of(path));
    // The printed tokens can have spaces between them; removing them shows `a :: b` as `a::b`.
    std::erase(text, ' ');
    return text;
}

void record_unknown(Ctxt& cx, const syntax::PathNode& path, std::string_view kind) {
    cx.error_spanned_by(path,
                        "unknown varnu " + std::string(kind) + " attribute `" + path_text_without_spaces(path) + "`");
}

// For the plain `word = "..."` form, where attribute and key are the same word.
std::optional<syntax::StringLiteral> get_lit_str(Ctxt& cx, Symbol word, const syntax::LiteralNode& lit) {
    return get_lit_str2(cx, word, word, lit);
}

std::optional<syntax::StringLiteral> get_lit_str2(Ctxt& cx, Symbol word, Symbol key_word,
                                                  const syntax::LiteralNode& lit) {
    const auto* literal = syntax::get_if<tokens::Literal>(&lit.token);
    // A value with a minus sign is refused whatever follows it. Literals that are not strings fail
    // in `string_value`, and both cases end in the same message.
    if (literal && !lit.minus) {
        if (std::optional<std::string> value = tokens::string_value(*literal)) {
            // The original token is kept beside the decoded text, so later errors can still point
            // at it.
            return syntax::StringLiteral{*literal, std::move(*value)};
        }
    }
    cx.error_spanned_by(lit, not_a_string_message(word, key_word));
    return std::nullopt;
}

// Lexes the text inside the string and gives the tokens the span of the literal, so errors in them
// point at the attribute. A lexer error is returned and not recorded, which leaves the wording to
// the caller.
syntax::ParseResult<tokens::TokenStream> spanned_tokens(const syntax::StringLiteral& string) {
    tokens::LexResult lexed = tokens::lex(string.value, string.span());
    if (auto* error = std::get_if<tokens::SpannedError>(&lexed)) return *error;
    return respan::respan(std::get<tokens::TokenStream>(lexed), string.span());
}

std::optional<syntax::PathNode> parse_lit_into_path(Ctxt& cx, Symbol word, const syntax::LiteralNode& lit) {
    std::optional<syntax::StringLiteral> string = get_lit_str(cx, word, lit);
    if (!string) return std::nullopt;
    syntax::ParseResult<syntax::PathNode> path = parse_lit_str<syntax::PathNode>(*string);
    if (auto* parsed = std::get_if<syntax::PathNode>(&path)) return std::move(*parsed);
    // The parser's own message is dropped in favour of one that quotes the string. A value that is
    // not a string was reported earlier, so each bad value gives one error.
    cx.error_spanned_by(lit, "failed to parse path: " + tokens::debug_str(string->value));
    return std::nullopt;
}

// Takes the same steps as `parse_lit_into_path`, but yields a path usable as an expression, as
// needed for function names.
std::optional<syntax::PathExprNode> parse_lit_into_expr_path(Ctxt& cx, Symbol word, const syntax::LiteralNode& lit) {
    std::optional<syntax::StringLiteral> string = get_lit_str(cx, word, lit);
    if (!string) return std::nullopt;
    syntax::ParseResult<syntax::PathExprNode> path = parse_lit_str<syntax::PathExprNode>(*string);
    if (auto* parsed = std::get_if<syntax::PathExprNode>(&path)) return std::move(*parsed);
    cx.error_spanned_by(lit, "failed to parse path: " + tokens::debug_str(string->value));
    return std::nullopt;
}

std::optional<syntax::TypeNode> parse_lit_into_ty(Ctxt& cx, Symbol word, const syntax::LiteralNode& lit) {
    std::optional<syntax::StringLiteral> string = get_lit_str(cx, word, lit);
    if (!string) return std::nullopt;
    syntax::ParseResult<syntax::TypeNode> ty = parse_lit_str<syntax::TypeNode>(*string);
    if (auto* parsed = std::get_if<syntax::TypeNode>(&ty)) return std::move(*parsed);
    // Names the attribute too, because several of them take a type: `from = "Vec<"` is reported as
    // `failed to parse type: from = "Vec<"`.
    cx.error_spanned_by(lit,
                        "failed to parse type: " + std::string(word.word) + " = " + tokens::debug_str(string->value));
    return std::nullopt;
}

std::optional<WherePredicates> parse_lit_into_where(Ctxt& cx, Symbol word, Symbol key_word,
                                                    const syntax::LiteralNode& lit) {
    std::optional<syntax::StringLiteral> string = get_lit_str2(cx, word, key_word, lit);
    if (!string) return std::nullopt;
    // An empty string means an explicit lack of predicates. It must stay distinct from nullopt,
    // which here stands for an error.
    if (string->value.empty()) return WherePredicates{};
    // The parser expects a whole clause, so `T: Copy` becomes `where T: Copy`. The new literal
    // takes the span of the original one, which keeps positions right.
    std::string clause_text = "where " + string->value;
    syntax::StringLiteral clause{tokens::string_literal(clause_text, string->span()), clause_text};
    syntax::ParseResult<syntax::WhereClauseNode> where = parse_lit_str<syntax::WhereClauseNode>(clause);
    if (auto* error = std::get_if<tokens::SpannedError>(&where)) {
        cx.error_spanned_by(lit, error->message);
        return std::nullopt;
    }
    WherePredicates predicates;
    // Only the predicates are kept; the `where` keyword and the separators are dropped.
    for (syntax::WherePredicateNode& predicate : std::get<syntax::WhereClauseNode>(where).predicates) {
        predicates.push_back(std::move(predicate));
    }
    return predicates;
}

std::optional<LifetimeSet> parse_lit_into_lifetimes(Ctxt& cx, Symbol word, const syntax::LiteralNode& lit) {
    std::optional<syntax::StringLiteral> string = get_lit_str(cx, word, lit);
    if (!string) return std::nullopt;
    // Tested before parsing so that an empty string gets its own message.
    if (string->value.empty()) {
        cx.error_spanned_by(lit, "at least one lifetime must be borrowed");
        return std::nullopt;
    }
    using BorrowedLifetimes = syntax::SeparatedList<syntax::LifetimeNode>;
    syntax::ParseResult<BorrowedLifetimes> parsed = parse_lit_str<BorrowedLifetimes>(*string);
    if (std::holds_alternative<tokens::SpannedError>(parsed)) {
        cx.error_spanned_by(lit, "failed to parse borrowed lifetimes: " + tokens::debug_str(string->value));
        return std::nullopt;
    }
    LifetimeSet set;
    for (const syntax::LifetimeNode& lifetime : std::get<BorrowedLifetimes>(parsed)) {
        // `insert` reports false when the same name is already there. The duplicate is recorded,
        // and the set is still returned with that lifetime once.
        if (!set.insert(lifetime).second) {
            cx.error_spanned_by(lit, "duplicate borrowed lifetime `" + lifetime.text() + "`");
        }
    }
    return set;
}

// Reports an unknown rule at the string itself, using the text that the case module supplies.
std::optional<RenameRule> get_rename_rule(Ctxt& cx, const syntax::StringLiteral& name) {
    case_::FromStrResult rule = case_::from_str(name.value);
    if (const auto* error = std::get_if<case_::ParseError>(&rule)) {
        cx.error_spanned_by(name, case_::to_string(*error));
        return std::nullopt;
    }
    return std::get<RenameRule>(rule);
}

std::optional<Renames> get_renames(Ctxt& cx, const std::vector<syntax::MetaListEntry>& entries) {
    // `get_lit_str2` is passed as the converter for each value, so its parameter order has to
    // match what `get_ser_and_de` calls. `parse_lit_into_where` has the same parameters for this
    // reason.
    auto sides = get_ser_and_de<syntax::StringLiteral>(cx, symbol::RENAME, entries, get_lit_str2);
    if (!sides) return std::nullopt;
    return at_most_one_each(std::move(*sides));
}

// Unlike `get_renames`, allows `deserialize` more than once: the first serves as the name and all
// become aliases. A repeated `serialize` still gives nullopt, as output needs a single name.
std::optional<MultipleRenames> get_multiple_renames(Ctxt& cx, const std::vector<syntax::MetaListEntry>& entries) {
    auto sides = get_ser_and_de<syntax::StringLiteral>(cx, symbol::RENAME, entries, get_lit_str2);
    if (!sides) return std::nullopt;
    AtMostOne<syntax::StringLiteral> ser = std::move(sides->serialize).at_most_one();
    if (ser.repeated) return std::nullopt;
    return MultipleRenames{std::move(ser.value), std::move(sides->deserialize).get()};
}

// Each side may be given once at most; a side left out is nullopt, not an empty list.
std::optional<WherePredicatePair> get_where_predicates(Ctxt& cx, const std::vector<syntax::MetaListEntry>& entries) {
    auto sides = get_ser_and_de<WherePredicates>(cx, symbol::BOUND, entries, parse_lit_into_where);
    if (!sides) return std::nullopt;
    return at_most_one_each(std::move(*sides));
}

// Takes the path by value, so the caller chooses between keeping its own copy and moving it in.
syntax::PathExprNode append_segment(syntax::PathExprNode path, std::string_view segment) {
    syntax::push_segment(path.path, tokens::make_ident(std::string(segment)));
    return path;
}

}  // namespace varnu_derive::internals::attr
