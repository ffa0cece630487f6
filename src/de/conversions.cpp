/*
 * Generates bodies that read one value of another shape from `__deserializer` and turn it into the
 * container. Each of the three entry points yields a single `Result` expression, so a read error
 * passes through and the conversion runs only on success. `from` and `try_from` leave the
 * conversion to the standard traits, while the transparent form builds the value member by member,
 * with help from the reader, the assignments and, where needed, a `__default` local.
 */
#include "src/de/conversions.h"

#include <vector>

#include "platform/quote/template.h"
#include "platform/syntax/construct.h"
#include "src/de/visitor.h"

namespace varnu_derive::de {

using internals::ast::Field;
using DefaultKind = internals::attr::Default::Kind;

namespace {

// The transparent field's reader: its `deserialize_with` function, or the
// field type's own `Deserialize::deserialize` at the field.
tokens::TokenStream transparent_reader(const Field& field) {
    // The result is a path and not a call; `deserialize_transparent` adds the argument. A
    // `deserialize_with` path keeps its own tokens, while the default path is emitted at the
    // field's span, so that a missing `Deserialize` impl is reported at the field.
    if (const auto& path = field.attrs.deserialize_with()) return tokens::tokens_of(*path);
    static const quote::Template t{"_varnu::Deserialize::deserialize"};
    return quote::code_template_at(syntax::span_of(*field.source), t, {});
}

// `member: value` for one field of the built value.
tokens::TokenStream transparent_assignment(const Field& field, const internals::attr::Container& cattrs) {
    // The sources are tried in order: the value read, the field's own default, the container
    // default, and last the marker value. For a transparent `inner`, an `x` with default function
    // `f` and a `marker`, without a container default, this gives `inner: __transparent`, `x: f()`
    // and `marker: PhantomData`.
    static const quote::Template transparent{"#member: __transparent"};
    static const quote::Template phantom{"#member: _varnu::__private::PhantomData"};
    static const quote::Template type_default{"#member: _varnu::__private::Default::default()"};
    static const quote::Template function{"#member: #path()"};
    static const quote::Template container_default{"#member: __default.#member"};
    // `__transparent` is the closure parameter written in `deserialize_transparent`; the two names
    // must stay the same.
    if (field.attrs.transparent()) return quote::code_template(transparent, {{"member", field.member}});
    switch (field.attrs.default_().kind) {
        case DefaultKind::TypeDefault: return quote::code_template(type_default, {{"member", field.member}});
        case DefaultKind::Function:
            return quote::code_template(function,
                                        {{"member", field.member}, {"path", *field.attrs.default_().function}});
        // No default on the field itself leaves the choice to the container, below the switch.
        case DefaultKind::None: break;
    }
    // A skipped field without a default of its own takes the container
    // default's member, as everywhere else; a marker field has no default.
    if (!cattrs.default_().is_none()) return quote::code_template(container_default, {{"member", field.member}});
    // The generated code compiles only if the member really has a `PhantomData` type.
    return quote::code_template(phantom, {{"member", field.member}});
}

// `let __default: #this #ty_generics = ...;` for the container default.
tokens::TokenStream let_container_default(const internals::attr::Container& cattrs, const Parameters& params) {
    static const quote::Template type_default{
        "let __default: #this #ty_generics = _varnu::__private::Default::default();"};
    static const quote::Template function{"let __default: #this #ty_generics = #path();"};
    const syntax::TypeArgsView ty_generics = split_with_de_lifetime(params).ty_generics;
    // Any other kind, `None` included, falls through to `Default::default()`, so this may be
    // called only when the container has a default. The caller's `reads_container_default` flag
    // sees to that.
    if (cattrs.default_().kind == DefaultKind::Function) {
        return quote::code_template(
            function,
            {{"this", params.type_path}, {"ty_generics", ty_generics}, {"path", *cattrs.default_().function}});
    }
    return quote::code_template(type_default, {{"this", params.type_path}, {"ty_generics", ty_generics}});
}

}  // namespace

// Needs struct data with a transparent field, since both are dereferenced without a test.
fragment::Fragment deserialize_transparent(const internals::ast::Container& cont, const Parameters& params) {
    const std::vector<Field>& fields = cont.data.as_struct()->fields;
    const Field* transparent_field = nullptr;
    std::vector<tokens::TokenStream> assignments;
    bool reads_container_default = false;
    for (const Field& field : fields) {
        if (field.attrs.transparent() && transparent_field == nullptr) transparent_field = &field;
        // This repeats the condition under which `transparent_assignment` writes
        // `__default.member`. If the two part ways, the code either names a local that does not
        // exist or builds a default that nothing reads.
        if (!field.attrs.transparent() && field.attrs.default_().is_none() && !cont.attrs.default_().is_none()) {
            reads_container_default = true;
        }
        assignments.push_back(transparent_assignment(field, cont.attrs));
    }

    // `#construct { #(#assign),* }`, through the local mirror when read with getters.
    static const quote::Template value_t{"#construct { #(#assign),* }"};
    // The brace form serves tuple structs as well, since Rust accepts `Name { 0: value }`.
    tokens::TokenStream value = into_remote(
        params, quote::code_template(value_t, {{"construct", construction_path(params)}, {"assign", assignments}}));
    // The `let` goes inside the closure's block, so the container default is built only after the
    // field was read, and not at all when no member takes a value from it.
    if (reads_container_default) {
        static const quote::Template with_default{"{ #let_default #value }"};
        value = quote::code_template(with_default,
                                     {{"let_default", let_container_default(cont.attrs, params)}, {"value", value}});
    }

    static const quote::Template t{"_varnu::__private::Result::map(#path(__deserializer), |__transparent| #value)"};
    return fragment::Fragment::Block{
        quote::code_template(t, {{"path", transparent_reader(*transparent_field)}, {"value", value}})};
}

// `From` cannot fail, so `map` is enough. The target type is not named; Rust infers it from the
// place where the expression is used.
fragment::Fragment deserialize_from(const syntax::TypeNode& from_type) {
    static const quote::Template t{R"(
        _varnu::__private::Result::map(
            <#ty as _varnu::Deserialize>::deserialize(__deserializer),
            _varnu::__private::From::from)
    )"};
    return fragment::Fragment::Block{quote::code_template(t, {{"ty", from_type}})};
}

// The conversion returns a `Result` of its own, so `and_then` is used to avoid nesting one in
// another. Its error goes through `Error::custom` to become the deserializer's error type.
fragment::Fragment deserialize_try_from(const syntax::TypeNode& try_from_type) {
    static const quote::Template t{R"(
        _varnu::__private::Result::and_then(
            <#ty as _varnu::Deserialize>::deserialize(__deserializer),
            |v| _varnu::__private::TryFrom::try_from(v).map_err(_varnu::de::Error::custom))
    )"};
    return fragment::Fragment::Block{quote::code_template(t, {{"ty", try_from_type}})};
}

}  // namespace varnu_derive::de
