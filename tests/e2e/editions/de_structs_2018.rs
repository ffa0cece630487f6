// A user crate in edition 2018 reading derived structs: extern-prelude
// paths, raw identifiers for the new keywords, the derive through the
// framework's re-export.
#![deny(warnings)]

use varnu::Deserialize;
use varnu_test::{assert_de_tokens, Token};

#[derive(Deserialize, Debug, PartialEq)]
struct New<'a> {
    r#async: u8,
    r#dyn: &'a str,
    r#try: Option<u8>,
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(transparent)]
struct Wrapper(u16);

fn main() {
    assert_de_tokens(
        &New { r#async: 1, r#dyn: "d", r#try: None },
        &[
            Token::Map { len: None },
            Token::Str("dyn"),
            Token::BorrowedStr("d"),
            Token::Str("async"),
            Token::U8(1),
            Token::MapEnd,
        ],
    );
    assert_de_tokens(&Wrapper(5), &[Token::U16(5)]);
}
