// The nodes' sum type: it always holds exactly one live alternative, ends
// each one it held exactly once, and a copy that throws leaves the target as
// it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/syntax/box.h"
#include "platform/syntax/node_variant.h"
#include "platform/syntax/node_variant_build.h"

// The alternatives have external linkage: an explicit instantiation over
// types of an anonymous namespace warns of members no one calls.
namespace node_variant_test {

// Shared by all tests of the binary, so the fixture sets it to zero before each one and expects
// zero after it.
int live_counted = 0;

// Counts its live instances, so a leaked or doubly ended alternative shows.
struct Counted {
    int value = 0;
    Counted() { ++live_counted; }
    Counted(int v) : value(v) { ++live_counted; }
    Counted(const Counted& other) : value(other.value) { ++live_counted; }
    // The source keeps its value and stays counted: a move does not end it, only its destructor
    // does.
    Counted(Counted&& other) noexcept : value(other.value) { ++live_counted; }
    // Assignment leaves the count alone, since no object begins or ends.
    Counted& operator=(const Counted&) = default;
    Counted& operator=(Counted&&) noexcept = default;
    ~Counted() { --live_counted; }
};

// A type of its own, so `EXPECT_THROW` cannot mistake another exception, such as a failed
// allocation, for the intended one.
struct CopyFails {};

// Its copy throws while `fail` is set.
struct Fragile {
    static inline bool fail = false;
    std::vector<int> payload{1, 2, 3};
    Fragile() = default;
    // Throws after `payload` has been copied, so the failure comes with memory already held, which
    // unwinding has to release.
    Fragile(const Fragile& other) : payload(other.payload) {
        if (fail) throw CopyFails{};
    }
    // Moves ignore `fail` and cannot throw; only copies fail.
    Fragile(Fragile&&) noexcept = default;
    Fragile& operator=(const Fragile& other) {
        // Checked before `payload` is touched, so a failed assignment leaves this object whole.
        // The case of `Fragile` into `Fragile` in `ThrowingCopyLeavesTheTargetAsItWas` relies on
        // this order.
        if (fail) throw CopyFails{};
        payload = other.payload;
        return *this;
    }
    Fragile& operator=(Fragile&&) noexcept = default;
};

// Has no member initializers on purpose: plain default initialization would leave both fields
// indeterminate, so zeros in them show value initialization.
struct Plain {
    int n;
    const char* p;
};

using Sum = syntax::NodeVariant<std::string, Counted, Fragile>;
using First = syntax::NodeVariant<Plain, std::string>;

// A recursive sum, as the nodes are: a branch owns a child.
struct Tree;
// `Tree` is still incomplete here, so the child has to be held through a box; a direct member
// would not compile.
struct Branch {
    syntax::Box<Tree> child;
};
using TreeKind = syntax::NodeVariant<std::string, Branch>;
struct Tree {
    TreeKind kind;
};

}  // namespace node_variant_test

// Explicit instantiation compiles every non-template member for these alternatives, including
// those no test calls. It must come after `Tree` is complete, because `Branch` owns one.
template struct syntax::NodeVariant<std::string, node_variant_test::Counted, node_variant_test::Fragile>;
template struct syntax::NodeVariant<node_variant_test::Plain, std::string>;
template struct syntax::NodeVariant<std::string, node_variant_test::Branch>;

