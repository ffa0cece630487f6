// The serialize body of an enum: a match on the value with one arm per
// variant, in the enum's representation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/fragment.h"
#include "src/internals/ast.h"
#include "src/internals/attr.h"
#include "src/ser/parameters.h"

namespace varnu_derive::ser {

fragment::Fragment serialize_enum(const Parameters& params, const std::vector<internals::ast::Variant>& variants,
                                  const internals::attr::Container& cattrs);

// `pattern => body`: the variant's fields bound by reference, by position.
tokens::TokenStream serialize_variant(const Parameters& params, const internals::ast::Variant& variant,
                                      std::uint32_t variant_index, const internals::attr::Container& cattrs);

fragment::Fragment serialize_externally_tagged_variant(const Parameters& params, const internals::ast::Variant& variant,
                                                       std::uint32_t variant_index,
                                                       const internals::attr::Container& cattrs);
fragment::Fragment serialize_internally_tagged_variant(const Parameters& params, const internals::ast::Variant& variant,
                                                       const internals::attr::Container& cattrs,
                                                       const std::string& tag);
fragment::Fragment serialize_untagged_variant(const Parameters& params, const internals::ast::Variant& variant,
                                              const internals::attr::Container& cattrs);

// A struct of the tag entry alone: `{ tag: "V" }`.
fragment::Fragment serialize_tag_only_struct(const std::string& container_name, const std::string& tag,
                                             const std::string& variant_name);

// `Serialize::serialize(#wrapper, __serializer)`: the variant through its
// serialize_with function.
fragment::Fragment serialize_wrapped_variant(const Parameters& params, const syntax::PathExprNode& path,
                                             const internals::ast::Variant& variant);

// The span of a newtype variant's field, for the calls that write it.
tokens::Span newtype_field_span(const internals::ast::Variant& variant);

// The newtype variant's value: `__field0`, or its serialize_with wrapper.
tokens::TokenStream newtype_variant_field(const Parameters& params, const internals::ast::Variant& variant);

}  // namespace varnu_derive::ser
