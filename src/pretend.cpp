/*
 * Fills quote templates from a parsed container to produce Rust `match` statements as token
 * streams. pretend_used puts the field match first and appends one further match per enum variant,
 * so a struct yields at most the first part. The builders share two helpers that walk a field list
 * in order, one giving the members and one the placeholder names; a template repetition then pairs
 * entry i of the one with entry i of the other. Calls keep no state between them except the static
 * templates, which are built on first use.
 */
#include "src/pretend.h"

#include <cstddef>
#include <vector>

#include "platform/quote/template.h"
#include "platform/syntax/generics_view.h"

namespace varnu_derive::pretend {
namespace {

using internals::ast::Container;
using internals::ast::Field;
using internals::ast::Shape;
using internals::ast::Variant;

// The order of the vector is kept, which is what keeps this list aligned with placeholders_of
// inside one repetition.
std::vector<syntax::FieldMember> members_of(const std::vector<Field>& fields) {
    std::vector<syntax::FieldMember> members;
    for (const Field& field : fields) members.push_back(field.member);
    return members;
}

// `__v0`, `__v1`, ...: one per field.
std::vector<tokens::Ident> placeholders_of(const std::vector<Field>& fields) {
    // Numbering restarts at zero in each call. Two variants may both use `__v0`, because each
    // pattern sits in a match arm of its own.
    std::vector<tokens::Ident> placeholders;
    for (std::size_t i = 0; i < fields.size(); ++i) placeholders.push_back(quote::compose_ident("__v{}", i));
    return placeholders;
}

// `#ident::#variant { #member: __v0, ... }`, unnamed members by their index.
tokens::TokenStream braced_variant_pattern(const Container& cont, const Variant& variant) {
    // A tuple variant V with two fields gives `E::V { 0: __v0, 1: __v1 }`, so one template serves
    // named and unnamed fields alike.
    static const quote::Template t{"#ident::#variant_ident { #(#members: #placeholders),* }"};
    return quote::code_template(t, {{"ident", cont.ident},
                                    {"variant_ident", variant.ident},
                                    {"members", members_of(variant.fields)},
                                    {"placeholders", placeholders_of(variant.fields)}});
}

// What follows the variant's name when it is built: `{ x: __v0 }`,
// `(__v0, __v1)` or nothing.
tokens::TokenStream variant_constructor_fields(const Variant& variant) {
    switch (variant.shape) {
        case Shape::Struct: {
            static const quote::Template t{"{ #(#members: #placeholders),* }"};
            return quote::code_template(
                t, {{"members", members_of(variant.fields)}, {"placeholders", placeholders_of(variant.fields)}});
        }
        case Shape::Tuple:
        case Shape::Newtype: {
            // The comma stands only between items: one field gives `(__v0)`, the argument list of
            // a constructor call, not a tuple.
            static const quote::Template t{"(#(#placeholders),*)"};
            return quote::code_template(t, {{"placeholders", placeholders_of(variant.fields)}});
        }
        case Shape::Unit: break;
    }
    // Reached by unit variants: the empty stream leaves the bare `E::V` path as the whole
    // expression.
    return {};
}

// match None { Some((__v0, ...,)) => { let _ = E::V::<..> ...; } _ => {} }
tokens::TokenStream pretend_variant_used(const Container& cont, const Variant& variant) {
    // The comma inside the repetition makes one field the one-element tuple `(__v0,)` and leaves
    // `()` for a unit variant. The `None` carries no type of its own; Rust infers it from how the
    // constructor uses the placeholders. The turbofish states the enum's type arguments, which the
    // fields of a single variant may not determine.
    static const quote::Template t{R"(
        match _varnu::__private::None {
            _varnu::__private::Some((#(#placeholders,)*)) => {
                let _ = #ident::#variant_ident #turbofish #pat;
            }
            _ => {}
        }
    )"};
    const syntax::TypeArgsView ty_generics{cont.generics};
    return quote::code_template(t, {{"placeholders", placeholders_of(variant.fields)},
                                    {"ident", cont.ident},
                                    {"variant_ident", variant.ident},
                                    {"turbofish", syntax::as_turbofish(ty_generics)},
                                    {"pat", variant_constructor_fields(variant)}});
}

}  // namespace

tokens::TokenStream pretend_used(const Container& cont, bool is_packed) {
    tokens::TokenStream out = pretend_fields_used(cont, is_packed);
    out.append(pretend_variants_used(cont));
    return out;
}

tokens::TokenStream pretend_fields_used(const Container& cont, bool is_packed) {
    // Enums leave is_packed unread, as Rust does not allow a packed representation on them.
    if (const internals::ast::EnumData* data = cont.data.as_enum()) {
        return pretend_fields_used_enum(cont, data->variants);
    }
    // Whatever is not an enum is taken to be a struct, so the pointer is dereferenced with no
    // test.
    const internals::ast::StructData& data = *cont.data.as_struct();
    // Unnamed fields are bound by their index (`#ident { 0: __v0 }`): the
    // compiler reports unread tuple fields too.
    if (data.shape == Shape::Unit) return {};
    return is_packed ? pretend_fields_used_struct_packed(cont, data.fields)
                     : pretend_fields_used_struct(cont, data.fields);
}

// Matching an `Option<&T>` makes each placeholder a reference, so the pattern moves nothing out of
// the type. Fields x and y give `S { x: __v0, y: __v1 }`.
tokens::TokenStream pretend_fields_used_struct(const Container& cont, const std::vector<Field>& fields) {
    static const quote::Template t{R"(
        match _varnu::__private::None::<&#ident #ty_generics> {
            _varnu::__private::Some(#ident { #(#members: #placeholders),* }) => {}
            _ => {}
        }
    )"};
    return quote::code_template(t, {{"ident", cont.ident},
                                    {"ty_generics", syntax::TypeArgsView{cont.generics}},
                                    {"members", members_of(fields)},
                                    {"placeholders", placeholders_of(fields)}});
}

tokens::TokenStream pretend_fields_used_struct_packed(const Container& cont, const std::vector<Field>& fields) {
    // Rust rejects references to packed fields that may be misaligned, so the pattern names each
    // member with `_`, which binds nothing. `__v` keeps the reference to the whole struct, and
    // addr_of! forms a raw pointer to each member through it without a reference in between.
    static const quote::Template t{R"(
        match _varnu::__private::None::<&#ident #ty_generics> {
            _varnu::__private::Some(__v @ #ident { #(#members: _),* }) => {
                #(let _ = _varnu::__private::ptr::addr_of!(__v.#members);)*
            }
            _ => {}
        }
    )"};
    return quote::code_template(
        t,
        {{"ident", cont.ident}, {"ty_generics", syntax::TypeArgsView{cont.generics}}, {"members", members_of(fields)}});
}

tokens::TokenStream pretend_fields_used_enum(const Container& cont, const std::vector<Variant>& variants) {
    std::vector<tokens::TokenStream> patterns;
    for (const Variant& variant : variants) {
        // Unit variants have nothing to bind and are left out; the `_` arm covers them. If no
        // variant has fields, that arm is the only one left.
        if (variant.shape != Shape::Unit) patterns.push_back(braced_variant_pattern(cont, variant));
    }
    static const quote::Template t{R"(
        match _varnu::__private::None::<&#ident #ty_generics> {
            #(_varnu::__private::Some(#patterns) => {})*
            _ => {}
        }
    )"};
    return quote::code_template(
        t, {{"ident", cont.ident}, {"ty_generics", syntax::TypeArgsView{cont.generics}}, {"patterns", patterns}});
}

tokens::TokenStream pretend_variants_used(const Container& cont) {
    tokens::TokenStream out;
    if (const internals::ast::EnumData* data = cont.data.as_enum()) {
        // Unit variants are included here, unlike in the field part, because it is the
        // construction that marks a variant as used.
        for (const Variant& variant : data->variants) out.append(pretend_variant_used(cont, variant));
    }
    return out;
}

}  // namespace varnu_derive::pretend
