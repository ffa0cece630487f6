// The two derive entry points and the rendering of errors as compile errors.
#pragma once

#include <vector>

#include "platform/tokens/spanned_error.h"
#include "platform/tokens/token.h"

namespace varnu_derive {

// Input: the tokens of the item that carries the derive. Output: the
// generated items, or one compile-error invocation per problem.
tokens::TokenStream derive_serialize(const tokens::TokenStream& input);
tokens::TokenStream derive_deserialize(const tokens::TokenStream& input);

// `compile_error ! { "message" }` with `compile_error` and `!` at the start
// span, the braces and the string at the end span.
tokens::TokenStream render_compile_error(const tokens::SpannedError& error);

// One invocation per error, in list order, nothing between them.
tokens::TokenStream render_compile_errors(std::vector<tokens::SpannedError> errors);

}  // namespace varnu_derive
