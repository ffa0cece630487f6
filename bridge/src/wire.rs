//! Token streams to and from the core's byte format (see platform/tokens/wire.h).
//! Both directions walk nested groups with an explicit stack, so no input
//! depth can exhaust the compiler's stack here.

use proc_macro::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};
use std::iter::FromIterator;
use std::str::FromStr;

/// The flattened input: the bytes for the core and the spans they refer to
/// (handle n is `spans[n - 1]`; handle 0 is the call site).
pub struct Flattened {
    pub bytes: Vec<u8>,
    pub spans: Vec<Span>,
}

fn put_u32(out: &mut Vec<u8>, v: u32) {
    out.extend_from_slice(&[v as u8, (v >> 8) as u8, (v >> 16) as u8, (v >> 24) as u8]);
}

fn put_text(out: &mut Vec<u8>, text: &str) {
    put_u32(out, text.len() as u32);
    out.extend_from_slice(text.as_bytes());
}

fn delimiter_code(d: Delimiter) -> u8 {
    match d {
        Delimiter::Parenthesis => 0,
        Delimiter::Brace => 1,
        Delimiter::Bracket => 2,
        Delimiter::None => 3,
    }
}

impl Flattened {
    fn span(&mut self, span: Span) -> u32 {
        self.spans.push(span);
        self.spans.len() as u32
    }
}

pub fn flatten(input: TokenStream) -> Flattened {
    let mut out = Flattened { bytes: Vec::new(), spans: Vec::new() };
    let mut stack = vec![input.into_iter()];
    while let Some(top) = stack.last_mut() {
        let tree = match top.next() {
            Some(tree) => tree,
            None => {
                stack.pop();
                if !stack.is_empty() {
                    out.bytes.push(b'e');
                }
                continue;
            }
        };
        match tree {
            TokenTree::Ident(ident) => {
                let text = ident.to_string();
                let handle = out.span(ident.span());
                if let Some(unraw) = text.strip_prefix("r#") {
                    out.bytes.push(b'r');
                    put_u32(&mut out.bytes, handle);
                    put_text(&mut out.bytes, unraw);
                } else {
                    out.bytes.push(b'i');
                    put_u32(&mut out.bytes, handle);
                    put_text(&mut out.bytes, &text);
                }
            }
            TokenTree::Punct(punct) => {
                let handle = out.span(punct.span());
                out.bytes.push(match punct.spacing() {
                    Spacing::Joint => b'j',
                    Spacing::Alone => b'p',
                });
                put_u32(&mut out.bytes, handle);
                // Every punctuation character is ASCII.
                out.bytes.push(punct.as_char() as u8);
            }
            TokenTree::Literal(literal) => {
                let handle = out.span(literal.span());
                out.bytes.push(b'l');
                put_u32(&mut out.bytes, handle);
                put_text(&mut out.bytes, &literal.to_string());
            }
            TokenTree::Group(group) => {
                let whole = out.span(group.span());
                let open = out.span(group.span_open());
                let close = out.span(group.span_close());
                out.bytes.push(b'g');
                out.bytes.push(delimiter_code(group.delimiter()));
                put_u32(&mut out.bytes, whole);
                put_u32(&mut out.bytes, open);
                put_u32(&mut out.bytes, close);
                stack.push(group.stream().into_iter());
            }
        }
    }
    out
}

struct Reader<'a> {
    bytes: &'a [u8],
    pos: usize,
}

impl<'a> Reader<'a> {
    fn byte(&mut self) -> u8 {
        let b = *self.bytes.get(self.pos).expect("varnu_derive: truncated token buffer");
        self.pos += 1;
        b
    }
    fn u32(&mut self) -> u32 {
        let mut v = 0u32;
        for shift in 0..4 {
            v |= (self.byte() as u32) << (8 * shift);
        }
        v
    }
    fn text(&mut self) -> &'a str {
        let len = self.u32() as usize;
        let end = self.pos.checked_add(len).filter(|&end| end <= self.bytes.len());
        let end = end.expect("varnu_derive: truncated token buffer");
        let text = std::str::from_utf8(&self.bytes[self.pos..end]).expect("varnu_derive: token text is not UTF-8");
        self.pos = end;
        text
    }
}

fn span_of(spans: &[Span], handle: u32) -> Span {
    if handle == 0 {
        return Span::call_site();
    }
    spans.get(handle as usize - 1).cloned().unwrap_or_else(Span::call_site)
}

/// Rebuilds the core's output, each token at the span its handle names.
pub fn rebuild(bytes: &[u8], spans: &[Span]) -> TokenStream {
    let mut input = Reader { bytes, pos: 0 };
    // One entry per open group: its delimiter, span and the trees so far.
    let mut open: Vec<(Delimiter, Span, Vec<TokenTree>)> = Vec::new();
    let mut top: Vec<TokenTree> = Vec::new();
    while input.pos < bytes.len() {
        let tag = input.byte();
        let tree = match tag {
            b'i' | b'r' => {
                let span = span_of(spans, input.u32());
                let text = input.text();
                TokenTree::Ident(if tag == b'r' { Ident::new_raw(text, span) } else { Ident::new(text, span) })
            }
            b'p' | b'j' => {
                let span = span_of(spans, input.u32());
                let spacing = if tag == b'j' { Spacing::Joint } else { Spacing::Alone };
                let mut punct = Punct::new(input.byte() as char, spacing);
                punct.set_span(span);
                TokenTree::Punct(punct)
            }
            b'l' => {
                let span = span_of(spans, input.u32());
                let text = input.text();
                let mut literal = Literal::from_str(text)
                    .unwrap_or_else(|_| panic!("varnu_derive: invalid literal from the core: {}", text));
                literal.set_span(span);
                TokenTree::Literal(literal)
            }
            b'g' => {
                let delimiter = match input.byte() {
                    0 => Delimiter::Parenthesis,
                    1 => Delimiter::Brace,
                    2 => Delimiter::Bracket,
                    _ => Delimiter::None,
                };
                let span = span_of(spans, input.u32());
                input.u32(); // open and close spans cannot be set apart
                input.u32();
                open.push((delimiter, span, Vec::new()));
                continue;
            }
            b'e' => {
                let (delimiter, span, trees) = open.pop().expect("varnu_derive: unbalanced token buffer");
                let mut group = Group::new(delimiter, TokenStream::from_iter(trees));
                group.set_span(span);
                TokenTree::Group(group)
            }
            b't' => {
                let text = input.text();
                let run = TokenStream::from_str(text)
                    .unwrap_or_else(|_| panic!("varnu_derive: core text does not lex: {}", text));
                let target = match open.last_mut() {
                    Some(&mut (_, _, ref mut trees)) => trees,
                    None => &mut top,
                };
                target.extend(run);
                continue;
            }
            _ => panic!("varnu_derive: corrupt token buffer"),
        };
        match open.last_mut() {
            Some(&mut (_, _, ref mut trees)) => trees.push(tree),
            None => top.push(tree),
        }
    }
    assert!(open.is_empty(), "varnu_derive: unbalanced token buffer");
    TokenStream::from_iter(top)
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
