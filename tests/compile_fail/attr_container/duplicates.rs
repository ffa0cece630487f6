// A repeated key keeps its first value and is reported at the repetition,
// once for every slot the key fills.
#![allow(dead_code)]
use varnu_derive::Serialize;

#[derive(Serialize)]
#[varnu(deny_unknown_fields, deny_unknown_fields)]
pub struct Flag {
    a: u8,
}

#[derive(Serialize)]
#[varnu(rename = "a")]
#[varnu(rename = "b")]
pub struct RenameTwice {
    a: u8,
}

#[derive(Serialize)]
#[varnu(rename = "a", rename(deserialize = "b"))]
pub struct RenameThenList {
    a: u8,
}

#[derive(Serialize)]
#[varnu(rename_all = "camelCase", rename_all = "snake_case")]
pub struct RuleTwice {
    a: u8,
}

#[derive(Serialize)]
#[varnu(bound = "", bound(serialize = ""))]
pub struct BoundTwice {
    a: u8,
}

#[derive(Serialize)]
#[varnu(default, default = "f", expecting = "x", expecting = "y")]
pub struct DefaultTwice {
    a: u8,
}

#[derive(Serialize)]
#[varnu(from = "u8", from = "u16", try_from = "u8", try_from = "u8", into = "u8", into = "u8")]
#[varnu(remote = "a::B", remote = "a::C", crate = "c", crate = "d", tag = "t", tag = "u")]
pub struct ValuesTwice {
    a: u8,
}
