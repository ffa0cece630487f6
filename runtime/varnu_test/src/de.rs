use varnu::de::value::BorrowedStrDeserializer;
use varnu::de::{DeserializeSeed, EnumAccess, Error as _, MapAccess, SeqAccess, Unexpected, VariantAccess, Visitor};

use crate::error::Error;
use crate::token::Token;

/// Reads a value back from tokens. Besides answering each request with the
/// matching tokens, it answers `deserialize_any` from the tokens alone, as
/// a self-describing format would; an enum variant then shows itself as
/// its name (unit variant) or as a map of one entry from its name to its
/// content.
///
/// Names and lengths in the markers must match what the caller asks for,
/// and every compound must be read up to its end token.
#[derive(Debug)]
pub struct Deserializer<'de> {
    tokens: &'de [Token],
}

impl<'de> Deserializer<'de> {
    pub fn new(tokens: &'de [Token]) -> Self {
        Deserializer { tokens }
    }

    /// The tokens not read yet.
    pub fn remaining(&self) -> &'de [Token] {
        self.tokens
    }

    fn peek(&self) -> Option<Token> {
        self.tokens.first().copied()
    }

    fn next_token(&mut self) -> Result<Token, Error> {
        match self.tokens.split_first() {
            Some((first, rest)) => {
                self.tokens = rest;
                Ok(*first)
            }
            None => Err(Error::custom("ran out of tokens")),
        }
    }

    fn expect_end(&mut self, end: Token) -> Result<(), Error> {
        match self.next_token() {
            Ok(token) if token == end => Ok(()),
            Ok(token) => {
                Err(Error::custom(format_args!("expected {:?} after the last element read, found {:?}", end, token)))
            }
            Err(_) => Err(Error::custom(format_args!("ran out of tokens before {:?}", end))),
        }
    }

    fn visit_compound<V: Visitor<'de>>(
        &mut self,
        len: Option<usize>,
        end: Token,
        is_map: bool,
        visitor: V,
    ) -> Result<V::Value, Error> {
        let value = if is_map {
            visitor.visit_map(Compound { de: self, len, end })?
        } else {
            visitor.visit_seq(Compound { de: self, len, end })?
        };
        self.expect_end(end)?;
        Ok(value)
    }
}

fn name_mismatch(asked: &str, token: Token) -> Error {
    Error::custom(format_args!("the code asked for `{}`, but the tokens have {:?}", asked, token))
}

fn length_mismatch(asked: usize, token: Token) -> Error {
    Error::custom(format_args!("the code asked for length {}, but the tokens have {:?}", asked, token))
}

