// One derive reports every problem, in the order the model is built:
// container attributes, then each variant's attributes followed by its
// fields' attributes, then the validation checks, then the precondition.
#![allow(dead_code)]
use varnu_derive::Serialize;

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
