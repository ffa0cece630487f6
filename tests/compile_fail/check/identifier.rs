// `other` and data variants in identifier enums and untagged enums.
#![allow(dead_code)]
use varnu_derive::Deserialize;

#[derive(Deserialize)]
#[varnu(variant_identifier)]
pub enum OtherOnVariantIdentifier {
    A,
    #[varnu(other)]
    B,
}

/// Only the untagged error, though the variant is neither unit nor last.
#[derive(Deserialize)]
#[varnu(untagged)]
pub enum Untagged {
    #[varnu(other)]
    A(u8),
    B,
}

#[derive(Deserialize)]
pub enum OtherNotLast {
    #[varnu(other)]
    A,
    #[varnu(other)]
    B,
    C,
}

#[derive(Deserialize)]
#[varnu(field_identifier)]
pub enum OtherNotUnit {
    A,
    #[varnu(other)]
    B(u8),
}

#[derive(Deserialize)]
#[varnu(field_identifier)]
pub enum NewtypeNotLast {
    A,
    Rest(String),
    C,
}

#[derive(Deserialize)]
#[varnu(field_identifier)]
pub enum NewtypeLast {
    A,
    Rest(String),
}

#[derive(Deserialize)]
#[varnu(field_identifier)]
pub enum FieldIdentifierData {
    A(u8, u8),
    B { x: u8 },
}

#[derive(Deserialize)]
#[varnu(variant_identifier)]
pub enum VariantIdentifierData {
    A,
    B(u8),
}
