//! Reference shapes in a user crate of edition 2015, the edition of the
//! derive's own tokens, where the derived code's local `try` macro shadows
//! the standard one (which would convert errors).
//!
//! Every impl is derived; the expected tokens and errors are those of the
//! shapes the derive writes.
//!
//! - `Shape`: an externally tagged enum with a skip predicate in a struct
//!   variant and a struct variant with a flattened field, so that every
//!   struct variant is read in map form through `newtype_variant_seed`;
//! - `Cmd`: an adjacently tagged enum with `deny_unknown_fields`, whose keys
//!   go through `TagOrContentFieldVisitor`;
//! - `Key<T>`: a generic custom field identifier whose catch-all variant
//!   reads unknown keys through `IdentifierDeserializer`.
#![deny(warnings)]

extern crate varnu_test;

use std::collections::BTreeMap;

use varnu_test::{assert_de_tokens, assert_de_tokens_error, assert_ser_tokens, assert_tokens, Token};

#[derive(varnu::Serialize, varnu::Deserialize, Debug, PartialEq)]
enum Shape {
    Circle {
        r: u32,
        #[varnu(skip_serializing_if = "Option::is_none")]
        label: Option<String>,
    },
    Tagged {
        id: u32,
        #[varnu(flatten)]
        extra: BTreeMap<String, u32>,
    },
}

#[derive(varnu::Serialize, varnu::Deserialize, Debug, PartialEq)]
#[varnu(tag = "t", content = "c", deny_unknown_fields)]
enum Cmd {
    Stop,
    Go(u8),
}

#[derive(varnu::Deserialize, Debug, PartialEq)]
#[varnu(field_identifier)]
enum Key<T> {
    A,
    Other(T),
}

fn extra(entries: &[(&str, u32)]) -> BTreeMap<String, u32> {
    entries.iter().map(|&(key, value)| (key.to_owned(), value)).collect()
}

#[test]
fn struct_variants_round_trip_in_their_own_forms() {
    let circle = Shape::Circle { r: 5, label: Some("c".to_owned()) };
    assert_tokens(
        &circle,
        &[
            Token::StructVariant { name: "Shape", variant: "Circle", len: 2 },
            Token::Str("r"),
            Token::U32(5),
            Token::Str("label"),
            Token::Some,
            Token::Str("c"),
            Token::StructVariantEnd,
        ],
    );
    // The skip predicate holds: one field, `skip_field` leaves no token.
    assert_tokens(
        &Shape::Circle { r: 5, label: None },
        &[
            Token::StructVariant { name: "Shape", variant: "Circle", len: 1 },
            Token::Str("r"),
            Token::U32(5),
            Token::StructVariantEnd,
        ],
    );
    // The flattened variant is a newtype variant holding one open map.
    assert_tokens(
        &Shape::Tagged { id: 1, extra: extra(&[("a", 2), ("b", 3)]) },
        &[
            Token::NewtypeVariant { name: "Shape", variant: "Tagged" },
            Token::Map { len: None },
            Token::Str("id"),
            Token::U32(1),
            Token::Str("a"),
            Token::U32(2),
            Token::Str("b"),
            Token::U32(3),
            Token::MapEnd,
        ],
    );
}

