/*
 * Generates the Rust code that recognises a field or variant key and turns it into a value of an
 * identifier enum. deserialize_generated_identifier emits a private `__Field` enum together with
 * its visitor, while deserialize_custom_identifier emits a visitor for an enum that already
 * exists. Both settle what an unknown key evaluates to and pass that as a fallthrough to
 * identifier_methods, which writes the visitor methods; deserialize_identifier exposes the same
 * step with the caller's own choices. Without a fallthrough an unknown key is an error, and the
 * generated code then refers to a constant listing the accepted names.
 */
#include "src/de/identifier.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <utility>

#include "platform/quote/template.h"
#include "platform/syntax/construct.h"
#include "platform/tokens/emit.h"
#include "src/de/front.h"
#include "src/de/visitor.h"

namespace varnu_derive::de {

namespace ast = internals::ast;
namespace attr = internals::attr;
using fragment::Fragment;
using tokens::TokenStream;

// Position 3 gives `__field3`, so distinct positions give distinct names whatever the fields are
// called.
tokens::Ident field_i(std::size_t i) { return quote::compose_ident("__field{}", i); }

// The result points into cattrs and is null for a container that is not internally tagged.
const std::string* field_identifier_tag_key(const attr::Container& cattrs) {
    if (cattrs.tag().kind != attr::TagType::Kind::Internal) return nullptr;
    return &cattrs.tag().tag;
}

namespace {

// What an identifier visitor matches on: the entries, and for a field
// identifier of an internally tagged container the tag key after them.
struct KeySet {
    // Neither member owns its data, so the entries and the tag entry must outlive the KeySet. The
    // tag is kept apart from the entries because it is matched by text only and must not take part
    // in integer numbering.
    std::span<const IdentifierEntry> entries;
    const IdentifierEntry* tag = nullptr;
};

// An explicit index takes precedence over the position in the list.
std::uint64_t index_of(const IdentifierEntry& entry, std::size_t position) { return entry.index.value_or(position); }

// One past the largest integer that selects an entry: the entry count when
// the entries are numbered by their positions.
std::uint64_t index_bound(std::span<const IdentifierEntry> entries) {
    // Three entries numbered by position give 3. If the second has the explicit index 5, the
    // candidates are 1, 6 and 3, and the bound is 6. An empty list gives 0.
    std::uint64_t bound = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) bound = std::max(bound, index_of(entries[i], i) + 1);
    return bound;
}

// The (text, constructor) pairs of the string and byte arms, in entry order
// and, within an entry, in alias order.
struct AliasArms {
    // The three vectors run in parallel, one element per alias: an entry with two aliases adds two
    // texts, two byte strings and the same constructor twice. visit_key repeats over patterns and
    // constructors together, so their lengths must agree.
    std::vector<std::string> texts;
    std::vector<quote::ByteString> bytes;
    std::vector<TokenStream> constructors;
};

AliasArms alias_arms(const TokenStream& id_type, const KeySet& keys) {
    static const quote::Template constructor{"#id_type::#ident"};
    AliasArms arms;
    const auto add = [&](const IdentifierEntry& entry) {
        // Only aliases become patterns; the entry's name is not added separately. An entry must
        // therefore list its own name among its aliases to be recognised by it, as the tag entry
        // built further down does.
        for (const std::string& alias : entry.aliases) {
            arms.texts.push_back(alias);
            arms.bytes.push_back(quote::ByteString{alias});
            arms.constructors.push_back(
                quote::code_template(constructor, {{"id_type", id_type}, {"ident", entry.ident}}));
        }
    };
    // Rust takes the first arm that matches, so an entry spelled like the tag key wins over the
    // tag.
    for (const IdentifierEntry& entry : keys.entries) add(entry);
    if (keys.tag != nullptr) add(*keys.tag);
    return arms;
}

// `visit_u64` over the entries' indices; other integers go to `fallthrough`.
TokenStream visit_u64_by_index(const TokenStream& id_type, std::span<const IdentifierEntry> entries,
                               const TokenStream& fallthrough) {
    // Both lists grow together, because the template pairs the n-th index with the n-th
    // identifier. An entry without an explicit index is selected by its position, so reordering
    // entries changes which integers are accepted for them.
    std::vector<quote::U64> indices;
    std::vector<tokens::Ident> idents;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        indices.push_back(quote::U64{index_of(entries[i], i)});
        idents.push_back(entries[i].ident);
    }
    static const quote::Template t{R"(
        fn visit_u64<__E>(self, __value: u64) -> _varnu::__private::Result<Self::Value, __E>
        where
            __E: _varnu::de::Error,
        {
            match __value {
                #(#index => _varnu::__private::Ok(#id_type::#ident),)*
                _ => #fallthrough,
            }
        }
    )"};
    return quote::code_template(
        t, {{"index", indices}, {"id_type", id_type}, {"ident", idents}, {"fallthrough", fallthrough}});
}

