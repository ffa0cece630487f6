/*
 * Generates the adapter that lets a user's function stand in for a `Deserialize` impl, and the
 * closure that turns its result into an enum variant. Field and variant wrappers share one
 * generator and differ in the type of `value`: the field's type, or the parenthesised types of the
 * variant's fields. The closure relies on that second form, so the type written by
 * `variant_value_type` and the member accesses written by `unwrap_to_variant_closure` must change
 * together.
 */
#include "src/de/with_wrapper.h"

#include <cstdint>
#include <vector>

#include "platform/quote/template.h"
#include "platform/tokens/emit.h"

namespace varnu_derive::de {

namespace ast = internals::ast;
using tokens::TokenStream;

namespace {

// `(A, B)`: the types of all the variant's fields in parentheses, so one
// field gives `(A)` and none `()`.
TokenStream variant_value_type(const ast::Variant& variant) {
    std::vector<TokenStream> printed;
    // Skipped fields are not left out, so the position of a type here equals the index of its
    // field, which the closure uses as tuple index.
    for (const ast::Field& field : variant.fields) printed.push_back(tokens::tokens_of(*field.ty));
    // There is no trailing comma, so `(A)` is just the type `A` and not a tuple of one. Code that
    // takes the value apart must therefore not use `.0` on a single field.
    static const quote::Template t{"(#(#field_ty),*)"};
    return quote::code_template(t, {{"field_ty", quote::List{printed}}});
}

}  // namespace

DeserializeWithWrapper wrap_deserialize_with(const Parameters& params, const TokenStream& value_ty,
                                             const syntax::PathExprNode& deserialize_with) {
    const DeSplitGenerics split = split_with_de_lifetime(params);
    // `value_ty` may use any of the type's parameters or none, so the two `PhantomData` fields
    // keep all of them in use, as Rust demands. The `try!` sits inside the wrapper's own
    // `deserialize`, so an error of the user's function returns from there as `__D::Error` and
    // reaches the caller through the accessor that asked for the wrapper.
    static const quote::Template items{R"(
        struct __DeserializeWith #de_impl_generics #where_clause {
            value: #value_ty,
            phantom: _varnu::__private::PhantomData<#this #ty_generics>,
            lifetime: _varnu::__private::PhantomData<&#delife ()>,
        }
        impl #de_impl_generics _varnu::Deserialize<#delife> for __DeserializeWith #de_ty_generics #where_clause {
            fn deserialize<__D>(__deserializer: __D) -> _varnu::__private::Result<Self, __D::Error>
            where
                __D: _varnu::Deserializer<#delife>,
            {
                _varnu::__private::Ok(__DeserializeWith {
                    value: try!(#deserialize_with(__deserializer)),
                    phantom: _varnu::__private::PhantomData,
                    lifetime: _varnu::__private::PhantomData,
                })
            }
        }
    )"};
    // The form for use as a type argument, as in `newtype_variant::<..>`: it carries the
    // parameters without their bounds, which are legal only where the struct and impl declare
    // them.
    static const quote::Template wrapper_ty{"__DeserializeWith #de_ty_generics"};
    return DeserializeWithWrapper{
        quote::code_template(items, {{"de_impl_generics", split.de_impl_generics},
                                     {"where_clause", split.where_clause},
                                     {"value_ty", value_ty},
                                     {"this", params.type_path},
                                     {"ty_generics", split.ty_generics},
                                     {"delife", params.borrowed.de_lifetime()},
                                     {"de_ty_generics", split.de_ty_generics},
                                     {"deserialize_with", deserialize_with}}),
        quote::code_template(wrapper_ty, {{"de_ty_generics", split.de_ty_generics}}),
    };
}

DeserializeWithWrapper wrap_deserialize_field_with(const Parameters& params, const syntax::TypeNode& field_ty,
                                                   const syntax::PathExprNode& deserialize_with) {
    return wrap_deserialize_with(params, tokens::tokens_of(field_ty), deserialize_with);
}

VariantDeserializeWith wrap_deserialize_variant_with(const Parameters& params, const ast::Variant& variant,
                                                     const syntax::PathExprNode& deserialize_with) {
    DeserializeWithWrapper wrapper = wrap_deserialize_with(params, variant_value_type(variant), deserialize_with);
    // `true` because the closure receives the wrapper itself and has to go through its `value`
    // field.
    return VariantDeserializeWith{std::move(wrapper.wrapper), std::move(wrapper.wrapper_ty),
                                  unwrap_to_variant_closure(params, variant, true)};
}

