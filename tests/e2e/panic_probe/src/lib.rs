//! Test-only derives over the bridge's own modules: each passes a probe flag
//! that makes the C++ core throw, so a fixture can watch the exception reach
//! rustc as a panic. The shipped bridge never passes these flags.

extern crate proc_macro;

#[path = "../../../../bridge/src/expand.rs"]
mod expand;
#[path = "../../../../bridge/src/ffi.rs"]
mod ffi;
#[path = "../../../../bridge/src/wire.rs"]
mod wire;

use proc_macro::TokenStream;

/// The core throws a `std::runtime_error`.
#[proc_macro_derive(ThrowStdException)]
pub fn throw_std_exception(input: TokenStream) -> TokenStream {
    expand::expand(ffi::DERIVE_SERIALIZE, input, ffi::PROBE_THROW_STD)
}

/// The core throws something that is not a `std::exception`.
#[proc_macro_derive(ThrowOtherException)]
pub fn throw_other_exception(input: TokenStream) -> TokenStream {
    expand::expand(ffi::DERIVE_SERIALIZE, input, ffi::PROBE_THROW_OTHER)
}
