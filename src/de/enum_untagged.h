// Internally tagged and untagged enums. Both read the input into buffered
// content first: the internally tagged form finds the tag in it and reads
// the chosen variant from the rest; the untagged form tries every variant
// against the buffer in declaration order.
#pragma once

#include <string>
#include <vector>

#include "src/de/front.h"
#include "src/fragment.h"
#include "src/internals/ast.h"
#include "src/internals/attr.h"

namespace varnu_derive::de {

fragment::Fragment deserialize_internally_tagged_enum(const Parameters& params,
                                                      const std::vector<internals::ast::Variant>& variants,
                                                      const internals::attr::Container& cattrs, const std::string& tag);

fragment::Fragment deserialize_untagged_enum(const Parameters& params,
                                             const std::vector<internals::ast::Variant>& variants,
                                             const internals::attr::Container& cattrs);

}  // namespace varnu_derive::de
