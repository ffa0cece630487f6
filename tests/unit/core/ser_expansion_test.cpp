// Expansion fixtures: every `tests/expand/<group>/<case>.rs` holds items
// with `#[derive(Serialize)]` or `#[derive(Deserialize)]`; the core runs on
// each item as rustc would hand it over (the derive attribute removed), and
// the output, laid out as Rust text, must equal `<case>.expanded` beside it.
// `VARNU_BLESS=1` rewrites the expectations; review them like code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tokens/lexer.h"
#include "src/derive.h"
#include "src/try.h"
#include "tests/unit/core/ser_format.h"

namespace {

namespace fs = std::filesystem;

// Built from the path the compiler recorded for this source file, which must still resolve when
// the test runs: from `tests/unit/core`, two steps up and then `expand` give `tests/expand`.
fs::path fixtures_root() { return fs::path(__FILE__).parent_path() / ".." / ".." / "expand"; }

// Binary mode keeps line endings as stored, to match the binary write when blessing. A file that
// cannot be opened gives an empty string.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Item {
    std::vector<std::string> derives;  // in the order written
    tokens::TokenStream tokens;        // without the derive attributes
    std::string name;
};

bool is_punct(const tokens::TokenTree& tree, char ch) { return tree.punct() != nullptr && tree.punct()->ch == ch; }

// The names a `#[derive(...)]` attribute lists, or nothing for any other tree.
std::vector<std::string> derive_names(const tokens::TokenTree& bracket) {
    const tokens::Group* group = bracket.group();
    if (group == nullptr || group->delimiter != tokens::Delimiter::Bracket) return {};
    const auto& inner = group->stream.trees;
    // Accepts the word `derive` with one more tree, its list. `#[varnu(...)]` fails the name test
    // and gives nothing.
    if (inner.size() != 2 || inner[0].ident() == nullptr || inner[0].ident()->text != "derive") return {};
    std::vector<std::string> names;
    for (const tokens::TokenTree& tree : inner[1].group()->stream.trees) {
        if (tree.ident() != nullptr) names.push_back(tree.ident()->text);
    }
    return names;
}

// Items end after a `;` or a brace group at the top level.
std::vector<Item> split_items(const tokens::TokenStream& file) {
    std::vector<Item> items;
    Item current;
    const auto& trees = file.trees;
    for (std::size_t i = 0; i < trees.size(); ++i) {
        // Dropping a derive attribute takes two trees: the `#` here and the bracket group by the
        // extra `++i`. Other attributes give no names and fall through, so they stay in the item's
        // tokens.
        if (is_punct(trees[i], '#') && i + 1 < trees.size()) {
            std::vector<std::string> names = derive_names(trees[i + 1]);
            if (!names.empty()) {
                current.derives.insert(current.derives.end(), names.begin(), names.end());
                ++i;
                continue;
            }
        }
        const tokens::TokenTree& tree = trees[i];
        // In `pub struct S<T>` the name is `S`, the identifier directly after the keyword; the
        // empty check keeps a later match from replacing it. Only top-level trees are looked at,
        // so nothing inside the body can match.
        if (current.name.empty() && tree.ident() != nullptr && i > 0 && trees[i - 1].ident() != nullptr &&
            (trees[i - 1].ident()->text == "struct" || trees[i - 1].ident()->text == "enum" ||
             trees[i - 1].ident()->text == "union")) {
            current.name = tree.ident()->text;
        }
        current.tokens.push(tree);
        // `struct T([u8; 2]);` ends at its last `;`: the inner one is hidden in a group, and a
        // parenthesis group does not end an item.
        const bool ends =
            is_punct(tree, ';') || (tree.group() != nullptr && tree.group()->delimiter == tokens::Delimiter::Brace);
        if (ends) {
            items.push_back(std::move(current));
            current = Item{};
        }
    }
    return items;
}