// `_varnu::__private::Err(_varnu::de::Error::invalid_value(..))` for an
// integer that selects no entry.
TokenStream invalid_index(std::span<const IdentifierEntry> entries, bool is_variant) {
    // For three fields numbered by position the text reads "field index 0 <= i < 3". It becomes
    // the expectation part of the error, next to the integer that was actually found.
    const std::string message =
        std::string(is_variant ? "variant" : "field") + " index 0 <= i < " + std::to_string(index_bound(entries));
    static const quote::Template t{R"(
        _varnu::__private::Err(_varnu::de::Error::invalid_value(
            _varnu::de::Unexpected::Unsigned(__value),
            &#message,
        ))
    )"};
    return quote::code_template(t, {{"message", message}});
}

// A method that keeps any other key as buffered content: `visit_bool`,
// `visit_i8`, ..., `visit_char`.
TokenStream visit_into_content(std::string_view method, std::string_view ty, std::string_view content_variant) {
    // The body names `__Field::__other` outright, so it compiles only beside the generated enum,
    // and only when that enum was given its `__other` variant.
    static const quote::Template t{R"(
        fn #method<__E>(self, __value: #ty) -> _varnu::__private::Result<Self::Value, __E>
        where
            __E: _varnu::de::Error,
        {
            _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::#content_variant(__value)))
        }
    )"};
    return quote::code_template(t, {{"method", tokens::make_ident(std::string(method))},
                                    {"ty", tokens::make_ident(std::string(ty))},
                                    {"content_variant", tokens::make_ident(std::string(content_variant))}});
}

TokenStream visit_unit_into_content() {
    // A unit key carries no value, so this method has no `__value` parameter and cannot come from
    // the shared template.
    static const quote::Template t{R"(
        fn visit_unit<__E>(self) -> _varnu::__private::Result<Self::Value, __E>
        where
            __E: _varnu::de::Error,
        {
            _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::Unit))
        }
    )"};
    return quote::code_template(t, {});
}

// Every integer, float, bool, char and unit key becomes `__other`.
TokenStream visit_scalars_into_content() {
    // Each row gives a method name, the Rust type it receives and the Content variant that wraps
    // it. The names become identifiers in the generated code, so a row must agree with both the
    // Visitor methods and the Content variants. `visit_u64` is among them, which is why
    // identifier_methods must not emit the index version as well.
    static constexpr struct {
        std::string_view method, ty, content_variant;
    } scalars[] = {
        {"visit_bool", "bool", "Bool"}, {"visit_i8", "i8", "I8"},    {"visit_i16", "i16", "I16"},
        {"visit_i32", "i32", "I32"},    {"visit_i64", "i64", "I64"}, {"visit_u8", "u8", "U8"},
        {"visit_u16", "u16", "U16"},    {"visit_u32", "u32", "U32"}, {"visit_u64", "u64", "U64"},
        {"visit_f32", "f32", "F32"},    {"visit_f64", "f64", "F64"}, {"visit_char", "char", "Char"},
    };
    TokenStream out;
    for (const auto& s : scalars) out.append(visit_into_content(s.method, s.ty, s.content_variant));
    out.append(visit_unit_into_content());
    return out;
}

