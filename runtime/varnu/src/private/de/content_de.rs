use core::marker::PhantomData;

use super::content::Content;
use super::content_ref_de::ContentRefDeserializer;
use crate::de::{
    Deserialize, DeserializeSeed, Deserializer, EnumAccess, Error, MapAccess, SeqAccess, Unexpected, VariantAccess,
    Visitor,
};

/// Replays owned buffered content to any visitor; `E` is the error type of
/// the caller, so errors pass through `try!` unchanged.
pub struct ContentDeserializer<'de, E> {
    content: Content<'de>,
    err: PhantomData<E>,
}

impl<'de, E> ContentDeserializer<'de, E> {
    pub fn new(content: Content<'de>) -> Self {
        ContentDeserializer { content, err: PhantomData }
    }
}

/// Buffered content by value or by reference, as the element type of the
/// access objects below.
pub(crate) trait ContentItem<'de, E> {
    type Deserializer: Deserializer<'de, Error = E>;
    fn into_deserializer(self) -> Self::Deserializer;
}

impl<'de, E: Error> ContentItem<'de, E> for Content<'de> {
    type Deserializer = ContentDeserializer<'de, E>;
    fn into_deserializer(self) -> Self::Deserializer {
        ContentDeserializer::new(self)
    }
}

impl<'a, 'de, E: Error> ContentItem<'de, E> for &'a Content<'de> {
    type Deserializer = ContentRefDeserializer<'a, 'de, E>;
    fn into_deserializer(self) -> Self::Deserializer {
        ContentRefDeserializer::new(self)
    }
}

/// A key-value pair of buffered content, owned or borrowed.
pub(crate) trait ContentPair<'de, E> {
    type Item: ContentItem<'de, E>;
    fn split(self) -> (Self::Item, Self::Item);
}

impl<'de, E: Error> ContentPair<'de, E> for (Content<'de>, Content<'de>) {
    type Item = Content<'de>;
    fn split(self) -> (Content<'de>, Content<'de>) {
        self
    }
}

impl<'a, 'de, E: Error> ContentPair<'de, E> for &'a (Content<'de>, Content<'de>) {
    type Item = &'a Content<'de>;
    fn split(self) -> (&'a Content<'de>, &'a Content<'de>) {
        (&self.0, &self.1)
    }
}

/// Reads a buffered sequence. The caller checks with `end` that the visitor
/// took every element.
pub(crate) struct SeqDeserializer<I, E> {
    iter: I,
    count: usize,
    err: PhantomData<E>,
}

impl<I: ExactSizeIterator, E: Error> SeqDeserializer<I, E> {
    pub(crate) fn new(iter: I) -> Self {
        SeqDeserializer { iter, count: 0, err: PhantomData }
    }

    pub(crate) fn end(self) -> Result<(), E> {
        let remaining = self.iter.len();
        if remaining == 0 {
            Ok(())
        } else {
            Err(E::invalid_length(self.count + remaining, &ExpectedInSeq(self.count)))
        }
    }
}

struct ExpectedInSeq(usize);

impl crate::de::Expected for ExpectedInSeq {
    fn fmt(&self, f: &mut core::fmt::Formatter) -> core::fmt::Result {
        if self.0 == 1 {
            f.write_str("1 element in sequence")
        } else {
            write!(f, "{} elements in sequence", self.0)
        }
    }
}

impl<'de, I, E> SeqAccess<'de> for SeqDeserializer<I, E>
where
    I: ExactSizeIterator,
    I::Item: ContentItem<'de, E>,
    E: Error,
{
    type Error = E;

    fn next_element_seed<T: DeserializeSeed<'de>>(&mut self, seed: T) -> Result<Option<T::Value>, E> {
        match self.iter.next() {
            Some(item) => {
                self.count += 1;
                seed.deserialize(item.into_deserializer()).map(Some)
            }
            None => Ok(None),
        }
    }

    fn size_hint(&self) -> Option<usize> {
        Some(self.iter.len())
    }
}

/// Reads a buffered map, entry by entry.
pub(crate) struct MapDeserializer<'de, I, E>
where
    I: Iterator,
    I::Item: ContentPair<'de, E>,
{
    iter: I,
    value: Option<<I::Item as ContentPair<'de, E>>::Item>,
    err: PhantomData<E>,
}

