// Borrowed lifetimes of fields, given on the field or on its newtype variant.
#![allow(dead_code)]
use std::borrow::Cow;
use varnu_derive::Deserialize;

#[derive(Deserialize)]
pub struct NoLifetimes<'a> {
    #[varnu(borrow)]
    a: u32,
    #[varnu(borrow)]
    r#type: fn(&'a str),
    #[varnu(borrow)]
    c: Box<dyn Send + 'a>,
}

#[derive(Deserialize)]
pub struct Tuple(#[varnu(borrow = "'a")] u32);

#[derive(Deserialize)]
pub struct Missing<'a> {
    #[varnu(borrow = "'c + 'b")]
    a: &'a str,
    #[varnu(borrow = "")]
    b: Cow<'a, str>,
    #[varnu(borrow = "'a + 'a")]
    c: Cow<'a, str>,
    #[varnu(borrow = "'a +", borrow = "a")]
    d: Cow<'a, str>,
    #[varnu(borrow = 5, borrow, borrow)]
    e: Cow<'a, str>,
}

#[derive(Deserialize)]
pub enum Variants<'a> {
    #[varnu(borrow)]
    Both(#[varnu(borrow)] &'a str),
    #[varnu(borrow(x))]
    ListForm(&'a str),
    #[varnu(borrow = "'a")]
    NoLifetime(u8),
}
