// Printing nodes back to tokens, in source order with their stored spans.
#include <string>

#include "platform/syntax/nodes.h"
#include "platform/syntax/parser.h"

namespace syntax {

namespace {

// Writes syntax nodes back out as tokens. An emit_tokens overload appends a node's tokens to the
// end of `out` and calls the overloads of its children, so the order of calls is the order of the
// output. Content between delimiters is first collected in a stream of its own, then moved into
// emit_group, which pushes it as a single group. Nodes with several kinds are dispatched through a
// std::visit printer struct or a get_if chain. Stored tokens are reused where the node has them; a
// few, such as `as` or a missing comma, are created where their neighbours would otherwise run
// together.
void emit_group(const DelimToken& delim, tokens::TokenStream inner, tokens::TokenStream& out) {
    out.push(make_group_from(delim, std::move(inner)));
}

// Items are written back to back with nothing between them. That suits attributes, which have no
// separators; lists with commas or `+` go through the overload for their own list type.
template <class T>
void emit_all(const std::vector<T>& items, tokens::TokenStream& out) {
    for (const auto& item : items) emit_tokens(item, out);
}

// An empty optional leaves the stream untouched, so a node built without some token prints without
// it. Callers that cannot do without the token create one themselves.
template <class T>
void emit_opt(const std::optional<T>& item, tokens::TokenStream& out) {
    if (item) emit_tokens(*item, out);
}

// `<ty as Trait>::rest` with the `>` after the trait's `position` segments,
// or `<ty>::rest` at position 0.
void emit_qualified_path(const std::optional<QSelf>& qself, const PathNode& path, tokens::TokenStream& out) {
    // Only this branch honours `path.group`, through the PathNode overload; the qualified forms
    // below write the segments one by one.
    if (!qself) {
        emit_tokens(path, out);
        return;
    }
    emit_tokens(qself->lt, out);
    emit_tokens(qself->ty, out);
    // Clamping keeps the loop below able to reach `i + 1 == position`. With a stored position of 3
    // and 2 segments it becomes 2; left at 3, the closing `>` and any buffered trait segments
    // would never be written.
    std::size_t position = std::min(qself->position, path.segments.size());
    // In `<T>::rest` no trait is named, so `>` follows the type at once and the path's leading
    // colon supplies the `::` after it.
    if (position == 0) {
        emit_tokens(qself->gt, out);
        emit_opt(path.leading_colon, out);
        emit_tokens(path.segments, out);
        return;
    }
    if (qself->as_token) {
        emit_tokens(*qself->as_token, out);
    } else {
        // The type and the trait path would run together without this word, so it is created when
        // the node has none.
        out.push(tokens::make_ident("as"));
    }
    // The trait's segments, inside their invisible group if they came in one.
    tokens::TokenStream trait_tokens;
    // The alias lets the loop write trait segments without asking again where they go: to the side
    // buffer if they must be wrapped later, else straight to `out`.
    tokens::TokenStream& trait_out = qself->trait_group ? trait_tokens : out;
    emit_opt(path.leading_colon, trait_out);
    const auto& pairs = path.segments.pairs;
    // For `<T as a::B>::C` position is 2. Step 0 writes `a` and its `::` as part of the trait,
    // step 1 writes `B`, then `>` and the `::` stored after `B`, and step 2 writes `C` to `out`.
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        emit_tokens(pairs[i].value, i < position ? trait_out : out);
        if (i + 1 == position) {
            // The buffer is moved away here, which is fine because later segments have `i >=
            // position` and go to `out`. The group has to be pushed before `>` so that it encloses
            // the trait alone.
            if (qself->trait_group) emit_group(*qself->trait_group, std::move(trait_tokens), out);
            emit_tokens(qself->gt, out);
            // The separator stored after the trait's last segment belongs behind the `>`, not
            // inside the trait. It is created if absent, but only when another segment follows; a
            // path that ends with the trait gets none.
            if (i + 1 < pairs.size()) {
                if (pairs[i].separator) {
                    emit_tokens(*pairs[i].separator, out);
                } else {
                    emit_tokens(make_punct_token("::"), out);
                }
            }
            // The separator for this segment has been dealt with, so falling through would print
            // it twice.
            continue;
        }
        emit_opt(pairs[i].separator, i < position ? trait_out : out);
    }
}

}  // namespace

