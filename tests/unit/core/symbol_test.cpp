/*
 * Checks which syntax paths compare equal to the RENAME symbol: one segment spelling the word,
 * with no leading `::`, no arguments and a non-raw identifier. The paths are put together by hand
 * through path_of rather than parsed, so a case can hold a shape such as an empty argument list or
 * no segments.
 */
#include "src/internals/symbol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/syntax/nodes.h"

namespace {

using varnu_derive::internals::symbol::RENAME;

syntax::PathNode path_of(std::vector<std::string> segments, bool leading_colon = false) {
    syntax::PathNode path;
    if (leading_colon) path.leading_colon = syntax::make_punct_token("::");
    for (std::string& s : segments) {
        // The "::" passed to push is the separator between segments, apart from the optional
        // leading colon above.
        path.segments.push(syntax::PathSegmentNode{tokens::make_ident(std::move(s)), syntax::NoPathArguments{}}, "::");
    }
    return path;
}

TEST(SymbolTest, OnlyTheBareWordMatches) {
    // Same word as the matching case; only the argument kind differs, AngleBracketedArguments in
    // place of NoPathArguments.
    syntax::PathNode with_empty_args = path_of({"rename"});
    with_empty_args.segments[0].arguments = syntax::AngleBracketedArguments{};
    syntax::PathNode raw = path_of({"rename"});
    raw.segments[0].ident.raw = true;

    struct Case {
        const char* what;
        syntax::PathNode path;
        bool matches;
    };
    const std::vector<Case> cases = {
        {"the word", path_of({"rename"}), true},
        {"another word", path_of({"renames"}), false},
        {"a longer path ending in the word", path_of({"varnu", "rename"}), false},
        {"a leading ::", path_of({"rename"}, true), false},
        {"empty arguments are arguments", with_empty_args, false},
        {"a raw identifier is not the word", raw, false},
        {"no segments", syntax::PathNode{}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.path == RENAME, c.matches) << c.what;
}

}  // namespace
