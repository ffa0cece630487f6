//! The pass-through floor: each derive answers with the output that the
//! project's derive gave for the same item (recorded by `floors_record`),
//! handed to the compiler as one text. Nothing a derive emitting these tokens
//! does can cost less.

extern crate proc_macro;

#[path = "../../item_index.rs"]
mod item_index;

use proc_macro::TokenStream;
use std::str::FromStr;

include!(concat!(env!("OUT_DIR"), "/recorded.rs"));

fn recorded(table: &[(usize, usize)], input: &TokenStream) -> TokenStream {
    let index = item_index::item_index(input);
    let &(start, end) = table.get(index).expect("floors benchmark: no recorded output for this item");
    let text = std::str::from_utf8(&RECORDED[start..end]).expect("floors benchmark: recorded text is not UTF-8");
    TokenStream::from_str(text).expect("floors benchmark: recorded text does not lex")
}

#[proc_macro_derive(Serialize, attributes(varnu))]
pub fn derive_serialize(input: TokenStream) -> TokenStream {
    recorded(SERIALIZE, &input)
}

#[proc_macro_derive(Deserialize, attributes(varnu))]
pub fn derive_deserialize(input: TokenStream) -> TokenStream {
    recorded(DESERIALIZE, &input)
}
