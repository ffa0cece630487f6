// The end-to-end corpus (tests/e2e/corpus/*.rs), read from its files: every
// struct, enum and union written there parses and prints back to the same
// tokens, spacing and spans included. Items that macros write are not seen
// here (the compiler builds them); invisible groups are covered by the
// round-trip cases that splice them in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/syntax/corpus_items.h"
#include "tests/unit/syntax/syntax_test_support.h"

namespace {

TEST(CorpusRoundTrip, EveryDefinitionInTheCorpusPrintsBackToItsTokens) {
    const std::vector<std::filesystem::path> files = corpus_items::corpus_files();
    ASSERT_GE(files.size(), 8u) << "corpus not found at " << corpus_items::corpus_dir();
    std::size_t total = 0;
    for (const auto& path : files) {
        const std::string file = path.filename().string();
        std::vector<corpus_items::Item> items;
        std::string problem;
        if (!corpus_items::collect_definitions(syntax_test::lex(corpus_items::read_file(path)), file, items, problem)) {
            ADD_FAILURE() << problem;
        }
        EXPECT_FALSE(items.empty()) << file;
        for (const auto& item : items) {
            auto result = syntax::parse_definition(item.tokens);
            if (const auto* error = std::get_if<tokens::SpannedError>(&result)) {
                ADD_FAILURE() << item.where << ": " << error->message << " at byte " << error->start.handle;
                continue;
            }
            EXPECT_EQ(tokens::to_debug(tokens::tokens_of(std::get<syntax::DefinitionNode>(result))),
                      tokens::to_debug(item.tokens))
                << item.where;
        }
        total += items.size();
    }
    // The corpus holds far more; a drop here means the splitting went wrong.
    EXPECT_GE(total, 50u);
}

}  // namespace