// One of the four key methods, which differ only in their name, the type of
// the key, its patterns and what precedes the fallthrough:
// `fn #method<__E>(self, __value: #value_ty) -> .. { match __value { #(#pattern => Ok(..),)* _ => { .. } } }`
TokenStream visit_key(std::string_view method, const TokenStream& value_ty, quote::List patterns,
                      const std::vector<TokenStream>& constructors, const TokenStream& before_fallthrough,
                      const TokenStream& fallthrough) {
    // before_fallthrough may be empty; otherwise it holds a `let` that shadows `__value`, so it
    // has to stand ahead of the fallthrough that reads the new value. Matched arms are unaffected
    // by it.
    static const quote::Template t{R"(
        fn #method<__E>(self, __value: #value_ty) -> _varnu::__private::Result<Self::Value, __E>
        where
            __E: _varnu::de::Error,
        {
            match __value {
                #(#pattern => _varnu::__private::Ok(#constructor),)*
                _ => {
                    #before_fallthrough
                    #fallthrough
                }
            }
        }
    )"};
    return quote::code_template(t, {{"method", tokens::make_ident(std::string(method))},
                                    {"value_ty", value_ty},
                                    {"pattern", std::move(patterns)},
                                    {"constructor", constructors},
                                    {"before_fallthrough", before_fallthrough},
                                    {"fallthrough", fallthrough}});
}

// `&str`, or `&'de str` for a key borrowed from the input.
TokenStream str_type(const syntax::LifetimeNode* borrowed) {
    // Without a lifetime the reference is valid only during the visitor call, so the key must be
    // copied if it is to be kept.
    static const quote::Template plain{"&str"};
    static const quote::Template with_lifetime{"&#lifetime str"};
    return borrowed == nullptr ? quote::code_template(plain, {})
                               : quote::code_template(with_lifetime, {{"lifetime", *borrowed}});
}

// `&[u8]`, or `&'de [u8]` for a key borrowed from the input.
TokenStream bytes_type(const syntax::LifetimeNode* borrowed) {
    static const quote::Template plain{"&[u8]"};
    static const quote::Template with_lifetime{"&#lifetime [u8]"};
    return borrowed == nullptr ? quote::code_template(plain, {})
                               : quote::code_template(with_lifetime, {{"lifetime", *borrowed}});
}

// The first stream is taken by value and extended, which leaves the caller's own stream unchanged
// when it passes an lvalue.
TokenStream concatenated(TokenStream first, const TokenStream& second) {
    first.append(second);
    return first;
}

// `Err(unknown_variant(__value, VARIANTS))` or `Err(unknown_field(__value, FIELDS))`.
TokenStream unknown_key_error(bool is_variant) {
    // The generated expression refers to VARIANTS or FIELDS by name, so that constant must be in
    // scope where the code lands. deserialize_custom_identifier emits it;
    // deserialize_generated_identifier does not, so the code around its block has to provide it.
    if (is_variant) {
        static const quote::Template t{"_varnu::__private::Err(_varnu::de::Error::unknown_variant(__value, VARIANTS))"};
        return quote::code_template(t, {});
    }
    static const quote::Template t{"_varnu::__private::Err(_varnu::de::Error::unknown_field(__value, FIELDS))"};
    return quote::code_template(t, {});
}

// The bytes of an unmatched key as text, for the unknown-key error.
TokenStream bytes_to_str() {
    // The `let` shadows the byte slice, so the same error expression serves both string and byte
    // keys.
    static const quote::Template t{"let __value = &_varnu::__private::from_utf8_lossy(__value);"};
    return quote::code_template(t, {});
}

