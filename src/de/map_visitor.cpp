/*
 * Generates the Rust text that reads a map into a braced struct or struct variant. deserialize_map
 * sorts the fields into read, flattened and skipped ones and joins their statements into one
 * block: empty slots, the loop that fills them by key, the unwrapping of the slots, the flattened
 * fields and the constructed value. The pieces meet through names in the generated text, such as
 * `__map`, `__collect`, `__default` and the `__fieldN` bindings from field_i, so a name changed in
 * one template must change in the others. let_default and expr_is_missing also serve the sequence
 * code.
 */
#include "src/de/map_visitor.h"

#include <cstddef>
#include <string>

#include "platform/quote/template.h"
#include "platform/syntax/construct.h"
#include "src/de/identifier.h"
#include "src/de/visitor.h"
#include "src/de/with_wrapper.h"

namespace varnu_derive::de {

using internals::ast::Field;
using internals::attr::Container;
using DefaultKind = internals::attr::Default::Kind;

namespace {

// Read fields have a slot and an arm; flattened ones are read from the
// buffer of unclaimed entries; skipped ones take their missing value.
bool is_read(const Field& field) { return !field.attrs.skip_deserializing() && !field.attrs.flatten(); }
// A field that is both skipped and flattened fails this test as well as is_read, so it is handled
// as skipped and takes its missing value in built_value.
bool is_flattened(const Field& field) { return !field.attrs.skip_deserializing() && field.attrs.flatten(); }

// This name goes into the duplicate and missing errors, even when the input used an alias.
std::string deserialize_name(const Field& field) { return field.attrs.name().deserialize_name(); }

// let mut __fieldN: Option<T> = None;
tokens::TokenStream slot(const tokens::Ident& name, const Field& field) {
    // The outer Option records whether the key was seen, apart from the value itself. For a field
    // of type `Option<u8>` the slot is `Option<Option<u8>>`: `None` means the key has not come
    // yet, `Some(None)` means it came with an empty value.
    static const quote::Template t{"let mut #name: _varnu::__private::Option<#field_ty> = _varnu::__private::None;"};
    return quote::code_template(t, {{"name", name}, {"field_ty", *field.ty}});
}

// The value of one entry: `next_value::<T>` at the field, or the wrapper of
// the field's `deserialize_with` function.
tokens::TokenStream visit_value(const Parameters& params, const Field& field) {
    // MapAccess is asked for a type, not given a function, so a `deserialize_with` path can't be
    // passed to it directly. The wrapper type takes the place of the field type, and the match
    // moves `value` out of it, so that this expression has the field's type just as the plain
    // branch does.
    if (const auto& path = field.attrs.deserialize_with()) {
        static const quote::Template t{R"({
            #wrapper
            match _varnu::de::MapAccess::next_value::<#wrapper_ty>(&mut __map) {
                _varnu::__private::Ok(__wrapper) => __wrapper.value,
                _varnu::__private::Err(__err) => {
                    return _varnu::__private::Err(__err);
                }
            }
        })"};
        auto [wrapper, wrapper_ty] = wrap_deserialize_field_with(params, *field.ty, *path);
        return quote::code_template(t, {{"wrapper", wrapper}, {"wrapper_ty", wrapper_ty}});
    }
    static const quote::Template func_t{"_varnu::de::MapAccess::next_value::<#field_ty>"};
    static const quote::Template t{"try!(#func(&mut __map))"};
    // The call path is quoted at the span of the field's source, so that a compiler error about
    // `field_ty` points at that field in the user's code.
    tokens::TokenStream func =
        quote::code_template_at(syntax::span_of(*field.source), func_t, {{"field_ty", *field.ty}});
    return quote::code_template(t, {{"func", std::move(func)}});
}

