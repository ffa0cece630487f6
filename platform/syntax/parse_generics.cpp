// Generic parameters and where-clauses.
#include "platform/syntax/generics_nodes.h"
#include "platform/syntax/node_variant_build.h"
#include "platform/syntax/parser.h"

namespace syntax {

// The attributes are read before the parameter's kind can be known. What follows them then
// decides: a lifetime, the word `const`, or else the name of a type parameter.
std::optional<GenericParamNode> Parser::parse_generic_param(ParseCursor& c) {
    ParseCursor start = c;
    auto attrs = parse_outer_attributes(c);
    if (!attrs) return std::nullopt;
    if (peek_lifetime(c)) {
        // Goes back to before the attributes and drops those read above, so that
        // parse_lifetime_param starts from the whole parameter.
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
        // peek_single refuses the first half of `::`, so a path separator is not taken for the
        // colon before the type.
        if (!peek_single(c, ':')) return fail_expected(c, "`:`");
        param.colon = take_op(c, 1);
        auto ty = parse_type(c, false);
        if (!ty) return std::nullopt;
        param.ty = std::move(*ty);
        if (peek_single(c, '=')) {
            param.eq = take_op(c, 1);
            // parse_expr would not do here: in `<const N: usize = 3>` it would take the closing
            // `>` for a comparison and look for a right operand.
            auto value = parse_const_value(c);
            if (!value) return std::nullopt;
            param.default_value = std::move(*value);
        }
        return GenericParamNode{std::move(param)};
    }
    // Whatever is neither a lifetime nor `const` has to start with a name; expect_ident reports an
    // error for a reserved word or another token.
    TypeParamNode param;
    param.attrs = std::move(*attrs);
    auto ident = expect_ident(c);
    if (!ident) return std::nullopt;
    param.ident = std::move(*ident);
    // Bounds and default are both optional but come in this order, as in `T: Clone = u8`.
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

// Without a `<` the result is an empty node and the cursor does not move, so this can be called
// where generics are optional. nullopt means that an error was found inside the brackets.
std::optional<GenericsNode> Parser::parse_generics(ParseCursor& c) {
    GenericsNode generics;
    if (!peek_char(c, '<')) return generics;
    generics.lt = take_op(c, 1);
    if (!parse_list_before_gt(c, generics.params, [this](ParseCursor& at) { return parse_generic_param(at); })) {
        return std::nullopt;
    }
    // take_op does not check which character it takes. It relies on parse_list_before_gt having
    // succeeded with the cursor at the `>`. Just one character is taken, so the second `>` of a
    // `>>` stays for the enclosing list.
    generics.gt = take_op(c, 1);
    return generics;
}

// Reads one predicate, either `'a: 'b` or a type with bounds such as `for<'x> F: Fn(&'x u8)`. The
// trailing comma is left for the list.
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
    // A leading `for<...>` is stored with the predicate, so it has to be taken before parse_type
    // sees the type.
    if (peek_keyword(c, "for")) {
        auto lifetimes = parse_bound_lifetimes(c);
        if (!lifetimes) return std::nullopt;
        predicate.lifetimes = std::move(*lifetimes);
    }
    auto ty = parse_type(c, false);
    if (!ty) return std::nullopt;
    predicate.bounded_ty = std::move(*ty);
    // Tested before the colon so that `T::Item = u8` gets a message of its own instead of
    // "expected `:`".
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
    // A predicate can start anywhere but at the end, at a `{` that opens a body or at a `;`. This
    // lets the list in `where T: A, {` end after its trailing comma.
    auto at_predicate = [this](const ParseCursor& at) {
        return !at.at_end() && !peek_group(at, tokens::Delimiter::Brace) && !peek_char(at, ';');
    };
    if (!parse_separated(c, predicates, ',', at_predicate,
                         [this](ParseCursor& at) { return parse_where_predicate(at); })) {
        return std::nullopt;
    }
    return predicates;
}

// The `where` is required here and its absence is recorded as an error, so a caller for which the
// clause is optional has to peek first.
std::optional<WhereClauseNode> Parser::parse_where_clause(ParseCursor& c) {
    auto where_token = expect_keyword(c, "where");
    if (!where_token) return std::nullopt;
    auto predicates = parse_where_predicates(c);
    if (!predicates) return std::nullopt;
    return WhereClauseNode{std::move(*where_token), std::move(*predicates)};
}

// The one build of the copy, move and destructor of these nodes' sum types.
template struct NodeVariant<TypeParamNode, LifetimeParamNode, ConstParamNode>;
template struct NodeVariant<PredicateType, PredicateLifetime>;

}  // namespace syntax
