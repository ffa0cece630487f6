// Unions are refused, after the container attributes' own errors; nothing of
// the union's fields is read and no precondition runs.
#![allow(dead_code)]
use varnu_derive::{Deserialize, Serialize};

#[derive(Serialize)]
pub union Plain {
    a: u8,
    b: u16,
}

#[derive(Deserialize)]
#[varnu(unknown_key)]
#[repr(C)]
pub union WithAttributes<'de> {
    #[varnu(also_unknown)]
    a: &'de u8,
}
