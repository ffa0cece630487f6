// A container `default` on an item with a const parameter is refused: the
// bound `Self: Default` cannot be written for it yet.
#![allow(dead_code)]
use varnu_derive::Deserialize;

#[derive(Deserialize, Default)]
#[varnu(default)]
pub struct Window<const N: usize> {
    pub len: u8,
}
