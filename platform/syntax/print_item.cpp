// Printing definitions, their fields, variants and visibility.
#include "platform/syntax/item_nodes.h"
#include "platform/syntax/print_support.h"

namespace syntax {

// Prints type definitions from the outside in: attributes, visibility, keyword, name and generics,
// then a body chosen by kind. Fields and variants reuse the same visibility and attribute
// printing, and field lists are wrapped in their stored delimiters. The where-clause is held by
// the generics but printed by the definition, because its place depends on the body.
void emit_tokens(const VisibilityNode& vis, tokens::TokenStream& out) {
    if (const auto* p = syntax::get_if<VisPublic>(&vis.kind)) {
        out.push(p->pub_token);
    } else if (const auto* r = syntax::get_if<VisRestricted>(&vis.kind)) {
        out.push(r->pub_token);
        tokens::TokenStream inner;
        emit_opt(r->in_token, inner);
        emit_tokens(r->path, inner);
        emit_group(r->paren, std::move(inner), out);
    } else if (const auto* g = syntax::get_if<VisGroup>(&vis.kind)) {
        // The inner visibility is printed through this same function and then wrapped, so the
        // group stays round it.
        emit_group(g->group, tokens::tokens_of(g->inner), out);
    }
}

void emit_tokens(const FieldNode& field, tokens::TokenStream& out) {
    emit_all(field.attrs, out);
    emit_tokens(field.vis, out);
    emit_opt(field.ident, out);
    emit_opt(field.colon, out);
    emit_tokens(field.ty, out);
}

void emit_tokens(const FieldsNamed& fields, tokens::TokenStream& out) {
    emit_group(fields.brace, tokens::tokens_of(fields.named), out);
}

void emit_tokens(const FieldList& fields, tokens::TokenStream& out) {
    if (const auto* named = syntax::get_if<FieldsNamed>(&fields.kind)) {
        emit_tokens(*named, out);
    } else if (const auto* unnamed = syntax::get_if<FieldsUnnamed>(&fields.kind)) {
        emit_group(unnamed->paren, tokens::tokens_of(unnamed->unnamed), out);
    }
}

void emit_tokens(const VariantNode& variant, tokens::TokenStream& out) {
    emit_all(variant.attrs, out);
    emit_tokens(variant.vis, out);
    out.push(variant.ident);
    emit_tokens(variant.fields, out);
    // For `A = 1` the value follows the fields, which may be absent.
    if (variant.discriminant) {
        emit_tokens(variant.discriminant->eq, out);
        emit_tokens(variant.discriminant->expr, out);
    }
}

void emit_tokens(const SyntaxToken& token, tokens::TokenStream& out) { out.push(token.token); }

void emit_tokens(const DefinitionNode& def, tokens::TokenStream& out) {
    emit_all(def.attrs, out);
    emit_tokens(def.vis, out);
    emit_tokens(def.keyword, out);
    out.push(def.ident);
    emit_tokens(def.generics, out);
    // Unlike a where-clause printed on its own, the definition's prints its
    // `where` even without predicates, so that the item prints as written.
    auto emit_where = [&def, &out]() {
        // The generics printer does not write this clause, so leaving out the call in a new body
        // kind would lose it.
        const auto& where_clause = def.generics.where_clause;
        if (!where_clause) return;
        if (where_clause->predicates.empty()) {
            out.push(where_clause->where_token);
        } else {
            emit_tokens(*where_clause, out);
        }
    };
    if (const auto* s = syntax::get_if<StructBody>(&def.body)) {
        // Tuple fields come before `where`, braces after it; swapping them gives tokens that Rust
        // rejects.
        if (s->fields.is_unnamed()) {
            emit_tokens(s->fields, out);
            emit_where();
        } else {
            emit_where();
            emit_tokens(s->fields, out);
        }
        emit_opt(s->semi, out);
    } else if (const auto* e = syntax::get_if<EnumBody>(&def.body)) {
        emit_where();
        emit_group(e->brace, tokens::tokens_of(e->variants), out);
    } else {
        emit_where();
        emit_tokens(syntax::get<UnionBody>(def.body).fields, out);
    }
}

}  // namespace syntax
