// The hidden anonymous constant around every generated implementation: it
// imports the framework as `_varnu` and defines the local `try` macro.
#pragma once

#include <string_view>

#include "platform/tokens/token.h"

namespace syntax {
struct PathNode;
}

namespace varnu_derive::dummy {

// `crate_path` is the container's `crate` path, or null for the framework's
// own crate. `trait_word` and `ident` do not change the output: the constant
// is always `_`.
tokens::TokenStream wrap_in_const(const syntax::PathNode* crate_path, std::string_view trait_word,
                                  const tokens::Ident& ident, tokens::TokenStream code);

}  // namespace varnu_derive::dummy
