/*
 * Checks the C boundary of the library: what comes back through the status and the output buffer
 * for bad input, thrown exceptions and null pointers. Answers with a buffer go through `take`,
 * which copies the bytes and releases the buffer, so that the tests compare plain values.
 */
#include "src/abi.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/unit/tokens/wire_test_support.h"

namespace {

using wire_test::describe;
using wire_test::u32;

// The C entry point answers every buffer, and every exception, with a
// result; nothing escapes it.
struct Answer {
    std::int32_t status;
    std::string bytes;
};

// Takes the answer out of `out` and releases it, twice.
Answer take(std::int32_t status, VarnuBuffer& out) {
    // The bytes are copied before the release, which leaves `out.data` null.
    Answer answer{status, std::string(reinterpret_cast<const char*>(out.data), out.len)};
    varnu_derive_free(&out);
    EXPECT_EQ(out.data, nullptr);
    varnu_derive_free(&out);  // a second release does nothing
    return answer;
}

Answer expand(const std::string& input) {
    // The buffer starts out with five stale bytes, so an answer that failed to overwrite it would
    // show them in the comparison.
    VarnuBuffer out{reinterpret_cast<const std::uint8_t*>("stale"), 5, nullptr};
    const std::int32_t status = varnu_derive_expand(
        VARNU_DERIVE_SERIALIZE, reinterpret_cast<const std::uint8_t*>(input.data()), input.size(), &out);
    return take(status, out);
}

// The guarded region of the C entry points, around `produce`.
template <class Produce>
Answer guarded(Produce produce) {
    VarnuBuffer out{reinterpret_cast<const std::uint8_t*>("stale"), 5, nullptr};
    const std::int32_t status = varnu_derive::answer(&out, produce);
    return take(status, out);
}

TEST(BridgeAbi, MalformedInputIsACompileErrorAtTheCallSite) {
    const Answer answer = expand("i" + u32(1));
    EXPECT_EQ(answer.status, VARNU_RESULT_TOKENS);
    EXPECT_EQ(describe(answer.bytes),
              "i0:compile_error p0:! g1/0,0,0[ l0:\"malformed token buffer from the bridge\" ]");
}

TEST(BridgeAbi, ExceptionsComeBackAsPanicText) {
    const Answer std_exception = guarded([]() -> std::string { throw std::runtime_error("a C++ exception"); });
    EXPECT_EQ(std_exception.status, VARNU_RESULT_PANIC);
    EXPECT_EQ(std_exception.bytes, "a C++ exception");

    // An `int` is not derived from `std::exception`, so there is no `what()` to pass on and a
    // fixed text is expected.
    const Answer other = guarded([]() -> std::string { throw 7; });
    EXPECT_EQ(other.status, VARNU_RESULT_PANIC);
    EXPECT_EQ(other.bytes, "varnu_derive: unknown C++ exception");

    const Answer tokens = guarded([] { return std::string("e"); });
    EXPECT_EQ(tokens.status, VARNU_RESULT_TOKENS);
    EXPECT_EQ(tokens.bytes, "e");

    // Without an output buffer there is nowhere to put a text, so the status alone reports the
    // failure, even for a producer that succeeds.
    EXPECT_EQ(varnu_derive_expand(VARNU_DERIVE_SERIALIZE, nullptr, 0, nullptr), VARNU_RESULT_PANIC);
    EXPECT_EQ(varnu_derive::answer(nullptr, [] { return std::string(); }), VARNU_RESULT_PANIC);
    varnu_derive_free(nullptr);
}

}  // namespace
