//! Keys of an adjacently tagged enum: the tag name, the content name, and
//! (unless unknown fields are denied) anything else.

use core::fmt;

use crate::de::{DeserializeSeed, Deserializer, Error, Visitor};

/// Not `#[non_exhaustive]`: generated code matches it without a catch-all.
#[derive(Clone, Copy, Debug, PartialEq)]
pub enum TagOrContentField {
    Tag,
    Content,
}

/// Key seed that accepts only the two names; any other key is its error.
pub struct TagOrContentFieldVisitor {
    pub tag: &'static str,
    pub content: &'static str,
}

impl TagOrContentFieldVisitor {
    // Worded as the unknown-field error, which needs a static name list
    // that the seed cannot build from its two names.
    fn unknown_key<E: Error>(&self, key: &str) -> E {
        E::custom(format_args!("unknown field `{}`, expected `{}` or `{}`", key, self.tag, self.content))
    }
}

impl<'de> DeserializeSeed<'de> for TagOrContentFieldVisitor {
    type Value = TagOrContentField;
    fn deserialize<D: Deserializer<'de>>(self, deserializer: D) -> Result<TagOrContentField, D::Error> {
        deserializer.deserialize_identifier(self)
    }
}

impl<'de> Visitor<'de> for TagOrContentFieldVisitor {
    type Value = TagOrContentField;

    fn expecting(&self, f: &mut fmt::Formatter) -> fmt::Result {
        write!(f, "`{}` or `{}`", self.tag, self.content)
    }

    fn visit_str<E: Error>(self, v: &str) -> Result<TagOrContentField, E> {
        if v == self.tag {
            Ok(TagOrContentField::Tag)
        } else if v == self.content {
            Ok(TagOrContentField::Content)
        } else {
            Err(self.unknown_key(v))
        }
    }

    fn visit_bytes<E: Error>(self, v: &[u8]) -> Result<TagOrContentField, E> {
        if v == self.tag.as_bytes() {
            Ok(TagOrContentField::Tag)
        } else if v == self.content.as_bytes() {
            Ok(TagOrContentField::Content)
        } else {
            Err(self.unknown_key(&String::from_utf8_lossy(v)))
        }
    }
}

/// Not `#[non_exhaustive]`, as above.
#[derive(Clone, Copy, Debug, PartialEq)]
pub enum TagContentOtherField {
    Tag,
    Content,
    Other,
}

/// Key seed that sorts keys into the tag, the content and everything else.
pub struct TagContentOtherFieldVisitor {
    pub tag: &'static str,
    pub content: &'static str,
}

impl<'de> DeserializeSeed<'de> for TagContentOtherFieldVisitor {
    type Value = TagContentOtherField;
    fn deserialize<D: Deserializer<'de>>(self, deserializer: D) -> Result<TagContentOtherField, D::Error> {
        deserializer.deserialize_identifier(self)
    }
}

impl<'de> Visitor<'de> for TagContentOtherFieldVisitor {
    type Value = TagContentOtherField;

    fn expecting(&self, f: &mut fmt::Formatter) -> fmt::Result {
        write!(f, "`{}`, `{}` or other ignored fields", self.tag, self.content)
    }

    fn visit_str<E: Error>(self, v: &str) -> Result<TagContentOtherField, E> {
        self.visit_bytes(v.as_bytes())
    }

    fn visit_bytes<E: Error>(self, v: &[u8]) -> Result<TagContentOtherField, E> {
        if v == self.tag.as_bytes() {
            Ok(TagContentOtherField::Tag)
        } else if v == self.content.as_bytes() {
            Ok(TagContentOtherField::Content)
        } else {
            Ok(TagContentOtherField::Other)
        }
    }

    // Keys that are not text can never name the tag or the content.
    fn visit_bool<E: Error>(self, _: bool) -> Result<TagContentOtherField, E> {
        Ok(TagContentOtherField::Other)
    }
    fn visit_i64<E: Error>(self, _: i64) -> Result<TagContentOtherField, E> {
        Ok(TagContentOtherField::Other)
    }
    fn visit_u64<E: Error>(self, _: u64) -> Result<TagContentOtherField, E> {
        Ok(TagContentOtherField::Other)
    }
    fn visit_f64<E: Error>(self, _: f64) -> Result<TagContentOtherField, E> {
        Ok(TagContentOtherField::Other)
    }
    fn visit_unit<E: Error>(self) -> Result<TagContentOtherField, E> {
        Ok(TagContentOtherField::Other)
    }
}
