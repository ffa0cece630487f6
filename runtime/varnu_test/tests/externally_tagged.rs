//! An externally tagged enum (the variant identifier, `visit_enum`, one
//! body per variant shape), and a custom field identifier
//! (`#[varnu(field_identifier)]`) whose last newtype variant takes unknown
//! keys through `IdentifierDeserializer`.
//!
//! Every impl is derived; the expected tokens and errors are those of the
//! shapes the derive writes.
#![deny(warnings)]

use varnu::__private::de::{Content, ContentDeserializer, ContentRefDeserializer};
use varnu::de::Deserialize;
use varnu_test::{assert_de_tokens, assert_de_tokens_error, assert_tokens, Deserializer, Error, Token};

#[derive(varnu::Serialize, varnu::Deserialize, Clone, Debug, PartialEq)]
enum Op {
    Stop,
    Push(i32),
    Swap(u8, u8),
    Jump { to: u32 },
}

#[derive(varnu::Deserialize, Debug, PartialEq)]
#[varnu(field_identifier)]
enum Key {
    A,
    B,
    Other(String),
}

fn cases() -> Vec<(Op, Vec<Token>)> {
    vec![
        (Op::Stop, vec![Token::UnitVariant { name: "Op", variant: "Stop" }]),
        (Op::Push(-1), vec![Token::NewtypeVariant { name: "Op", variant: "Push" }, Token::I32(-1)]),
        (
            Op::Swap(1, 2),
            vec![
                Token::TupleVariant { name: "Op", variant: "Swap", len: 2 },
                Token::U8(1),
                Token::U8(2),
                Token::TupleVariantEnd,
            ],
        ),
        (
            Op::Jump { to: 9 },
            vec![
                Token::StructVariant { name: "Op", variant: "Jump", len: 1 },
                Token::Str("to"),
                Token::U32(9),
                Token::StructVariantEnd,
            ],
        ),
    ]
}

#[test]
fn each_variant_shape_round_trips() {
    for (value, tokens) in &cases() {
        assert_tokens(value, tokens);
    }
}

#[test]
fn reads_the_enum_marker_form() {
    let cases: &[(Op, &[Token])] = &[
        (Op::Stop, &[Token::Enum { name: "Op" }, Token::Str("Stop"), Token::Unit]),
        (Op::Push(3), &[Token::Enum { name: "Op" }, Token::U32(1), Token::I32(3)]),
        (
            Op::Swap(1, 2),
            &[
                Token::Enum { name: "Op" },
                Token::Bytes(b"Swap"),
                Token::Seq { len: None },
                Token::U8(1),
                Token::U8(2),
                Token::SeqEnd,
            ],
        ),
        (
            Op::Jump { to: 9 },
            &[
                Token::Enum { name: "Op" },
                Token::Str("Jump"),
                Token::Map { len: None },
                Token::Str("to"),
                Token::U32(9),
                Token::MapEnd,
            ],
        ),
    ];
    for (value, tokens) in cases {
        assert_de_tokens(value, tokens);
    }
}

#[test]
fn buffered_content_replays_each_variant() {
    // Read as content through `deserialize_any` (a variant shows itself as
    // its name or a one-entry map), then as the enum again, by reference
    // and by value.
    for (value, tokens) in cases() {
        let tokens: &'static [Token] = Box::leak(tokens.into_boxed_slice());
        let content = Content::deserialize(&mut Deserializer::new(tokens)).expect("buffers");
        assert_eq!(Op::deserialize(ContentRefDeserializer::<Error>::new(&content)), Ok(value.clone()));
        assert_eq!(Op::deserialize(ContentDeserializer::<Error>::new(content)), Ok(value));
    }
    let two_entries =
        Content::Map(vec![(Content::Str("Stop"), Content::Unit), (Content::Str("Push"), Content::I32(1))]);
    assert_eq!(
        Op::deserialize(ContentDeserializer::<Error>::new(two_entries)).map_err(|e| e.to_string()),
        Err("invalid value: map, expected map with a single key".to_owned())
    );
}

#[test]
fn reports_variant_errors() {
    let cases: &[(&[Token], &str)] = &[
        (
            &[Token::UnitVariant { name: "Op", variant: "Halt" }],
            "unknown variant `Halt`, expected one of `Stop`, `Push`, `Swap`, `Jump`",
        ),
        (
            &[Token::Enum { name: "Op" }, Token::U8(4), Token::Unit],
            "invalid value: integer `4`, expected variant index 0 <= i < 4",
        ),
        (&[Token::UnitVariant { name: "Op", variant: "Push" }], "invalid type: unit variant, expected newtype variant"),
        (
            &[Token::NewtypeVariant { name: "Op", variant: "Stop" }, Token::Unit],
            "invalid type: newtype variant, expected unit variant",
        ),
        (
            &[Token::TupleVariant { name: "Op", variant: "Swap", len: 1 }, Token::U8(1), Token::TupleVariantEnd],
            "the code asked for a tuple variant of length 2, but the tokens have length 1",
        ),
        (
            &[Token::Enum { name: "Op" }, Token::Str("Swap"), Token::Seq { len: None }, Token::U8(1), Token::SeqEnd],
            "invalid length 1, expected tuple variant Op::Swap with 2 elements",
        ),
        (
            &[Token::StructVariant { name: "Op", variant: "Jump", len: 0 }, Token::StructVariantEnd],
            "missing field `to`",
        ),
        (
            &[Token::UnitVariant { name: "Code", variant: "Stop" }],
            "the code asked for `Op`, but the tokens have UnitVariant { name: \"Code\", variant: \"Stop\" }",
        ),
        (&[Token::Str("Stop")], "invalid type: string \"Stop\", expected enum Op"),
    ];
    for (tokens, message) in cases {
        assert_de_tokens_error::<Op>(tokens, message);
    }
}

#[test]
fn custom_identifier_sends_unknown_keys_to_its_newtype_variant() {
    let cases: &[(Key, &[Token])] = &[
        (Key::A, &[Token::Str("A")]),
        (Key::B, &[Token::BorrowedBytes(b"B")]),
        (Key::A, &[Token::U64(0)]),
        (Key::Other("zed".to_owned()), &[Token::Str("zed")]),
        (Key::Other("zed".to_owned()), &[Token::BorrowedStr("zed")]),
        (Key::Other("zed".to_owned()), &[Token::String("zed")]),
        (Key::Other("zed".to_owned()), &[Token::Bytes(b"zed")]),
        (Key::Other("zed".to_owned()), &[Token::BorrowedBytes(b"zed")]),
    ];
    for (key, tokens) in cases {
        assert_de_tokens(key, tokens);
    }
    // An unknown index goes the same way, and a `String` refuses it.
    assert_de_tokens_error::<Key>(&[Token::U8(2)], "invalid type: integer `2`, expected a string");
}
