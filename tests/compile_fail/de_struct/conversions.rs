// Conversions the user's code lacks: no `From` for `from`, no `Default`
// for a container `default`.
#![allow(dead_code)]
use varnu_derive::Deserialize;

#[derive(Deserialize)]
#[varnu(from = "u8")]
pub struct NoFrom {
    pub a: u8,
}

#[derive(Deserialize)]
#[varnu(try_from = "u8")]
pub struct NoTryFrom {
    pub a: u8,
}

#[derive(Deserialize)]
#[varnu(default)]
pub struct NoDefault {
    pub a: u8,
}
