// A user crate in edition 2024: `gen` is reserved, `unsafe extern` blocks
// and the new lint defaults apply to the user's code around the derive.
#![deny(warnings)]

use varnu::Serialize;
use varnu_test::{assert_ser_tokens, Token};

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
}
