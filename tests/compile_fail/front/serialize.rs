// Identifier enums can be deserialized only.
#![allow(dead_code)]
use varnu_derive::Serialize;

#[derive(Serialize)]
#[varnu(field_identifier)]
pub enum FieldId {
    A,
    B,
}

/// The precondition's error comes after the validation's.
#[derive(Serialize)]
#[varnu(variant_identifier)]
pub enum VariantId {
    A,
    B(u8),
}