impl<'de, I, E> MapDeserializer<'de, I, E>
where
    I: ExactSizeIterator,
    I::Item: ContentPair<'de, E>,
    E: Error,
{
    pub(crate) fn new(iter: I) -> Self {
        MapDeserializer { iter, value: None, err: PhantomData }
    }

    pub(crate) fn end(self) -> Result<(), E> {
        match self.iter.len() {
            0 => Ok(()),
            remaining => Err(E::custom(format_args!("{} map entries were left unread", remaining))),
        }
    }
}

impl<'de, I, E> MapAccess<'de> for MapDeserializer<'de, I, E>
where
    I: ExactSizeIterator,
    I::Item: ContentPair<'de, E>,
    E: Error,
{
    type Error = E;

    fn next_key_seed<K: DeserializeSeed<'de>>(&mut self, seed: K) -> Result<Option<K::Value>, E> {
        match self.iter.next() {
            Some(pair) => {
                let (key, value) = pair.split();
                self.value = Some(value);
                seed.deserialize(key.into_deserializer()).map(Some)
            }
            None => Ok(None),
        }
    }

    fn next_value_seed<V: DeserializeSeed<'de>>(&mut self, seed: V) -> Result<V::Value, E> {
        match self.value.take() {
            Some(value) => seed.deserialize(value.into_deserializer()),
            None => Err(E::custom("a map value was read before its key")),
        }
    }

    fn size_hint(&self) -> Option<usize> {
        Some(self.iter.len())
    }
}

/// An externally tagged enum in buffered form: the variant name, and the
/// content unless it is a unit variant given as a bare string.
pub(crate) struct EnumDeserializer<C, E> {
    variant: C,
    value: Option<C>,
    err: PhantomData<E>,
}

impl<C, E> EnumDeserializer<C, E> {
    pub(crate) fn new(variant: C, value: Option<C>) -> Self {
        EnumDeserializer { variant, value, err: PhantomData }
    }
}

impl<'de, C: ContentItem<'de, E>, E: Error> EnumAccess<'de> for EnumDeserializer<C, E> {
    type Error = E;
    type Variant = VariantDeserializer<C, E>;

    fn variant_seed<V: DeserializeSeed<'de>>(self, seed: V) -> Result<(V::Value, Self::Variant), E> {
        let variant = seed.deserialize(self.variant.into_deserializer())?;
        Ok((variant, VariantDeserializer { value: self.value, err: PhantomData }))
    }
}

pub(crate) struct VariantDeserializer<C, E> {
    value: Option<C>,
    err: PhantomData<E>,
}

impl<'de, C: ContentItem<'de, E>, E: Error> VariantAccess<'de> for VariantDeserializer<C, E> {
    type Error = E;

    fn unit_variant(self) -> Result<(), E> {
        match self.value {
            Some(value) => <()>::deserialize(value.into_deserializer()),
            None => Ok(()),
        }
    }

    fn newtype_variant_seed<T: DeserializeSeed<'de>>(self, seed: T) -> Result<T::Value, E> {
        match self.value {
            Some(value) => seed.deserialize(value.into_deserializer()),
            None => Err(E::invalid_type(Unexpected::UnitVariant, &"newtype variant")),
        }
    }

    fn tuple_variant<V: Visitor<'de>>(self, len: usize, visitor: V) -> Result<V::Value, E> {
        match self.value {
            Some(value) => value.into_deserializer().deserialize_tuple(len, visitor),
            None => Err(E::invalid_type(Unexpected::UnitVariant, &"tuple variant")),
        }
    }

    fn struct_variant<V: Visitor<'de>>(self, fields: &'static [&'static str], visitor: V) -> Result<V::Value, E> {
        match self.value {
            Some(value) => value.into_deserializer().deserialize_struct("", fields, visitor),
            None => Err(E::invalid_type(Unexpected::UnitVariant, &"struct variant")),
        }
    }
}

impl<'de, E: Error> ContentDeserializer<'de, E> {
    fn invalid_type(self, exp: &dyn crate::de::Expected) -> E {
        E::invalid_type(self.content.unexpected(), exp)
    }
}

