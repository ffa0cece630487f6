/*
 * Generates the Rust text that reads a type by position: unit structs, newtypes, tuple structs and
 * tuple variants, plus a `visit_seq` body that can also build a braced struct. deserialize_tuple
 * puts a whole body together from the visitor, its methods and the call that starts the read,
 * while deserialize_seq writes one `let` per field and then the constructor. Skipped fields take
 * no place in the input, so lengths and element indices leave them out, but the `__fieldN` names
 * count them. Missing values come from the map visitor's expr_is_missing and let_default.
 */
#include "src/de/sequence.h"

#include <cstddef>
#include <utility>

#include "platform/quote/template.h"
#include "platform/syntax/construct.h"
#include "src/de/identifier.h"
#include "src/de/map_visitor.h"
#include "src/de/visitor.h"
#include "src/de/with_wrapper.h"

namespace varnu_derive::de {

using internals::ast::Field;
using internals::attr::Container;
using DefaultKind = internals::attr::Default::Kind;

namespace {

// Counts the elements the input should hold, not the fields of the type. The `visit_seq`
// parameter, the length passed to the deserializer and the error text are based on this count, so
// they agree with each other.
std::size_t deserialized_count(const std::vector<Field>& fields) {
    std::size_t count = 0;
    for (const Field& field : fields) {
        if (!field.attrs.skip_deserializing()) ++count;
    }
    return count;
}

// Gives the expectation shown by an `invalid_length` error. The container's own `expecting` text
// replaces the whole message, count included. Otherwise `tuple struct Pair` with a count of 2
// becomes `tuple struct Pair with 2 elements`; a count of 0 takes the plural too.
std::string length_message(const Container& cattrs, const std::string& expecting, std::size_t count) {
    if (const auto& text = cattrs.expecting()) return *text;
    if (count == 1) return expecting + " with 1 element";
    return expecting + " with " + std::to_string(count) + " elements";
}

// The next element: `next_element::<T>` at the field, or the wrapper of the
// field's `deserialize_with` function.
tokens::TokenStream read_element(const Parameters& params, const Field& field) {
    // SeqAccess is asked for a type, so the `deserialize_with` function is reached through a
    // wrapper type. Mapping over the Option unwraps the value but keeps `None`, so
    // element_statement can match on either branch in the same way.
    if (const auto& path = field.attrs.deserialize_with()) {
        static const quote::Template t{R"({
            #wrapper
            _varnu::__private::Option::map(
                try!(_varnu::de::SeqAccess::next_element::<#wrapper_ty>(&mut __seq)),
                |__wrap| __wrap.value)
        })"};
        auto [wrapper, wrapper_ty] = wrap_deserialize_field_with(params, *field.ty, *path);
        return quote::code_template(t, {{"wrapper", wrapper}, {"wrapper_ty", wrapper_ty}});
    }
    static const quote::Template func_t{"_varnu::de::SeqAccess::next_element::<#field_ty>"};
    // `try!` returns a read error at once, so the `None` that remains can only mean that the
    // sequence has ended.
    static const quote::Template t{"try!(#func(&mut __seq))"};
    return quote::code_template(
        t, {{"func", quote::code_template_at(syntax::span_of(*field.source), func_t, {{"field_ty", *field.ty}})}});
}

// What a sequence that ends before the field gives.
tokens::TokenStream if_none(const Field& field, std::size_t index, const std::string& message) {
    // This text ends in a semicolon and leaves the method, while the two defaults below have none
    // and so become the value of the `None` block they are placed in.
    static const quote::Template fail{
        "return _varnu::__private::Err(_varnu::de::Error::invalid_length(#index, &#message));"};
    static const quote::Template type_default{"_varnu::__private::Default::default()"};
    static const quote::Template function{"#path()"};
    // A default lets the input stop early: for two fields of which the second has a default, `[7]`
    // is accepted and the second field takes that default.
    switch (field.attrs.default_().kind) {
        case DefaultKind::TypeDefault: return quote::code_template(type_default, {});
        case DefaultKind::Function: return quote::code_template(function, {{"path", *field.attrs.default_().function}});
        case DefaultKind::None: break;
    }
    // `index` is this field's position among the elements. With three fields, no defaults and the
    // input `[7]`, the second field fails with `invalid_length(1, ...)`, which is the length that
    // was found.
    return quote::code_template(fail, {{"index", index}, {"message", message}});
}

// `var` and `index` count differently: `var` is numbered among all fields, `index` among those
// read from the input. They part after the first skipped field, so one can't be derived from the
// other here.
tokens::TokenStream element_statement(const Parameters& params, const tokens::Ident& var, const Field& field,
                                      std::size_t index, const std::string& message) {
    static const quote::Template t{R"(
        let #var = match #read {
            _varnu::__private::Some(__value) => __value,
            _varnu::__private::None => {
                #if_none
            }
        };
    )"};
    return quote::code_template(
        t, {{"var", var}, {"read", read_element(params, field)}, {"if_none", if_none(field, index, message)}});
}

// Binds a skipped field without asking `__seq` for anything, so the elements after it still go to
// the right fields. The binding has no type of its own; it is inferred from the constructor that
// uses it.
tokens::TokenStream missing_statement(const tokens::Ident& var, const Field& field, const Container& cattrs) {
    static const quote::Template t{"let #var = #missing;"};
    return quote::code_template(t, {{"var", var}, {"missing", fragment::Expr(expr_is_missing(field, cattrs))}});
}

// Names the item for error messages, such as `tuple struct Pair` or `tuple variant Shape::Line`.
// The container's `expecting` text wins over both, so its variants share that text.
std::string tuple_expecting(const Parameters& params, const Container& cattrs,
                            const std::optional<tokens::Ident>& variant_ident) {
    if (const auto& text = cattrs.expecting()) return *text;
    if (variant_ident) return "tuple variant " + params.type_name() + "::" + variant_ident->text;
    return "tuple struct " + params.type_name();
}

// The unit visitor of an item with parameters carries them like every other
// visitor, since `#this` alone names no type then.
fragment::Fragment deserialize_generic_unit_struct(const Parameters& params, const Container& cattrs,
                                                   const std::string& expecting,
                                                   const tokens::TokenStream& visit_unit) {
    // The visitor type and its implementation are items inside the generated body, and the closing
    // call has no semicolon because its result is the value of the body.
    static const quote::Template t{R"(
        #visitor_struct
        #visitor_impl
        _varnu::Deserializer::deserialize_unit_struct(__deserializer, #type_name, #visitor_value)
    )"};
    return fragment::Fragment::Block{
        quote::code_template(t, {{"visitor_struct", visitor_struct(params)},
                                 {"visitor_impl", visitor_impl(params, expecting, visit_unit)},
                                 {"type_name", cattrs.name().deserialize_name()},
                                 {"visitor_value", visitor_value(params)}})};
}

}  // namespace

// Wraps a body made by deserialize_seq in the method's signature. `fields` must be the list that
// body was built from, because it decides whether the parameter is named.
tokens::TokenStream visit_seq_method(const Parameters& params, const std::vector<Field>& fields,
                                     fragment::Fragment body) {
    static const quote::Template t{R"(
        #[inline]
        fn visit_seq<__A>(self, #seq_param: __A) -> _varnu::__private::Result<Self::Value, __A::Error>
        where
            __A: _varnu::de::SeqAccess<#delife>,
        {
            #body
        }
    )"};
    // With no element to read, the body never mentions `__seq`, and a named `mut` parameter would
    // draw compiler warnings in the user's crate. Otherwise it must be `mut`, since the reads
    // borrow it mutably.
    static const quote::Template unused{"_"};
    static const quote::Template used{"mut __seq"};
    return quote::code_template(
        t, {{"seq_param", quote::code_template(deserialized_count(fields) == 0 ? unused : used, {})},
            {"delife", params.borrowed.de_lifetime()},
            {"body", fragment::Stmts(std::move(body))}});
}

// The visitor gets `visit_unit` as its one value method, and both the plain and the generic form
// share that text and the same `expecting` message.
fragment::Fragment deserialize_unit_struct(const Parameters& params, const Container& cattrs) {
    const std::string expecting = cattrs.expecting() ? *cattrs.expecting() : "unit struct " + params.type_name();
    static const quote::Template visit_unit_t{R"(
        #[inline]
        fn visit_unit<__E>(self) -> _varnu::__private::Result<Self::Value, __E>
        where
            __E: _varnu::de::Error,
        {
            _varnu::__private::Ok(#this)
        }
    )"};
    // The path is used as a value here and as a type in `type Value` below. This works because a
    // unit struct's name stands for both.
    const tokens::TokenStream visit_unit = quote::code_template(visit_unit_t, {{"this", params.type_path}});
    // Any generic parameter, a lifetime included, leads to the visitor that carries the parameters
    // along.
    if (!params.generics.params.empty()) return deserialize_generic_unit_struct(params, cattrs, expecting, visit_unit);

    // This visitor has no fields, so its name alone is the value that is passed to the
    // deserializer.
    static const quote::Template t{R"(
        struct __Visitor;
        impl<'de> _varnu::de::Visitor<'de> for __Visitor {
            type Value = #this;
            #expecting_method
            #visit_unit
        }
        _varnu::Deserializer::deserialize_unit_struct(__deserializer, #type_name, __Visitor)
    )"};
    return fragment::Fragment::Block{quote::code_template(t, {{"this", params.type_path},
                                                              {"expecting_method", expecting_method(expecting)},
                                                              {"visit_unit", visit_unit},
                                                              {"type_name", cattrs.name().deserialize_name()}})};
}

// Writes one `let` per field in declaration order and then the constructor. For `a`, skipped `b`
// and `c`, `__field0` reads element 0, `__field1` takes its missing value and `__field2` reads
// element 1. The input `[7]` then fails at `c` with index 1 and a message that asks for 2
// elements, unless `c` has a default.
fragment::Fragment deserialize_seq(const tokens::TokenStream& type_path, const Parameters& params,
                                   const std::vector<Field>& fields, bool is_struct, const Container& cattrs,
                                   const std::string& expecting) {
    const std::string message = length_message(cattrs, expecting, deserialized_count(fields));
    std::vector<tokens::TokenStream> statements;
    std::vector<tokens::TokenStream> entries;
    std::size_t index = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& field = fields[i];
        const tokens::Ident var = field_i(i);
        if (field.attrs.skip_deserializing()) {
            statements.push_back(missing_statement(var, field, cattrs));
        } else {
            statements.push_back(element_statement(params, var, field, index, message));
            // Advances for read fields alone, so that the index in an error matches the input and
            // not the type.
            ++index;
        }
        // A braced struct is filled by member name, a tuple by position. The tuple form depends on
        // skipped fields having an entry too, or the later values would move to the wrong place.
        if (is_struct) {
            static const quote::Template entry{"#member: #var"};
            entries.push_back(quote::code_template(entry, {{"member", field.member}, {"var", var}}));
        } else {
            entries.push_back(tokens::tokens_of(var));
        }
    }

    static const quote::Template braced{"#type_path { #(#entry),* }"};
    static const quote::Template tuple{"#type_path(#(#entry),*)"};
    tokens::TokenStream value =
        quote::code_template(is_struct ? braced : tuple, {{"type_path", type_path}, {"entry", std::move(entries)}});

    // `let_default` comes first because the statement of a skipped field may read a member of
    // `__default`.
    static const quote::Template t{R"(
        #let_default
        #(#statement)*
        _varnu::__private::Ok(#value)
    )"};
    return fragment::Fragment::Block{quote::code_template(t, {{"let_default", let_default(cattrs)},
                                                              {"statement", std::move(statements)},
                                                              {"value", into_remote(params, std::move(value))}})};
}

// Writes the method for a format that hands over the inner value's deserializer `__e` instead of a
// sequence. It takes one field, and deserialize_tuple calls it just for structs with a single
// field.
tokens::TokenStream deserialize_newtype_struct(const tokens::TokenStream& type_path, const Parameters& params,
                                               const Field& field, const Container& cattrs) {
    // The name is fixed because the one field is at position 0. Both bodies below bind `__field0`
    // before they use this result.
    static const quote::Template result_t{"#type_path(__field0)"};
    const tokens::TokenStream result = into_remote(params, quote::code_template(result_t, {{"type_path", type_path}}));

    tokens::TokenStream body;
    if (field.attrs.skip_deserializing()) {
        // A skipped field is not in the input: its content, if any, is
        // dropped and the field takes its missing value.
        static const quote::Template t{R"(
            let _ = try!(<_varnu::de::IgnoredAny as _varnu::Deserialize>::deserialize(__e));
            #let_default
            let __field0: #field_ty = #missing;
            _varnu::__private::Ok(#result)
        )"};
        // `__e` is consumed by the IgnoredAny read, so the field's value can come from nowhere but
        // its default or the missing-field outcome, with `__default` bound first in case it is
        // needed.
        body = quote::code_template(t, {{"let_default", let_default(cattrs)},
                                        {"field_ty", *field.ty},
                                        {"missing", fragment::Expr(expr_is_missing(field, cattrs))},
                                        {"result", result}});
    } else {
        tokens::TokenStream value;
        static const quote::Template read_t{"try!(#func(__e))"};
        // Here a deserializer is at hand, so the user's function is called on it directly and
        // needs no wrapper type, unlike in read_element.
        if (const auto& path = field.attrs.deserialize_with()) {
            value = quote::code_template(read_t, {{"func", *path}});
        } else {
            static const quote::Template func_t{"<#field_ty as _varnu::Deserialize>::deserialize"};
            value = quote::code_template(
                read_t,
                {{"func", quote::code_template_at(syntax::span_of(*field.source), func_t, {{"field_ty", *field.ty}})}});
        }
        // The written type pins down what the function must return, so a `deserialize_with`
        // function with another result type fails at this `let` and not in the constructor.
        static const quote::Template t{R"(
            let __field0: #field_ty = #value;
            _varnu::__private::Ok(#result)
        )"};
        body = quote::code_template(t, {{"field_ty", *field.ty}, {"value", value}, {"result", result}});
    }

    // The error type is that of `__E` itself, so `try!` can pass on errors of the inner read
    // unchanged.
    static const quote::Template t{R"(
        #[inline]
        fn visit_newtype_struct<__E>(self, __e: __E) -> _varnu::__private::Result<Self::Value, __E::Error>
        where
            __E: _varnu::Deserializer<#delife>,
        {
            #body
        }
    )"};
    return quote::code_template(t, {{"delife", params.borrowed.de_lifetime()}, {"body", body}});
}

// Builds the complete body for a tuple struct or, when `variant_ident` is given, for a tuple
// variant. The visitor is the same in the different cases; what changes is the call that hands it
// over.
fragment::Fragment deserialize_tuple(std::optional<tokens::Ident> variant_ident, const Parameters& params,
                                     const std::vector<Field>& fields, const Container& cattrs,
                                     std::optional<tokens::TokenStream> deserializer) {
    const tokens::TokenStream type_path = construction_path(params, variant_ident);
    const std::string expecting = tuple_expecting(params, cattrs, variant_ident);
    // The length the serializer writes and the visitor reads: skipped
    // fields are in neither.
    const std::size_t nfields = deserialized_count(fields);

    tokens::TokenStream methods;
    // The test uses the number of declared fields, not `nfields`. A struct whose single field is
    // skipped is still a newtype, while one with two fields of which one is skipped is a tuple
    // struct of length 1. The choice of call below uses the same test, so the two must change
    // together.
    if (!variant_ident && fields.size() == 1) {
        methods.append(deserialize_newtype_struct(type_path, params, fields.front(), cattrs));
    }
    // A newtype gets `visit_seq` as well, so it can also be read from a sequence of one element.
    methods.append(
        visit_seq_method(params, fields, deserialize_seq(type_path, params, fields, false, cattrs, expecting)));

    const tokens::TokenStream visitor_expr = visitor_value(params);
    tokens::TokenStream dispatch;
    // A deserializer given by the caller comes before the other cases, so it is used for variants
    // and for single-field structs too, and the value is then read as a plain tuple without a type
    // name.
    if (deserializer) {
        static const quote::Template t{"_varnu::Deserializer::deserialize_tuple(#deserializer, #nfields, #visitor)"};
        dispatch =
            quote::code_template(t, {{"deserializer", *deserializer}, {"nfields", nfields}, {"visitor", visitor_expr}});
    } else if (variant_ident) {
        // A variant goes through its VariantAccess whatever its field count, so a variant with one
        // field is read by `visit_seq` and has no newtype method.
        static const quote::Template t{"_varnu::de::VariantAccess::tuple_variant(__variant, #nfields, #visitor)"};
        dispatch = quote::code_template(t, {{"nfields", nfields}, {"visitor", visitor_expr}});
    } else if (fields.size() == 1) {
        // No length is passed here, and the visitor must have `visit_newtype_struct`, which was
        // added above under the same condition.
        static const quote::Template t{
            "_varnu::Deserializer::deserialize_newtype_struct(__deserializer, #type_name, #visitor)"};
        dispatch =
            quote::code_template(t, {{"type_name", cattrs.name().deserialize_name()}, {"visitor", visitor_expr}});
    } else {
        static const quote::Template t{
            "_varnu::Deserializer::deserialize_tuple_struct(__deserializer, #type_name, #nfields, #visitor)"};
        dispatch = quote::code_template(
            t, {{"type_name", cattrs.name().deserialize_name()}, {"nfields", nfields}, {"visitor", visitor_expr}});
    }

    // The call stands last, without a semicolon, so that its result is what the generated body
    // returns.
    static const quote::Template t{R"(
        #visitor_struct
        #visitor_impl
        #dispatch
    )"};
    return fragment::Fragment::Block{
        quote::code_template(t, {{"visitor_struct", visitor_struct(params)},
                                 {"visitor_impl", visitor_impl(params, expecting, std::move(methods))},
                                 {"dispatch", dispatch}})};
}

}  // namespace varnu_derive::de
