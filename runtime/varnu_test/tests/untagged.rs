//! An untagged enum (`#[varnu(untagged)]`): the input is buffered once as
//! `Content`, and each variant is tried in order over a fresh
//! `ContentRefDeserializer` of that buffer.
//!
//! Both halves are derived; the expected tokens and errors are those of
//! the shapes the derive writes.
#![deny(warnings)]

use varnu_test::{assert_de_tokens, assert_de_tokens_error, assert_tokens, Token};

#[derive(varnu::Serialize, varnu::Deserialize, Debug, PartialEq)]
#[varnu(untagged)]
enum Value {
    Nothing,
    Int(i64),
    Pair(u8, u8),
    Text(String),
    Rec { a: u32 },
}

#[test]
fn each_variant_round_trips() {
    let cases: &[(Value, &[Token])] = &[
        (Value::Nothing, &[Token::Unit]),
        (Value::Int(-4), &[Token::I64(-4)]),
        (Value::Pair(1, 2), &[Token::Tuple { len: 2 }, Token::U8(1), Token::U8(2), Token::TupleEnd]),
        (Value::Text("t".to_owned()), &[Token::Str("t")]),
        (
            Value::Rec { a: 7 },
            &[Token::Struct { name: "Value", len: 1 }, Token::Str("a"), Token::U32(7), Token::StructEnd],
        ),
    ];
    for (value, tokens) in cases {
        assert_tokens(value, tokens);
    }
}

#[test]
fn earlier_variants_win_and_failed_attempts_consume_nothing() {
    // An unsigned integer fits `Int` before anything else is tried.
    assert_de_tokens(&Value::Int(3), &[Token::U8(3)]);
    // A map fails as unit, integer, pair and text before `Rec` reads it
    // from the same untouched buffer.
    assert_de_tokens(
        &Value::Rec { a: 7 },
        &[Token::Map { len: None }, Token::Str("b"), Token::Unit, Token::Str("a"), Token::U16(7), Token::MapEnd],
    );
    // A none counts as a unit.
    assert_de_tokens(&Value::Nothing, &[Token::None]);
}

#[test]
fn input_no_variant_accepts_fails_with_the_fallthrough_message() {
    let message = "data did not match any variant of untagged enum Value";
    let cases: &[&[Token]] = &[
        &[Token::Bool(true)],
        // An empty map is not a unit.
        &[Token::Map { len: Some(0) }, Token::MapEnd],
        // Three elements are not a pair.
        &[Token::Seq { len: None }, Token::U8(1), Token::U8(2), Token::U8(3), Token::SeqEnd],
        &[Token::Seq { len: None }, Token::U8(1), Token::SeqEnd],
        &[Token::F64(1.5)],
    ];
    for tokens in cases {
        assert_de_tokens_error::<Value>(tokens, message);
    }
    // Errors of the input itself come first.
    assert_de_tokens_error::<Value>(&[Token::Seq { len: None }, Token::U8(1)], "ran out of tokens");
}