TokenStream unwrap_to_variant_closure(const Parameters& params, const ast::Variant& variant, bool is_wrapped) {
    TokenStream arg;
    TokenStream wrapped;
    // `arg` is the closure's parameter and `wrapped` the expression that reaches the user's value
    // from it; everything after this choice is the same for both forms. The wrapper needs no
    // annotation, as the accessor call already names its type.
    if (is_wrapped) {
        static const quote::Template wrap_arg{"__wrap"};
        static const quote::Template wrap_value{"__wrap.value"};
        arg = quote::code_template(wrap_arg, {});
        wrapped = quote::code_template(wrap_value, {});
    } else {
        // Here the argument comes straight from the user's function, so its type is written out,
        // for instance `|__wrap: (u8, String)|`. This helps inference when the function is
        // generic.
        static const quote::Template tuple_arg{"__wrap: #value_ty"};
        static const quote::Template wrap_tuple{"__wrap"};
        arg = quote::code_template(tuple_arg, {{"value_ty", variant_value_type(variant)}});
        wrapped = quote::code_template(wrap_tuple, {});
    }
    // Unsuffixed because Rust accepts `__wrap.0` but not an index with a type suffix such as
    // `__wrap.0u64`.
    std::vector<quote::Unsuffixed> access;
    std::vector<syntax::FieldMember> members;
    // One pass fills both lists, so entry `i` of each belongs to the same field, and the
    // repetition below can pair them.
    for (std::size_t i = 0; i < variant.fields.size(); ++i) {
        access.push_back(quote::Unsuffixed{static_cast<std::uint64_t>(i)});
        members.push_back(variant.fields[i].member);
    }

    // Uses the declared shape and not `effective_style`: the user's function returns values for
    // skipped fields too, so a skipped newtype field is still filled from `__wrap`.
    switch (variant.shape) {
        case ast::Shape::Struct:
            // With one field the value is the field itself, and `.0` would reach inside it. No
            // fields take the other branch, whose repetition then writes nothing and leaves `V {
            // }`.
            if (variant.fields.size() == 1) {
                // |__wrap| #this::V { a: __wrap.value }
                static const quote::Template t{"|#arg| #this::#variant_ident { #member: #wrapped }"};
                return quote::code_template(t, {{"arg", arg},
                                                {"this", params.type_path},
                                                {"variant_ident", variant.ident},
                                                {"member", members.front()},
                                                {"wrapped", wrapped}});
            } else {
                // |__wrap| #this::V { a: __wrap.value.0, b: __wrap.value.1 }
                static const quote::Template t{"|#arg| #this::#variant_ident { #(#member: #wrapped.#access),* }"};
                return quote::code_template(t, {{"arg", arg},
                                                {"this", params.type_path},
                                                {"variant_ident", variant.ident},
                                                {"member", members},
                                                {"wrapped", wrapped},
                                                {"access", access}});
            }
        case ast::Shape::Tuple: {
            // For two fields read through the wrapper this gives `|__wrap| E::V(__wrap.value.0,
            // __wrap.value.1)`; for the plain tuple, `__wrap.0` and `__wrap.1`.
            static const quote::Template t{"|#arg| #this::#variant_ident(#(#wrapped.#access),*)"};
            return quote::code_template(t, {{"arg", arg},
                                            {"this", params.type_path},
                                            {"variant_ident", variant.ident},
                                            {"wrapped", wrapped},
                                            {"access", access}});
        }
        case ast::Shape::Newtype: {
            // As with a struct of one field, the value goes in whole, without an index.
            static const quote::Template t{"|#arg| #this::#variant_ident(#wrapped)"};
            return quote::code_template(
                t, {{"arg", arg}, {"this", params.type_path}, {"variant_ident", variant.ident}, {"wrapped", wrapped}});
        }
        case ast::Shape::Unit: break;
    }
    // The closure still takes a parameter, which it ignores, because `Result::map` passes the
    // success value on even when it is `()`.
    static const quote::Template t{"|#arg| #this::#variant_ident"};
    return quote::code_template(t, {{"arg", arg}, {"this", params.type_path}, {"variant_ident", variant.ident}});
}

}  // namespace varnu_derive::de