// The local `try` macro is the same in every expansion (and tested on its
// own): one line stands for it.
std::string without_try_macro(const std::string& text) {
    std::vector<std::string> macro_lines;
    // The pattern comes from the same printer as the text to search, so a change in the layout
    // rules alters both alike.
    std::istringstream macro_text(ser_format::pretty(varnu_derive::try_::replacement()));
    for (std::string line; std::getline(macro_text, line);) macro_lines.push_back(line);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const auto trimmed = [](const std::string& line) {
        // On a blank line `find_first_not_of` returns `npos`; the `min` turns that into the line's
        // length, so `substr` gives an empty string instead of throwing.
        return line.substr(std::min(line.find_first_not_of(' '), line.size()));
    };
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // This range test must come first, because the loop reads `lines[i + k]` over the macro's
        // whole length. Indentation is ignored, since the macro may sit deeper in an expansion
        // than when printed alone.
        bool found = i + macro_lines.size() <= lines.size();
        for (std::size_t k = 0; found && k < macro_lines.size(); ++k)
            found = trimmed(lines[i + k]) == trimmed(macro_lines[k]);
        if (found) {
            out += lines[i].substr(0, lines[i].size() - trimmed(lines[i]).size()) + "// the local `try` macro\n";
            // Leaves `i` on the macro's last line, and the loop's increment steps past it: five
            // lines found at 3 make `i` 7, then 8.
            i += macro_lines.size() - 1;
        } else {
            out += lines[i] + "\n";
        }
    }
    return out;
}

std::string expand_file(const std::string& source) {
    tokens::LexResult lexed = tokens::lex(source, tokens::Span{1});
    // The error becomes the output text, so it surfaces as a difference from the expectation.
    if (const auto* error = std::get_if<tokens::SpannedError>(&lexed)) return "lexing failed: " + error->message + "\n";
    std::string out;
    for (const Item& item : split_items(std::get<tokens::TokenStream>(lexed))) {
        // Each derive gets the same item tokens, so `#[derive(Serialize, Deserialize)]` gives two
        // sections in that order; other derives, such as `Clone`, give none.
        for (const std::string& derive : item.derives) {
            tokens::TokenStream generated;
            if (derive == "Serialize") {
                generated = varnu_derive::derive_serialize(item.tokens);
            } else if (derive == "Deserialize") {
                generated = varnu_derive::derive_deserialize(item.tokens);
            } else {
                continue;
            }
            if (!out.empty()) out += "\n";
            out += "// " + derive + " for " + item.name + "\n" + without_try_macro(ser_format::pretty(generated));
        }
    }
    return out;
}

std::vector<fs::path> fixtures() {
    std::vector<fs::path> cases;
    // Iterating over a missing directory would throw; an empty list lets the test report it
    // instead.
    if (!fs::exists(fixtures_root())) return cases;
    for (const auto& entry : fs::recursive_directory_iterator(fixtures_root())) {
        if (entry.is_regular_file() && entry.path().extension() == ".rs") cases.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting keeps the order of reports stable.
    std::sort(cases.begin(), cases.end());
    return cases;
}

TEST(ExpansionFixtures, EveryItemExpandsAsCheckedIn) {
    const char* bless_env = std::getenv("VARNU_BLESS");
    const bool bless = bless_env != nullptr && std::string(bless_env) == "1";
    const std::vector<fs::path> cases = fixtures();
    // Without this check, a wrong root would let the loop run zero times and the test pass.
    EXPECT_FALSE(cases.empty()) << "no fixtures under " << fixtures_root();
    for (const fs::path& fixture : cases) {
        const std::string actual = expand_file(read_file(fixture));
        fs::path expected_path = fixture;
        expected_path.replace_extension(".expanded");
        // Blessing replaces the comparison, so such a run says nothing about whether the output
        // changed.
        if (bless) {
            std::ofstream(expected_path, std::ios::binary) << actual;
            continue;
        }
        if (!fs::exists(expected_path)) {
            ADD_FAILURE() << fixture << ": no " << expected_path.filename() << " (VARNU_BLESS=1 writes it)";
            continue;
        }
        EXPECT_EQ(actual, read_file(expected_path))
            << fixture << " expands differently; VARNU_BLESS=1 rewrites the expectation";
    }
}

}  // namespace
