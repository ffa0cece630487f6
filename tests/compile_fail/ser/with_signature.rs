// Functions named in attributes with the wrong signature: rustc's error
// points at the attribute string that names them.
#![allow(dead_code)]
use varnu_derive::Serialize;

fn takes_value<S: varnu::Serializer>(value: u8, serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_u8(value)
}

fn wrong_predicate(value: u8) -> bool {
    value == 0
}

fn no_fields<S: varnu::Serializer>(serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_unit()
}

#[derive(Serialize)]
pub struct Fields {
    #[varnu(serialize_with = "takes_value")]
    by_value: u8,
    #[varnu(skip_serializing_if = "wrong_predicate")]
    predicate: u8,
}

#[derive(Serialize)]
pub enum Variant {
    #[varnu(serialize_with = "no_fields")]
    TwoFields(u8, u8),
}

#[derive(Serialize)]
#[varnu(transparent)]
pub struct Transparent(#[varnu(serialize_with = "takes_value")] u8);
