// A dynamically sized struct, and a lifetime parameter called 'de.
#![allow(dead_code)]
use varnu_derive::Deserialize;

#[derive(Deserialize)]
pub struct Slice(u8, [u8]);

/// Skipped fields count.
#[derive(Deserialize)]
pub struct SkippedSlice {
    a: u8,
    #[varnu(skip)]
    b: [u8],
}

#[derive(Deserialize)]
pub struct DeLifetime<'a, 'de: 'a> {
    a: &'a u8,
    b: &'de u8,
}

/// Both, the dynamically sized one first.
#[derive(Deserialize)]
pub struct Both<'de>(&'de u8, [u8]);

/// A field borrowing for 'static lets 'de through.
#[derive(Deserialize)]
pub struct StaticBorrow<'de> {
    #[varnu(borrow)]
    a: &'static str,
    #[varnu(skip_deserializing)]
    b: Option<&'de u8>,
}

/// A type handed through a macro arrives in an invisible group and is
/// tested as the type inside it.
macro_rules! struct_ending_in {
    ($name:ident, $t:ty) => {
        #[derive(Deserialize)]
        pub struct $name(u8, $t);
    };
}
struct_ending_in!(SliceFromMacro, [u8]);
struct_ending_in!(SizedFromMacro, Vec<u8>);
