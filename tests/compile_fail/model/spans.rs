// The source ranges of reported nodes: an item from its first outer
// attribute (a doc comment counts), or its visibility when it has none; a
// variant from its first attribute to its discriminant; a field from its
// first attribute over its visibility to the end of its type.
#![allow(dead_code)]
use varnu_derive::{Deserialize, Serialize};

/// Documented.
#[derive(Serialize)]
#[varnu(tag = "t", content = "t")]
pub(crate) enum Documented {
    A(u8),
}

#[derive(Deserialize)]
pub(crate) struct Unsized(u8, [u8]);

#[derive(Deserialize)]
#[varnu(field_identifier)]
#[repr(u8)]
pub enum Discriminants {
    #[varnu(other)]
    A = 1,
    B = 2,
}

#[derive(Deserialize)]
pub struct Field(u8, #[doc = "a field"] #[varnu(flatten)] pub(crate) Vec<Option<u8>>);
