#include "src/ser/adjacent.h"

#include <optional>

#include "platform/quote/template.h"
#include "platform/syntax/construct.h"
#include "platform/syntax/generics_view.h"
#include "src/bound.h"
#include "src/ser/enums.h"
#include "src/ser/fields.h"
#include "src/ser/variants.h"
#include "src/ser/with.h"

namespace varnu_derive::ser {

using internals::ast::Shape;
using internals::ast::Variant;

namespace {

fragment::Fragment block(tokens::TokenStream tokens) { return fragment::Fragment::Block{std::move(tokens)}; }

}  // namespace

fragment::Fragment serialize_adjacently_tagged_variant(const Parameters& params, const Variant& variant,
                                                       const internals::attr::Container& cattrs, const std::string& tag,
                                                       const std::string& content) {
    const std::string container_name = cattrs.name().serialize_name();
    const std::string variant_name = variant.attrs.name().serialize_name();

    std::optional<fragment::Fragment> inner;
    if (const auto& path = variant.attrs.serialize_with()) {
        static const quote::Template t{"_varnu::Serialize::serialize(#wrapper, __serializer)"};
        inner = fragment::Fragment::Expr{
            quote::code_template(t, {{"wrapper", wrap_serialize_variant_with(params, *path, variant)}})};
    } else {
        switch (effective_style(variant)) {
            case Shape::Unit: {
                static const quote::Template t{R"(
                    let mut __struct = try!(_varnu::Serializer::serialize_struct(__serializer, #container_name, 1));
                    try!(_varnu::ser::SerializeStruct::serialize_field(&mut __struct, #tag, #variant_name));
                    _varnu::ser::SerializeStruct::end(__struct)
                )"};
                return block(quote::code_template(
                    t, {{"container_name", container_name}, {"tag", tag}, {"variant_name", variant_name}}));
            }
            case Shape::Newtype: {
                static const quote::Template func{"_varnu::ser::SerializeStruct::serialize_field"};
                static const quote::Template t{R"(
                    let mut __struct = try!(_varnu::Serializer::serialize_struct(__serializer, #container_name, 2));
                    try!(_varnu::ser::SerializeStruct::serialize_field(&mut __struct, #tag, #variant_name));
                    try!(#func(&mut __struct, #content, #field_expr));
                    _varnu::ser::SerializeStruct::end(__struct)
                )"};
                return block(quote::code_template(
                    t, {{"container_name", container_name},
                        {"tag", tag},
                        {"variant_name", variant_name},
                        {"func", quote::code_template_at(syntax::span_of(*variant.fields[0].source), func, {})},
                        {"content", content},
                        {"field_expr", newtype_variant_field(params, variant)}}));
            }
            case Shape::Tuple:
                inner = serialize_tuple_variant(TupleVariant{TupleVariant::Untagged{}}, params, variant.fields);
                break;
            case Shape::Struct:
                inner = serialize_struct_variant(StructVariant{StructVariant::Untagged{}}, params, variant.fields,
                                                 variant_name);
                break;
        }
    }

    const std::vector<tokens::Ident> bindings = variant_bindings(variant.fields);
    std::vector<tokens::TokenStream> field_tys;
    for (const syntax::TypeNode* ty : variant_field_types(variant.fields)) field_tys.push_back(tokens::tokens_of(*ty));
    const syntax::SplitGenerics split = syntax::split_generics(params.generics);
    const syntax::GenericsNode wrapper_generics =
        bindings.empty() ? params.generics : bound::with_lifetime_bound(params.generics, "'__a");
    const syntax::SplitGenerics wrapper = syntax::split_generics(wrapper_generics);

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
    return block(quote::code_template(t, {{"wrapper_generics", wrapper_generics},
                                          {"where_clause", split.where_clause},
                                          {"field_ty", field_tys},
                                          {"this", params.type_path},
                                          {"ty_generics", split.ty_generics},
                                          {"wrapper_impl_generics", wrapper.impl_generics},
                                          {"wrapper_ty_generics", wrapper.ty_generics},
                                          {"binding", bindings},
                                          {"inner", fragment::Stmts(*inner)},
                                          {"container_name", container_name},
                                          {"tag", tag},
                                          {"variant_name", variant_name},
                                          {"content", content}}));
}

}  // namespace varnu_derive::ser
