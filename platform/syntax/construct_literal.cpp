/*
 * Pairs a string token with an owned copy of its unescaped value, ready for reading.
 */
#include "platform/syntax/construct.h"

#include <string>

#include "platform/tokens/literal.h"

namespace syntax {

StringLiteral make_string_literal(std::string_view value, tokens::Span span) {
    return StringLiteral{tokens::string_literal(value, span), std::string(value)};
}

}  // namespace syntax
