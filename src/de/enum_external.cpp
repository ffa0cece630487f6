/*
 * Picks the generator for an enum's representation and builds the Rust code for the externally
 * tagged one. The variant identifier comes from `prepare_enum_variant_enum`, which the internally
 * tagged generator calls too. The externally tagged generator puts that identifier beside a
 * visitor whose `visit_enum` matches on it. Identifier entries and match arms are built by
 * separate loops, so both must skip the same variants and name the rest with `field_i` of the
 * position among all variants.
 */
#include "src/de/enum_external.h"

#include <cstddef>
#include <optional>
#include <string>

#include "platform/quote/template.h"
#include "src/de/enum_adjacent.h"
#include "src/de/enum_untagged.h"
#include "src/de/identifier.h"
#include "src/de/variant_body.h"
#include "src/de/visitor.h"

namespace varnu_derive::de {

namespace ast = internals::ast;
using fragment::Fragment;
using internals::attr::Container;
using internals::attr::TagType;
using tokens::TokenStream;

// Untagged leaves the switch and reaches the final return. A kind added without its own case would
// also be generated as untagged.
Fragment deserialize_enum(const Parameters& params, const std::vector<ast::Variant>& variants,
                          const Container& cattrs) {
    const TagType& tag = cattrs.tag();
    switch (tag.kind) {
        case TagType::Kind::External: return deserialize_externally_tagged_enum(params, variants, cattrs);
        case TagType::Kind::Internal: return deserialize_internally_tagged_enum(params, variants, cattrs, tag.tag);
        case TagType::Kind::Adjacent:
            return deserialize_adjacently_tagged_enum(params, variants, cattrs, tag.tag, tag.content);
        case TagType::Kind::Untagged: break;
    }
    return deserialize_untagged_enum(params, variants, cattrs);
}

// Skipped variants leave gaps in the numbering. With A, a skipped B, and C, the entries are A with
// index 0 and C with index 2, named `field_i(0)` and `field_i(2)`.
VariantEnum prepare_enum_variant_enum(const std::vector<ast::Variant>& variants, const Container& cattrs) {
    std::vector<IdentifierEntry> entries;
    std::optional<std::size_t> other_index;
    for (std::size_t i = 0; i < variants.size(); ++i) {
        const ast::Variant& variant = variants[i];
        if (variant.attrs.skip_deserializing()) continue;
        // This counts entries, not variants, so it must be read before the push below. If B is
        // skipped in A, B, C and C is the `other` variant, `i` is 2 but the stored index is 1. The
        // first such variant wins.
        if (variant.attrs.other() && !other_index) other_index = entries.size();
        // The index is the position among all variants, which is what the
        // serializer writes; a skipped position selects no entry.
        entries.push_back(IdentifierEntry{variant.attrs.name().deserialize_name(), field_i(i), variant.attrs.aliases(),
                                          static_cast<std::uint64_t>(i)});
    }
    // `VARIANTS` gets one name per entry, so aliases and skipped variants do not appear in it.
    std::vector<std::string> names;
    for (const IdentifierEntry& entry : entries) names.push_back(entry.name);
    static const quote::Template t{"const VARIANTS: &'static [&'static str] = &[#(#name),*];"};
    return VariantEnum{quote::code_template(t, {{"name", names}}),
                       fragment::Stmts(deserialize_generated_identifier(entries, cattrs, true, other_index))};
}

namespace {

std::string enum_expecting(const Parameters& params, const Container& cattrs) {
    if (const auto& text = cattrs.expecting()) return *text;
    return "enum " + params.type_name();
}

// The body of `visit_enum`: one arm per deserializable variant, or, when
// there is none, the identifier read that cannot succeed.
TokenStream match_variant(const Parameters& params, const std::vector<ast::Variant>& variants,
                          const Container& cattrs) {
    // The template repeats over both lists in step, so each variant must add to both or to
    // neither.
    std::vector<tokens::Ident> names;
    std::vector<fragment::Match> blocks;
    for (std::size_t i = 0; i < variants.size(); ++i) {
        if (variants[i].attrs.skip_deserializing()) continue;
        names.push_back(field_i(i));
        blocks.emplace_back(deserialize_externally_tagged_variant(params, variants[i], cattrs));
    }
    // The closure takes the identifier out of the pair and matches it with no arms. Rust accepts
    // that only when `__Field` has no values, and the expression then fits whatever value type the
    // visitor has.
    if (names.empty()) {
        static const quote::Template t{R"(
            _varnu::__private::Result::map(
                _varnu::de::EnumAccess::variant::<__Field>(__data),
                |(__impossible, _)| match __impossible {})
        )"};
        return quote::code_template(t, {});
    }
    static const quote::Template t{R"(
        match try!(_varnu::de::EnumAccess::variant(__data)) {
            #((__Field::#variant_name, __variant) => #block)*
        }
    )"};
    return quote::code_template(t, {{"variant_name", names}, {"block", std::move(blocks)}});
}

// The arms become the tail expression of `visit_enum`, so each block must yield the method's
// `Result`.
TokenStream visit_enum_method(const Parameters& params, TokenStream match_variant) {
    static const quote::Template t{R"(
        fn visit_enum<__A>(self, __data: __A) -> _varnu::__private::Result<Self::Value, __A::Error>
        where
            __A: _varnu::de::EnumAccess<#delife>,
        {
            #match_variant
        }
    )"};
    return quote::code_template(
        t, {{"delife", params.borrowed.de_lifetime()}, {"match_variant", std::move(match_variant)}});
}

}  // namespace

// The identifier, visitor and `VARIANTS` are declared inside the returned block, which keeps their
// names local to it. The last call has no semicolon, so its result is the block's value. The
// format receives the container's `deserialize_name()`, while the default expecting text uses
// `params.type_name()`, so the two may differ.
Fragment deserialize_externally_tagged_enum(const Parameters& params, const std::vector<ast::Variant>& variants,
                                            const Container& cattrs) {
    const VariantEnum variant_enum = prepare_enum_variant_enum(variants, cattrs);
    const TokenStream methods = visit_enum_method(params, match_variant(params, variants, cattrs));
    static const quote::Template t{R"(
        #variant_visitor
        #visitor_struct
        #visitor_impl
        #variants_stmt
        _varnu::Deserializer::deserialize_enum(__deserializer, #type_name, VARIANTS, #visitor_value,)
    )"};
    return Fragment::Block{
        quote::code_template(t, {{"variant_visitor", variant_enum.variant_visitor},
                                 {"visitor_struct", visitor_struct(params)},
                                 {"visitor_impl", visitor_impl(params, enum_expecting(params, cattrs), methods)},
                                 {"variants_stmt", variant_enum.variants_stmt},
                                 {"type_name", cattrs.name().deserialize_name()},
                                 {"visitor_value", visitor_value(params)}})};
}

}  // namespace varnu_derive::de
