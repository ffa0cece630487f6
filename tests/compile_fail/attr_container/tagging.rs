// Tagging and identifier keys that conflict with each other.
#![allow(dead_code)]
use varnu_derive::Serialize;

#[derive(Serialize)]
#[varnu(content = "c")]
pub enum ContentAlone {
    A,
}

#[derive(Serialize)]
#[varnu(untagged, tag = "t")]
pub enum UntaggedTag {
    A,
}

#[derive(Serialize)]
#[varnu(untagged, content = "c")]
pub enum UntaggedContent {
    A,
}

#[derive(Serialize)]
#[varnu(content = "c", tag = "t", untagged)]
pub enum UntaggedAll {
    A,
}

#[derive(Serialize)]
#[varnu(tag = "t")]
pub enum TupleVariants {
    N(u8),
    U,
    S { a: u8 },
    A(u8, u8),
    B(),
}

#[derive(Serialize)]
#[varnu(field_identifier)]
pub struct FieldIdentifierOnStruct {
    a: u8,
}

#[derive(Serialize)]
#[varnu(variant_identifier, field_identifier)]
pub struct BothIdentifiers {
    a: u8,
}

#[derive(Serialize)]
#[varnu(variant_identifier)]
pub union VariantIdentifierOnUnion {
    a: u8,
}
