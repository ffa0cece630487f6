#include "src/abi.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <variant>

#include "src/bridge_wire.h"
#include "src/derive.h"

namespace varnu_derive {

void hand_over(std::string bytes, VarnuBuffer* out) {
    auto* owned = new std::string(std::move(bytes));
    out->data = reinterpret_cast<const std::uint8_t*>(owned->data());
    out->len = owned->size();
    out->owner = owned;
}

}  // namespace varnu_derive

namespace {

// The bridge rebuilds runs of at least this many call-site tokens from one
// text, everything else token by token: each text costs one parse call in
// the compiler, which shorter runs do not pay back (instructions per
// derive inside the compiler, measured on the floors benchmark crate).
constexpr bool kTextRuns = true;
constexpr std::size_t kMinTextRun = 8;

// Used when even building the panic text fails; needs no allocation.
constexpr char kOutOfMemory[] = "varnu_derive: out of memory";

std::int32_t fail(const char* text, VarnuBuffer* out) noexcept {
    try {
        varnu_derive::hand_over(text, out);
    } catch (...) {
        out->data = reinterpret_cast<const std::uint8_t*>(kOutOfMemory);
        out->len = sizeof(kOutOfMemory) - 1;
        out->owner = nullptr;
    }
    return VARNU_RESULT_PANIC;
}

tokens::TokenStream run(std::uint32_t kind, const std::uint8_t* input, std::size_t input_len, std::uint32_t flags) {
    if (flags & VARNU_PROBE_THROW_STD) throw std::runtime_error("varnu_derive test probe: C++ exception");
    if (flags & VARNU_PROBE_THROW_OTHER) throw 7;
    varnu_derive::wire::DecodeResult decoded = varnu_derive::wire::decode(input, input_len);
    if (auto* error = std::get_if<tokens::SpannedError>(&decoded)) {
        return varnu_derive::render_compile_errors({std::move(*error)});
    }
    const tokens::TokenStream& stream = std::get<tokens::TokenStream>(decoded);
    return kind == VARNU_DERIVE_DESERIALIZE ? varnu_derive::derive_deserialize(stream)
                                            : varnu_derive::derive_serialize(stream);
}

}  // namespace

extern "C" std::int32_t varnu_derive_expand(std::uint32_t kind, const std::uint8_t* input, std::size_t input_len,
                                            std::uint32_t flags, VarnuBuffer* out) noexcept {
    if (out == nullptr) return VARNU_RESULT_PANIC;
    *out = VarnuBuffer{nullptr, 0, nullptr};
    try {
        varnu_derive::hand_over(varnu_derive::wire::encode(run(kind, input, input_len, flags), kTextRuns, kMinTextRun),
                                out);
        return VARNU_RESULT_TOKENS;
    } catch (const std::exception& e) {
        return fail(e.what(), out);
    } catch (...) {
        return fail("varnu_derive: unknown C++ exception", out);
    }
}

extern "C" void varnu_derive_free(VarnuBuffer* buffer) noexcept {
    if (buffer == nullptr) return;
    delete static_cast<std::string*>(buffer->owner);
    *buffer = VarnuBuffer{nullptr, 0, nullptr};
}
