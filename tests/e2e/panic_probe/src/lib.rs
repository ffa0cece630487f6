//! Test-only derives over the bridge's own modules. The throwing derives
//! call a C++ entry point of their own that throws inside the core's
//! guarded region, so a fixture can watch the exception reach rustc as a
//! panic. The echo derives re-emit the item under another name
//! through both rebuild routes, so tests can use the copy and see that every
//! token kind came back with its span. The round-trip derive checks that
//! the syntax layer prints the item back exactly as rustc handed it over.

extern crate proc_macro;

#[path = "../../../../bridge/src/expand.rs"]
mod expand;
#[path = "../../../../bridge/src/ffi.rs"]
mod ffi;
#[path = "../../../../bridge/src/wire.rs"]
mod wire;

use proc_macro::TokenStream;

extern "C" {
    fn varnu_probe_throw(what: u32, out: *mut ffi::VarnuBuffer) -> i32;
    fn varnu_probe_echo(min_run: u32, input: *const u8, input_len: usize, out: *mut ffi::VarnuBuffer) -> i32;
    fn varnu_probe_roundtrip(input: *const u8, input_len: usize, out: *mut ffi::VarnuBuffer) -> i32;
}

fn throw(what: u32) -> TokenStream {
    let mut out = ffi::VarnuBuffer::empty();
    let status = unsafe { varnu_probe_throw(what, &mut out) };
    expand::finish(unsafe { ffi::take_answer(status, &mut out) }, &[])
}

/// The core throws a `std::runtime_error`.
#[proc_macro_derive(ThrowStdException)]
pub fn throw_std_exception(_input: TokenStream) -> TokenStream {
    throw(0)
}

/// The core throws something that is not a `std::exception`.
#[proc_macro_derive(ThrowOtherException)]
pub fn throw_other_exception(_input: TokenStream) -> TokenStream {
    throw(1)
}

fn echo(input: TokenStream, min_run: u32) -> TokenStream {
    let flat = wire::flatten(input);
    let mut out = ffi::VarnuBuffer::empty();
    let status = unsafe { varnu_probe_echo(min_run, flat.bytes.as_ptr(), flat.bytes.len(), &mut out) };
    expand::finish(unsafe { ffi::take_answer(status, &mut out) }, &flat.spans)
}

/// `<Name>Echo` and `<Name>Echo_origin`, rebuilt token by token.
#[proc_macro_derive(EchoTokens)]
pub fn echo_tokens(input: TokenStream) -> TokenStream {
    echo(input, 0)
}

/// The same, with every call-site run rebuilt from text.
#[proc_macro_derive(EchoText)]
pub fn echo_text(input: TokenStream) -> TokenStream {
    echo(input, 1)
}

/// Parses the item, prints it back and compares every token, spacing and
/// span with what rustc handed over; a difference is the derive's panic.
/// Adds nothing when the copy is exact.
#[proc_macro_derive(RoundTrip, attributes(varnu))]
pub fn round_trip(input: TokenStream) -> TokenStream {
    let flat = wire::flatten(input);
    let mut out = ffi::VarnuBuffer::empty();
    let status = unsafe { varnu_probe_roundtrip(flat.bytes.as_ptr(), flat.bytes.len(), &mut out) };
    expand::finish(unsafe { ffi::take_answer(status, &mut out) }, &flat.spans)
}
