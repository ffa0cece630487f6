//! An adjacently tagged enum (`#[varnu(tag = "t", content = "c")]`): a key
//! seed sorts the keys, the content is read through a seed once the tag is
//! known, or buffered and read back when it comes first.
//!
//! Both halves are derived; the expected tokens and errors are those of
//! the shapes the derive writes.
#![deny(warnings)]

use varnu_test::{assert_de_tokens, assert_de_tokens_error, assert_tokens, Token};

#[derive(varnu::Serialize, varnu::Deserialize, Debug, PartialEq)]
#[varnu(tag = "t", content = "c")]
enum Msg {
    Ping,
    Echo(String),
    Maybe(Option<u8>),
    Move(i8, i8),
}

fn tagged(tag: &'static str, content: &[Token]) -> Vec<Token> {
    let mut tokens = vec![Token::Struct { name: "Msg", len: 2 }, Token::Str("t"), Token::Str(tag), Token::Str("c")];
    tokens.extend_from_slice(content);
    tokens.push(Token::StructEnd);
    tokens
}

#[test]
fn each_variant_round_trips_tag_first() {
    assert_tokens(
        &Msg::Ping,
        &[Token::Struct { name: "Msg", len: 1 }, Token::Str("t"), Token::Str("Ping"), Token::StructEnd],
    );
    let cases: Vec<(Msg, Vec<Token>)> = vec![
        (Msg::Echo("e".to_owned()), tagged("Echo", &[Token::Str("e")])),
        (Msg::Maybe(Some(4)), tagged("Maybe", &[Token::Some, Token::U8(4)])),
        (Msg::Move(-1, 1), tagged("Move", &[Token::Tuple { len: 2 }, Token::I8(-1), Token::I8(1), Token::TupleEnd])),
    ];
    for (value, tokens) in &cases {
        assert_tokens(value, tokens);
    }
}

#[test]
fn content_before_tag_is_buffered_and_read_back() {
    let cases: &[(Msg, &[Token])] = &[
        (
            Msg::Move(2, 3),
            &[
                Token::Map { len: None },
                Token::Str("c"),
                Token::Seq { len: Some(2) },
                Token::I8(2),
                Token::I8(3),
                Token::SeqEnd,
                Token::Str("t"),
                Token::Str("Move"),
                Token::MapEnd,
            ],
        ),
        (
            Msg::Ping,
            &[
                Token::Map { len: None },
                Token::Str("c"),
                Token::Unit,
                Token::Str("t"),
                Token::Str("Ping"),
                Token::MapEnd,
            ],
        ),
        (
            Msg::Echo("e".to_owned()),
            &[
                Token::Map { len: None },
                Token::Str("c"),
                Token::BorrowedStr("e"),
                Token::Str("x"),
                Token::Bool(false),
                Token::Str("t"),
                Token::Str("Echo"),
                Token::MapEnd,
            ],
        ),
    ];
    for (value, tokens) in cases {
        assert_de_tokens(value, tokens);
    }
}

#[test]
fn missing_content_gives_the_unit_or_the_missing_field_value() {
    let only_tag = |tag: &'static str| -> Vec<Token> {
        vec![Token::Map { len: None }, Token::Str("t"), Token::Str(tag), Token::MapEnd]
    };
    assert_de_tokens(&Msg::Ping, &only_tag("Ping"));
    assert_de_tokens(&Msg::Maybe(None), &only_tag("Maybe"));
    // `missing_field` has no value for a `String`, and a tuple variant gets
    // the plain error.
    assert_de_tokens_error::<Msg>(&only_tag("Echo"), "missing field `c`");
    assert_de_tokens_error::<Msg>(&only_tag("Move"), "missing field `c`");
}

#[test]
fn other_keys_are_skipped_everywhere() {
    assert_de_tokens(
        &Msg::Echo("e".to_owned()),
        &[
            Token::Map { len: None },
            Token::Str("a"),
            Token::U8(1),
            Token::Str("t"),
            Token::Str("Echo"),
            Token::U64(5),
            Token::Unit,
            Token::Str("c"),
            Token::Str("e"),
            Token::Str("z"),
            Token::Map { len: None },
            Token::MapEnd,
            Token::MapEnd,
        ],
    );
}

#[test]
fn reads_the_sequence_form() {
    assert_de_tokens(
        &Msg::Echo("e".to_owned()),
        &[Token::Seq { len: Some(2) }, Token::Str("Echo"), Token::Str("e"), Token::SeqEnd],
    );
}

#[test]
fn reports_missing_duplicate_and_short_input() {
    let cases: &[(&[Token], &str)] = &[
        (&[Token::Map { len: None }, Token::MapEnd], "missing field `t`"),
        (&[Token::Map { len: None }, Token::Str("c"), Token::Unit, Token::MapEnd], "missing field `t`"),
        (
            &[
                Token::Map { len: None },
                Token::Str("t"),
                Token::Str("Ping"),
                Token::Str("t"),
                Token::Str("Ping"),
                Token::MapEnd,
            ],
            "duplicate field `t`",
        ),
        (
            &[Token::Map { len: None }, Token::Str("c"), Token::Unit, Token::Str("c"), Token::Unit, Token::MapEnd],
            "duplicate field `c`",
        ),
        (
            &[
                Token::Map { len: None },
                Token::Str("t"),
                Token::Str("Ping"),
                Token::Str("c"),
                Token::Unit,
                Token::Str("c"),
                Token::Unit,
                Token::MapEnd,
            ],
            "duplicate field `c`",
        ),
        (
            &[Token::Map { len: None }, Token::Str("t"), Token::Str("Pong"), Token::MapEnd],
            "unknown variant `Pong`, expected one of `Ping`, `Echo`, `Maybe`, `Move`",
        ),
        (&[Token::Seq { len: Some(0) }, Token::SeqEnd], "invalid length 0, expected adjacently tagged enum Msg"),
        (
            &[Token::Seq { len: Some(1) }, Token::Str("Ping"), Token::SeqEnd],
            "invalid length 1, expected adjacently tagged enum Msg",
        ),
        (
            &[
                Token::Map { len: None },
                Token::Str("t"),
                Token::Str("Ping"),
                Token::Str("c"),
                Token::U8(1),
                Token::MapEnd,
            ],
            "invalid type: integer `1`, expected unit variant Msg::Ping",
        ),
    ];
    for (tokens, message) in cases {
        assert_de_tokens_error::<Msg>(tokens, message);
    }
}
