// Generics transformers: from the item's generics to the generics of a
// generated impl. Each takes a GenericsNode and returns a changed copy;
// predicates they add go after the item's own where-predicates. Nothing here
// records errors: the input has been validated.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/syntax/nodes.h"
#include "src/internals/ast.h"
#include "src/internals/attr.h"

namespace varnu_derive::bound {

// The `bound` predicates of a field or of a variant, as the attribute
// readers give them (`&attr::Field::ser_bound`, `&attr::Variant::de_bound`).
using FieldBounds = const std::optional<internals::attr::WherePredicates>& (internals::attr::Field::*)() const;
using VariantBounds = const std::optional<internals::attr::WherePredicates>& (internals::attr::Variant::*)() const;

// Whether a field's type parameters need the inferred bound; `variant` is
// the attributes of the field's variant, null for a struct field.
using FieldFilter = bool (*)(const internals::attr::Field& field, const internals::attr::Variant* variant);

// Every type parameter loses its default; everything else is kept, const
// parameter defaults included.
syntax::GenericsNode without_defaults(const syntax::GenericsNode& generics);

// Appends copies of `predicates` in order.
syntax::GenericsNode with_where_predicates(const syntax::GenericsNode& generics,
                                           std::span<const syntax::WherePredicateNode> predicates);

// Appends the predicates of every field that has some, fields in order
// (every variant's fields, in variant order, for an enum).
syntax::GenericsNode with_where_predicates_from_fields(const internals::ast::Container& cont,
                                                       const syntax::GenericsNode& generics, FieldBounds from_field);

// Appends the predicates of every variant that has some; a struct gets a
// plain copy, without a where-clause being created.
syntax::GenericsNode with_where_predicates_from_variants(const internals::ast::Container& cont,
                                                         const syntax::GenericsNode& generics,
                                                         VariantBounds from_variant);

// Infers `T: #bound` for each type parameter that a field accepted by
// `filter` uses (in declaration order), then `T::Assoc: #bound` for each
// field whose type is a path starting with a type parameter (in field order,
// repeats kept). A parameter counts as used anywhere in the field's type
// except inside a path ending in `PhantomData`, a macro or an array length.
syntax::GenericsNode with_bound(const internals::ast::Container& cont, const syntax::GenericsNode& generics,
                                FieldFilter filter, const syntax::PathNode& bound);

// Appends `#type_of_item: #bound`. Throws the const-generics panic text for
// an item with a const parameter.
syntax::GenericsNode with_self_bound(const internals::ast::Container& cont, const syntax::GenericsNode& generics,
                                     const syntax::PathNode& bound);

// A new leading lifetime parameter that every other lifetime and type
// parameter must outlive: `<'a, T: Clone>` becomes
// `<'__a, 'a: '__a, T: Clone + '__a>`.
syntax::GenericsNode with_lifetime_bound(const syntax::GenericsNode& generics, std::string_view lifetime);

// The item's own type with its parameters as arguments: `Name<'a, T>`, and
// `Name<>` for an item without parameters. Throws
// "Varnu does not support const generics yet" for a const parameter.
syntax::TypeNode type_of_item(const internals::ast::Container& cont);

}  // namespace varnu_derive::bound
