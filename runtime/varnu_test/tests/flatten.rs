//! Flattened fields written the way the derive writes them: serializing
//! into the enclosing map through `FlatMapSerializer`, and deserializing
//! from the collected leftover entries through `FlatMapDeserializer`.
//!
//! Both halves are derived; the expected tokens and errors are those of the
//! shapes the derive writes.
#![deny(warnings)]

use std::collections::BTreeMap;

use varnu_test::{assert_de_tokens, assert_de_tokens_error, assert_ser_tokens_error, assert_tokens, Token};

#[derive(varnu::Serialize, varnu::Deserialize, Debug, PartialEq)]
struct Inner {
    a: u32,
    b: u32,
}

#[derive(varnu::Serialize, varnu::Deserialize, Debug, PartialEq)]
struct Outer {
    id: u32,
    #[varnu(flatten)]
    inner: Inner,
    #[varnu(flatten)]
    rest: BTreeMap<String, u32>,
}

#[derive(varnu::Deserialize, Debug, PartialEq)]
#[varnu(deny_unknown_fields)]
struct Strict {
    id: u32,
    #[varnu(flatten)]
    inner: Inner,
}

fn outer() -> Outer {
    Outer { id: 1, inner: Inner { a: 2, b: 3 }, rest: [("x".to_owned(), 4), ("y".to_owned(), 5)].into_iter().collect() }
}

#[test]
fn flattened_fields_write_their_entries_into_the_outer_map() {
    assert_tokens(
        &outer(),
        &[
            Token::Map { len: None },
            Token::Str("id"),
            Token::U32(1),
            Token::Str("a"),
            Token::U32(2),
            Token::Str("b"),
            Token::U32(3),
            Token::Str("x"),
            Token::U32(4),
            Token::Str("y"),
            Token::U32(5),
            Token::MapEnd,
        ],
    );
}

#[test]
fn each_flattened_field_takes_only_what_it_uses() {
    // The struct takes `a` and `b` wherever they are; the map after it gets
    // only what is left, in input order.
    assert_de_tokens(
        &outer(),
        &[
            Token::Map { len: None },
            Token::Str("y"),
            Token::U32(5),
            Token::BorrowedStr("b"),
            Token::U32(3),
            Token::Str("id"),
            Token::U32(1),
            Token::String("x"),
            Token::U32(4),
            Token::Str("a"),
            Token::U32(2),
            Token::MapEnd,
        ],
    );
}

#[test]
fn flattened_struct_reports_its_own_missing_field() {
    assert_de_tokens_error::<Outer>(
        &[Token::Map { len: None }, Token::Str("id"), Token::U32(1), Token::Str("a"), Token::U32(2), Token::MapEnd],
        "missing field `b`",
    );
}

#[test]
fn deny_unknown_fields_checks_what_no_flattened_field_claimed() {
    let strict = Strict { id: 1, inner: Inner { a: 2, b: 3 } };
    assert_de_tokens(
        &strict,
        &[
            Token::Map { len: None },
            Token::Str("a"),
            Token::U32(2),
            Token::Str("id"),
            Token::U32(1),
            Token::Str("b"),
            Token::U32(3),
            Token::MapEnd,
        ],
    );
    let cases: &[(&[Token], &str)] = &[
        (
            &[
                Token::Map { len: None },
                Token::Str("id"),
                Token::U32(1),
                Token::Str("a"),
                Token::U32(2),
                Token::Str("z"),
                Token::U32(0),
                Token::Str("b"),
                Token::U32(3),
                Token::MapEnd,
            ],
            "unknown field `z`",
        ),
        (
            &[
                Token::Map { len: None },
                Token::Str("id"),
                Token::U32(1),
                Token::Str("a"),
                Token::U32(2),
                Token::Str("b"),
                Token::U32(3),
                Token::U8(7),
                Token::Unit,
                Token::MapEnd,
            ],
            "unexpected map key",
        ),
    ];
    for (tokens, message) in cases {
        assert_de_tokens_error::<Strict>(tokens, message);
    }
}

// A flattened field whose value has no entries cannot be written into a map.
#[derive(varnu::Serialize)]
struct FlattenNumber {
    #[varnu(flatten)]
    value: u8,
}

#[test]
fn flattening_a_plain_value_is_an_error() {
    assert_ser_tokens_error(
        &FlattenNumber { value: 1 },
        &[Token::Map { len: None }],
        "can only flatten structs and maps (got an integer)",
    );
}