namespace {

using namespace node_variant_test;

class NodeVariantTest : public ::testing::Test {
protected:
    void SetUp() override {
        live_counted = 0;
        // Cleared here as well as in `TearDown`: the flag is static and would make copies in a
        // later test throw.
        Fragile::fail = false;
    }
    void TearDown() override {
        Fragile::fail = false;
        // Runs after the locals of the test body have ended, so nothing may be left. A positive
        // count means an alternative was never ended, a negative one that it was ended more than
        // once.
        EXPECT_EQ(live_counted, 0) << "an alternative leaked or ended twice";
    }
};

TEST_F(NodeVariantTest, DefaultHoldsTheFirstAlternativeValueInitialized) {
    First v;
    EXPECT_EQ(v.index(), 0u);
    ASSERT_TRUE(syntax::holds_alternative<Plain>(v));
    EXPECT_EQ(syntax::get<Plain>(v).n, 0);
    EXPECT_EQ(syntax::get<Plain>(v).p, nullptr);
}

TEST_F(NodeVariantTest, AccessChecksTheAlternative) {
    Sum v = std::string("text");
    const Sum& c = v;
    EXPECT_EQ(v.index(), 0u);
    EXPECT_TRUE(syntax::holds_alternative<std::string>(v));
    EXPECT_FALSE(syntax::holds_alternative<Counted>(v));
    ASSERT_NE(syntax::get_if<std::string>(&v), nullptr);
    EXPECT_EQ(*syntax::get_if<std::string>(&c), "text");
    EXPECT_EQ(syntax::get_if<Counted>(&v), nullptr);
    EXPECT_EQ(syntax::get_if<Fragile>(&c), nullptr);
    // The cast gives the null pointer a type from which the sum can be deduced; a bare `nullptr`
    // would not. A null sum yields null instead of being read.
    EXPECT_EQ(syntax::get_if<std::string>(static_cast<Sum*>(nullptr)), nullptr);
    EXPECT_EQ(syntax::get<std::string>(c), "text");

    v = Counted(7);
    EXPECT_EQ(v.index(), 1u);
    EXPECT_EQ(syntax::get<Counted>(c).value, 7);
    // The wrong alternative is a panic text, never a read of the storage.
    try {
        (void)syntax::get<std::string>(c);
        ADD_FAILURE() << "get on the wrong alternative returned";
    } catch (const std::exception& e) {
        // Caught as `std::exception`, the way a general handler would see it, so the text must
        // come through `what()`.
        EXPECT_STREQ(e.what(), "syntax::get: the node holds another alternative");
    }
    EXPECT_THROW((void)syntax::get<Fragile>(v), syntax::WrongAlternative);
    // The refused accesses have left the held value alone.
    EXPECT_EQ(syntax::get<Counted>(v).value, 7);
}

TEST_F(NodeVariantTest, CopyAndMoveKeepTheAlternative) {
    Sum original = std::string(100, 'x');
    Sum copy = original;
    // Writing to the copy must not show in the original, which would happen if both shared one
    // character buffer.
    syntax::get<std::string>(copy)[0] = 'y';
    EXPECT_EQ(syntax::get<std::string>(original), std::string(100, 'x'));
    Sum moved = std::move(copy);
    EXPECT_EQ(moved.index(), 0u);
    EXPECT_EQ(syntax::get<std::string>(moved), "y" + std::string(99, 'x'));

    Sum counted = Counted(3);
    Sum counted_copy = counted;
    Sum counted_moved = std::move(counted);
    // The three are `counted`, `counted_copy` and `counted_moved`. The temporary `Counted(3)` has
    // already ended and no longer counts.
    EXPECT_EQ(live_counted, 3);  // a moved-from alternative stays alive until its owner ends
    EXPECT_EQ(syntax::get<Counted>(counted_copy).value, 3);
    EXPECT_EQ(syntax::get<Counted>(counted_moved).value, 3);
}

TEST_F(NodeVariantTest, AssignmentBetweenAlternatives) {
    struct Case {
        const char* name;
        Sum source;
        std::size_t index;
    };
    std::vector<Case> cases;
    cases.push_back({"string", std::string(50, 's'), 0});
    cases.push_back({"counted", Counted(5), 1});
    cases.push_back({"fragile", Fragile{}, 2});
    // Takes every ordered pair, nine in all, including each alternative into itself, so both
    // replacement and assignment in place are covered.
    for (const Case& from : cases) {
        for (const Case& to : cases) {
            SCOPED_TRACE(std::string(from.name) + " into " + to.name);
            // The target is a fresh copy, because `to` serves again in later rounds.
            Sum copied = to.source;
            copied = from.source;
            EXPECT_EQ(copied.index(), from.index);
            Sum moved = to.source;
            // `from` is const and reused, so the move needs a copy of its own to take from.
            Sum temporary = from.source;
            moved = std::move(temporary);
            EXPECT_EQ(moved.index(), from.index);
            // `visit` must hand over the type that the index names; the size of the visited type
            // serves as its mark.
            EXPECT_EQ(syntax::visit([](const auto& a) { return sizeof(a); }, copied),
                      syntax::visit([](const auto& a) { return sizeof(a); }, from.source));
        }
    }
    Sum v = Counted(1);
    v = std::string("now a string");
    EXPECT_EQ(syntax::get<std::string>(v), "now a string");
    v = Counted(2);
    v = Counted(4);  // same alternative: assigned in place
    EXPECT_EQ(syntax::get<Counted>(v).value, 4);
    const Counted kept(9);
    v = kept;
    EXPECT_EQ(syntax::get<Counted>(v).value, 9);
    Sum& self = v;
    // Assigning the sum to itself, by copy and then by move, must not end the alternative before
    // it is read: the value is still 9 afterwards.
    v = self;
    v = std::move(self);
    EXPECT_EQ(syntax::get<Counted>(v).value, 9);
}

TEST_F(NodeVariantTest, ThrowingCopyLeavesTheTargetAsItWas) {
    Sum fragile = Fragile{};
    // Set only once the source exists; from here on every copy of it throws.
    Fragile::fail = true;
    {
        Sum target = std::string("kept");
        EXPECT_THROW(target = fragile, CopyFails);
        EXPECT_EQ(syntax::get<std::string>(target), "kept");
    }
    {
        Sum target = Counted(8);
        EXPECT_THROW(target = fragile, CopyFails);
        EXPECT_EQ(syntax::get<Counted>(target).value, 8);
        // Just the target's own `Counted` is alive: the failed assignment neither ended it nor
        // left a second one behind.
        EXPECT_EQ(live_counted, 1);
    }
    {
        Sum target = Fragile{};
        // A payload other than the default {1, 2, 3} of the source, so a partial assignment would
        // be visible.
        syntax::get<Fragile>(target).payload = {9};
        EXPECT_THROW(target = fragile, CopyFails);
        EXPECT_EQ(syntax::get<Fragile>(target).payload, std::vector<int>{9});
    }
    EXPECT_THROW(Sum copy(fragile), CopyFails);
    Fragile::fail = false;
    Sum target = std::string("replaced");
    // The source has survived the failed copies and can still be copied once the flag is down.
    target = fragile;
    EXPECT_EQ(syntax::get<Fragile>(target).payload, (std::vector<int>{1, 2, 3}));
}

TEST_F(NodeVariantTest, ReplacedByItsOwnChild) {
    Tree leaf{std::string(40, 'l')};
    // Two branches above a leaf. The first assignment lifts the inner branch, leaving branch and
    // leaf; the second lifts the leaf, leaving the string. Each time the old branch owns the
    // source, so the new value has to be taken out before the old alternative ends.
    Tree tree{Branch{Tree{Branch{leaf}}}};
    // The source lives inside the alternative being replaced.
    tree.kind = std::move((*syntax::get<Branch>(tree.kind).child).kind);
    ASSERT_TRUE(syntax::holds_alternative<Branch>(tree.kind));
    tree.kind = std::move((*syntax::get<Branch>(tree.kind).child).kind);
    EXPECT_EQ(syntax::get<std::string>(tree.kind), std::string(40, 'l'));
    Tree copied{Branch{leaf}};
    // The same hazard by copy: ending the old branch first would free the string that is being
    // copied.
    copied.kind = (*syntax::get<Branch>(copied.kind).child).kind;
    EXPECT_EQ(syntax::get<std::string>(copied.kind), std::string(40, 'l'));
}

TEST_F(NodeVariantTest, VisitReturnsByValueAndByReference) {
    Sum v = Counted(6);
    const Sum& c = v;
    // Needs an overload for each alternative, as `visit` has to compile the call for all of them,
    // whichever is held.
    struct Describe {
        std::string operator()(const std::string& s) const { return "string " + s; }
        std::string operator()(const Counted& n) const { return "counted " + std::to_string(n.value); }
        std::string operator()(const Fragile&) const { return "fragile"; }
    };
    EXPECT_EQ(syntax::visit(Describe{}, c), "counted 6");
    EXPECT_EQ(syntax::visit(Describe{}, Sum(std::string("s"))), "string s");
    EXPECT_EQ(syntax::visit(Describe{}, Sum(Fragile{})), "fragile");

    int fallback = 0;
    // The explicit `int&` makes `visit` return a reference that can be assigned through. All
    // alternatives must agree on that type, so those without an int answer with `fallback`.
    auto value_of = [&fallback](auto& alternative) -> int& {
        // Must be `if constexpr`: `value` does not exist in the other alternatives, and a plain
        // `if` would still compile that branch for them.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(alternative)>, Counted>) {
            return alternative.value;
        } else {
            return fallback;
        }
    };
    syntax::visit(value_of, v) = 11;
    EXPECT_EQ(syntax::get<Counted>(v).value, 11);
    const void* address = syntax::visit([](const auto& a) -> const void* { return &a; }, c);
    // The visitor receives the stored object itself; a copy would have another address.
    EXPECT_EQ(address, syntax::get_if<Counted>(&c));
    v = std::string("s");
    // `v` now holds a string, so the write lands in `fallback` and not in the sum.
    syntax::visit(value_of, v) = 12;
    EXPECT_EQ(fallback, 12);
    int calls = 0;
    // A visitor that returns nothing is accepted too, and runs once, for the held alternative
    // only.
    syntax::visit([&calls](auto&) { ++calls; }, v);
    EXPECT_EQ(calls, 1);
}

}  // namespace
