// Test-only entry point for the throwing derives: it throws inside the
// guarded region that every C entry point of the core answers through, so
// a fixture can watch a C++ exception reach rustc as the derive's panic.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "src/abi.h"

enum : std::uint32_t {
    VARNU_PROBE_THROW_STD = 0,    // a std::runtime_error
    VARNU_PROBE_THROW_OTHER = 1,  // something not derived from std::exception
};

extern "C" std::int32_t varnu_probe_throw(std::uint32_t what, VarnuBuffer* out) noexcept {
    return varnu_derive::answer(out, [&]() -> std::string {
        if (what == VARNU_PROBE_THROW_STD) throw std::runtime_error("varnu_derive test probe: C++ exception");
        throw 7;
    });
}
