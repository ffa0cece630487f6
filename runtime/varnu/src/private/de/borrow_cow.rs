//! Readers for `#[varnu(borrow)]` fields of type `Cow<str>` and
//! `Cow<[u8]>`: they borrow from the input when the format allows it and
//! own a copy otherwise.

use core::fmt;
use std::borrow::Cow;

use crate::de::{Deserializer, Error, SeqAccess, Unexpected, Visitor};

pub fn borrow_cow_str<'de: 'a, 'a, D: Deserializer<'de>>(deserializer: D) -> Result<Cow<'a, str>, D::Error> {
    deserializer.deserialize_str(CowStrVisitor)
}

pub fn borrow_cow_bytes<'de: 'a, 'a, D: Deserializer<'de>>(deserializer: D) -> Result<Cow<'a, [u8]>, D::Error> {
    deserializer.deserialize_bytes(CowBytesVisitor)
}

struct CowStrVisitor;

impl<'a> Visitor<'a> for CowStrVisitor {
    type Value = Cow<'a, str>;

    fn expecting(&self, f: &mut fmt::Formatter) -> fmt::Result {
        f.write_str("a string")
    }
    fn visit_borrowed_str<E: Error>(self, v: &'a str) -> Result<Cow<'a, str>, E> {
        Ok(Cow::Borrowed(v))
    }
    fn visit_str<E: Error>(self, v: &str) -> Result<Cow<'a, str>, E> {
        Ok(Cow::Owned(v.to_owned()))
    }
    fn visit_string<E: Error>(self, v: String) -> Result<Cow<'a, str>, E> {
        Ok(Cow::Owned(v))
    }
    fn visit_borrowed_bytes<E: Error>(self, v: &'a [u8]) -> Result<Cow<'a, str>, E> {
        match core::str::from_utf8(v) {
            Ok(s) => Ok(Cow::Borrowed(s)),
            Err(_) => Err(E::invalid_value(Unexpected::Bytes(v), &self)),
        }
    }
    fn visit_bytes<E: Error>(self, v: &[u8]) -> Result<Cow<'a, str>, E> {
        match core::str::from_utf8(v) {
            Ok(s) => Ok(Cow::Owned(s.to_owned())),
            Err(_) => Err(E::invalid_value(Unexpected::Bytes(v), &self)),
        }
    }
    fn visit_byte_buf<E: Error>(self, v: Vec<u8>) -> Result<Cow<'a, str>, E> {
        match String::from_utf8(v) {
            Ok(s) => Ok(Cow::Owned(s)),
            Err(e) => Err(E::invalid_value(Unexpected::Bytes(e.as_bytes()), &self)),
        }
    }
}

struct CowBytesVisitor;

impl<'a> Visitor<'a> for CowBytesVisitor {
    type Value = Cow<'a, [u8]>;

    fn expecting(&self, f: &mut fmt::Formatter) -> fmt::Result {
        f.write_str("a byte array")
    }
    fn visit_borrowed_bytes<E: Error>(self, v: &'a [u8]) -> Result<Cow<'a, [u8]>, E> {
        Ok(Cow::Borrowed(v))
    }
    fn visit_borrowed_str<E: Error>(self, v: &'a str) -> Result<Cow<'a, [u8]>, E> {
        Ok(Cow::Borrowed(v.as_bytes()))
    }
    fn visit_bytes<E: Error>(self, v: &[u8]) -> Result<Cow<'a, [u8]>, E> {
        Ok(Cow::Owned(v.to_vec()))
    }
    fn visit_byte_buf<E: Error>(self, v: Vec<u8>) -> Result<Cow<'a, [u8]>, E> {
        Ok(Cow::Owned(v))
    }
    fn visit_str<E: Error>(self, v: &str) -> Result<Cow<'a, [u8]>, E> {
        Ok(Cow::Owned(v.as_bytes().to_vec()))
    }
    fn visit_string<E: Error>(self, v: String) -> Result<Cow<'a, [u8]>, E> {
        Ok(Cow::Owned(v.into_bytes()))
    }
    // `[u8]` serializes as a sequence of bytes; read back, it is a copy.
    fn visit_seq<A: SeqAccess<'a>>(self, mut seq: A) -> Result<Cow<'a, [u8]>, A::Error> {
        let mut bytes = Vec::new();
        while let Some(byte) = seq.next_element::<u8>()? {
            bytes.push(byte);
        }
        Ok(Cow::Owned(bytes))
    }
}
