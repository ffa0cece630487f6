/*
 * Builds the generated statements that write fields into `__varnu_state`, and the expressions they
 * pass. For each field the two visitors make a reference to the value, then the skip test, then
 * any serialize_with wrapper, and last the call chosen by the trait selector. serialized_length
 * walks the same fields under the same skip rules, so the length announced to the serializer
 * agrees with what the statements write; a change to the rules on one side must be made on the
 * other. For the same reason a caller has to pass both the same fields and the same Bindings.
 */
#include "src/ser/fields.h"

#include <cstdint>

#include "platform/quote/template.h"
#include "platform/syntax/construct.h"
#include "src/ser/with.h"

namespace varnu_derive::ser {

using internals::ast::Field;
using internals::ast::Shape;

// The span is the field's own, so a Rust error about the call, such as a missing Serialize
// implementation, points at the field. The last enumerator breaks to the final return, so each
// selector yields a path.
tokens::TokenStream serialize_element(TupleTrait selector, tokens::Span span) {
    static const quote::Template tuple{"_varnu::ser::SerializeTuple::serialize_element"};
    static const quote::Template tuple_struct{"_varnu::ser::SerializeTupleStruct::serialize_field"};
    static const quote::Template tuple_variant{"_varnu::ser::SerializeTupleVariant::serialize_field"};
    switch (selector) {
        case TupleTrait::Tuple: return quote::code_template_at(span, tuple, {});
        case TupleTrait::TupleStruct: return quote::code_template_at(span, tuple_struct, {});
        case TupleTrait::TupleVariant: break;
    }
    return quote::code_template_at(span, tuple_variant, {});
}

// The map's serialize_entry is called with state, key and value in the same order as the two
// serialize_field methods, which lets serialize_struct_visitor use one template for all three.
tokens::TokenStream serialize_field(StructTrait selector, tokens::Span span) {
    static const quote::Template map{"_varnu::ser::SerializeMap::serialize_entry"};
    static const quote::Template strukt{"_varnu::ser::SerializeStruct::serialize_field"};
    static const quote::Template struct_variant{"_varnu::ser::SerializeStructVariant::serialize_field"};
    switch (selector) {
        case StructTrait::Map: return quote::code_template_at(span, map, {});
        case StructTrait::Struct: return quote::code_template_at(span, strukt, {});
        case StructTrait::StructVariant: break;
    }
    return quote::code_template_at(span, struct_variant, {});
}

// The visitor handles Map in a branch of its own, so the empty result is not spliced into a call
// there.
tokens::TokenStream skip_field(StructTrait selector, tokens::Span span) {
    static const quote::Template strukt{"_varnu::ser::SerializeStruct::skip_field"};
    static const quote::Template struct_variant{"_varnu::ser::SerializeStructVariant::skip_field"};
    switch (selector) {
        case StructTrait::Map: break;
        case StructTrait::Struct: return quote::code_template_at(span, strukt, {});
        case StructTrait::StructVariant: return quote::code_template_at(span, struct_variant, {});
    }
    return {};
}

// The index is the position among all the fields, skipped ones included: with field 1 of three
// skipped, the names in use are `__field0` and `__field2`. The pattern that introduces the
// bindings must number them the same way.
tokens::Ident field_binding(std::size_t index) { return quote::compose_ident("__field{}", index); }

namespace {

// The field as the statements read it, before any serialize_with wrapping.
tokens::TokenStream field_expression(const Parameters& params, const Field& field, std::size_t index, Bindings bindings,
                                     const syntax::FieldMember& member) {
    // A binding is emitted bare, and params and member go unused. The pattern that binds it has to
    // supply the reference that get_member would otherwise build.
    if (bindings == Bindings::Yes) return tokens::tokens_of(field_binding(index));
    return get_member(params, field, member);
}

tokens::TokenStream wrapped(const Parameters& params, const Field& field, tokens::TokenStream field_expr) {
    // Without serialize_with the expression passes through unchanged, so callers can apply this to
    // every field they write.
    if (const auto& path = field.attrs.serialize_with()) {
        return wrap_serialize_field_with(params, *field.ty, *path, field_expr);
    }
    return field_expr;
}

// `if !#skip { #ser }`
tokens::TokenStream guarded(const tokens::TokenStream& skip, const tokens::TokenStream& ser) {
    static const quote::Template t{"if !#skip { #ser }"};
    return quote::code_template(t, {{"skip", skip}, {"ser", ser}});
}

// `#pred(#field_expr)`, when the field has a skip predicate.
std::optional<tokens::TokenStream> skip_call(const Field& field, const tokens::TokenStream& field_expr) {
    const auto& pred = field.attrs.skip_serializing_if();
    if (!pred) return std::nullopt;
    static const quote::Template t{"#pred(#field_expr)"};
    return quote::code_template(t, {{"pred", *pred}, {"field_expr", field_expr}});
}

}  // namespace

std::vector<tokens::TokenStream> serialize_tuple_struct_visitor(std::span<const Field> fields, const Parameters& params,
                                                                Bindings bindings, TupleTrait tuple_trait) {
    std::vector<tokens::TokenStream> statements;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& field = fields[i];
        if (field.attrs.skip_serializing()) continue;
        // Built from the loop index and not from a count of written fields: for fields 0, 1
        // (skipped) and 2 the statements read `.0` and `.2`.
        const syntax::FieldMember member = syntax::make_tuple_index(static_cast<std::uint32_t>(i));
        tokens::TokenStream field_expr = field_expression(params, field, i, bindings, member);
        // The predicate must be given the field itself, so its call is built before field_expr is
        // replaced by the serialize_with wrapper. In the other order the predicate would receive
        // the wrapper.
        const std::optional<tokens::TokenStream> skip = skip_call(field, field_expr);
        field_expr = wrapped(params, field, std::move(field_expr));
        // try!(#func(&mut __varnu_state, #field_expr));
        static const quote::Template t{"try!(#func(&mut __varnu_state, #field_expr));"};
        tokens::TokenStream ser = quote::code_template(
            t, {{"func", serialize_element(tuple_trait, syntax::span_of(*field.source))}, {"field_expr", field_expr}});
        // An element omitted at run time leaves no trace in the output; only the 0 it contributes
        // to serialized_length accounts for it.
        statements.push_back(skip ? guarded(*skip, ser) : std::move(ser));
    }
    return statements;
}