// The lines that rebind an unmatched key as buffered content, for each of
// the four key forms.
struct ContentLines {
    // All four stay empty when unknown keys are not collected, and visit_key then writes nothing
    // in their place.
    TokenStream str, borrowed_str, bytes, borrowed_bytes;
};

// A key that lives only for the call is copied into an owned String or ByteBuf. A key borrowed
// from the input is kept by reference as Str or Bytes, without an allocation.
ContentLines content_lines() {
    static const quote::Template str{
        "let __value = _varnu::__private::de::Content::String(_varnu::__private::ToString::to_string(__value));"};
    static const quote::Template borrowed_str{"let __value = _varnu::__private::de::Content::Str(__value);"};
    static const quote::Template bytes{"let __value = _varnu::__private::de::Content::ByteBuf(__value.to_vec());"};
    static const quote::Template borrowed_bytes{"let __value = _varnu::__private::de::Content::Bytes(__value);"};
    return ContentLines{quote::code_template(str, {}), quote::code_template(borrowed_str, {}),
                        quote::code_template(bytes, {}), quote::code_template(borrowed_bytes, {})};
}

TokenStream identifier_methods(const TokenStream& id_type, const KeySet& keys, bool is_variant,
                               const std::optional<TokenStream>& fallthrough,
                               const std::optional<TokenStream>& fallthrough_borrowed, bool collect_other_fields,
                               const std::optional<std::string>& expecting,
                               const syntax::LifetimeNode& borrowed_lifetime) {
    const std::string expecting_text = expecting.value_or(is_variant ? "variant identifier" : "field identifier");
    // One fallthrough serves string, byte and integer keys alike. Without it the two cases differ:
    // an unknown text reports the accepted names, while an unknown integer reports the accepted
    // range.
    const TokenStream unknown_arm = fallthrough.value_or(unknown_key_error(is_variant));
    const TokenStream unknown_index_arm =
        fallthrough.has_value() ? *fallthrough : invalid_index(keys.entries, is_variant);
    // When no separate borrowed arm is given, borrowed keys share the ordinary one. That suits
    // collecting, where the rebinding line before the arm already supplies the borrowed form of
    // the content.
    const TokenStream unknown_borrowed_arm = fallthrough_borrowed.value_or(unknown_arm);
    // Text is needed only for the unknown-key error. A fallthrough may use the raw bytes, as the
    // one for a last newtype variant does, and collecting wraps them as content, so converting
    // first would change what they receive.
    const TokenStream to_str = fallthrough.has_value() || collect_other_fields ? TokenStream{} : bytes_to_str();
    const ContentLines content = collect_other_fields ? content_lines() : ContentLines{};
    const AliasArms arms = alias_arms(id_type, keys);

    TokenStream out = expecting_method(expecting_text);
    // Exactly one of the branches may run, since each defines `visit_u64` and Rust rejects a
    // second definition in the same impl. When keys are collected, an integer is therefore kept as
    // content and no longer selects an entry by index.
    if (collect_other_fields) {
        out.append(visit_scalars_into_content());
    } else {
        out.append(visit_u64_by_index(id_type, keys.entries, unknown_index_arm));
    }
    out.append(visit_key("visit_str", str_type(nullptr), quote::list(arms.texts), arms.constructors, content.str,
                         unknown_arm));
    // With the arguments used in this file, at most one of the two joined parts is non-empty: the
    // conversion to text for an error, or the wrapping as content.
    out.append(visit_key("visit_bytes", bytes_type(nullptr), quote::list(arms.bytes), arms.constructors,
                         concatenated(to_str, content.bytes), unknown_arm));
    // Separate borrowed methods are written only where an unknown key that borrows from the input
    // is treated differently from a temporary one. Known keys map to the same constructors in
    // both.
    if (fallthrough_borrowed.has_value() || collect_other_fields) {
        out.append(visit_key("visit_borrowed_str", str_type(&borrowed_lifetime), quote::list(arms.texts),
                             arms.constructors, content.borrowed_str, unknown_borrowed_arm));
        out.append(visit_key("visit_borrowed_bytes", bytes_type(&borrowed_lifetime), quote::list(arms.bytes),
                             arms.constructors, concatenated(to_str, content.borrowed_bytes), unknown_borrowed_arm));
    }
    return out;
}

