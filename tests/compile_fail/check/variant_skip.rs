// A variant with its own serializer or deserializer function cannot skip
// itself or any of its fields.
#![allow(dead_code)]
use varnu_derive::{Deserialize, Serialize};

#[derive(Serialize)]
pub enum SerializeWith {
    #[varnu(serialize_with = "ser_v", skip_serializing)]
    V(
        #[varnu(skip_serializing)] u8,
        #[varnu(skip_serializing_if = "is_zero")] u8,
    ),
    #[varnu(serialize_with = "ser_w")]
    W {
        #[varnu(skip_serializing, skip_serializing_if = "is_zero")]
        a: u8,
    },
}

#[derive(Deserialize)]
pub enum DeserializeWith {
    #[varnu(deserialize_with = "de_v", skip_deserializing)]
    V(u8, #[varnu(skip_deserializing)] u8),
}

/// `with` gives both functions and `skip` both skips.
#[derive(Deserialize)]
pub enum WithAndSkip {
    #[varnu(with = "module", skip)]
    V {
        #[varnu(skip)]
        a: u8,
    },
}
