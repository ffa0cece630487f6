// Types and bounds.
#include "platform/syntax/node_variant_build.h"
#include "platform/syntax/parser.h"
#include "platform/syntax/type_nodes.h"

namespace syntax {

// ---------------------------------------------------------------------------
// Bounds

bool Parser::peek_bound_start(const ParseCursor& c) const {
    // Lists the first token of each form that parse_bound reads. The bound lists go on only while
    // this is true, so a form added there has to be added here too.
    return peek_lifetime(c) || peek_char(c, '?') || peek_char(c, '~') ||
           peek_group(c, tokens::Delimiter::Parenthesis) != nullptr || peek_keyword(c, "for") ||
           peek_keyword(c, "const") || peek_keyword(c, "async") || peek_keyword(c, "use") || peek_path_start(c);
}

bool Parser::peek_dyn(const ParseCursor& c) const {
    // `dyn` followed by `::` is the start of a path named `dyn`, not a trait object.
    if (!peek_keyword(c, "dyn") || peek_op(c, "::", 1)) return false;
    ParseCursor after = c.entered();
    after.bump();
    // The keyword reading needs a bound after it; otherwise `dyn` is left to be read as a type
    // name.
    return peek_bound_start(after) && !peek_char(after, '<');
}

std::optional<LifetimeNode> Parser::parse_lifetime(ParseCursor& c) {
    if (!peek_lifetime(c)) return fail_expected(c, "lifetime");
    if (const tokens::Group* group = peek_raw_group(c, tokens::Delimiter::None)) {
        // `$l:lifetime`: the group holds exactly the lifetime.
        ParseCursor inner = c.contents();
        // A lifetime is two tokens, the apostrophe and the name, so a null token at offset 2 means
        // that the group holds nothing else.
        if (peek_lifetime(inner) && inner.peek_token(2) == nullptr) {
            DepthGuard guard(*this, c);
            if (!guard.ok) return std::nullopt;
            auto lifetime = parse_lifetime(inner);
            if (!lifetime) return std::nullopt;
            // With a group inside the group, the inner call has already recorded one. Then `c` has
            // not moved, and the plain reading below starts again from it.
            if (!lifetime->group) {
                lifetime->group = delim_of(*group);
                c.bump();
                return lifetime;
            }
        }
    }
    PunctToken apostrophe = take_op(c, 1);
    // front() on an empty container is undefined, so an empty token is refused first.
    if (apostrophe.chars.empty()) return fail_expected(c, "lifetime");
    LifetimeNode lifetime;
    lifetime.apostrophe = apostrophe.chars.front();
    lifetime.ident = take_ident(c);
    return lifetime;
}

std::optional<SeparatedList<LifetimeNode>> Parser::parse_lifetime_bounds(ParseCursor& c) {
    SeparatedList<LifetimeNode> bounds;
    auto at_lifetime = [this](const ParseCursor& at) { return peek_lifetime(at); };
    if (!parse_separated(c, bounds, '+', at_lifetime, [this](ParseCursor& at) { return parse_lifetime(at); })) {
        return std::nullopt;
    }
    return bounds;
}

std::optional<LifetimeParamNode> Parser::parse_lifetime_param(ParseCursor& c) {
    auto attrs = parse_outer_attributes(c);
    if (!attrs) return std::nullopt;
    auto lifetime = parse_lifetime(c);
    if (!lifetime) return std::nullopt;
    LifetimeParamNode param{std::move(*attrs), std::move(*lifetime), std::nullopt, {}};
    if (peek_single(c, ':')) {
        param.colon = take_op(c, 1);
        auto bounds = parse_lifetime_bounds(c);
        if (!bounds) return std::nullopt;
        param.bounds = std::move(*bounds);
    }
    return param;
}

std::optional<BoundLifetimes> Parser::parse_bound_lifetimes(ParseCursor& c) {
    BoundLifetimes bound;
    bound.for_token = take_ident(c);
    if (!peek_char(c, '<')) return fail_expected(c, "`<`");
    bound.lt = take_op(c, 1);
    if (!parse_list_before_gt(c, bound.lifetimes, [this](ParseCursor& at) { return parse_lifetime_param(at); })) {
        return std::nullopt;
    }
    bound.gt = take_op(c, 1);
    return bound;
}

std::optional<TraitBound> Parser::parse_trait_bound_inner(ParseCursor& c) {
    // Reads `?`, then `for<..>`, then the path, each at most once and in this order. Parentheses
    // around the bound are the caller's business: parse_bound strips them and fills in `paren`.
    TraitBound bound;
    if (peek_char(c, '?')) bound.modifier = take_op(c, 1);
    if (peek_keyword(c, "for")) {
        auto lifetimes = parse_bound_lifetimes(c);
        if (!lifetimes) return std::nullopt;
        bound.lifetimes = std::move(*lifetimes);
    }
    if (!peek_path_start(c)) return fail_expected(c, "trait bound");
    auto path = parse_path(c, PathStyle::Type);
    if (!path) return std::nullopt;
    bound.path = std::move(*path);
    return bound;
}

std::optional<BoundNode> Parser::parse_bound(ParseCursor& c) {
    DepthGuard guard(*this, c);
    if (!guard.ok) return std::nullopt;
    if (peek_lifetime(c)) {
        auto lifetime = parse_lifetime(c);
        if (!lifetime) return std::nullopt;
        return BoundNode{std::move(*lifetime)};
    }
    if (const tokens::Group* group = peek_raw_group(c, tokens::Delimiter::None); group && !group->stream.empty()) {
        // `$bound` from a macro: kept as a group when it holds one trait bound.
        auto fragment =
            parse_whole_group(c, *group, [this](ParseCursor& inner) { return parse_trait_bound_inner(inner); });
        if (fragment) {
            // The invisible group goes into the same field as written parentheses.
            fragment->node.paren = fragment->group;
            return BoundNode{std::move(fragment->node)};
        }
        if (depth_exceeded()) return std::nullopt;
    }
    if (std::optional<TakenGroup> parens = take_group(c, tokens::Delimiter::Parenthesis)) {
        // One trait bound and nothing else fits in the parentheses: `(A + B)` fails at expect_end,
        // and `('a)` fails because a lifetime is no path.
        auto bound = parse_trait_bound_inner(parens->contents);
        if (!bound) return std::nullopt;
        if (!expect_end(parens->contents)) return std::nullopt;
        bound->paren = delim_of(*parens->group);
        return BoundNode{std::move(*bound)};
    }
    if (peek_keyword(c, "use")) {
        // `use<'a, T>`: precise capture, kept as written.
        tokens::TokenStream tokens;
        // The tokens are collected in source order: `use`, `<`, the captures with their commas,
        // `>`.
        tokens.push(take_ident(c));
        if (!peek_char(c, '<')) return fail_expected(c, "`<`");
        emit_tokens(take_op(c, 1), tokens);
        SeparatedList<tokens::TokenStream> captures;
        auto parse_capture = [this](ParseCursor& at) -> std::optional<tokens::TokenStream> {
            tokens::TokenStream capture;
            if (peek_lifetime(at)) {
                auto lifetime = parse_lifetime(at);
                if (!lifetime) return std::nullopt;
                emit_tokens(*lifetime, capture);
            } else if (peek_ident(at)) {
                capture.push(take_ident(at));
            } else {
                return fail_expected(at, "lifetime or type parameter");
            }
            return capture;
        };
        // The captures are gathered in a list first, as parse_list_before_gt handles the commas
        // and the end; then the list is written out as tokens.
        if (!parse_list_before_gt(c, captures, parse_capture)) return std::nullopt;
        emit_tokens(captures, tokens);
        emit_tokens(take_op(c, 1), tokens);
        return BoundNode{BoundVerbatim{std::move(tokens)}};
    }
    if (peek_char(c, '~') || peek_keyword(c, "const") || peek_keyword(c, "async")) {
        // `~const Tr`, `const Tr`, `async Fn()`: kept as written.
        tokens::TokenStream tokens;
        // Any number of modifiers in any order is accepted. They are written out before the bound
        // is, which keeps the tokens in source order.
        while (peek_char(c, '~') || peek_keyword(c, "const") || peek_keyword(c, "async")) {
            if (peek_char(c, '~')) {
                emit_tokens(take_op(c, 1), tokens);
            } else {
                tokens.push(take_ident(c));
            }
        }
        // The bound is parsed to check it and to find where it ends, then turned back into tokens.
        auto bound = parse_trait_bound_inner(c);
        if (!bound) return std::nullopt;
        emit_tokens(*bound, tokens);
        return BoundNode{BoundVerbatim{std::move(tokens)}};
    }
    auto bound = parse_trait_bound_inner(c);
    if (!bound) return std::nullopt;
    return BoundNode{std::move(*bound)};
}

std::optional<SeparatedList<BoundNode>> Parser::parse_bounds(ParseCursor& c, bool allow_plus) {
    SeparatedList<BoundNode> bounds;
    if (!allow_plus) {
        // Without `+` there is at most one bound. Finding none is a success with an empty list, so
        // a caller that needs a bound has to look for one first, as the `impl` case does.
        if (!peek_bound_start(c)) return bounds;
        auto bound = parse_bound(c);
        if (!bound) return std::nullopt;
        bounds.pairs.push_back({std::move(*bound), std::nullopt});
        return bounds;
    }
    auto at_bound = [this](const ParseCursor& at) { return peek_bound_start(at); };
    if (!parse_separated(c, bounds, '+', at_bound, [this](ParseCursor& at) { return parse_bound(at); })) {
        return std::nullopt;
    }
    return bounds;
}

// ---------------------------------------------------------------------------
// Types

std::optional<TypeNode> Parser::parse_type(ParseCursor& c, bool allow_plus) {
    // The recursive calls in parse_type_inner come back through this function, so each level of
    // nested type passes the depth check. The guard lives until the inner call returns.
    DepthGuard guard(*this, c);
    if (!guard.ok) return std::nullopt;
    return parse_type_inner(c, allow_plus);
}

std::optional<TypeNode> Parser::parse_trait_object_after(ParseCursor& c, std::optional<tokens::Ident> dyn_token,
                                                         SeparatedList<BoundNode> bounds, bool allow_plus) {
    // `bounds` comes in with its first bound already read and `c` after it. The `+` becomes that
    // bound's separator, and parse_separated adds the remaining bounds to the same list. A last
    // bound that already has a separator is left alone, since the new one would overwrite it.
    if (allow_plus && !bounds.empty() && !bounds.has_trailing_separator() && peek_single(c, '+')) {
        bounds.pairs.back().separator = take_op(c, 1);
        auto at_bound = [this](const ParseCursor& at) { return peek_bound_start(at); };
        if (!parse_separated(c, bounds, '+', at_bound, [this](ParseCursor& at) { return parse_bound(at); })) {
            return std::nullopt;
        }
    }
    return TypeNode{TypeTraitObject{std::move(dyn_token), std::move(bounds)}};
}

std::optional<TypeNode> Parser::parse_type_after_path(ParseCursor& c, TypePathNode path, bool allow_plus) {
    // A path with a `<T as ..>` part names neither a macro nor a trait bound, so both tests skip
    // it.
    if (!path.qself && peek_single(c, '!')) {
        // A macro type: `t!(...)`, `t![...]`, `t!{...}`.
        const tokens::TokenTree* next = c.peek_token(1);
        // The group is looked up before the `!` is taken, so a `!` with no delimited group after
        // it leaves the cursor where it was.
        const tokens::Group* group = next ? next->group() : nullptr;
        if (group && group->delimiter != tokens::Delimiter::None) {
            PunctToken bang = take_op(c, 1);
            c = c.entered();
            c.bump();
            return TypeNode{TypeMacro{MacroNode{std::move(path.path), std::move(bang), *group}}};
        }
    }
    // With `+` disallowed, as after `&`, the path alone is the type and the `+` is left for the
    // caller.
    if (allow_plus && !path.qself && peek_single(c, '+')) {
        // A bare trait object: `Trait + Send`.
        SeparatedList<BoundNode> bounds;
        // The path turns out to be the first bound. The fields in front of it are the parentheses,
        // the modifier and the lifetimes, all absent.
        bounds.pairs.push_back(
            {BoundNode{TraitBound{std::nullopt, std::nullopt, std::nullopt, std::move(path.path)}}, std::nullopt});
        return parse_trait_object_after(c, std::nullopt, std::move(bounds), true);
    }
    return TypeNode{std::move(path)};
}

std::optional<TypeNode> Parser::parse_bare_fn(ParseCursor& c, std::optional<BoundLifetimes> lifetimes) {
    TypeBareFn fn;
    fn.lifetimes = std::move(lifetimes);
    if (peek_keyword(c, "unsafe")) fn.unsafe_token = take_ident(c);
    if (peek_keyword(c, "extern")) {
        Abi abi{take_ident(c), std::nullopt};
        const tokens::TokenTree* t = c.peek_token();
        // The ABI string is optional: plain `extern fn()` leaves `name` empty.
        if (t && t->literal()) {
            abi.name = *t->literal();
            c = c.entered();
            c.bump();
        }
        fn.abi = std::move(abi);
    }
    // Callers also come here on `unsafe` or `extern`, so `fn` itself has yet to be checked.
    auto fn_token = expect_keyword(c, "fn");
    if (!fn_token) return std::nullopt;
    fn.fn_token = std::move(*fn_token);
    std::optional<TakenGroup> parens = take_group(c, tokens::Delimiter::Parenthesis);
    if (!parens) return fail_expected(c, "`(`");
    fn.paren = delim_of(*parens->group);
    // Written out rather than a separated list: a variadic `...` ends it.
    ParseCursor& inner = parens->contents;
    while (!inner.at_end()) {
        auto attrs = parse_outer_attributes(inner);
        if (!attrs) return std::nullopt;
        std::optional<tokens::Ident> name;
        std::optional<PunctToken> colon;
        const tokens::Ident* ident = peek_ident(inner);
        // An argument name is an identifier followed by a lone `:`. In `a::B` the `::` shows a
        // path, and in `u8` no colon follows, so both are read as types.
        if (ident && !peek_op(inner, "::", 1)) {
            ParseCursor after = inner.entered();
            after.bump();
            if (peek_single(after, ':')) {
                name = take_ident(inner);
                colon = take_op(inner, 1);
            }
        }
        if (peek_op(inner, "...")) {
            BareVariadic variadic{std::move(*attrs), std::move(name), std::move(colon), take_op(inner, 3),
                                  std::nullopt};
            if (peek_char(inner, ',')) variadic.comma = take_op(inner, 1);
            fn.variadic = std::move(variadic);
            // The variadic must come last: leaving the loop here means that anything after its
            // optional comma fails the end check below.
            break;
        }
        auto ty = parse_type(inner, true);
        if (!ty) return std::nullopt;
        fn.inputs.pairs.push_back(
            {BareFnArg{std::move(*attrs), std::move(name), std::move(colon), std::move(*ty)}, std::nullopt});
        // A trailing comma is accepted: the separator is stored and the loop then finds the end.
        if (!peek_char(inner, ',')) break;
        fn.inputs.pairs.back().separator = take_op(inner, 1);
    }
    if (!inner.at_end()) return fail_expected(inner, "`,` or `)`");
    OptionalPart<ReturnType> output = parse_return_type(c);
    if (output.failed) return std::nullopt;
    fn.output = std::move(output.part);
    return TypeNode{std::move(fn)};
}

std::optional<TypeNode> Parser::parse_type_inner(ParseCursor& c, bool allow_plus) {
    // An empty invisible group carries nothing: step over it.
    while (const tokens::Group* empty = peek_raw_group(c, tokens::Delimiter::None)) {
        // After this loop an invisible group at the cursor has something in it.
        if (!empty->stream.empty()) break;
        c.bump();
    }
    if (const tokens::Group* group = peek_raw_group(c, tokens::Delimiter::None)) {
        // Inside the group `+` is allowed whatever the caller says, because the group marks where
        // the type ends.
        auto fragment = parse_whole_group(c, *group, [this](ParseCursor& inner) { return parse_type(inner, true); });
        if (fragment) return TypeNode{TypeGroup{fragment->group, std::move(fragment->node)}};
        if (depth_exceeded()) return std::nullopt;
        // A group that holds no type is kept as raw tokens and is not an error. The failed attempt
        // left the cursor in front of it, so it is stepped over here.
        c.bump();
        tokens::TokenStream tokens;
        tokens.push(*group);
        return TypeNode{TypeVerbatim{std::move(tokens)}};
    }
    if (const tokens::Group* group = peek_raw_group(c, tokens::Delimiter::Parenthesis)) {
        // `()` is an empty tuple, `(A)` a parenthesized type, `(A) + B` a trait object where `+`
        // is allowed, and `(A,)` or `(A, B)` a tuple.
        ParseCursor inner = c.contents();
        // The outer cursor moves on at once, so the later look for `+` sees what follows the
        // parentheses.
        c.bump();
        if (inner.at_end()) return TypeNode{TypeTuple{delim_of(*group), {}}};
        auto first = parse_type(inner, true);
        if (!first) return std::nullopt;
        if (inner.at_end()) {
            // `path` points into `first`, so the trait-object case has to be tested before `first`
            // is moved into TypeParen.
            auto* path = syntax::get_if<TypePathNode>(&first->kind);
            if (allow_plus && path && !path->qself && peek_single(c, '+')) {
                // `(Trait) + Send`
                SeparatedList<BoundNode> bounds;
                bounds.pairs.push_back(
                    {BoundNode{TraitBound{delim_of(*group), std::nullopt, std::nullopt, std::move(path->path)}},
                     std::nullopt});
                return parse_trait_object_after(c, std::nullopt, std::move(bounds), true);
            }
            return TypeNode{TypeParen{delim_of(*group), std::move(*first)}};
        }
        // More than one element, or one and a comma: a tuple.
        if (!peek_char(inner, ',')) return fail_expected(inner, "`,` or `)`");
        TypeTuple tuple{delim_of(*group), {}};
        // The first element and its comma are stored here and parse_list_to_end appends the rest.
        // For `(A,)` nothing is left, and the comma alone makes it a tuple.
        tuple.elems.pairs.push_back({std::move(*first), take_op(inner, 1)});
        if (!parse_list_to_end(inner, tuple.elems, "`,` or `)`",
                               [this](ParseCursor& at) { return parse_type(at, true); })) {
            return std::nullopt;
        }
        return TypeNode{std::move(tuple)};
    }
    if (const tokens::Group* group = peek_raw_group(c, tokens::Delimiter::Bracket)) {
        ParseCursor inner = c.contents();
        c.bump();
        // `[T]` ends after the element and `[T; N]` goes on with a semicolon. Empty brackets fail
        // in parse_type.
        auto elem = parse_type(inner, true);
        if (!elem) return std::nullopt;
        if (inner.at_end()) return TypeNode{TypeSlice{delim_of(*group), std::move(*elem)}};
        if (!peek_single(inner, ';')) return fail_expected(inner, "`;` or `]`");
        PunctToken semi = take_op(inner, 1);
        auto len = parse_expr_or_verbatim(inner, false);
        if (!len) return std::nullopt;
        return TypeNode{TypeArray{delim_of(*group), std::move(*elem), std::move(semi), std::move(*len)}};
    }
    if (peek_single(c, '!')) return TypeNode{TypeNever{take_op(c, 1)}};
    if (peek_char(c, '&')) {
        TypeReference reference;
        // One character is taken, so `&&T` is read as a reference whose element, by recursion, is
        // `&T`.
        reference.and_token = take_op(c, 1);
        if (peek_lifetime(c)) {
            auto lifetime = parse_lifetime(c);
            if (!lifetime) return std::nullopt;
            reference.lifetime = std::move(*lifetime);
        }
        if (peek_keyword(c, "mut")) reference.mut_token = take_ident(c);
        // `&A + B` is not read as a reference to `A + B`: the element stops before the `+`.
        auto elem = parse_type(c, false);
        if (!elem) return std::nullopt;
        reference.elem = std::move(*elem);
        return TypeNode{std::move(reference)};
    }
    if (peek_char(c, '*')) {
        PunctToken star = take_op(c, 1);
        // A raw pointer has to say `const` or `mut`; bare `*T` is an error.
        if (!peek_keyword(c, "const") && !peek_keyword(c, "mut")) return fail_expected(c, "`const` or `mut`");
        tokens::Ident const_or_mut = take_ident(c);
        auto elem = parse_type(c, false);
        if (!elem) return std::nullopt;
        return TypeNode{TypePtr{std::move(star), std::move(const_or_mut), std::move(*elem)}};
    }
    if (peek_keyword(c, "_")) return TypeNode{TypeInfer{take_ident(c)}};
    if (peek_keyword(c, "fn") || peek_keyword(c, "unsafe") || peek_keyword(c, "extern")) {
        return parse_bare_fn(c, std::nullopt);
    }
    if (peek_keyword(c, "for")) {
        auto lifetimes = parse_bound_lifetimes(c);
        if (!lifetimes) return std::nullopt;
        // After `for<'a>` comes either a function pointer or a trait. The lifetimes are handed to
        // whichever it is, and for a trait they belong to the first bound alone.
        if (peek_keyword(c, "fn") || peek_keyword(c, "unsafe") || peek_keyword(c, "extern")) {
            return parse_bare_fn(c, std::move(lifetimes));
        }
        if (!peek_path_start(c)) return fail_expected(c, "`fn` or a trait");
        auto path = parse_path(c, PathStyle::Type);
        if (!path) return std::nullopt;
        SeparatedList<BoundNode> bounds;
        bounds.pairs.push_back(
            {BoundNode{TraitBound{std::nullopt, std::nullopt, std::move(lifetimes), std::move(*path)}}, std::nullopt});
        return parse_trait_object_after(c, std::nullopt, std::move(bounds), allow_plus);
    }
    if (peek_keyword(c, "impl")) {
        tokens::Ident impl_token = take_ident(c);
        // parse_bounds accepts an empty list, so `impl` without a bound is caught here.
        if (!peek_bound_start(c)) return fail_expected(c, "trait bound");
        auto bounds = parse_bounds(c, allow_plus);
        if (!bounds) return std::nullopt;
        return TypeNode{TypeImplTrait{std::move(impl_token), std::move(*bounds)}};
    }
    if (peek_dyn(c)) {
        tokens::Ident dyn_token = take_ident(c);
        // peek_dyn has already seen that a bound follows, so the list is not empty.
        auto bounds = parse_bounds(c, allow_plus);
        if (!bounds) return std::nullopt;
        return TypeNode{TypeTraitObject{std::move(dyn_token), std::move(*bounds)}};
    }
    if (peek_char(c, '?') || peek_lifetime(c)) {
        // A bare trait object written bound-first: `?Sized + Tr`, `'a + Tr`.
        auto bounds = parse_bounds(c, allow_plus);
        if (!bounds) return std::nullopt;
        return TypeNode{TypeTraitObject{std::nullopt, std::move(*bounds)}};
    }
    if (peek_char(c, '<')) {
        auto qualified = parse_qualified_path(c, PathStyle::Type);
        if (!qualified) return std::nullopt;
        return TypeNode{std::move(*qualified)};
    }
    // Left for last, since a path can start with almost any name; `dyn`, for one, has to be ruled
    // out before.
    if (peek_path_start(c)) {
        auto path = parse_path(c, PathStyle::Type);
        if (!path) return std::nullopt;
        return parse_type_after_path(c, TypePathNode{std::nullopt, std::move(*path)}, allow_plus);
    }
    return fail_expected(c, "type");
}

// The one build of the copy, move and destructor of these nodes' sum types.
template struct NodeVariant<TraitBound, LifetimeNode, BoundVerbatim>;
// The arguments must match the node's own variant type, order included: another order would be
// another type, and the one in use would not be built here.
template struct NodeVariant<TypeVerbatim, TypeArray, TypeBareFn, TypeGroup, TypeImplTrait, TypeInfer, TypeMacro,
                            TypeNever, TypeParen, TypePathNode, TypePtr, TypeReference, TypeSlice, TypeTraitObject,
                            TypeTuple>;

}  // namespace syntax
