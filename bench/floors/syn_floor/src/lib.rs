//! The syn-based floor: each derive parses its input fully into a
//! `syn::DeriveInput` and builds the output that the project's derive gave
//! for the same item (recorded by `floors_record`) token by token, appending
//! each identifier, punctuation, literal and group as `quote` does. A derive
//! written with syn and quote does at least this much.

extern crate proc_macro;
extern crate proc_macro2;
extern crate quote;
extern crate syn;

#[allow(dead_code)]
#[path = "../../item_index.rs"]
mod item_index;

use proc_macro2::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};
use quote::TokenStreamExt;

include!(concat!(env!("OUT_DIR"), "/recorded.rs"));

struct Records<'a> {
    bytes: &'a [u8],
    pos: usize,
}

impl<'a> Records<'a> {
    fn byte(&mut self) -> u8 {
        self.pos += 1;
        self.bytes[self.pos - 1]
    }

    fn text(&mut self) -> &'a str {
        let b = &self.bytes[self.pos..self.pos + 4];
        let len = (b[0] as usize) | (b[1] as usize) << 8 | (b[2] as usize) << 16 | (b[3] as usize) << 24;
        self.pos += 4 + len;
        std::str::from_utf8(&self.bytes[self.pos - len..self.pos])
            .expect("floors benchmark: recorded text is not UTF-8")
    }
}

/// The recorded tokens (see record/src/lib.rs), each built on its own.
fn build(bytes: &[u8]) -> TokenStream {
    let mut records = Records { bytes, pos: 0 };
    let mut open: Vec<(Delimiter, TokenStream)> = Vec::new();
    let mut top = TokenStream::new();
    while records.pos < bytes.len() {
        let tag = records.byte();
        let tree = match tag {
            b'i' => TokenTree::Ident(Ident::new(records.text(), Span::call_site())),
            b'r' => TokenTree::Ident(Ident::new_raw(records.text(), Span::call_site())),
            b'p' | b'j' => {
                let spacing = if tag == b'j' { Spacing::Joint } else { Spacing::Alone };
                TokenTree::Punct(Punct::new(records.byte() as char, spacing))
            }
            b'l' => TokenTree::Literal(records.text().parse::<Literal>().expect("floors benchmark: recorded literal")),
            b'g' => {
                let delimiter = match records.byte() {
                    0 => Delimiter::Parenthesis,
                    1 => Delimiter::Brace,
                    2 => Delimiter::Bracket,
                    _ => Delimiter::None,
                };
                open.push((delimiter, TokenStream::new()));
                continue;
            }
            b'e' => {
                let (delimiter, stream) = open.pop().expect("floors benchmark: unbalanced records");
                TokenTree::Group(Group::new(delimiter, stream))
            }
            _ => panic!("floors benchmark: corrupt records"),
        };
        match open.last_mut() {
            Some(&mut (_, ref mut stream)) => stream.append(tree),
            None => top.append(tree),
        }
    }
    top
}

fn expand(table: &[(usize, usize)], input: proc_macro::TokenStream) -> proc_macro::TokenStream {
    let item: syn::DeriveInput = syn::parse(input).expect("floors benchmark: the item does not parse");
    let index = item_index::index_of_name(&item.ident.to_string());
    let &(start, end) = table.get(index).expect("floors benchmark: no recorded output for this item");
    build(&RECORDED[start..end]).into()
}

#[proc_macro_derive(Serialize, attributes(varnu))]
pub fn derive_serialize(input: proc_macro::TokenStream) -> proc_macro::TokenStream {
    expand(SERIALIZE, input)
}

#[proc_macro_derive(Deserialize, attributes(varnu))]
pub fn derive_deserialize(input: proc_macro::TokenStream) -> proc_macro::TokenStream {
    expand(DESERIALIZE, input)
}
