//! The project's derive as the bridge runs it (the bridge's own `wire` and
//! `ffi` modules around the same C++ core), which also records every
//! invocation in the directory named by `VARNU_FLOORS_RECORD`:
//!
//! - `inputs.bin`: per invocation `kind:u32 index:u32 len:u32` and the
//!   flattened input handed to the core, to replay the core without rustc;
//! - `outputs.bin`: per invocation `kind:u32 index:u32`, the output as text
//!   (`len:u32` and the bytes) for the pass-through floor, then the output's
//!   tokens (`len:u32` and the records of `tokens.rs`) for the syn-based floor;
//! - `stages.txt`: per invocation `kind flatten_ns core_ns rebuild_ns
//!   input_tokens output_tokens`.
//!
//! Reading the environment and writing files is for this benchmark build
//! only; the shipped derive does neither.

extern crate proc_macro;

#[path = "../../../../bridge/src/ffi.rs"]
mod ffi;
#[path = "../../item_index.rs"]
mod item_index;
#[path = "../../../../bridge/src/wire.rs"]
mod wire;

use proc_macro::{Delimiter, Spacing, TokenStream, TokenTree};
use std::fs::OpenOptions;
use std::io::Write;
use std::path::PathBuf;
use std::time::Instant;

#[proc_macro_derive(Serialize, attributes(varnu))]
pub fn derive_serialize(input: TokenStream) -> TokenStream {
    record(ffi::DERIVE_SERIALIZE, input)
}

#[proc_macro_derive(Deserialize, attributes(varnu))]
pub fn derive_deserialize(input: TokenStream) -> TokenStream {
    record(ffi::DERIVE_DESERIALIZE, input)
}

fn put_u32(out: &mut Vec<u8>, v: usize) {
    let v = v as u32;
    out.extend_from_slice(&[v as u8, (v >> 8) as u8, (v >> 16) as u8, (v >> 24) as u8]);
}

fn put_text(out: &mut Vec<u8>, text: &str) {
    put_u32(out, text.len());
    out.extend_from_slice(text.as_bytes());
}

/// The output's tokens without spans: `i`/`r` text (identifier, raw
/// identifier without `r#`), `p`/`j` char (alone, joint), `l` text, `g`
/// delimiter (0..3: parenthesis, brace, bracket, none) ... `e`.
fn token_records(stream: &TokenStream) -> Vec<u8> {
    let mut out = Vec::new();
    let mut stack = vec![stream.clone().into_iter()];
    while let Some(top) = stack.last_mut() {
        let tree = match top.next() {
            Some(tree) => tree,
            None => {
                stack.pop();
                if !stack.is_empty() {
                    out.push(b'e');
                }
                continue;
            }
        };
        match tree {
            TokenTree::Ident(ident) => {
                let text = ident.to_string();
                if text.starts_with("r#") {
                    out.push(b'r');
                    put_text(&mut out, &text[2..]);
                } else {
                    out.push(b'i');
                    put_text(&mut out, &text);
                }
            }
            TokenTree::Punct(punct) => {
                out.push(if punct.spacing() == Spacing::Joint { b'j' } else { b'p' });
                out.push(punct.as_char() as u8);
            }
            TokenTree::Literal(literal) => {
                out.push(b'l');
                put_text(&mut out, &literal.to_string());
            }
            TokenTree::Group(group) => {
                out.push(b'g');
                out.push(match group.delimiter() {
                    Delimiter::Parenthesis => 0,
                    Delimiter::Brace => 1,
                    Delimiter::Bracket => 2,
                    Delimiter::None => 3,
                });
                stack.push(group.stream().into_iter());
            }
        }
    }
    out
}

fn append(dir: &PathBuf, name: &str, bytes: &[u8]) {
    let mut file = OpenOptions::new()
        .create(true)
        .append(true)
        .open(dir.join(name))
        .expect("floors benchmark: open a record file");
    file.write_all(bytes).expect("floors benchmark: write a record file");
}

fn record(kind: u32, input: TokenStream) -> TokenStream {
    let dir = PathBuf::from(std::env::var("VARNU_FLOORS_RECORD").expect("VARNU_FLOORS_RECORD names no directory"));
    let index = item_index::item_index(&input);
    let input_tokens = wire::count_tokens(&input);

    let start = Instant::now();
    let flat = wire::flatten(input);
    let flattened = Instant::now();
    let answer = ffi::expand(kind, &flat.bytes);
    let cored = Instant::now();
    let output = match answer {
        ffi::Answer::Tokens(bytes) => wire::rebuild(&bytes, &flat.spans),
        ffi::Answer::Panic(text) => panic!("{}", text),
    };
    let rebuilt = Instant::now();

    let mut inputs = Vec::new();
    put_u32(&mut inputs, kind as usize);
    put_u32(&mut inputs, index);
    put_u32(&mut inputs, flat.bytes.len());
    inputs.extend_from_slice(&flat.bytes);
    append(&dir, "inputs.bin", &inputs);

    let mut outputs = Vec::new();
    put_u32(&mut outputs, kind as usize);
    put_u32(&mut outputs, index);
    put_text(&mut outputs, &output.to_string());
    let records = token_records(&output);
    put_u32(&mut outputs, records.len());
    outputs.extend_from_slice(&records);
    append(&dir, "outputs.bin", &outputs);

    let stages = format!(
        "{} {} {} {} {} {}\n",
        kind,
        (flattened - start).as_nanos(),
        (cored - flattened).as_nanos(),
        (rebuilt - cored).as_nanos(),
        input_tokens,
        wire::count_tokens(&output)
    );
    append(&dir, "stages.txt", stages.as_bytes());
    output
}
