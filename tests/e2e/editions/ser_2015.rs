// A user crate in edition 2015: `extern crate`, crate-relative `use` paths,
// and `async`, `dyn` and `try` as plain names.
#![deny(warnings)]

extern crate varnu;
extern crate varnu_derive;
extern crate varnu_test;

use varnu_derive::Serialize;
use varnu_test::{assert_ser_tokens, Token};

#[derive(Serialize)]
struct Old {
    async: u8,
    dyn: &'static str,
    try: Vec<u8>,
}

#[derive(Serialize)]
#[varnu(tag = "kind")]
enum Kind {
    A { async: u8 },
}

fn main() {
    assert_ser_tokens(
        &Old { async: 1, dyn: "d", try: vec![2] },
        &[
            Token::Struct { name: "Old", len: 3 },
            Token::Str("async"),
            Token::U8(1),
            Token::Str("dyn"),
            Token::Str("d"),
            Token::Str("try"),
            Token::Seq { len: Some(1) },
            Token::U8(2),
            Token::SeqEnd,
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &Kind::A { async: 3 },
        &[
            Token::Struct { name: "Kind", len: 2 },
            Token::Str("kind"),
            Token::Str("A"),
            Token::Str("async"),
            Token::U8(3),
            Token::StructEnd,
        ],
    );
}
