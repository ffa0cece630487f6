// A variant field whose type does not implement Deserialize is reported at
// that field's type, in every representation.
#![allow(dead_code)]
use varnu_derive::Deserialize;

pub struct Opaque;

#[derive(Deserialize)]
pub enum External {
    Newtype(Opaque),
}

#[derive(Deserialize)]
#[varnu(tag = "t")]
pub enum Internal {
    Newtype(Opaque),
}

#[derive(Deserialize)]
#[varnu(untagged)]
pub enum Untagged {
    Newtype(Opaque),
}

#[derive(Deserialize)]
#[varnu(tag = "t", content = "c")]
pub enum Adjacent {
    Newtype(Opaque),
}
