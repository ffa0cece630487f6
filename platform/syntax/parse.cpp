// Entry points of the parser.
#include "platform/syntax/parse.h"

#include "platform/syntax/parser.h"

namespace syntax {

namespace {

// Runs `parse` over the whole stream; leftover tokens are an error.
template <class T, class F>
ParseResult<T> parse_all(const tokens::TokenStream& input, tokens::Span end_span, F parse) {
    // Each call gets its own Parser, so the error read below can only come from this parse. The
    // buffer is declared ahead of the cursor taken from it and outlives it. The rule passed in
    // does the reading; this function adds the checks shared by the entry points below.
    Parser parser;
    const TokenBuffer buffer(input);
    ParseCursor cursor = buffer.begin(end_span);
    std::optional<T> node = parse(parser, cursor);
    // The end check runs only when the rule gave a node, so a failure inside the rule keeps its
    // own error. A node followed by further tokens is dropped, since a partial parse counts as a
    // failure.
    if (node && !parser.expect_end(cursor)) node.reset();
    if (!node) {
        // The error recorded by the parser wins, because it names the offending token. The general
        // message covers a rule that returned nothing without recording one; it uses end_span for
        // both of its ends.
        if (parser.error) return *parser.error;
        return tokens::SpannedError{"could not parse the input", end_span, end_span};
    }
    return std::move(*node);
}

template <class T, class F>
ParseResult<T> parse_all(const tokens::TokenStream& input, F parse) {
    // Errors at the end of the input point at its last token. Callers that know a better place for
    // an empty input, such as a closing bracket, use the overload above.
    return parse_all<T>(input, last_token_span(input), parse);
}

}  // namespace

ParseResult<DefinitionNode> parse_definition(const tokens::TokenStream& input) {
    return parse_all<DefinitionNode>(input, [](Parser& p, ParseCursor& c) { return p.parse_definition(c); });
}

template <>
ParseResult<PathNode> parse_tokens_as<PathNode>(const tokens::TokenStream& input) {
    return parse_all<PathNode>(input, [](Parser& p, ParseCursor& c) -> std::optional<PathNode> {
        // Checked before parse_path so that input which cannot begin a path is reported as a
        // missing path. The lambda spells out its return type because its two returns need not
        // have the same one.
        if (!p.peek_path_start(c)) return p.fail_expected(c, "path");
        return p.parse_path(c, PathStyle::Type);
    });
}

template <>
ParseResult<PathExprNode> parse_tokens_as<PathExprNode>(const tokens::TokenStream& input) {
    return parse_all<PathExprNode>(input, [](Parser& p, ParseCursor& c) { return p.parse_expr_path(c); });
}

template <>
ParseResult<TypeNode> parse_tokens_as<TypeNode>(const tokens::TokenStream& input) {
    // The `true` lets the type contain `+` at its top level, so `dyn A + Send` is read whole
    // instead of leaving `+ Send` for the end check to refuse.
    return parse_all<TypeNode>(input, [](Parser& p, ParseCursor& c) { return p.parse_type(c, true); });
}

template <>
ParseResult<TypePathNode> parse_tokens_as<TypePathNode>(const tokens::TokenStream& input) {
    return parse_all<TypePathNode>(input, [](Parser& p, ParseCursor& c) -> std::optional<TypePathNode> {
        // A leading `<` means a qualified path such as `<T as Tr>::X`, whose rule builds the whole
        // node. Other input must start a plain path, which is wrapped below with an empty first
        // member.
        if (p.peek_char(c, '<')) return p.parse_qualified_path(c, PathStyle::Type);
        if (!p.peek_path_start(c)) return p.fail_expected(c, "path");
        auto path = p.parse_path(c, PathStyle::Type);
        if (!path) return std::nullopt;
        return TypePathNode{std::nullopt, std::move(*path)};
    });
}

template <>
ParseResult<LifetimeNode> parse_tokens_as<LifetimeNode>(const tokens::TokenStream& input) {
    return parse_all<LifetimeNode>(input, [](Parser& p, ParseCursor& c) { return p.parse_lifetime(c); });
}

template <>
ParseResult<SeparatedList<LifetimeNode>> parse_tokens_as<SeparatedList<LifetimeNode>>(
    const tokens::TokenStream& input) {
    return parse_all<SeparatedList<LifetimeNode>>(
        input, [](Parser& p, ParseCursor& c) -> std::optional<SeparatedList<LifetimeNode>> {
            // One or more: a lifetime is required first and after every `+`.
            SeparatedList<LifetimeNode> list;
            // This predicate tells parse_separated that another element always follows, so
            // parse_lifetime runs even at the end of input. For `'a +` it runs once more after the
            // `+`, finds nothing and fails; an empty input fails the same way on the first
            // element.
            auto always = [](const ParseCursor&) { return true; };
            if (!p.parse_separated(c, list, '+', always, [&p](ParseCursor& at) { return p.parse_lifetime(at); })) {
                return std::nullopt;
            }
            return list;
        });
}

template <>
ParseResult<WherePredicateNode> parse_tokens_as<WherePredicateNode>(const tokens::TokenStream& input) {
    return parse_all<WherePredicateNode>(input, [](Parser& p, ParseCursor& c) { return p.parse_where_predicate(c); });
}

template <>
ParseResult<SeparatedList<WherePredicateNode>> parse_tokens_as<SeparatedList<WherePredicateNode>>(
    const tokens::TokenStream& input) {
    return parse_all<SeparatedList<WherePredicateNode>>(
        input, [](Parser& p, ParseCursor& c) { return p.parse_where_predicates(c); });
}

template <>
ParseResult<WhereClauseNode> parse_tokens_as<WhereClauseNode>(const tokens::TokenStream& input) {
    return parse_all<WhereClauseNode>(input, [](Parser& p, ParseCursor& c) { return p.parse_where_clause(c); });
}

template <>
ParseResult<GenericsNode> parse_tokens_as<GenericsNode>(const tokens::TokenStream& input) {
    return parse_all<GenericsNode>(input, [](Parser& p, ParseCursor& c) -> std::optional<GenericsNode> {
        // Only the `<...>` part is read here, and its absence is no failure, so `where T: A` alone
        // is accepted. Anything else left after it is refused by the end check in parse_all.
        auto generics = p.parse_generics(c);
        if (!generics) return std::nullopt;
        if (p.peek_keyword(c, "where")) {
            auto where_clause = p.parse_where_clause(c);
            if (!where_clause) return std::nullopt;
            // The clause is stored in the generics node, so callers get one node for both parts.
            // Without the keyword the member stays as parse_generics left it.
            generics->where_clause = std::move(*where_clause);
        }
        return generics;
    });
}

ParseResult<PathNode> parse_mod_style_path(const tokens::TokenStream& input) {
    return parse_all<PathNode>(input, [](Parser& p, ParseCursor& c) -> std::optional<PathNode> {
        // Either a leading `::` or an identifier may open the path; testing both first makes the
        // error ask for an identifier.
        if (!p.peek_op(c, "::") && !p.peek_ident(c)) return p.fail_expected(c, "identifier");
        return p.parse_path(c, PathStyle::Mod);
    });
}

ParseResult<MetaItem> parse_attribute_meta(const AttributeNode& attr) {
    // For a bare `#[name]` the rest is empty and has no last token, so the closing bracket's span
    // is used instead. For `#[name =]` the missing value is reported at the `=`. The path was
    // already read by parse_attribute and is passed by value, leaving `attr` unchanged.
    return parse_all<MetaItem>(attr.rest, attr.rest.empty() ? attr.bracket.close_span : last_token_span(attr.rest),
                               [&attr](Parser& p, ParseCursor& c) { return p.parse_meta_after_path(c, attr.path); });
}

ParseResult<tokens::TokenStream> parse_attribute_args(const AttributeNode& attr) {
    return parse_all<tokens::TokenStream>(
        attr.rest, attr.rest.empty() ? attr.bracket.close_span : last_token_span(attr.rest),
        [](Parser& p, ParseCursor& c) -> std::optional<tokens::TokenStream> {
            // The group must be the first thing after the path: `#[repr]` and `#[repr = 1]` fail
            // here, while `#[repr(C) x]` passes and is then refused by the end check because of
            // `x`.
            std::optional<TakenGroup> parens = p.take_group(c, tokens::Delimiter::Parenthesis);
            if (!parens) return p.fail_expected(c, "parenthesized arguments");
            // The inner tokens are copied out unparsed; what they mean is left to the caller.
            return parens->group->stream;
        });
}

}  // namespace syntax
