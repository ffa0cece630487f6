// Only fields of braced structs and struct variants can be flattened.
#![allow(dead_code)]
use varnu_derive::Deserialize;

#[derive(Deserialize)]
pub struct Tuple(u8, #[varnu(flatten)] Vec<u8>);

#[derive(Deserialize)]
pub struct Newtype(#[varnu(flatten)] pub Vec<u8>);

#[derive(Deserialize)]
pub enum Variants {
    Tuple(u8, #[varnu(flatten)] Vec<u8>),
    Newtype(#[varnu(flatten)] Vec<u8>),
    Struct {
        #[varnu(flatten)]
        rest: Vec<u8>,
    },
}
