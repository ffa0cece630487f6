// String values: the wrong kind of literal, and texts that do not parse.
#![allow(dead_code)]
use varnu_derive::Serialize;

#[derive(Serialize)]
#[varnu(rename = true, expecting = b"x", crate = 'c', tag = 1, content = "a"x)]
pub enum NotStrings {
    A,
}

#[derive(Serialize)]
#[varnu(remote = "a b", crate = "a::", remote = "(")]
pub struct BadPaths {
    a: u8,
}

#[derive(Serialize)]
#[varnu(default = "f<T>")]
pub struct BadDefault {
    a: u8,
}

#[derive(Serialize)]
#[varnu(from = "Vec<", try_from = "", into = "a\tb")]
pub struct BadTypes {
    a: u8,
}

#[derive(Serialize)]
#[varnu(bound = "T", bound(serialize = "'a: \""))]
pub struct BadBounds<T> {
    a: T,
}

#[derive(Serialize)]
#[varnu(rename_all = "camel")]
pub struct UnknownRule {
    a: u8,
}

#[derive(Serialize)]
#[varnu(rename_all(serialize = "Lowercase", deserialize = "say \"hi\"\n"))]
pub struct UnknownRules {
    a: u8,
}
