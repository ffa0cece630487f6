// Types that macro expansion hands over wrapped in invisible groups are
// tested by what is inside them.
#pragma once

#include "platform/syntax/nodes.h"

namespace varnu_derive::internals {

// The type with every invisible-group wrapper removed.
const syntax::TypeNode& ungroup(const syntax::TypeNode& ty);

}  // namespace varnu_derive::internals
