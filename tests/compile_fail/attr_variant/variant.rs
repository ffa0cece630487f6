// Variant attributes: repetitions, unknown keys and forms, bare literals,
// bad values and `borrow` off newtype variants.
#![allow(dead_code)]
use varnu_derive::Serialize;

#[derive(Serialize)]
pub enum Duplicates {
    #[varnu(rename = "a", rename = "b")]
    Rename,
    #[varnu(rename_all = "camelCase")]
    #[varnu(rename_all = "snake_case")]
    Rule { a: u8 },
    #[varnu(skip, skip)]
    Skip,
    #[varnu(skip_deserializing, skip, skip_serializing)]
    SkipSides,
    #[varnu(other, other)]
    Other,
    #[varnu(with = "m", serialize_with = "f", deserialize_with = "g")]
    With(u8),
    #[varnu(bound = "T: Clone", bound = "T: Copy")]
    Bound(u8),
    #[varnu(rename(serialize = "a", serialize = "b"))]
    RenameList,
    #[varnu(rename(deserialize = "x", deserialize = "y"), alias = "x", alias = "x")]
    ManyNamesAreFine,
}

#[derive(Serialize)]
pub enum Unknown {
    #[varnu(rename, alias(x), skip = "x", other(y), with(z), borrow :: x, ::skip)]
    A,
    #[varnu("text")]
    B,
    #[varnu]
    C,
}

#[derive(Serialize)]
pub enum Values {
    #[varnu(alias = 1, with = "a b", serialize_with = "", deserialize_with = "x::")]
    A(u8),
    #[varnu(rename_all = "camel", rename_all(serialize = "kebab", deserialize = "KEBAB"))]
    B { a: u8 },
}

#[derive(Serialize)]
pub enum Borrow<'a> {
    #[varnu(borrow)]
    Unit,
    #[varnu(borrow = "'a")]
    Struct { x: &'a str },
    #[varnu(borrow(x))]
    Tuple(&'a str, &'a str),
    #[varnu(borrow)]
    Newtype(&'a str),
}
