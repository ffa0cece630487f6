//! An externally tagged enum whose variants are written as one value
//! inside another one: flattened into a struct (`FlatMapSerializer` and
//! `FlatMapDeserializer`, one entry keyed by the variant's name), and as the
//! content of an internally tagged newtype variant
//! (`serialize_tagged_newtype`, a map of the tag and that entry). Tuple and
//! struct variants are recorded and written as the entry's value.
//!
//! Every impl is derived; the expected tokens and errors are those of the
//! shapes the derive writes.
#![deny(warnings)]

use varnu_test::{assert_de_tokens, assert_de_tokens_error, assert_tokens, Token};

#[derive(varnu::Serialize, varnu::Deserialize, Debug, PartialEq)]
enum Form {
    Dot,
    Line(u8, u8),
    Rect {
        w: u8,
        #[varnu(skip_serializing_if = "Option::is_none")]
        h: Option<u8>,
    },
}

#[derive(varnu::Serialize, varnu::Deserialize, Debug, PartialEq)]
struct Holder {
    id: u32,
    #[varnu(flatten)]
    form: Form,
}

#[derive(varnu::Serialize, varnu::Deserialize, Debug, PartialEq)]
#[varnu(tag = "k")]
enum Env {
    Wrap(Form),
}

fn holder(form: Form) -> Holder {
    Holder { id: 7, form }
}

/// `Holder`'s tokens around the entry of its flattened `form`.
fn holder_tokens(form: &[Token]) -> Vec<Token> {
    let mut tokens = vec![Token::Map { len: None }, Token::Str("id"), Token::U32(7)];
    tokens.extend_from_slice(form);
    tokens.push(Token::MapEnd);
    tokens
}

/// `Env::Wrap`'s tokens: the tag entry, then the variant's entry.
fn env_tokens(form: &[Token]) -> Vec<Token> {
    let mut tokens = vec![Token::Map { len: Some(2) }, Token::Str("k"), Token::Str("Wrap")];
    tokens.extend_from_slice(form);
    tokens.push(Token::MapEnd);
    tokens
}

/// Each variant, and the one entry it becomes inside another value.
fn variants() -> Vec<(Form, Vec<Token>)> {
    vec![
        (Form::Dot, vec![Token::Str("Dot"), Token::Unit]),
        (
            Form::Line(1, 2),
            vec![Token::Str("Line"), Token::Tuple { len: 2 }, Token::U8(1), Token::U8(2), Token::TupleEnd],
        ),
        (
            Form::Rect { w: 3, h: Some(4) },
            vec![
                Token::Str("Rect"),
                Token::Struct { name: "Rect", len: 2 },
                Token::Str("w"),
                Token::U8(3),
                Token::Str("h"),
                Token::Some,
                Token::U8(4),
                Token::StructEnd,
            ],
        ),
        // The skip predicate holds: the recorded struct replays its length.
        (
            Form::Rect { w: 3, h: None },
            vec![
                Token::Str("Rect"),
                Token::Struct { name: "Rect", len: 1 },
                Token::Str("w"),
                Token::U8(3),
                Token::StructEnd,
            ],
        ),
    ]
}

#[test]
fn a_flattened_enum_is_one_entry_keyed_by_its_variant() {
    for (form, entry) in variants() {
        assert_tokens(&holder(form), &holder_tokens(&entry));
    }
}

#[test]
fn an_internally_tagged_newtype_holding_an_enum_is_the_tag_and_one_entry() {
    for (form, entry) in variants() {
        assert_tokens(&Env::Wrap(form), &env_tokens(&entry));
    }
}

#[test]
fn the_variant_entry_may_come_anywhere_among_the_other_entries() {
    assert_de_tokens(
        &holder(Form::Line(1, 2)),
        &[
            Token::Map { len: None },
            Token::Str("Line"),
            Token::Seq { len: Some(2) },
            Token::U8(1),
            Token::U8(2),
            Token::SeqEnd,
            Token::BorrowedStr("id"),
            Token::U32(7),
            Token::MapEnd,
        ],
    );
    assert_de_tokens(
        &Env::Wrap(Form::Rect { w: 3, h: None }),
        &[
            Token::Map { len: None },
            Token::Str("Rect"),
            Token::Map { len: None },
            Token::Str("w"),
            Token::U8(3),
            Token::MapEnd,
            Token::Str("k"),
            Token::Str("Wrap"),
            Token::MapEnd,
        ],
    );
}

#[test]
fn variant_errors_inside_the_enclosing_value() {
    let holder_errors: &[(&[Token], &str)] = &[
        (
            &[Token::Map { len: None }, Token::Str("id"), Token::U32(7), Token::MapEnd],
            "no variant of enum Form found in flattened data",
        ),
        (
            &[
                Token::Map { len: None },
                Token::Str("id"),
                Token::U32(7),
                Token::Str("Line"),
                Token::Seq { len: Some(1) },
                Token::U8(1),
                Token::SeqEnd,
                Token::MapEnd,
            ],
            "invalid length 1, expected tuple variant Form::Line with 2 elements",
        ),
        (
            &[
                Token::Map { len: None },
                Token::Str("id"),
                Token::U32(7),
                Token::Str("Rect"),
                Token::Map { len: None },
                Token::MapEnd,
                Token::MapEnd,
            ],
            "missing field `w`",
        ),
    ];
    for (tokens, message) in holder_errors {
        assert_de_tokens_error::<Holder>(tokens, message);
    }
    let env_errors: &[(&[Token], &str)] = &[
        (
            &[Token::Map { len: None }, Token::Str("k"), Token::Str("Wrap"), Token::MapEnd],
            "invalid value: map, expected map with a single key",
        ),
        (
            &[
                Token::Map { len: None },
                Token::Str("k"),
                Token::Str("Wrap"),
                Token::Str("Oval"),
                Token::Unit,
                Token::MapEnd,
            ],
            "unknown variant `Oval`, expected one of `Dot`, `Line`, `Rect`",
        ),
    ];
    for (tokens, message) in env_errors {
        assert_de_tokens_error::<Env>(tokens, message);
    }
}
