use std::fmt::Debug;

use varnu::{Deserialize, Serialize};

use crate::de::Deserializer;
use crate::ser::Serializer;
use crate::token::Token;

/// Serializes `value` and reads it back: both must match `tokens`.
#[track_caller]
pub fn assert_tokens<'de, T>(value: &T, tokens: &'de [Token])
where
    T: Serialize + Deserialize<'de> + PartialEq + Debug,
{
    assert_ser_tokens(value, tokens);
    assert_de_tokens(value, tokens);
}

/// `value` serializes to exactly `tokens`. Borrowed and owned strings and
/// bytes in `tokens` match the plain ones the serializer produces.
#[track_caller]
pub fn assert_ser_tokens<T: ?Sized + Serialize>(value: &T, tokens: &[Token]) {
    let mut serializer = Serializer::new();
    if let Err(error) = value.serialize(&mut serializer) {
        panic!("value failed to serialize: {}\ntokens so far: {:?}", error, serializer.tokens());
    }
    compare_serialized(serializer.tokens(), tokens);
}

/// `value` fails to serialize with the message `error`, after producing
/// exactly `tokens`.
#[track_caller]
pub fn assert_ser_tokens_error<T: ?Sized + Serialize>(value: &T, tokens: &[Token], error: &str) {
    let mut serializer = Serializer::new();
    match value.serialize(&mut serializer) {
        Ok(()) => panic!("value serialized successfully: {:?}", serializer.tokens()),
        Err(actual) => {
            compare_serialized(serializer.tokens(), tokens);
            assert_eq!(actual.message(), error, "serializer error message");
        }
    }
}

/// `tokens` deserialize to `value`, and all of them are read.
#[track_caller]
pub fn assert_de_tokens<'de, T>(value: &T, tokens: &'de [Token])
where
    T: Deserialize<'de> + PartialEq + Debug,
{
    let mut deserializer = Deserializer::new(tokens);
    let actual = match T::deserialize(&mut deserializer) {
        Ok(actual) => actual,
        Err(error) => panic!("tokens failed to deserialize: {}\nunread tokens: {:?}", error, deserializer.remaining()),
    };
    assert_eq!(&actual, value, "deserialized value");
    let unread = deserializer.remaining();
    if !unread.is_empty() {
        panic!("{} tokens left unread: {:?}", unread.len(), unread);
    }
}

/// `tokens` fail to deserialize as `T` with the message `error`.
#[track_caller]
pub fn assert_de_tokens_error<'de, T: Deserialize<'de>>(tokens: &'de [Token], error: &str) {
    let mut deserializer = Deserializer::new(tokens);
    match T::deserialize(&mut deserializer) {
        Ok(_) => panic!("tokens deserialized successfully: {:?}", tokens),
        Err(actual) => assert_eq!(actual.message(), error, "deserializer error message"),
    }
}

#[track_caller]
fn compare_serialized(actual: &[Token], expected: &[Token]) {
    let expected: Vec<Token> = expected.iter().map(|token| token.serialized_form()).collect();
    if actual == expected.as_slice() {
        return;
    }
    let position = actual.iter().zip(&expected).take_while(|(a, e)| a == e).count();
    panic!(
        "serialized tokens differ at position {}: expected {:?}, serialized {:?}\n  expected:   {:?}\n  serialized: {:?}",
        position,
        expected.get(position),
        actual.get(position),
        expected,
        actual
    );
}
