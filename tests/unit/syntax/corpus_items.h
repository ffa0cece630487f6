// The definitions of the end-to-end corpus (tests/e2e/corpus/*.rs), read from
// its files and split into items, for the corpus round trip and the parser
// benchmark. Items that macros write are not seen here (the compiler builds
// them).
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tokens/lexer.h"
#include "platform/tokens/token.h"

namespace corpus_items {

struct Item {
    std::string where;  // file and item name, for messages
    tokens::TokenStream tokens;
};

inline std::filesystem::path corpus_dir() {
    return std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "e2e" / "corpus";
}

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline bool is_punct(const tokens::TokenTree& tree, char ch) { return tree.punct() && tree.punct()->ch == ch; }
inline bool is_word(const tokens::TokenTree& tree, std::string_view word) {
    return tree.ident() && !tree.ident()->raw && tree.ident()->text == word;
}
inline bool is_group(const tokens::TokenTree& tree, tokens::Delimiter d) {
    return tree.group() && tree.group()->delimiter == d;
}

// Splits a module's tokens into items: outer attributes, then an item that
// ends at a `;` or a brace group outside angle brackets. Definitions are
// kept, modules entered, everything else (uses, traits, impls, macros,
// macro invocations) passed over. Returns false, with a message in
// `problem`, when an item runs to the end of its module.
inline bool collect_definitions(const tokens::TokenStream& stream, const std::string& file, std::vector<Item>& out,
                                std::string& problem) {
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
            if (!collect_definitions(trees[k + 2].group()->stream, file, out, problem)) return false;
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
            problem = file + ": an item runs to the end of its module";
            return false;
        }
        if (definition) {
            Item item{file + ": " + trees[k + 1].ident()->text, {}};
            for (std::size_t t = start; t <= end; ++t) item.tokens.push(trees[t]);
            out.push_back(std::move(item));
        }
        i = end + 1;
    }
    return true;
}

// The corpus files, sorted by name.
inline std::vector<std::filesystem::path> corpus_files() {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(corpus_dir(), error)) {
        if (entry.path().extension() == ".rs") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace corpus_items
