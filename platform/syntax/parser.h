// The recursive-descent parser behind parse.h (internal to the syntax layer).
//
// Every parse function reads from a ParseCursor and returns the node, or
// nullopt after recording the first error. Recursion is bounded: going
// deeper than max_nesting_depth, or using more than max_parse_stack_bytes of
// stack, records "nesting too deep" and unwinds, and
// that error is replaced by no fallback but one: an array length or a
// discriminant too deep to structure is kept as its tokens.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/syntax/parse_cursor.h"
#include "platform/syntax/parse_limits.h"
#include "platform/syntax/separated_list.h"
#include "platform/syntax/token_nodes.h"
#include "platform/tokens/spanned_error.h"
#include "platform/tokens/token.h"

namespace syntax {

// The nodes are named here only; each parse_*.cpp includes the categories
// it builds.
struct AngleBracketedArguments;
struct AttributeNode;
struct BoundLifetimes;
struct BoundNode;
struct DefinitionNode;
struct ExprNode;
struct FieldNode;
struct FieldsNamed;
struct FieldsUnnamed;
struct GenericArgument;
struct GenericParamNode;
struct GenericsNode;
struct LifetimeNode;
struct LifetimeParamNode;
struct LiteralNode;
struct MetaItem;
struct MetaListEntry;
struct ParenthesizedArguments;
struct PathExprNode;
struct PathNode;
struct PathSegmentNode;
struct ReturnType;
struct TraitBound;
struct TypeNode;
struct TypePathNode;
struct VariantNode;
struct VisibilityNode;
struct WhereClauseNode;
struct WherePredicateNode;

// A node read from inside an invisible group, with the group's delimiters.
template <class T>
struct Grouped {
    DelimToken group;
    T node;
};

// A group the parser moved past, and a cursor over its contents.
struct TakenGroup {
    const tokens::Group* group;
    ParseCursor contents;
};

// A part that the source may leave out: `failed` when reading it recorded
// an error; otherwise the part, or nothing when the source has none.
template <class T>
struct OptionalPart {
    bool failed = false;
    std::optional<T> part;
};

// Which arguments a path segment may carry.
enum class PathStyle {
    Mod,         // identifiers only, any keyword
    Type,        // `<...>` directly, `::<...>`, and `(...) -> T`
    Expression,  // `::<...>` only
};

// The current stack position, to measure how much a parse has used.
std::uintptr_t stack_position();

class Parser {
public:
    std::optional<tokens::SpannedError> error;

    // --- token-level helpers
    const tokens::Ident* peek_ident(const ParseCursor& c, std::size_t n = 0) const;
    bool peek_keyword(const ParseCursor& c, std::string_view word, std::size_t n = 0) const;
    const tokens::Punct* peek_punct(const ParseCursor& c, std::size_t n = 0) const;
    bool peek_char(const ParseCursor& c, char ch, std::size_t n = 0) const;
    // A multi-character operator written joint (`::`, `->`, `..=`).
    bool peek_op(const ParseCursor& c, std::string_view op, std::size_t n = 0) const;
    // `ch` alone, not the start of the given longer operators.
    bool peek_single(const ParseCursor& c, char ch) const;
    bool peek_lifetime(const ParseCursor& c, std::size_t n = 0) const;
    const tokens::Group* peek_group(const ParseCursor& c, tokens::Delimiter d) const;  // None groups entered
    const tokens::Group* peek_raw_group(const ParseCursor& c, tokens::Delimiter d) const;

    // A macro fragment: `group`, the invisible group at `c`, parsed whole by
    // `parse`. On success `c` steps over the group and the node comes with
    // the group's delimiters. Otherwise `c` stays where it was and the error
    // is taken back, unless nesting ran too deep (see depth_exceeded()).
    template <class Parse>
    auto parse_whole_group(ParseCursor& c, const tokens::Group& group, Parse parse)
        -> std::optional<Grouped<typename std::invoke_result_t<Parse, ParseCursor&>::value_type>> {
        ParseCursor inner = c.contents();
        auto saved = error;
        auto node = parse(inner);
        if (node && inner.at_end()) {
            c.bump();
            return Grouped<typename decltype(node)::value_type>{delim_of(group), std::move(*node)};
        }
        if (!depth_exceeded()) error = saved;
        return std::nullopt;
    }

    // The group with delimiter `d` at `c`, None groups entered first: `c`
    // moves past it. Nothing, and `c` unmoved, when another token is next.
    std::optional<TakenGroup> take_group(ParseCursor& c, tokens::Delimiter d);

