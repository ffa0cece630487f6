// A user crate in edition 2021, where `try` is reserved: the derive's own
// `try` macro must still work in every visitor it writes.
#![deny(warnings)]

use std::collections::BTreeMap;

use varnu::Deserialize;
use varnu_test::{assert_de_tokens, assert_de_tokens_error, Token};

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(rename_all = "kebab-case", deny_unknown_fields)]
struct Config {
    max_size: u32,
    #[varnu(flatten)]
    extra: BTreeMap<String, u8>,
}

#[derive(Deserialize, Debug, PartialEq)]
struct Point(i8, i8);

fn main() {
    let mut extra = BTreeMap::new();
    extra.insert("x".to_owned(), 1);
    assert_de_tokens(
        &Config { max_size: 3, extra },
        &[Token::Map { len: None }, Token::Str("max-size"), Token::U32(3), Token::Str("x"), Token::U8(1), Token::MapEnd],
    );
    assert_de_tokens(&Point(1, -1), &[Token::Seq { len: Some(2) }, Token::I8(1), Token::I8(-1), Token::SeqEnd]);
    assert_de_tokens_error::<Point>(
        &[Token::Seq { len: None }, Token::I8(1), Token::SeqEnd],
        "invalid length 1, expected tuple struct Point with 2 elements",
    );
}
