// The panic texts the derive raises on purpose; a fuzz target accepts
// these and no other exception.
#pragma once

#include <string_view>

namespace fuzz {

inline bool is_intended_panic(std::string_view text) {
    return text == "Varnu does not support const generics yet" || text == "assertion failed: !cattrs.has_flatten()" ||
           text == "checked in varnu_derive_internals";
}

}  // namespace fuzz
