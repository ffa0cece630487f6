// A user crate in edition 2024 reading enums back: `gen` is reserved, and
// the new lint defaults apply to the user's code around the derive.
#![deny(warnings)]

use varnu::{Deserialize, Serialize};
use varnu_test::{assert_tokens, Token};

#[allow(non_camel_case_types)]
#[derive(Serialize, Deserialize, Debug, PartialEq)]
enum Shape<T> {
    Circle(T),
    r#gen { w: u32 },
    #[varnu(skip_deserializing)]
    Hidden,
}

#[allow(non_camel_case_types)]
#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[varnu(tag = "t")]
enum Tagged {
    Unit,
    r#gen { g: u8 },
}

fn main() {
    assert_tokens(&Shape::Circle(2u8), &[Token::NewtypeVariant { name: "Shape", variant: "Circle" }, Token::U8(2)]);
    assert_tokens(
        &Shape::<u8>::r#gen { w: 3 },
        &[Token::StructVariant { name: "Shape", variant: "gen", len: 1 }, Token::Str("w"), Token::U32(3), Token::StructVariantEnd],
    );
    assert_tokens(&Tagged::Unit, &[Token::Struct { name: "Tagged", len: 1 }, Token::Str("t"), Token::Str("Unit"), Token::StructEnd]);
    assert_tokens(
        &Tagged::r#gen { g: 4 },
        &[Token::Struct { name: "Tagged", len: 2 }, Token::Str("t"), Token::Str("gen"), Token::Str("g"), Token::U8(4), Token::StructEnd],
    );
    let _ = Shape::<u8>::Hidden;
}
