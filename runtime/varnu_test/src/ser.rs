use varnu::ser::{
    Serialize, SerializeMap, SerializeSeq, SerializeStruct, SerializeStructVariant, SerializeTuple,
    SerializeTupleStruct, SerializeTupleVariant,
};

use crate::error::Error;
use crate::token::Token;

/// Records every call as a `Token`. Tokens hold `&'static` text, so the
/// strings and bytes of serialized values are leaked; this is a test
/// format, meant for short-lived test processes.
#[derive(Debug, Default)]
pub struct Serializer {
    tokens: Vec<Token>,
}

impl Serializer {
    pub fn new() -> Self {
        Serializer { tokens: Vec::new() }
    }

    pub fn tokens(&self) -> &[Token] {
        &self.tokens
    }

    pub fn into_tokens(self) -> Vec<Token> {
        self.tokens
    }

    fn push(&mut self, token: Token) -> Result<(), Error> {
        self.tokens.push(token);
        Ok(())
    }
}

/// The tokens of `value`, or the serializer's error.
pub fn to_tokens<T: ?Sized + Serialize>(value: &T) -> Result<Vec<Token>, Error> {
    let mut serializer = Serializer::new();
    value.serialize(&mut serializer)?;
    Ok(serializer.into_tokens())
}

fn leak_str(v: &str) -> &'static str {
    Box::leak(v.to_owned().into_boxed_str())
}

fn leak_bytes(v: &[u8]) -> &'static [u8] {
    Box::leak(v.to_vec().into_boxed_slice())
}

impl<'a> varnu::Serializer for &'a mut Serializer {
    type Ok = ();
    type Error = Error;
    type SerializeSeq = Self;
    type SerializeTuple = Self;
    type SerializeTupleStruct = Self;
    type SerializeTupleVariant = Self;
    type SerializeMap = Self;
    type SerializeStruct = Self;
    type SerializeStructVariant = Self;

    fn serialize_bool(self, v: bool) -> Result<(), Error> {
        self.push(Token::Bool(v))
    }
    fn serialize_i8(self, v: i8) -> Result<(), Error> {
        self.push(Token::I8(v))
    }
    fn serialize_i16(self, v: i16) -> Result<(), Error> {
        self.push(Token::I16(v))
    }
    fn serialize_i32(self, v: i32) -> Result<(), Error> {
        self.push(Token::I32(v))
    }
    fn serialize_i64(self, v: i64) -> Result<(), Error> {
        self.push(Token::I64(v))
    }
    fn serialize_u8(self, v: u8) -> Result<(), Error> {
        self.push(Token::U8(v))
    }
    fn serialize_u16(self, v: u16) -> Result<(), Error> {
        self.push(Token::U16(v))
    }
    fn serialize_u32(self, v: u32) -> Result<(), Error> {
        self.push(Token::U32(v))
    }
    fn serialize_u64(self, v: u64) -> Result<(), Error> {
        self.push(Token::U64(v))
    }
    fn serialize_f32(self, v: f32) -> Result<(), Error> {
        self.push(Token::F32(v))
    }
    fn serialize_f64(self, v: f64) -> Result<(), Error> {
        self.push(Token::F64(v))
    }
    fn serialize_char(self, v: char) -> Result<(), Error> {
        self.push(Token::Char(v))
    }
    fn serialize_str(self, v: &str) -> Result<(), Error> {
        self.push(Token::Str(leak_str(v)))
    }
    fn serialize_bytes(self, v: &[u8]) -> Result<(), Error> {
        self.push(Token::Bytes(leak_bytes(v)))
    }
    fn serialize_none(self) -> Result<(), Error> {
        self.push(Token::None)
    }
    fn serialize_some<T: ?Sized + Serialize>(self, value: &T) -> Result<(), Error> {
        self.push(Token::Some)?;
        value.serialize(self)
    }
    fn serialize_unit(self) -> Result<(), Error> {
        self.push(Token::Unit)
    }
    fn serialize_unit_struct(self, name: &'static str) -> Result<(), Error> {
        self.push(Token::UnitStruct { name })
    }
    fn serialize_unit_variant(self, name: &'static str, _index: u32, variant: &'static str) -> Result<(), Error> {
        self.push(Token::UnitVariant { name, variant })
    }
    fn serialize_newtype_struct<T: ?Sized + Serialize>(self, name: &'static str, value: &T) -> Result<(), Error> {
        self.push(Token::NewtypeStruct { name })?;
        value.serialize(self)
    }
    fn serialize_newtype_variant<T: ?Sized + Serialize>(
        self,
        name: &'static str,
        _index: u32,
        variant: &'static str,
        value: &T,
    ) -> Result<(), Error> {
        self.push(Token::NewtypeVariant { name, variant })?;
        value.serialize(self)
    }
    fn serialize_seq(self, len: Option<usize>) -> Result<Self, Error> {
        self.push(Token::Seq { len })?;
        Ok(self)
    }
    fn serialize_tuple(self, len: usize) -> Result<Self, Error> {
        self.push(Token::Tuple { len })?;
        Ok(self)
    }
    fn serialize_tuple_struct(self, name: &'static str, len: usize) -> Result<Self, Error> {
        self.push(Token::TupleStruct { name, len })?;
        Ok(self)
    }
    fn serialize_tuple_variant(
        self,
        name: &'static str,
        _index: u32,
        variant: &'static str,
        len: usize,
    ) -> Result<Self, Error> {
        self.push(Token::TupleVariant { name, variant, len })?;
        Ok(self)
    }
    fn serialize_map(self, len: Option<usize>) -> Result<Self, Error> {
        self.push(Token::Map { len })?;
        Ok(self)
    }
    fn serialize_struct(self, name: &'static str, len: usize) -> Result<Self, Error> {
        self.push(Token::Struct { name, len })?;
        Ok(self)
    }
    fn serialize_struct_variant(
        self,
        name: &'static str,
        _index: u32,
        variant: &'static str,
        len: usize,
    ) -> Result<Self, Error> {
        self.push(Token::StructVariant { name, variant, len })?;
        Ok(self)
    }
}

