// `Self` in an attribute string is not rewritten: inside the generated
// visitor it names the visitor, which has no such function.
#![allow(dead_code)]
use varnu_derive::Deserialize;

#[derive(Deserialize)]
pub struct Config {
    #[varnu(default = "Self::fallback")]
    pub retries: u8,
}

impl Config {
    fn fallback() -> u8 {
        3
    }
}
