// The `key(serialize = ..., deserialize = ...)` lists of a container.
#![allow(dead_code)]
use varnu_derive::Serialize;

#[derive(Serialize)]
#[varnu(rename(serialize = "a", other = "b"))]
pub struct OtherKey {
    a: u8,
}

#[derive(Serialize)]
#[varnu(rename_all(deserialize), bound(serialize = "T: Clone", "x"))]
pub struct NotNameValue<T> {
    a: T,
}

#[derive(Serialize)]
#[varnu(rename(serialize = 1, deserialize = "b"), bound(deserialize = 2))]
pub struct NotAString {
    a: u8,
}

#[derive(Serialize)]
#[varnu(rename(serialize = "a", serialize = "b", deserialize = "c", deserialize = "d"))]
pub struct BothSidesRepeat {
    a: u8,
}

#[derive(Serialize)]
#[varnu(rename_all(serialize = "camelCase", serialize = "snake_case"))]
pub struct RuleListRepeat {
    a: u8,
}
