// serialize_with wrappers: an expression that defines a local
// `__SerializeWith` holding references to the values, whose Serialize impl
// calls the user's function, and evaluates to a reference to one.
#pragma once

#include <vector>

#include "platform/syntax/generics_view.h"
#include "platform/syntax/nodes.h"
#include "platform/tokens/token.h"
#include "src/internals/ast.h"
#include "src/ser/parameters.h"

namespace varnu_derive::ser {

// The generics of a local type holding references to values of lifetime
// `'__a`: the impl generics, led by `'__a` (which every parameter outlives)
// when it holds any. The views point into the object, so it stays put.
struct LocalTypeGenerics {
    LocalTypeGenerics(const Parameters& params, bool holds_references);
    LocalTypeGenerics(const LocalTypeGenerics&) = delete;
    LocalTypeGenerics& operator=(const LocalTypeGenerics&) = delete;

    syntax::GenericsNode generics;    // printed as a node: `#wrapper_generics`
    syntax::SplitGenerics wrapper;    // `#wrapper_impl_generics`, `#wrapper_ty_generics`
    syntax::SplitGenerics container;  // the derive's own `#ty_generics` and `#where_clause`
};

// Each type's tokens, for the tuple of references in a local type: the type
// as written, or `_varnu::__private::ser::FieldType<#ty>` when a trait object
// in it would take its lifetime from the reference `&'__a` otherwise.
std::vector<tokens::TokenStream> type_tokens(const std::vector<const syntax::TypeNode*>& types);

// One field: `path(&field, serializer)`.
tokens::TokenStream wrap_serialize_field_with(const Parameters& params, const syntax::TypeNode& field_ty,
                                              const syntax::PathExprNode& path, const tokens::TokenStream& field_expr);

// Every field of a variant, skipped ones included, through the bindings of
// its match arm.
tokens::TokenStream wrap_serialize_variant_with(const Parameters& params, const syntax::PathExprNode& path,
                                                const internals::ast::Variant& variant);

// `field_tys` and `field_exprs` have the same length.
tokens::TokenStream wrap_serialize_with(const Parameters& params, const syntax::PathExprNode& path,
                                        const std::vector<const syntax::TypeNode*>& field_tys,
                                        const std::vector<tokens::TokenStream>& field_exprs);

}  // namespace varnu_derive::ser
