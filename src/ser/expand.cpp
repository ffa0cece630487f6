/*
 * Turns one type definition into the tokens of its Serialize implementation. The entry point
 * rewrites the definition in place, parses it into a Container and stops with the recorded errors
 * before anything is generated. Only then are the Parameters computed, the body built by the
 * generator that serialize_body picks, and that body placed in a trait impl or, for a remote type,
 * in an inherent function. Header and body are built separately and meet through fixed names: the
 * argument `__serializer`, and `self` or `__self` for the value.
 */
#include "src/ser/expand.h"

#include <optional>

#include "platform/quote/template.h"
#include "platform/syntax/generics_view.h"
#include "platform/syntax/parse.h"
#include "platform/tokens/lexer.h"
#include "src/bound.h"
#include "src/dummy.h"
#include "src/internals/receiver.h"
#include "src/pretend.h"
#include "src/ser/enums.h"
#include "src/ser/structs.h"

namespace varnu_derive::ser {

using internals::Ctxt;
using internals::ast::Container;
using internals::ast::Shape;
using internals::attr::IdentifierKind;

// The raw flag is stored apart from the text, so the prefix has to be put back: text `type` with
// raw set gives `r#type`, without it `type`.
std::string ident_text(const tokens::Ident& ident) { return (ident.raw ? "r#" : "") + ident.text; }

// A remote type needs `__self` because remote_impl declares the value as an ordinary parameter of
// another type, and Rust reserves `self` for a method's receiver. No initializer reads another
// member, so their order carries no dependency.
Parameters::Parameters(const Container& cont)
    : self_ident(tokens::make_ident(cont.attrs.remote() ? "__self" : "self")),
      type_path(cont.type_path()),
      generics(build_generics(cont)),
      is_remote(cont.attrs.remote().has_value()),
      is_packed(cont.attrs.is_packed()) {}

// For a remote path such as `other::Point<T>` this gives `Point`. The path must have at least one
// segment.
std::string Parameters::type_name() const { return ident_text(type_path.segments.last()->ident); }

// Only records into cx and does not stop the run; the caller must call cx.check() afterwards,
// before generating code.
void precondition(Ctxt& cx, const Container& cont) {
    switch (cont.attrs.identifier()) {
        case IdentifierKind::FieldIdentifier:
            cx.error_spanned_by(*cont.source, "field identifiers cannot be serialized");
            break;
        case IdentifierKind::VariantIdentifier:
            cx.error_spanned_by(*cont.source, "variant identifiers cannot be serialized");
            break;
        case IdentifierKind::NotIdentifier: break;
    }
}

// Handed to bound::with_bound as the filter for inferred bounds. A null variant means the field's
// own attributes decide alone. A plain field gives true, but the same field inside a variant with
// serialize_with gives false.
bool needs_serialize_bound(const internals::attr::Field& field, const internals::attr::Variant* variant) {
    if (field.skip_serializing() || field.serialize_with() || field.ser_bound()) return false;
    if (variant == nullptr) return true;
    return !variant->skip_serializing() && !variant->serialize_with() && !variant->ser_bound();
}

namespace {

// `_varnu::Serialize`, at the call site.
const syntax::PathNode& serialize_bound_path() {
    // Lexed and parsed on the first call, then shared by reference. std::get throws if either step
    // yields its other alternative, so the text must stay a valid path.
    static const syntax::PathNode path = [] {
        tokens::LexResult lexed = tokens::lex("_varnu::Serialize", tokens::Span::call_site());
        return std::get<syntax::PathNode>(
            syntax::parse_tokens_as<syntax::PathNode>(std::get<tokens::TokenStream>(lexed)));
    }();
    return path;
}

}  // namespace

// Each step extends the generics returned by the one before, so field and variant predicates are
// kept whichever way the container's bound is settled.
syntax::GenericsNode build_generics(const Container& cont) {
    syntax::GenericsNode generics = bound::without_defaults(*cont.generics);
    generics = bound::with_where_predicates_from_fields(cont, generics, &internals::attr::Field::ser_bound);
    generics = bound::with_where_predicates_from_variants(cont, generics, &internals::attr::Variant::ser_bound);
    // A container bound replaces inference instead of adding to it: with `bound = "T: Display"` no
    // `T: Serialize` is inferred, and needs_serialize_bound is not consulted.
    if (const auto& predicates = cont.attrs.ser_bound()) return bound::with_where_predicates(generics, *predicates);
    return bound::with_bound(cont, generics, needs_serialize_bound, serialize_bound_path());
}

// The order of tests is the precedence: transparent and `into` win over the shape of the data, so
// an enum with `into` never reaches serialize_enum. Whatever is not an enum by then is
// dereferenced as a struct.
fragment::Fragment serialize_body(const Container& cont, const Parameters& params) {
    if (cont.attrs.transparent()) return serialize_transparent(cont, params);
    if (const auto& into = cont.attrs.type_into()) return serialize_into(params, *into);
    if (const internals::ast::EnumData* data = cont.data.as_enum()) {
        return serialize_enum(params, data->variants, cont.attrs);
    }
    const internals::ast::StructData& data = *cont.data.as_struct();
    switch (data.shape) {
        case Shape::Struct: return serialize_struct(params, data.fields, cont.attrs);
        case Shape::Tuple: return serialize_tuple_struct(params, data.fields, cont.attrs);
        case Shape::Newtype: return serialize_newtype_struct(params, data.fields[0], cont.attrs);
        // Unit leaves the switch for the return below it, which gives every path a result.
        case Shape::Unit: break;
    }
    return serialize_unit_struct(cont.attrs);
}

namespace {

tokens::TokenStream trait_impl(const Container& cont, const Parameters& params, const syntax::PathNode& fw,
                               fragment::Stmts&& body) {
    // Uses the generics from params, not the container's own, so that the added bounds reach the
    // impl header.
    const syntax::SplitGenerics split = syntax::split_generics(params.generics);
    static const quote::Template t{R"(
        #[automatically_derived]
        impl #impl_generics #fw::Serialize for #ident #ty_generics #where_clause {
            fn serialize<__S>(&self, __serializer: __S) -> #fw::__private::Result<__S::Ok, __S::Error>
            where
                __S: #fw::Serializer,
            {
                #body
            }
        }
    )"};
    return quote::code_template(t, {{"impl_generics", split.impl_generics},
                                    {"fw", fw},
                                    {"ident", cont.ident},
                                    {"ty_generics", split.ty_generics},
                                    {"where_clause", split.where_clause},
                                    {"body", std::move(body)}});
}

// An inherent `serialize` on the local mirror that takes the remote value.
tokens::TokenStream remote_impl(const Container& cont, const Parameters& params, const syntax::PathNode& fw,
                                fragment::Stmts&& body) {
    // Call only when the remote attribute is set, since it is dereferenced below. `#used` precedes
    // `#body` because the body's last expression is the function's return value.
    const syntax::SplitGenerics split = syntax::split_generics(params.generics);
    static const quote::Template t{R"(
        impl #impl_generics #ident #ty_generics #where_clause {
            #vis fn serialize<__S>(__self: &#remote #ty_generics, __serializer: __S)
                -> #fw::__private::Result<__S::Ok, __S::Error>
            where
                __S: #fw::Serializer,
            {
                #used
                #body
            }
        }
    )"};
    return quote::code_template(t, {{"impl_generics", split.impl_generics},
                                    {"ident", cont.ident},
                                    {"ty_generics", split.ty_generics},
                                    {"where_clause", split.where_clause},
                                    {"vis", cont.source->vis},
                                    {"remote", *cont.attrs.remote()},
                                    {"fw", fw},
                                    {"used", pretend::pretend_used(cont, params.is_packed)},
                                    {"body", std::move(body)}});
}

}  // namespace

