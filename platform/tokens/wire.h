// The byte format in which token streams cross between the Rust bridge and
// the C++ side. Both directions use the same records, one per token, in order:
//
//   'i' span:u32 len:u32 text    identifier
//   'r' span:u32 len:u32 text    raw identifier (text without r#)
//   'p' span:u32 ch:u8           punctuation, spacing alone
//   'j' span:u32 ch:u8           punctuation, spacing joint
//   'l' span:u32 len:u32 text    literal, its exact source text
//   'g' delim:u8 span:u32 open:u32 close:u32   a group opens (delim 0..3:
//                                 parenthesis, brace, bracket, none)
//   'e'                           the innermost open group closes
//   't' len:u32 text              output only: a run of call-site tokens as
//                                 Rust source text, parsed by the bridge in
//                                 one call
//
// Integers are little-endian. A span is the bridge's handle: 0 is the call
// site, n is entry n-1 of the bridge's span table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "platform/tokens/spanned_error.h"
#include "platform/tokens/token.h"

namespace tokens::wire {

// Deeper input is answered with a compile error instead of being parsed:
// every later layer walks groups recursively.
inline constexpr std::size_t kMaxGroupDepth = 256;

// A malformed buffer (only a broken bridge produces one) or an input nested
// deeper than kMaxGroupDepth.
using DecodeResult = std::variant<TokenStream, SpannedError>;

DecodeResult decode(const std::uint8_t* data, std::size_t size);

// With text_runs, maximal runs of call-site tokens that Rust source text can
// express exactly are written as one 't' record when they hold at least
// min_run_tokens tokens (groups counted with their contents); otherwise
// every token is its own record. Each text record costs the bridge one
// parse call, which only pays off for longer runs.
std::string encode(const TokenStream& stream, bool text_runs, std::size_t min_run_tokens = 1);

}  // namespace tokens::wire
