// Container keys on items they do not suit.
#![allow(dead_code)]
use varnu_derive::Serialize;

#[derive(Serialize)]
#[varnu(default)]
pub struct DefaultOnTuple(u8);

#[derive(Serialize)]
#[varnu(default)]
pub struct DefaultOnUnit;

#[derive(Serialize)]
#[varnu(default = "f")]
pub enum DefaultOnEnum {
    A,
}

#[derive(Serialize)]
#[varnu(default, untagged, tag = "t", content = "c")]
pub union OnUnion {
    a: u8,
}

#[derive(Serialize)]
#[varnu(untagged, content = "c")]
pub struct OnStruct {
    a: u8,
}

#[derive(Serialize)]
#[varnu(tag = "t")]
pub struct TagOnTuple(u8, u8);