macro_rules! element_compound {
    ($trait:ident, $method:ident, $end:expr) => {
        impl<'a> $trait for &'a mut Serializer {
            type Ok = ();
            type Error = Error;
            fn $method<T: ?Sized + Serialize>(&mut self, value: &T) -> Result<(), Error> {
                value.serialize(&mut **self)
            }
            fn end(self) -> Result<(), Error> {
                self.push($end)
            }
        }
    };
}

element_compound!(SerializeSeq, serialize_element, Token::SeqEnd);
element_compound!(SerializeTuple, serialize_element, Token::TupleEnd);
element_compound!(SerializeTupleStruct, serialize_field, Token::TupleStructEnd);
element_compound!(SerializeTupleVariant, serialize_field, Token::TupleVariantEnd);

impl<'a> SerializeMap for &'a mut Serializer {
    type Ok = ();
    type Error = Error;
    fn serialize_key<T: ?Sized + Serialize>(&mut self, key: &T) -> Result<(), Error> {
        key.serialize(&mut **self)
    }
    fn serialize_value<T: ?Sized + Serialize>(&mut self, value: &T) -> Result<(), Error> {
        value.serialize(&mut **self)
    }
    fn end(self) -> Result<(), Error> {
        self.push(Token::MapEnd)
    }
}

// A struct field is its name as a string token, then its value; a skipped
// field leaves no token.
macro_rules! struct_compound {
    ($trait:ident, $end:expr) => {
        impl<'a> $trait for &'a mut Serializer {
            type Ok = ();
            type Error = Error;
            fn serialize_field<T: ?Sized + Serialize>(&mut self, key: &'static str, value: &T) -> Result<(), Error> {
                self.push(Token::Str(key))?;
                value.serialize(&mut **self)
            }
            fn end(self) -> Result<(), Error> {
                self.push($end)
            }
        }
    };
}

struct_compound!(SerializeStruct, Token::StructEnd);
struct_compound!(SerializeStructVariant, Token::StructVariantEnd);