// __Field::__fieldN => { if is_some(&__fieldN) { duplicate } __fieldN = Some(value); }
tokens::TokenStream field_arm(const Parameters& params, const tokens::Ident& name, const Field& field) {
    // The duplicate test stands before the value is read, so a repeated key fails without its
    // second value being touched. An alias selects the same `__fieldN` as the name, so a map that
    // holds both counts as a duplicate too.
    static const quote::Template t{R"(
        __Field::#name => {
            if _varnu::__private::Option::is_some(&#name) {
                return _varnu::__private::Err(<__A::Error as _varnu::de::Error>::duplicate_field(#deser_name));
            }
            #name = _varnu::__private::Some(#visit);
        }
    )"};
    return quote::code_template(
        t, {{"name", name}, {"deser_name", deserialize_name(field)}, {"visit", visit_value(params, field)}});
}

// The arm for keys that name no field, by the container's policy.
tokens::TokenStream other_arm(const Container& cattrs) {
    // Flattening is tested before `deny_unknown_fields` because a key unknown here may still
    // belong to a flattened field. With both set, the entry is buffered now and leftover_check
    // rejects it later if no flattened field claimed it.
    if (cattrs.has_flatten()) {
        static const quote::Template collect{R"(
            __Field::__other(__name) => {
                __collect.push(_varnu::__private::Some((__name, try!(_varnu::de::MapAccess::next_value(&mut __map)))));
            }
        )"};
        return quote::code_template(collect, {});
    }
    // No arm is needed: the identifier type rejects an unknown key, so `next_key` returns the
    // error before the match is reached.
    if (cattrs.deny_unknown_fields()) return {};
    // The value is read although it is dropped, since a MapAccess expects the value of a key to be
    // taken before the next key is asked for.
    static const quote::Template ignore{R"(
        _ => {
            let _ = try!(_varnu::de::MapAccess::next_value::<_varnu::de::IgnoredAny>(&mut __map));
        }
    )"};
    return quote::code_template(ignore, {});
}

// Builds the statement that drains `__map`. Arms are named by the field's position among all
// fields, so for `a`, skipped `b` and `c` they are `__field0` and `__field2`, with no renumbering.
tokens::TokenStream key_loop(const Parameters& params, const std::vector<Field>& fields, const Container& cattrs) {
    bool all_skipped = true;
    std::vector<tokens::TokenStream> arms;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // A flattened field clears this flag although it gets no arm of its own.
        if (!fields[i].attrs.skip_deserializing()) all_skipped = false;
        if (is_read(fields[i])) arms.push_back(field_arm(params, field_i(i), fields[i]));
    }
    // The serializer writes a tagged struct's own tag into its map; the
    // field identifier knows that key, and its value is dropped.
    if (field_identifier_tag_key(cattrs) != nullptr) {
        static const quote::Template tag_arm{R"(
            __Field::__tag => {
                let _ = try!(_varnu::de::MapAccess::next_value::<_varnu::de::IgnoredAny>(&mut __map));
            }
        )"};
        arms.push_back(quote::code_template(tag_arm, {}));
    }
    // Only an identifier type without `__other` (a flattened field) and
    // without `__tag` can have no value at all.
    if (cattrs.deny_unknown_fields() && all_skipped && !cattrs.has_flatten() &&
        field_identifier_tag_key(cattrs) == nullptr) {
        // One `next_key` call is enough for an empty `__Field` enum. A key that is present fails
        // inside the identifier and `try!` returns that error, while an empty map gives `None`.
        // The closure satisfies the type checker with an empty match, as no value of the enum can
        // reach it.
        static const quote::Template impossible{R"(
            _varnu::__private::Option::map(
                try!(_varnu::de::MapAccess::next_key::<__Field>(&mut __map)),
                |__impossible| match __impossible {});
        )"};
        return quote::code_template(impossible, {});
    }
    // `#other_arm` has to stay last: it can be the `_` wildcard, which would swallow the keys of
    // field arms placed after it.
    static const quote::Template t{R"(
        while let _varnu::__private::Some(__key) = try!(_varnu::de::MapAccess::next_key::<__Field>(&mut __map)) {
            match __key {
                #(#arm)*
                #other_arm
            }
        }
    )"};
    return quote::code_template(t, {{"arm", std::move(arms)}, {"other_arm", other_arm(cattrs)}});
}

// let __fieldN = match __fieldN { Some(__fieldN) => __fieldN, None => #missing };
tokens::TokenStream extraction(const tokens::Ident& name, const Field& field, const Container& cattrs) {
    // The slot is shadowed by a binding of the same name that holds the plain value, so
    // built_value can use `__fieldN` for read and flattened fields alike. `#missing` either yields
    // a value or leaves the method with an error.
    static const quote::Template t{R"(
        let #name = match #name {
            _varnu::__private::Some(#name) => #name,
            _varnu::__private::None => #missing
        };
    )"};
    return quote::code_template(t, {{"name", name}, {"missing", fragment::Match(expr_is_missing(field, cattrs))}});
}

