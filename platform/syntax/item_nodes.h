// The derive input: a struct, enum or union definition with its visibility,
// fields and variants (the printers are in print_item.cpp, the parsers in
// parse_item.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/syntax/attr_nodes.h"
#include "platform/syntax/box.h"
#include "platform/syntax/expr_nodes.h"
#include "platform/syntax/generics_nodes.h"
#include "platform/syntax/node_variant.h"
#include "platform/syntax/path_nodes.h"
#include "platform/syntax/separated_list.h"
#include "platform/syntax/token_nodes.h"
#include "platform/syntax/type_nodes.h"
#include "platform/tokens/emit.h"
#include "platform/tokens/token.h"

namespace syntax {

// ---------------------------------------------------------------------------
// Visibility

struct VisInherited {};

// `pub`
struct VisPublic {
    tokens::Ident pub_token;
};

// `pub(crate)`, `pub(self)`, `pub(super)`, `pub(in path)`
struct VisRestricted {
    tokens::Ident pub_token;
    DelimToken paren;
    std::optional<tokens::Ident> in_token;
    PathNode path;
};

struct VisibilityNode;

// A visibility that arrived in an invisible group (possibly empty).
struct VisGroup {
    DelimToken group;
    Box<VisibilityNode> inner;
};

struct VisibilityNode {
    NodeVariant<VisInherited, VisPublic, VisRestricted, VisGroup> kind;

    bool is_inherited() const { return syntax::holds_alternative<VisInherited>(kind); }
};
extern template struct NodeVariant<VisInherited, VisPublic, VisRestricted, VisGroup>;

// ---------------------------------------------------------------------------
// Definition bodies

struct FieldNode {
    std::vector<AttributeNode> attrs;
    VisibilityNode vis;
    std::optional<tokens::Ident> ident;  // named fields only
    std::optional<PunctToken> colon;
    TypeNode ty;
};

struct FieldsUnit {};

struct FieldsNamed {
    DelimToken brace;
    SeparatedList<FieldNode> named;
};

struct FieldsUnnamed {
    DelimToken paren;
    SeparatedList<FieldNode> unnamed;
};

// Prints as its one group; a unit list prints nothing.
struct FieldList {
    NodeVariant<FieldsUnit, FieldsNamed, FieldsUnnamed> kind;

    bool is_unit() const { return syntax::holds_alternative<FieldsUnit>(kind); }
    bool is_named() const { return syntax::holds_alternative<FieldsNamed>(kind); }
    bool is_unnamed() const { return syntax::holds_alternative<FieldsUnnamed>(kind); }
    const SeparatedList<FieldNode>* fields() const;
    SeparatedList<FieldNode>* fields();
    std::size_t size() const {
        const auto* f = fields();
        return f ? f->size() : 0;
    }
};
extern template struct NodeVariant<FieldsUnit, FieldsNamed, FieldsUnnamed>;

inline const SeparatedList<FieldNode>* FieldList::fields() const {
    if (const auto* n = syntax::get_if<FieldsNamed>(&kind)) return &n->named;
    if (const auto* u = syntax::get_if<FieldsUnnamed>(&kind)) return &u->unnamed;
    return nullptr;
}
inline SeparatedList<FieldNode>* FieldList::fields() {
    if (auto* n = syntax::get_if<FieldsNamed>(&kind)) return &n->named;
    if (auto* u = syntax::get_if<FieldsUnnamed>(&kind)) return &u->unnamed;
    return nullptr;
}

// `= expr` after a variant
struct Discriminant {
    PunctToken eq;
    ExprNode expr;
};

struct VariantNode {
    std::vector<AttributeNode> attrs;
    VisibilityNode vis;  // accepted by the parser, meaningless
    tokens::Ident ident;
    FieldList fields;
    std::optional<Discriminant> discriminant;
};

// The `struct`, `enum` or `union` keyword.
struct SyntaxToken {
    tokens::Ident token;
};

// Where the where-clause of a struct sits: after the generics for braced and
// unit structs, after the fields for tuple structs.
struct StructBody {
    FieldList fields;
    std::optional<PunctToken> semi;
};

struct EnumBody {
    DelimToken brace;
    SeparatedList<VariantNode> variants;
};

struct UnionBody {
    FieldsNamed fields;
};

struct DefinitionNode {
    std::vector<AttributeNode> attrs;
    VisibilityNode vis;
    SyntaxToken keyword;
    tokens::Ident ident;
    GenericsNode generics;
    NodeVariant<StructBody, EnumBody, UnionBody> body;
};
extern template struct NodeVariant<StructBody, EnumBody, UnionBody>;

// Printing: each node appends its tokens, in source order with their spans.
void emit_tokens(const VisibilityNode&, tokens::TokenStream&);
void emit_tokens(const FieldNode&, tokens::TokenStream&);
void emit_tokens(const FieldList&, tokens::TokenStream&);
void emit_tokens(const FieldsNamed&, tokens::TokenStream&);
void emit_tokens(const VariantNode&, tokens::TokenStream&);
void emit_tokens(const SyntaxToken&, tokens::TokenStream&);
void emit_tokens(const DefinitionNode&, tokens::TokenStream&);

}  // namespace syntax
