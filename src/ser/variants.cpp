/*
 * Builds the Rust code that writes one tuple or struct variant, as a block for a match arm. The
 * alternative held in the context's `kind` selects the framework calls, while the statements for
 * the individual fields come from the shared visitors, which are told to use the arm's bindings.
 * The opening call, those statements and the closing `end` all work on one `__varnu_state`, so a
 * change of trait has to be made in all three. A single flattened field sends a struct variant
 * down the map path, where the external form also needs a local type.
 */
#include "src/ser/variants.h"

#include "platform/quote/template.h"
#include "platform/syntax/generics_view.h"
#include "src/ser/with.h"

namespace varnu_derive::ser {

using fragment::block;
using internals::ast::Field;

namespace {

// `0 + #term ...` over the bindings of the fields not skipped.
tokens::TokenStream binding_length(const Parameters& params, FieldSpan fields) {
    // Starting from a literal 0 keeps the length a complete expression when no field adds a term,
    // and lets the internally tagged form append `+ 1` to it.
    static const quote::Template zero{"0"};
    return serialized_length(quote::code_template(zero, {}), fields, params, Bindings::Yes);
}

}  // namespace

// One name per field by position, skipped fields included, so the i-th name belongs to the i-th
// type of `variant_field_types`. The flatten wrapper uses the two lists for one tuple, so leaving
// a field out of just one of them would shift the rest.
std::vector<tokens::Ident> variant_bindings(FieldSpan fields) {
    std::vector<tokens::Ident> bindings;
    for (std::size_t i = 0; i < fields.size(); ++i) bindings.push_back(field_binding(i));
    return bindings;
}

// The pointers are borrowed from the fields, so the parsed item has to outlive the returned list.
std::vector<const syntax::TypeNode*> variant_field_types(FieldSpan fields) {
    std::vector<const syntax::TypeNode*> types;
    for (const Field& field : fields) types.push_back(field.ty);
    return types;
}

fragment::Fragment serialize_tuple_variant(const TupleVariant& context, const Parameters& params, FieldSpan fields) {
    const auto* external = std::get_if<TupleVariant::External>(&context.kind);
    // The visitor must write through the trait that belongs to the opening call below: the state
    // from `serialize_tuple_variant` takes its elements through `SerializeTupleVariant`, the one
    // from `serialize_tuple` through `SerializeTuple`.
    std::vector<tokens::TokenStream> statements = serialize_tuple_struct_visitor(
        fields, params, Bindings::Yes, external ? TupleTrait::TupleVariant : TupleTrait::Tuple);
    // When no field is written, nothing borrows the state mutably before `end` consumes it, and a
    // fixed `mut` would be an unused one to rustc.
    const tokens::TokenStream let_mut = mut_if(any_serialized(fields));
    tokens::TokenStream len = binding_length(params, fields);
    if (external) {
        static const quote::Template t{R"(
            let #let_mut __varnu_state = try!(_varnu::Serializer::serialize_tuple_variant(
                __serializer, #container_name, #variant_index, #variant_name, #len));
            #(#statements)*
            _varnu::ser::SerializeTupleVariant::end(__varnu_state)
        )"};
        return block(quote::code_template(t, {{"let_mut", let_mut},
                                              {"container_name", external->container_name},
                                              {"variant_index", external->variant_index},
                                              {"variant_name", external->variant_name},
                                              {"len", std::move(len)},
                                              {"statements", std::move(statements)}}));
    }
    // Reached for the untagged form, the only other alternative: neither the variant's name nor
    // its index is spliced in, so the output is that of a plain tuple.
    static const quote::Template t{R"(
        let #let_mut __varnu_state = try!(_varnu::Serializer::serialize_tuple(__serializer, #len));
        #(#statements)*
        _varnu::ser::SerializeTuple::end(__varnu_state)
    )"};
    return block(quote::code_template(
        t, {{"let_mut", let_mut}, {"len", std::move(len)}, {"statements", std::move(statements)}}));
}

fragment::Fragment serialize_struct_variant(const StructVariant& context, const Parameters& params, FieldSpan fields,
                                            const std::string& name) {
    // This check comes first because `serialize_struct` and `serialize_struct_variant` are given a
    // field count up front, and a flattened value brings a number of entries known only when it is
    // serialized.
    for (const Field& field : fields) {
        if (field.attrs.flatten()) return serialize_struct_variant_with_flatten(context, params, fields, name);
    }
    const auto* external = std::get_if<StructVariant::External>(&context.kind);
    // Internal and untagged variants share the struct trait since both open with
    // `serialize_struct`. The tag is no field of the variant, so it isn't among these statements
    // and the internal template writes it itself.
    std::vector<tokens::TokenStream> statements = serialize_struct_visitor(
        fields, params, Bindings::Yes, external ? StructTrait::StructVariant : StructTrait::Struct);
    const tokens::TokenStream let_mut = mut_if(any_serialized(fields));
    tokens::TokenStream len = binding_length(params, fields);
    if (external) {
        static const quote::Template t{R"(
            let #let_mut __varnu_state = try!(_varnu::Serializer::serialize_struct_variant(
                __serializer, #name, #variant_index, #variant_name, #len,));
            #(#statements)*
            _varnu::ser::SerializeStructVariant::end(__varnu_state)
        )"};
        return block(quote::code_template(t, {{"let_mut", let_mut},
                                              {"name", name},
                                              {"variant_index", external->variant_index},
                                              {"variant_name", external->variant_name},
                                              {"len", std::move(len)},
                                              {"statements", std::move(statements)}}));
    }
    // The tag counts as a field, hence `#len + 1`: a variant with nothing else to write announces
    // `0 + 1`.
    if (const auto* internal = std::get_if<StructVariant::Internal>(&context.kind)) {
        // Always `mut`: the tag is always written, first.
        static const quote::Template t{R"(
            let mut __varnu_state = try!(_varnu::Serializer::serialize_struct(__serializer, #name, #len + 1,));
            try!(_varnu::ser::SerializeStruct::serialize_field(&mut __varnu_state, #tag, #variant_name,));
            #(#statements)*
            _varnu::ser::SerializeStruct::end(__varnu_state)
        )"};
        return block(quote::code_template(t, {{"name", name},
                                              {"len", std::move(len)},
                                              {"tag", internal->tag},
                                              {"variant_name", internal->variant_name},
                                              {"statements", std::move(statements)}}));
    }
    static const quote::Template t{R"(
        let #let_mut __varnu_state = try!(_varnu::Serializer::serialize_struct(__serializer, #name, #len,));
        #(#statements)*
        _varnu::ser::SerializeStruct::end(__varnu_state)
    )"};
    return block(quote::code_template(
        t, {{"let_mut", let_mut}, {"name", name}, {"len", std::move(len)}, {"statements", std::move(statements)}}));
}

// Prepares the opening of a map of unknown length once for all three forms, then completes it as
// the kind requires: a tag entry in front, nothing extra, or a newtype variant around the whole
// map.
fragment::Fragment serialize_struct_variant_with_flatten(const StructVariant& context, const Parameters& params,
                                                         FieldSpan fields, const std::string& name) {
    std::vector<tokens::TokenStream> statements =
        serialize_struct_visitor(fields, params, Bindings::Yes, StructTrait::Map);
    const tokens::TokenStream let_mut = mut_if(any_serialized(fields));
    static const quote::Template open_template{
        "try!(_varnu::Serializer::serialize_map(__serializer, _varnu::__private::None))"};
    const tokens::TokenStream open = quote::code_template(open_template, {});

    if (const auto* internal = std::get_if<StructVariant::Internal>(&context.kind)) {
        static const quote::Template t{R"(
            let mut __varnu_state = #open;
            try!(_varnu::ser::SerializeMap::serialize_entry(&mut __varnu_state, #tag, #variant_name,));
            #(#statements)*
            _varnu::ser::SerializeMap::end(__varnu_state)
        )"};
        // `statements` is moved from only in the branch that is taken, and each branch returns, so
        // the later ones still find it intact.
        return block(quote::code_template(t, {{"open", open},
                                              {"tag", internal->tag},
                                              {"variant_name", internal->variant_name},
                                              {"statements", std::move(statements)}}));
    }
    if (std::holds_alternative<StructVariant::Untagged>(context.kind)) {
        static const quote::Template t{R"(
            let #let_mut __varnu_state = #open;
            #(#statements)*
            _varnu::ser::SerializeMap::end(__varnu_state)
        )"};
        return block(
            quote::code_template(t, {{"let_mut", let_mut}, {"open", open}, {"statements", std::move(statements)}}));
    }

    // Externally tagged: the map is the content of a newtype variant, so it
    // needs one value that serializes it.
    const auto& external = std::get<StructVariant::External>(context.kind);
    // Always `'__a`, even without fields: the flattened field is one.
    const LocalTypeGenerics local(params, true);
    // The fields are bound by position, at the call site, as in the arm:
    // no name of the user's can collide with a local or draw a lint.
    static const quote::Template t{R"(
        struct __EnumFlatten #wrapper_generics #where_clause {
            data: (#(&'__a #field_ty,)*),
            phantom: _varnu::__private::PhantomData<#this #ty_generics>,
        }
        impl #wrapper_impl_generics _varnu::Serialize for __EnumFlatten #wrapper_ty_generics #where_clause {
            fn serialize<__S>(&self, __serializer: __S) -> _varnu::__private::Result<__S::Ok, __S::Error>
            where
                __S: _varnu::Serializer,
            {
                let (#(#binding,)*) = self.data;
                let #let_mut __varnu_state = #open;
                #(#statements)*
                _varnu::ser::SerializeMap::end(__varnu_state)
            }
        }
        _varnu::Serializer::serialize_newtype_variant(
            __serializer,
            #name,
            #variant_index,
            #variant_name,
            &__EnumFlatten {
                data: (#(#binding,)*),
                phantom: _varnu::__private::PhantomData::<#this #ty_generics>,
            })
    )"};
    // The same names are used on both sides of the wrapper: outside they fill `data`, inside
    // `serialize` they are unpacked from it, so the field statements work there unchanged.
    // Unpacking copies the references out of `self.data`, which a borrowed `self` allows because
    // shared references are `Copy`. The comma after each item keeps a single field a one-element
    // tuple, `(&'__a T,)`. `phantom` names the container with its own generics, since Rust rejects
    // a struct parameter that no field mentions.
    return block(quote::code_template(t, {{"wrapper_generics", local.generics},
                                          {"where_clause", local.container.where_clause},
                                          {"field_ty", type_tokens(variant_field_types(fields))},
                                          {"this", params.type_path},
                                          {"ty_generics", local.container.ty_generics},
                                          {"wrapper_impl_generics", local.wrapper.impl_generics},
                                          {"wrapper_ty_generics", local.wrapper.ty_generics},
                                          {"binding", variant_bindings(fields)},
                                          {"let_mut", let_mut},
                                          {"open", open},
                                          {"statements", std::move(statements)},
                                          {"name", name},
                                          {"variant_index", external.variant_index},
                                          {"variant_name", external.variant_name}}));
}

}  // namespace varnu_derive::ser
