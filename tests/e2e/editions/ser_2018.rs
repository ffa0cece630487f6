// A user crate in edition 2018: extern-prelude paths, raw identifiers for
// the new keywords, and the derive through the framework's re-export.
#![deny(warnings)]

use varnu::Serialize;
use varnu_test::{assert_ser_tokens, Token};

#[derive(Serialize)]
struct New<'a> {
    r#async: u8,
    r#dyn: &'a str,
    r#try: Option<u8>,
}

#[derive(Serialize)]
#[varnu(tag = "t", content = "c")]
enum Adjacent {
    Pair(u8, u8),
}

fn main() {
    assert_ser_tokens(
        &New { r#async: 1, r#dyn: "d", r#try: None },
        &[
            Token::Struct { name: "New", len: 3 },
            Token::Str("async"),
            Token::U8(1),
            Token::Str("dyn"),
            Token::Str("d"),
            Token::Str("try"),
            Token::None,
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &Adjacent::Pair(1, 2),
        &[
            Token::Struct { name: "Adjacent", len: 2 },
            Token::Str("t"),
            Token::Str("Pair"),
            Token::Str("c"),
            Token::Tuple { len: 2 },
            Token::U8(1),
            Token::U8(2),
            Token::TupleEnd,
            Token::StructEnd,
        ],
    );
}