std::vector<tokens::TokenStream> serialize_struct_visitor(std::span<const Field> fields, const Parameters& params,
                                                          Bindings bindings, StructTrait struct_trait) {
    std::vector<tokens::TokenStream> statements;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& field = fields[i];
        if (field.attrs.skip_serializing()) continue;
        tokens::TokenStream field_expr = field_expression(params, field, i, bindings, field.member);
        // The key is the serialize name, which can differ from the member that field_expr reads.
        const std::string key = field.attrs.name().serialize_name();
        const std::optional<tokens::TokenStream> skip = skip_call(field, field_expr);
        field_expr = wrapped(params, field, std::move(field_expr));
        const tokens::Span span = syntax::span_of(*field.source);

        tokens::TokenStream ser;
        // A flattened field has no key of its own: it serializes itself through FlatMapSerializer,
        // which borrows the same state, so its entries land among those of the enclosing
        // container. This branch ignores struct_trait and counts on the state being a map, which
        // serialize_struct ensures by choosing the map form.
        if (field.attrs.flatten()) {
            static const quote::Template func{"_varnu::Serialize::serialize"};
            static const quote::Template t{
                "try!(#func(&#field_expr, _varnu::__private::ser::FlatMapSerializer(&mut __varnu_state)));"};
            ser = quote::code_template(t,
                                       {{"func", quote::code_template_at(span, func, {})}, {"field_expr", field_expr}});
        } else {
            static const quote::Template t{"try!(#func(&mut __varnu_state, #key, #field_expr));"};
            ser = quote::code_template(
                t, {{"func", serialize_field(struct_trait, span)}, {"key", key}, {"field_expr", field_expr}});
        }

        // There are three outcomes: no predicate writes unconditionally, a map just omits the
        // entry, and the struct forms report the omission by key. For field `x` with predicate `p`
        // the last reads `if !p(&self.x) { ... } else { try!(...skip_field(&mut __varnu_state,
        // "x")); }`.
        if (!skip) {
            statements.push_back(std::move(ser));
        } else if (struct_trait == StructTrait::Map) {
            statements.push_back(guarded(*skip, ser));
        } else {
            static const quote::Template t{"if !#skip { #ser } else { try!(#skip_func(&mut __varnu_state, #key)); }"};
            statements.push_back(quote::code_template(
                t, {{"skip", *skip}, {"ser", ser}, {"skip_func", skip_field(struct_trait, span)}, {"key", key}}));
        }
    }
    return statements;
}

