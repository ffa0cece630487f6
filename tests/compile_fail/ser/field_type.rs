// A field whose type does not implement Serialize: rustc's error points at
// that field, in a struct, a tuple struct and each kind of enum variant.
#![allow(dead_code)]
use varnu_derive::Serialize;

pub struct NotSerialize;

#[derive(Serialize)]
pub struct Braced {
    pub fine: u8,
    pub broken: NotSerialize,
}

#[derive(Serialize)]
pub struct Tuple(u8, NotSerialize);

#[derive(Serialize)]
pub struct Newtype(NotSerialize);

// rustc reports one error per derive for the same type, so each variant
// shape has an enum of its own.
#[derive(Serialize)]
pub enum NewtypeVariant {
    Newtype(NotSerialize),
}

#[derive(Serialize)]
pub enum TupleVariant {
    Tuple(u8, NotSerialize),
}

#[derive(Serialize)]
#[varnu(tag = "t")]
pub enum StructVariant {
    Struct { broken: NotSerialize },
}

#[derive(Serialize)]
#[varnu(transparent)]
pub struct Transparent {
    inner: NotSerialize,
}
