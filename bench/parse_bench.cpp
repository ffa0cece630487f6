// Parser benchmark: parses every definition of the end-to-end corpus, and a
// large generated struct, many times over, and prints the time and the
// allocations (calls of operator new) per input token. A measurement to
// compare builds by, not a test.
//   parse_bench [rounds]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "platform/syntax/parse.h"
#include "platform/tokens/lexer.h"
#include "tests/unit/syntax/allocation_counter.h"
#include "tests/unit/syntax/corpus_items.h"

namespace {

// Recurses into groups, so nested tokens count as well as the top-level trees: `(a, b)` gives 2
// for its parentheses plus 3 for the contents, 5 in all, and an empty group still gives 2.
std::size_t count_tokens(const tokens::TokenStream& stream) {
    std::size_t count = 0;
    for (const tokens::TokenTree& tree : stream.trees) {
        // A group counts as its two delimiters.
        count += tree.group() ? 2 + count_tokens(tree.group()->stream) : 1;
    }
    return count;
}

// The struct of the bridge benchmark: 40 fields of four shapes.
std::string bench_item() {
    std::string text = "pub struct Item<'a, T: Clone> {";
    // Each shape must hold exactly one %d, because the loop below passes a single int. A shape
    // added here also needs the `f % 4` below widened, or it is never picked.
    const char* const shapes[] = {"pub field_%d: Option<Vec<(u32, &'a str)>>,", "pub field_%d: [u8; 16],",
                                  "pub field_%d: std::collections::BTreeMap<String, T>,", "pub r#field_%d: &'a T,"};
    for (int f = 0; f < 40; ++f) {
        // snprintf cuts a line at 95 characters plus the terminator. The present shapes fit, but a
        // longer one would lose its tail without any error here.
        char line[96];
        std::snprintf(line, sizeof line, shapes[f % 4], f);
        text += line;
    }
    return text + "}";
}

// Both figures are divided by the same token total, but the time comes from the fastest run and
// the allocations from the last one.
struct Figures {
    double ns_per_token;
    double allocations_per_token;
};

// Parses every item `rounds` times; the best of five runs.
Figures measure(const std::vector<tokens::TokenStream>& items, int rounds) {
    std::size_t tokens_per_round = 0;
    for (const auto& item : items) tokens_per_round += count_tokens(item);
    // Larger than a run can take, so the first run always replaces it.
    double best = 1e300;
    std::size_t allocated = 0;
    for (int run = 0; run < 5; ++run) {
        // The counter is read before and after a run and the difference taken, so allocations made
        // earlier, such as those of lexing, stay out.
        const std::size_t before = allocation_counter::allocations;
        const auto start = std::chrono::steady_clock::now();
        for (int r = 0; r < rounds; ++r) {
            for (const auto& item : items) {
                // The result is destroyed at the end of each pass, so the time covers freeing the
                // parsed tree as well as building it.
                auto result = syntax::parse_definition(item);
                // Stops the program, since the figures divide by the tokens of all items and would
                // be wrong if one were parsed only in part.
                if (std::holds_alternative<tokens::SpannedError>(result)) {
                    std::fprintf(stderr, "an item failed to parse\n");
                    std::exit(1);
                }
            }
        }
        const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
        allocated = allocation_counter::allocations - before;
    }
    // The cast comes first, so the product is computed in double and cannot wrap around as an
    // integer.
    const double total_tokens = static_cast<double>(tokens_per_round) * rounds;
    return Figures{best / total_tokens, static_cast<double>(allocated) / total_tokens};
}

// Exits on a lexing error, so callers always get a usable stream and need no check of their own.
tokens::TokenStream lex(const std::string& text) {
    tokens::LexResult lexed = tokens::lex_numbered(text);
    if (const auto* error = std::get_if<tokens::SpannedError>(&lexed)) {
        std::fprintf(stderr, "lexing failed: %s\n", error->message.c_str());
        std::exit(1);
    }
    return std::get<tokens::TokenStream>(std::move(lexed));
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
    std::vector<tokens::TokenStream> corpus;
    for (const auto& path : corpus_items::corpus_files()) {
        std::vector<corpus_items::Item> items;
        std::string problem;
        if (!corpus_items::collect_definitions(lex(corpus_items::read_file(path)), path.filename().string(), items,
                                               problem)) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            return 1;
        }
        // Only the tokens are kept, moved out of `items`, which is fresh for each file.
        for (auto& item : items) corpus.push_back(std::move(item.tokens));
    }
    // An empty corpus has to stop here: the figures below divide by its token and item counts.
    if (corpus.empty()) {
        std::fprintf(stderr, "no corpus at %s\n", corpus_items::corpus_dir().c_str());
        return 1;
    }
    const std::vector<tokens::TokenStream> large{lex(bench_item())};

    std::size_t corpus_tokens = 0;
    for (const auto& item : corpus) corpus_tokens += count_tokens(item);
    const Figures c = measure(corpus, rounds);
    // This input is a single item, so it gets ten times the rounds: 2000 per run by default.
    const Figures l = measure(large, rounds * 10);
    std::printf("%-34s %8s %8s %12s %14s %16s\n", "input", "items", "tokens", "ns/token", "allocs/token",
                "us per item");
    // The last column turns time per token into microseconds per average item: 50 ns over 3000
    // tokens in 100 items is 50 * 3000 / 100 / 1000 = 1.5.
    std::printf("%-34s %8zu %8zu %12.1f %14.2f %16.1f\n", "corpus definitions", corpus.size(), corpus_tokens,
                c.ns_per_token, c.allocations_per_token, c.ns_per_token * corpus_tokens / corpus.size() / 1000);
    const std::size_t large_tokens = count_tokens(large.front());
    std::printf("%-34s %8d %8zu %12.1f %14.2f %16.1f\n", "struct of 40 fields", 1, large_tokens, l.ns_per_token,
                l.allocations_per_token, l.ns_per_token * large_tokens / 1000);
    return 0;
}