impl<'de, 'a> varnu::Deserializer<'de> for &'a mut Deserializer<'de> {
    type Error = Error;

    fn deserialize_any<V: Visitor<'de>>(self, visitor: V) -> Result<V::Value, Error> {
        let token = self.next_token()?;
        match token {
            Token::Bool(v) => visitor.visit_bool(v),
            Token::I8(v) => visitor.visit_i8(v),
            Token::I16(v) => visitor.visit_i16(v),
            Token::I32(v) => visitor.visit_i32(v),
            Token::I64(v) => visitor.visit_i64(v),
            Token::U8(v) => visitor.visit_u8(v),
            Token::U16(v) => visitor.visit_u16(v),
            Token::U32(v) => visitor.visit_u32(v),
            Token::U64(v) => visitor.visit_u64(v),
            Token::F32(v) => visitor.visit_f32(v),
            Token::F64(v) => visitor.visit_f64(v),
            Token::Char(v) => visitor.visit_char(v),
            Token::Str(v) => visitor.visit_str(v),
            Token::BorrowedStr(v) => visitor.visit_borrowed_str(v),
            Token::String(v) => visitor.visit_string(v.to_owned()),
            Token::Bytes(v) => visitor.visit_bytes(v),
            Token::BorrowedBytes(v) => visitor.visit_borrowed_bytes(v),
            Token::ByteBuf(v) => visitor.visit_byte_buf(v.to_vec()),
            Token::None => visitor.visit_none(),
            Token::Some => visitor.visit_some(self),
            Token::Unit | Token::UnitStruct { .. } => visitor.visit_unit(),
            Token::NewtypeStruct { .. } => visitor.visit_newtype_struct(self),
            Token::Seq { len } => self.visit_compound(len, Token::SeqEnd, false, visitor),
            Token::Tuple { len } => self.visit_compound(Some(len), Token::TupleEnd, false, visitor),
            Token::TupleStruct { len, .. } => self.visit_compound(Some(len), Token::TupleStructEnd, false, visitor),
            Token::Map { len } => self.visit_compound(len, Token::MapEnd, true, visitor),
            Token::Struct { len, .. } => self.visit_compound(Some(len), Token::StructEnd, true, visitor),
            Token::UnitVariant { variant, .. } => visitor.visit_borrowed_str(variant),
            Token::NewtypeVariant { variant, .. } => {
                visitor.visit_map(VariantAsMap { de: self, variant: Some(variant), body: Body::Newtype })
            }
            Token::TupleVariant { variant, len, .. } => visitor.visit_map(VariantAsMap {
                de: self,
                variant: Some(variant),
                body: Body::Compound(Some(len), Token::TupleVariantEnd, false),
            }),
            Token::StructVariant { variant, len, .. } => visitor.visit_map(VariantAsMap {
                de: self,
                variant: Some(variant),
                body: Body::Compound(Some(len), Token::StructVariantEnd, true),
            }),
            Token::Enum { .. } => visitor.visit_map(EnumAsMap { de: self, entry_read: false }),
            Token::SeqEnd
            | Token::TupleEnd
            | Token::TupleStructEnd
            | Token::TupleVariantEnd
            | Token::MapEnd
            | Token::StructEnd
            | Token::StructVariantEnd => Err(Error::custom(format_args!("unexpected {:?}", token))),
        }
    }

    fn deserialize_option<V: Visitor<'de>>(self, visitor: V) -> Result<V::Value, Error> {
        match self.peek() {
            Some(Token::None) => {
                self.next_token()?;
                visitor.visit_none()
            }
            Some(Token::Some) => {
                self.next_token()?;
                visitor.visit_some(self)
            }
            _ => self.deserialize_any(visitor),
        }
    }

    fn deserialize_unit_struct<V: Visitor<'de>>(self, name: &'static str, visitor: V) -> Result<V::Value, Error> {
        match self.peek() {
            Some(token @ Token::UnitStruct { name: n }) if n != name => Err(name_mismatch(name, token)),
            _ => self.deserialize_any(visitor),
        }
    }

    fn deserialize_newtype_struct<V: Visitor<'de>>(self, name: &'static str, visitor: V) -> Result<V::Value, Error> {
        match self.peek() {
            Some(token @ Token::NewtypeStruct { name: n }) => {
                if n != name {
                    return Err(name_mismatch(name, token));
                }
                self.next_token()?;
                visitor.visit_newtype_struct(self)
            }
            _ => self.deserialize_any(visitor),
        }
    }

    fn deserialize_tuple<V: Visitor<'de>>(self, len: usize, visitor: V) -> Result<V::Value, Error> {
        match self.peek() {
            Some(token @ Token::Tuple { len: l }) if l != len => Err(length_mismatch(len, token)),
            _ => self.deserialize_any(visitor),
        }
    }

    fn deserialize_tuple_struct<V: Visitor<'de>>(
        self,
        name: &'static str,
        len: usize,
        visitor: V,
    ) -> Result<V::Value, Error> {
        match self.peek() {
            Some(token @ Token::TupleStruct { name: n, len: l }) => {
                if n != name {
                    Err(name_mismatch(name, token))
                } else if l != len {
                    Err(length_mismatch(len, token))
                } else {
                    self.deserialize_any(visitor)
                }
            }
            _ => self.deserialize_any(visitor),
        }
    }

    fn deserialize_struct<V: Visitor<'de>>(
        self,
        name: &'static str,
        _fields: &'static [&'static str],
        visitor: V,
    ) -> Result<V::Value, Error> {
        match self.peek() {
            Some(token @ Token::Struct { name: n, .. }) if n != name => Err(name_mismatch(name, token)),
            _ => self.deserialize_any(visitor),
        }
    }

    fn deserialize_enum<V: Visitor<'de>>(
        self,
        name: &'static str,
        _variants: &'static [&'static str],
        visitor: V,
    ) -> Result<V::Value, Error> {
        let token = match self.peek() {
            Some(token) => token,
            None => return self.deserialize_any(visitor),
        };
        let (n, variant, kind) = match token {
            Token::UnitVariant { name, variant } => (name, variant, VariantKind::Unit),
            Token::NewtypeVariant { name, variant } => (name, variant, VariantKind::Newtype),
            Token::TupleVariant { name, variant, len } => (name, variant, VariantKind::Tuple(len)),
            Token::StructVariant { name, variant, len } => (name, variant, VariantKind::Struct(len)),
            Token::Enum { name: n } => {
                if n != name {
                    return Err(name_mismatch(name, token));
                }
                self.next_token()?;
                return visitor.visit_enum(EnumMarker { de: self });
            }
            _ => return self.deserialize_any(visitor),
        };
        if n != name {
            return Err(name_mismatch(name, token));
        }
        self.next_token()?;
        visitor.visit_enum(VariantTokens { de: self, variant, kind })
    }

    varnu::forward_to_deserialize_any_method! {
        deserialize_bool deserialize_i8 deserialize_i16 deserialize_i32 deserialize_i64
        deserialize_u8 deserialize_u16 deserialize_u32 deserialize_u64
        deserialize_f32 deserialize_f64 deserialize_char deserialize_str deserialize_string
        deserialize_bytes deserialize_byte_buf deserialize_unit deserialize_seq
        deserialize_map deserialize_identifier deserialize_ignored_any
    }
}

