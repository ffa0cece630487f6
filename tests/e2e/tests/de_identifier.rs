//! `#[derive(Deserialize)]` on `field_identifier` and `variant_identifier`
//! enums, through real rustc and the token format: the user's enum read as
//! an identifier, with its catch-all variants and texts.
#![deny(warnings)]

use std::fmt::Debug;

use varnu::de::{Deserialize, Deserializer};
use varnu_derive::Deserialize;
use varnu_e2e::{fails, read, reads};
use varnu_test::Token;

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(field_identifier, rename_all = "lowercase")]
enum Key {
    Alpha,
    #[varnu(alias = "b")]
    Beta,
    Other(String),
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(field_identifier)]
enum KeyOther {
    A,
    #[varnu(other)]
    Rest,
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(variant_identifier, expecting = "a colour name")]
enum Tag {
    Red,
    Green,
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(field_identifier)]
enum KeyBorrowed<'a> {
    A,
    Other(&'a str),
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(field_identifier)]
enum KeyStatic {
    A,
    Other(&'static str),
}

#[test]
fn custom_identifiers() {
    reads(&[
        (Key::Alpha, &[Token::Str("alpha")][..]),
        (Key::Beta, &[Token::Bytes(b"b")]),
        (Key::Beta, &[Token::String("beta")]),
        (Key::Alpha, &[Token::U64(0)]),
        (Key::Other("Alpha".to_owned()), &[Token::Str("Alpha")]),
        (Key::Other("zz".to_owned()), &[Token::BorrowedBytes(b"zz")]),
    ]);
    fails::<Key>(&[(&[Token::U8(2)], "invalid type: integer `2`, expected a string")]);
    reads(&[
        (KeyOther::A, &[Token::Str("A")][..]),
        (KeyOther::Rest, &[Token::Str("Rest")]),
        (KeyOther::Rest, &[Token::Str("zz")]),
        (KeyOther::Rest, &[Token::U64(9)]),
    ]);
    reads(&[(Tag::Green, &[Token::Str("Green")][..]), (Tag::Red, &[Token::U8(0)])]);
    fails::<Tag>(&[
        (&[Token::Str("Blue")], "unknown variant `Blue`, expected `Red` or `Green`"),
        (&[Token::U8(2)], "invalid value: integer `2`, expected variant index 0 <= i < 2"),
        (&[Token::Bool(true)], "invalid type: boolean `true`, expected a colour name"),
    ]);
    reads(&[(KeyBorrowed::Other("x"), &[Token::BorrowedStr("x")][..]), (KeyBorrowed::A, &[Token::BorrowedStr("A")])]);
    fails::<KeyBorrowed>(&[(&[Token::Str("x")], "invalid type: string \"x\", expected a borrowed string")]);
    // Borrowing for 'static: the borrowed pair borrows for 'static too.
    assert_eq!(read::<KeyStatic>(&[Token::BorrowedStr("zz")]), Ok(KeyStatic::Other("zz")));
    assert_eq!(read::<KeyStatic>(&[Token::BorrowedBytes(b"A")]), Ok(KeyStatic::A));
}

// A custom identifier as the key type of a hand-written map visitor, as
// users write them.
#[derive(Debug, PartialEq)]
struct Point {
    alpha: u8,
    beta: u8,
}

impl<'de> Deserialize<'de> for Point {
    fn deserialize<D: Deserializer<'de>>(d: D) -> Result<Self, D::Error> {
        struct V;
        impl<'de> varnu::de::Visitor<'de> for V {
            type Value = Point;
            fn expecting(&self, f: &mut std::fmt::Formatter) -> std::fmt::Result {
                f.write_str("a point")
            }
            fn visit_map<A: varnu::de::MapAccess<'de>>(self, mut map: A) -> Result<Point, A::Error> {
                let (mut alpha, mut beta) = (None, None);
                while let Some(key) = map.next_key::<Key>()? {
                    match key {
                        Key::Alpha => alpha = Some(map.next_value()?),
                        Key::Beta => beta = Some(map.next_value()?),
                        Key::Other(_) => {
                            let varnu::de::IgnoredAny = map.next_value()?;
                        }
                    }
                }
                Ok(Point {
                    alpha: alpha.ok_or_else(|| varnu::de::Error::missing_field("alpha"))?,
                    beta: beta.ok_or_else(|| varnu::de::Error::missing_field("beta"))?,
                })
            }
        }
        d.deserialize_map(V)
    }
}

#[test]
fn custom_identifier_as_map_keys() {
    reads(&[(
        Point { alpha: 1, beta: 2 },
        &[
            Token::Map { len: None },
            Token::Str("b"),
            Token::U8(2),
            Token::Str("zeta"),
            Token::Unit,
            Token::Str("alpha"),
            Token::U8(1),
            Token::MapEnd,
        ][..],
    )]);
}