// let __fieldN: T = try!(#func(FlatMapDeserializer(&mut __collect, PhantomData)));
tokens::TokenStream flattened_field(const tokens::Ident& name, const Field& field) {
    static const quote::Template func_t{"_varnu::de::Deserialize::deserialize"};
    // The flattened fields borrow the same `__collect` in turn, in declaration order, so an
    // earlier one sees the buffer first.
    static const quote::Template t{R"(
        let #name: #field_ty = try!(#func(
            _varnu::__private::de::FlatMapDeserializer(&mut __collect, _varnu::__private::PhantomData)));
    )"};
    // A FlatMapDeserializer is itself a deserializer, so a `deserialize_with` function can be
    // called on it directly, without the wrapper type that visit_value needs.
    const tokens::TokenStream func = field.attrs.deserialize_with()
                                         ? tokens::tokens_of(*field.attrs.deserialize_with())
                                         : quote::code_template_at(syntax::span_of(*field.source), func_t, {});
    return quote::code_template(t, {{"name", name}, {"field_ty", *field.ty}, {"func", func}});
}

// The first entry no flattened field claimed names the error.
tokens::TokenStream leftover_check() {
    // `into_iter` consumes `__collect`, so this text has to follow the last flattened field. The
    // filter passes over claimed entries, which are `None`, and just the first one left is
    // reported. A key that is not a string has no name to print and gets the general message.
    static const quote::Template t{R"(
        if let _varnu::__private::Some(_varnu::__private::Some((__key, _))) =
            __collect.into_iter().filter(_varnu::__private::Option::is_some).next()
        {
            if let _varnu::__private::Some(__key) = __key.as_str() {
                return _varnu::__private::Err(_varnu::de::Error::custom(format_args!("unknown field `{}`", &__key)));
            } else {
                return _varnu::__private::Err(_varnu::de::Error::custom(format_args!("unexpected map key")));
            }
        }
    )"};
    return quote::code_template(t, {});
}

// `#struct_path { #(#member: #value),* }`, converted when built as the
// local mirror of a remote type.
tokens::TokenStream built_value(const tokens::TokenStream& struct_path, const Parameters& params,
                                const std::vector<Field>& fields, const Container& cattrs) {
    static const quote::Template entry_t{"#member: #value"};
    std::vector<tokens::TokenStream> entries;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& field = fields[i];
        // Skipped fields have no binding, so their missing value is computed inside the literal
        // itself. It may read `__default`, which deserialize_map has bound by then.
        tokens::TokenStream value = field.attrs.skip_deserializing()
                                        ? tokens::tokens_of(fragment::Expr(expr_is_missing(field, cattrs)))
                                        : tokens::tokens_of(field_i(i));
        entries.push_back(quote::code_template(entry_t, {{"member", field.member}, {"value", value}}));
    }
    static const quote::Template value_t{"#struct_path { #(#entry),* }"};
    tokens::TokenStream value =
        quote::code_template(value_t, {{"struct_path", struct_path}, {"entry", std::move(entries)}});
    return into_remote(params, std::move(value));
}

}  // namespace

// The binding is typed `Self::Value`, so the text belongs inside a visitor method. Once reached,
// it is evaluated whenever the container has a default, even if no field turns out to be missing.
tokens::TokenStream let_default(const Container& cattrs) {
    static const quote::Template type_default{"let __default: Self::Value = _varnu::__private::Default::default();"};
    static const quote::Template function{"let __default: Self::Value = #path();"};
    switch (cattrs.default_().kind) {
        case DefaultKind::TypeDefault: return quote::code_template(type_default, {});
        case DefaultKind::Function: return quote::code_template(function, {{"path", *cattrs.default_().function}});
        case DefaultKind::None: break;
    }
    return {};
}