// An operator is held as one Punct per character, so `::` goes out as two tokens, with the spacing
// and span stored in each.
void emit_tokens(const PunctToken& op, tokens::TokenStream& out) {
    for (const auto& p : op.chars) out.push(p);
}

void emit_tokens(const LifetimeNode& lifetime, tokens::TokenStream& out) {
    // Working on a copy keeps the stored span while the character and spacing are forced. Joint
    // spacing ties the quote to the identifier that must follow it directly, so that the two read
    // as one lifetime such as `'a`.
    tokens::Punct apostrophe = lifetime.apostrophe;
    apostrophe.ch = '\'';
    apostrophe.spacing = tokens::Spacing::Joint;
    // A lifetime that came in a group of its own is wrapped again, with quote and identifier kept
    // together inside.
    if (lifetime.group) {
        tokens::TokenStream inner;
        inner.push(apostrophe);
        inner.push(lifetime.ident);
        emit_group(*lifetime.group, std::move(inner), out);
        return;
    }
    out.push(apostrophe);
    out.push(lifetime.ident);
}

void emit_tokens(const ReturnType& ret, tokens::TokenStream& out) {
    emit_tokens(ret.arrow, out);
    emit_tokens(ret.ty, out);
}

// `colon2` is the `::` in `Vec::<T>` and is empty for `Vec<T>`. Angle brackets are plain
// punctuation in the stream, so unlike parentheses they form no group.
void emit_tokens(const AngleBracketedArguments& args, tokens::TokenStream& out) {
    emit_opt(args.colon2, out);
    emit_tokens(args.lt, out);
    emit_tokens(args.args, out);
    emit_tokens(args.gt, out);
}

// For `Fn(A, B) -> C` the inputs go inside the group, while the arrow and return type follow
// outside it.
void emit_tokens(const ParenthesizedArguments& args, tokens::TokenStream& out) {
    emit_group(args.paren, tokens::tokens_of(args.inputs), out);
    emit_opt(args.output, out);
}

void emit_tokens(const PathSegmentNode& segment, tokens::TokenStream& out) {
    out.push(segment.ident);
    std::visit(
        [&out](const auto& args) {
            // A segment without arguments adds nothing after its identifier. The test is made at
            // compile time, so NoPathArguments needs no emit_tokens overload.
            if constexpr (!std::is_same_v<std::decay_t<decltype(args)>, NoPathArguments>) emit_tokens(args, out);
        },
        segment.arguments);
}

void emit_tokens(const PathNode& path, tokens::TokenStream& out) {
    // The leading colon goes inside the group with the segments, since the group encloses the path
    // as a whole.
    if (path.group) {
        tokens::TokenStream inner;
        emit_opt(path.leading_colon, inner);
        emit_tokens(path.segments, inner);
        emit_group(*path.group, std::move(inner), out);
        return;
    }
    emit_opt(path.leading_colon, out);
    emit_tokens(path.segments, out);
}

void emit_tokens(const AttributeNode& attr, tokens::TokenStream& out) {
    emit_tokens(attr.pound, out);
    // `rest` holds whatever follows the path inside the brackets as raw tokens, so it is appended
    // unparsed: `derive` from the path, then `(A, B)` from `rest`.
    tokens::TokenStream inner = tokens::tokens_of(attr.path);
    inner.append(attr.rest);
    if (attr.meta_group) {
        // The group is built in a second stream because `inner` is moved from in the same call.
        // The result nests as bracket, then meta group, then path and rest.
        tokens::TokenStream grouped;
        emit_group(*attr.meta_group, std::move(inner), grouped);
        inner = std::move(grouped);
    }
    emit_group(attr.bracket, std::move(inner), out);
}

