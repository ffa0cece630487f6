// The end-to-end corpus (tests/e2e/corpus/*.rs), read from its files: every
// struct, enum and union written there parses and prints back to the same
// tokens, spacing and spans included. Items that macros write are not seen
// here (the compiler builds them); invisible groups are covered by the
// round-trip cases that splice them in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/unit/syntax/syntax_test_support.h"

namespace {

namespace fs = std::filesystem;

fs::path corpus_dir() { return fs::path(__FILE__).parent_path() / ".." / ".." / "e2e" / "corpus"; }

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool is_punct(const tokens::TokenTree& tree, char ch) { return tree.punct() && tree.punct()->ch == ch; }
bool is_word(const tokens::TokenTree& tree, std::string_view word) {
    return tree.ident() && !tree.ident()->raw && tree.ident()->text == word;
}
bool is_group(const tokens::TokenTree& tree, tokens::Delimiter d) {
    return tree.group() && tree.group()->delimiter == d;
}

struct Item {
    std::string where;  // file and first token, for messages
    tokens::TokenStream tokens;
};

// Splits a module's tokens into items: outer attributes, then an item that
// ends at a `;` or a brace group outside angle brackets. Definitions are
// kept, modules entered, everything else (uses, traits, impls, macros,
// macro invocations) passed over.
void collect_definitions(const tokens::TokenStream& stream, const std::string& file, std::vector<Item>& out) {
    const auto& trees = stream.trees;
    std::size_t i = 0;
    while (i < trees.size()) {
        if (is_punct(trees[i], '#') && i + 2 < trees.size() && is_punct(trees[i + 1], '!')) {
            i += 3;  // an inner attribute
            continue;
        }
        const std::size_t start = i;
        while (i + 1 < trees.size() && is_punct(trees[i], '#') && is_group(trees[i + 1], tokens::Delimiter::Bracket)) {
            i += 2;
        }
        std::size_t k = i;
        if (k < trees.size() && is_word(trees[k], "pub")) {
            ++k;
            if (k < trees.size() && is_group(trees[k], tokens::Delimiter::Parenthesis)) ++k;
        }
        const bool definition =
            k + 1 < trees.size() && trees[k + 1].ident() &&
            (is_word(trees[k], "struct") || is_word(trees[k], "enum") || is_word(trees[k], "union"));
        if (k + 2 < trees.size() && is_word(trees[k], "mod") && is_group(trees[k + 2], tokens::Delimiter::Brace)) {
            collect_definitions(trees[k + 2].group()->stream, file, out);
            i = k + 3;
            continue;
        }
        int angle_depth = 0;
        std::size_t end = k;
        for (; end < trees.size(); ++end) {
            const auto& tree = trees[end];
            if (is_punct(tree, '<')) ++angle_depth;
            // `->` in `Fn() -> T` closes nothing.
            if (is_punct(tree, '>') && !(end > 0 && is_punct(trees[end - 1], '-') &&
                                         trees[end - 1].punct()->spacing == tokens::Spacing::Joint)) {
                --angle_depth;
            }
            if (angle_depth > 0) continue;
            if (is_punct(tree, ';') || is_group(tree, tokens::Delimiter::Brace)) break;
        }
        if (end == trees.size()) {
            ADD_FAILURE() << file << ": an item runs to the end of its module";
            return;
        }
        if (definition) {
            Item item{file + ": " + trees[k + 1].ident()->text, {}};
            for (std::size_t t = start; t <= end; ++t) item.tokens.push(trees[t]);
            out.push_back(std::move(item));
        }
        i = end + 1;
    }
}

TEST(CorpusRoundTrip, EveryDefinitionInTheCorpusPrintsBackToItsTokens) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(corpus_dir())) {
        if (entry.path().extension() == ".rs") files.push_back(entry.path());
    }
    ASSERT_GE(files.size(), 8u) << "corpus not found at " << corpus_dir();
    std::size_t total = 0;
    for (const auto& path : files) {
        const std::string file = path.filename().string();
        std::vector<Item> items;
        collect_definitions(syntax_test::lex(read_file(path)), file, items);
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
