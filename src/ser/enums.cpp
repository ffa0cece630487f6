/*
 * Turns an enum into a `match` expression: serialize_enum collects one arm per variant, and
 * serialize_variant joins a pattern to a body picked by the enum's tag kind. Pattern and body are
 * built apart and meet only through names: the pattern binds the fields as `__field0`, `__field1`
 * and so on, and the body uses these beside `__serializer`. Under every tag kind a variant's
 * serialize_with comes before its style. Otherwise unit and newtype bodies come from small call
 * builders, while tuple and struct bodies come from shared builders told which representation to
 * write.
 */
#include "src/ser/enums.h"

#include "platform/quote/template.h"
#include "platform/syntax/construct.h"
#include "src/ser/adjacent.h"
#include "src/ser/fields.h"
#include "src/ser/variants.h"
#include "src/ser/with.h"

namespace varnu_derive::ser {

using fragment::block;
using fragment::expr;
using internals::ast::Shape;
using internals::ast::Variant;
using internals::attr::TagType;

namespace {

// `#this::V`, `#this::V(ref __field0)`, `#this::V(ref __field0, ref __field1)`
// or `#this::V { a: ref __field0, b: ref __field1 }`.
tokens::TokenStream variant_pattern(const Parameters& params, const Variant& variant) {
    // The switch is on the declared shape, not on effective_style as in the body builders, because
    // a pattern has to fit the variant as Rust declares it. `ref` is needed since the match is on
    // the dereferenced value, and binding by value would try to move fields out of a borrow.
    switch (variant.shape) {
        case Shape::Unit: {
            static const quote::Template t{"#this::#variant_ident"};
            return quote::code_template(t, {{"this", params.type_path}, {"variant_ident", variant.ident}});
        }
        case Shape::Newtype: {
            static const quote::Template t{"#this::#variant_ident(ref __field0)"};
            return quote::code_template(t, {{"this", params.type_path}, {"variant_ident", variant.ident}});
        }
        case Shape::Tuple: {
            static const quote::Template t{"#this::#variant_ident(#(ref #binding),*)"};
            return quote::code_template(t, {{"this", params.type_path},
                                            {"variant_ident", variant.ident},
                                            {"binding", variant_bindings(variant.fields)}});
        }
        case Shape::Struct: break;
    }
    // Named fields are bound by position too: a field named like a
    // generated local (`__serializer`) must not shadow it.
    std::vector<syntax::FieldMember> members;
    // Members and bindings are paired by index, so both lists must follow the order of
    // variant.fields; otherwise a field would be written under another one's name.
    for (const internals::ast::Field& field : variant.fields) members.push_back(field.member);
    static const quote::Template t{"#this::#variant_ident { #(#member: ref #binding),* }"};
    return quote::code_template(t, {{"this", params.type_path},
                                    {"variant_ident", variant.ident},
                                    {"member", members},
                                    {"binding", variant_bindings(variant.fields)}});
}

// `#this::V { .. } => Err(Error::custom("the enum variant E::V cannot be serialized")),`
tokens::TokenStream skipped_variant_arm(const Parameters& params, const Variant& variant) {
    // Stays empty for a unit variant, whose pattern is the bare path. The `..` forms match without
    // binding the fields, which this arm has no use for.
    tokens::TokenStream rest;
    if (variant.shape == Shape::Struct) {
        static const quote::Template t{"{ .. }"};
        rest = quote::code_template(t, {});
    } else if (variant.shape != Shape::Unit) {
        static const quote::Template t{"( .. )"};
        rest = quote::code_template(t, {});
    }
    // The text is put together while the code is generated and uses the variant's Rust identifier,
    // not its serialized name. The error itself arises only when a value of this variant is
    // serialized.
    const std::string message =
        "the enum variant " + params.type_name() + "::" + ident_text(variant.ident) + " cannot be serialized";
    static const quote::Template t{
        "#this::#variant_ident #rest => _varnu::__private::Err(_varnu::ser::Error::custom(#message)),"};
    return quote::code_template(
        t, {{"this", params.type_path}, {"variant_ident", variant.ident}, {"rest", rest}, {"message", message}});
}

}  // namespace

// Serves unit variants under both internal and adjacent tagging. The 1 announces the number of
// entries and has to agree with the single serialize_field call.
fragment::Fragment serialize_tag_only_struct(const std::string& container_name, const std::string& tag,
                                             const std::string& variant_name) {
    static const quote::Template t{R"(
        let mut __struct = try!(_varnu::Serializer::serialize_struct(__serializer, #container_name, 1));
        try!(_varnu::ser::SerializeStruct::serialize_field(&mut __struct, #tag, #variant_name));
        _varnu::ser::SerializeStruct::end(__struct)
    )"};
    return block(
        quote::code_template(t, {{"container_name", container_name}, {"tag", tag}, {"variant_name", variant_name}}));
}

fragment::Fragment serialize_enum(const Parameters& params, const std::vector<Variant>& variants,
                                  const internals::attr::Container& cattrs) {
    std::vector<tokens::TokenStream> arms;
    for (std::size_t i = 0; i < variants.size(); ++i) {
        // The index is the position among all variants, skipped ones included: with A, a skipped B
        // and C, C is written with index 2. Leaving skipped variants out of the count would
        // renumber those after them.
        arms.push_back(serialize_variant(params, variants[i], static_cast<std::uint32_t>(i), cattrs));
    }
    // Arms are joined without a separator, so each must end itself: the skipped arm carries its
    // own comma, and the others leave that to fragment::Match. An enum with no variants gives a
    // match with no arms, which Rust accepts for a type that has no values.
    static const quote::Template t{"match *#self_ident { #(#arms)* }"};
    return expr(quote::code_template(t, {{"self_ident", params.self_ident}, {"arms", std::move(arms)}}));
}

tokens::TokenStream serialize_variant(const Parameters& params, const Variant& variant, std::uint32_t variant_index,
                                      const internals::attr::Container& cattrs) {
    // A skipped variant still needs an arm, because a Rust match must be exhaustive; this one
    // returns an error in place of output.
    if (variant.attrs.skip_serializing()) return skipped_variant_arm(params, variant);
    const TagType& tag = cattrs.tag();
    std::optional<fragment::Fragment> body;
    // Each kind assigns the body, so it can be dereferenced below. Only external tagging is given
    // the index; the others identify the variant by the tag's value or, when untagged, not at all.
    switch (tag.kind) {
        case TagType::Kind::External:
            body = serialize_externally_tagged_variant(params, variant, variant_index, cattrs);
            break;
        case TagType::Kind::Internal:
            body = serialize_internally_tagged_variant(params, variant, cattrs, tag.tag);
            break;
        case TagType::Kind::Adjacent:
            body = serialize_adjacently_tagged_variant(params, variant, cattrs, tag.tag, tag.content);
            break;
        case TagType::Kind::Untagged: body = serialize_untagged_variant(params, variant, cattrs); break;
    }
    static const quote::Template t{"#case => #body"};
    return quote::code_template(
        t, {{"case", variant_pattern(params, variant)}, {"body", fragment::Match(std::move(*body))}});
}

// Reads the first field without a test, so callers must already know that the variant has one;
// they call it under the newtype style.
tokens::Span newtype_field_span(const Variant& variant) { return syntax::span_of(*variant.fields[0].source); }

tokens::TokenStream newtype_variant_field(const Parameters& params, const Variant& variant) {
    const tokens::TokenStream binding = tokens::tokens_of(field_binding(0));
    const internals::ast::Field& field = variant.fields[0];
    // This is the field's own serialize_with; the one on the variant has been dealt with by the
    // callers before they get here. With neither, the bare binding is enough, as the pattern has
    // already made it a reference.
    if (const auto& path = field.attrs.serialize_with()) {
        return wrap_serialize_field_with(params, *field.ty, *path, binding);
    }
    return binding;
}

namespace {

// The calls that write a variant as one value: its field, or the wrapper
// of its serialize_with. The called path is at `span`: the field's span
// for a newtype variant, the call site for a wrapper.

// `_varnu::Serializer::serialize_newtype_variant(__serializer, "E", 1u32, "V", #value,)`
fragment::Fragment newtype_variant(tokens::Span span, const std::string& container_name, std::uint32_t variant_index,
                                   const std::string& variant_name, const tokens::TokenStream& value) {
    // Only the called path takes `span`, which is why it is rendered apart from its arguments. For
    // a newtype variant this lets an error about the field's type show up at the field.
    static const quote::Template func{"_varnu::Serializer::serialize_newtype_variant"};
    static const quote::Template t{"#func(__serializer, #container_name, #variant_index, #variant_name, #value,)"};
    return expr(quote::code_template(t, {{"func", quote::code_template_at(span, func, {})},
                                         {"container_name", container_name},
                                         {"variant_index", variant_index},
                                         {"variant_name", variant_name},
                                         {"value", value}}));
}

// `_varnu::__private::ser::serialize_tagged_newtype(__serializer, "E", "V", "tag", "v", #value,)`:
// the Rust names of the enum and variant, then the tag and the serialized name.
fragment::Fragment tagged_newtype(tokens::Span span, const Parameters& params, const Variant& variant,
                                  const std::string& tag, const tokens::TokenStream& value) {
    // Tag and value are handed over together, so how they are combined is settled in the called
    // function and not in the generated arm. The whole variant is passed in because both its Rust
    // identifier and its serialized name are needed.
    static const quote::Template func{"_varnu::__private::ser::serialize_tagged_newtype"};
    static const quote::Template t{"#func(__serializer, #enum_ident, #variant_ident, #tag, #variant_name, #value,)"};
    return expr(quote::code_template(t, {{"func", quote::code_template_at(span, func, {})},
                                         {"enum_ident", params.type_name()},
                                         {"variant_ident", ident_text(variant.ident)},
                                         {"tag", tag},
                                         {"variant_name", variant.attrs.name().serialize_name()},
                                         {"value", value}}));
}

// `_varnu::Serialize::serialize(#value, __serializer)`
fragment::Fragment serialize_value(tokens::Span span, const tokens::TokenStream& value) {
    // The value comes first, unlike in the other calls, because it is the receiver of
    // Serialize::serialize and the serializer is its argument.
    static const quote::Template func{"_varnu::Serialize::serialize"};
    static const quote::Template t{"#func(#value, __serializer)"};
    return expr(quote::code_template(t, {{"func", quote::code_template_at(span, func, {})}, {"value", value}}));
}

// `_varnu::Serializer::serialize_unit_variant(__serializer, "E", 0u32, "V",)`
fragment::Fragment unit_variant(const std::string& container_name, std::uint32_t variant_index,
                                const std::string& variant_name) {
    // There is no field here that an error could point at, so the path needs no template or span
    // of its own.
    static const quote::Template t{
        "_varnu::Serializer::serialize_unit_variant(__serializer, #container_name, #variant_index, #variant_name,)"};
    return expr(quote::code_template(
        t, {{"container_name", container_name}, {"variant_index", variant_index}, {"variant_name", variant_name}}));
}

}  // namespace

fragment::Fragment serialize_wrapped_variant(const Parameters& params, const syntax::PathExprNode& path,
                                             const Variant& variant) {
    // The wrapper stands for the variant as a whole and not for one field, hence the call site as
    // span. Adjacent tagging uses the result inside its own wrapper, and untagged enums use it as
    // the complete body.
    return serialize_value(tokens::Span::call_site(), wrap_serialize_variant_with(params, path, variant));
}

fragment::Fragment serialize_externally_tagged_variant(const Parameters& params, const Variant& variant,
                                                       std::uint32_t variant_index,
                                                       const internals::attr::Container& cattrs) {
    const std::string container_name = cattrs.name().serialize_name();
    const std::string variant_name = variant.attrs.name().serialize_name();
    // The function's output counts as one value, so a unit, tuple or struct variant with
    // serialize_with is also written as a newtype variant.
    if (const auto& path = variant.attrs.serialize_with()) {
        return newtype_variant(tokens::Span::call_site(), container_name, variant_index, variant_name,
                               wrap_serialize_variant_with(params, *path, variant));
    }
    switch (effective_style(variant)) {
        case Shape::Unit: return unit_variant(container_name, variant_index, variant_name);
        case Shape::Newtype:
            return newtype_variant(newtype_field_span(variant), container_name, variant_index, variant_name,
                                   newtype_variant_field(params, variant));
        case Shape::Tuple:
            // The builder sees only the fields, so the names and the index that external tagging
            // writes have to travel in the TupleVariant.
            return serialize_tuple_variant(
                TupleVariant{TupleVariant::External{container_name, variant_index, variant_name}}, params,
                variant.fields);
        case Shape::Struct: break;
    }
    // Struct style leaves the switch to end here. StructVariant::External has no room for the
    // container's name, which goes in as the last argument instead.
    return serialize_struct_variant(StructVariant{StructVariant::External{variant_index, variant_name}}, params,
                                    variant.fields, container_name);
}

fragment::Fragment serialize_internally_tagged_variant(const Parameters& params, const Variant& variant,
                                                       const internals::attr::Container& cattrs,
                                                       const std::string& tag) {
    // This exit needs neither of the names fetched below, since tagged_newtype reads its names
    // from params and the variant.
    if (const auto& path = variant.attrs.serialize_with()) {
        return tagged_newtype(tokens::Span::call_site(), params, variant, tag,
                              wrap_serialize_variant_with(params, *path, variant));
    }
    const std::string container_name = cattrs.name().serialize_name();
    const std::string variant_name = variant.attrs.name().serialize_name();
    switch (effective_style(variant)) {
        // With no fields there is nothing to put beside the tag, so the result is the same
        // one-entry struct that adjacent tagging writes.
        case Shape::Unit: return serialize_tag_only_struct(container_name, tag, variant_name);
        case Shape::Newtype:
            // The field is passed on whole, so its entries are not known here; the struct case
            // below instead builds its output from the variant's own fields and puts the tag in
            // through StructVariant::Internal.
            return tagged_newtype(newtype_field_span(variant), params, variant, tag,
                                  newtype_variant_field(params, variant));
        case Shape::Tuple:
        case Shape::Struct: break;
    }
    // Validation leaves no tuple variant in an internally tagged enum.
    return serialize_struct_variant(StructVariant{StructVariant::Internal{tag, variant_name}}, params, variant.fields,
                                    container_name);
}

fragment::Fragment serialize_untagged_variant(const Parameters& params, const Variant& variant,
                                              const internals::attr::Container& cattrs) {
    // The wrapper's output is the entire result, with no name or tag around it.
    if (const auto& path = variant.attrs.serialize_with()) {
        return serialize_wrapped_variant(params, *path, variant);
    }
    switch (effective_style(variant)) {
        case Shape::Unit: {
            // Nothing of the variant's identity is written: two unit variants of one untagged enum
            // produce the same call.
            static const quote::Template t{"_varnu::Serializer::serialize_unit(__serializer)"};
            return expr(quote::code_template(t, {}));
        }
        case Shape::Newtype:
            // The field takes the place of the enum, so the output is what the field alone would
            // give, or what its serialize_with wrapper gives.
            return serialize_value(newtype_field_span(variant), newtype_variant_field(params, variant));
        case Shape::Tuple:
            return serialize_tuple_variant(TupleVariant{TupleVariant::Untagged{}}, params, variant.fields);
        case Shape::Struct: break;
    }
    // The container's name is the only thing taken from cattrs, and only this struct exit needs
    // it.
    return serialize_struct_variant(StructVariant{StructVariant::Untagged{}}, params, variant.fields,
                                    cattrs.name().serialize_name());
}

}  // namespace varnu_derive::ser
