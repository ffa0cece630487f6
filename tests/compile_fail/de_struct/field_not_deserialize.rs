// A field type that does not implement Deserialize is reported at that
// field's type, in every struct shape.
#![allow(dead_code)]
use varnu_derive::Deserialize;

pub struct Opaque;

#[derive(Deserialize)]
pub struct Braced {
    pub a: u8,
    pub b: Opaque,
}

#[derive(Deserialize)]
pub struct Tuple(u8, Opaque);

#[derive(Deserialize)]
pub struct Newtype(Opaque);

#[derive(Deserialize)]
pub struct Flattened {
    #[varnu(flatten)]
    pub rest: Opaque,
}
