// Reading #[varnu(...)] entries, pair lists `key(serialize = ..., deserialize
// = ...)`, and string values parsed as paths, types, where-clauses or
// lifetimes. Every reader records its own errors; nullopt means "failed,
// already reported", and the caller leaves its slot untouched.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/syntax/nodes.h"
#include "platform/syntax/parse.h"
#include "platform/syntax/parse_result.h"
#include "platform/tokens/token.h"
#include "src/internals/attr/container.h"
#include "src/internals/attr/lifetimes.h"
#include "src/internals/attr/slot.h"
#include "src/internals/ctxt.h"

namespace varnu_derive::internals::attr {

// The entries of a `#[varnu(...)]` attribute; an empty list for any other
// attribute, nullopt when a varnu attribute is malformed.
std::optional<std::vector<syntax::MetaListEntry>> get_varnu_meta_items(Ctxt& cx,
                                                                       const syntax::AttributeNode& attribute);

// Calls `handle` on every entry of the node's varnu attributes, in source
// order, taking an attribute's entries only when it is reached so that every
// message comes out in source order.
template <class Handle>
void for_each_varnu_entry(Ctxt& cx, const std::vector<syntax::AttributeNode>& attrs, Handle&& handle) {
    for (const syntax::AttributeNode& attribute : attrs) {
        std::optional<std::vector<syntax::MetaListEntry>> entries = get_varnu_meta_items(cx, attribute);
        if (!entries) continue;
        for (const syntax::MetaListEntry& entry : *entries) handle(entry);
    }
}

// The entries of a `key(...)` list.
std::vector<syntax::MetaListEntry> list_entries(const syntax::MetaList& list);

// The path tokens of a meta item as text with every space removed.
std::string path_text_without_spaces(const syntax::PathNode& path);

// Records "unknown varnu <kind> attribute `<path>`" at the path (kind:
// container, variant or field).
void record_unknown(Ctxt& cx, const syntax::PathNode& path, std::string_view kind);

std::optional<syntax::StringLiteral> get_lit_str(Ctxt& cx, Symbol word, const syntax::LiteralNode& lit);
std::optional<syntax::StringLiteral> get_lit_str2(Ctxt& cx, Symbol word, Symbol key_word,
                                                  const syntax::LiteralNode& lit);

std::optional<syntax::PathNode> parse_lit_into_path(Ctxt& cx, Symbol word, const syntax::LiteralNode& lit);
std::optional<syntax::PathExprNode> parse_lit_into_expr_path(Ctxt& cx, Symbol word, const syntax::LiteralNode& lit);
std::optional<syntax::TypeNode> parse_lit_into_ty(Ctxt& cx, Symbol word, const syntax::LiteralNode& lit);
std::optional<WherePredicates> parse_lit_into_where(Ctxt& cx, Symbol word, Symbol key_word,
                                                    const syntax::LiteralNode& lit);
std::optional<LifetimeSet> parse_lit_into_lifetimes(Ctxt& cx, Symbol word, const syntax::LiteralNode& lit);

// The case rule a `rename_all` string names; an unknown name is reported at
// the string.
std::optional<RenameRule> get_rename_rule(Ctxt& cx, const syntax::StringLiteral& name);

// The string's text lexed, with every token at the literal's span.
syntax::ParseResult<tokens::TokenStream> spanned_tokens(const syntax::StringLiteral& string);

// The string's text parsed as a whole `T`, every token at the literal's span.
template <class T>
syntax::ParseResult<T> parse_lit_str(const syntax::StringLiteral& string) {
    syntax::ParseResult<tokens::TokenStream> stream = spanned_tokens(string);
    if (auto* error = std::get_if<tokens::SpannedError>(&stream)) return *error;
    return syntax::parse_tokens_as<T>(std::get<tokens::TokenStream>(stream));
}

// The message for a pair-list entry other than `serialize = ...` or
// `deserialize = ...`.
inline std::string malformed_message(Symbol word) {
    std::string w(word.word);
    return "malformed " + w + " attribute, expected `" + w + "(serialize = ..., deserialize = ...)`";
}

// The two sides of a pair list `word(serialize = ..., deserialize = ...)`.
template <class Ser, class De = Ser>
struct SerAndDe {
    Ser serialize;
    De deserialize;
};

// Reads a pair list `word(serialize = ..., deserialize = ...)` into its two
// sides; `read` is a value reader (cx, word, key_word, literal) -> optional
// value. Any other entry is malformed and fails the whole list.
template <class T, class Read>
std::optional<SerAndDe<VecAttr<T>>> get_ser_and_de(Ctxt& cx, Symbol word,
                                                   const std::vector<syntax::MetaListEntry>& entries, Read read) {
    VecAttr<T> ser = VecAttr<T>::none(cx, word);
    VecAttr<T> de = VecAttr<T>::none(cx, word);
    for (const syntax::MetaListEntry& entry : entries) {
        const auto* item = syntax::get_if<syntax::MetaItem>(&entry.kind);
        const auto* name_value = item ? syntax::get_if<syntax::MetaNameValue>(&item->kind) : nullptr;
        if (name_value && name_value->path == symbol::SERIALIZE) {
            if (std::optional<T> value = read(cx, word, symbol::SERIALIZE, name_value->lit)) {
                ser.insert(name_value->path, std::move(*value));
            }
        } else if (name_value && name_value->path == symbol::DESERIALIZE) {
            if (std::optional<T> value = read(cx, word, symbol::DESERIALIZE, name_value->lit)) {
                de.insert(name_value->path, std::move(*value));
            }
        } else {
            cx.error_spanned_by(entry, malformed_message(word));
            return std::nullopt;
        }
    }
    return SerAndDe<VecAttr<T>>{std::move(ser), std::move(de)};
}

// Each side given at most once.
using Renames = SerAndDe<std::optional<syntax::StringLiteral>>;
// The serialized name at most once, any number of deserialized names.
using MultipleRenames = SerAndDe<std::optional<syntax::StringLiteral>, std::vector<syntax::StringLiteral>>;
using WherePredicatePair = SerAndDe<std::optional<WherePredicates>>;

std::optional<Renames> get_renames(Ctxt& cx, const std::vector<syntax::MetaListEntry>& entries);
std::optional<MultipleRenames> get_multiple_renames(Ctxt& cx, const std::vector<syntax::MetaListEntry>& entries);
std::optional<WherePredicatePair> get_where_predicates(Ctxt& cx, const std::vector<syntax::MetaListEntry>& entries);

// A `with = "m"` path with one more segment (`m::serialize`), the new `::`
// and segment at the call site.
syntax::PathExprNode append_segment(syntax::PathExprNode path, std::string_view segment);

}  // namespace varnu_derive::internals::attr
