// The field types that the Serialize generator's local types hold
// references to: a trait object whose lifetime is left out, outside any
// reference or path arguments, is named through `FieldType` so that the
// reference around it does not become its lifetime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/syntax/construct.h"
#include "src/ser/with.h"
#include "tests/unit/core/ser_test_support.h"

namespace {

using ser_test::model_of;

struct Case {
    const char* ty;
    const char* expected;
};

std::string local_type_of(const syntax::TypeNode& ty) {
    return ser_format::one_line(varnu_derive::ser::type_tokens({&ty})[0]);
}

TEST(LocalTypeFields, TraitObjectsThatWouldTakeTheReferencesLifetime) {
    const std::vector<Case> cases = {
        {"*mut dyn Tr", "_varnu::__private::ser::FieldType<*mut dyn Tr>"},
        {"*const (dyn Tr + Send)", "_varnu::__private::ser::FieldType<*const (dyn Tr + Send)>"},
        {"[*mut dyn Tr; 2]", "_varnu::__private::ser::FieldType<[*mut dyn Tr; 2]>"},
        {"(u8, fn(*mut dyn Tr))", "_varnu::__private::ser::FieldType<(u8, fn (*mut dyn Tr))>"},
        {"fn() -> *mut dyn Tr", "_varnu::__private::ser::FieldType<fn () -> *mut dyn Tr>"},
        {"*mut *const (dyn Tr)", "_varnu::__private::ser::FieldType<*mut *const (dyn Tr)>"},
        {"dyn Tr", "_varnu::__private::ser::FieldType<dyn Tr>"},
        // Their own lifetime, or one a reference or a path argument gives.
        {"*mut (dyn Tr + 'static)", "*mut (dyn Tr + 'static)"},
        {"&'a dyn Tr", "&'a dyn Tr"},
        {"*mut &'a dyn Tr", "*mut &'a dyn Tr"},
        {"Box<dyn Tr>", "Box<dyn Tr>"},
        {"Vec<*mut dyn Tr>", "Vec<*mut dyn Tr>"},
        {"<*mut dyn Tr as X>::Y", "<*mut dyn Tr as X>::Y"},
        {"u8", "u8"},
        {"fn(u8) -> Box<dyn Tr>", "fn (u8) -> Box<dyn Tr>"},
    };
    for (const Case& c : cases) {
        const std::string item = std::string("struct S<'a> { f: ") + c.ty + " }";
        ser_test::Model model = model_of(item);
        EXPECT_EQ(local_type_of(*model->data.as_struct()->fields[0].ty), c.expected) << c.ty;
    }
}

TEST(LocalTypeFields, GiveUpBelowTheWalkDepthInsteadOfOverflowing) {
    // Deeper than any parsed type can be: `*mut *mut ... dyn Tr`.
    ser_test::Model model = model_of("struct S { f: *mut dyn Tr }");
    syntax::TypeNode nested = *model->data.as_struct()->fields[0].ty;
    for (int i = 0; i < 2000; ++i)
        nested = syntax::TypeNode{syntax::TypeParen{{}, syntax::Box<syntax::TypeNode>(nested)}};
    const std::string printed = local_type_of(nested);
    EXPECT_EQ(printed.find("FieldType"), std::string::npos);
}

}  // namespace
