/*
 * Checks the dummy Rust code that mentions a type's fields and variants, both as exact text and by
 * token span. The first test sends item texts through model_of, pretend_used and text_of, so a
 * change in token order shows up as a string difference. The second walks the tokens of
 * pretend_variants_used directly, because the printed text carries no spans.
 */
#include "src/pretend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/unit/core/ser_test_support.h"
#include "tests/unit/core/token_text.h"

namespace {

namespace pretend = varnu_derive::pretend;
using ser_test::model_of;
using ser_test::text_of;

struct Case {
    const char* item;
    // Compared for equality with the printed output, so spacing and the order of the match
    // expressions count.
    const char* expected;
};

TEST(PretendUsed, BindsEveryFieldAndBuildsEveryVariant) {
    // An enum gives one match that binds fields, then one building match per variant. For V { A,
    // B(u8) } that makes three: the first binds B's field and leaves out A, which has none, the
    // second builds A from (), the third builds B from (__v0,). Fields marked skip are still bound
    // and built.
    const std::vector<Case> cases = {
        // Unnamed fields are bound by their index.
        {"#[varnu(remote = \"R\")] struct T(u8, u16);",
         "match _varnu::__private::None::<&T> { _varnu::__private::Some(T { 0: __v0, 1: __v1 }) => {} _ => {} }"},
        {"#[varnu(remote = \"R\")] struct U;", ""},
        {"#[varnu(remote = \"R\")] struct N(u8);",
         "match _varnu::__private::None::<&N> { _varnu::__private::Some(N { 0: __v0 }) => {} _ => {} }"},
        {"#[varnu(remote = \"R\")] #[repr(packed)] struct Q(u8);",
         "match _varnu::__private::None::<&Q> { _varnu::__private::Some(__v @ Q { 0: _ }) => { "
         "let _ = _varnu::__private::ptr::addr_of!(__v.0); } _ => {} }"},
        {"#[varnu(remote = \"R\")] struct S { a: u8, #[varnu(skip)] b: u8 }",
         "match _varnu::__private::None::<&S> { _varnu::__private::Some(S { a: __v0, b: __v1 }) => {} _ => {} }"},
        {"#[varnu(remote = \"R\")] struct E {}",
         "match _varnu::__private::None::<&E> { _varnu::__private::Some(E {}) => {} _ => {} }"},
        {"#[varnu(remote = \"R\")] #[repr(packed)] struct P<'a, T> { a: &'a T, b: u8 }",
         "match _varnu::__private::None::<&P<'a, T>> { _varnu::__private::Some(__v @ P { a: _, b: _ }) => { "
         "let _ = _varnu::__private::ptr::addr_of!(__v.a); let _ = _varnu::__private::ptr::addr_of!(__v.b); } "
         "_ => {} }"},
        {"#[varnu(remote = \"R\")] enum E<'a, T> { U, N(&'a T), S { x: T, #[varnu(skip)] y: u8 }, W(u8, u8) }",
         "match _varnu::__private::None::<&E<'a, T>> { _varnu::__private::Some(E::N { 0: __v0 }) => {} "
         "_varnu::__private::Some(E::S { x: __v0, y: __v1 }) => {} "
         "_varnu::__private::Some(E::W { 0: __v0, 1: __v1 }) => {} _ => {} } "
         "match _varnu::__private::None { _varnu::__private::Some(()) => { let _ = E::U::<'a, T>; } _ => {} } "
         "match _varnu::__private::None { _varnu::__private::Some((__v0,)) => { let _ = E::N::<'a, T>(__v0); } "
         "_ => {} } "
         "match _varnu::__private::None { _varnu::__private::Some((__v0, __v1,)) => { "
         "let _ = E::S::<'a, T> { x: __v0, y: __v1 }; } _ => {} } "
         "match _varnu::__private::None { _varnu::__private::Some((__v0, __v1,)) => { "
         "let _ = E::W::<'a, T>(__v0, __v1); } _ => {} }"},
        {"#[varnu(remote = \"R\")] enum V { A, B(u8) }",
         "match _varnu::__private::None::<&V> { _varnu::__private::Some(V::B { 0: __v0 }) => {} _ => {} } "
         "match _varnu::__private::None { _varnu::__private::Some(()) => { let _ = V::A; } _ => {} } "
         "match _varnu::__private::None { _varnu::__private::Some((__v0,)) => { let _ = V::B(__v0); } _ => {} }"},
        {"#[varnu(remote = \"R\")] enum Empty {}", "match _varnu::__private::None::<&Empty> { _ => {} }"},
    };
    for (const Case& c : cases) {
        ser_test::Model model = model_of(c.item);
        // The packed flag picks how struct fields are touched: a packed struct is bound whole as
        // __v and each field goes through addr_of!, since Rust rejects references to misaligned
        // fields.
        EXPECT_EQ(text_of(pretend::pretend_used(*model, model->attrs.is_packed())), c.expected) << c.item;
    }
}

TEST(PretendUsed, KeepsTheMirrorsNamesAndPutsTheRestAtTheCallSite) {
    ser_test::Model model = model_of("#[varnu(remote = \"R\")] enum E { V { x: u8 } }");
    tokens::TokenStream out = pretend::pretend_variants_used(*model);
    std::vector<std::string> spanned;
    const std::string item = "#[varnu(remote = \"R\")] enum E { V { x: u8 } }";
    // A work list instead of recursion; its pointers stay valid because out is not changed while
    // the loop runs.
    std::vector<const tokens::TokenStream*> streams{&out};
    while (!streams.empty()) {
        const tokens::TokenStream* s = streams.back();
        streams.pop_back();
        for (const tokens::TokenTree& tree : s->trees) {
            if (const auto* group = tree.group()) {
                EXPECT_TRUE(group->span.is_call_site());
                streams.push_back(&group->stream);
            } else if (!tree.span().is_call_site()) {
                // Handles are byte offsets plus one, so the enum's E at offset 28 has handle 29.
                // One character is enough because the names are one letter long.
                spanned.push_back(item.substr(tree.span().handle - 1, 1));
            }
        }
    }
    // Groups are visited after their siblings, so names need not arrive in source order. A name
    // found twice would still fail the comparison.
    std::sort(spanned.begin(), spanned.end());
    EXPECT_EQ(spanned, (std::vector<std::string>{"E", "V", "x"}));
}

}  // namespace