void emit_tokens(const PathExprNode& path, tokens::TokenStream& out) {
    emit_all(path.attrs, out);
    emit_qualified_path(path.qself, path.path, out);
}

// The colon depends on its own optional and not on the bounds, so `'a:` with no bounds still
// prints its colon.
void emit_tokens(const LifetimeParamNode& param, tokens::TokenStream& out) {
    emit_all(param.attrs, out);
    emit_tokens(param.lifetime, out);
    emit_opt(param.colon, out);
    emit_tokens(param.bounds, out);
}

void emit_tokens(const BoundLifetimes& lifetimes, tokens::TokenStream& out) {
    out.push(lifetimes.for_token);
    emit_tokens(lifetimes.lt, out);
    emit_tokens(lifetimes.lifetimes, out);
    emit_tokens(lifetimes.gt, out);
}

void emit_tokens(const TraitBound& bound, tokens::TokenStream& out) {
    // The bound is assembled apart from `out` because optional parentheses must enclose the
    // modifier and the `for<...>` as well as the path, as in `(?Sized)`.
    tokens::TokenStream inner;
    emit_opt(bound.modifier, inner);
    emit_opt(bound.lifetimes, inner);
    emit_tokens(bound.path, inner);
    if (bound.paren) {
        emit_group(*bound.paren, std::move(inner), out);
    } else {
        // Without parentheses the tokens are appended loose; going through emit_group would add a
        // delimiter the node does not have.
        out.append(std::move(inner));
    }
}

void emit_tokens(const BoundNode& bound, tokens::TokenStream& out) {
    std::visit(
        [&out](const auto& b) {
            // Raw tokens are copied as they are. The other kinds are nodes and go to their own
            // overload, chosen by type at compile time.
            if constexpr (std::is_same_v<std::decay_t<decltype(b)>, BoundVerbatim>) {
                out.append(b.tokens);
            } else {
                emit_tokens(b, out);
            }
        },
        bound.kind);
}

// The name and colon are separate optionals because a function pointer type may leave its
// arguments unnamed: `fn(x: u8)` and `fn(u8)` are both valid.
void emit_tokens(const BareFnArg& arg, tokens::TokenStream& out) {
    emit_all(arg.attrs, out);
    emit_opt(arg.name, out);
    emit_opt(arg.colon, out);
    emit_tokens(arg.ty, out);
}

void emit_tokens(const MacroNode& mac, tokens::TokenStream& out) {
    emit_tokens(mac.path, out);
    emit_tokens(mac.bang, out);
    // The macro's input is pushed as the one group it was stored as, so its contents are neither
    // interpreted nor rearranged.
    out.push(mac.group);
}

void emit_tokens(const TypePathNode& path, tokens::TokenStream& out) {
    emit_qualified_path(path.qself, path.path, out);
}

namespace {

// Visitor for the kinds of TypeNode. It keeps only a reference to the target stream, so an
// instance must not outlive it. A new kind of type needs a call operator here, or the std::visit
// on `ty.kind` stops compiling.
struct TypePrinter {
    tokens::TokenStream& out;

