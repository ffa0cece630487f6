use crate::de::value::{
    BorrowedBytesDeserializer, BorrowedStrDeserializer, BytesDeserializer, StrDeserializer, U64Deserializer,
};
use crate::de::{Deserializer, Error};

/// Turns an identifier a visitor received back into a deserializer, so that
/// the catch-all newtype variant of an identifier enum can read it. `E` is
/// the visitor method's error type, which the result passes through.
///
/// The transient forms (`u64`, `&str`, `&[u8]`) hand out nothing borrowed,
/// so they serve any input lifetime `'de`: a generic catch-all field bound
/// by `T: Deserialize<'de>` can read them.
pub trait IdentifierDeserializer<'de, E: Error> {
    type Deserializer: Deserializer<'de, Error = E>;
    fn from(self) -> Self::Deserializer;
}

/// An identifier borrowed from the input for `'de`.
pub struct Borrowed<'de, T: 'de + ?Sized>(pub &'de T);

impl<'de, E: Error> IdentifierDeserializer<'de, E> for u64 {
    type Deserializer = U64Deserializer<E>;
    fn from(self) -> Self::Deserializer {
        U64Deserializer::new(self)
    }
}

impl<'de, 'a, E: Error> IdentifierDeserializer<'de, E> for &'a str {
    type Deserializer = StrDeserializer<'a, E>;
    fn from(self) -> Self::Deserializer {
        StrDeserializer::new(self)
    }
}

impl<'de, 'a, E: Error> IdentifierDeserializer<'de, E> for &'a [u8] {
    type Deserializer = BytesDeserializer<'a, E>;
    fn from(self) -> Self::Deserializer {
        BytesDeserializer::new(self)
    }
}

impl<'de, E: Error> IdentifierDeserializer<'de, E> for Borrowed<'de, str> {
    type Deserializer = BorrowedStrDeserializer<'de, E>;
    fn from(self) -> Self::Deserializer {
        BorrowedStrDeserializer::new(self.0)
    }
}

impl<'de, E: Error> IdentifierDeserializer<'de, E> for Borrowed<'de, [u8]> {
    type Deserializer = BorrowedBytesDeserializer<'de, E>;
    fn from(self) -> Self::Deserializer {
        BorrowedBytesDeserializer::new(self.0)
    }
}
