//! The assertions themselves must fail when the value and the tokens
//! disagree, or every other test here proves nothing.
#![deny(warnings)]

use varnu_test::{assert_de_tokens, assert_de_tokens_error, assert_ser_tokens, assert_ser_tokens_error, Token};

#[test]
#[should_panic(expected = "serialized tokens differ at position 1: expected Some(U8(2)), serialized Some(U8(3))")]
fn ser_reports_the_first_difference() {
    assert_ser_tokens(&vec![3u8], &[Token::Seq { len: Some(1) }, Token::U8(2), Token::SeqEnd]);
}

#[test]
#[should_panic(expected = "serialized tokens differ at position 2")]
fn ser_reports_missing_tokens() {
    assert_ser_tokens(&vec![3u8], &[Token::Seq { len: Some(1) }, Token::U8(3)]);
}

#[test]
fn ser_treats_borrowed_and_owned_strings_as_plain() {
    assert_ser_tokens("s", &[Token::BorrowedStr("s")]);
    assert_ser_tokens("s", &[Token::String("s")]);
    assert_ser_tokens(&Bytes(b"b"), &[Token::ByteBuf(b"b")]);
}

struct Bytes<'a>(&'a [u8]);

impl<'a> varnu::Serialize for Bytes<'a> {
    fn serialize<S: varnu::Serializer>(&self, serializer: S) -> Result<S::Ok, S::Error> {
        serializer.serialize_bytes(self.0)
    }
}

#[test]
#[should_panic(expected = "value serialized successfully")]
fn ser_error_requires_an_error() {
    assert_ser_tokens_error(&1u8, &[Token::U8(1)], "message");
}

#[test]
#[should_panic(expected = "deserialized value")]
fn de_compares_the_value() {
    assert_de_tokens(&1u8, &[Token::U8(2)]);
}

#[test]
#[should_panic(expected = "1 tokens left unread: [U8(2)]")]
fn de_requires_every_token_read() {
    assert_de_tokens(&1u8, &[Token::U8(1), Token::U8(2)]);
}

#[test]
#[should_panic(expected = "tokens failed to deserialize: invalid type: boolean `true`, expected u8")]
fn de_reports_the_deserializer_error() {
    assert_de_tokens(&1u8, &[Token::Bool(true)]);
}

#[test]
#[should_panic(expected = "deserializer error message")]
fn de_error_compares_the_message() {
    assert_de_tokens_error::<u8>(&[Token::Bool(true)], "another message");
}

#[test]
#[should_panic(expected = "tokens deserialized successfully")]
fn de_error_requires_an_error() {
    assert_de_tokens_error::<u8>(&[Token::U8(1)], "message");
}
