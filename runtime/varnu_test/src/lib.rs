//! A test format for `varnu`: values become a list of `Token`s, one per
//! `Serializer` call, and are read back from such a list. The `assert_*`
//! functions compare a value with its tokens in one or both directions.

mod assert;
mod de;
mod error;
mod ser;
mod token;

pub use crate::assert::{
    assert_de_tokens, assert_de_tokens_error, assert_ser_tokens, assert_ser_tokens_error, assert_tokens,
};
pub use crate::de::Deserializer;
pub use crate::error::Error;
pub use crate::ser::{to_tokens, Serializer};
pub use crate::token::Token;
