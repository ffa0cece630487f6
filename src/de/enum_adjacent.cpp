/*
 * Generates the reader of an enum stored as a tag entry and a content entry, in either order, or
 * as a sequence of the two. When the tag comes first, the content is read directly through the
 * generated `__Seed`; when the content comes first, it is buffered and replayed once the tag is
 * known. `deserialize_adjacently_tagged_enum` builds the variant arms once and uses them on both
 * paths. The pieces are joined as text and meet through fixed local names (`__map`, `__field`,
 * `__ret`, `__deserializer`), so each piece relies on the place it is spliced into to bind them.
 */
#include "src/de/enum_adjacent.h"

#include <cstddef>

#include "platform/quote/template.h"
#include "platform/syntax/construct.h"
#include "src/de/enum_external.h"
#include "src/de/identifier.h"
#include "src/de/map_visitor.h"
#include "src/de/variant_body.h"
#include "src/de/visitor.h"

namespace varnu_derive::de {

namespace ast = internals::ast;
using fragment::Fragment;
using internals::attr::Container;
using tokens::TokenStream;

namespace {

// The tag and content names as string literals, used by most pieces.
struct Names {
    // These refer to the caller's strings and do not own them, so a `Names` must not outlive the
    // call it was made in.
    const std::string& tag;
    const std::string& content;
};

// `__Field::__fieldN => #body` for each deserializable variant, its content
// read from `__deserializer`.
TokenStream variant_arms(const Parameters& params, const std::vector<ast::Variant>& variants, const Container& cattrs) {
    // The content source is just a name, so the arms fit any place that has a `__deserializer`:
    // the parameter of `__Seed::deserialize`, or the local that `visit_map_body` sets up over the
    // buffered content.
    static const quote::Template deserializer{"__deserializer"};
    std::vector<tokens::Ident> variant_indices;
    std::vector<fragment::Match> bodies;
    for (std::size_t i = 0; i < variants.size(); ++i) {
        // The skip comes before both pushes, because the template pairs the two vectors by
        // position. The index still counts skipped variants: with the first of three skipped, the
        // arms are for `field_i(1)` and `field_i(2)`.
        if (variants[i].attrs.skip_deserializing()) continue;
        variant_indices.push_back(field_i(i));
        bodies.emplace_back(
            deserialize_untagged_variant(params, variants[i], cattrs, quote::code_template(deserializer, {})));
    }
    // There is no comma between the arms here, so each `fragment::Match` body has to end its own
    // arm.
    static const quote::Template t{"#(__Field::#variant_index => #body)*"};
    return quote::code_template(t, {{"variant_index", variant_indices}, {"body", std::move(bodies)}});
}

// The next key, read by the seed that knows the two names.
TokenStream next_key(const Container& cattrs, const Names& names) {
    // The two seeds yield different key types. With `deny_unknown_fields` the key is tag or
    // content and nothing else; otherwise there is a third case, `Other`, that the caller has to
    // handle.
    static const quote::Template tag_or_content{
        "_varnu::__private::de::TagOrContentFieldVisitor { tag: #tag, content: #content, }"};
    static const quote::Template tag_content_other{
        "_varnu::__private::de::TagContentOtherFieldVisitor { tag: #tag, content: #content, }"};
    static const quote::Template t{"try!(_varnu::de::MapAccess::next_key_seed(&mut __map, #key_seed))"};
    const TokenStream key_seed = quote::code_template(cattrs.deny_unknown_fields() ? tag_or_content : tag_content_other,
                                                      {{"tag", names.tag}, {"content", names.content}});
    return quote::code_template(t, {{"key_seed", key_seed}});
}

// An `Option<TagOrContentField>`: the next tag or content key; without
// `deny_unknown_fields`, other entries on the way are read and dropped.
TokenStream next_relevant_key(const Container& cattrs, const Names& names) {
    // The plain key already has the type that callers match on, so no loop is needed.
    if (cattrs.deny_unknown_fields()) return next_key(cattrs, names);
    // `__rk` stays `None` if the map ends first. An `Other` key must have its value read before
    // the loop goes on, as a map hands out keys and values in turn. With tag `t` and the entries
    // `id: 1, t: "A"`, the loop drops `id` with its value and stops at `t`, whose value is still
    // unread: the code after it must read that value or return.
    static const quote::Template t{R"({
        let mut __rk: _varnu::__private::Option<_varnu::__private::de::TagOrContentField> = _varnu::__private::None;
        while let _varnu::__private::Some(__k) = #next_key {
            match __k {
                _varnu::__private::de::TagContentOtherField::Other => {
                    let _ = try!(_varnu::de::MapAccess::next_value::<_varnu::de::IgnoredAny>(&mut __map));
                    continue;
                },
                _varnu::__private::de::TagContentOtherField::Tag => {
                    __rk = _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Tag);
                    break;
                }
                _varnu::__private::de::TagContentOtherField::Content => {
                    __rk = _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Content);
                    break;
                }
            }
        }
        __rk
    })"};
    return quote::code_template(t, {{"next_key", next_key(cattrs, names)}});
}

