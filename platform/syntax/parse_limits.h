// The limits every parse keeps, whatever its input.
#pragma once

#include <cstddef>

namespace syntax {

// How deep types, expressions, bounds and groups may nest.
inline constexpr int max_nesting_depth = 256;

// How much stack one parse may use, whatever the depth: the parser's frames
// hold whole nodes, and a derive may run on a thread with little stack to
// spare. AddressSanitizer's redzones make every frame several times larger.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::size_t max_parse_stack_bytes = std::size_t{4} << 20;
#else
inline constexpr std::size_t max_parse_stack_bytes = std::size_t{1} << 20;
#endif

}  // namespace syntax
