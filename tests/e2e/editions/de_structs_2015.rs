// A user crate in edition 2015 reading derived structs: `extern crate`,
// crate-relative `use` paths, and `async`, `dyn` and `try` as plain names,
// `try` among them also the name of the derive's local macro.
#![deny(warnings)]

extern crate varnu;
extern crate varnu_derive;
extern crate varnu_test;

use varnu_derive::Deserialize;
use varnu_test::{assert_de_tokens, assert_de_tokens_error, Token};

#[derive(Deserialize, Debug, PartialEq)]
struct Old<'a> {
    async: u8,
    dyn: &'a str,
    #[varnu(default)]
    try: Vec<u8>,
}

#[derive(Deserialize, Debug, PartialEq)]
struct Pair(u8, #[varnu(skip_deserializing)] u8, u8);

fn main() {
    assert_de_tokens(
        &Old { async: 1, dyn: "d", try: vec![] },
        &[
            Token::Struct { name: "Old", len: 2 },
            Token::Str("async"),
            Token::U8(1),
            Token::Str("dyn"),
            Token::BorrowedStr("d"),
            Token::StructEnd,
        ],
    );
    assert_de_tokens(
        &Pair(1, 0, 3),
        &[Token::TupleStruct { name: "Pair", len: 2 }, Token::U8(1), Token::U8(3), Token::TupleStructEnd],
    );
    assert_de_tokens_error::<Old>(&[Token::Map { len: None }, Token::MapEnd], "missing field `async`");
}
