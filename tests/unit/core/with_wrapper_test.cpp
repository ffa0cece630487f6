/*
 * Parses Rust items from text, builds their model and Deserialize parameters through Derived, and
 * compares the printed form of the `__DeserializeWith` wrappers and of the closures that rebuild
 * an enum variant. Field wrappers are checked for the lifetimes and bounds they declare, variant
 * wrappers for the value type each variant shape needs. The expectations are to_text output, so
 * its exact spacing is part of what they match.
 */
#include "src/de/with_wrapper.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/tokens/emit.h"
#include "platform/tokens/print.h"
#include "src/de/front.h"
#include "src/internals/ast.h"
#include "tests/unit/core/attr_test_support.h"

namespace {

using namespace varnu_derive;

// An item's model and the Deserialize parameters built from it.
struct Derived {
    syntax::DefinitionNode item;
    // Optional, like `params`, because it is filled in the constructor body, after `item` has been
    // parsed and an error context exists.
    std::optional<internals::ast::Container> cont;
    std::optional<de::Parameters> params;

    // The order is fixed: the model is built from the parsed item, and the parameters from the
    // model. `text` has to describe an item that yields a container, since `cont` is dereferenced
    // for the last step.
    explicit Derived(const char* text) : item(attr_test::parse_item(text)) {
        internals::Ctxt cx;
        cont = internals::ast::Container::from_ast(cx, item, internals::DeriveKind::Deserialize);
        EXPECT_TRUE(cx.check().empty()) << text;
        params.emplace(*cont);
    }

