// A container `default` fills absent fields by moving them out of the
// default value: a type with `Drop` cannot give them up, and a remote type's
// private field cannot be named even when the mirror reads it by a getter.
#![allow(dead_code)]
use varnu_derive::Deserialize;

#[derive(Deserialize, Default)]
#[varnu(default)]
pub struct Dropping {
    pub name: String,
}

impl Drop for Dropping {
    fn drop(&mut self) {}
}

mod other {
    #[derive(Default)]
    pub struct Secret {
        v: u32,
    }

    impl Secret {
        pub fn new(v: u32) -> Self {
            Secret { v }
        }
        pub fn v(&self) -> &u32 {
            &self.v
        }
    }
}

#[derive(Deserialize)]
#[varnu(remote = "other::Secret", default)]
pub struct SecretDef {
    #[varnu(getter = "other::Secret::v")]
    v: u32,
}

impl From<SecretDef> for other::Secret {
    fn from(def: SecretDef) -> Self {
        other::Secret::new(def.v)
    }
}
