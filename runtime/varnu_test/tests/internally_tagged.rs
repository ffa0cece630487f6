//! An internally tagged enum (`#[varnu(tag = "type")]`): the tag is found
//! by the tagged content visitor, the rest is buffered and read again
//! through `ContentDeserializer`.
//!
//! Both halves are derived; the expected tokens and errors are those of
//! the shapes the derive writes.
#![deny(warnings)]

use std::collections::BTreeMap;

use varnu_test::{assert_de_tokens, assert_de_tokens_error, assert_ser_tokens_error, assert_tokens, Token};

#[derive(varnu::Serialize, varnu::Deserialize, Debug, PartialEq)]
#[varnu(tag = "type")]
enum Shape {
    Circle { r: u32 },
    Named(BTreeMap<String, u32>),
    Empty,
    Count(u8),
}

#[test]
fn struct_variant_puts_the_tag_first() {
    assert_tokens(
        &Shape::Circle { r: 5 },
        &[
            Token::Struct { name: "Shape", len: 2 },
            Token::Str("type"),
            Token::Str("Circle"),
            Token::Str("r"),
            Token::U32(5),
            Token::StructEnd,
        ],
    );
}

#[test]
fn newtype_variant_adds_the_tag_to_the_inner_map() {
    let named = Shape::Named([("a".to_owned(), 1)].into_iter().collect());
    assert_tokens(
        &named,
        &[
            Token::Map { len: Some(2) },
            Token::Str("type"),
            Token::Str("Named"),
            Token::Str("a"),
            Token::U32(1),
            Token::MapEnd,
        ],
    );
}

#[test]
fn unit_variant_is_a_struct_of_just_the_tag() {
    assert_tokens(
        &Shape::Empty,
        &[Token::Struct { name: "Shape", len: 1 }, Token::Str("type"), Token::Str("Empty"), Token::StructEnd],
    );
    // Entries besides the tag are ignored.
    assert_de_tokens(
        &Shape::Empty,
        &[
            Token::Map { len: None },
            Token::Str("extra"),
            Token::I8(1),
            Token::Str("type"),
            Token::Str("Empty"),
            Token::MapEnd,
        ],
    );
}

#[test]
fn the_tag_may_come_anywhere_and_in_any_key_form() {
    assert_de_tokens(
        &Shape::Circle { r: 5 },
        &[
            Token::Map { len: None },
            Token::Str("other"),
            Token::Seq { len: None },
            Token::SeqEnd,
            Token::Str("r"),
            Token::U32(5),
            Token::BorrowedStr("type"),
            Token::BorrowedStr("Circle"),
            Token::MapEnd,
        ],
    );
    // Sequence form: the tag first, then the variant's fields in order.
    assert_de_tokens(
        &Shape::Circle { r: 5 },
        &[Token::Seq { len: Some(2) }, Token::Str("Circle"), Token::U32(5), Token::SeqEnd],
    );
}

#[test]
fn reports_tag_and_content_errors() {
    let cases: &[(&[Token], &str)] = &[
        (&[Token::Map { len: None }, Token::Str("r"), Token::U32(5), Token::MapEnd], "missing field `type`"),
        (
            &[
                Token::Map { len: None },
                Token::Str("type"),
                Token::Str("Empty"),
                Token::Str("type"),
                Token::Str("Empty"),
                Token::MapEnd,
            ],
            "duplicate field `type`",
        ),
        (
            &[Token::Map { len: None }, Token::Str("type"), Token::Str("Oval"), Token::MapEnd],
            "unknown variant `Oval`, expected one of `Circle`, `Named`, `Empty`, `Count`",
        ),
        (
            &[Token::Map { len: None }, Token::Str("type"), Token::Bytes(b"Ov\xffal"), Token::MapEnd],
            "unknown variant `Ov\u{fffd}al`, expected one of `Circle`, `Named`, `Empty`, `Count`",
        ),
        (
            &[Token::Map { len: None }, Token::Str("type"), Token::U64(9), Token::MapEnd],
            "invalid value: integer `9`, expected variant index 0 <= i < 4",
        ),
        (&[Token::Map { len: None }, Token::Str("type"), Token::Str("Circle"), Token::MapEnd], "missing field `r`"),
        (&[Token::Str("Circle")], "invalid type: string \"Circle\", expected internally tagged enum Shape"),
        (
            &[Token::Map { len: None }, Token::Str("type"), Token::Str("Count"), Token::MapEnd],
            "invalid type: map, expected u8",
        ),
    ];
    for (tokens, message) in cases {
        assert_de_tokens_error::<Shape>(tokens, message);
    }
}

#[test]
fn a_newtype_variant_without_entries_cannot_carry_the_tag() {
    assert_ser_tokens_error(
        &Shape::Count(3),
        &[],
        "cannot serialize tagged newtype variant Shape::Count containing an integer",
    );
}
