// An error message with the spans of the first and last token it covers.
// It renders as one compile-error invocation.
#pragma once

#include <string>

#include "platform/tokens/token.h"

namespace tokens {

struct SpannedError {
    std::string message;
    Span start;
    Span end;
};

}  // namespace tokens