// The result is an expression fragment in each case, which callers wrap to fit a match arm, a
// `let` or a struct literal. For a field with default function `f` in a container that also has a
// default, it is `f()` and `__default` is left alone.
fragment::Fragment expr_is_missing(const Field& field, const Container& cattrs) {
    const internals::attr::Default& own = field.attrs.default_();
    if (own.kind == DefaultKind::TypeDefault) {
        static const quote::Template func_t{"_varnu::__private::Default::default"};
        static const quote::Template t{"#func()"};
        return fragment::Fragment::Expr{
            quote::code_template(t, {{"func", quote::code_template_at(syntax::span_of(*field.source), func_t, {})}})};
    }
    if (own.kind == DefaultKind::Function) {
        static const quote::Template t{"#path()"};
        return fragment::Fragment::Expr{quote::code_template(t, {{"path", *own.function}})};
    }
    // Takes the member out of the one `__default` value, so the let_default statement must stand
    // earlier in the same body. A move out of a struct can't be repeated, so a body should use
    // this expression once per field.
    if (!cattrs.default_().is_none()) {
        static const quote::Template t{"__default.#member"};
        return fragment::Fragment::Expr{quote::code_template(t, {{"member", field.member}})};
    }
    // The helper gets nothing but the field name, and its result type is inferred from the place
    // the expression fills. Since it goes through `try!`, it can supply a value as well as an
    // error.
    if (!field.attrs.deserialize_with()) {
        static const quote::Template func_t{"_varnu::__private::de::missing_field"};
        static const quote::Template t{"try!(#func(#deser_name))"};
        return fragment::Fragment::Expr{
            quote::code_template(t, {{"func", quote::code_template_at(syntax::span_of(*field.source), func_t, {})},
                                     {"deser_name", deserialize_name(field)}})};
    }
    // `return` yields no value, so the expression fits wherever the field's type is expected. The
    // text names `__A`, so the method around it must have that type parameter.
    static const quote::Template t{
        "return _varnu::__private::Err(<__A::Error as _varnu::de::Error>::missing_field(#deser_name))"};
    return fragment::Fragment::Expr{quote::code_template(t, {{"deser_name", deserialize_name(field)}})};
}

// One walk over the fields fills the three lists. For `a`, skipped `b` and flattened `c`, `a`
// gives a slot and an extraction for `__field0`, `c` gives a `let` for `__field2`, and `b` appears
// just in the literal that built_value writes.
fragment::Fragment deserialize_map(const tokens::TokenStream& struct_path, const Parameters& params,
                                   const std::vector<Field>& fields, const Container& cattrs) {
    std::vector<tokens::TokenStream> slots;
    std::vector<tokens::TokenStream> extractions;
    std::vector<tokens::TokenStream> flattened;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& field = fields[i];
        if (is_read(field)) {
            slots.push_back(slot(field_i(i), field));
            extractions.push_back(extraction(field_i(i), field, cattrs));
        } else if (is_flattened(field)) {
            flattened.push_back(flattened_field(field_i(i), field));
        }
    }

    // Both stay empty without a flattened field, and an empty stream adds nothing to the template
    // below.
    tokens::TokenStream collect;
    tokens::TokenStream check_leftovers;
    if (cattrs.has_flatten()) {
        static const quote::Template t{R"(
            let mut __collect = _varnu::__private::Vec::<_varnu::__private::Option<(
                _varnu::__private::de::Content,
                _varnu::__private::de::Content
            )>>::new();
        )"};
        collect = quote::code_template(t, {});
        // Without `deny_unknown_fields`, entries that no flattened field claimed are dropped
        // together with the buffer.
        if (cattrs.deny_unknown_fields()) check_leftovers = leftover_check();
    }

    // The order follows from what the statements use: slots and `__collect` exist before the loop
    // fills them, `__default` before an extraction reads a member of it, and the leftover check
    // comes after the flattened fields have taken their entries. A missing plain field is
    // therefore reported before an error from a flattened one.
    static const quote::Template t{R"(
        #(#slot)*
        #collect
        #key_loop
        #let_default
        #(#extraction)*
        #(#flattened)*
        #check_leftovers
        _varnu::__private::Ok(#value)
    )"};
    return fragment::Fragment::Block{
        quote::code_template(t, {{"slot", std::move(slots)},
                                 {"collect", std::move(collect)},
                                 {"key_loop", key_loop(params, fields, cattrs)},
                                 {"let_default", let_default(cattrs)},
                                 {"extraction", std::move(extractions)},
                                 {"flattened", std::move(flattened)},
                                 {"check_leftovers", std::move(check_leftovers)},
                                 {"value", built_value(struct_path, params, fields, cattrs)}})};
}

}  // namespace varnu_derive::de
