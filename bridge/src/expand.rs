//! One derive request: flatten, run the core, rebuild or raise its panic.

use ffi;
use proc_macro::{Span, TokenStream};
use wire;

#[allow(dead_code)]
pub fn expand(kind: u32, input: TokenStream) -> TokenStream {
    let flat = wire::flatten(input);
    finish(ffi::expand(kind, &flat.bytes), &flat.spans)
}

/// The derive's output from the core's answer to an input flattened with
/// `spans`; a panic answer is raised as this derive's panic.
pub fn finish(answer: ffi::Answer, spans: &[Span]) -> TokenStream {
    match answer {
        ffi::Answer::Tokens(bytes) => wire::rebuild(&bytes, spans),
        ffi::Answer::Panic(text) => panic!("{}", text),
    }
}
