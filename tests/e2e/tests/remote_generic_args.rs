//! Remote mirrors whose path carries generic arguments (`remote =
//! "other::Pair<u8>"`): the path is written in expression and pattern
//! positions too, so it must come out in its turbofish form there.
#![deny(warnings)]

use varnu::{Deserialize, Serialize};
use varnu_test::{assert_tokens, Token};

mod other {
    #[derive(Debug, PartialEq)]
    pub struct Pair<T> {
        pub a: T,
        pub b: T,
    }

    #[derive(Debug, PartialEq)]
    pub struct Wrap<T>(pub T, pub u8);

    #[derive(Debug, PartialEq)]
    pub enum Either<T> {
        L(T),
        R { value: T },
        Nothing,
    }
}

#[derive(Serialize, Deserialize)]
#[varnu(remote = "other::Pair<u8>")]
struct PairDef {
    a: u8,
    b: u8,
}

// A mirror's fields only describe the remote type's; they are never read.
#[allow(dead_code)]
#[derive(Serialize, Deserialize)]
#[varnu(remote = "other::Wrap<u8>")]
struct WrapDef(u8, u8);

#[allow(dead_code)]
#[derive(Serialize, Deserialize)]
#[varnu(remote = "other::Either<u8>")]
enum EitherDef {
    L(u8),
    R { value: u8 },
    Nothing,
}

#[allow(dead_code)]
#[derive(Serialize, Deserialize)]
#[varnu(remote = "other::Either<u8>", tag = "t")]
enum TaggedEitherDef {
    L(u8),
    R { value: u8 },
    Nothing,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Holder {
    #[varnu(with = "PairDef")]
    pair: other::Pair<u8>,
    #[varnu(with = "WrapDef")]
    wrap: other::Wrap<u8>,
    #[varnu(with = "EitherDef")]
    either: other::Either<u8>,
    #[varnu(with = "TaggedEitherDef")]
    tagged: other::Either<u8>,
}

#[test]
fn remote_paths_with_generic_arguments_round_trip() {
    let value = Holder {
        pair: other::Pair { a: 1, b: 2 },
        wrap: other::Wrap(3, 4),
        either: other::Either::R { value: 5 },
        tagged: other::Either::R { value: 6 },
    };
    assert_tokens(
        &value,
        &[
            Token::Struct { name: "Holder", len: 4 },
            Token::Str("pair"),
            Token::Struct { name: "PairDef", len: 2 },
            Token::Str("a"),
            Token::U8(1),
            Token::Str("b"),
            Token::U8(2),
            Token::StructEnd,
            Token::Str("wrap"),
            Token::TupleStruct { name: "WrapDef", len: 2 },
            Token::U8(3),
            Token::U8(4),
            Token::TupleStructEnd,
            Token::Str("either"),
            Token::StructVariant { name: "EitherDef", variant: "R", len: 1 },
            Token::Str("value"),
            Token::U8(5),
            Token::StructVariantEnd,
            Token::Str("tagged"),
            Token::Struct { name: "TaggedEitherDef", len: 2 },
            Token::Str("t"),
            Token::Str("R"),
            Token::Str("value"),
            Token::U8(6),
            Token::StructEnd,
            Token::StructEnd,
        ],
    );
}
