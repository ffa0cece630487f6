// The visitor type that every tuple, braced and enum body declares: a
// `__Visitor` struct with the impl's parameters that holds no data, its
// `Visitor` impl, and its value.
#pragma once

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

// `fn expecting(&self, __formatter: ..) -> .. { write_str(__formatter, #expecting) }`
tokens::TokenStream expecting_method(std::string_view expecting);

}  // namespace varnu_derive::de