    // A list of `value separator value ...`, appended to `list`: while
    // `at_value(c)` holds, a value read by `parse`, then the separator if it
    // follows; the list ends after a value without one. A trailing separator
    // is kept. False when a value fails (the error is recorded).
    template <class T, class AtValue, class Parse>
    bool parse_separated(ParseCursor& c, SeparatedList<T>& list, char separator, AtValue at_value, Parse parse) {
        while (at_value(c)) {
            std::optional<T> value = parse(c);
            if (!value) return false;
            list.pairs.push_back({std::move(*value), std::nullopt});
            if (!peek_char(c, separator)) break;
            list.pairs.back().separator = take_op(c, 1);
        }
        return true;
    }
    // A comma list up to a `>`, which is next afterwards but not taken; an
    // error when anything else ends it.
    template <class T, class Parse>
    bool parse_list_before_gt(ParseCursor& c, SeparatedList<T>& list, Parse parse) {
        auto before_gt = [this](const ParseCursor& at) { return !peek_char(at, '>'); };
        if (!parse_separated(c, list, ',', before_gt, parse)) return false;
        if (peek_char(c, '>')) return true;
        fail_expected(c, "`,` or `>`");
        return false;
    }
    // A comma list filling the rest of `c` (a group's contents); anything
    // left after it is an error naming `expected`.
    template <class T, class Parse>
    bool parse_list_to_end(ParseCursor& c, SeparatedList<T>& list, std::string_view expected, Parse parse) {
        auto not_at_end = [](const ParseCursor& at) { return !at.at_end(); };
        if (!parse_separated(c, list, ',', not_at_end, parse)) return false;
        if (c.at_end()) return true;
        fail_expected(c, expected);
        return false;
    }

    tokens::Ident take_ident(ParseCursor& c);  // caller has peeked it
    PunctToken take_op(ParseCursor& c, std::size_t chars);
    // Appends the token at the position (None groups entered) to `out` and
    // moves past it; false, with nothing taken, at the end.
    bool take_token(ParseCursor& c, tokens::TokenStream& out);

    std::optional<tokens::Ident> expect_keyword(ParseCursor& c, std::string_view word);
    std::optional<PunctToken> expect_op(ParseCursor& c, std::string_view op);
    std::optional<tokens::Ident> expect_ident(ParseCursor& c);  // not a reserved keyword
    bool expect_end(const ParseCursor& c);

    // Records "expected <what>" at the next token, or "unexpected end of
    // input, expected <what>" at the end. Always returns nullopt.
    std::nullopt_t fail_expected(const ParseCursor& c, std::string_view what);
    std::nullopt_t fail_at(tokens::Span span, std::string message);

    // --- nesting
    struct DepthGuard {
        Parser& parser;
        bool ok;
        explicit DepthGuard(Parser& p, const ParseCursor& c);
        ~DepthGuard() { --parser.depth_; }
    };
    bool depth_exceeded() const { return depth_exceeded_; }

    // --- attributes, visibility
    std::optional<std::vector<AttributeNode>> parse_outer_attributes(ParseCursor& c);
    std::optional<AttributeNode> parse_attribute(ParseCursor& c);
    std::optional<VisibilityNode> parse_visibility(ParseCursor& c);
    std::optional<LifetimeNode> parse_lifetime(ParseCursor& c);

    // --- paths
    std::optional<PathNode> parse_path(ParseCursor& c, PathStyle style);
    // Continues a path whose first segment (and leading `::`) is parsed.
    std::optional<PathNode> parse_path_rest(ParseCursor& c, PathStyle style, PathNode path);
    std::optional<PathSegmentNode> parse_path_segment(ParseCursor& c, PathStyle style);
    std::optional<AngleBracketedArguments> parse_angle_arguments(ParseCursor& c, std::optional<PunctToken> colon2);
    std::optional<GenericArgument> parse_generic_argument(ParseCursor& c);
    std::optional<ParenthesizedArguments> parse_parenthesized_arguments(ParseCursor& c);
    // `-> T`, or nothing when no `->` follows.
    OptionalPart<ReturnType> parse_return_type(ParseCursor& c);
    // `<T as Tr>::rest` or `<T>::rest`; the `<` is next.
    std::optional<TypePathNode> parse_qualified_path(ParseCursor& c, PathStyle style);
    std::optional<PathExprNode> parse_expr_path(ParseCursor& c);
    bool peek_path_start(const ParseCursor& c) const;