// The tag was read and the map ended without a content entry: a unit
// variant, and a newtype variant whose field reads through `Deserialize` or
// is skipped, still have a value; every other variant is missing its
// content.
TokenStream missing_content(const Parameters& params, const std::vector<ast::Variant>& variants,
                            const Container& cattrs, const Names& names) {
    // This error serves twice: as the whole result when no variant can do without content, and as
    // the body of the catch-all arm otherwise.
    static const quote::Template plain_t{
        "_varnu::__private::Err(<__A::Error as _varnu::de::Error>::missing_field(#content))"};
    const TokenStream plain = quote::code_template(plain_t, {{"content", names.content}});

    static const quote::Template unit_arm{"__Field::#variant_index => _varnu::__private::Ok(#this::#variant_ident),"};
    static const quote::Template skipped_arm{
        "__Field::#variant_index => _varnu::__private::Ok(#this::#variant_ident(#missing)),"};
    static const quote::Template missing_field_path{"_varnu::__private::de::missing_field"};
    static const quote::Template newtype_arm{
        "__Field::#variant_index => #missing_field(#content).map(#this::#variant_ident),"};
    std::vector<TokenStream> arms;
    // Set once a deserializable variant gets no arm of its own. The `_` arm is emitted only then,
    // since after a full set of named arms it would be unreachable.
    bool catch_all = false;
    for (std::size_t i = 0; i < variants.size(); ++i) {
        const ast::Variant& variant = variants[i];
        if (variant.attrs.skip_deserializing()) continue;
        const tokens::Ident variant_index = field_i(i);
        // Tested first, so a unit variant has a value here whatever its other attributes say.
        if (variant.shape == ast::Shape::Unit) {
            arms.push_back(quote::code_template(
                unit_arm,
                {{"variant_index", variant_index}, {"this", params.type_path}, {"variant_ident", variant.ident}}));
            continue;
        }
        // A null `field` stands for the shapes other than unit and newtype, which cannot be built
        // without their content.
        const ast::Field* field = variant.shape == ast::Shape::Newtype ? &variant.fields.front() : nullptr;
        // `missing_field` does not go through a `deserialize_with` function, set on the variant or
        // on the field, so such a newtype variant counts as missing its content.
        if (field == nullptr || variant.attrs.deserialize_with() || field->attrs.deserialize_with()) {
            catch_all = true;
        } else if (field->attrs.skip_deserializing()) {
            // The field is not read: it takes its missing value, as when
            // its content is present.
            arms.push_back(
                quote::code_template(skipped_arm, {{"variant_index", variant_index},
                                                   {"this", params.type_path},
                                                   {"variant_ident", variant.ident},
                                                   {"missing", fragment::Expr(expr_is_missing(*field, cattrs))}}));
        } else {
            // The `missing_field` path is emitted at the variant's span, so a type error about the
            // field is reported there. On success the value is wrapped by the variant's
            // constructor; an error passes through `map` unchanged.
            arms.push_back(quote::code_template(
                newtype_arm,
                {{"variant_index", variant_index},
                 {"missing_field", quote::code_template_at(syntax::span_of(*variant.source), missing_field_path, {})},
                 {"content", names.content},
                 {"this", params.type_path},
                 {"variant_ident", variant.ident}}));
        }
    }
    // A match holding nothing but the catch-all would add nothing, so the error stands alone. This
    // also covers an enum whose variants are all skipped.
    if (arms.empty()) return plain;
    static const quote::Template catch_all_t{"_ => #plain"};
    TokenStream catch_all_arm;
    // For a unit variant `A` followed by a struct variant `B`, the result is a match with
    // `__Field::__field0 => Ok(A)` and `_ => Err(missing_field)`.
    if (catch_all) catch_all_arm = quote::code_template(catch_all_t, {{"plain", plain}});
    static const quote::Template t{"match __field { #(#arm)* #catch_all }"};
    return quote::code_template(t, {{"arm", arms}, {"catch_all", catch_all_arm}});
}

