// Field attributes: repetitions, unknown keys and forms, bad values.
#![allow(dead_code)]
use varnu_derive::Serialize;

#[derive(Serialize)]
pub struct Duplicates {
    #[varnu(default, default = "f")]
    a: u8,
    #[varnu(skip, skip_serializing)]
    b: u8,
    #[varnu(with = "m", deserialize_with = "f")]
    c: u8,
    #[varnu(bound = "T: Clone")]
    #[varnu(bound = "")]
    d: u8,
    #[varnu(getter = "g", getter = "h", skip_serializing_if = "p", skip_serializing_if = "q")]
    e: u8,
    #[varnu(rename = "a", rename = "b", alias = "a", alias = "a")]
    f: u8,
}

#[derive(Serialize)]
pub struct Unknown {
    #[varnu(flatten(x), getter, rename, skip = "x", other, tag = "t", rename_all = "x")]
    a: u8,
    #[varnu("x")]
    b: u8,
    #[varnu = "x"]
    c: u8,
}

#[derive(Serialize)]
pub struct Values {
    #[varnu(skip_serializing_if = "a b", getter = "1", default = "f::<", serialize_with = 3)]
    a: u8,
    #[varnu(bound = "T", bound(serialize = "T: Clone", serialize = "T: Copy"))]
    b: u8,
    #[varnu(rename(serialize = "a", nope = "b"))]
    c: u8,
}
