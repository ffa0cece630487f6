// Paths: mod-style, type-style and expression-style, qualified paths and
// generic arguments.
#include "platform/syntax/node_variant_build.h"
#include "platform/syntax/parser.h"
#include "platform/syntax/path_nodes.h"

namespace syntax {

namespace {

bool is_segment_ident(const tokens::Ident& ident, PathStyle style) {
    // Mod paths take any identifier, reserved or not. The other styles refuse reserved words
    // unless written raw, as in `r#type`.
    return style == PathStyle::Mod || ident.raw || !is_reserved_word(ident.text);
}

}  // namespace

bool Parser::peek_path_start(const ParseCursor& c) const {
    // `::` takes up two tokens, so the identifier after it is at offset 2.
    if (peek_op(c, "::")) return peek_ident(c, 2) != nullptr;
    const tokens::Ident* i = peek_ident(c);
    return i && is_segment_ident(*i, PathStyle::Type);
}

std::optional<PathNode> Parser::parse_path(ParseCursor& c, PathStyle style) {
    if (const tokens::Group* group = peek_raw_group(c, tokens::Delimiter::None); group && !group->stream.empty()) {
        // `$p:path`: kept in its group when the group holds the whole path.
        DepthGuard guard(*this, c);
        if (!guard.ok) return std::nullopt;
        auto fragment = parse_whole_group(c, *group, [this, style](ParseCursor& inner) -> std::optional<PathNode> {
            if (!peek_op(inner, "::") && !peek_ident(inner)) return std::nullopt;
            auto path = parse_path(inner, style);
            if (path && path->group) return std::nullopt;  // one group per path
            return path;
        });
        if (fragment) {
            // A path records a single group. With a group directly inside a group the lambda has
            // declined, and the path is read from `c` by the code below instead.
            fragment->node.group = fragment->group;
            return std::move(fragment->node);
        }
        if (depth_exceeded()) return std::nullopt;
    }
    PathNode path;
    if (peek_op(c, "::")) path.leading_colon = take_op(c, 2);
    auto segment = parse_path_segment(c, style);
    if (!segment) return std::nullopt;
    // The last segment carries no separator; parse_path_rest fills it in when another `::` and
    // segment follow.
    path.segments.pairs.push_back({std::move(*segment), std::nullopt});
    return parse_path_rest(c, style, std::move(path));
}

std::optional<PathNode> Parser::parse_path_rest(ParseCursor& c, PathStyle style, PathNode path) {
    // `path` must already have a segment, since its last pair receives the separator.
    while (peek_op(c, "::")) {
        const tokens::Ident* next = peek_ident(c, 2);
        if (!next) {
            // `a::` followed by nothing usable: a path cannot end in `::`.
            if (!peek_char(c, '<', 2)) {
                take_op(c, 2);
                return fail_expected(c, "identifier");
            }
            // `a::<` with the arguments unread, as after a Mod segment: the path ends here and the
            // `::` stays for the caller.
            break;
        }
        PunctToken separator = take_op(c, 2);
        auto segment = parse_path_segment(c, style);
        if (!segment) return std::nullopt;
        // The separator is stored only after the next segment has parsed. For `a::b` the pairs end
        // up as `a` with `::`, then `b` with none.
        path.segments.pairs.back().separator = std::move(separator);
        path.segments.pairs.push_back({std::move(*segment), std::nullopt});
    }
    return path;
}

std::optional<PathSegmentNode> Parser::parse_path_segment(ParseCursor& c, PathStyle style) {
    const tokens::Ident* ident = peek_ident(c);
    if (!ident || !is_segment_ident(*ident, style)) return fail_expected(c, "identifier");
    PathSegmentNode segment{take_ident(c), NoPathArguments{}};
    if (style == PathStyle::Mod) return segment;
    // The `::<` form is read in both remaining styles. A plain `<` is read in Type style alone,
    // because in an expression `a < b` is a comparison.
    if (peek_op(c, "::") && peek_char(c, '<', 2)) {
        PunctToken colon2 = take_op(c, 2);
        auto args = parse_angle_arguments(c, std::move(colon2));
        if (!args) return std::nullopt;
        segment.arguments = std::move(*args);
    } else if (style == PathStyle::Type && peek_char(c, '<') && !peek_op(c, "<=")) {
        auto args = parse_angle_arguments(c, std::nullopt);
        if (!args) return std::nullopt;
        segment.arguments = std::move(*args);
    } else if (style == PathStyle::Type && peek_group(c, tokens::Delimiter::Parenthesis)) {
        // The `Fn(A) -> B` form is read in Type style alone, as in an expression the parentheses
        // are a call.
        auto args = parse_parenthesized_arguments(c);
        if (!args) return std::nullopt;
        segment.arguments = std::move(*args);
    }
    return segment;
}

std::optional<AngleBracketedArguments> Parser::parse_angle_arguments(ParseCursor& c, std::optional<PunctToken> colon2) {
    // The caller has seen the `<` and has taken any `::` before it, which comes in as `colon2`.
    DepthGuard guard(*this, c);
    if (!guard.ok) return std::nullopt;
    AngleBracketedArguments args;
    args.colon2 = std::move(colon2);
    args.lt = take_op(c, 1);
    if (!parse_list_before_gt(c, args.args, [this](ParseCursor& at) { return parse_generic_argument(at); })) {
        return std::nullopt;
    }
    // One character is taken, so in `Vec<Vec<u8>>` the inner list takes the first `>` and the
    // outer list the second.
    args.gt = take_op(c, 1);
    return args;
}

std::optional<GenericArgument> Parser::parse_generic_argument(ParseCursor& c) {
    DepthGuard guard(*this, c);
    if (!guard.ok) return std::nullopt;
    // The order of the cases matters: the forms recognised by their first token come first, then
    // names, which may turn out to be bindings, and parse_type gets the rest.
    if (peek_lifetime(c)) {
        auto lifetime = parse_lifetime(c);
        if (!lifetime) return std::nullopt;
        return GenericArgument{std::move(*lifetime)};
    }
    if (const tokens::Group* group = peek_raw_group(c, tokens::Delimiter::None); group && !group->stream.empty()) {
        // `$t:ty` or `$e:expr`: a type when the group holds one, else a const
        // argument; either way the group is kept.
        auto fragment = parse_whole_group(c, *group, [this](ParseCursor& inner) { return parse_type(inner, true); });
        if (fragment) return GenericArgument{TypeNode{TypeGroup{fragment->group, std::move(fragment->node)}}};
        if (depth_exceeded()) return std::nullopt;
        // The failed attempt left `c` in front of the group, so the value is read from the same
        // place.
        auto value = parse_const_value(c);
        if (!value) return std::nullopt;
        return GenericArgument{ConstArgument{std::move(*value)}};
    }
    // `true` and `false` count as literals here, so `A<true>` has a const argument and not a type
    // path.
    if (peek_literal(c) || (peek_char(c, '-') && c.peek_token(1) && c.peek_token(1)->literal()) ||
        peek_group(c, tokens::Delimiter::Brace)) {
        auto value = parse_const_value(c);
        if (!value) return std::nullopt;
        return GenericArgument{ConstArgument{std::move(*value)}};
    }
    const tokens::Ident* ident = peek_ident(c);
    // `dyn Tr` and types that begin with a reserved word, such as `fn()`, skip this branch and go
    // to parse_type at the end.
    if (ident && is_segment_ident(*ident, PathStyle::Type) && !peek_dyn(c)) {
        // `Name = ...`, `Name: ...`, `Name<..> = ...`, `Name<..>: ...`, or a type.
        ParseCursor after_ident = c;
        // Looks one token past the name on a copy, since `c` has to stay in front of the name for
        // either reading.
        after_ident = after_ident.entered();
        after_ident.bump();
        bool binding_next = peek_single(after_ident, '=') || peek_single(after_ident, ':');
        std::optional<AngleBracketedArguments> generics;
        tokens::Ident name;
        PathSegmentNode segment;
        if (binding_next) {
            name = take_ident(c);
        } else {
            // The name may have its own arguments, and what follows them shows what it is. In
            // `Item<'a> = T` the segment is read first and then split into name and generics; in
            // `Vec<u8>` no `=` or `:` follows and the segment begins a path.
            auto parsed = parse_path_segment(c, PathStyle::Type);
            if (!parsed) return std::nullopt;
            segment = std::move(*parsed);
            // Arguments written with `::<` belong to a path, so they do not make a binding.
            auto* angle = syntax::get_if<AngleBracketedArguments>(&segment.arguments);
            if (angle && !angle->colon2 && (peek_single(c, '=') || peek_single(c, ':'))) {
                name = segment.ident;
                generics = std::move(*angle);
                binding_next = true;
            }
        }
        if (binding_next) {
            if (peek_single(c, ':')) {
                Constraint constraint{std::move(name), std::move(generics), take_op(c, 1), {}};
                auto bounds = parse_bounds(c, true);
                if (!bounds) return std::nullopt;
                constraint.bounds = std::move(*bounds);
                return GenericArgument{std::move(constraint)};
            }
            PunctToken eq = take_op(c, 1);
            // After `=`, a literal, a minus or a block is a const value; everything else is read
            // as a type.
            if (peek_literal(c) || peek_char(c, '-') || peek_group(c, tokens::Delimiter::Brace)) {
                auto value = parse_const_value(c);
                if (!value) return std::nullopt;
                return GenericArgument{
                    AssocConst{std::move(name), std::move(generics), std::move(eq), std::move(*value)}};
            }
            auto ty = parse_type(c, true);
            if (!ty) return std::nullopt;
            return GenericArgument{AssocType{std::move(name), std::move(generics), std::move(eq), std::move(*ty)}};
        }
        // The first segment is already taken from `c`, so the path is built around it and
        // continued, then finished as parse_type would: the argument in `A<a::B + C>` still
        // becomes a trait object.
        PathNode path;
        path.segments.pairs.push_back({std::move(segment), std::nullopt});
        auto rest = parse_path_rest(c, PathStyle::Type, std::move(path));
        if (!rest) return std::nullopt;
        auto ty = parse_type_after_path(c, TypePathNode{std::nullopt, std::move(*rest)}, true);
        if (!ty) return std::nullopt;
        return GenericArgument{std::move(*ty)};
    }
    auto ty = parse_type(c, true);
    if (!ty) return std::nullopt;
    return GenericArgument{std::move(*ty)};
}

std::optional<ParenthesizedArguments> Parser::parse_parenthesized_arguments(ParseCursor& c) {
    DepthGuard guard(*this, c);
    if (!guard.ok) return std::nullopt;
    std::optional<TakenGroup> parens = take_group(c, tokens::Delimiter::Parenthesis);
    if (!parens) return fail_expected(c, "`(`");
    ParenthesizedArguments args;
    args.paren = delim_of(*parens->group);
    if (!parse_list_to_end(parens->contents, args.inputs, "`,` or `)`",
                           [this](ParseCursor& at) { return parse_type(at, true); })) {
        return std::nullopt;
    }
    OptionalPart<ReturnType> output = parse_return_type(c);
    if (output.failed) return std::nullopt;
    args.output = std::move(output.part);
    return args;
}

OptionalPart<ReturnType> Parser::parse_return_type(ParseCursor& c) {
    // No arrow is a success with an empty part; `failed` is what tells an error from it.
    if (!peek_op(c, "->")) return {};
    PunctToken arrow = take_op(c, 2);
    // `+` is not allowed: in `Fn() -> A + Send` the `+ Send` belongs to the bounds around `Fn`.
    auto ty = parse_type(c, false);
    if (!ty) return {true, std::nullopt};
    return {false, ReturnType{std::move(arrow), std::move(*ty)}};
}

std::optional<TypePathNode> Parser::parse_qualified_path(ParseCursor& c, PathStyle style) {
    DepthGuard guard(*this, c);
    if (!guard.ok) return std::nullopt;
    QSelf qself;
    qself.lt = take_op(c, 1);
    auto ty = parse_type(c, true);
    if (!ty) return std::nullopt;
    qself.ty = std::move(*ty);
    PathNode path;
    if (peek_keyword(c, "as")) {
        qself.as_token = take_ident(c);
        std::optional<PathNode> trait_path;
        // The group is kept in qself.trait_group and not in the path, because segments from
        // outside the group are appended to that path below.
        if (const tokens::Group* group = peek_raw_group(c, tokens::Delimiter::None); group && !group->stream.empty()) {
            // `<T as $p>`: the group holds the whole trait path.
            auto fragment = parse_whole_group(c, *group, [this](ParseCursor& inner) -> std::optional<PathNode> {
                if (!peek_path_start(inner)) return std::nullopt;
                return parse_path(inner, PathStyle::Type);
            });
            if (fragment) {
                qself.trait_group = fragment->group;
                trait_path = std::move(fragment->node);
            } else if (depth_exceeded()) {
                return std::nullopt;
            }
        }
        if (!trait_path) {
            if (!peek_path_start(c)) return fail_expected(c, "trait path");
            trait_path = parse_path(c, PathStyle::Type);
            if (!trait_path) return std::nullopt;
        }
        path = std::move(*trait_path);
        // The number of segments that belong to the trait. `<T as a::Tr>::X` gives 2 with the
        // segments `a`, `Tr`, `X`; without `as` it is 0, and the whole path comes after the `>`.
        qself.position = path.segments.size();
    }
    if (!peek_char(c, '>')) return fail_expected(c, "`>`");
    qself.gt = take_op(c, 1);
    if (!peek_op(c, "::")) return fail_expected(c, "`::`");
    PunctToken colon2 = take_op(c, 2);
    if (qself.position == 0) {
        // With no trait there is no segment for the `::` to follow, so it is stored as the leading
        // colon.
        path.leading_colon = std::move(colon2);
    } else {
        path.segments.pairs.back().separator = std::move(colon2);
    }
    // `style` governs the segments after `>`; the trait path inside was read in Type style.
    auto segment = parse_path_segment(c, style);
    if (!segment) return std::nullopt;
    path.segments.pairs.push_back({std::move(*segment), std::nullopt});
    auto rest = parse_path_rest(c, style, std::move(path));
    if (!rest) return std::nullopt;
    return TypePathNode{std::move(qself), std::move(*rest)};
}

std::optional<PathExprNode> Parser::parse_expr_path(ParseCursor& c) {
    if (peek_char(c, '<')) {
        auto qualified = parse_qualified_path(c, PathStyle::Expression);
        if (!qualified) return std::nullopt;
        return PathExprNode{{}, std::move(qualified->qself), std::move(qualified->path)};
    }
    if (!peek_path_start(c)) return fail_expected(c, "path");
    auto path = parse_path(c, PathStyle::Expression);
    if (!path) return std::nullopt;
    return PathExprNode{{}, std::nullopt, std::move(*path)};
}

// The one build of the copy, move and destructor of these nodes' sum types.
template struct NodeVariant<NoPathArguments, AngleBracketedArguments, ParenthesizedArguments>;

}  // namespace syntax
