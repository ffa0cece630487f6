/*
 * Matches a parsed path against a keyword; the segment count is tested before segments[0] is read,
 * and a raw identifier is refused even when its text is equal.
 */
#include "src/internals/symbol.h"

#include "platform/syntax/nodes.h"

namespace varnu_derive::internals::symbol {

bool operator==(const syntax::PathNode& path, Symbol symbol) {
    if (path.leading_colon || path.segments.size() != 1) return false;
    const syntax::PathSegmentNode& segment = path.segments[0];
    return syntax::holds_alternative<syntax::NoPathArguments>(segment.arguments) && !segment.ident.raw &&
           segment.ident.text == symbol.word;
}

}  // namespace varnu_derive::internals::symbol