/// The elements of a sequence or the entries of a map, up to `end`.
struct Compound<'a, 'de: 'a> {
    de: &'a mut Deserializer<'de>,
    len: Option<usize>,
    end: Token,
}

impl<'a, 'de> Compound<'a, 'de> {
    fn at_end(&self) -> bool {
        self.de.peek() == Some(self.end)
    }
}

impl<'a, 'de> SeqAccess<'de> for Compound<'a, 'de> {
    type Error = Error;

    fn next_element_seed<T: DeserializeSeed<'de>>(&mut self, seed: T) -> Result<Option<T::Value>, Error> {
        if self.at_end() {
            return Ok(None);
        }
        seed.deserialize(&mut *self.de).map(Some)
    }

    fn size_hint(&self) -> Option<usize> {
        self.len
    }
}

impl<'a, 'de> MapAccess<'de> for Compound<'a, 'de> {
    type Error = Error;

    fn next_key_seed<K: DeserializeSeed<'de>>(&mut self, seed: K) -> Result<Option<K::Value>, Error> {
        if self.at_end() {
            return Ok(None);
        }
        seed.deserialize(&mut *self.de).map(Some)
    }

    fn next_value_seed<V: DeserializeSeed<'de>>(&mut self, seed: V) -> Result<V::Value, Error> {
        seed.deserialize(&mut *self.de)
    }

    fn size_hint(&self) -> Option<usize> {
        self.len
    }
}

#[derive(Clone, Copy)]
enum VariantKind {
    Unit,
    Newtype,
    Tuple(usize),
    Struct(usize),
}

impl VariantKind {
    fn unexpected(self) -> Unexpected<'static> {
        match self {
            VariantKind::Unit => Unexpected::UnitVariant,
            VariantKind::Newtype => Unexpected::NewtypeVariant,
            VariantKind::Tuple(_) => Unexpected::TupleVariant,
            VariantKind::Struct(_) => Unexpected::StructVariant,
        }
    }
}

/// An enum read from a variant token (already consumed).
struct VariantTokens<'a, 'de: 'a> {
    de: &'a mut Deserializer<'de>,
    variant: &'static str,
    kind: VariantKind,
}

impl<'a, 'de> EnumAccess<'de> for VariantTokens<'a, 'de> {
    type Error = Error;
    type Variant = Self;

    fn variant_seed<V: DeserializeSeed<'de>>(self, seed: V) -> Result<(V::Value, Self), Error> {
        let variant = seed.deserialize(BorrowedStrDeserializer::<Error>::new(self.variant))?;
        Ok((variant, self))
    }
}

impl<'a, 'de> VariantAccess<'de> for VariantTokens<'a, 'de> {
    type Error = Error;

    fn unit_variant(self) -> Result<(), Error> {
        match self.kind {
            VariantKind::Unit => Ok(()),
            kind => Err(Error::invalid_type(kind.unexpected(), &"unit variant")),
        }
    }

    // A struct variant's fields also read as one map value, as in a
    // self-describing format: the derive reads every struct variant of an
    // enum with a flattened field this way.
    fn newtype_variant_seed<T: DeserializeSeed<'de>>(self, seed: T) -> Result<T::Value, Error> {
        match self.kind {
            VariantKind::Newtype => seed.deserialize(self.de),
            VariantKind::Struct(len) => seed.deserialize(CompoundBody {
                de: self.de,
                len: Some(len),
                end: Token::StructVariantEnd,
                is_map: true,
            }),
            kind => Err(Error::invalid_type(kind.unexpected(), &"newtype variant")),
        }
    }

    fn tuple_variant<V: Visitor<'de>>(self, len: usize, visitor: V) -> Result<V::Value, Error> {
        match self.kind {
            VariantKind::Tuple(l) if l != len => Err(Error::custom(format_args!(
                "the code asked for a tuple variant of length {}, but the tokens have length {}",
                len, l
            ))),
            VariantKind::Tuple(l) => self.de.visit_compound(Some(l), Token::TupleVariantEnd, false, visitor),
            kind => Err(Error::invalid_type(kind.unexpected(), &"tuple variant")),
        }
    }

    fn struct_variant<V: Visitor<'de>>(self, _fields: &'static [&'static str], visitor: V) -> Result<V::Value, Error> {
        match self.kind {
            VariantKind::Struct(l) => self.de.visit_compound(Some(l), Token::StructVariantEnd, true, visitor),
            kind => Err(Error::invalid_type(kind.unexpected(), &"struct variant")),
        }
    }
}