tokens::TokenStream get_member(const Parameters& params, const Field& field, const syntax::FieldMember& member) {
    tokens::TokenStream reference;
    // A plain `&self.x` could point at an unaligned field of a packed struct, which Rust refuses
    // to compile.
    if (params.is_packed) {
        // The braces copy the field out of the packed value first.
        static const quote::Template t{"&{#self_ident.#member}"};
        reference = quote::code_template(t, {{"self_ident", params.self_ident}, {"member", member}});
    } else {
        static const quote::Template t{"&#self_ident.#member"};
        reference = quote::code_template(t, {{"self_ident", params.self_ident}, {"member", member}});
    }
    // The getter is looked at only past this point, so on a type that is not remote it has no
    // effect.
    if (!params.is_remote) return reference;
    // The getter's result replaces the reference built above, packed form included. It is passed
    // self_ident without `&`, since `__self` is already a reference.
    if (const auto& getter = field.attrs.getter()) {
        static const quote::Template t{"_varnu::__private::ser::constrain::<#ty>(&#getter(#self_ident))"};
        return quote::code_template(t, {{"ty", *field.ty}, {"getter", *getter}, {"self_ident", params.self_ident}});
    }
    static const quote::Template t{"_varnu::__private::ser::constrain::<#ty>(#reference)"};
    return quote::code_template(t, {{"ty", *field.ty}, {"reference", reference}});
}

// A field with skip_serializing_if counts, because a statement is still generated for it and
// borrows the state mutably. No fields gives false.
bool any_serialized(std::span<const Field> fields) {
    for (const Field& field : fields) {
        if (!field.attrs.skip_serializing()) return true;
    }
    return false;
}

// For a plain field, a skipped one and one with predicate `p`, starting from `0`, the result is `0
// + 1 + if p(&self.c) { 0 } else { 1 }`. The predicate thus runs here and again in the field's
// statement, and must answer the same both times for the length to hold. With no fields, start
// comes back unchanged, so it must be a complete expression by itself.
tokens::TokenStream serialized_length(tokens::TokenStream start, std::span<const Field> fields,
                                      const Parameters& params, Bindings bindings) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& field = fields[i];
        if (field.attrs.skip_serializing()) continue;
        tokens::TokenStream term;
        if (const auto& pred = field.attrs.skip_serializing_if()) {
            // An unnamed field's member is its position, at the call site.
            static const quote::Template t{"if #pred(#field_expr) { 0 } else { 1 }"};
            term = quote::code_template(
                t, {{"pred", *pred}, {"field_expr", field_expression(params, field, i, bindings, field.member)}});
        } else {
            static const quote::Template one{"1"};
            term = quote::code_template(one, {});
        }
        static const quote::Template t{"+ #term"};
        start.append(quote::code_template(t, {{"term", term}}));
    }
    return start;
}

// A `mut` that no statement needs would draw Rust's unused_mut warning in the user's crate.
tokens::TokenStream mut_if(bool is_mut) {
    if (!is_mut) return {};
    return tokens::tokens_of(tokens::make_ident("mut"));
}

Shape effective_style(const internals::ast::Variant& variant) {
    // The shape test comes first, so fields[0] is read only where a field exists. A tuple variant
    // keeps its shape even when all its fields are skipped.
    if (variant.shape == Shape::Newtype && variant.fields[0].attrs.skip_serializing()) return Shape::Unit;
    return variant.shape;
}

}  // namespace varnu_derive::ser