    // --- bounds
    std::optional<BoundNode> parse_bound(ParseCursor& c);
    // `A + B + 'a`; empty and trailing `+` accepted; only one when !allow_plus.
    std::optional<SeparatedList<BoundNode>> parse_bounds(ParseCursor& c, bool allow_plus);
    std::optional<SeparatedList<LifetimeNode>> parse_lifetime_bounds(ParseCursor& c);
    std::optional<BoundLifetimes> parse_bound_lifetimes(ParseCursor& c);
    bool peek_bound_start(const ParseCursor& c) const;
    // `dyn` starting a trait object (not a path named `dyn`).
    bool peek_dyn(const ParseCursor& c) const;

    // --- types
    std::optional<TypeNode> parse_type(ParseCursor& c, bool allow_plus);
    // The type a parsed path begins: a macro type (`t!(...)`), a bare trait
    // object (`Tr + Send`, when `allow_plus`) or the path type itself.
    std::optional<TypeNode> parse_type_after_path(ParseCursor& c, TypePathNode path, bool allow_plus);

    // --- expressions
    std::optional<ExprNode> parse_expr(ParseCursor& c);
    // An expression running to the end of `c` (or to a `,`), or verbatim
    // tokens if it does not parse or nests too deep.
    std::optional<ExprNode> parse_expr_or_verbatim(ParseCursor& c, bool stop_at_comma);
    // Const parameter defaults and const arguments: a literal, `-literal`,
    // a block or a path.
    std::optional<ExprNode> parse_const_value(ParseCursor& c);

    // --- generics
    std::optional<GenericsNode> parse_generics(ParseCursor& c);
    std::optional<GenericParamNode> parse_generic_param(ParseCursor& c);
    std::optional<WhereClauseNode> parse_where_clause(ParseCursor& c);
    std::optional<WherePredicateNode> parse_where_predicate(ParseCursor& c);
    // Predicates up to the end, a `{` group or a `;`.
    std::optional<SeparatedList<WherePredicateNode>> parse_where_predicates(ParseCursor& c);

    // --- items
    std::optional<DefinitionNode> parse_definition(ParseCursor& c);
    std::optional<FieldsNamed> parse_named_fields(const TakenGroup& braces);
    std::optional<FieldsUnnamed> parse_unnamed_fields(const TakenGroup& parens);
    std::optional<VariantNode> parse_variant(ParseCursor& c);

    // --- attribute arguments
    std::optional<MetaItem> parse_meta_after_path(ParseCursor& c, PathNode path);
    std::optional<MetaListEntry> parse_meta_entry(ParseCursor& c);
    std::optional<LiteralNode> parse_literal(ParseCursor& c);
    // The value after `key =`: a literal, also one alone in an invisible
    // group (`$l:literal`, `$e:expr`); any other such group is kept as a
    // NonLiteralValue, which no reader takes as a value.
    std::optional<LiteralNode> parse_meta_value(ParseCursor& c);
    bool peek_literal(const ParseCursor& c) const;

private:
    std::optional<TraitBound> parse_trait_bound_inner(ParseCursor& c);
    std::optional<LifetimeParamNode> parse_lifetime_param(ParseCursor& c);
    // A field: attributes, visibility, then `name: Type` or just the type.
    std::optional<FieldNode> parse_field(ParseCursor& c, bool named);
    // Counts a node that wraps the previous one (`a.b.c`, `a + b + c`),
    // so that long chains cannot build a tree too deep to print or free.
    bool note_chain(int& links, const ParseCursor& c);
    std::optional<TypeNode> parse_type_inner(ParseCursor& c, bool allow_plus);
    std::optional<TypeNode> parse_bare_fn(ParseCursor& c, std::optional<BoundLifetimes> lifetimes);
    std::optional<TypeNode> parse_trait_object_after(ParseCursor& c, std::optional<tokens::Ident> dyn_token,
                                                     SeparatedList<BoundNode> bounds, bool allow_plus);
    std::optional<ExprNode> parse_binary(ParseCursor& c, int min_precedence);
    std::optional<ExprNode> parse_unary(ParseCursor& c);
    std::optional<ExprNode> parse_postfix(ParseCursor& c, ExprNode base);
    std::optional<ExprNode> parse_primary(ParseCursor& c);
    std::optional<ExprNode> parse_group_expr(const TakenGroup& group);

    int depth_ = 0;
    bool depth_exceeded_ = false;
    // Where the stack stood when the parse began.
    std::uintptr_t stack_base_ = stack_position();
};

// A keyword that can never be an identifier of a path segment
// (`self`, `super`, `crate`, `Self` excluded).
bool is_reserved_word(std::string_view word);

}  // namespace syntax
