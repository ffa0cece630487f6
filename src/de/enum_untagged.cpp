/*
 * Generates the two enum forms that read from a buffer, which differ in who owns it. The
 * internally tagged code matches once on the tag and hands the content over by value to the chosen
 * arm. The untagged code lends the content by reference to one attempt after another, so a failed
 * attempt leaves it intact for the next.
 */
#include "src/de/enum_untagged.h"

#include <cstddef>

#include "platform/quote/template.h"
#include "src/de/enum_external.h"
#include "src/de/identifier.h"
#include "src/de/variant_body.h"

namespace varnu_derive::de {

namespace ast = internals::ast;
using fragment::Fragment;
using internals::attr::Container;
using tokens::TokenStream;

// The arms must cover exactly the variants that `prepare_enum_variant_enum` put into `__Field`, or
// the generated match would name a missing value or leave one out. Hence the same skip test and
// the same `field_i(i)` in this loop.
Fragment deserialize_internally_tagged_enum(const Parameters& params, const std::vector<ast::Variant>& variants,
                                            const Container& cattrs, const std::string& tag) {
    const VariantEnum variant_enum = prepare_enum_variant_enum(variants, cattrs);

    // Moves the content out of `__tagged`. Every arm can do so because only one of them runs.
    static const quote::Template content_deserializer{
        "_varnu::__private::de::ContentDeserializer::<__D::Error>::new(__tagged.content)"};
    std::vector<tokens::Ident> variant_indices;
    std::vector<fragment::Match> bodies;
    for (std::size_t i = 0; i < variants.size(); ++i) {
        if (variants[i].attrs.skip_deserializing()) continue;
        variant_indices.push_back(field_i(i));
        bodies.emplace_back(deserialize_internally_tagged_variant(params, variants[i], cattrs,
                                                                  quote::code_template(content_deserializer, {})));
    }
    const std::string expecting = cattrs.expecting().value_or("internally tagged enum " + params.type_name());

    static const quote::Template t{R"(
        #variant_visitor
        #variants_stmt
        let __tagged = try!(_varnu::Deserializer::deserialize_any(
            __deserializer,
            _varnu::__private::de::TaggedContentVisitor::<__Field>::new(#tag, #expecting)));
        match __tagged.tag {
            #(__Field::#variant_index => #body)*
        }
    )"};
    return Fragment::Block{quote::code_template(t, {{"variant_visitor", variant_enum.variant_visitor},
                                                    {"variants_stmt", variant_enum.variants_stmt},
                                                    {"tag", tag},
                                                    {"expecting", expecting},
                                                    {"variant_index", variant_indices},
                                                    {"body", std::move(bodies)}})};
}

// The first variant that reads successfully wins, so an earlier variant hides a later one that
// accepts the same input. Errors from single attempts are dropped and only the fallthrough message
// is reported. If all variants are skipped, no attempt is generated and buffered input always ends
// in that message.
Fragment deserialize_untagged_enum(const Parameters& params, const std::vector<ast::Variant>& variants,
                                   const Container& cattrs) {
    static const quote::Template content_ref{
        "_varnu::__private::de::ContentRefDeserializer::<__D::Error>::new(&__content)"};
    // Held as expressions because each attempt stands on the right of an `if let`.
    std::vector<fragment::Expr> attempts;
    for (const ast::Variant& variant : variants) {
        if (variant.attrs.skip_deserializing()) continue;
        attempts.emplace_back(
            deserialize_untagged_variant(params, variant, cattrs, quote::code_template(content_ref, {})));
    }
    const std::string fallthrough_msg =
        cattrs.expecting().value_or("data did not match any variant of untagged enum " + params.type_name());

    static const quote::Template t{R"(
        let __content = try!(<_varnu::__private::de::Content as _varnu::Deserialize>::deserialize(__deserializer));
        #(
            if let _varnu::__private::Ok(__ok) = #attempt {
                return _varnu::__private::Ok(__ok);
            }
        )*
        _varnu::__private::Err(_varnu::de::Error::custom(#fallthrough_msg))
    )"};
    return Fragment::Block{
        quote::code_template(t, {{"attempt", std::move(attempts)}, {"fallthrough_msg", fallthrough_msg}})};
}

}  // namespace varnu_derive::de
