//! The standard types that fields hold, through the token format.
#![deny(warnings)]

use std::borrow::Cow;
use std::collections::{BTreeMap, HashMap};
use std::marker::PhantomData;

use varnu::__private::de::Content;
use varnu::de::{Deserialize, IgnoredAny};
use varnu_test::{
    assert_de_tokens, assert_de_tokens_error, assert_ser_tokens, assert_tokens, to_tokens, Deserializer, Token,
};

macro_rules! round_trips {
    ($($value:expr => [$($token:expr),* $(,)?];)*) => {$(
        assert_tokens(&$value, &[$($token),*]);
    )*};
}

#[test]
fn values_round_trip() {
    round_trips! {
        true => [Token::Bool(true)];
        -8i8 => [Token::I8(-8)];
        -16i16 => [Token::I16(-16)];
        -32i32 => [Token::I32(-32)];
        i64::MIN => [Token::I64(i64::MIN)];
        8u8 => [Token::U8(8)];
        16u16 => [Token::U16(16)];
        32u32 => [Token::U32(32)];
        u64::MAX => [Token::U64(u64::MAX)];
        1.5f32 => [Token::F32(1.5)];
        -2.25f64 => [Token::F64(-2.25)];
        'é' => [Token::Char('é')];
        "text".to_owned() => [Token::Str("text")];
        () => [Token::Unit];
        Some(1u8) => [Token::Some, Token::U8(1)];
        None::<u8> => [Token::None];
        Box::new(3u8) => [Token::U8(3)];
        vec![1u8, 2] => [Token::Seq { len: Some(2) }, Token::U8(1), Token::U8(2), Token::SeqEnd];
        Vec::<u8>::new() => [Token::Seq { len: Some(0) }, Token::SeqEnd];
        [7u8, 8] => [Token::Tuple { len: 2 }, Token::U8(7), Token::U8(8), Token::TupleEnd];
        (1u8, "a".to_owned(), ()) => [Token::Tuple { len: 3 }, Token::U8(1), Token::Str("a"), Token::Unit, Token::TupleEnd];
        [("k".to_owned(), 1u8)].into_iter().collect::<BTreeMap<_, _>>() =>
            [Token::Map { len: Some(1) }, Token::Str("k"), Token::U8(1), Token::MapEnd];
        [(5u8, 6u8)].into_iter().collect::<HashMap<_, _>>() =>
            [Token::Map { len: Some(1) }, Token::U8(5), Token::U8(6), Token::MapEnd];
        PhantomData::<String> => [Token::UnitStruct { name: "PhantomData" }];
        Cow::<str>::Owned("c".to_owned()) => [Token::Str("c")];
    }
    assert_ser_tokens("slice", &[Token::Str("slice")]);
    assert_ser_tokens(&[1u16][..], &[Token::Seq { len: Some(1) }, Token::U16(1), Token::SeqEnd]);
}

#[test]
fn numbers_accept_any_integer_form_that_fits() {
    assert_de_tokens(&300u32, &[Token::U16(300)]);
    assert_de_tokens(&-1i64, &[Token::I8(-1)]);
    assert_de_tokens(&7i16, &[Token::U64(7)]);
    assert_de_tokens(&4u8, &[Token::I32(4)]);
    assert_de_tokens(&2.0f64, &[Token::I32(2)]);
    assert_de_tokens(&0.5f64, &[Token::F32(0.5)]);
    let cases: &[(&[Token], &str)] = &[
        (&[Token::I64(-1)], "invalid value: integer `-1`, expected u8"),
        (&[Token::U16(256)], "invalid value: integer `256`, expected u8"),
        (&[Token::F64(1.0)], "invalid type: floating point `1.0`, expected u8"),
        (&[Token::Str("1")], "invalid type: string \"1\", expected u8"),
        (&[], "ran out of tokens"),
    ];
    for (tokens, message) in cases {
        assert_de_tokens_error::<u8>(tokens, message);
    }
    assert_de_tokens_error::<i8>(&[Token::U64(u64::MAX)], "invalid value: integer `18446744073709551615`, expected i8");
}

