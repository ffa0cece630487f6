// A parse gives a node or the error that stopped it.
#pragma once

#include <variant>

#include "platform/tokens/spanned_error.h"

namespace syntax {

template <class T>
using ParseResult = std::variant<T, tokens::SpannedError>;

}  // namespace syntax
