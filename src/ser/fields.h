// The statements that write the fields of a struct or variant into the
// compound serializer `__varnu_state`, and the expression that reaches one
// field of the value being serialized.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/syntax/nodes.h"
#include "platform/tokens/token.h"
#include "src/internals/ast.h"
#include "src/ser/parameters.h"

namespace varnu_derive::ser {

// The trait positional fields are written through.
enum class TupleTrait { Tuple, TupleStruct, TupleVariant };

// The trait named fields are written through.
enum class StructTrait { Map, Struct, StructVariant };

// `_varnu::ser::SerializeTuple::serialize_element` and the like, every
// token at `span`.
tokens::TokenStream serialize_element(TupleTrait selector, tokens::Span span);
tokens::TokenStream serialize_field(StructTrait selector, tokens::Span span);
// Empty for StructTrait::Map, which has no skip method.
tokens::TokenStream skip_field(StructTrait selector, tokens::Span span);

// Whether the fields are reached through the bindings of a match arm or a
// destructuring `let` (`__field0`, `__field1`, ... by position), rather than
// through the value.
enum class Bindings { No, Yes };

// The binding of the field at `index`: `__field<index>` at the call site.
tokens::Ident field_binding(std::size_t index);

// One statement per field not skipped for serializing, in field order.
std::vector<tokens::TokenStream> serialize_tuple_struct_visitor(std::span<const internals::ast::Field> fields,
                                                                const Parameters& params, Bindings bindings,
                                                                TupleTrait tuple_trait);
std::vector<tokens::TokenStream> serialize_struct_visitor(std::span<const internals::ast::Field> fields,
                                                          const Parameters& params, Bindings bindings,
                                                          StructTrait struct_trait);

// A reference to the field of the value: `&self.x`, `&{self.x}` when packed,
// and for a remote type `constrain::<T>(..)` around it or around the getter.
tokens::TokenStream get_member(const Parameters& params, const internals::ast::Field& field,
                               const syntax::FieldMember& member);

// Whether any of the fields is serialized.
bool any_serialized(std::span<const internals::ast::Field> fields);

// `#start + #term ...`: a term for each field not skipped for serializing,
// `1`, or `if #pred(#field_expr) { 0 } else { 1 }` for a field with
// skip_serializing_if, the field reached as the statements reach it.
tokens::TokenStream serialized_length(tokens::TokenStream start, std::span<const internals::ast::Field> fields,
                                      const Parameters& params, Bindings bindings);

// `mut`, or nothing.
tokens::TokenStream mut_if(bool is_mut);

// A newtype variant whose field is skipped is written as a unit variant.
internals::ast::Shape effective_style(const internals::ast::Variant& variant);

}  // namespace varnu_derive::ser
