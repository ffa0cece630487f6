/*
 * Writes the arm body that serializes one enum variant as a struct with the tag entry first and
 * the content entry second. A plain unit variant drops to the tag alone, and a plain newtype
 * variant hands its field straight to the content entry. Tuple and struct variants, and those with
 * serialize_with, go through a local wrapper type, since the content entry takes one serializable
 * value while they may have several bindings. For these, `inner` is built first and then placed
 * inside the wrapper's serialize method.
 */
#include "src/ser/adjacent.h"

#include <optional>

#include "platform/quote/template.h"
#include "platform/syntax/construct.h"
#include "platform/syntax/generics_view.h"
#include "src/ser/enums.h"
#include "src/ser/fields.h"
#include "src/ser/variants.h"
#include "src/ser/with.h"

namespace varnu_derive::ser {

using fragment::block;
using internals::ast::Shape;
using internals::ast::Variant;

fragment::Fragment serialize_adjacently_tagged_variant(const Parameters& params, const Variant& variant,
                                                       const internals::attr::Container& cattrs, const std::string& tag,
                                                       const std::string& content) {
    const std::string container_name = cattrs.name().serialize_name();
    const std::string variant_name = variant.attrs.name().serialize_name();

    // Each branch below either returns or sets this, so it holds a value when the wrapper template
    // is filled.
    std::optional<fragment::Fragment> inner;
    // Tested before the style, so a unit variant with serialize_with still gets a content entry
    // instead of the tag-only struct.
    if (const auto& path = variant.attrs.serialize_with()) {
        inner = serialize_wrapped_variant(params, *path, variant);
    } else {
        switch (effective_style(variant)) {
            case Shape::Unit: return serialize_tag_only_struct(container_name, tag, variant_name);
            case Shape::Newtype: {
                // The called path is a template of its own so that it can take the field's span: a
                // Rust error about this call can then point at the field and not at the derive.
                static const quote::Template func{"_varnu::ser::SerializeStruct::serialize_field"};
                static const quote::Template t{R"(
                    let mut __struct = try!(_varnu::Serializer::serialize_struct(__serializer, #container_name, 2));
                    try!(_varnu::ser::SerializeStruct::serialize_field(&mut __struct, #tag, #variant_name));
                    try!(#func(&mut __struct, #content, #field_expr));
                    _varnu::ser::SerializeStruct::end(__struct)
                )"};
                return block(
                    quote::code_template(t, {{"container_name", container_name},
                                             {"tag", tag},
                                             {"variant_name", variant_name},
                                             {"func", quote::code_template_at(newtype_field_span(variant), func, {})},
                                             {"content", content},
                                             {"field_expr", newtype_variant_field(params, variant)}}));
            }
            case Shape::Tuple:
                // Untagged, because the outer struct already writes the variant's name under the
                // tag; the content must hold the data alone.
                inner = serialize_tuple_variant(TupleVariant{TupleVariant::Untagged{}}, params, variant.fields);
                break;
            case Shape::Struct:
                // The last argument is the variant's name here, whereas the untagged enum passes
                // the container's name in that place.
                inner = serialize_struct_variant(StructVariant{StructVariant::Untagged{}}, params, variant.fields,
                                                 variant_name);
                break;
        }
    }

    const std::vector<tokens::Ident> bindings = variant_bindings(variant.fields);
    // Without bindings the data tuple is `()` and the template writes no `'__a`. Rust rejects a
    // struct that declares a lifetime and never uses it, so the generics must know which case
    // applies.
    const LocalTypeGenerics local(params, !bindings.empty());

    // The fields are bound by position, at the call site, as in the arm.
    static const quote::Template t{R"(
        struct __AdjacentlyTagged #wrapper_generics #where_clause {
            data: (#(&'__a #field_ty,)*),
            phantom: _varnu::__private::PhantomData<#this #ty_generics>,
        }
        impl #wrapper_impl_generics _varnu::Serialize for __AdjacentlyTagged #wrapper_ty_generics #where_clause {
            fn serialize<__S>(&self, __serializer: __S) -> _varnu::__private::Result<__S::Ok, __S::Error>
            where
                __S: _varnu::Serializer,
            {
                #[allow(unused_variables)]
                let (#(#binding,)*) = self.data;
                #inner
            }
        }
        let mut __struct = try!(_varnu::Serializer::serialize_struct(__serializer, #container_name, 2));
        try!(_varnu::ser::SerializeStruct::serialize_field(&mut __struct, #tag, #variant_name));
        try!(_varnu::ser::SerializeStruct::serialize_field(
            &mut __struct,
            #content,
            &__AdjacentlyTagged {
                data: (#(#binding,)*),
                phantom: _varnu::__private::PhantomData::<#this #ty_generics>,
            }));
        _varnu::ser::SerializeStruct::end(__struct)
    )"};
    // A method of a local impl cannot see the variables of the function around it, so the bindings
    // are packed into `data` and unpacked in serialize under the same names, where `inner` expects
    // them. Two fields travel as `(__field0, __field1,)`; the trailing comma keeps a single field
    // a tuple. The PhantomData mentions the enum with its generics, so parameters that this
    // variant's fields don't use still count as used by the wrapper.
    return block(quote::code_template(t, {{"wrapper_generics", local.generics},
                                          {"where_clause", local.container.where_clause},
                                          {"field_ty", type_tokens(variant_field_types(variant.fields))},
                                          {"this", params.type_path},
                                          {"ty_generics", local.container.ty_generics},
                                          {"wrapper_impl_generics", local.wrapper.impl_generics},
                                          {"wrapper_ty_generics", local.wrapper.ty_generics},
                                          {"binding", bindings},
                                          {"inner", fragment::Stmts(*inner)},
                                          {"container_name", container_name},
                                          {"tag", tag},
                                          {"variant_name", variant_name},
                                          {"content", content}}));
}

}  // namespace varnu_derive::ser
