// The local `try` macro that every generated body uses for its fallible
// framework calls. It passes the error on unchanged.
#pragma once

#include "platform/tokens/token.h"

namespace varnu_derive::try_ {

// The macro definition, all at the call site.
tokens::TokenStream replacement();

}  // namespace varnu_derive::try_