    void operator()(const TypeVerbatim& t) const { out.append(t.tokens); }
    void operator()(const TypeArray& t) const {
        // Element, semicolon and length of `[T; N]` all belong inside the bracket, so they are
        // gathered before the group is made.
        tokens::TokenStream inner = tokens::tokens_of(t.elem);
        emit_tokens(t.semi, inner);
        emit_tokens(t.len, inner);
        emit_group(t.bracket, std::move(inner), out);
    }
    void operator()(const TypeBareFn& t) const {
        emit_opt(t.lifetimes, out);
        emit_opt(t.unsafe_token, out);
        // The ABI name is optional within the ABI itself: `extern "C" fn()` and plain `extern
        // fn()` both print as stored.
        if (t.abi) {
            out.push(t.abi->extern_token);
            emit_opt(t.abi->name, out);
        }
        out.push(t.fn_token);
        tokens::TokenStream inner = tokens::tokens_of(t.inputs);
        // The variadic part shares the parentheses with the inputs and comes after them. No comma
        // is created in front of it, so the one in `fn(u8, ...)` has to come from the inputs;
        // `comma` is the one after the dots.
        if (t.variadic) {
            emit_all(t.variadic->attrs, inner);
            emit_opt(t.variadic->name, inner);
            emit_opt(t.variadic->colon, inner);
            emit_tokens(t.variadic->dots, inner);
            emit_opt(t.variadic->comma, inner);
        }
        emit_group(t.paren, std::move(inner), out);
        emit_opt(t.output, out);
    }
    void operator()(const TypeGroup& t) const { emit_group(t.group, tokens::tokens_of(t.elem), out); }
    void operator()(const TypeImplTrait& t) const {
        out.push(t.impl_token);
        emit_tokens(t.bounds, out);
    }
    void operator()(const TypeInfer& t) const { out.push(t.underscore); }
    void operator()(const TypeMacro& t) const { emit_tokens(t.mac, out); }
    void operator()(const TypeNever& t) const { emit_tokens(t.bang, out); }
    void operator()(const TypeParen& t) const { emit_group(t.paren, tokens::tokens_of(t.elem), out); }
    void operator()(const TypePathNode& t) const { emit_tokens(t, out); }
    // A raw pointer must say `const` or `mut`, so that word is pushed unconditionally, while a
    // reference below may lack both lifetime and `mut`.
    void operator()(const TypePtr& t) const {
        emit_tokens(t.star, out);
        out.push(t.const_or_mut);
        emit_tokens(t.elem, out);
    }
    void operator()(const TypeReference& t) const {
        emit_tokens(t.and_token, out);
        emit_opt(t.lifetime, out);
        emit_opt(t.mut_token, out);
        emit_tokens(t.elem, out);
    }
    void operator()(const TypeSlice& t) const { emit_group(t.bracket, tokens::tokens_of(t.elem), out); }
    // `dyn` is optional because older Rust code writes trait objects as bare bounds, `A + B`.
    void operator()(const TypeTraitObject& t) const {
        emit_opt(t.dyn_token, out);
        emit_tokens(t.bounds, out);
    }
    // The comma that tells the one-element tuple `(T,)` from the parenthesized type `(T)` must
    // already be in `elems`; nothing adds it here.
    void operator()(const TypeTuple& t) const { emit_group(t.paren, tokens::tokens_of(t.elems), out); }
};

// Visitor for the kinds of ExprNode. It adds no parentheses for precedence: `(a + b) * c` prints
// correctly because its left side is an ExprParen. Code that builds expression trees must insert
// that node itself, or the tokens would read as `a + b * c`.
struct ExprPrinter {
    tokens::TokenStream& out;

    void operator()(const ExprVerbatim& e) const { out.append(e.tokens); }
    void operator()(const ExprBinary& e) const {
        emit_tokens(e.left, out);
        emit_tokens(e.op, out);
        emit_tokens(e.right, out);
    }
    void operator()(const ExprCall& e) const {
        emit_tokens(e.func, out);
        emit_group(e.paren, tokens::tokens_of(e.args), out);
    }
    void operator()(const ExprCast& e) const {
        emit_tokens(e.expr, out);
        out.push(e.as_token);
        emit_tokens(e.ty, out);
    }
    void operator()(const ExprField& e) const {
        emit_tokens(e.base, out);
        emit_tokens(e.dot, out);
        emit_tokens(e.member, out);
    }
    void operator()(const ExprIndex& e) const {
        emit_tokens(e.expr, out);
        emit_group(e.bracket, tokens::tokens_of(e.index), out);
    }
    void operator()(const ExprParen& e) const { emit_group(e.paren, tokens::tokens_of(e.expr), out); }
    void operator()(const ExprUnary& e) const {
        emit_tokens(e.op, out);
        emit_tokens(e.expr, out);
    }
    void operator()(const ExprPath& e) const { emit_tokens(e.path, out); }
};

// Visitor for what may stand between `<` and `>` in a path. The last three kinds begin alike, with
// a name and optional generics, and differ in what follows: `Item = T` and `N = 3` use an equals
// sign, `Item: Bound` a colon.
struct GenericArgumentPrinter {
    tokens::TokenStream& out;