// Both entries were read and the value is in `__ret`: any further tag or
// content entry is a duplicate.
TokenStream visit_remaining_keys(const Container& cattrs, const Names& names) {
    // Reaching `None` means that the map is at its end, and only then is `__ret` returned. Without
    // `deny_unknown_fields`, unrelated entries after the pair are read and dropped on the way
    // there. The code before this piece must have bound `__ret`, on both the tag-first and the
    // content-first path.
    static const quote::Template t{R"(
        match #next_relevant_key {
            _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Tag) => {
                _varnu::__private::Err(<__A::Error as _varnu::de::Error>::duplicate_field(#tag))
            }
            _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Content) => {
                _varnu::__private::Err(<__A::Error as _varnu::de::Error>::duplicate_field(#content))
            }
            _varnu::__private::None => _varnu::__private::Ok(__ret),
        }
    )"};
    return quote::code_template(
        t, {{"next_relevant_key", next_relevant_key(cattrs, names)}, {"tag", names.tag}, {"content", names.content}});
}

// The content came first and is buffered in `__deserializer`; the tag is
// the next value.
TokenStream finish_content_then_tag(const TokenStream& variant_arms, bool has_variants,
                                    const TokenStream& remaining_keys) {
    // Without arms there is no pattern from which Rust could infer the type to read, so `__Field`
    // is named in the call. The empty match is accepted only because such a `__Field` has no
    // values; it also needs no `__ret` and no look at the remaining keys.
    if (!has_variants) {
        static const quote::Template t{"match try!(_varnu::de::MapAccess::next_value::<__Field>(&mut __map)) {}"};
        return quote::code_template(t, {});
    }
    // The inner `try!` unwraps the tag, whose type follows from the `__Field` patterns of the
    // arms. The outer one unwraps the result of the chosen arm, which reads the buffered content.
    static const quote::Template t{R"(
        let __ret = try!(match try!(_varnu::de::MapAccess::next_value(&mut __map)) {
            #variant_arms
        });
        #visit_remaining_keys
    )"};
    return quote::code_template(t, {{"variant_arms", variant_arms}, {"visit_remaining_keys", remaining_keys}});
}

// Takes `__field` from the scope it is spliced into: the tag value in `visit_map`, the first
// element in `visit_seq`. Its use here also tells Rust which type to read for the tag. The three
// members must match the struct declared in `seed_items`.
TokenStream seed_value() {
    static const quote::Template t{R"(
        __Seed {
            field: __field,
            marker: _varnu::__private::PhantomData,
            lifetime: _varnu::__private::PhantomData,
        }
    )"};
    return quote::code_template(t, {});
}

// The last two parameters are finished code and hide the functions of the same names. The outer
// match looks at the first relevant key and each inner one at the second: the same key twice is a
// duplicate, a tag alone goes to `missing_content`, and content alone or an empty map is a missing
// tag.
TokenStream visit_map_body(const Container& cattrs, const Names& names, const TokenStream& missing_content,
                           const TokenStream& finish_content_then_tag) {
    // When the content comes first the variant is still unknown, so the value is kept as a
    // `Content`. The deserializer made from it is given the error type `__A::Error`, so that
    // errors from the variant arms can be returned from `visit_map` as they are.
    static const quote::Template t{R"(
        match #next_relevant_key {
            _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Tag) => {
                let __field = try!(_varnu::de::MapAccess::next_value(&mut __map));
                match #next_relevant_key {
                    _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Tag) => {
                        _varnu::__private::Err(<__A::Error as _varnu::de::Error>::duplicate_field(#tag))
                    }
                    _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Content) => {
                        let __ret = try!(_varnu::de::MapAccess::next_value_seed(&mut __map, #seed));
                        #visit_remaining_keys
                    }
                    _varnu::__private::None => #missing_content
                }
            }
            _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Content) => {
                let __content = try!(_varnu::de::MapAccess::next_value::<_varnu::__private::de::Content>(&mut __map));
                match #next_relevant_key {
                    _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Tag) => {
                        let __deserializer = _varnu::__private::de::ContentDeserializer::<__A::Error>::new(__content);
                        #finish_content_then_tag
                    }
                    _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Content) => {
                        _varnu::__private::Err(<__A::Error as _varnu::de::Error>::duplicate_field(#content))
                    }
                    _varnu::__private::None => {
                        _varnu::__private::Err(<__A::Error as _varnu::de::Error>::missing_field(#tag))
                    }
                }
            }
            _varnu::__private::None => {
                _varnu::__private::Err(<__A::Error as _varnu::de::Error>::missing_field(#tag))
            }
        }
    )"};
    // The key reader is built once but lands in the template three times, for the first key and
    // for the second key on either path. Each copy continues on the same `__map`, so it picks up
    // where the one before it stopped.
    return quote::code_template(t, {{"next_relevant_key", next_relevant_key(cattrs, names)},
                                    {"tag", names.tag},
                                    {"seed", seed_value()},
                                    {"visit_remaining_keys", visit_remaining_keys(cattrs, names)},
                                    {"missing_content", missing_content},
                                    {"content", names.content},
                                    {"finish_content_then_tag", finish_content_then_tag}});
}

// Position replaces the names here: the first element is the tag and the second the content. The
// number given to `invalid_length` is how many elements were found, so an empty sequence reports 0
// and a lone tag reports 1. That holds for a unit variant too, which the map form accepts without
// content.
TokenStream visit_seq_body() {
    static const quote::Template t{R"(
        match try!(_varnu::de::SeqAccess::next_element(&mut __seq)) {
            _varnu::__private::Some(__field) => {
                match try!(_varnu::de::SeqAccess::next_element_seed(&mut __seq, #seed, )) {
                    _varnu::__private::Some(__ret) => _varnu::__private::Ok(__ret),
                    _varnu::__private::None => {
                        _varnu::__private::Err(_varnu::de::Error::invalid_length(1, &self))
                    }
                }
            }
            _varnu::__private::None => {
                _varnu::__private::Err(_varnu::de::Error::invalid_length(0, &self))
            }
        }
    )"};
    return quote::code_template(t, {{"seed", seed_value()}});
}

// `__Seed`: reads the content once the tag has named the variant.
TokenStream seed_items(const Parameters& params, const TokenStream& variant_arms) {
    // The two `PhantomData` members hold no data; they are there because Rust rejects a struct
    // with unused type or lifetime parameters. The match has no wildcard, so it compiles only if
    // `__Field` has no value for a skipped variant. `__Seed` takes the generics that include the
    // deserializer's lifetime, while `Value` takes the item's own.
    const DeSplitGenerics split = split_with_de_lifetime(params);
    static const quote::Template t{R"(
        struct __Seed #de_impl_generics #where_clause {
            field: __Field,
            marker: _varnu::__private::PhantomData<#this #ty_generics>,
            lifetime: _varnu::__private::PhantomData<&#delife ()>,
        }
        impl #de_impl_generics _varnu::de::DeserializeSeed<#delife> for __Seed #de_ty_generics #where_clause {
            type Value = #this #ty_generics;
            fn deserialize<__D>(self, __deserializer: __D) -> _varnu::__private::Result<Self::Value, __D::Error>
            where
                __D: _varnu::Deserializer<#delife>,
            {
                match self.field {
                    #variant_arms
                }
            }
        }
    )"};
    return quote::code_template(t, {{"de_impl_generics", split.de_impl_generics},
                                    {"where_clause", split.where_clause},
                                    {"this", params.type_path},
                                    {"ty_generics", split.ty_generics},
                                    {"delife", params.borrowed.de_lifetime()},
                                    {"de_ty_generics", split.de_ty_generics},
                                    {"variant_arms", variant_arms}});
}

// The parameter names `__map` and `__seq` and the error type `__A::Error` are what the two bodies
// refer to, so renaming one here means changing the body as well. Both methods take `self` by
// value, which is why `visit_seq_body` can still lend `&self` to its errors.
TokenStream visitor_methods(const Parameters& params, const TokenStream& visit_map_body,
                            const TokenStream& visit_seq_body) {
    static const quote::Template t{R"(
        fn visit_map<__A>(self, mut __map: __A) -> _varnu::__private::Result<Self::Value, __A::Error>
        where
            __A: _varnu::de::MapAccess<#delife>,
        {
            #visit_map_body
        }
        fn visit_seq<__A>(self, mut __seq: __A) -> _varnu::__private::Result<Self::Value, __A::Error>
        where
            __A: _varnu::de::SeqAccess<#delife>,
        {
            #visit_seq_body
        }
    )"};
    return quote::code_template(t, {{"delife", params.borrowed.de_lifetime()},
                                    {"visit_map_body", visit_map_body},
                                    {"visit_seq_body", visit_seq_body}});
}

// Applies the same test as `variant_arms`, so it is true exactly when there is an arm to emit. An
// enum without variants gives false.
bool has_deserializable_variant(const std::vector<ast::Variant>& variants) {
    for (const ast::Variant& variant : variants) {
        if (!variant.attrs.skip_deserializing()) return true;
    }
    return false;
}

}  // namespace

