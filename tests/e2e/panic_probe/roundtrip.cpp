// Test-only output for the round-trip derive: the item exactly as rustc
// handed it over is parsed and printed back, and the two token streams are
// compared with every spacing and span. A difference, or an item the parser
// refuses, becomes the derive's panic text; an exact copy adds nothing.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>

#include "platform/syntax/parse.h"
#include "platform/tokens/emit.h"
#include "platform/tokens/print.h"
#include "platform/tokens/wire.h"
#include "src/abi.h"

namespace {

// Empty when the item prints back to its tokens, otherwise what went wrong.
std::string round_trip_problem(const tokens::TokenStream& item) {
    auto parsed = syntax::parse_definition(item);
    if (const auto* error = std::get_if<tokens::SpannedError>(&parsed)) {
        return "the parser refused the item: " + error->message + "\n" + tokens::to_text(item);
    }
    const std::string expected = tokens::to_debug(item);
    const std::string printed = tokens::to_debug(tokens::tokens_of(std::get<syntax::DefinitionNode>(parsed)));
    if (printed == expected) return {};
    return "the item does not print back to its tokens\nin:  " + expected + "\nout: " + printed;
}

}  // namespace

extern "C" std::int32_t varnu_probe_roundtrip(const std::uint8_t* input, std::size_t input_len,
                                              VarnuBuffer* out) noexcept {
    return varnu_derive::answer(out, [&] {
        auto decoded = tokens::wire::decode(input, input_len);
        const auto* item = std::get_if<tokens::TokenStream>(&decoded);
        std::string problem = item ? round_trip_problem(*item) : "the input did not decode";
        if (!problem.empty()) throw std::runtime_error(problem);
        return tokens::wire::encode(tokens::TokenStream{}, false);
    });
}
