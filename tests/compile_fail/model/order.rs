// One derive reports every problem, in the order the model is built:
// container attributes, then each variant's attributes followed by its
// fields' attributes, then the validation checks in their order, then the
// generator's preconditions.
#![allow(dead_code)]
use varnu_derive::{Deserialize, Serialize};

#[derive(Serialize)]
#[varnu(field_identifier, container_typo)]
pub enum Everything {
    #[varnu(variant_typo)]
    A {
        #[varnu(field_typo)]
        a: u8,
        #[varnu(rename = "x", rename = "y")]
        b: u8,
    },
    #[varnu(other)]
    B,
    C(#[varnu(flatten)] u8, #[varnu(second_field_typo)] u8),
}

// A struct: container attributes, field attributes, then the getter, the
// transparent and the conversion checks, then both preconditions of the
// other derive, the dynamically sized one first.
#[derive(Deserialize)]
#[varnu(transparent, from = "u8", try_from = "u8", container_typo)]
pub struct Struct<'de> {
    #[varnu(getter = "get_a", field_typo)]
    a: &'de u8,
    #[varnu(rename = 1)]
    b: [u8],
}