    void operator()(const TypeNode& a) const { emit_tokens(a, out); }
    void operator()(const LifetimeNode& a) const { emit_tokens(a, out); }
    void operator()(const ConstArgument& a) const { emit_tokens(a.expr, out); }
    void operator()(const AssocType& a) const {
        out.push(a.ident);
        emit_opt(a.generics, out);
        emit_tokens(a.eq, out);
        emit_tokens(a.ty, out);
    }
    void operator()(const AssocConst& a) const {
        out.push(a.ident);
        emit_opt(a.generics, out);
        emit_tokens(a.eq, out);
        emit_tokens(a.value, out);
    }
    void operator()(const Constraint& a) const {
        out.push(a.ident);
        emit_opt(a.generics, out);
        emit_tokens(a.colon, out);
        emit_tokens(a.bounds, out);
    }
};

// Decides which of the two passes in the generics printer picks up a parameter.
bool is_lifetime_param(const GenericParamNode& param) { return std::holds_alternative<LifetimeParamNode>(param.kind); }

}  // namespace

// Nested types come back through this overload, so printing recurses as deep as the type does.
void emit_tokens(const TypeNode& ty, tokens::TokenStream& out) { std::visit(TypePrinter{out}, ty.kind); }

void emit_tokens(const FieldMember& member, tokens::TokenStream& out) {
    if (const auto* ident = std::get_if<tokens::Ident>(&member.value)) {
        out.push(*ident);
    } else {
        // The index in `pair.0` becomes a literal spelled from its number, here `0`, without a
        // type suffix, and it keeps the span of the index. std::get throws if the member holds
        // neither alternative.
        const auto& index = std::get<TupleIndex>(member.value);
        out.push(tokens::Literal{std::to_string(index.index), index.span});
    }
}

void emit_tokens(const ExprNode& expr, tokens::TokenStream& out) { std::visit(ExprPrinter{out}, expr.kind); }

void emit_tokens(const GenericArgument& arg, tokens::TokenStream& out) {
    std::visit(GenericArgumentPrinter{out}, arg.kind);
}

// Bounds come before the default, as in `T: Clone = u8`. The equals sign and the default are
// separate optionals, so whoever sets one should set the other.
void emit_tokens(const TypeParamNode& param, tokens::TokenStream& out) {
    emit_all(param.attrs, out);
    out.push(param.ident);
    emit_opt(param.colon, out);
    emit_tokens(param.bounds, out);
    emit_opt(param.eq, out);
    emit_opt(param.default_type, out);
}

// Unlike a type parameter, a const parameter must have a type, so its colon and type are written
// unconditionally.
void emit_tokens(const ConstParamNode& param, tokens::TokenStream& out) {
    emit_all(param.attrs, out);
    out.push(param.const_token);
    out.push(param.ident);
    emit_tokens(param.colon, out);
    emit_tokens(param.ty, out);
    emit_opt(param.eq, out);
    emit_opt(param.default_value, out);
}

void emit_tokens(const GenericParamNode& param, tokens::TokenStream& out) {
    std::visit([&out](const auto& p) { emit_tokens(p, out); }, param.kind);
}