#[test]
fn text_and_bytes() {
    assert_de_tokens(&'x', &[Token::Str("x")]);
    assert_de_tokens_error::<char>(&[Token::Str("xy")], "invalid value: string \"xy\", expected a character");
    assert_de_tokens(&"owned".to_owned(), &[Token::Bytes(b"owned")]);
    assert_de_tokens(&"c".to_owned(), &[Token::Char('c')]);
    assert_de_tokens_error::<String>(&[Token::Bytes(b"\xff")], "invalid value: byte array, expected a string");
    assert_de_tokens(&"b", &[Token::BorrowedStr("b")]);
    assert_de_tokens_error::<&str>(&[Token::String("b")], "invalid type: string \"b\", expected a borrowed string");
    assert_de_tokens(&&b"raw"[..], &[Token::BorrowedBytes(b"raw")]);
    assert_de_tokens(&&b"raw"[..], &[Token::BorrowedStr("raw")]);
    assert_de_tokens_error::<&[u8]>(
        &[Token::Bytes(b"raw")],
        "invalid type: byte array, expected a borrowed byte array",
    );
}

#[test]
fn compounds() {
    // A unit reads as an absent option.
    assert_de_tokens(&None::<u8>, &[Token::Unit]);
    assert_de_tokens(&vec![1u8], &[Token::Tuple { len: 1 }, Token::U8(1), Token::TupleEnd]);
    assert_de_tokens(&[1u8, 2], &[Token::Seq { len: None }, Token::U8(1), Token::U8(2), Token::SeqEnd]);
    assert_de_tokens_error::<[u8; 3]>(
        &[Token::Seq { len: None }, Token::U8(1), Token::U8(2), Token::SeqEnd],
        "invalid length 2, expected an array of length 3",
    );
    assert_de_tokens_error::<(u8, u8)>(
        &[Token::Tuple { len: 3 }, Token::U8(1), Token::TupleEnd],
        "the code asked for length 2, but the tokens have Tuple { len: 3 }",
    );
    assert_de_tokens_error::<(u8, u8)>(
        &[Token::Seq { len: None }, Token::U8(1), Token::SeqEnd],
        "invalid length 1, expected a tuple of size 2",
    );
    // The format refuses elements left unread.
    assert_de_tokens_error::<(u8,)>(
        &[Token::Seq { len: None }, Token::U8(1), Token::U8(2), Token::SeqEnd],
        "expected SeqEnd after the last element read, found U8(2)",
    );
    assert_de_tokens_error::<Vec<u8>>(&[Token::Seq { len: None }, Token::U8(1)], "ran out of tokens");
    assert_de_tokens_error::<BTreeMap<String, u8>>(&[Token::Str("k")], "invalid type: string \"k\", expected a map");
}

#[test]
fn ignored_any_skips_a_whole_value() {
    let tokens = &[
        Token::Struct { name: "S", len: 2 },
        Token::Str("a"),
        Token::Seq { len: None },
        Token::Some,
        Token::NewtypeStruct { name: "N" },
        Token::F64(1.0),
        Token::SeqEnd,
        Token::Str("b"),
        Token::StructVariant { name: "E", variant: "V", len: 1 },
        Token::Str("x"),
        Token::Map { len: Some(0) },
        Token::MapEnd,
        Token::StructVariantEnd,
        Token::StructEnd,
    ];
    assert_de_tokens(&IgnoredAny, tokens);
}

#[test]
fn content_keeps_borrowed_and_owned_input_apart() {
    let tokens: &'static [Token] = &[
        Token::Map { len: None },
        Token::BorrowedStr("b"),
        Token::Str("s"),
        Token::BorrowedBytes(b"y"),
        Token::ByteBuf(b"z"),
        Token::Some,
        Token::NewtypeStruct { name: "N" },
        Token::Seq { len: None },
        Token::Char('c'),
        Token::None,
        Token::SeqEnd,
        Token::Unit,
        Token::MapEnd,
    ];
    let content = Content::deserialize(&mut Deserializer::new(tokens)).expect("buffers");
    assert_eq!(
        content,
        Content::Map(vec![
            (Content::Str("b"), Content::String("s".to_owned())),
            (Content::Bytes(b"y"), Content::ByteBuf(b"z".to_vec())),
            (
                Content::Some(Box::new(Content::Newtype(Box::new(Content::Seq(vec![
                    Content::Char('c'),
                    Content::None
                ]))))),
                Content::Unit,
            ),
        ])
    );
}

#[test]
fn to_tokens_records_the_calls() {
    assert_eq!(
        to_tokens(&Some(vec!["a"])),
        Ok(vec![Token::Some, Token::Seq { len: Some(1) }, Token::Str("a"), Token::SeqEnd])
    );
}
