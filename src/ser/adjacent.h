// Adjacently tagged variants: a struct of the tag and the content, the
// content serialized through a local `__AdjacentlyTagged` that holds the
// variant's fields.
#pragma once

#include <string>

#include "src/fragment.h"
#include "src/internals/ast.h"
#include "src/internals/attr.h"
#include "src/ser/parameters.h"

namespace varnu_derive::ser {

fragment::Fragment serialize_adjacently_tagged_variant(const Parameters& params, const internals::ast::Variant& variant,
                                                       const internals::attr::Container& cattrs, const std::string& tag,
                                                       const std::string& content);

}  // namespace varnu_derive::ser
