// Definitions (struct, enum, union), their fields and variants, attributes,
// visibility, generics and where-clauses.
#include "platform/syntax/parser.h"

namespace syntax {

// ---------------------------------------------------------------------------
// Attributes and visibility

std::optional<std::vector<AttributeNode>> Parser::parse_outer_attributes(ParseCursor& c) {
    std::vector<AttributeNode> attrs;
    while (peek_char(c, '#')) {
        const tokens::TokenTree* next = c.peek_token(1);
        if (!next || !next->group() || next->group()->delimiter != tokens::Delimiter::Bracket) break;
        auto attr = parse_attribute(c);
        if (!attr) return std::nullopt;
        attrs.push_back(std::move(*attr));
    }
    return attrs;
}

std::optional<AttributeNode> Parser::parse_attribute(ParseCursor& c) {
    AttributeNode attr;
    attr.pound = take_op(c, 1);
    std::optional<TakenGroup> brackets = take_group(c, tokens::Delimiter::Bracket);
    if (!brackets) return fail_expected(c, "`[`");
    attr.bracket = delim_of(*brackets->group);
    ParseCursor inner = brackets->contents;
    if (brackets->group->stream.size() == 1) {
        // `#[$m]`: a `$m:meta` fragment arrives in an invisible group.
        const tokens::Group* meta = brackets->group->stream.trees.front().group();
        if (meta && meta->delimiter == tokens::Delimiter::None) {
            attr.meta_group = delim_of(*meta);
            inner = inner.contents();
        }
    }
    if (inner.at_end()) return fail_expected(inner, "attribute path");
    auto path = parse_path(inner, PathStyle::Mod);
    if (!path) return std::nullopt;
    attr.path = std::move(*path);
    attr.rest = inner.rest();
    return attr;
}

std::optional<VisibilityNode> Parser::parse_visibility(ParseCursor& c) {
    if (const tokens::Group* group = peek_raw_group(c, tokens::Delimiter::None)) {
        // `$vis` from a macro: the group may hold a visibility, be empty, or
        // hold something else entirely (a type), which is not ours to take.
        DepthGuard guard(*this, c);
        if (!guard.ok) return std::nullopt;
        auto fragment = parse_whole_group(c, *group, [this](ParseCursor& inner) { return parse_visibility(inner); });
        if (fragment) return VisibilityNode{VisGroup{fragment->group, std::move(fragment->node)}};
        if (depth_exceeded()) return std::nullopt;
        return VisibilityNode{VisInherited{}};
    }
    if (!peek_keyword(c, "pub")) return VisibilityNode{VisInherited{}};
    tokens::Ident pub_token = take_ident(c);
    if (const tokens::Group* group = peek_group(c, tokens::Delimiter::Parenthesis)) {
        // `pub (A, B)` in a tuple struct is `pub` and a tuple type: only
        // `crate`, `self`, `super` or `in path` make a restriction.
        ParseCursor inner = c.entered().contents();
        bool single_word =
            (peek_keyword(inner, "crate") || peek_keyword(inner, "self") || peek_keyword(inner, "super")) &&
            inner.peek_token(1) == nullptr;
        bool in_path = peek_keyword(inner, "in");
        if (single_word || in_path) {
            c = c.entered();
            c.bump();
            VisRestricted restricted{std::move(pub_token), delim_of(*group), std::nullopt, {}};
            if (in_path) restricted.in_token = take_ident(inner);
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
// Generics

std::optional<GenericParamNode> Parser::parse_generic_param(ParseCursor& c) {
    ParseCursor start = c;
    auto attrs = parse_outer_attributes(c);
    if (!attrs) return std::nullopt;
    if (peek_lifetime(c)) {
        c = start;
        auto param = parse_lifetime_param(c);
        if (!param) return std::nullopt;
        return GenericParamNode{std::move(*param)};
    }
    if (peek_keyword(c, "const")) {
        ConstParamNode param;
        param.attrs = std::move(*attrs);
        param.const_token = take_ident(c);
        auto ident = expect_ident(c);
        if (!ident) return std::nullopt;
        param.ident = std::move(*ident);
        if (!peek_single(c, ':')) return fail_expected(c, "`:`");
        param.colon = take_op(c, 1);
        auto ty = parse_type(c, false);
        if (!ty) return std::nullopt;
        param.ty = std::move(*ty);
        if (peek_single(c, '=')) {
            param.eq = take_op(c, 1);
            auto value = parse_const_value(c);
            if (!value) return std::nullopt;
            param.default_value = std::move(*value);
        }
        return GenericParamNode{std::move(param)};
    }
    TypeParamNode param;
    param.attrs = std::move(*attrs);
    auto ident = expect_ident(c);
    if (!ident) return std::nullopt;
    param.ident = std::move(*ident);
    if (peek_single(c, ':')) {
        param.colon = take_op(c, 1);
        auto bounds = parse_bounds(c, true);
        if (!bounds) return std::nullopt;
        param.bounds = std::move(*bounds);
    }
    if (peek_single(c, '=')) {
        param.eq = take_op(c, 1);
        auto ty = parse_type(c, true);
        if (!ty) return std::nullopt;
        param.default_type = std::move(*ty);
    }
    return GenericParamNode{std::move(param)};
}

std::optional<GenericsNode> Parser::parse_generics(ParseCursor& c) {
    GenericsNode generics;
    if (!peek_char(c, '<')) return generics;
    generics.lt = take_op(c, 1);
    if (!parse_list_before_gt(c, generics.params, [this](ParseCursor& at) { return parse_generic_param(at); })) {
        return std::nullopt;
    }
    generics.gt = take_op(c, 1);
    return generics;
}

std::optional<WherePredicateNode> Parser::parse_where_predicate(ParseCursor& c) {
    if (peek_lifetime(c)) {
        PredicateLifetime predicate;
        auto lifetime = parse_lifetime(c);
        if (!lifetime) return std::nullopt;
        predicate.lifetime = std::move(*lifetime);
        if (!peek_single(c, ':')) return fail_expected(c, "`:`");
        predicate.colon = take_op(c, 1);
        auto bounds = parse_lifetime_bounds(c);
        if (!bounds) return std::nullopt;
        predicate.bounds = std::move(*bounds);
        return WherePredicateNode{std::move(predicate)};
    }
    PredicateType predicate;
    if (peek_keyword(c, "for")) {
        auto lifetimes = parse_bound_lifetimes(c);
        if (!lifetimes) return std::nullopt;
        predicate.lifetimes = std::move(*lifetimes);
    }
    auto ty = parse_type(c, false);
    if (!ty) return std::nullopt;
    predicate.bounded_ty = std::move(*ty);
    if (peek_single(c, '=')) return fail_at(c.next_span(), "equality constraints are not supported in where clauses");
    if (!peek_single(c, ':')) return fail_expected(c, "`:`");
    predicate.colon = take_op(c, 1);
    auto bounds = parse_bounds(c, true);
    if (!bounds) return std::nullopt;
    predicate.bounds = std::move(*bounds);
    return WherePredicateNode{std::move(predicate)};
}

std::optional<SeparatedList<WherePredicateNode>> Parser::parse_where_predicates(ParseCursor& c) {
    SeparatedList<WherePredicateNode> predicates;
    auto at_predicate = [this](const ParseCursor& at) {
        return !at.at_end() && !peek_group(at, tokens::Delimiter::Brace) && !peek_char(at, ';');
    };
    if (!parse_separated(c, predicates, ',', at_predicate,
                         [this](ParseCursor& at) { return parse_where_predicate(at); })) {
        return std::nullopt;
    }
    return predicates;
}

std::optional<WhereClauseNode> Parser::parse_where_clause(ParseCursor& c) {
    auto where_token = expect_keyword(c, "where");
    if (!where_token) return std::nullopt;
    auto predicates = parse_where_predicates(c);
    if (!predicates) return std::nullopt;
    return WhereClauseNode{std::move(*where_token), std::move(*predicates)};
}

// ---------------------------------------------------------------------------
// Fields, variants, definitions

std::optional<FieldNode> Parser::parse_field(ParseCursor& c, bool named) {
    FieldNode field;
    auto attrs = parse_outer_attributes(c);
    if (!attrs) return std::nullopt;
    field.attrs = std::move(*attrs);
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
    if (std::optional<TakenGroup> braces = take_group(c, tokens::Delimiter::Brace)) {
        auto fields = parse_named_fields(*braces);
        if (!fields) return std::nullopt;
        variant.fields = FieldList{std::move(*fields)};
    } else if (std::optional<TakenGroup> parens = take_group(c, tokens::Delimiter::Parenthesis)) {
        auto fields = parse_unnamed_fields(*parens);
        if (!fields) return std::nullopt;
        variant.fields = FieldList{std::move(*fields)};
    }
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
    bool is_union = peek_keyword(c, "union") && peek_ident(c, 1) != nullptr;
    if (!peek_keyword(c, "struct") && !peek_keyword(c, "enum") && !is_union) {
        return fail_expected(c, "one of: `struct`, `enum`, `union`");
    }
    def.keyword = SyntaxToken{take_ident(c)};
    const std::string& keyword = def.keyword.token.text;
    auto ident = expect_ident(c);
    if (!ident) return std::nullopt;
    def.ident = std::move(*ident);
    auto generics = parse_generics(c);
    if (!generics) return std::nullopt;
    def.generics = std::move(*generics);

    auto parse_where = [&]() -> bool {
        if (!peek_keyword(c, "where")) return true;
        auto where_clause = parse_where_clause(c);
        if (!where_clause) return false;
        def.generics.where_clause = std::move(*where_clause);
        return true;
    };

    if (keyword == "struct") {
        StructBody body;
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
                body.semi = take_op(c, 1);
            } else {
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
        if (!parse_where()) return std::nullopt;
        std::optional<TakenGroup> braces = take_group(c, tokens::Delimiter::Brace);
        if (!braces) return fail_expected(c, "`{`");
        auto fields = parse_named_fields(*braces);
        if (!fields) return std::nullopt;
        def.body = UnionBody{std::move(*fields)};
    }
    if (!expect_end(c)) return std::nullopt;
    return def;
}

}  // namespace syntax
