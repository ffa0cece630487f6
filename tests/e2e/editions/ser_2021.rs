// A user crate in edition 2021, where `try` is reserved: the derive's own
// `try` macro must still work, and closures capture disjoint fields.
#![deny(warnings)]

use std::collections::BTreeMap;

use varnu::Serialize;
use varnu_test::{assert_ser_tokens, Token};

#[derive(Serialize)]
#[varnu(rename_all = "kebab-case")]
struct Config {
    user_name: String,
    #[varnu(flatten)]
    extra: BTreeMap<String, u8>,
}

#[derive(Serialize)]
#[varnu(untagged)]
enum Either {
    Left(u8),
    Right { r#try: u8 },
}

fn main() {
    let mut extra = BTreeMap::new();
    extra.insert("k".to_string(), 1);
    let config = Config { user_name: "u".to_string(), extra };
    let name = || config.user_name.len();
    assert_eq!(name(), 1);
    assert_ser_tokens(
        &config,
        &[
            Token::Map { len: None },
            Token::Str("user-name"),
            Token::Str("u"),
            Token::Str("k"),
            Token::U8(1),
            Token::MapEnd,
        ],
    );
    assert_ser_tokens(&Either::Left(1), &[Token::U8(1)]);
    assert_ser_tokens(
        &Either::Right { r#try: 2 },
        &[Token::Struct { name: "Either", len: 1 }, Token::Str("try"), Token::U8(2), Token::StructEnd],
    );
}
