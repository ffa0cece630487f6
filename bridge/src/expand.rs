//! One derive request: flatten, run the core, rebuild or raise its panic.

use ffi;
use proc_macro::TokenStream;
use wire;

pub fn expand(kind: u32, input: TokenStream, flags: u32) -> TokenStream {
    let flat = wire::flatten(input);
    match ffi::expand(kind, &flat.bytes, flags) {
        ffi::Answer::Tokens(bytes) => wire::rebuild(&bytes, &flat.spans),
        ffi::Answer::Panic(text) => panic!("{}", text),
    }
}
