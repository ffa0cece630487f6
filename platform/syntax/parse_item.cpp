// Definitions (struct, enum, union), their fields and variants, and
// visibility.
#include "platform/syntax/item_nodes.h"
#include "platform/syntax/node_variant_build.h"
#include "platform/syntax/parser.h"

namespace syntax {

// ---------------------------------------------------------------------------
// Visibility

std::optional<VisibilityNode> Parser::parse_visibility(ParseCursor& c) {
    // An empty optional means a parse error here; a missing visibility is a success and gives
    // VisInherited. An invisible group is tried first, by running this same function on its
    // contents, so a group inside a group is handled by the recursion.
    if (const tokens::Group* group = peek_raw_group(c, tokens::Delimiter::None)) {
        // `$vis` from a macro: the group may hold a visibility, be empty, or
        // hold something else entirely (a type), which is not ours to take.
        DepthGuard guard(*this, c);
        if (!guard.ok) return std::nullopt;
        auto fragment = parse_whole_group(c, *group, [this](ParseCursor& inner) { return parse_visibility(inner); });
        if (fragment) return VisibilityNode{VisGroup{fragment->group, std::move(fragment->node)}};
        // Exceeding the depth limit must stop the parse. Any other failure just means that the
        // group is no visibility, and VisInherited is returned with the group left for whoever
        // reads the type.
        if (depth_exceeded()) return std::nullopt;
        return VisibilityNode{VisInherited{}};
    }
    if (!peek_keyword(c, "pub")) return VisibilityNode{VisInherited{}};
    tokens::Ident pub_token = take_ident(c);
    if (const tokens::Group* group = peek_group(c, tokens::Delimiter::Parenthesis)) {
        // `pub (A, B)` in a tuple struct is `pub` and a tuple type: only
        // `crate`, `self`, `super` or `in path` make a restriction.
        ParseCursor inner = c.entered().contents();
        // `pub(crate)` has nothing after the word, so the look-ahead at offset 1 is null and it
        // restricts. In `pub (crate::A, B)` a token follows `crate`, so the parentheses are left
        // for the field's type.
        bool single_word =
            (peek_keyword(inner, "crate") || peek_keyword(inner, "self") || peek_keyword(inner, "super")) &&
            inner.peek_token(1) == nullptr;
        bool in_path = peek_keyword(inner, "in");
        if (single_word || in_path) {
            // The parser's own cursor moves past the parentheses only once they are known to be a
            // restriction; `inner` goes on reading what is in them.
            c = c.entered();
            c.bump();
            VisRestricted restricted{std::move(pub_token), delim_of(*group), std::nullopt, {}};
            if (in_path) restricted.in_token = take_ident(inner);
            // Mod style accepts reserved words as segments, which `crate`, `self` and `super`
            // need, and reads no generic arguments.
            auto path = parse_path(inner, PathStyle::Mod);
            if (!path) return std::nullopt;
            if (!expect_end(inner)) return std::nullopt;
            restricted.path = std::move(*path);
            return VisibilityNode{std::move(restricted)};
        }
    }
    return VisibilityNode{VisPublic{std::move(pub_token)}};
}

// ---------------------------------------------------------------------------
// Fields, variants, definitions

std::optional<FieldNode> Parser::parse_field(ParseCursor& c, bool named) {
    FieldNode field;
    auto attrs = parse_outer_attributes(c);
    if (!attrs) return std::nullopt;
    field.attrs = std::move(*attrs);
    // For a tuple field, a parenthesis after `pub` that is no restriction is still unread at this
    // point, and parse_type below takes it as the type.
    auto vis = parse_visibility(c);
    if (!vis) return std::nullopt;
    field.vis = std::move(*vis);
    if (named) {
        auto ident = expect_ident(c);
        if (!ident) return std::nullopt;
        field.ident = std::move(*ident);
        if (!peek_single(c, ':')) return fail_expected(c, "`:`");
        field.colon = take_op(c, 1);
    }
    // A field's type runs up to a comma or the end of the group, so a `+` can belong to it, as in
    // `A + Send`.
    auto ty = parse_type(c, true);
    if (!ty) return std::nullopt;
    field.ty = std::move(*ty);
    return field;
}

std::optional<FieldsNamed> Parser::parse_named_fields(const TakenGroup& braces) {
    FieldsNamed fields{delim_of(*braces.group), {}};
    ParseCursor c = braces.contents;
    if (!parse_list_to_end(c, fields.named, "`,` or `}`", [this](ParseCursor& at) { return parse_field(at, true); })) {
        return std::nullopt;
    }
    return fields;
}

std::optional<FieldsUnnamed> Parser::parse_unnamed_fields(const TakenGroup& parens) {
    FieldsUnnamed fields{delim_of(*parens.group), {}};
    ParseCursor c = parens.contents;
    if (!parse_list_to_end(c, fields.unnamed, "`,` or `)`",
                           [this](ParseCursor& at) { return parse_field(at, false); })) {
        return std::nullopt;
    }
    return fields;
}

std::optional<VariantNode> Parser::parse_variant(ParseCursor& c) {
    VariantNode variant;
    auto attrs = parse_outer_attributes(c);
    if (!attrs) return std::nullopt;
    variant.attrs = std::move(*attrs);
    auto vis = parse_visibility(c);
    if (!vis) return std::nullopt;
    variant.vis = std::move(*vis);
    auto ident = expect_ident(c);
    if (!ident) return std::nullopt;
    variant.ident = std::move(*ident);
    // At most one field group is read. With neither braces nor parentheses, `fields` keeps the
    // value that VariantNode starts with.
    if (std::optional<TakenGroup> braces = take_group(c, tokens::Delimiter::Brace)) {
        auto fields = parse_named_fields(*braces);
        if (!fields) return std::nullopt;
        variant.fields = FieldList{std::move(*fields)};
    } else if (std::optional<TakenGroup> parens = take_group(c, tokens::Delimiter::Parenthesis)) {
        auto fields = parse_unnamed_fields(*parens);
        if (!fields) return std::nullopt;
        variant.fields = FieldList{std::move(*fields)};
    }
    // The discriminant comes after the fields, so `A = 1` and `A(u8) = 1` both take this branch.
    if (peek_single(c, '=')) {
        PunctToken eq = take_op(c, 1);
        auto expr = parse_expr_or_verbatim(c, true);
        if (!expr) return std::nullopt;
        variant.discriminant = Discriminant{std::move(eq), std::move(*expr)};
    }
    return variant;
}

std::optional<DefinitionNode> Parser::parse_definition(ParseCursor& c) {
    DefinitionNode def;
    auto attrs = parse_outer_attributes(c);
    if (!attrs) return std::nullopt;
    def.attrs = std::move(*attrs);
    auto vis = parse_visibility(c);
    if (!vis) return std::nullopt;
    def.vis = std::move(*vis);
    // `union` is an ordinary identifier in Rust, so it counts as the keyword here only when a name
    // follows, as in `union U { .. }`.
    bool is_union = peek_keyword(c, "union") && peek_ident(c, 1) != nullptr;
    if (!peek_keyword(c, "struct") && !peek_keyword(c, "enum") && !is_union) {
        return fail_expected(c, "one of: `struct`, `enum`, `union`");
    }
    def.keyword = SyntaxToken{take_ident(c)};
    // A reference into `def`: def.keyword must stay untouched until the branches below have
    // compared it.
    const std::string& keyword = def.keyword.token.text;
    auto ident = expect_ident(c);
    if (!ident) return std::nullopt;
    def.ident = std::move(*ident);
    auto generics = parse_generics(c);
    if (!generics) return std::nullopt;
    def.generics = std::move(*generics);

    // Where the clause stands depends on the kind of definition, so each branch calls this at its
    // own point. A missing clause is a success. It has to run after def.generics is assigned,
    // since that assignment would overwrite the clause.
    auto parse_where = [&]() -> bool {
        if (!peek_keyword(c, "where")) return true;
        auto where_clause = parse_where_clause(c);
        if (!where_clause) return false;
        def.generics.where_clause = std::move(*where_clause);
        return true;
    };

    if (keyword == "struct") {
        StructBody body;
        // A tuple struct has its clause between the fields and the semicolon: `struct A<T>(T)
        // where T: B;`. The other forms have it before the body.
        if (std::optional<TakenGroup> parens = take_group(c, tokens::Delimiter::Parenthesis)) {
            auto fields = parse_unnamed_fields(*parens);
            if (!fields) return std::nullopt;
            body.fields = FieldList{std::move(*fields)};
            if (!parse_where()) return std::nullopt;
            if (!peek_char(c, ';')) return fail_expected(c, "`;`");
            body.semi = take_op(c, 1);
        } else {
            if (!parse_where()) return std::nullopt;
            if (std::optional<TakenGroup> braces = take_group(c, tokens::Delimiter::Brace)) {
                auto fields = parse_named_fields(*braces);
                if (!fields) return std::nullopt;
                body.fields = FieldList{std::move(*fields)};
            } else if (peek_char(c, ';')) {
                // A unit struct: `fields` is left as StructBody sets it up.
                body.semi = take_op(c, 1);
            } else {
                // Once a where clause has been read, neither `where` nor `(` can follow, so the
                // message offers less.
                return fail_expected(c, def.generics.where_clause ? "`{` or `;`" : "one of: `where`, `{`, `(`, `;`");
            }
        }
        def.body = std::move(body);
    } else if (keyword == "enum") {
        if (!parse_where()) return std::nullopt;
        std::optional<TakenGroup> braces = take_group(c, tokens::Delimiter::Brace);
        if (!braces) return fail_expected(c, "`{`");
        EnumBody body{delim_of(*braces->group), {}};
        if (!parse_list_to_end(braces->contents, body.variants, "`,` or `}`",
                               [this](ParseCursor& at) { return parse_variant(at); })) {
            return std::nullopt;
        }
        def.body = std::move(body);
    } else {
        // `union` is the one keyword left: the check near the top has refused everything else.
        if (!parse_where()) return std::nullopt;
        std::optional<TakenGroup> braces = take_group(c, tokens::Delimiter::Brace);
        if (!braces) return fail_expected(c, "`{`");
        auto fields = parse_named_fields(*braces);
        if (!fields) return std::nullopt;
        def.body = UnionBody{std::move(*fields)};
    }
    // The cursor must hold one definition and nothing more. Tokens after it are an error, so this
    // cannot read one item out of a longer list.
    if (!expect_end(c)) return std::nullopt;
    return def;
}

// The one build of the copy, move and destructor of these nodes' sum types.
template struct NodeVariant<VisInherited, VisPublic, VisRestricted, VisGroup>;
template struct NodeVariant<FieldsUnit, FieldsNamed, FieldsUnnamed>;
template struct NodeVariant<StructBody, EnumBody, UnionBody>;

}  // namespace syntax