/// An enum after `Token::Enum`: the variant identifier, then the content.
struct EnumMarker<'a, 'de: 'a> {
    de: &'a mut Deserializer<'de>,
}

impl<'a, 'de> EnumAccess<'de> for EnumMarker<'a, 'de> {
    type Error = Error;
    type Variant = Self;

    fn variant_seed<V: DeserializeSeed<'de>>(self, seed: V) -> Result<(V::Value, Self), Error> {
        let variant = seed.deserialize(&mut *self.de)?;
        Ok((variant, self))
    }
}

impl<'a, 'de> VariantAccess<'de> for EnumMarker<'a, 'de> {
    type Error = Error;

    fn unit_variant(self) -> Result<(), Error> {
        varnu::Deserialize::deserialize(self.de)
    }

    fn newtype_variant_seed<T: DeserializeSeed<'de>>(self, seed: T) -> Result<T::Value, Error> {
        seed.deserialize(self.de)
    }

    fn tuple_variant<V: Visitor<'de>>(self, len: usize, visitor: V) -> Result<V::Value, Error> {
        varnu::Deserializer::deserialize_tuple(self.de, len, visitor)
    }

    fn struct_variant<V: Visitor<'de>>(self, _fields: &'static [&'static str], visitor: V) -> Result<V::Value, Error> {
        varnu::Deserializer::deserialize_map(self.de, visitor)
    }
}

enum Body {
    Newtype,
    Compound(Option<usize>, Token, bool),
}

/// A variant token read through `deserialize_any`: a map with the single
/// entry `variant: content`.
struct VariantAsMap<'a, 'de: 'a> {
    de: &'a mut Deserializer<'de>,
    variant: Option<&'static str>,
    body: Body,
}

impl<'a, 'de> MapAccess<'de> for VariantAsMap<'a, 'de> {
    type Error = Error;

    fn next_key_seed<K: DeserializeSeed<'de>>(&mut self, seed: K) -> Result<Option<K::Value>, Error> {
        match self.variant.take() {
            Some(variant) => seed.deserialize(BorrowedStrDeserializer::<Error>::new(variant)).map(Some),
            None => Ok(None),
        }
    }

    fn next_value_seed<V: DeserializeSeed<'de>>(&mut self, seed: V) -> Result<V::Value, Error> {
        match self.body {
            Body::Newtype => seed.deserialize(&mut *self.de),
            Body::Compound(len, end, is_map) => seed.deserialize(CompoundBody { de: &mut *self.de, len, end, is_map }),
        }
    }

    fn size_hint(&self) -> Option<usize> {
        Some(1)
    }
}

/// The fields of a tuple or struct variant as one value.
struct CompoundBody<'a, 'de: 'a> {
    de: &'a mut Deserializer<'de>,
    len: Option<usize>,
    end: Token,
    is_map: bool,
}

impl<'a, 'de> varnu::Deserializer<'de> for CompoundBody<'a, 'de> {
    type Error = Error;

    fn deserialize_any<V: Visitor<'de>>(self, visitor: V) -> Result<V::Value, Error> {
        self.de.visit_compound(self.len, self.end, self.is_map, visitor)
    }

    varnu::forward_to_deserialize_any_method! {
        deserialize_bool deserialize_i8 deserialize_i16 deserialize_i32 deserialize_i64
        deserialize_u8 deserialize_u16 deserialize_u32 deserialize_u64
        deserialize_f32 deserialize_f64 deserialize_char deserialize_str deserialize_string
        deserialize_bytes deserialize_byte_buf deserialize_option deserialize_unit
        deserialize_unit_struct deserialize_newtype_struct deserialize_seq deserialize_tuple
        deserialize_tuple_struct deserialize_map deserialize_struct deserialize_enum
        deserialize_identifier deserialize_ignored_any
    }
}

/// `Token::Enum` read through `deserialize_any`: a map with one entry, the
/// next value as key and the one after as value.
struct EnumAsMap<'a, 'de: 'a> {
    de: &'a mut Deserializer<'de>,
    entry_read: bool,
}

impl<'a, 'de> MapAccess<'de> for EnumAsMap<'a, 'de> {
    type Error = Error;

    fn next_key_seed<K: DeserializeSeed<'de>>(&mut self, seed: K) -> Result<Option<K::Value>, Error> {
        if self.entry_read {
            return Ok(None);
        }
        self.entry_read = true;
        seed.deserialize(&mut *self.de).map(Some)
    }

    fn next_value_seed<V: DeserializeSeed<'de>>(&mut self, seed: V) -> Result<V::Value, Error> {
        seed.deserialize(&mut *self.de)
    }

    fn size_hint(&self) -> Option<usize> {
        Some(1)
    }
}