    // For struct items only, as variant() below is for enums: the result of as_struct() is
    // dereferenced. An index past the last field makes at() throw.
    const internals::ast::Field& field(std::size_t i) const { return cont->data.as_struct()->fields.at(i); }
    const internals::ast::Variant& variant(std::size_t i) const { return cont->data.as_enum()->variants.at(i); }
};

std::string text(const tokens::TokenStream& stream) { return tokens::to_text(stream); }

TEST(DeserializeWithWrapper, FieldWrapperCarriesTheImplParametersAndTheDeLifetime) {
    const Derived d{R"(struct S<'a> { name: &'a str, #[varnu(deserialize_with = "f")] n: u32 })"};
    const internals::ast::Field& n = d.field(1);
    const de::DeserializeWithWrapper w = de::wrap_deserialize_field_with(*d.params, *n.ty, *n.attrs.deserialize_with());
    // The field `name` borrows for 'a, so 'de is declared with the bound `'de : 'a`. That bound
    // appears where parameters are declared, on the struct and after `impl`, but not where they
    // are used, as in `__DeserializeWith < 'de, 'a >`. The value type is that of field 1, u32.
    EXPECT_EQ(text(w.wrapper),
              "struct __DeserializeWith < 'de : 'a, 'a > {value : u32, phantom : _varnu::__private::PhantomData < S < "
              "'a > >, lifetime : _varnu::__private::PhantomData <&'de() >,} impl < 'de : 'a, 'a > "
              "_varnu::Deserialize < 'de > for __DeserializeWith < 'de, 'a > {fn deserialize < __D > (__deserializer "
              ": __D) -> _varnu::__private::Result < Self, __D::Error > where __D : _varnu::Deserializer < 'de >, "
              "{_varnu::__private::Ok(__DeserializeWith {value : try ! (f(__deserializer)), phantom : "
              "_varnu::__private::PhantomData, lifetime : _varnu::__private::PhantomData,})}}");
    EXPECT_EQ(text(w.wrapper_ty), "__DeserializeWith < 'de, 'a >");
}

TEST(DeserializeWithWrapper, StaticBorrowDeclaresOnlyTheItemsOwnParameters) {
    const Derived d{
        R"(struct S<T> where T: Copy { name: &'static str, t: T, #[varnu(deserialize_with = "m::f")] n: u8 })"};
    const internals::ast::Field& n = d.field(2);
    const de::DeserializeWithWrapper w = de::wrap_deserialize_field_with(*d.params, *n.ty, *n.attrs.deserialize_with());
    const std::string code = text(w.wrapper);
    // Cuts the text just before the struct body, so this compares the whole header: only T is
    // declared, and 'static stands where 'de would be in the added Deserialize bound.
    EXPECT_EQ(code.substr(0, code.find("{value")),
              "struct __DeserializeWith < T > where T : Copy, T : _varnu::Deserialize < 'static > ");
    EXPECT_NE(code.find("impl < T > _varnu::Deserialize < 'static > for __DeserializeWith < T > where T : Copy, T : "
                        "_varnu::Deserialize < 'static > {"),
              std::string::npos)
        << code;
    EXPECT_NE(code.find("where __D : _varnu::Deserializer < 'static >,"), std::string::npos);
    EXPECT_NE(code.find("lifetime : _varnu::__private::PhantomData <&'static() >,"), std::string::npos);
    EXPECT_NE(code.find("value : try ! (m::f(__deserializer))"), std::string::npos);
    EXPECT_EQ(text(w.wrapper_ty), "__DeserializeWith < T >");
}

TEST(DeserializeWithWrapper, VariantWrapperTakesTheTupleOfAllFieldTypes) {
    const Derived d{R"(enum E {
        #[varnu(deserialize_with = "f")] S { a: A, b: B },
        #[varnu(deserialize_with = "f")] One { a: A },
        #[varnu(deserialize_with = "f")] T(A, B),
        #[varnu(deserialize_with = "f")] N(A),
        #[varnu(deserialize_with = "f")] U,
    })"};
    struct Case {
        std::size_t variant;
        const char* value_ty;
        const char* wrapped_closure;
        // The closure for a value that is not inside the wrapper: its parameter is annotated with
        // the value type, and the fields come from `__wrap` itself instead of `__wrap.value`.
        const char* plain_closure;
    } cases[] = {
        {0, "value : (A, B),", "| __wrap | E::S {a : __wrap.value.0, b : __wrap.value.1}",
         "| __wrap : (A, B) | E::S {a : __wrap.0, b : __wrap.1}"},
        {1, "value : (A),", "| __wrap | E::One {a : __wrap.value}", "| __wrap : (A) | E::One {a : __wrap}"},
        {2, "value : (A, B),", "| __wrap | E::T(__wrap.value.0, __wrap.value.1)",
         "| __wrap : (A, B) | E::T(__wrap.0, __wrap.1)"},
        {3, "value : (A),", "| __wrap | E::N(__wrap.value)", "| __wrap : (A) | E::N(__wrap)"},
        {4, "value : (),", "| __wrap | E::U", "| __wrap : () | E::U"},
    };
    // Two fields travel as a tuple and are read by index, `.0` and `.1`. A single field has the
    // type `(A)`, which in Rust is just A in parentheses and not a one-element tuple, so the value
    // is used whole. The unit variant takes `()` and ignores it.
    for (const Case& c : cases) {
        const internals::ast::Variant& v = d.variant(c.variant);
        const de::VariantDeserializeWith w =
            de::wrap_deserialize_variant_with(*d.params, v, *v.attrs.deserialize_with());
        EXPECT_NE(text(w.wrapper).find(c.value_ty), std::string::npos) << text(w.wrapper);
        EXPECT_EQ(text(w.wrapper_ty), "__DeserializeWith < 'de >");
        EXPECT_EQ(text(w.unwrap_fn), c.wrapped_closure);
        // Passing false asks for the plain form; unwrap_fn above corresponds to the wrapped one.
        EXPECT_EQ(text(de::unwrap_to_variant_closure(*d.params, v, false)), c.plain_closure);
    }
}

TEST(DeserializeWithWrapper, ClosuresBuildTheVariantThroughTheTypePath) {
    // With `remote`, the closure must construct `other::E::V`, the remote type's variant, and not
    // a variant of the local Mirror enum.
    const Derived d{R"(#[varnu(remote = "other::E")] enum Mirror { V(u8) })"};
    EXPECT_EQ(text(de::unwrap_to_variant_closure(*d.params, d.variant(0), true)),
              "| __wrap | other::E::V(__wrap.value)");
}

}  // namespace
