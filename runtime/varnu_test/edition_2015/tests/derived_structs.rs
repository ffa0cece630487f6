//! Derived struct impls in edition 2015: every struct shape, with borrowing,
//! defaults, flattening and a conversion, read from the test format's tokens.
#![deny(warnings)]

extern crate varnu;
extern crate varnu_test;

use std::borrow::Cow;
use std::collections::BTreeMap;

use varnu::Deserialize;
use varnu_test::{assert_de_tokens, assert_de_tokens_error, Token};

#[derive(Deserialize, Debug, PartialEq)]
struct Unit;

#[derive(Deserialize, Debug, PartialEq)]
struct Newtype(u8);

#[derive(Deserialize, Debug, PartialEq)]
struct Triple(u8, #[varnu(skip_deserializing)] u8, u8);

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(deny_unknown_fields)]
struct Braced<'a> {
    name: &'a str,
    #[varnu(borrow)]
    note: Cow<'a, str>,
    #[varnu(default, alias = "n")]
    count: u32,
}

#[derive(Deserialize, Debug, PartialEq)]
struct Flat {
    id: u8,
    #[varnu(flatten)]
    rest: BTreeMap<String, u8>,
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(transparent)]
struct Meters(f64);

#[test]
fn every_struct_shape_reads() {
    assert_de_tokens(&Unit, &[Token::UnitStruct { name: "Unit" }]);
    assert_de_tokens(&Newtype(1), &[Token::NewtypeStruct { name: "Newtype" }, Token::U8(1)]);
    assert_de_tokens(
        &Triple(1, 0, 3),
        &[Token::TupleStruct { name: "Triple", len: 2 }, Token::U8(1), Token::U8(3), Token::TupleStructEnd],
    );
    assert_de_tokens(
        &Braced { name: "a", note: Cow::Borrowed("b"), count: 2 },
        &[
            Token::Struct { name: "Braced", len: 3 },
            Token::Str("name"),
            Token::BorrowedStr("a"),
            Token::Str("note"),
            Token::BorrowedStr("b"),
            Token::Str("n"),
            Token::U32(2),
            Token::StructEnd,
        ],
    );
    let mut rest = BTreeMap::new();
    rest.insert("x".to_owned(), 2);
    assert_de_tokens(
        &Flat { id: 1, rest: rest },
        &[Token::Map { len: None }, Token::Str("x"), Token::U8(2), Token::Str("id"), Token::U8(1), Token::MapEnd],
    );
    assert_de_tokens(&Meters(2.5), &[Token::F64(2.5)]);
}

#[test]
fn errors_read_the_same() {
    assert_de_tokens_error::<Braced>(
        &[Token::Map { len: None }, Token::Str("z"), Token::U8(0), Token::MapEnd],
        "unknown field `z`, expected one of `name`, `note`, `count`",
    );
    assert_de_tokens_error::<Triple>(
        &[Token::Seq { len: None }, Token::U8(1), Token::SeqEnd],
        "invalid length 1, expected tuple struct Triple with 2 elements",
    );
    assert_de_tokens_error::<Flat>(&[Token::Map { len: None }, Token::MapEnd], "missing field `id`");
}
