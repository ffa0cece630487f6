// Names that collide with the enum's tag.
#![allow(dead_code)]
use varnu_derive::{Deserialize, Serialize};

/// One error for the item, though two fields collide.
#[derive(Serialize)]
#[varnu(tag = "type")]
pub enum Renamed {
    A {
        #[varnu(rename = "type")]
        t: u8,
    },
    B {
        r#type: u8,
    },
}

#[derive(Deserialize)]
#[varnu(tag = "kind")]
pub enum Alias {
    A {
        #[varnu(alias = "kind")]
        t: u8,
    },
}

/// Skipped in the direction where the name collides: accepted.
#[derive(Serialize, Deserialize)]
#[varnu(tag = "type")]
pub enum Skipped {
    A {
        #[varnu(rename(serialize = "type"), skip_serializing)]
        t: u8,
        #[varnu(alias = "type", skip_deserializing)]
        u: u8,
    },
}

#[derive(Serialize)]
#[varnu(tag = "t", content = "t")]
pub enum Adjacent {
    A(u8),
}