void emit_tokens(const WherePredicateNode& predicate, tokens::TokenStream& out) {
    // For a type predicate the `for<'a>` precedes the bounded type, as in `for<'a> F: Fn(&'a u8)`;
    // lifetime predicates have no such prefix.
    if (const auto* p = std::get_if<PredicateType>(&predicate.kind)) {
        emit_opt(p->lifetimes, out);
        emit_tokens(p->bounded_ty, out);
        emit_tokens(p->colon, out);
        emit_tokens(p->bounds, out);
    } else {
        const auto& l = std::get<PredicateLifetime>(predicate.kind);
        emit_tokens(l.lifetime, out);
        emit_tokens(l.colon, out);
        emit_tokens(l.bounds, out);
    }
}

void emit_tokens(const WhereClauseNode& where_clause, tokens::TokenStream& out) {
    // No predicates means no `where` keyword either. The definition printer tests for this case
    // first and pushes the keyword itself.
    if (where_clause.predicates.empty()) return;
    out.push(where_clause.where_token);
    emit_tokens(where_clause.predicates, out);
}

// Lifetimes first, then type and const parameters, each group in its order.
// Stored separators are kept; one is created where two printed parameters
// would otherwise touch.
void emit_tokens(const GenericsNode& generics, tokens::TokenStream& out) {
    const auto& pairs = generics.params.pairs;
    if (pairs.empty()) {
        // An empty list prints `<>` if at least one bracket is stored, creating the other so the
        // pair is balanced. With neither stored, nothing is printed.
        if (generics.lt || generics.gt) {
            emit_tokens(generics.lt ? *generics.lt : make_punct_token("<"), out);
            emit_tokens(generics.gt ? *generics.gt : make_punct_token(">"), out);
        }
        return;
    }
    // Positions are sorted rather than the parameters, so the node stays unchanged and its
    // separators can still be found. `<T, 'a, const N: usize>` gives 1, 0, 2.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (is_lifetime_param(pairs[i].value)) order.push_back(i);
    }
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (!is_lifetime_param(pairs[i].value)) order.push_back(i);
    }
    emit_tokens(generics.lt ? *generics.lt : make_punct_token("<"), out);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const auto& pair = pairs[order[k]];
        emit_tokens(pair.value, out);
        // Printed and stored position can differ after reordering. In `<T, 'a>` the order is 1, 0:
        // `'a` has no separator, so a comma is created, and `T` is printed last but not stored
        // last, so its comma is dropped, giving `<'a, T>`.
        bool last_printed = k + 1 == order.size();
        bool last_stored = order[k] + 1 == pairs.size();
        if (!last_printed) {
            // A separator that ends the stored list is a trailing comma, and it is kept only if
            // its parameter is still the last one printed.
            emit_tokens(pair.separator ? *pair.separator : make_punct_token(","), out);
        } else if (last_stored && pair.separator) {
            emit_tokens(*pair.separator, out);
        }
    }
    emit_tokens(generics.gt ? *generics.gt : make_punct_token(">"), out);
}

// Inherited visibility matches none of the branches and prints nothing.
void emit_tokens(const VisibilityNode& vis, tokens::TokenStream& out) {
    if (const auto* p = std::get_if<VisPublic>(&vis.kind)) {
        out.push(p->pub_token);
    } else if (const auto* r = std::get_if<VisRestricted>(&vis.kind)) {
        out.push(r->pub_token);
        // The restriction goes in parentheses after `pub`: `pub(crate)` has no `in`, `pub(in
        // a::b)` does.
        tokens::TokenStream inner;
        emit_opt(r->in_token, inner);
        emit_tokens(r->path, inner);
        emit_group(r->paren, std::move(inner), out);
    } else if (const auto* g = std::get_if<VisGroup>(&vis.kind)) {
        emit_group(g->group, tokens::tokens_of(g->inner), out);
    }
}

void emit_tokens(const FieldNode& field, tokens::TokenStream& out) {
    emit_all(field.attrs, out);
    emit_tokens(field.vis, out);
    // Fields of a tuple struct have no name, so both name and colon are empty and only the type
    // follows the visibility.
    emit_opt(field.ident, out);
    emit_opt(field.colon, out);
    emit_tokens(field.ty, out);
}

