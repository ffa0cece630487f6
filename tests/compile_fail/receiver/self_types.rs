// `Self` in field types, bounds and where-predicates is rewritten before the
// model is built; items using it in those positions derive cleanly.
#![allow(dead_code)]
use varnu_derive::{Deserialize, Serialize};

pub trait Tr {
    type X;
    const LEN: usize;
}

impl Tr for Plain {
    type X = u8;
    const LEN: usize = 2;
}

#[derive(Serialize, Deserialize)]
pub struct Plain {
    next: Option<Box<Self>>,
    assoc: Option<<Self as Tr>::X>,
    short: Option<Box<<Self as Tr>::X>>,
    array: [u8; Self::LEN * 2],
    #[varnu(skip, default = "identity")]
    function: fn(Self) -> Self,
}

fn identity() -> fn(Plain) -> Plain {
    |plain| plain
}

#[derive(Serialize, Deserialize)]
pub struct Generic<'a, T: PartialEq<Self>>
where
    Vec<Self>: Clone,
    Self: 'a,
    'a: 'a,
{
    next: Option<Box<Self>>,
    #[varnu(skip_deserializing)]
    reference: Option<&'a T>,
}

#[derive(Serialize, Deserialize)]
pub enum List {
    Cons(u8, Box<Self>),
    Nil,
}
