// Printing attributes and their meta items.
#include "platform/syntax/attr_nodes.h"
#include "platform/syntax/print_support.h"

namespace syntax {

// Prints attributes and the meta items found in them. An attribute is the pound sign followed by a
// bracket group holding its path and raw remaining tokens, with an optional inner group round
// both. Meta items recurse: a list prints its entries inside parentheses, and an entry is
// dispatched by type to the matching overload.
void emit_tokens(const AttributeNode& attr, tokens::TokenStream& out) {
    emit_tokens(attr.pound, out);
    tokens::TokenStream inner = tokens::tokens_of(attr.path);
    inner.append(attr.rest);
    if (attr.meta_group) {
        tokens::TokenStream grouped;
        emit_group(*attr.meta_group, std::move(inner), grouped);
        inner = std::move(grouped);
    }
    emit_group(attr.bracket, std::move(inner), out);
}

void emit_tokens(const LiteralNode& lit, tokens::TokenStream& out) {
    emit_opt(lit.minus, out);
    // Exactly one form of the value is written after the sign; identifiers and raw token runs pass
    // through unchanged.
    if (const auto* literal = syntax::get_if<tokens::Literal>(&lit.token)) {
        out.push(*literal);
    } else if (const auto* ident = syntax::get_if<tokens::Ident>(&lit.token)) {
        out.push(*ident);
    } else if (const auto* value = syntax::get_if<NonLiteralValue>(&lit.token)) {
        out.append(value->tokens);
    }
}

void emit_tokens(const StringLiteral& lit, tokens::TokenStream& out) { out.push(lit.token); }

void emit_tokens(const MetaItem& meta, tokens::TokenStream& out) {
    if (const auto* w = syntax::get_if<MetaWord>(&meta.kind)) {
        emit_tokens(w->path, out);
    } else if (const auto* l = syntax::get_if<MetaList>(&meta.kind)) {
        emit_tokens(l->path, out);
        emit_group(l->paren, tokens::tokens_of(l->entries), out);
    } else {
        // Neither word nor list leaves only the name-value form, so this branch reads it without a
        // test.
        const auto& nv = syntax::get<MetaNameValue>(meta.kind);
        emit_tokens(nv.path, out);
        emit_tokens(nv.eq, out);
        emit_tokens(nv.lit, out);
    }
}

void emit_tokens(const MetaListEntry& entry, tokens::TokenStream& out) {
    syntax::visit([&out](const auto& e) { emit_tokens(e, out); }, entry.kind);
}

}  // namespace syntax
