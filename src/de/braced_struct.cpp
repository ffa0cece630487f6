/*
 * Builds the code that reads a braced struct or a struct variant as one block: a field identifier,
 * a visitor with its methods, and the call that runs the visitor. `deserialize_struct` is the
 * entry point; it gets the pieces that depend on the form as `StructVisitorParts` and splices them
 * with the visitor and the result of `dispatch`. The test `cattrs.has_flatten()` is repeated for
 * the parts, for `visit_seq`, for the seed and for the call, and these must agree. In particular
 * `FIELDS` may be named by the call only in struct form, where the constant is emitted.
 */
#include "src/de/braced_struct.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/quote/template.h"
#include "src/de/identifier.h"
#include "src/de/map_visitor.h"
#include "src/de/sequence.h"
#include "src/de/visitor.h"

namespace varnu_derive::de {

using internals::ast::Field;
using internals::attr::Container;

namespace {

// One identifier entry per field that `keep` selects, numbered by the
// field's position among all fields.
template <class Keep>
std::vector<IdentifierEntry> field_entries(const std::vector<Field>& fields, Keep keep) {
    // A rejected field leaves a gap and does not shift the later ones: for `a, b, c` with `b`
    // skipped, the entries carry `field_i(0)` and `field_i(2)`. `deserialize_map` is handed the
    // full field list and not these entries, so position is the numbering both can share.
    std::vector<IdentifierEntry> entries;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!keep(fields[i])) continue;
        entries.push_back(IdentifierEntry{fields[i].attrs.name().deserialize_name(), field_i(i),
                                          fields[i].attrs.aliases(), std::nullopt});
    }
    return entries;
}

// `const FIELDS: &'static [&'static str] = &[#(#name),*];`
fragment::Fragment fields_const(const std::vector<IdentifierEntry>& entries) {
    // Only the main name of each entry is listed; aliases stay in the entries for the identifier.
    // No entries give an empty `&[]`.
    std::vector<std::string> names;
    for (const IdentifierEntry& entry : entries) names.push_back(entry.name);
    static const quote::Template t{"const FIELDS: &'static [&'static str] = &[#(#name),*];"};
    return fragment::Fragment::Block{quote::code_template(t, {{"name", names}})};
}

// The container's own `expecting` text wins, for a variant too. Otherwise a type `Shape` gives
// "struct Shape", and its variant `Circle` gives "struct variant Shape::Circle".
std::string struct_expecting(const Parameters& params, const Container& cattrs,
                             const std::optional<tokens::Ident>& variant_ident) {
    if (const auto& text = cattrs.expecting()) return *text;
    if (variant_ident) return "struct variant " + params.type_name() + "::" + variant_ident->text;
    return "struct " + params.type_name();
}

// The order of the tests matters: a given deserializer wins over both variant forms, and the
// flattened variant must be caught before the plain one. The result is an expression without a
// semicolon, since it becomes the value of the whole block.
tokens::TokenStream dispatch(const Parameters& params, const Container& cattrs,
                             const std::optional<tokens::Ident>& variant_ident,
                             const std::optional<tokens::TokenStream>& deserializer) {
    const tokens::TokenStream visitor = visitor_value(params);
    // This call names no `FIELDS`, so it works in struct form and in map form alike.
    if (deserializer) {
        static const quote::Template t{"_varnu::Deserializer::deserialize_any(#deserializer, #visitor)"};
        return quote::code_template(t, {{"deserializer", *deserializer}, {"visitor", visitor}});
    }
    // `struct_variant` below would name `FIELDS`, which map form does not define. The visitor is
    // passed as a seed here, so this case depends on the impl that `deserialize_struct` adds under
    // the same condition.
    if (variant_ident && cattrs.has_flatten()) {
        static const quote::Template t{"_varnu::de::VariantAccess::newtype_variant_seed(__variant, #visitor)"};
        return quote::code_template(t, {{"visitor", visitor}});
    }
    if (variant_ident) {
        static const quote::Template t{"_varnu::de::VariantAccess::struct_variant(__variant, FIELDS, #visitor)"};
        return quote::code_template(t, {{"visitor", visitor}});
    }
    // The keys of a flattened field are not known here, so the input is asked for as a map,
    // without a name or a field list.
    if (cattrs.has_flatten()) {
        static const quote::Template t{"_varnu::Deserializer::deserialize_map(__deserializer, #visitor)"};
        return quote::code_template(t, {{"visitor", visitor}});
    }
    static const quote::Template t{
        "_varnu::Deserializer::deserialize_struct(__deserializer, #type_name, FIELDS, #visitor)"};
    return quote::code_template(t, {{"type_name", cattrs.name().deserialize_name()}, {"visitor", visitor}});
}

// A struct variant in map form is read as a newtype variant whose content
// is the map: the visitor is its own seed.
tokens::TokenStream seed_impl(const Parameters& params) {
    // `deserialize` passes `self` on as the visitor, so the map ends up in the same `visit_map`
    // that a flattened struct uses.
    static const quote::Template t{R"(
        impl #de_impl_generics _varnu::de::DeserializeSeed<#delife> for __Visitor #de_ty_generics #where_clause {
            type Value = #this #ty_generics;
            fn deserialize<__D>(self, __deserializer: __D) -> _varnu::__private::Result<Self::Value, __D::Error>
            where
                __D: _varnu::Deserializer<#delife>,
            {
                _varnu::Deserializer::deserialize_map(__deserializer, self)
            }
        }
    )"};
    // Two argument lists come from the split: `de_ty_generics` goes with `__Visitor`, and
    // `ty_generics` with the item's own type. They are not interchangeable.
    const DeSplitGenerics split = split_with_de_lifetime(params);
    return quote::code_template(t, {{"de_impl_generics", split.de_impl_generics},
                                    {"delife", params.borrowed.de_lifetime()},
                                    {"de_ty_generics", split.de_ty_generics},
                                    {"where_clause", split.where_clause},
                                    {"this", params.type_path},
                                    {"ty_generics", split.ty_generics}});
}

}  // namespace