// The extra variant of `__Field` and what an unknown key evaluates to.
struct UnknownKeyPolicy {
    // extra_variant includes its trailing comma so it can be pasted straight into the enum body,
    // and it is empty when no variant is added. An empty fallthrough stands for an error.
    TokenStream extra_variant;
    std::optional<TokenStream> fallthrough;
};

UnknownKeyPolicy unknown_key_policy(const std::vector<IdentifierEntry>& entries, const attr::Container& cattrs,
                                    bool is_variant, bool collect, std::optional<std::size_t> other_index) {
    // The order of these tests is the precedence. Collecting comes first, so a container with
    // flattened fields gets `__other` even if it also denies unknown fields; a designated
    // catch-all entry comes next.
    if (collect) {
        static const quote::Template variant{"__other(_varnu::__private::de::Content<'de>),"};
        static const quote::Template arm{"_varnu::__private::Ok(__Field::__other(__value))"};
        return {quote::code_template(variant, {}), quote::code_template(arm, {})};
    }
    // other_index is a position in entries, not an entry's explicit index. The entry is already a
    // variant of the enum, so nothing extra is declared.
    if (other_index.has_value()) {
        static const quote::Template arm{"_varnu::__private::Ok(__Field::#ident)"};
        // An index outside the list is an internal error; `at` says so.
        return {{}, quote::code_template(arm, {{"ident", entries.at(*other_index).ident}})};
    }
    // An unknown variant cannot be skipped the way an unknown field can, so without a catch-all it
    // is an error. Fields reach the `__ignore` case below only if the container does not deny
    // unknown ones.
    if (is_variant || cattrs.deny_unknown_fields()) return {{}, std::nullopt};
    static const quote::Template variant{"__ignore,"};
    static const quote::Template arm{"_varnu::__private::Ok(__Field::__ignore)"};
    return {quote::code_template(variant, {}), quote::code_template(arm, {})};
}

}  // namespace

Fragment deserialize_identifier(const TokenStream& id_type, const std::vector<IdentifierEntry>& entries,
                                bool is_variant, const std::optional<TokenStream>& fallthrough,
                                const std::optional<TokenStream>& fallthrough_borrowed, bool collect_other_fields,
                                const std::optional<std::string>& expecting,
                                const syntax::LifetimeNode& borrowed_lifetime) {
    // No tag key is added on this route; a caller that needs one must include it in entries.
    return Fragment::Block{identifier_methods(id_type, KeySet{entries, nullptr}, is_variant, fallthrough,
                                              fallthrough_borrowed, collect_other_fields, expecting,
                                              borrowed_lifetime)};
}