void emit_tokens(const FieldsNamed& fields, tokens::TokenStream& out) {
    emit_group(fields.brace, tokens::tokens_of(fields.named), out);
}

// A unit struct or variant has neither kind of field list and adds no tokens, not even empty
// delimiters.
void emit_tokens(const FieldList& fields, tokens::TokenStream& out) {
    if (const auto* named = std::get_if<FieldsNamed>(&fields.kind)) {
        emit_tokens(*named, out);
    } else if (const auto* unnamed = std::get_if<FieldsUnnamed>(&fields.kind)) {
        emit_group(unnamed->paren, tokens::tokens_of(unnamed->unnamed), out);
    }
}

void emit_tokens(const VariantNode& variant, tokens::TokenStream& out) {
    emit_all(variant.attrs, out);
    emit_tokens(variant.vis, out);
    out.push(variant.ident);
    emit_tokens(variant.fields, out);
    // The discriminant comes after the fields, with its equals sign and value stored together so
    // that neither can be present alone.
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
        const auto& where_clause = def.generics.where_clause;
        // The closure runs exactly once on each path below; only its place relative to the fields
        // changes.
        if (!where_clause) return;
        if (where_clause->predicates.empty()) {
            out.push(where_clause->where_token);
        } else {
            emit_tokens(*where_clause, out);
        }
    };
    if (const auto* s = std::get_if<StructBody>(&def.body)) {
        // Rust puts the where-clause after the fields of a tuple struct, `struct A<T>(T) where T:
        // B;`, but before the braces of a named one. The semicolon comes last in both cases and is
        // empty for braces.
        if (s->fields.is_unnamed()) {
            emit_tokens(s->fields, out);
            emit_where();
        } else {
            emit_where();
            emit_tokens(s->fields, out);
        }
        emit_opt(s->semi, out);
    } else if (const auto* e = std::get_if<EnumBody>(&def.body)) {
        emit_where();
        emit_group(e->brace, tokens::tokens_of(e->variants), out);
    } else {
        emit_where();
        // A body that is neither struct nor enum must be a union; std::get throws otherwise.
        emit_tokens(std::get<UnionBody>(def.body).fields, out);
    }
}

void emit_tokens(const LiteralNode& lit, tokens::TokenStream& out) {
    // A negative number is two tokens, the minus and then the unsigned literal, so the sign has to
    // go first.
    emit_opt(lit.minus, out);
    if (const auto* literal = std::get_if<tokens::Literal>(&lit.token)) {
        out.push(*literal);
    } else if (const auto* ident = std::get_if<tokens::Ident>(&lit.token)) {
        out.push(*ident);
    } else if (const auto* value = std::get_if<NonLiteralValue>(&lit.token)) {
        out.append(value->tokens);
    }
}

void emit_tokens(const StringLiteral& lit, tokens::TokenStream& out) { out.push(lit.token); }

// The three shapes are a bare path `inline`, a list `derive(A, B)` and a pair `path = "x"`. The
// last is fetched with std::get, so a new kind needs a branch before it.
void emit_tokens(const MetaItem& meta, tokens::TokenStream& out) {
    if (const auto* w = std::get_if<MetaWord>(&meta.kind)) {
        emit_tokens(w->path, out);
    } else if (const auto* l = std::get_if<MetaList>(&meta.kind)) {
        emit_tokens(l->path, out);
        emit_group(l->paren, tokens::tokens_of(l->entries), out);
    } else {
        const auto& nv = std::get<MetaNameValue>(meta.kind);
        emit_tokens(nv.path, out);
        emit_tokens(nv.eq, out);
        emit_tokens(nv.lit, out);
    }
}

void emit_tokens(const MetaListEntry& entry, tokens::TokenStream& out) {
    std::visit([&out](const auto& e) { emit_tokens(e, out); }, entry.kind);
}

}  // namespace syntax
