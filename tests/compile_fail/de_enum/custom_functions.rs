// A variant's or a variant field's `deserialize_with` function of the
// wrong signature is reported at its attribute string.
#![allow(dead_code)]
use varnu_derive::Deserialize;

fn not_a_reader(_: u8) -> u8 {
    0
}

#[derive(Deserialize)]
pub enum External {
    #[varnu(deserialize_with = "not_a_reader")]
    Variant(u8, u8),
    Field(#[varnu(deserialize_with = "not_a_reader")] u8),
}

#[derive(Deserialize)]
#[varnu(untagged)]
pub enum Untagged {
    #[varnu(deserialize_with = "not_a_reader")]
    Variant(u8, u8),
    Field(#[varnu(deserialize_with = "not_a_reader")] u8),
}
