/*
 * Generates the Rust code that reads the content of an already chosen enum variant and evaluates
 * to a `Result` holding the built variant. Each of the three representation entry points looks
 * first for a function set on the variant, which replaces handling by shape, and then switches on
 * the shape. The internally tagged path hands variant functions to the untagged path, so both call
 * them in the same way. The externally tagged path reads from the fixed name `__variant`, while
 * the others splice in the deserializer expression they are given. The resulting `Fragment` is a
 * block or an expression for the caller to place.
 */
#include "src/de/variant_body.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/quote/template.h"
#include "platform/syntax/construct.h"
#include "src/de/braced_struct.h"
#include "src/de/map_visitor.h"
#include "src/de/sequence.h"
#include "src/de/with_wrapper.h"

namespace varnu_derive::de {

namespace ast = internals::ast;
using fragment::Fragment;
using internals::attr::Container;
using tokens::TokenStream;

ast::Shape effective_style(const ast::Variant& variant) {
    // The shape test has to come first: a unit variant has no field, and `front()` needs one. For
    // a variant `B(u8)` whose field is skipped this gives `Unit`, while `variant.shape` itself
    // stays `Newtype`, so code that needs the declared form must read `shape` directly.
    if (variant.shape == ast::Shape::Newtype && variant.fields.front().attrs.skip_deserializing()) {
        return ast::Shape::Unit;
    }
    return variant.shape;
}

namespace {

// `(#missing)` after the path of a newtype variant read as a unit: the
// skipped field's missing value; nothing for a unit variant.
TokenStream unit_form_default(const ast::Variant& variant, const Container& cattrs) {
    // The callers get here after `effective_style` gave `Unit`, so a field that is present is the
    // skipped one. With type path `E`, a unit variant `A` stays `E::A`, while a skipped newtype
    // `B` becomes `E::B(..)` around the missing value, because a tuple-like constructor without
    // its argument would be a function and not a value.
    if (variant.fields.empty()) return {};
    static const quote::Template t{"(#missing)"};
    return quote::code_template(t, {{"missing", fragment::Expr(expr_is_missing(variant.fields.front(), cattrs))}});
}

// try!(unit_variant(__variant)); Ok(#this::V)
Fragment externally_tagged_unit_variant(const Parameters& params, const ast::Variant& variant) {
    // `unit_variant` yields nothing to store, but its error counts: `try!` returns it from the
    // enclosing generated function before the variant is built.
    static const quote::Template t{R"(
        try!(_varnu::de::VariantAccess::unit_variant(__variant));
        _varnu::__private::Ok(#this::#variant_ident)
    )"};
    return Fragment::Block{quote::code_template(t, {{"this", params.type_path}, {"variant_ident", variant.ident}})};
}

// The variant's function reads its content as a newtype holding the tuple
// of its field values.
Fragment externally_tagged_variant_with(const Parameters& params, const ast::Variant& variant,
                                        const syntax::PathExprNode& path) {
    // Used for every shape, even unit. `newtype_variant` takes a type and not a function, so the
    // user's function is reached through the `Deserialize` impl of the wrapper, and `unwrap_fn`
    // then spreads the value over the fields. For `V { a, b }` in `E` that closure is `|__wrap|
    // E::V { a: __wrap.value.0, b: __wrap.value.1 }`.
    VariantDeserializeWith with = wrap_deserialize_variant_with(params, variant, path);
    static const quote::Template t{R"(
        #wrapper
        _varnu::__private::Result::map(
            _varnu::de::VariantAccess::newtype_variant::<#wrapper_ty>(__variant), #unwrap_fn)
    )"};
    // A block, since the wrapper's struct and impl are items with a fixed name: each use needs its
    // own scope or two variants with functions would define `__DeserializeWith` twice.
    return Fragment::Block{quote::code_template(
        t, {{"wrapper", with.wrapper}, {"wrapper_ty", with.wrapper_ty}, {"unwrap_fn", with.unwrap_fn}})};
}

// try!(deserialize_any(#deserializer, InternallyTaggedUnitVisitor::new(..))); Ok(#this::V #default)
Fragment internally_tagged_unit_variant(const Parameters& params, const ast::Variant& variant, const Container& cattrs,
                                        const TokenStream& deserializer) {
    // The visitor's success value is dropped, as the variant is already known from the tag; only
    // its error leaves through `try!`. `#default` directly follows the variant name so that it can
    // serve as the constructor's argument list.
    static const quote::Template t{R"(
        try!(_varnu::Deserializer::deserialize_any(
            #deserializer,
            _varnu::__private::de::InternallyTaggedUnitVisitor::new(#short_type_name, #variant_text)));
        _varnu::__private::Ok(#this::#variant_ident #default)
    )"};
    // The variant's name goes in twice: as text it is an argument for the visitor, as an
    // identifier it is part of the constructor path.
    return Fragment::Block{quote::code_template(t, {{"deserializer", deserializer},
                                                    {"short_type_name", params.type_name()},
                                                    {"variant_text", variant.ident.text},
                                                    {"this", params.type_path},
                                                    {"variant_ident", variant.ident},
                                                    {"default", unit_form_default(variant, cattrs)}})};
}

// match deserialize_any(#deserializer, UntaggedUnitVisitor::new(..)) { Ok(()) => Ok(#this::V #default), Err(e) =>
// Err(e), }
Fragment untagged_unit_variant(const Parameters& params, const ast::Variant& variant, const Container& cattrs,
                               const TokenStream& deserializer) {
    // A `match` and not `try!`: the error stays the value of this expression, where `try!` would
    // return from the enclosing generated function. A caller that tries one variant after another
    // can thus go on after a failure.
    static const quote::Template t{R"(
        match _varnu::Deserializer::deserialize_any(
            #deserializer,
            _varnu::__private::de::UntaggedUnitVisitor::new(#short_type_name, #variant_text)
        ) {
            _varnu::__private::Ok(()) => _varnu::__private::Ok(#this::#variant_ident #default),
            _varnu::__private::Err(__err) => _varnu::__private::Err(__err),
        }
    )"};
    return Fragment::Expr{quote::code_template(t, {{"deserializer", deserializer},
                                                   {"short_type_name", params.type_name()},
                                                   {"variant_text", variant.ident.text},
                                                   {"this", params.type_path},
                                                   {"variant_ident", variant.ident},
                                                   {"default", unit_form_default(variant, cattrs)}})};
}

// The variant's function reads the whole content as the tuple of its field
// values.
Fragment untagged_variant_with(const Parameters& params, const ast::Variant& variant, const syntax::PathExprNode& path,
                               const TokenStream& deserializer) {
    // No wrapper type is needed here, because the user's function can be called directly on the
    // deserializer expression. Its error passes through `map` unchanged.
    static const quote::Template t{"_varnu::__private::Result::map(#path(#deserializer), #unwrap_fn)"};
    // `false` asks for a closure over the plain tuple that the function returns; with `true` it
    // would look for a `value` member that only the wrapper has.
    return Fragment::Block{quote::code_template(t, {{"path", path},
                                                    {"deserializer", deserializer},
                                                    {"unwrap_fn", unwrap_to_variant_closure(params, variant, false)}})};
}

}  // namespace

Fragment deserialize_externally_tagged_variant(const Parameters& params, const ast::Variant& variant,
                                               const Container& cattrs) {
    // Must precede the switch: the function supplies the values of all fields, so neither the
    // shape nor a skipped field changes how the content is read.
    if (const auto& path = variant.attrs.deserialize_with()) {
        return externally_tagged_variant_with(params, variant, *path);
    }
    // Switches on the declared shape and not on `effective_style`, since the newtype function
    // called below handles a skipped field itself.
    switch (variant.shape) {
        case ast::Shape::Unit: return externally_tagged_unit_variant(params, variant);
        case ast::Shape::Newtype:
            return deserialize_externally_tagged_newtype_variant(variant.ident, params, variant.fields.front(), cattrs);
        // `std::nullopt` in place of a deserializer makes the generator read from `__variant`.
        case ast::Shape::Tuple: return deserialize_tuple(variant.ident, params, variant.fields, cattrs, std::nullopt);
        case ast::Shape::Struct: break;
    }
    return deserialize_struct(variant.ident, params, variant.fields, cattrs, std::nullopt, Untagged::No);
}

Fragment deserialize_internally_tagged_variant(const Parameters& params, const ast::Variant& variant,
                                               const Container& cattrs, TokenStream deserializer) {
    // The untagged path repeats this test and calls the function on the same deserializer. Testing
    // before `effective_style` matters for a skipped newtype field, which would otherwise be read
    // as a unit and the function ignored.
    if (variant.attrs.deserialize_with()) {
        return deserialize_untagged_variant(params, variant, cattrs, std::move(deserializer));
    }
    switch (effective_style(variant)) {
        case ast::Shape::Newtype:
            // A newtype's content is read just as in an untagged enum: the tag has been dealt
            // with, and what remains is passed whole to the field's type.
            return deserialize_untagged_newtype_variant(variant.ident, params, variant.fields.front(), deserializer);
        case ast::Shape::Unit: return internally_tagged_unit_variant(params, variant, cattrs, deserializer);
        case ast::Shape::Struct:
            return deserialize_struct(variant.ident, params, variant.fields, cattrs, std::move(deserializer),
                                      Untagged::No);
        case ast::Shape::Tuple: break;
    }
    // The container attributes refuse `tag` together with tuple variants.
    throw std::logic_error("checked in varnu_derive_internals");
}

Fragment deserialize_untagged_variant(const Parameters& params, const ast::Variant& variant, const Container& cattrs,
                                      TokenStream deserializer) {
    // As in the other representations, a variant's function wins over its shape, and over a
    // skipped field.
    if (const auto& path = variant.attrs.deserialize_with()) {
        return untagged_variant_with(params, variant, *path, deserializer);
    }
    switch (effective_style(variant)) {
        case ast::Shape::Unit: return untagged_unit_variant(params, variant, cattrs, deserializer);
        case ast::Shape::Newtype:
            return deserialize_untagged_newtype_variant(variant.ident, params, variant.fields.front(), deserializer);
        case ast::Shape::Tuple:
            // Passing the deserializer makes the shared generator read from it instead of from
            // `__variant`.
            return deserialize_tuple(variant.ident, params, variant.fields, cattrs, std::move(deserializer));
        case ast::Shape::Struct: break;
    }
    // `Untagged::Yes` is passed for adjacently tagged content too, since that representation also
    // reads its content through this function.
    return deserialize_struct(variant.ident, params, variant.fields, cattrs, std::move(deserializer), Untagged::Yes);
}

Fragment deserialize_externally_tagged_newtype_variant(const tokens::Ident& variant_ident, const Parameters& params,
                                                       const ast::Field& field, const Container& cattrs) {
    // Tested before the field's own function, so a skipped field never calls it. Since the input
    // then carries no content, `unit_variant` is called and the constructor still gets its one
    // argument from `expr_is_missing`.
    if (field.attrs.skip_deserializing()) {
        // The input holds the variant as a unit variant.
        static const quote::Template t{R"(
            try!(_varnu::de::VariantAccess::unit_variant(__variant));
            _varnu::__private::Ok(#this::#variant_ident(#missing))
        )"};
        return Fragment::Block{quote::code_template(t, {{"this", params.type_path},
                                                        {"variant_ident", variant_ident},
                                                        {"missing", fragment::Expr(expr_is_missing(field, cattrs))}})};
    }
    // This function belongs to the field, not to the variant, so the wrapper's `value` has the
    // field's type and goes into the constructor without any tuple index.
    if (const auto& path = field.attrs.deserialize_with()) {
        DeserializeWithWrapper with = wrap_deserialize_field_with(params, *field.ty, *path);
        static const quote::Template t{R"(
            #wrapper
            _varnu::__private::Result::map(
                _varnu::de::VariantAccess::newtype_variant::<#wrapper_ty>(__variant),
                |__wrapper| #this::#variant_ident(__wrapper.value))
        )"};
        return Fragment::Block{quote::code_template(t, {{"wrapper", with.wrapper},
                                                        {"wrapper_ty", with.wrapper_ty},
                                                        {"this", params.type_path},
                                                        {"variant_ident", variant_ident}})};
    }
    // The call is a template of its own so that only these tokens take the span of the field. A
    // compile error about a field type that does not implement `Deserialize` can then point at the
    // field in the user's source.
    static const quote::Template func{"_varnu::de::VariantAccess::newtype_variant::<#field_ty>"};
    // The variant's constructor serves as the mapping function. A field of type `u8` in `E::B`
    // gives `Result::map(VariantAccess::newtype_variant::<u8>(__variant), E::B)`, with the
    // `_varnu` paths left out here.
    static const quote::Template t{"_varnu::__private::Result::map(#func(__variant), #this::#variant_ident)"};
    return Fragment::Expr{quote::code_template(
        t, {{"func", quote::code_template_at(syntax::span_of(*field.source), func, {{"field_ty", *field.ty}})},
            {"this", params.type_path},
            {"variant_ident", variant_ident}})};
}

Fragment deserialize_untagged_newtype_variant(const tokens::Ident& variant_ident, const Parameters& params,
                                              const ast::Field& field, const TokenStream& deserializer) {
    if (const auto& path = field.attrs.deserialize_with()) {
        // The annotation on `__value` fixes the success type to the field's type, which a generic
        // user function may need for inference, and leaves the error type `_` to be inferred. The
        // function is called directly, so no wrapper is needed.
        static const quote::Template t{R"(
            let __value: _varnu::__private::Result<#field_ty, _> = #path(#deserializer);
            _varnu::__private::Result::map(__value, #this::#variant_ident)
        )"};
        return Fragment::Block{quote::code_template(t, {{"field_ty", *field.ty},
                                                        {"path", *path},
                                                        {"deserializer", deserializer},
                                                        {"this", params.type_path},
                                                        {"variant_ident", variant_ident}})};
    }
    // The qualified form `<T as Trait>::deserialize` works for any field type, also for references
    // and tuples, and cannot pick up an inherent method of the same name. As above, only the call
    // takes the field's span.
    static const quote::Template func{"<#field_ty as _varnu::Deserialize>::deserialize"};
    static const quote::Template t{"_varnu::__private::Result::map(#func(#deserializer), #this::#variant_ident)"};
    return Fragment::Expr{quote::code_template(
        t, {{"func", quote::code_template_at(syntax::span_of(*field.source), func, {{"field_ty", *field.ty}})},
            {"deserializer", deserializer},
            {"this", params.type_path},
            {"variant_ident", variant_ident}})};
}

}  // namespace varnu_derive::de
