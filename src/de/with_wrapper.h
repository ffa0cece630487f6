// Deserialize-with wrappers: a local type `__DeserializeWith` whose
// `Deserialize` implementation calls the user's function, so that sequence,
// map and variant accessors, which read only `Deserialize` types, can read
// a field or variant through it and take the value from its `value`.
//
// Every wrapper has the same name: callers put the wrapper items at the
// start of a block of their own.
#pragma once

#include "platform/syntax/nodes.h"
#include "platform/tokens/token.h"
#include "src/de/front.h"
#include "src/internals/ast.h"

namespace varnu_derive::de {

struct DeserializeWithWrapper {
    tokens::TokenStream wrapper;     // the struct and its `Deserialize` impl
    tokens::TokenStream wrapper_ty;  // `__DeserializeWith #de_ty_generics`
};

struct VariantDeserializeWith {
    tokens::TokenStream wrapper;
    tokens::TokenStream wrapper_ty;
    tokens::TokenStream unwrap_fn;  // the closure from the wrapper to the variant
};

// The wrapper around `deserialize_with` returning a `value_ty`.
DeserializeWithWrapper wrap_deserialize_with(const Parameters& params, const tokens::TokenStream& value_ty,
                                             const syntax::PathExprNode& deserialize_with);

DeserializeWithWrapper wrap_deserialize_field_with(const Parameters& params, const syntax::TypeNode& field_ty,
                                                   const syntax::PathExprNode& deserialize_with);

// The wrapper for a variant's function, which returns the tuple of all the
// variant's field types (skipped ones included), and the closure that
// builds the variant from the wrapper.
VariantDeserializeWith wrap_deserialize_variant_with(const Parameters& params, const internals::ast::Variant& variant,
                                                     const syntax::PathExprNode& deserialize_with);

// `|__wrap| #this::V(..)`: takes the wrapper when `is_wrapped`, else the
// plain tuple of the variant's field types.
tokens::TokenStream unwrap_to_variant_closure(const Parameters& params, const internals::ast::Variant& variant,
                                              bool is_wrapped);

}  // namespace varnu_derive::de
