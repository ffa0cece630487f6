// The visitor type that every tuple, braced and enum body declares: a
// `__Visitor` struct with the impl's parameters that holds no data, its
// `Visitor` impl, and its value; and the conversion of what it builds.
#pragma once

#include <optional>
#include <string_view>

#include "platform/tokens/token.h"
#include "src/de/front.h"

namespace varnu_derive::de {

// `struct __Visitor #de_impl_generics #where_clause { marker: .., lifetime: .., }`
tokens::TokenStream visitor_struct(const Parameters& params);

// `impl .. Visitor<#delife> for __Visitor #de_ty_generics #where_clause {
// type Value = #this #ty_generics; fn expecting(..) { .. } #methods }`
tokens::TokenStream visitor_impl(const Parameters& params, std::string_view expecting, tokens::TokenStream methods);

// `__Visitor { marker: PhantomData::<#this #ty_generics>, lifetime: PhantomData, }`
tokens::TokenStream visitor_value(const Parameters& params);

// The path that builds the value: the local mirror when the remote type is
// read with getters (its fields are private), `#this` otherwise.
tokens::TokenStream construction_path(const Parameters& params);
// The same, then `::#variant_ident` when building a variant.
tokens::TokenStream construction_path(const Parameters& params, const std::optional<tokens::Ident>& variant_ident);

// `_varnu::__private::Into::<#this #ty_generics>::into(#value)` when the
// value is built as the local mirror of a remote type read with getters;
// `#value` itself otherwise.
tokens::TokenStream into_remote(const Parameters& params, tokens::TokenStream value);

// `fn expecting(&self, __formatter: ..) -> .. { write_str(__formatter, #expecting) }`
tokens::TokenStream expecting_method(std::string_view expecting);

}  // namespace varnu_derive::de
