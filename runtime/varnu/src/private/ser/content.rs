//! An owned record of a value's serializer calls, replayed later as one
//! value. The adapter serializers need it where a value arrives piece by
//! piece (the fields of an enum variant) but must be written as a single
//! map value.

use core::marker::PhantomData;

use crate::ser::{
    Error, Serialize, SerializeMap, SerializeSeq, SerializeStruct, SerializeStructVariant, SerializeTuple,
    SerializeTupleStruct, SerializeTupleVariant, Serializer,
};

pub(crate) enum Content {
    Bool(bool),
    U8(u8),
    U16(u16),
    U32(u32),
    U64(u64),
    I8(i8),
    I16(i16),
    I32(i32),
    I64(i64),
    F32(f32),
    F64(f64),
    Char(char),
    String(String),
    Bytes(Vec<u8>),
    None,
    Some(Box<Content>),
    Unit,
    UnitStruct(&'static str),
    UnitVariant(&'static str, u32, &'static str),
    NewtypeStruct(&'static str, Box<Content>),
    NewtypeVariant(&'static str, u32, &'static str, Box<Content>),
    Seq(Option<usize>, Vec<Content>),
    Tuple(usize, Vec<Content>),
    TupleStruct(&'static str, usize, Vec<Content>),
    TupleVariant(&'static str, u32, &'static str, usize, Vec<Content>),
    Map(Option<usize>, Vec<(Content, Content)>),
    Struct(&'static str, usize, Vec<Field>),
    StructVariant(&'static str, u32, &'static str, usize, Vec<Field>),
}

/// A struct field, or `None` for one left out through `skip_field`.
pub(crate) type Field = (&'static str, Option<Content>);

/// Records `value`'s serialization.
pub(crate) fn to_content<T: ?Sized + Serialize, E: Error>(value: &T) -> Result<Content, E> {
    value.serialize(ContentSerializer { error: PhantomData })
}

impl Serialize for Content {
    fn serialize<S: Serializer>(&self, serializer: S) -> Result<S::Ok, S::Error> {
        match *self {
            Content::Bool(v) => serializer.serialize_bool(v),
            Content::U8(v) => serializer.serialize_u8(v),
            Content::U16(v) => serializer.serialize_u16(v),
            Content::U32(v) => serializer.serialize_u32(v),
            Content::U64(v) => serializer.serialize_u64(v),
            Content::I8(v) => serializer.serialize_i8(v),
            Content::I16(v) => serializer.serialize_i16(v),
            Content::I32(v) => serializer.serialize_i32(v),
            Content::I64(v) => serializer.serialize_i64(v),
            Content::F32(v) => serializer.serialize_f32(v),
            Content::F64(v) => serializer.serialize_f64(v),
            Content::Char(v) => serializer.serialize_char(v),
            Content::String(ref v) => serializer.serialize_str(v),
            Content::Bytes(ref v) => serializer.serialize_bytes(v),
            Content::None => serializer.serialize_none(),
            Content::Some(ref v) => serializer.serialize_some(&**v),
            Content::Unit => serializer.serialize_unit(),
            Content::UnitStruct(name) => serializer.serialize_unit_struct(name),
            Content::UnitVariant(name, index, variant) => serializer.serialize_unit_variant(name, index, variant),
            Content::NewtypeStruct(name, ref v) => serializer.serialize_newtype_struct(name, &**v),
            Content::NewtypeVariant(name, index, variant, ref v) => {
                serializer.serialize_newtype_variant(name, index, variant, &**v)
            }
            Content::Seq(len, ref elements) => {
                let mut seq = serializer.serialize_seq(len)?;
                for element in elements {
                    seq.serialize_element(element)?;
                }
                seq.end()
            }
            Content::Tuple(len, ref elements) => {
                let mut tuple = serializer.serialize_tuple(len)?;
                for element in elements {
                    tuple.serialize_element(element)?;
                }
                tuple.end()
            }
            Content::TupleStruct(name, len, ref elements) => {
                let mut tuple = serializer.serialize_tuple_struct(name, len)?;
                for element in elements {
                    tuple.serialize_field(element)?;
                }
                tuple.end()
            }
            Content::TupleVariant(name, index, variant, len, ref elements) => {
                let mut tuple = serializer.serialize_tuple_variant(name, index, variant, len)?;
                for element in elements {
                    tuple.serialize_field(element)?;
                }
                tuple.end()
            }
            Content::Map(len, ref entries) => {
                let mut map = serializer.serialize_map(len)?;
                for (key, value) in entries {
                    map.serialize_entry(key, value)?;
                }
                map.end()
            }
            Content::Struct(name, len, ref fields) => {
                let mut state = serializer.serialize_struct(name, len)?;
                for (key, value) in fields {
                    match value {
                        Some(value) => state.serialize_field(key, value)?,
                        None => state.skip_field(key)?,
                    }
                }
                state.end()
            }
            Content::StructVariant(name, index, variant, len, ref fields) => {
                let mut state = serializer.serialize_struct_variant(name, index, variant, len)?;
                for (key, value) in fields {
                    match value {
                        Some(value) => state.serialize_field(key, value)?,
                        None => state.skip_field(key)?,
                    }
                }
                state.end()
            }
        }
    }
}

struct ContentSerializer<E> {
    error: PhantomData<E>,
}

impl<E: Error> Serializer for ContentSerializer<E> {
    type Ok = Content;
    type Error = E;
    type SerializeSeq = SeqRecorder<E>;
    type SerializeTuple = SeqRecorder<E>;
    type SerializeTupleStruct = SeqRecorder<E>;
    type SerializeTupleVariant = SeqRecorder<E>;
    type SerializeMap = MapRecorder<E>;
    type SerializeStruct = StructRecorder<E>;
    type SerializeStructVariant = StructRecorder<E>;

    fn serialize_bool(self, v: bool) -> Result<Content, E> {
        Ok(Content::Bool(v))
    }
    fn serialize_i8(self, v: i8) -> Result<Content, E> {
        Ok(Content::I8(v))
    }
    fn serialize_i16(self, v: i16) -> Result<Content, E> {
        Ok(Content::I16(v))
    }
    fn serialize_i32(self, v: i32) -> Result<Content, E> {
        Ok(Content::I32(v))
    }
    fn serialize_i64(self, v: i64) -> Result<Content, E> {
        Ok(Content::I64(v))
    }
    fn serialize_u8(self, v: u8) -> Result<Content, E> {
        Ok(Content::U8(v))
    }
    fn serialize_u16(self, v: u16) -> Result<Content, E> {
        Ok(Content::U16(v))
    }
    fn serialize_u32(self, v: u32) -> Result<Content, E> {
        Ok(Content::U32(v))
    }
    fn serialize_u64(self, v: u64) -> Result<Content, E> {
        Ok(Content::U64(v))
    }
    fn serialize_f32(self, v: f32) -> Result<Content, E> {
        Ok(Content::F32(v))
    }
    fn serialize_f64(self, v: f64) -> Result<Content, E> {
        Ok(Content::F64(v))
    }
    fn serialize_char(self, v: char) -> Result<Content, E> {
        Ok(Content::Char(v))
    }
    fn serialize_str(self, v: &str) -> Result<Content, E> {
        Ok(Content::String(v.to_owned()))
    }
    fn serialize_bytes(self, v: &[u8]) -> Result<Content, E> {
        Ok(Content::Bytes(v.to_vec()))
    }
    fn serialize_none(self) -> Result<Content, E> {
        Ok(Content::None)
    }
    fn serialize_some<T: ?Sized + Serialize>(self, value: &T) -> Result<Content, E> {
        Ok(Content::Some(Box::new(to_content(value)?)))
    }
    fn serialize_unit(self) -> Result<Content, E> {
        Ok(Content::Unit)
    }
    fn serialize_unit_struct(self, name: &'static str) -> Result<Content, E> {
        Ok(Content::UnitStruct(name))
    }
    fn serialize_unit_variant(self, name: &'static str, index: u32, variant: &'static str) -> Result<Content, E> {
        Ok(Content::UnitVariant(name, index, variant))
    }
    fn serialize_newtype_struct<T: ?Sized + Serialize>(self, name: &'static str, value: &T) -> Result<Content, E> {
        Ok(Content::NewtypeStruct(name, Box::new(to_content(value)?)))
    }
    fn serialize_newtype_variant<T: ?Sized + Serialize>(
        self,
        name: &'static str,
        index: u32,
        variant: &'static str,
        value: &T,
    ) -> Result<Content, E> {
        Ok(Content::NewtypeVariant(name, index, variant, Box::new(to_content(value)?)))
    }
    fn serialize_seq(self, len: Option<usize>) -> Result<SeqRecorder<E>, E> {
        Ok(SeqRecorder::new(SeqKind::Seq(len)))
    }
    fn serialize_tuple(self, len: usize) -> Result<SeqRecorder<E>, E> {
        Ok(SeqRecorder::new(SeqKind::Tuple(len)))
    }
    fn serialize_tuple_struct(self, name: &'static str, len: usize) -> Result<SeqRecorder<E>, E> {
        Ok(SeqRecorder::new(SeqKind::TupleStruct(name, len)))
    }
    fn serialize_tuple_variant(
        self,
        name: &'static str,
        index: u32,
        variant: &'static str,
        len: usize,
    ) -> Result<SeqRecorder<E>, E> {
        Ok(SeqRecorder::new(SeqKind::TupleVariant(name, index, variant, len)))
    }
    fn serialize_map(self, len: Option<usize>) -> Result<MapRecorder<E>, E> {
        Ok(MapRecorder { len, entries: Vec::new(), key: None, error: PhantomData })
    }
    fn serialize_struct(self, name: &'static str, len: usize) -> Result<StructRecorder<E>, E> {
        Ok(StructRecorder::new(StructKind::Struct(name, len)))
    }
    fn serialize_struct_variant(
        self,
        name: &'static str,
        index: u32,
        variant: &'static str,
        len: usize,
    ) -> Result<StructRecorder<E>, E> {
        Ok(StructRecorder::new(StructKind::StructVariant(name, index, variant, len)))
    }
}

#[derive(Clone, Copy)]
pub(crate) enum SeqKind {
    Seq(Option<usize>),
    Tuple(usize),
    TupleStruct(&'static str, usize),
    TupleVariant(&'static str, u32, &'static str, usize),
}

/// The elements of any sequence-like compound, in order.
pub(crate) struct SeqRecorder<E> {
    kind: SeqKind,
    elements: Vec<Content>,
    error: PhantomData<E>,
}

impl<E: Error> SeqRecorder<E> {
    pub(crate) fn new(kind: SeqKind) -> Self {
        SeqRecorder { kind, elements: Vec::new(), error: PhantomData }
    }

    pub(crate) fn push<T: ?Sized + Serialize>(&mut self, value: &T) -> Result<(), E> {
        self.elements.push(to_content(value)?);
        Ok(())
    }

    pub(crate) fn finish(self) -> Content {
        match self.kind {
            SeqKind::Seq(len) => Content::Seq(len, self.elements),
            SeqKind::Tuple(len) => Content::Tuple(len, self.elements),
            SeqKind::TupleStruct(name, len) => Content::TupleStruct(name, len, self.elements),
            SeqKind::TupleVariant(name, index, variant, len) => {
                Content::TupleVariant(name, index, variant, len, self.elements)
            }
        }
    }
}

macro_rules! seq_recorder {
    ($($trait:ident::$method:ident)*) => {$(
        impl<E: Error> $trait for SeqRecorder<E> {
            type Ok = Content;
            type Error = E;
            fn $method<T: ?Sized + Serialize>(&mut self, value: &T) -> Result<(), E> {
                self.push(value)
            }
            fn end(self) -> Result<Content, E> {
                Ok(self.finish())
            }
        }
    )*};
}

seq_recorder! {
    SerializeSeq::serialize_element
    SerializeTuple::serialize_element
    SerializeTupleStruct::serialize_field
    SerializeTupleVariant::serialize_field
}

pub(crate) struct MapRecorder<E> {
    len: Option<usize>,
    entries: Vec<(Content, Content)>,
    key: Option<Content>,
    error: PhantomData<E>,
}

impl<E: Error> SerializeMap for MapRecorder<E> {
    type Ok = Content;
    type Error = E;
    fn serialize_key<T: ?Sized + Serialize>(&mut self, key: &T) -> Result<(), E> {
        self.key = Some(to_content(key)?);
        Ok(())
    }
    fn serialize_value<T: ?Sized + Serialize>(&mut self, value: &T) -> Result<(), E> {
        match self.key.take() {
            Some(key) => {
                self.entries.push((key, to_content(value)?));
                Ok(())
            }
            None => Err(E::custom("a map value was written before its key")),
        }
    }
    fn end(self) -> Result<Content, E> {
        Ok(Content::Map(self.len, self.entries))
    }
}

#[derive(Clone, Copy)]
pub(crate) enum StructKind {
    Struct(&'static str, usize),
    StructVariant(&'static str, u32, &'static str, usize),
}

/// The fields of a struct or struct variant, skipped ones included.
pub(crate) struct StructRecorder<E> {
    kind: StructKind,
    fields: Vec<Field>,
    error: PhantomData<E>,
}

impl<E: Error> StructRecorder<E> {
    pub(crate) fn new(kind: StructKind) -> Self {
        StructRecorder { kind, fields: Vec::new(), error: PhantomData }
    }

    pub(crate) fn push<T: ?Sized + Serialize>(&mut self, key: &'static str, value: &T) -> Result<(), E> {
        self.fields.push((key, Some(to_content(value)?)));
        Ok(())
    }

    pub(crate) fn skip(&mut self, key: &'static str) {
        self.fields.push((key, None));
    }

    pub(crate) fn finish(self) -> Content {
        match self.kind {
            StructKind::Struct(name, len) => Content::Struct(name, len, self.fields),
            StructKind::StructVariant(name, index, variant, len) => {
                Content::StructVariant(name, index, variant, len, self.fields)
            }
        }
    }
}

macro_rules! struct_recorder {
    ($($trait:ident)*) => {$(
        impl<E: Error> $trait for StructRecorder<E> {
            type Ok = Content;
            type Error = E;
            fn serialize_field<T: ?Sized + Serialize>(&mut self, key: &'static str, value: &T) -> Result<(), E> {
                self.push(key, value)
            }
            fn skip_field(&mut self, key: &'static str) -> Result<(), E> {
                self.skip(key);
                Ok(())
            }
            fn end(self) -> Result<Content, E> {
                Ok(self.finish())
            }
        }
    )*};
}

struct_recorder! { SerializeStruct SerializeStructVariant }
