//! `#[derive(Bench)]`: runs the bridge's flattening and rebuilding around a
//! benchmark output generator in the core and appends one line of timings
//! per invocation to the file named by `VARNU_BENCH_OUT`:
//! `route input_tokens output_tokens flatten_ns core_ns rebuild_ns`.
//! `VARNU_BENCH_ROUTE=token` rebuilds token by token, `text` takes every
//! call-site run across as text, `text:N` only runs of at least N tokens. `VARNU_BENCH_SHAPE=call_site` puts the
//! output's field identifiers at the call site too. Reading the environment is for this
//! benchmark build only; the shipped derive reads none.

extern crate proc_macro;

#[path = "../../bridge/src/wire.rs"]
mod wire;

use proc_macro::TokenStream;
use std::io::Write;
use std::os::raw::c_void;
use std::time::Instant;

#[repr(C)]
struct VarnuBuffer {
    data: *const u8,
    len: usize,
    owner: *mut c_void,
}

extern "C" {
    fn varnu_bench_expand(flags: u32, min_run: u32, input: *const u8, input_len: usize, out: *mut VarnuBuffer) -> i32;
    fn varnu_derive_free(buffer: *mut VarnuBuffer);
}

#[proc_macro_derive(Bench)]
pub fn bench(input: TokenStream) -> TokenStream {
    let route = std::env::var("VARNU_BENCH_ROUTE").unwrap_or_else(|_| "text".to_string());
    let text_runs = route != "token";
    let min_run: u32 = route.trim_start_matches("text").trim_start_matches(':').parse().unwrap_or(1);
    let all_call_site = std::env::var("VARNU_BENCH_SHAPE").ok().as_deref() == Some("call_site");
    let flags = text_runs as u32 | (all_call_site as u32) << 1;
    let input_tokens = wire::count_tokens(&input);

    let start = Instant::now();
    let flat = wire::flatten(input);
    let flattened = Instant::now();
    let mut out = VarnuBuffer { data: std::ptr::null(), len: 0, owner: std::ptr::null_mut() };
    let status = unsafe { varnu_bench_expand(flags, min_run, flat.bytes.as_ptr(), flat.bytes.len(), &mut out) };
    assert_eq!(status, 0, "benchmark core failed");
    let bytes = unsafe { std::slice::from_raw_parts(out.data, out.len) }.to_vec();
    unsafe { varnu_derive_free(&mut out) };
    let cored = Instant::now();
    let output = wire::rebuild(&bytes, &flat.spans);
    let rebuilt = Instant::now();

    if let Ok(path) = std::env::var("VARNU_BENCH_OUT") {
        let line = format!(
            "{}{} {} {} {} {} {}\n",
            route,
            if all_call_site { "/call_site" } else { "/spanned" },
            input_tokens,
            wire::count_tokens(&output),
            (flattened - start).as_nanos(),
            (cored - flattened).as_nanos(),
            (rebuilt - cored).as_nanos()
        );
        let mut file = std::fs::OpenOptions::new().create(true).append(true).open(path).expect("open the bench log");
        file.write_all(line.as_bytes()).expect("write the bench log");
    }
    output
}
