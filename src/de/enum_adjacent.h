// Adjacently tagged enums: a struct of two entries, the tag naming the
// variant and the content holding its data, in either order, or a sequence
// of the two, tag first.
#pragma once

#include <string>
#include <vector>

#include "src/de/front.h"
#include "src/fragment.h"
#include "src/internals/ast.h"
#include "src/internals/attr.h"

namespace varnu_derive::de {

fragment::Fragment deserialize_adjacently_tagged_enum(const Parameters& params,
                                                      const std::vector<internals::ast::Variant>& variants,
                                                      const internals::attr::Container& cattrs, const std::string& tag,
                                                      const std::string& content);

}  // namespace varnu_derive::de
