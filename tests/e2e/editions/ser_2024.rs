// A user crate in edition 2024: `gen` is reserved, `unsafe extern` blocks
// and the new lint defaults apply to the user's code around the derive, and
// temporaries in a block's tail expression end with the block, where the
// serialize_with wrappers and local types are built.
#![deny(warnings)]

use std::collections::BTreeMap;

use varnu::{Serialize, Serializer};
use varnu_test::{assert_ser_tokens, Token};

fn doubled<S: Serializer>(value: &u8, serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_u8(*value * 2)
}

unsafe extern "C" {
    safe fn abs(input: i32) -> i32;
}

#[derive(Serialize)]
struct Generated<T> {
    r#gen: T,
    #[varnu(skip_serializing_if = "Option::is_none")]
    maybe: Option<u8>,
}

#[derive(Serialize)]
enum Shape {
    Circle(u32),
    Rect { w: u32, h: u32 },
}

#[derive(Serialize)]
#[repr(packed)]
struct Wrapped(#[varnu(serialize_with = "doubled")] u8, u8);

#[derive(Serialize)]
#[varnu(tag = "t", content = "c")]
enum Adjacent {
    Pair(#[varnu(serialize_with = "doubled")] u8, u8),
}

#[derive(Serialize)]
enum Flattened {
    V {
        #[varnu(serialize_with = "doubled")]
        a: u8,
        #[varnu(flatten)]
        rest: BTreeMap<&'static str, u8>,
    },
}

fn main() {
    assert_eq!(abs(-3), 3);
    assert_ser_tokens(
        &Generated { r#gen: "g", maybe: None },
        &[Token::Struct { name: "Generated", len: 1 }, Token::Str("gen"), Token::Str("g"), Token::StructEnd],
    );
    assert_ser_tokens(
        &Shape::Rect { w: 1, h: 2 },
        &[
            Token::StructVariant { name: "Shape", variant: "Rect", len: 2 },
            Token::Str("w"),
            Token::U32(1),
            Token::Str("h"),
            Token::U32(2),
            Token::StructVariantEnd,
        ],
    );
    assert_ser_tokens(&Shape::Circle(3), &[Token::NewtypeVariant { name: "Shape", variant: "Circle" }, Token::U32(3)]);
    assert_ser_tokens(
        &Wrapped(2, 5),
        &[Token::TupleStruct { name: "Wrapped", len: 2 }, Token::U8(4), Token::U8(5), Token::TupleStructEnd],
    );
    assert_ser_tokens(
        &Adjacent::Pair(3, 1),
        &[
            Token::Struct { name: "Adjacent", len: 2 },
            Token::Str("t"),
            Token::Str("Pair"),
            Token::Str("c"),
            Token::Tuple { len: 2 },
            Token::U8(6),
            Token::U8(1),
            Token::TupleEnd,
            Token::StructEnd,
        ],
    );
    assert_ser_tokens(
        &Flattened::V { a: 4, rest: BTreeMap::from([("x", 1)]) },
        &[
            Token::NewtypeVariant { name: "Flattened", variant: "V" },
            Token::Map { len: None },
            Token::Str("a"),
            Token::U8(8),
            Token::Str("x"),
            Token::U8(1),
            Token::MapEnd,
        ],
    );
}