#[test]
fn struct_variants_of_an_enum_with_flatten_read_from_any_map_form() {
    // Unclaimed keys of a variant without a flattened field are collected
    // and dropped; keys of every form reach the flattened map.
    assert_de_tokens(
        &Shape::Circle { r: 5, label: None },
        &[
            Token::Enum { name: "Shape" },
            Token::BorrowedStr("Circle"),
            Token::Map { len: Some(2) },
            Token::U8(9),
            Token::Bool(true),
            Token::Str("r"),
            Token::U32(5),
            Token::MapEnd,
        ],
    );
    assert_de_tokens(
        &Shape::Tagged { id: 1, extra: extra(&[("a", 2), ("z", 4)]) },
        &[
            Token::StructVariant { name: "Shape", variant: "Tagged", len: 3 },
            Token::BorrowedStr("z"),
            Token::U8(4),
            Token::Str("id"),
            Token::U32(1),
            Token::Bytes(b"a"),
            Token::U64(2),
            Token::StructVariantEnd,
        ],
    );
    let errors: &[(&[Token], &str)] = &[
        (
            &[
                Token::NewtypeVariant { name: "Shape", variant: "Tagged" },
                Token::Map { len: None },
                Token::Str("a"),
                Token::U32(2),
                Token::MapEnd,
            ],
            "missing field `id`",
        ),
        (
            &[
                Token::NewtypeVariant { name: "Shape", variant: "Tagged" },
                Token::Map { len: None },
                Token::Str("id"),
                Token::U32(1),
                Token::Str("a"),
                Token::Str("two"),
                Token::MapEnd,
            ],
            "invalid type: string \"two\", expected u32",
        ),
        (
            &[Token::UnitVariant { name: "Shape", variant: "Circle" }],
            "invalid type: unit variant, expected newtype variant",
        ),
        (
            &[Token::UnitVariant { name: "Shape", variant: "Square" }],
            "unknown variant `Square`, expected `Circle` or `Tagged`",
        ),
    ];
    for &(tokens, message) in errors {
        assert_de_tokens_error::<Shape>(tokens, message);
    }
}

#[test]
fn adjacently_tagged_with_unknown_fields_denied() {
    assert_tokens(
        &Cmd::Stop,
        &[Token::Struct { name: "Cmd", len: 1 }, Token::Str("t"), Token::Str("Stop"), Token::StructEnd],
    );
    let go = [
        Token::Struct { name: "Cmd", len: 2 },
        Token::Str("t"),
        Token::Str("Go"),
        Token::Str("c"),
        Token::U8(7),
        Token::StructEnd,
    ];
    assert_tokens(&Cmd::Go(7), &go);
    assert_de_tokens(
        &Cmd::Go(7),
        &[
            Token::Map { len: None },
            Token::Str("c"),
            Token::U8(7),
            Token::BorrowedStr("t"),
            Token::Str("Go"),
            Token::MapEnd,
        ],
    );
    let errors: &[(&[Token], &str)] = &[
        (
            &[
                Token::Map { len: None },
                Token::Str("t"),
                Token::Str("Go"),
                Token::Str("x"),
                Token::U8(1),
                Token::MapEnd,
            ],
            "unknown field `x`, expected `t` or `c`",
        ),
        (&[Token::Map { len: None }, Token::Str("x"), Token::MapEnd], "unknown field `x`, expected `t` or `c`"),
        (&[Token::Map { len: None }, Token::Str("t"), Token::Str("Go"), Token::MapEnd], "missing field `c`"),
        (
            &[
                Token::Map { len: None },
                Token::Str("t"),
                Token::Str("Stop"),
                Token::Str("t"),
                Token::Str("Go"),
                Token::MapEnd,
            ],
            "duplicate field `t`",
        ),
        (&[Token::Map { len: None }, Token::Str("c"), Token::U8(7), Token::MapEnd], "missing field `t`"),
    ];
    for &(tokens, message) in errors {
        assert_de_tokens_error::<Cmd>(tokens, message);
    }
    assert_ser_tokens(
        &Cmd::Go(0),
        &[
            Token::Struct { name: "Cmd", len: 2 },
            Token::Str("t"),
            Token::Str("Go"),
            Token::Str("c"),
            Token::U8(0),
            Token::StructEnd,
        ],
    );
}

#[test]
fn generic_identifier_catch_all_reads_every_key_form() {
    assert_de_tokens(&Key::<String>::A, &[Token::Str("A")]);
    assert_de_tokens(&Key::<String>::A, &[Token::U8(0)]);
    assert_de_tokens(&Key::Other("b".to_owned()), &[Token::Str("b")]);
    assert_de_tokens(&Key::Other("b".to_owned()), &[Token::BorrowedStr("b")]);
    assert_de_tokens(&Key::Other("b".to_owned()), &[Token::Bytes(b"b")]);
    assert_de_tokens(&Key::Other(7u32), &[Token::U64(7)]);
    assert_de_tokens_error::<Key<u32>>(&[Token::Str("b")], "invalid type: string \"b\", expected u32");
}
