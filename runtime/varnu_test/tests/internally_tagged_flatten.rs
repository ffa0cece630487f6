//! An internally tagged struct variant with a flattened field: serialized
//! as a map with the tag entry first, read back from the buffered rest
//! through the map-form visitor, whose unknown keys are collected as content
//! and handed to the flattened field.
//!
//! Both halves are derived; the expected tokens and errors are those of
//! the shapes the derive writes.
#![deny(warnings)]

use std::collections::BTreeMap;

use varnu_test::{assert_de_tokens, assert_de_tokens_error, assert_tokens, Token};

#[derive(varnu::Serialize, varnu::Deserialize, Debug, PartialEq)]
#[varnu(tag = "kind")]
enum Event {
    Click {
        x: i32,
        #[varnu(flatten)]
        extra: BTreeMap<String, i32>,
    },
    Idle,
}

fn click() -> Event {
    Event::Click { x: 3, extra: [("a".to_owned(), 1), ("b".to_owned(), 2)].into_iter().collect() }
}

#[test]
fn round_trips_with_the_tag_first_and_flattened_entries_last() {
    assert_tokens(
        &click(),
        &[
            Token::Map { len: None },
            Token::Str("kind"),
            Token::Str("Click"),
            Token::Str("x"),
            Token::I32(3),
            Token::Str("a"),
            Token::I32(1),
            Token::Str("b"),
            Token::I32(2),
            Token::MapEnd,
        ],
    );
    assert_tokens(
        &Event::Idle,
        &[Token::Struct { name: "Event", len: 1 }, Token::Str("kind"), Token::Str("Idle"), Token::StructEnd],
    );
}

#[test]
fn buffered_keys_of_every_form_reach_the_flattened_map() {
    assert_de_tokens(
        &click(),
        &[
            Token::Map { len: None },
            Token::BorrowedStr("b"),
            Token::I64(2),
            Token::Str("x"),
            Token::I32(3),
            Token::String("a"),
            Token::U8(1),
            Token::Str("kind"),
            Token::Str("Click"),
            Token::MapEnd,
        ],
    );
}

#[test]
fn flattened_map_reports_its_own_errors() {
    assert_de_tokens_error::<Event>(
        &[
            Token::Map { len: None },
            Token::Str("kind"),
            Token::Str("Click"),
            Token::Str("x"),
            Token::I32(3),
            Token::U8(7),
            Token::I32(1),
            Token::MapEnd,
        ],
        "invalid type: integer `7`, expected a string",
    );
    assert_de_tokens_error::<Event>(
        &[Token::Map { len: None }, Token::Str("kind"), Token::Str("Click"), Token::MapEnd],
        "missing field `x`",
    );
}