impl<'de, E: Error> Deserializer<'de> for ContentDeserializer<'de, E> {
    type Error = E;

    fn deserialize_any<V: Visitor<'de>>(self, visitor: V) -> Result<V::Value, E> {
        match self.content {
            Content::Bool(v) => visitor.visit_bool(v),
            Content::U8(v) => visitor.visit_u8(v),
            Content::U16(v) => visitor.visit_u16(v),
            Content::U32(v) => visitor.visit_u32(v),
            Content::U64(v) => visitor.visit_u64(v),
            Content::I8(v) => visitor.visit_i8(v),
            Content::I16(v) => visitor.visit_i16(v),
            Content::I32(v) => visitor.visit_i32(v),
            Content::I64(v) => visitor.visit_i64(v),
            Content::F32(v) => visitor.visit_f32(v),
            Content::F64(v) => visitor.visit_f64(v),
            Content::Char(v) => visitor.visit_char(v),
            Content::String(v) => visitor.visit_string(v),
            Content::Str(v) => visitor.visit_borrowed_str(v),
            Content::ByteBuf(v) => visitor.visit_byte_buf(v),
            Content::Bytes(v) => visitor.visit_borrowed_bytes(v),
            Content::None => visitor.visit_none(),
            Content::Some(v) => visitor.visit_some(ContentDeserializer::new(*v)),
            Content::Unit => visitor.visit_unit(),
            Content::Newtype(v) => visitor.visit_newtype_struct(ContentDeserializer::new(*v)),
            Content::Seq(v) => {
                let mut seq = SeqDeserializer::new(v.into_iter());
                let value = visitor.visit_seq(&mut seq)?;
                seq.end()?;
                Ok(value)
            }
            Content::Map(v) => {
                let mut map = MapDeserializer::new(v.into_iter());
                let value = visitor.visit_map(&mut map)?;
                map.end()?;
                Ok(value)
            }
        }
    }

    fn deserialize_option<V: Visitor<'de>>(self, visitor: V) -> Result<V::Value, E> {
        match self.content {
            Content::None => visitor.visit_none(),
            Content::Some(v) => visitor.visit_some(ContentDeserializer::new(*v)),
            Content::Unit => visitor.visit_unit(),
            _ => visitor.visit_some(self),
        }
    }

    // A unit struct inside an internally tagged newtype variant is left as
    // an empty map once the tag is taken out.
    fn deserialize_unit<V: Visitor<'de>>(self, visitor: V) -> Result<V::Value, E> {
        match self.content {
            Content::Map(ref v) if v.is_empty() => visitor.visit_unit(),
            _ => self.deserialize_any(visitor),
        }
    }

    fn deserialize_unit_struct<V: Visitor<'de>>(self, _name: &'static str, visitor: V) -> Result<V::Value, E> {
        self.deserialize_unit(visitor)
    }

    fn deserialize_newtype_struct<V: Visitor<'de>>(self, _name: &'static str, visitor: V) -> Result<V::Value, E> {
        match self.content {
            Content::Newtype(v) => visitor.visit_newtype_struct(ContentDeserializer::new(*v)),
            _ => visitor.visit_newtype_struct(self),
        }
    }

    fn deserialize_enum<V: Visitor<'de>>(
        self,
        _name: &'static str,
        _variants: &'static [&'static str],
        visitor: V,
    ) -> Result<V::Value, E> {
        match self.content {
            Content::String(_) | Content::Str(_) => visitor.visit_enum(EnumDeserializer::new(self.content, None)),
            Content::Map(mut entries) => {
                if entries.len() != 1 {
                    return Err(E::invalid_value(Unexpected::Map, &"map with a single key"));
                }
                let (variant, value) = entries.pop().expect("one entry");
                visitor.visit_enum(EnumDeserializer::new(variant, Some(value)))
            }
            _ => Err(self.invalid_type(&"string or map")),
        }
    }

    fn deserialize_ignored_any<V: Visitor<'de>>(self, visitor: V) -> Result<V::Value, E> {
        drop(self);
        visitor.visit_unit()
    }

    crate::forward_to_deserialize_any_method! {
        deserialize_bool deserialize_i8 deserialize_i16 deserialize_i32 deserialize_i64
        deserialize_u8 deserialize_u16 deserialize_u32 deserialize_u64
        deserialize_f32 deserialize_f64 deserialize_char deserialize_str deserialize_string
        deserialize_bytes deserialize_byte_buf deserialize_seq deserialize_tuple
        deserialize_tuple_struct deserialize_map deserialize_struct deserialize_identifier
    }
}