Fragment deserialize_generated_identifier(const std::vector<IdentifierEntry>& entries, const attr::Container& cattrs,
                                          bool is_variant, std::optional<std::size_t> other_index) {
    const TokenStream this_value{{tokens::make_ident("__Field")}};
    // Only field keys can be collected, so a variant identifier ignores the flatten setting.
    const bool collect = !is_variant && cattrs.has_flatten();
    const UnknownKeyPolicy policy = unknown_key_policy(entries, cattrs, is_variant, collect, other_index);

    // Declared outside the `if` because the KeySet below holds a pointer to it while the methods
    // are generated.
    std::optional<IdentifierEntry> tag_entry;
    TokenStream tag_variant;
    if (const std::string* tag = is_variant ? nullptr : field_identifier_tag_key(cattrs)) {
        // The tag serves as both name and sole alias, since matching reads the aliases. It has no
        // index, so no integer selects `__tag`.
        tag_entry = IdentifierEntry{*tag, tokens::make_ident("__tag"), {*tag}, std::nullopt};
        static const quote::Template variant{"__tag,"};
        tag_variant = quote::code_template(variant, {});
    }

    // The lifetime is fixed as `'de` to match the `impl<'de>` header in the template below.
    TokenStream methods =
        identifier_methods(this_value, KeySet{entries, tag_entry ? &*tag_entry : nullptr}, is_variant,
                           policy.fallthrough, std::nullopt, collect, std::nullopt, syntax::make_lifetime("'de"));

    // The enum takes the lifetime only when `__other` holds a `Content<'de>`. Rust rejects a
    // lifetime parameter that no variant uses, so adding it unconditionally would break the plain
    // case.
    TokenStream de_param;
    if (collect) {
        static const quote::Template t{"<'de>"};
        de_param = quote::code_template(t, {});
    }
    std::vector<tokens::Ident> entry_idents;
    for (const IdentifierEntry& entry : entries) entry_idents.push_back(entry.ident);

    // The three places that spell the type `__Field` with de_param must agree. The visitor struct
    // has no fields or parameters, so it can be passed by its bare name.
    static const quote::Template t{R"(
        #[allow(non_camel_case_types)]
        enum __Field #de_param {
            #(#entry_ident,)*
            #tag_variant
            #extra_variant
        }
        struct __FieldVisitor;
        impl<'de> _varnu::de::Visitor<'de> for __FieldVisitor {
            type Value = __Field #de_param;
            #visitor_methods
        }
        impl<'de> _varnu::Deserialize<'de> for __Field #de_param {
            #[inline]
            fn deserialize<__D>(__deserializer: __D) -> _varnu::__private::Result<Self, __D::Error>
            where
                __D: _varnu::Deserializer<'de>,
            {
                _varnu::Deserializer::deserialize_identifier(__deserializer, __FieldVisitor)
            }
        }
    )"};
    return Fragment::Block{quote::code_template(t, {{"de_param", de_param},
                                                    {"entry_ident", entry_idents},
                                                    {"tag_variant", tag_variant},
                                                    {"extra_variant", policy.extra_variant},
                                                    {"visitor_methods", std::move(methods)}})};
}

