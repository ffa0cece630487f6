//! The index of a generated type, read from its name (`Order12` is 12): the
//! identifier after `struct`, `enum` or `union` among the item's top-level
//! tokens, its trailing digits.

use proc_macro::{TokenStream, TokenTree};

pub fn item_index(input: &TokenStream) -> usize {
    let mut after_keyword = false;
    for tree in input.clone() {
        if let TokenTree::Ident(ident) = tree {
            let text = ident.to_string();
            if after_keyword {
                return index_of_name(&text);
            }
            after_keyword = text == "struct" || text == "enum" || text == "union";
        }
    }
    panic!("floors benchmark: no type name in the item")
}

pub fn index_of_name(name: &str) -> usize {
    let digits = name.len() - name.bytes().rev().take_while(|b| b.is_ascii_digit()).count();
    name[digits..].parse().expect("floors benchmark: a type name without its index")
}
