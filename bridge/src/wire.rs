//! Token streams to and from the core's byte format (see platform/tokens/wire.h).
//! Both directions walk nested groups with an explicit stack, so no input
//! depth can exhaust the compiler's stack here.
//!
//! Cargo builds proc macros without optimisation, where every call of a
//! generic helper (a `Vec` push, an iterator adapter, a slice range) stays a
//! call. So both directions work on byte slices by index, with one bounds
//! check per record, and keep the calls per token few.

use proc_macro::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};
use std::iter::FromIterator;
use std::str::FromStr;

/// The flattened input: the bytes for the core and the spans they refer to
/// (handle n is `spans[n - 1]`; handle 0 is the call site).
pub struct Flattened {
    pub bytes: Vec<u8>,
    pub spans: Vec<Span>,
}

/// The output buffer of `flatten`: `buf[..len]` is written, the rest is room.
struct Writer {
    buf: Vec<u8>,
    len: usize,
}

impl Writer {
    /// Room for `extra` more bytes, as a slice to write into by index.
    fn room(&mut self, extra: usize) -> &mut [u8] {
        if self.buf.len() - self.len < extra {
            let size = (self.buf.len() * 2).max(self.len + extra);
            self.buf.resize(size, 0);
        }
        &mut self.buf[..]
    }

    /// A record `tag handle` followed by `tail` extra bytes to be written.
    fn head(&mut self, tag: u8, handle: u32, tail: usize) -> usize {
        let at = self.len;
        let buf = self.room(5 + tail);
        buf[at] = tag;
        buf[at + 1] = handle as u8;
        buf[at + 2] = (handle >> 8) as u8;
        buf[at + 3] = (handle >> 16) as u8;
        buf[at + 4] = (handle >> 24) as u8;
        self.len = at + 5;
        at + 5
    }

    /// A record `tag handle len:u32 text`.
    fn text(&mut self, tag: u8, handle: u32, text: &[u8]) {
        let n = text.len();
        let at = self.head(tag, handle, 4 + n);
        let buf = &mut self.buf[..];
        buf[at] = n as u8;
        buf[at + 1] = (n >> 8) as u8;
        buf[at + 2] = (n >> 16) as u8;
        buf[at + 3] = (n >> 24) as u8;
        buf[at + 4..at + 4 + n].copy_from_slice(text);
        self.len = at + 4 + n;
    }

    fn u32(&mut self, v: u32) {
        let at = self.len;
        let buf = self.room(4);
        buf[at] = v as u8;
        buf[at + 1] = (v >> 8) as u8;
        buf[at + 2] = (v >> 16) as u8;
        buf[at + 3] = (v >> 24) as u8;
        self.len = at + 4;
    }

    fn byte(&mut self, b: u8) {
        let at = self.len;
        let buf = self.room(1);
        buf[at] = b;
        self.len = at + 1;
    }
}

fn delimiter_code(d: Delimiter) -> u8 {
    match d {
        Delimiter::Parenthesis => 0,
        Delimiter::Brace => 1,
        Delimiter::Bracket => 2,
        Delimiter::None => 3,
    }
}

pub fn flatten(input: TokenStream) -> Flattened {
    let mut out = Writer { buf: vec![0; 4096], len: 0 };
    let mut spans = Vec::new();
    // The handle of the next span pushed: spans.len() + 1.
    let mut next: u32 = 1;
    let mut stack = vec![input.into_iter()];
    while let Some(top) = stack.last_mut() {
        let tree = match top.next() {
            Some(tree) => tree,
            None => {
                stack.pop();
                if !stack.is_empty() {
                    out.byte(b'e');
                }
                continue;
            }
        };
        match tree {
            TokenTree::Ident(ident) => {
                let text = ident.to_string();
                spans.push(ident.span());
                let bytes = text.as_bytes();
                if bytes.len() > 2 && bytes[0] == b'r' && bytes[1] == b'#' {
                    out.text(b'r', next, &bytes[2..]);
                } else {
                    out.text(b'i', next, bytes);
                }
                next += 1;
            }
            TokenTree::Punct(punct) => {
                spans.push(punct.span());
                let tag = match punct.spacing() {
                    Spacing::Joint => b'j',
                    Spacing::Alone => b'p',
                };
                let at = out.head(tag, next, 1);
                // Every punctuation character is ASCII.
                out.buf[at] = punct.as_char() as u8;
                out.len = at + 1;
                next += 1;
            }
            TokenTree::Literal(literal) => {
                spans.push(literal.span());
                out.text(b'l', next, literal.to_string().as_bytes());
                next += 1;
            }
            TokenTree::Group(group) => {
                spans.push(group.span());
                spans.push(group.span_open());
                spans.push(group.span_close());
                out.byte(b'g');
                out.byte(delimiter_code(group.delimiter()));
                out.u32(next);
                out.u32(next + 1);
                out.u32(next + 2);
                next += 3;
                stack.push(group.stream().into_iter());
            }
        }
    }
    let mut bytes = out.buf;
    bytes.truncate(out.len);
    Flattened { bytes, spans }
}

#[cold]
fn truncated() -> ! {
    panic!("varnu_derive: truncated token buffer")
}

