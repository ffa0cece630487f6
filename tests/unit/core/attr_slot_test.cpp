/*
 * Exercises the slots that gather attribute values while attributes are read: one value, a flag,
 * or a list. A slot is made from a Ctxt and a symbol, filled by calls that carry the source word,
 * and then read. A repetition is recorded in the Ctxt and does not stop the caller, so the tests
 * look at the value and the errors separately. Words get the spans 1, 2, 3 to show which call an
 * error belongs to.
 */
#include "src/internals/attr/slot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/internals/ctxt.h"

namespace {

using namespace varnu_derive::internals;
using attr::Attr;
using attr::BoolAttr;
using attr::VecAttr;
using tokens::Span;

tokens::Ident word_at(const char* text, std::uint32_t span) { return tokens::make_ident(text, Span{span}); }

// Each recorded error as its message and start span.
using Recorded = std::vector<std::pair<std::string, std::uint32_t>>;

// Call it after the slot has been read: at_most_one() reports during that read, and an earlier
// call would miss its error.
Recorded recorded(Ctxt& cx) {
    Recorded out;
    for (const tokens::SpannedError& e : cx.check()) out.emplace_back(e.message, e.start.handle);
    return out;
}

TEST(AttrSlotTest, RepeatedSetKeepsTheFirstValueAndReportsAtTheRepetition) {
    Ctxt cx;
    Attr<std::string> slot = Attr<std::string>::none(cx, symbol::RENAME);
    slot.set(word_at("rename", 1), "a");
    slot.set(word_at("rename", 2), "b");
    slot.set(word_at("rename", 3), "c");
    auto value = std::move(slot).get_with_tokens();
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->value, "a");
    // The rejected sets must not add their words, so only the token from the first call remains.
    ASSERT_EQ(value->tokens.size(), 1u);
    EXPECT_EQ(value->tokens.trees[0].span(), Span{1});
    EXPECT_EQ(recorded(cx),
              (Recorded{{"duplicate varnu attribute `rename`", 2}, {"duplicate varnu attribute `rename`", 3}}));
}

TEST(AttrSlotTest, OptionalAndQuietSetsNeverReport) {
    Ctxt cx;
    Attr<int> slot = Attr<int>::none(cx, symbol::DEFAULT);
    slot.set_opt(word_at("default", 1), std::nullopt);
    EXPECT_FALSE(slot.is_set());
    slot.set_if_none(1);
    slot.set_if_none(2);
    // An empty optional on a filled slot does not count as a repetition.
    slot.set_opt(word_at("default", 3), std::nullopt);
    // A quiet set keeps no tokens.
    auto value = std::move(slot).get_with_tokens();
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->value, 1);
    EXPECT_TRUE(value->tokens.empty());
    EXPECT_TRUE(recorded(cx).empty());
}

TEST(AttrSlotTest, FlagGivenTwiceIsSetAndReportedOnce) {
    Ctxt cx;
    BoolAttr flag = BoolAttr::none(cx, symbol::TRANSPARENT);
    EXPECT_FALSE(flag.get());
    flag.set_true(word_at("transparent", 1));
    flag.set_true(word_at("transparent", 2));
    EXPECT_TRUE(flag.get());
    EXPECT_EQ(recorded(cx), (Recorded{{"duplicate varnu attribute `transparent`", 2}}));
}

TEST(AttrSlotTest, AtMostOneReportsOnceAtTheSecondInsertion) {
    struct Case {
        std::size_t insertions;
        bool succeeds;
        std::optional<int> value;
    };
    // The values are 10, 20, 30 at spans 1, 2, 3. With three insertions the single error still
    // sits at span 2, unlike Attr::set, which reports each repetition.
    for (const Case& c : std::vector<Case>{{0, true, std::nullopt}, {1, true, 10}, {2, false, {}}, {3, false, {}}}) {
        Ctxt cx;
        VecAttr<int> slot = VecAttr<int>::none(cx, symbol::RENAME);
        for (std::size_t i = 0; i < c.insertions; ++i) {
            // The word is `serialize` while the slot was made for `rename`: the message takes its
            // name from the slot and only its position from the word.
            slot.insert(word_at("serialize", static_cast<std::uint32_t>(i + 1)), static_cast<int>(10 * (i + 1)));
        }
        attr::AtMostOne<int> result = std::move(slot).at_most_one();
        EXPECT_EQ(result.repeated, !c.succeeds) << c.insertions;
        EXPECT_EQ(result.value, c.value) << c.insertions;
        if (c.succeeds) {
            EXPECT_TRUE(recorded(cx).empty());
        } else {
            EXPECT_EQ(recorded(cx), (Recorded{{"duplicate varnu attribute `rename`", 2}}));
        }
    }
}

TEST(AttrSlotTest, VecGetKeepsEveryValueInOrder) {
    Ctxt cx;
    VecAttr<std::string> slot = VecAttr<std::string>::none(cx, symbol::RENAME);
    for (const char* v : {"b", "a", "b"}) slot.insert(word_at("deserialize", 1), v);
    // Inserting repeats is not an error by itself, and get() neither sorts nor removes them.
    EXPECT_EQ(std::move(slot).get(), (std::vector<std::string>{"b", "a", "b"}));
    EXPECT_TRUE(recorded(cx).empty());
}

}  // namespace
