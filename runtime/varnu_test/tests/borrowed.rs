//! Borrowing fields: a `&'a str` field borrows implicitly, a
//! `#[varnu(borrow)] Cow<'a, str>` field is read through `borrow_cow_str`,
//! and the impl declares `'de: 'a`. Borrowing also survives buffering, shown
//! through an untagged enum.
//!
//! Every impl is derived; the expected tokens and errors are those of the
//! shapes the derive writes.
#![deny(warnings)]

use std::borrow::Cow;

use varnu::Deserialize;
use varnu_test::{assert_de_tokens, assert_de_tokens_error, assert_tokens, Deserializer, Token};

#[derive(varnu::Serialize, varnu::Deserialize, Debug, PartialEq)]
struct Borrowing<'a> {
    name: &'a str,
    #[varnu(borrow)]
    text: Cow<'a, str>,
}

#[derive(varnu::Deserialize, Debug, PartialEq)]
#[varnu(untagged)]
enum Word<'a> {
    Flag(bool),
    Text(&'a str),
}

fn read(tokens: &'static [Token]) -> Borrowing<'static> {
    Borrowing::deserialize(&mut Deserializer::new(tokens)).expect("tokens deserialize")
}

#[test]
fn borrowed_input_is_borrowed() {
    let tokens = &[
        Token::Struct { name: "Borrowing", len: 2 },
        Token::Str("name"),
        Token::BorrowedStr("n"),
        Token::Str("text"),
        Token::BorrowedStr("t"),
        Token::StructEnd,
    ];
    assert_tokens(&Borrowing { name: "n", text: Cow::Borrowed("t") }, tokens);
    let value = read(tokens);
    assert!(matches!(value.text, Cow::Borrowed("t")), "{:?}", value.text);
}

#[test]
fn cow_takes_a_copy_of_transient_input() {
    for text in [Token::Str("t"), Token::String("t")] {
        let tokens: &'static [Token] = Box::leak(Box::new([
            Token::Map { len: None },
            Token::Str("name"),
            Token::BorrowedStr("n"),
            Token::Str("text"),
            text,
            Token::MapEnd,
        ]));
        let value = read(tokens);
        assert!(matches!(value.text, Cow::Owned(ref s) if s == "t"), "{:?}", value.text);
    }
}

#[test]
fn reads_the_sequence_form() {
    assert_de_tokens(
        &Borrowing { name: "n", text: Cow::Borrowed("t") },
        &[Token::Seq { len: Some(2) }, Token::BorrowedStr("n"), Token::BorrowedStr("t"), Token::SeqEnd],
    );
}

#[test]
fn borrowing_errors() {
    let cases: &[(&[Token], &str)] = &[
        // A `&str` cannot point into input that does not outlive the call.
        (
            &[Token::Map { len: None }, Token::Str("name"), Token::Str("n"), Token::MapEnd],
            "invalid type: string \"n\", expected a borrowed string",
        ),
        // A field read through a function fails with the plain missing-field error.
        (
            &[Token::Map { len: None }, Token::Str("name"), Token::BorrowedStr("n"), Token::MapEnd],
            "missing field `text`",
        ),
        (
            &[Token::Map { len: None }, Token::Str("text"), Token::BorrowedStr("t"), Token::MapEnd],
            "missing field `name`",
        ),
        (
            &[
                Token::Map { len: None },
                Token::Str("name"),
                Token::BorrowedStr("n"),
                Token::Str("text"),
                Token::U8(1),
                Token::MapEnd,
            ],
            "invalid type: integer `1`, expected a string",
        ),
    ];
    for (tokens, message) in cases {
        assert_de_tokens_error::<Borrowing>(tokens, message);
    }
}

#[test]
fn borrowing_survives_buffered_content() {
    assert_de_tokens(&Word::Text("w"), &[Token::BorrowedStr("w")]);
    assert_de_tokens(&Word::Flag(true), &[Token::Bool(true)]);
    // Buffered owned text cannot be lent out.
    assert_de_tokens_error::<Word>(&[Token::Str("w")], "data did not match any variant of untagged enum Word");
}

// A field borrowing `'static`: the impl is for `Deserialize<'static>` and
// declares no `'de`.
#[derive(varnu::Deserialize, Debug, PartialEq)]
struct Name(&'static str);

#[test]
fn static_borrows_read_from_static_input() {
    assert_de_tokens(&Name("n"), &[Token::NewtypeStruct { name: "Name" }, Token::BorrowedStr("n")]);
    assert_de_tokens_error::<Name>(
        &[Token::NewtypeStruct { name: "Name" }, Token::Str("n")],
        "invalid type: string \"n\", expected a borrowed string",
    );
}