// Returns a block whose last expression is the deserializer call; the pieces before it are the
// items and statements that the call and the visitor depend on.
Fragment deserialize_adjacently_tagged_enum(const Parameters& params, const std::vector<ast::Variant>& variants,
                                            const Container& cattrs, const std::string& tag,
                                            const std::string& content) {
    const Names names{tag, content};
    // The arms, `__Seed` and the tag reads all name the generated `__Field`, so these pieces have
    // to be part of the same block. They are built from the full variant list, skipped ones
    // included, as the arms are, which keeps the numbering in step.
    const VariantEnum variant_enum = prepare_enum_variant_enum(variants, cattrs);
    // Copied into `__Seed` and into the content-first path, so a variant's content is read in the
    // same way whichever entry comes first.
    const TokenStream arms = variant_arms(params, variants, cattrs);
    const TokenStream map_body = visit_map_body(
        cattrs, names, missing_content(params, variants, cattrs, names),
        finish_content_then_tag(arms, has_deserializable_variant(variants), visit_remaining_keys(cattrs, names)));
    // An `expecting` attribute replaces the whole text; otherwise a type `Shape` gives "adjacently
    // tagged enum Shape".
    const std::string expecting = cattrs.expecting().value_or("adjacently tagged enum " + params.type_name());

    // To the input format the enum looks like a struct with two fields. The tag is listed before
    // the content, which is also the order in which `visit_seq` reads its elements, so the two
    // must change together.
    static const quote::Template t{R"(
        #variant_visitor
        #variants_stmt
        #seed_items
        #visitor_struct
        #visitor_impl
        const FIELDS: &'static [&'static str] = &[#tag, #content];
        _varnu::Deserializer::deserialize_struct(__deserializer, #type_name, FIELDS, #visitor_value, )
    )"};
    return Fragment::Block{quote::code_template(
        t, {{"variant_visitor", variant_enum.variant_visitor},
            {"variants_stmt", variant_enum.variants_stmt},
            {"seed_items", seed_items(params, arms)},
            {"visitor_struct", visitor_struct(params)},
            {"visitor_impl", visitor_impl(params, expecting, visitor_methods(params, map_body, visit_seq_body()))},
            {"tag", tag},
            {"content", content},
            {"type_name", cattrs.name().deserialize_name()},
            {"visitor_value", visitor_value(params)}})};
}

}  // namespace varnu_derive::de
