// A user crate in edition 2015 reading enums back: `extern crate`, and
// `async`, `dyn` and `try` as plain names of variants and fields.
#![deny(warnings)]

extern crate varnu;
extern crate varnu_derive;
extern crate varnu_test;

use varnu_derive::{Deserialize, Serialize};
use varnu_test::{assert_tokens, Token};

#[allow(non_camel_case_types)]
#[derive(Serialize, Deserialize, Debug, PartialEq)]
enum Old {
    async,
    dyn(u8),
    try { async: u8 },
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[varnu(tag = "kind")]
enum Kind {
    A { dyn: u8 },
}

fn main() {
    assert_tokens(&Old::async, &[Token::UnitVariant { name: "Old", variant: "async" }]);
    assert_tokens(&Old::dyn(1), &[Token::NewtypeVariant { name: "Old", variant: "dyn" }, Token::U8(1)]);
    assert_tokens(
        &Old::try { async: 2 },
        &[
            Token::StructVariant { name: "Old", variant: "try", len: 1 },
            Token::Str("async"),
            Token::U8(2),
            Token::StructVariantEnd,
        ],
    );
    assert_tokens(
        &Kind::A { dyn: 3 },
        &[
            Token::Struct { name: "Kind", len: 2 },
            Token::Str("kind"),
            Token::Str("A"),
            Token::Str("dyn"),
            Token::U8(3),
            Token::StructEnd,
        ],
    );
}
