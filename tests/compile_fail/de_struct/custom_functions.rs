// A `deserialize_with` or `default` function of the wrong signature is
// reported at its attribute string.
#![allow(dead_code)]
use varnu_derive::Deserialize;

fn not_a_reader(_: u8) -> u8 {
    0
}

fn wrong_default() -> String {
    String::new()
}

#[derive(Deserialize)]
pub struct Reader {
    #[varnu(deserialize_with = "not_a_reader")]
    pub a: u8,
}

#[derive(Deserialize)]
pub struct Defaulted {
    #[varnu(default = "wrong_default")]
    pub a: u8,
}

#[derive(Deserialize)]
#[varnu(default = "wrong_default")]
pub struct ContainerDefaulted {
    pub a: u8,
}
