// Both derives on ordinary items compile cleanly.
use varnu_derive::{Deserialize, Serialize};

#[derive(Serialize, Deserialize)]
pub struct Unit;

#[derive(Serialize, Deserialize)]
pub struct Braced<'a, T: Clone> {
    pub r#type: &'a str,
    pub value: T,
    pub count: [u8; 4],
}

#[derive(Serialize, Deserialize)]
pub enum Choice {
    A,
    B(u8),
    C { x: i32 },
}
