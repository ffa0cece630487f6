// The C interface that the Rust bridge calls. Nothing thrown inside the core
// crosses it: every exception becomes a failure result carrying its text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" {

// Output of one call; the core owns `data` until varnu_derive_free.
struct VarnuBuffer {
    const std::uint8_t* data;
    std::size_t len;
    void* owner;
};

enum : std::uint32_t {
    VARNU_DERIVE_SERIALIZE = 0,
    VARNU_DERIVE_DESERIALIZE = 1,
};

enum : std::int32_t {
    VARNU_RESULT_TOKENS = 0,  // `out` holds the output tokens (wire format)
    VARNU_RESULT_PANIC = 1,   // `out` holds the panic text (UTF-8)
};

// Test-only flags; the shipped bridge always passes 0. They make the core
// throw inside the guarded region, so tests can watch a C++ exception travel
// to rustc.
enum : std::uint32_t {
    VARNU_PROBE_THROW_STD = 1u << 0,    // a std::runtime_error
    VARNU_PROBE_THROW_OTHER = 1u << 1,  // something not derived from std::exception
};

// Runs one derive on `input` (wire format). Never throws.
std::int32_t varnu_derive_expand(std::uint32_t kind, const std::uint8_t* input, std::size_t input_len,
                                 std::uint32_t flags, VarnuBuffer* out) noexcept;

// Releases a buffer that varnu_derive_expand filled. Safe on an empty one.
void varnu_derive_free(VarnuBuffer* buffer) noexcept;

}  // extern "C"

namespace varnu_derive {

// Fills `out` with `bytes`, owned by the buffer until varnu_derive_free. For
// every C entry point that answers in a VarnuBuffer, the test ones too.
void hand_over(std::string bytes, VarnuBuffer* out);

}  // namespace varnu_derive
