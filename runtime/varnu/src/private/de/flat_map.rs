use core::marker::PhantomData;

use super::content::Content;
use super::content_de::{ContentDeserializer, EnumDeserializer};
use crate::de::{DeserializeSeed, Deserializer, Error, MapAccess, Visitor};

/// The entries of a map that no named field claimed, read by a flattened
/// field. Every entry handed out is taken (left `None`), so a later
/// flattened field and the unknown-field check see only what is left.
pub struct FlatMapDeserializer<'a, 'de: 'a, E>(
    pub &'a mut Vec<Option<(Content<'de>, Content<'de>)>>,
    pub PhantomData<E>,
);

impl<'a, 'de, E: Error> FlatMapDeserializer<'a, 'de, E> {
    fn has_entries(&self) -> bool {
        self.0.iter().any(Option::is_some)
    }

    fn cannot_flatten(what: &str) -> E {
        E::custom(format_args!("can only flatten structs and maps (got {})", what))
    }
}

macro_rules! cannot_flatten {
    ($($method:ident => $what:literal,)*) => {$(
        fn $method<V: Visitor<'de>>(self, _visitor: V) -> Result<V::Value, E> {
            Err(Self::cannot_flatten($what))
        }
    )*};
}

impl<'a, 'de, E: Error> Deserializer<'de> for FlatMapDeserializer<'a, 'de, E> {
    type Error = E;

    fn deserialize_any<V: Visitor<'de>>(self, visitor: V) -> Result<V::Value, E> {
        self.deserialize_map(visitor)
    }

    // A map takes every entry that is left.
    fn deserialize_map<V: Visitor<'de>>(self, visitor: V) -> Result<V::Value, E> {
        visitor.visit_map(FlatMapAccess { entries: self.0, next: 0, fields: None, value: None, err: PhantomData })
    }

    // A struct takes only the entries named by its fields.
    fn deserialize_struct<V: Visitor<'de>>(
        self,
        _name: &'static str,
        fields: &'static [&'static str],
        visitor: V,
    ) -> Result<V::Value, E> {
        visitor.visit_map(FlatMapAccess {
            entries: self.0,
            next: 0,
            fields: Some(fields),
            value: None,
            err: PhantomData,
        })
    }

    fn deserialize_option<V: Visitor<'de>>(self, visitor: V) -> Result<V::Value, E> {
        if self.has_entries() {
            visitor.visit_some(self)
        } else {
            visitor.visit_none()
        }
    }

    fn deserialize_newtype_struct<V: Visitor<'de>>(self, _name: &'static str, visitor: V) -> Result<V::Value, E> {
        visitor.visit_newtype_struct(self)
    }

    fn deserialize_unit<V: Visitor<'de>>(self, visitor: V) -> Result<V::Value, E> {
        visitor.visit_unit()
    }

    fn deserialize_unit_struct<V: Visitor<'de>>(self, _name: &'static str, visitor: V) -> Result<V::Value, E> {
        visitor.visit_unit()
    }

    // A flattened externally tagged enum is the first entry whose key names
    // one of its variants.
    fn deserialize_enum<V: Visitor<'de>>(
        self,
        name: &'static str,
        variants: &'static [&'static str],
        visitor: V,
    ) -> Result<V::Value, E> {
        for slot in self.0.iter_mut() {
            let names_variant = match slot {
                Some((key, _)) => key.as_str().is_some_and(|key| variants.contains(&key)),
                None => false,
            };
            if names_variant {
                let (key, value) = slot.take().expect("checked above");
                return visitor.visit_enum(EnumDeserializer::new(key, Some(value)));
            }
        }
        Err(E::custom(format_args!("no variant of enum {} found in flattened data", name)))
    }

    fn deserialize_ignored_any<V: Visitor<'de>>(self, visitor: V) -> Result<V::Value, E> {
        visitor.visit_unit()
    }

    fn deserialize_identifier<V: Visitor<'de>>(self, _visitor: V) -> Result<V::Value, E> {
        Err(Self::cannot_flatten("an identifier"))
    }

    fn deserialize_tuple<V: Visitor<'de>>(self, _len: usize, _visitor: V) -> Result<V::Value, E> {
        Err(Self::cannot_flatten("a tuple"))
    }

    fn deserialize_tuple_struct<V: Visitor<'de>>(
        self,
        _name: &'static str,
        _len: usize,
        _visitor: V,
    ) -> Result<V::Value, E> {
        Err(Self::cannot_flatten("a tuple struct"))
    }

    cannot_flatten! {
        deserialize_bool => "a boolean",
        deserialize_i8 => "an integer",
        deserialize_i16 => "an integer",
        deserialize_i32 => "an integer",
        deserialize_i64 => "an integer",
        deserialize_u8 => "an integer",
        deserialize_u16 => "an integer",
        deserialize_u32 => "an integer",
        deserialize_u64 => "an integer",
        deserialize_f32 => "a float",
        deserialize_f64 => "a float",
        deserialize_char => "a character",
        deserialize_str => "a string",
        deserialize_string => "a string",
        deserialize_bytes => "bytes",
        deserialize_byte_buf => "bytes",
        deserialize_seq => "a sequence",
    }
}

struct FlatMapAccess<'a, 'de: 'a, E> {
    entries: &'a mut Vec<Option<(Content<'de>, Content<'de>)>>,
    next: usize,
    fields: Option<&'static [&'static str]>,
    value: Option<Content<'de>>,
    err: PhantomData<E>,
}

impl<'a, 'de, E> FlatMapAccess<'a, 'de, E> {
    fn wanted(&self, key: &Content<'de>) -> bool {
        match self.fields {
            None => true,
            Some(fields) => key.as_str().is_some_and(|key| fields.contains(&key)),
        }
    }
}

impl<'a, 'de, E: Error> MapAccess<'de> for FlatMapAccess<'a, 'de, E> {
    type Error = E;

    fn next_key_seed<K: DeserializeSeed<'de>>(&mut self, seed: K) -> Result<Option<K::Value>, E> {
        while self.next < self.entries.len() {
            let index = self.next;
            self.next += 1;
            let wanted = match &self.entries[index] {
                Some((key, _)) => self.wanted(key),
                None => false,
            };
            if wanted {
                let (key, value) = self.entries[index].take().expect("checked above");
                self.value = Some(value);
                return seed.deserialize(ContentDeserializer::new(key)).map(Some);
            }
        }
        Ok(None)
    }

    fn next_value_seed<V: DeserializeSeed<'de>>(&mut self, seed: V) -> Result<V::Value, E> {
        match self.value.take() {
            Some(value) => seed.deserialize(ContentDeserializer::new(value)),
            None => Err(E::custom("a map value was read before its key")),
        }
    }
}
