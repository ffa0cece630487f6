// A user crate in edition 2024: `gen` is reserved, `unsafe extern` blocks
// and the new lint defaults apply to the user's code around the derive.
#![deny(warnings)]

use varnu::Deserialize;
use varnu_test::{assert_de_tokens, Token};

unsafe extern "C" {
    safe fn abs(input: i32) -> i32;
}

#[derive(Deserialize, Debug, PartialEq)]
struct Generated<T> {
    r#gen: T,
    #[varnu(default)]
    maybe: Option<u8>,
}

#[derive(Deserialize, Debug, PartialEq)]
struct Unit;

fn main() {
    assert_eq!(abs(-3), 3);
    assert_de_tokens(
        &Generated { r#gen: "g".to_owned(), maybe: None },
        &[Token::Struct { name: "Generated", len: 1 }, Token::Str("gen"), Token::Str("g"), Token::StructEnd],
    );
    assert_de_tokens(&Unit, &[Token::UnitStruct { name: "Unit" }]);
}
