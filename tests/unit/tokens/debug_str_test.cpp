#include "platform/tokens/debug_str.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DebugStrTest, EscapesLikeTheDebugFormOfAString) {
    struct Case {
        std::string text;
        const char* shown;
    };
    const Case cases[] = {
        {"", R"("")"},
        {"camelCase", R"("camelCase")"},
        {std::string("a\0b", 3), R"("a\0b")"},
        {"\t\r\n", R"("\t\r\n")"},
        {"back\\slash \"quoted\"", R"("back\\slash \"quoted\"")"},
        {"it's", R"("it's")"},
        {"\x01\x1b\x7f", R"("\u{1}\u{1b}\u{7f}")"},
        {"\xc2\x80\xc2\x9f", R"("\u{80}\u{9f}")"},  // C1 controls
        {"soft\xc2\xad"
         "hyphen",
         R"("soft\u{ad}hyphen")"},  // format character
        {"zw\xe2\x80\x8bsp", R"("zw\u{200b}sp")"},
        {"\xe2\x80\xa8", R"("\u{2028}")"},    // line separator
        {"nb\xc2\xa0sp", R"("nb\u{a0}sp")"},  // space separators other than ' '
        {"a b", R"("a b")"},
        // Every printable ASCII character but the quote and the backslash
        // stands for itself.
        {" !#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstuvwxyz{|}~",
         R"(" !#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstuvwxyz{|}~")"},
        {"run\x1fthen\"run\\", R"("run\u{1f}then\"run\\")"},
        {"e\xcc\x81", R"("e\u{301}")"},  // combining acute accent extends a grapheme
        {"\xcc\x81"
         "start",
         R"("\u{301}start")"},
        {"zw\xe2\x80\x8cnj", R"("zw\u{200c}nj")"},
        {"\xef\xb8\x8f", R"("\u{fe0f}")"},       // variation selector
        {"\xf3\xa0\x80\xa0", R"("\u{e0020}")"},  // tag space
        {"é東Ωß", R"("é東Ωß")"},
        {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},
        {"\xee\x80\x80", R"("\u{e000}")"},  // private use
        {"\xef\xbf\xbe", R"("\u{fffe}")"},  // noncharacter, unassigned
        {"bad\xff", R"("bad\u{fffd}")"},
        {"cut\xe6\x9d", R"("cut\u{fffd}\u{fffd}")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tokens::debug_str(c.text), c.shown) << c.shown;
    }
}

}  // namespace
