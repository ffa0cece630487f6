// What a transparent container may hold.
#![allow(dead_code)]
use std::marker::PhantomData;
use varnu_derive::{Deserialize, Serialize};

#[derive(Serialize, Deserialize)]
#[varnu(transparent)]
pub struct WithMarker<T> {
    value: T,
    marker: PhantomData<T>,
}

/// A default is fine for serializing, not for deserializing.
#[derive(Serialize, Deserialize)]
#[varnu(transparent)]
pub struct WithDefault<T> {
    #[varnu(default)]
    value: T,
    marker: std::marker::PhantomData<T>,
}

#[derive(Serialize)]
#[varnu(transparent)]
pub struct AllSkipped {
    #[varnu(skip)]
    a: u8,
}

#[derive(Serialize)]
#[varnu(transparent, from = "u8", into = "u8")]
pub struct Conversions {
    a: u8,
    b: u8,
}

#[derive(Deserialize)]
#[varnu(transparent, try_from = "u8")]
pub enum Enum {
    V(u8),
}

#[derive(Serialize)]
#[varnu(transparent)]
pub struct Unit;

#[derive(Deserialize)]
#[varnu(from = "u8", try_from = "u16")]
pub struct FromAndTryFrom;

/// A marker type handed through a macro is still recognised.
macro_rules! transparent_with_marker {
    ($marker:ty) => {
        #[derive(Serialize, Deserialize)]
        #[varnu(transparent)]
        pub struct MarkerFromMacro<T> {
            value: T,
            marker: $marker,
        }
    };
}
transparent_with_marker!(PhantomData<T>);
