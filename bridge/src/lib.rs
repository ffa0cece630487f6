//! The `Serialize` and `Deserialize` derives. This crate only converts
//! tokens: it flattens the item into a byte buffer with a span table, hands
//! it to the C++ core, and rebuilds the core's answer with the right spans.
//! An exception in the core comes back as text and is raised here as a
//! panic, which the compiler reports as the derive's failure.

extern crate proc_macro;

mod expand;
mod ffi;
mod wire;

use proc_macro::TokenStream;

#[proc_macro_derive(Serialize, attributes(varnu))]
pub fn derive_serialize(input: TokenStream) -> TokenStream {
    expand::expand(ffi::DERIVE_SERIALIZE, input)
}

#[proc_macro_derive(Deserialize, attributes(varnu))]
pub fn derive_deserialize(input: TokenStream) -> TokenStream {
    expand::expand(ffi::DERIVE_DESERIALIZE, input)
}
