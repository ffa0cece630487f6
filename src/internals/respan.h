// Giving every token of a stream, inside groups too, one span: tokens read
// from an attribute string all point at that string literal.
#pragma once

#include "platform/tokens/token.h"

namespace varnu_derive::internals::respan {

tokens::TokenStream respan(const tokens::TokenStream& stream, tokens::Span span);
tokens::TokenTree respan_token(const tokens::TokenTree& token, tokens::Span span);

}  // namespace varnu_derive::internals::respan
