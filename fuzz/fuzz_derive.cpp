// Fuzz target for the whole derive: arbitrary bytes are lexed and handed to
// both derive entry points, which must answer with tokens (generated code or
// compile errors) and never crash. A C++ exception reaches the compiler as a
// panic; only the panic texts the derive defines on purpose are accepted.
//
// Build and run: fuzz/run.sh SECONDS derive (the build line is in run.sh).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>
#include <variant>

#include "fuzz/intended_panics.h"
#include "platform/tokens/lexer.h"
#include "src/derive.h"

namespace {

template <class Derive>
void run(Derive derive, const tokens::TokenStream& input) {
    try {
        (void)derive(input);
    } catch (const std::exception& e) {
        if (fuzz::is_intended_panic(e.what())) return;
        std::fprintf(stderr, "unexpected exception: %s\n", e.what());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto lexed = tokens::lex_numbered(text);
    const auto* stream = std::get_if<tokens::TokenStream>(&lexed);
    if (!stream) return 0;
    run(varnu_derive::derive_serialize, *stream);
    run(varnu_derive::derive_deserialize, *stream);
    return 0;
}
