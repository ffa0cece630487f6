//! A braced struct in the struct form with a skip predicate on one field,
//! read through a field identifier with the ignore policy and a visitor
//! with `visit_seq` and `visit_map`. Both halves are derived; the expected
//! tokens and errors are those of the shapes the derive writes.
#![deny(warnings)]

use varnu_test::{assert_de_tokens, assert_de_tokens_error, assert_ser_tokens, assert_tokens, Token};

#[derive(varnu::Serialize, varnu::Deserialize, Debug, PartialEq)]
struct Point {
    x: i32,
    label: String,
    #[varnu(skip_serializing_if = "Option::is_none")]
    note: Option<String>,
}

fn point(note: Option<&str>) -> Point {
    Point { x: -3, label: "p".to_owned(), note: note.map(str::to_owned) }
}

#[test]
fn round_trips_with_and_without_the_skipped_field() {
    assert_tokens(
        &point(Some("n")),
        &[
            Token::Struct { name: "Point", len: 3 },
            Token::Str("x"),
            Token::I32(-3),
            Token::Str("label"),
            Token::Str("p"),
            Token::Str("note"),
            Token::Some,
            Token::Str("n"),
            Token::StructEnd,
        ],
    );
    // The skip predicate holds: the length counts 2 and no `note` entry.
    assert_ser_tokens(
        &point(None),
        &[
            Token::Struct { name: "Point", len: 2 },
            Token::Str("x"),
            Token::I32(-3),
            Token::Str("label"),
            Token::Str("p"),
            Token::StructEnd,
        ],
    );
}

#[test]
fn reads_keys_in_any_form_and_order() {
    // Borrowed and owned keys reach `visit_str`; integer keys and byte keys
    // name fields by position and by bytes.
    assert_de_tokens(
        &point(None),
        &[
            Token::Map { len: None },
            Token::BorrowedStr("label"),
            Token::String("p"),
            Token::U8(0),
            Token::I32(-3),
            Token::Bytes(b"note"),
            Token::None,
            Token::MapEnd,
        ],
    );
}

#[test]
fn absent_option_is_none_and_unknown_keys_are_skipped() {
    assert_de_tokens(
        &point(None),
        &[
            Token::Struct { name: "Point", len: 3 },
            Token::Str("extra"),
            Token::Seq { len: Some(1) },
            Token::Map { len: None },
            Token::Str("nested"),
            Token::Bool(true),
            Token::MapEnd,
            Token::SeqEnd,
            Token::Str("label"),
            Token::Str("p"),
            Token::U64(7),
            Token::Unit,
            Token::Str("x"),
            Token::I32(-3),
            Token::StructEnd,
        ],
    );
}

#[test]
fn reads_the_sequence_form() {
    assert_de_tokens(
        &point(Some("n")),
        &[Token::Seq { len: Some(3) }, Token::I32(-3), Token::Str("p"), Token::Some, Token::Str("n"), Token::SeqEnd],
    );
}

#[test]
fn reports_map_and_sequence_errors() {
    let cases: &[(&[Token], &str)] = &[
        (
            &[Token::Struct { name: "Point", len: 1 }, Token::Str("label"), Token::Str("p"), Token::StructEnd],
            "missing field `x`",
        ),
        (
            &[
                Token::Struct { name: "Point", len: 2 },
                Token::Str("x"),
                Token::I32(1),
                Token::Str("x"),
                Token::I32(2),
                Token::StructEnd,
            ],
            "duplicate field `x`",
        ),
        (
            &[Token::Struct { name: "Point", len: 1 }, Token::Str("x"), Token::Str("one"), Token::StructEnd],
            "invalid type: string \"one\", expected i32",
        ),
        (
            &[Token::Struct { name: "Point", len: 1 }, Token::Str("x"), Token::I64(1 << 40), Token::StructEnd],
            "invalid value: integer `1099511627776`, expected i32",
        ),
        (
            &[Token::Seq { len: Some(1) }, Token::I32(1), Token::SeqEnd],
            "invalid length 1, expected struct Point with 3 elements",
        ),
        (&[Token::Str("Point")], "invalid type: string \"Point\", expected struct Point"),
        (
            &[Token::Struct { name: "Pt", len: 0 }, Token::StructEnd],
            "the code asked for `Point`, but the tokens have Struct { name: \"Pt\", len: 0 }",
        ),
    ];
    for (tokens, message) in cases {
        assert_de_tokens_error::<Point>(tokens, message);
    }
}
