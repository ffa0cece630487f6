// The C interface that the Rust bridge calls. Nothing thrown inside the core
// crosses it: every exception becomes a failure result carrying its text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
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

// Runs one derive on `input` (wire format). Never throws.
std::int32_t varnu_derive_expand(std::uint32_t kind, const std::uint8_t* input, std::size_t input_len,
                                 VarnuBuffer* out) noexcept;

// Releases a buffer that varnu_derive_expand filled. Safe on an empty one.
void varnu_derive_free(VarnuBuffer* buffer) noexcept;

}  // extern "C"

namespace varnu_derive {

// Fills `out` with `bytes`, owned by the buffer until varnu_derive_free.
void hand_over(std::string bytes, VarnuBuffer* out);

// Fills `out` with `text` as a panic answer; falls back to a fixed text
// when even that allocation fails.
std::int32_t answer_panic(const char* text, VarnuBuffer* out) noexcept;

// The guarded region of every C entry point that answers in a VarnuBuffer
// (the test ones too): runs `produce`, which returns the answer's bytes in
// the wire format, and hands them over, or the text of anything it throws as
// a panic answer.
template <class Produce>
std::int32_t answer(VarnuBuffer* out, Produce&& produce) noexcept {
    if (out == nullptr) return VARNU_RESULT_PANIC;
    *out = VarnuBuffer{nullptr, 0, nullptr};
    try {
        hand_over(produce(), out);
        return VARNU_RESULT_TOKENS;
    } catch (const std::exception& e) {
        return answer_panic(e.what(), out);
    } catch (...) {
        return answer_panic("varnu_derive: unknown C++ exception", out);
    }
}

}  // namespace varnu_derive
