/*
 * Generates the `__Visitor` type, its `Visitor` impl and its value, along with the paths and
 * conversion used to build a result. The three visitor pieces share a fixed name and take their
 * generics from `split_with_de_lifetime` on the same `params`, so they have to be used together in
 * one scope. For a remote type read with getters, a value is first built through
 * `construction_path` and then passed through `into_remote`.
 */
#include "src/de/visitor.h"

#include <utility>

#include "platform/quote/template.h"

namespace varnu_derive::de {

tokens::TokenStream visitor_struct(const Parameters& params) {
    // Rust rejects a struct with type or lifetime parameters that no field uses. `marker`
    // therefore mentions the type's own parameters and `lifetime` the deserializer lifetime, at no
    // cost in size.
    static const quote::Template t{R"(
        struct __Visitor #de_impl_generics #where_clause {
            marker: _varnu::__private::PhantomData<#this #ty_generics>,
            lifetime: _varnu::__private::PhantomData<&#delife ()>,
        }
    )"};
    const DeSplitGenerics split = split_with_de_lifetime(params);
    return quote::code_template(t, {{"de_impl_generics", split.de_impl_generics},
                                    {"where_clause", split.where_clause},
                                    {"this", params.type_path},
                                    {"ty_generics", split.ty_generics},
                                    {"delife", params.borrowed.de_lifetime()}});
}

tokens::TokenStream construction_path(const Parameters& params) {
    // The choice must match `into_remote`, which tests the same flag: building the mirror without
    // converting it would give a value of the wrong type.
    return params.has_getter ? tokens::tokens_of(params.local_ident) : tokens::tokens_of(params.type_path);
}

tokens::TokenStream construction_path(const Parameters& params, const std::optional<tokens::Ident>& variant_ident) {
    if (!variant_ident) return construction_path(params);
    static const quote::Template t{"#path::#variant_ident"};
    return quote::code_template(t, {{"path", construction_path(params)}, {"variant_ident", *variant_ident}});
}

tokens::TokenStream into_remote(const Parameters& params, tokens::TokenStream value) {
    // Without getters the value already has the type `#this`, so it goes back untouched.
    if (!params.has_getter) return value;
    static const quote::Template t{"_varnu::__private::Into::<#this #ty_generics>::into(#value)"};
    return quote::code_template(t, {{"this", params.type_path},
                                    {"ty_generics", split_with_de_lifetime(params).ty_generics},
                                    {"value", std::move(value)}});
}

tokens::TokenStream expecting_method(std::string_view expecting) {
    static const quote::Template t{R"(
        fn expecting(&self, __formatter: &mut _varnu::__private::Formatter) -> _varnu::__private::fmt::Result {
            _varnu::__private::Formatter::write_str(__formatter, #expecting)
        }
    )"};
    return quote::code_template(t, {{"expecting", expecting}});
}

tokens::TokenStream visitor_impl(const Parameters& params, std::string_view expecting, tokens::TokenStream methods) {
    // `Value` is the type `#this`, never the local mirror, so `methods` must return values that
    // have gone through `into_remote` where getters are used. The bounds and where clause repeat
    // those of the struct, which Rust requires of the impl.
    static const quote::Template t{R"(
        impl #de_impl_generics _varnu::de::Visitor<#delife> for __Visitor #de_ty_generics #where_clause {
            type Value = #this #ty_generics;
            #expecting_method
            #methods
        }
    )"};
    const DeSplitGenerics split = split_with_de_lifetime(params);
    return quote::code_template(t, {{"de_impl_generics", split.de_impl_generics},
                                    {"delife", params.borrowed.de_lifetime()},
                                    {"de_ty_generics", split.de_ty_generics},
                                    {"where_clause", split.where_clause},
                                    {"this", params.type_path},
                                    {"ty_generics", split.ty_generics},
                                    {"expecting_method", expecting_method(expecting)},
                                    {"methods", std::move(methods)}});
}

tokens::TokenStream visitor_value(const Parameters& params) {
    // In an expression the type arguments need the `::<` form. Only `marker` spells them out; the
    // type of `lifetime` is left to inference.
    static const quote::Template t{R"(
        __Visitor {
            marker: _varnu::__private::PhantomData::<#this #ty_generics>,
            lifetime: _varnu::__private::PhantomData,
        }
    )"};
    return quote::code_template(
        t, {{"this", params.type_path}, {"ty_generics", split_with_de_lifetime(params).ty_generics}});
}

}  // namespace varnu_derive::de
