// A user crate in edition 2018 reading enums back: raw identifiers for the
// new keywords, and the derive through the framework's re-export.
#![deny(warnings)]

use varnu::{Deserialize, Serialize};
use varnu_test::{assert_tokens, Token};

#[allow(non_camel_case_types)]
#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[varnu(tag = "t", content = "c")]
enum Adjacent<'a> {
    r#async(u8, u8),
    r#dyn { r#try: &'a str },
}

fn main() {
    assert_tokens(
        &Adjacent::r#async(1, 2),
        &[
            Token::Struct { name: "Adjacent", len: 2 },
            Token::Str("t"),
            Token::Str("async"),
            Token::Str("c"),
            Token::Tuple { len: 2 },
            Token::U8(1),
            Token::U8(2),
            Token::TupleEnd,
            Token::StructEnd,
        ],
    );
    assert_tokens(
        &Adjacent::r#dyn { r#try: "t" },
        &[
            Token::Struct { name: "Adjacent", len: 2 },
            Token::Str("t"),
            Token::Str("dyn"),
            Token::Str("c"),
            Token::Struct { name: "dyn", len: 1 },
            Token::Str("try"),
            Token::BorrowedStr("t"),
            Token::StructEnd,
            Token::StructEnd,
        ],
    );
}
