/*
 * Works out the generics, trait bounds and input lifetime of a Deserialize implementation and
 * renders them as tokens for its header. Constructing a Parameters first collects the lifetimes
 * that fields borrow, then passes them to build_generics, because the inferred bound names the
 * lifetime they lead to. The stored generics do not have the de lifetime added: the emit_tokens
 * overloads put it in front of a copy while a view is being written. split_with_de_lifetime
 * bundles those views, which point into the Parameters and must not outlive it.
 */
#include "src/de/front.h"

#include <utility>

#include "platform/quote/template.h"
#include "platform/syntax/construct.h"
#include "platform/syntax/parse.h"
#include "src/bound.h"

namespace varnu_derive::de {

namespace ast = internals::ast;
namespace attr = internals::attr;

syntax::LifetimeNode BorrowedLifetimes::de_lifetime() const {
    return syntax::make_lifetime(kind == Kind::Static ? "'static" : "'de");
}

std::optional<syntax::LifetimeParamNode> BorrowedLifetimes::de_lifetime_def() const {
    // `'static` is a built-in lifetime that Rust does not let an impl declare, so there is no
    // parameter to define.
    if (kind == Kind::Static) return std::nullopt;
    syntax::LifetimeParamNode def = syntax::make_lifetime_param(syntax::make_lifetime("'de"));
    if (!lifetimes.empty()) {
        def.colon = syntax::make_punct_token(":");
        for (const syntax::LifetimeNode& lifetime : lifetimes) def.bounds.push(lifetime, "+");
    }
    return def;
}

BorrowedLifetimes borrowed_lifetimes(const ast::Container& cont) {
    BorrowedLifetimes out;
    for (const internals::ast::Field* field : cont.data.all_fields()) {
        // A skipped field is not read from the input, so its lifetimes must not constrain `'de`.
        if (field->attrs.skip_deserializing()) continue;
        for (const syntax::LifetimeNode& lifetime : field->attrs.borrowed_lifetimes()) {
            out.lifetimes.insert(lifetime);
        }
    }
    // One `'static` settles the result: fields borrowing `'a` and `'static` give Kind::Static with
    // an empty set, and the impl then declares no `'de` at all.
    for (const syntax::LifetimeNode& lifetime : out.lifetimes) {
        if (lifetime.text() == "'static") return BorrowedLifetimes{BorrowedLifetimes::Kind::Static, {}};
    }
    return out;
}

Parameters::Parameters(const ast::Container& cont)
    : local_ident(cont.ident),
      type_path(cont.type_path()),
      borrowed(borrowed_lifetimes(cont)),
      has_getter(cont.data.has_getter()),
      is_packed(cont.attrs.is_packed()) {
    // The struct declares generics before borrowed, so an initializer for it in the list above
    // would run while borrowed was still unset.
    generics = build_generics(cont, borrowed);
}

std::string Parameters::type_name() const {
    const syntax::PathSegmentNode* last = type_path.segments.last();
    return last == nullptr ? std::string() : last->ident.text;
}

namespace {

// A fixed path of the framework, at the call site.
syntax::PathNode framework_path(tokens::TokenStream path_tokens) {
    syntax::ParseResult<syntax::PathNode> parsed = syntax::parse_tokens_as<syntax::PathNode>(path_tokens);
    // std::get throws if the parse failed, so callers may pass only tokens that form a valid path.
    return std::get<syntax::PathNode>(std::move(parsed));
}

syntax::PathNode default_path() {
    static const quote::Template t{"_varnu::__private::Default"};
    return framework_path(quote::code_template(t, {}));
}

syntax::PathNode deserialize_path(const BorrowedLifetimes& borrowed) {
    static const quote::Template t{"_varnu::Deserialize<#delife>"};
    return framework_path(quote::code_template(t, {{"delife", borrowed.de_lifetime()}}));
}

// A remote mirror's container default builds the remote type, so the
// `Default` bound names that type with the mirror's arguments.
syntax::GenericsNode with_remote_self_bound(const ast::Container& cont, const syntax::GenericsNode& generics,
                                            const syntax::PathNode& bound) {
    static const quote::Template t{"#remote #ty_generics"};
    const syntax::TypeArgsView own_args{cont.generics};
    // The remote path and the mirror's own arguments are joined and parsed as one type:
    // `other::Pair` with `<T>` becomes `other::Pair<T>`.
    syntax::ParseResult<syntax::TypeNode> ty = syntax::parse_tokens_as<syntax::TypeNode>(
        quote::code_template(t, {{"remote", *cont.attrs.remote()}, {"ty_generics", own_args}}));
    if (const auto* parsed = std::get_if<syntax::TypeNode>(&ty)) {
        const syntax::WherePredicateNode predicate = syntax::make_bound_predicate(*parsed, bound);
        return bound::with_where_predicates(generics, {&predicate, 1});
    }
    // A remote path that already carries arguments: bound the item itself.
    return bound::with_self_bound(cont, generics, bound);
}

}  // namespace

// An explicit bound replaces the inferred one, and a field that is skipped or has its own function
// does not need its type's Deserialize. The same three settings on the enclosing variant switch
// the inferred bound off for its fields too.
bool needs_deserialize_bound(const attr::Field& field, const attr::Variant* variant) {
    if (field.skip_deserializing() || field.deserialize_with() || field.de_bound()) return false;
    if (variant == nullptr) return true;
    return !variant->skip_deserializing() && !variant->deserialize_with() && !variant->de_bound();
}

// The variant plays no part; the parameter keeps the signature that bound::with_bound is also
// given for needs_deserialize_bound.
bool requires_default(const attr::Field& field, const attr::Variant*) {
    return field.default_().kind == attr::Default::Kind::TypeDefault;
}

syntax::GenericsNode build_generics(const ast::Container& cont, const BorrowedLifetimes& borrowed) {
    syntax::GenericsNode generics = bound::without_defaults(*cont.generics);
    generics = bound::with_where_predicates_from_fields(cont, generics, &attr::Field::de_bound);
    generics = bound::with_where_predicates_from_variants(cont, generics, &attr::Variant::de_bound);
    // A bound on the container ends the work here: neither Default nor Deserialize bounds are
    // inferred after it. Predicates written on fields and variants were added above and stay in
    // the result.
    if (const auto& predicates = cont.attrs.de_bound()) {
        return bound::with_where_predicates(generics, *predicates);
    }
    if (cont.attrs.default_().kind == attr::Default::Kind::TypeDefault) {
        generics = cont.attrs.remote() ? with_remote_self_bound(cont, generics, default_path())
                                       : bound::with_self_bound(cont, generics, default_path());
    }
    generics = bound::with_bound(cont, generics, needs_deserialize_bound, deserialize_path(borrowed));
    return bound::with_bound(cont, generics, requires_default, default_path());
}

void emit_tokens(const DeImplParamsView& view, tokens::TokenStream& out) {
    // The parameter list is changed on a copy, since the same Parameters serves other views.
    syntax::GenericsNode generics = view.params->generics;
    if (auto def = view.params->borrowed.de_lifetime_def()) {
        generics.params.push_front(syntax::GenericParamNode{std::move(*def)});
    }
    syntax::emit_tokens(syntax::ImplParamsView{&generics}, out);
}

void emit_tokens(const DeTypeArgsView& view, tokens::TokenStream& out) {
    syntax::GenericsNode generics = view.params->generics;
    // Arguments only name a lifetime, so `'de` goes in without the bounds that the impl parameters
    // carry.
    if (view.params->borrowed.kind == BorrowedLifetimes::Kind::Borrowed) {
        generics.params.push_front(
            syntax::GenericParamNode{syntax::make_lifetime_param(view.params->borrowed.de_lifetime())});
    }
    syntax::emit_tokens(syntax::TypeArgsView{&generics}, out);
}

DeSplitGenerics split_with_de_lifetime(const Parameters& params) {
    syntax::SplitGenerics plain = syntax::split_generics(params.generics);
    return DeSplitGenerics{DeImplParamsView{&params}, DeTypeArgsView{&params}, plain.ty_generics,
                           std::move(plain.where_clause)};
}

}  // namespace varnu_derive::de
