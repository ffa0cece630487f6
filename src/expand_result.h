// What a generator gives back: the generated items, or every error it recorded.
#pragma once

#include <variant>
#include <vector>

#include "platform/tokens/spanned_error.h"
#include "platform/tokens/token.h"

namespace varnu_derive {

using ExpandResult = std::variant<tokens::TokenStream, std::vector<tokens::SpannedError>>;

}  // namespace varnu_derive