ExpandResult expand_derive_serialize(syntax::DefinitionNode& input) {
    // Must run before from_ast, so that the container is built from the rewritten definition.
    internals::receiver::replace_receiver(input);

    Ctxt cx;
    std::optional<Container> cont = Container::from_ast(cx, input, internals::DeriveKind::Serialize);
    if (!cont.has_value()) return cx.check();
    precondition(cx, *cont);
    // A container can be returned although errors were recorded, by precondition for instance, so
    // having a value is not enough to go on.
    std::vector<tokens::SpannedError> errors = cx.check();
    if (!errors.empty()) return errors;

    const Parameters params(*cont);
    fragment::Stmts body(serialize_body(*cont, params));
    const syntax::PathNode fw = cont->attrs.varnu_path();
    tokens::TokenStream implementation = cont->attrs.remote() ? remote_impl(*cont, params, fw, std::move(body))
                                                              : trait_impl(*cont, params, fw, std::move(body));
    // A null pointer tells wrap_in_const that no custom path was given, whereas fw above is set
    // either way.
    const std::optional<syntax::PathNode>& crate_path = cont->attrs.custom_varnu_path();
    return dummy::wrap_in_const(crate_path ? &*crate_path : nullptr, "SERIALIZE", cont->ident,
                                std::move(implementation));
}

}  // namespace varnu_derive::ser
