/*
 * Builds the body of `serialize` for containers that are written without looking at variants. The
 * simple bodies are one call that consumes `__serializer`. The compound ones open `__varnu_state`,
 * run the statements from the field visitors and close it with `end`, with `try!` leaving early on
 * an error. The serializer is told the length before any field is written, so it is computed from
 * the same fields, with the same Bindings::No, as the statements. An internal tag adds one more
 * statement, which also affects the length of the struct form and the need for `mut`.
 */
#include "src/ser/structs.h"

#include <cstdint>
#include <string>

#include "platform/quote/template.h"
#include "platform/syntax/construct.h"
#include "src/ser/with.h"

namespace varnu_derive::ser {

using fragment::block;
using fragment::expr;
using internals::ast::Field;
using internals::attr::TagType;

// The container must hold struct data with a field marked transparent, as both are dereferenced
// directly. The first marked field is the one used; the others are not written.
fragment::Fragment serialize_transparent(const internals::ast::Container& cont, const Parameters& params) {
    const Field* field = nullptr;
    for (const Field& f : cont.data.as_struct()->fields) {
        if (f.attrs.transparent()) {
            field = &f;
            break;
        }
    }
    tokens::TokenStream path;
    // The serializer itself is at hand, so the user's function can be called directly, with no
    // wrapper: `my::ser` on field `x` gives `my::ser(&self.x, __serializer)`.
    if (const auto& with = field->attrs.serialize_with()) {
        path = tokens::tokens_of(*with);
    } else {
        static const quote::Template t{"_varnu::Serialize::serialize"};
        path = quote::code_template_at(syntax::span_of(*field->source), t, {});
    }
    // Through get_member, as every other body, so that a packed or remote
    // container reaches the field the way it must.
    static const quote::Template t{"#path(#field_expr, __serializer)"};
    return block(quote::code_template(
        t, {{"path", std::move(path)}, {"field_expr", get_member(params, *field, field->member)}}));
}

// `into` consumes its argument while only a reference is available, hence the clone; the type must
// therefore implement both Clone and the conversion. No field is visited, so field attributes play
// no part in this body.
fragment::Fragment serialize_into(const Parameters& params, const syntax::TypeNode& into) {
    static const quote::Template t{R"(
        _varnu::Serialize::serialize(
            &_varnu::__private::Into::<#into>::into(_varnu::__private::Clone::clone(#self_ident)),
            __serializer)
    )"};
    return block(quote::code_template(t, {{"into", into}, {"self_ident", params.self_ident}}));
}

// The value is never read: the container's serialize name is all that is written.
fragment::Fragment serialize_unit_struct(const internals::attr::Container& cattrs) {
    static const quote::Template t{"_varnu::Serializer::serialize_unit_struct(__serializer, #container_name)"};
    return expr(quote::code_template(t, {{"container_name", cattrs.name().serialize_name()}}));
}

fragment::Fragment serialize_newtype_struct(const Parameters& params, const Field& field,
                                            const internals::attr::Container& cattrs) {
    // A skipped field is not written: the struct is a tuple struct of no
    // serialized field.
    if (field.attrs.skip_serializing()) return serialize_tuple_struct(params, FieldSpan(&field, 1), cattrs);
    tokens::TokenStream field_expr = get_member(params, field, syntax::make_tuple_index(0));
    // Here the serializer receives the value and serializes it on its own, so a serialize_with
    // function has to be wrapped in something that can be passed as a value, unlike in
    // serialize_transparent.
    if (const auto& path = field.attrs.serialize_with()) {
        field_expr = wrap_serialize_field_with(params, *field.ty, *path, field_expr);
    }
    static const quote::Template func{"_varnu::Serializer::serialize_newtype_struct"};
    static const quote::Template t{"#func(__serializer, #container_name, #field_expr)"};
    // Only the function path carries the field's span, so an error about the field's type is
    // reported at the field.
    return expr(quote::code_template(t, {{"func", quote::code_template_at(syntax::span_of(*field.source), func, {})},
                                         {"container_name", cattrs.name().serialize_name()},
                                         {"field_expr", std::move(field_expr)}}));
}

// For three fields with the middle one skipped, the length is `0 + 1 + 1` and the statements write
// `.0` and `.2`.
fragment::Fragment serialize_tuple_struct(const Parameters& params, FieldSpan fields,
                                          const internals::attr::Container& cattrs) {
    std::vector<tokens::TokenStream> statements =
        serialize_tuple_struct_visitor(fields, params, Bindings::No, TupleTrait::TupleStruct);
    static const quote::Template zero{"0"};
    tokens::TokenStream len = serialized_length(quote::code_template(zero, {}), fields, params, Bindings::No);
    static const quote::Template t{R"(
        let #let_mut __varnu_state = try!(_varnu::Serializer::serialize_tuple_struct(__serializer, #container_name, #len));
        #(#statements)*
        _varnu::ser::SerializeTupleStruct::end(__varnu_state)
    )"};
    // `end` takes the state by value, so `mut` is needed only when some statement borrows it
    // mutably.
    return block(quote::code_template(t, {{"let_mut", mut_if(any_serialized(fields))},
                                          {"container_name", cattrs.name().serialize_name()},
                                          {"len", std::move(len)},
                                          {"statements", std::move(statements)}}));
}

fragment::Fragment serialize_struct(const Parameters& params, FieldSpan fields,
                                    const internals::attr::Container& cattrs) {
    // What a flattened field will write is not known when the body is generated, so the struct is
    // written as a map, which can be opened without a length.
    if (cattrs.has_flatten()) return serialize_struct_as_map(params, fields, cattrs);
    return serialize_struct_as_struct(params, fields, cattrs);
}

tokens::TokenStream serialize_struct_tag_field(const internals::attr::Container& cattrs, StructTrait struct_trait) {
    // The empty result splices to nothing in the templates, and the callers also test it to learn
    // whether a tag exists. With tag `type` and name `Point` the entry is `type` with the value
    // `Point`. It belongs to no field, so its tokens sit at the call site.
    if (cattrs.tag().kind != TagType::Kind::Internal) return {};
    static const quote::Template t{"try!(#func(&mut __varnu_state, #tag, #container_name));"};
    return quote::code_template(t, {{"func", serialize_field(struct_trait, tokens::Span::call_site())},
                                    {"tag", cattrs.tag().tag},
                                    {"container_name", cattrs.name().serialize_name()}});
}

fragment::Fragment serialize_struct_as_struct(const Parameters& params, FieldSpan fields,
                                              const internals::attr::Container& cattrs) {
    std::vector<tokens::TokenStream> statements =
        serialize_struct_visitor(fields, params, Bindings::No, StructTrait::Struct);
    tokens::TokenStream tag_statement = serialize_struct_tag_field(cattrs, StructTrait::Struct);
    // Read before tag_statement is moved into the template below; afterwards its emptiness would
    // no longer tell whether a tag exists.
    const bool tag_exists = !tag_statement.empty();
    // The cast turns the flag into the tag's own count: with a tag and two plain fields the length
    // is `true as usize + 1 + 1`, which is 3, and without the tag it is 2.
    static const quote::Template start{"#tag_exists as usize"};
    tokens::TokenStream len =
        serialized_length(quote::code_template(start, {{"tag_exists", tag_exists}}), fields, params, Bindings::No);
    static const quote::Template t{R"(
        let #let_mut __varnu_state = try!(_varnu::Serializer::serialize_struct(__serializer, #container_name, #len));
        #tag_statement
        #(#statements)*
        _varnu::ser::SerializeStruct::end(__varnu_state)
    )"};
    // The tag's statement borrows the state mutably too, so a tagged struct without any serialized
    // field still needs `mut`.
    return block(quote::code_template(t, {{"let_mut", mut_if(any_serialized(fields) || tag_exists)},
                                          {"container_name", cattrs.name().serialize_name()},
                                          {"len", std::move(len)},
                                          {"tag_statement", std::move(tag_statement)},
                                          {"statements", std::move(statements)}}));
}

fragment::Fragment serialize_struct_as_map(const Parameters& params, FieldSpan fields,
                                           const internals::attr::Container& cattrs) {
    // With the Map selector, a field whose predicate holds is omitted without a skip call.
    std::vector<tokens::TokenStream> statements =
        serialize_struct_visitor(fields, params, Bindings::No, StructTrait::Map);
    tokens::TokenStream tag_statement = serialize_struct_tag_field(cattrs, StructTrait::Map);
    const bool tag_exists = !tag_statement.empty();
    // The length is given as None because flattened fields add an unknown number of entries, so
    // serialized_length is not used here. The container's name is not passed to serialize_map
    // either, and reaches the output only through the tag.
    static const quote::Template t{R"(
        let #let_mut __varnu_state = try!(_varnu::Serializer::serialize_map(__serializer, _varnu::__private::None));
        #tag_statement
        #(#statements)*
        _varnu::ser::SerializeMap::end(__varnu_state)
    )"};
    return block(quote::code_template(t, {{"let_mut", mut_if(any_serialized(fields) || tag_exists)},
                                          {"tag_statement", std::move(tag_statement)},
                                          {"statements", std::move(statements)}}));
}

}  // namespace varnu_derive::ser
