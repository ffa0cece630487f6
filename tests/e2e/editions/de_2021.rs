// A user crate in edition 2021, where `try` is reserved, reading enums
// back: the derive's own `try` macro must still work.
#![deny(warnings)]

use std::collections::BTreeMap;

use varnu::{Deserialize, Serialize};
use varnu_test::{assert_tokens, Token};

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[varnu(untagged)]
enum Either {
    Number(u8),
    Named {
        name: String,
        #[varnu(flatten)]
        extra: BTreeMap<String, u8>,
    },
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(field_identifier, rename_all = "lowercase")]
enum Key {
    Name,
    Other(String),
}

fn main() {
    assert_tokens(&Either::Number(1), &[Token::U8(1)]);
    let extra: BTreeMap<String, u8> = [("k".to_owned(), 2)].into_iter().collect();
    assert_tokens(
        &Either::Named { name: "n".to_owned(), extra },
        &[Token::Map { len: None }, Token::Str("name"), Token::Str("n"), Token::Str("k"), Token::U8(2), Token::MapEnd],
    );
    varnu_test::assert_de_tokens(&Key::Name, &[Token::Str("name")]);
    varnu_test::assert_de_tokens(&Key::Other("z".to_owned()), &[Token::Str("z")]);
}
