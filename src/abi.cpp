#include "src/abi.h"

#include <new>
#include <string>
#include <variant>

#include "platform/tokens/wire.h"
#include "src/derive.h"

namespace varnu_derive {

void hand_over(std::string bytes, VarnuBuffer* out) {
    auto* owned = new std::string(std::move(bytes));
    out->data = reinterpret_cast<const std::uint8_t*>(owned->data());
    out->len = owned->size();
    out->owner = owned;
}

std::int32_t answer_panic(const char* text, VarnuBuffer* out) noexcept {
    // Used when even building the panic text fails; needs no allocation.
    static constexpr char kOutOfMemory[] = "varnu_derive: out of memory";
    try {
        hand_over(text, out);
    } catch (...) {
        out->data = reinterpret_cast<const std::uint8_t*>(kOutOfMemory);
        out->len = sizeof(kOutOfMemory) - 1;
        out->owner = nullptr;
    }
    return VARNU_RESULT_PANIC;
}

}  // namespace varnu_derive

namespace {

// The bridge rebuilds runs of at least this many call-site tokens from one
// text, everything else token by token: each text costs one parse call in
// the compiler, which shorter runs do not pay back (instructions per
// derive inside the compiler, measured on the floors benchmark crate).
constexpr bool kTextRuns = true;
constexpr std::size_t kMinTextRun = 8;

tokens::TokenStream run(std::uint32_t kind, const std::uint8_t* input, std::size_t input_len) {
    tokens::wire::DecodeResult decoded = tokens::wire::decode(input, input_len);
    if (auto* error = std::get_if<tokens::SpannedError>(&decoded)) {
        return varnu_derive::render_compile_errors({std::move(*error)});
    }
    const tokens::TokenStream& stream = std::get<tokens::TokenStream>(decoded);
    return kind == VARNU_DERIVE_DESERIALIZE ? varnu_derive::derive_deserialize(stream)
                                            : varnu_derive::derive_serialize(stream);
}

}  // namespace

extern "C" std::int32_t varnu_derive_expand(std::uint32_t kind, const std::uint8_t* input, std::size_t input_len,
                                            VarnuBuffer* out) noexcept {
    return varnu_derive::answer(
        out, [&] { return tokens::wire::encode(run(kind, input, input_len), kTextRuns, kMinTextRun); });
}

extern "C" void varnu_derive_free(VarnuBuffer* buffer) noexcept {
    if (buffer == nullptr) return;
    delete static_cast<std::string*>(buffer->owner);
    *buffer = VarnuBuffer{nullptr, 0, nullptr};
}