/// The little-endian u32 at `bytes[at..at + 4]`; the caller checked the length.
fn u32_at(bytes: &[u8], at: usize) -> u32 {
    bytes[at] as u32 | (bytes[at + 1] as u32) << 8 | (bytes[at + 2] as u32) << 16 | (bytes[at + 3] as u32) << 24
}

/// The text of a `len:u32 text` field at `at`, and the position after it.
fn text_at(bytes: &[u8], at: usize) -> (&str, usize) {
    if bytes.len() - at < 4 {
        truncated();
    }
    let len = u32_at(bytes, at) as usize;
    let start = at + 4;
    if bytes.len() - start < len {
        truncated();
    }
    let end = start + len;
    let text = std::str::from_utf8(&bytes[start..end]).expect("varnu_derive: token text is not UTF-8");
    (text, end)
}

/// One level of the rebuilt output: its trees so far, and the streams of
/// earlier trees and text runs, joined once the level is complete.
struct Level {
    trees: Vec<TokenTree>,
    pieces: Vec<TokenStream>,
}

impl Level {
    fn new() -> Level {
        Level { trees: Vec::new(), pieces: Vec::new() }
    }

    fn add_stream(&mut self, stream: TokenStream) {
        if !self.trees.is_empty() {
            let trees = std::mem::take(&mut self.trees);
            self.pieces.push(TokenStream::from_iter(trees));
        }
        self.pieces.push(stream);
    }

    fn finish(mut self) -> TokenStream {
        if self.pieces.is_empty() {
            return TokenStream::from_iter(self.trees);
        }
        if !self.trees.is_empty() {
            let trees = std::mem::take(&mut self.trees);
            self.pieces.push(TokenStream::from_iter(trees));
        }
        TokenStream::from_iter(self.pieces)
    }
}

/// Rebuilds the core's output, each token at the span its handle names.
pub fn rebuild(bytes: &[u8], spans: &[Span]) -> TokenStream {
    let call_site = Span::call_site();
    let span_count = spans.len();
    let size = bytes.len();
    // The open groups, each with its delimiter, span and enclosing level.
    let mut open: Vec<(Delimiter, Span, Level)> = Vec::new();
    let mut level = Level::new();
    let mut pos = 0;
    while pos < size {
        let tag = bytes[pos];
        pos += 1;
        if tag == b'e' {
            let (delimiter, span, outer) = match open.pop() {
                Some(entry) => entry,
                None => panic!("varnu_derive: unbalanced token buffer"),
            };
            let inner = std::mem::replace(&mut level, outer);
            let mut group = Group::new(delimiter, inner.finish());
            group.set_span(span);
            level.trees.push(TokenTree::Group(group));
            continue;
        }
        if tag == b't' {
            let (text, end) = text_at(bytes, pos);
            pos = end;
            let run = match TokenStream::from_str(text) {
                Ok(run) => run,
                Err(_) => panic!("varnu_derive: core text does not lex: {}", text),
            };
            level.add_stream(run);
            continue;
        }
        // Every other record starts with a span handle, a group's after
        // its delimiter.
        let handle_at = if tag == b'g' { pos + 1 } else { pos };
        if size - pos < 5 {
            truncated();
        }
        let handle = u32_at(bytes, handle_at) as usize;
        let span = if handle == 0 || handle > span_count { call_site } else { spans[handle - 1] };
        match tag {
            b'i' | b'r' => {
                let (text, end) = text_at(bytes, pos + 4);
                pos = end;
                let ident = if tag == b'r' { Ident::new_raw(text, span) } else { Ident::new(text, span) };
                level.trees.push(TokenTree::Ident(ident));
            }
            b'p' | b'j' => {
                let spacing = if tag == b'j' { Spacing::Joint } else { Spacing::Alone };
                let mut punct = Punct::new(bytes[pos + 4] as char, spacing);
                pos += 5;
                punct.set_span(span);
                level.trees.push(TokenTree::Punct(punct));
            }
            b'l' => {
                let (text, end) = text_at(bytes, pos + 4);
                pos = end;
                let mut literal = match Literal::from_str(text) {
                    Ok(literal) => literal,
                    Err(_) => panic!("varnu_derive: invalid literal from the core: {}", text),
                };
                literal.set_span(span);
                level.trees.push(TokenTree::Literal(literal));
            }
            b'g' => {
                if size - pos < 13 {
                    truncated();
                }
                let delimiter = match bytes[pos] {
                    0 => Delimiter::Parenthesis,
                    1 => Delimiter::Brace,
                    2 => Delimiter::Bracket,
                    _ => Delimiter::None,
                };
                // The open and close spans cannot be set apart.
                pos += 13;
                let outer = std::mem::replace(&mut level, Level::new());
                open.push((delimiter, span, outer));
            }
            _ => panic!("varnu_derive: corrupt token buffer"),
        }
    }
    if !open.is_empty() {
        panic!("varnu_derive: unbalanced token buffer");
    }
    level.finish()
}

/// Token trees in `stream`, groups and everything inside them counted.
#[allow(dead_code)]
pub fn count_tokens(stream: &TokenStream) -> usize {
    let mut count = 0;
    let mut stack: Vec<TokenTree> = stream.clone().into_iter().collect();
    while let Some(tree) = stack.pop() {
        count += 1;
        if let TokenTree::Group(group) = tree {
            stack.extend(group.stream());
        }
    }
    count
}