Fragment deserialize_custom_identifier(const Parameters& params, const std::vector<ast::Variant>& variants,
                                       const attr::Container& cattrs) {
    const bool is_variant = cattrs.identifier() == attr::IdentifierKind::VariantIdentifier;
    // Reaching this point with another kind of container is a mistake in the generator and not in
    // the user's input, hence an exception in place of a recorded error.
    if (!is_variant && cattrs.identifier() != attr::IdentifierKind::FieldIdentifier) {
        throw std::logic_error("a custom identifier body for a container that is no identifier");
    }
    const TokenStream id_type = tokens::tokens_of(params.type_path);

    // The last variant may take every key that no other variant names.
    std::size_t ordinary = variants.size();
    // Both stay empty when the last variant is an ordinary one, and the names constant below is
    // then required.
    std::optional<TokenStream> fallthrough;
    std::optional<TokenStream> fallthrough_borrowed;
    if (!variants.empty()) {
        const ast::Variant& last = variants.back();
        // With variants A, B and a catch-all C, ordinary drops from 3 to 2. Only A and B get arms,
        // and any other text, as well as any integer from 2 up, yields C.
        if (last.attrs.other()) {
            ordinary -= 1;
            static const quote::Template t{"_varnu::__private::Ok(#id_type::#last_ident)"};
            fallthrough = quote::code_template(t, {{"id_type", id_type}, {"last_ident", last.ident}});
        } else if (last.shape == ast::Shape::Newtype) {
            // The unmatched key is deserialized into the newtype's inner value and wrapped in the
            // variant. An error from that inner step is passed on, so such a key can still be
            // refused.
            ordinary -= 1;
            static const quote::Template t{R"(
                _varnu::__private::Result::map(
                    _varnu::Deserialize::deserialize(_varnu::__private::de::IdentifierDeserializer::from(#value)),
                    #id_type::#last_ident)
            )"};
            static const quote::Template value{"__value"};
            static const quote::Template borrowed_value{"_varnu::__private::de::Borrowed(__value)"};
            fallthrough = quote::code_template(
                t, {{"value", quote::code_template(value, {})}, {"id_type", id_type}, {"last_ident", last.ident}});
            // The same expression, with the key wrapped in `Borrowed` so that the inner type can
            // tell it may keep a reference into the input.
            fallthrough_borrowed = quote::code_template(t, {{"value", quote::code_template(borrowed_value, {})},
                                                            {"id_type", id_type},
                                                            {"last_ident", last.ident}});
        }
    }

    std::vector<IdentifierEntry> entries;
    // No explicit index is set, so integers select these variants by declaration order. The loop
    // stops before a catch-all variant, which is always the last one.
    for (std::size_t i = 0; i < ordinary; ++i) {
        const ast::Variant& variant = variants[i];
        entries.push_back(IdentifierEntry{variant.attrs.name().deserialize_name(), variant.ident,
                                          variant.attrs.aliases(), std::nullopt});
    }

    TokenStream names_const;
    // Only the unknown-key error reads this constant, so it is left out when a fallthrough exists.
    // It lists each variant's main name and leaves out the aliases.
    if (!fallthrough) {
        std::vector<std::string> names;
        for (const IdentifierEntry& entry : entries) names.push_back(entry.name);
        static const quote::Template variants_const{"const VARIANTS: &'static [&'static str] = &[#(#name),*];"};
        static const quote::Template fields_const{"const FIELDS: &'static [&'static str] = &[#(#name),*];"};
        names_const = quote::code_template(is_variant ? variants_const : fields_const, {{"name", names}});
    }

    // The borrowed pair borrows for the lifetime the visitor is declared
    // for: `'static` when the container's fields borrow for it.
    const syntax::LifetimeNode delife = params.borrowed.de_lifetime();
    // Collecting is off because its arms name `__Field`, an enum that this route does not define.
    TokenStream methods = identifier_methods(id_type, KeySet{entries, nullptr}, is_variant, fallthrough,
                                             fallthrough_borrowed, false, cattrs.expecting(), delife);

    const DeSplitGenerics split = split_with_de_lifetime(params);
    // The visitor struct repeats the item's parameters, and Rust requires each to be used, so the
    // two PhantomData fields mention the type and the de lifetime without storing data. The where
    // clause is repeated on the struct and the impl so that both satisfy the same bounds.
    static const quote::Template t{R"(
        #names_const
        struct __FieldVisitor #de_impl_generics #where_clause {
            marker: _varnu::__private::PhantomData<#id_type #ty_generics>,
            lifetime: _varnu::__private::PhantomData<&#delife ()>,
        }
        impl #de_impl_generics _varnu::de::Visitor<#delife> for __FieldVisitor #de_ty_generics #where_clause {
            type Value = #id_type #ty_generics;
            #visitor_methods
        }
        let __visitor = __FieldVisitor {
            marker: _varnu::__private::PhantomData::<#id_type #ty_generics>,
            lifetime: _varnu::__private::PhantomData,
        };
        _varnu::Deserializer::deserialize_identifier(__deserializer, __visitor)
    )"};
    // The split pieces refer to params and are turned into tokens within this call, so the
    // returned block does not depend on them.
    return Fragment::Block{quote::code_template(t, {{"names_const", names_const},
                                                    {"de_impl_generics", split.de_impl_generics},
                                                    {"where_clause", split.where_clause},
                                                    {"id_type", id_type},
                                                    {"ty_generics", split.ty_generics},
                                                    {"delife", delife},
                                                    {"de_ty_generics", split.de_ty_generics},
                                                    {"visitor_methods", std::move(methods)}})};
}

}  // namespace varnu_derive::de