// The same entries feed the identifier and `FIELDS`, so the names the generated code recognizes
// and the names it announces cannot drift apart. Skipped fields are in neither, yet
// `deserialize_map` still receives them, because the built value needs every member.
StructVisitorParts deserialize_struct_as_struct_visitor(const tokens::TokenStream& struct_path,
                                                        const Parameters& params, const std::vector<Field>& fields,
                                                        const Container& cattrs) {
    // Struct form lists each key in advance, which a flattened field does not allow. The check
    // comes before any code is built.
    if (cattrs.has_flatten()) throw std::logic_error("assertion failed: !cattrs.has_flatten()");
    const std::vector<IdentifierEntry> entries =
        field_entries(fields, [](const Field& field) { return !field.attrs.skip_deserializing(); });
    return StructVisitorParts{deserialize_generated_identifier(entries, cattrs, false, std::nullopt),
                              fields_const(entries), deserialize_map(struct_path, params, fields, cattrs)};
}

// A flattened field has no key of its own, so it gets no identifier entry, but it is still passed
// to `deserialize_map`. The empty `fields_const` means that no `FIELDS` exists in the block.
StructVisitorParts deserialize_struct_as_map_visitor(const tokens::TokenStream& struct_path, const Parameters& params,
                                                     const std::vector<Field>& fields, const Container& cattrs) {
    const std::vector<IdentifierEntry> entries = field_entries(
        fields, [](const Field& field) { return !field.attrs.skip_deserializing() && !field.attrs.flatten(); });
    return StructVisitorParts{deserialize_generated_identifier(entries, cattrs, false, std::nullopt), std::nullopt,
                              deserialize_map(struct_path, params, fields, cattrs)};
}

// `variant_ident` is empty for a struct, and `deserializer` is set when the content comes from
// somewhere other than `__deserializer` or `__variant`. `untagged` decides only about `visit_seq`;
// the other pieces follow from the container and the two optional arguments.
fragment::Fragment deserialize_struct(std::optional<tokens::Ident> variant_ident, const Parameters& params,
                                      const std::vector<Field>& fields, const Container& cattrs,
                                      std::optional<tokens::TokenStream> deserializer, Untagged untagged) {
    const tokens::TokenStream struct_path = construction_path(params, variant_ident);
    const std::string expecting = struct_expecting(params, cattrs, variant_ident);

    StructVisitorParts parts = cattrs.has_flatten()
                                   ? deserialize_struct_as_map_visitor(struct_path, params, fields, cattrs)
                                   : deserialize_struct_as_struct_visitor(struct_path, params, fields, cattrs);

    tokens::TokenStream methods;
    // Reading by position needs a fixed number of elements, which a flattened field does not have.
    // `methods` stays empty otherwise, and `visit_map` becomes the only method added.
    if (untagged == Untagged::No && !cattrs.has_flatten()) {
        methods.append(
            visit_seq_method(params, fields, deserialize_seq(struct_path, params, fields, true, cattrs, expecting)));
    }
    static const quote::Template visit_map_t{R"(
        #[inline]
        fn visit_map<__A>(self, mut __map: __A) -> _varnu::__private::Result<Self::Value, __A::Error>
        where
            __A: _varnu::de::MapAccess<#delife>,
        {
            #visit_map_body
        }
    )"};
    // The body goes in as statements, because the template already supplies the braces of the
    // function.
    methods.append(
        quote::code_template(visit_map_t, {{"delife", params.borrowed.de_lifetime()},
                                           {"visit_map_body", fragment::Stmts(std::move(parts.visit_map_body))}}));

    tokens::TokenStream seed;
    // This is the condition under which `dispatch` may pass the visitor as a seed. In the other
    // cases `seed` stays empty and its placeholder expands to nothing.
    if (variant_ident && cattrs.has_flatten()) seed = seed_impl(params);
    tokens::TokenStream fields_stmt;
    if (parts.fields_const) fields_stmt = tokens::tokens_of(fragment::Stmts(std::move(*parts.fields_const)));

    // The dispatch call must stay last, as its value is the value of the block. The pieces before
    // it define the names it uses, such as `__Visitor` and `FIELDS`.
    static const quote::Template t{R"(
        #field_identifier
        #visitor_struct
        #visitor_impl
        #seed
        #fields_stmt
        #dispatch
    )"};
    return fragment::Fragment::Block{
        quote::code_template(t, {{"field_identifier", fragment::Stmts(std::move(parts.field_identifier))},
                                 {"visitor_struct", visitor_struct(params)},
                                 {"visitor_impl", visitor_impl(params, expecting, std::move(methods))},
                                 {"seed", std::move(seed)},
                                 {"fields_stmt", std::move(fields_stmt)},
                                 {"dispatch", dispatch(params, cattrs, variant_ident, deserializer)}})};
}

}  // namespace varnu_derive::de
