use super::content::{SeqKind, SeqRecorder, StructKind, StructRecorder};
use crate::ser::{
    Error, Impossible, Serialize, SerializeMap, SerializeStruct, SerializeStructVariant, SerializeTupleVariant,
    Serializer,
};

/// Writes a flattened field's own entries into the enclosing map, with no
/// key for the field itself. Structs, maps, options, newtypes and enum
/// variants can be flattened (a variant is one entry keyed by its name);
/// anything else is an error.
pub struct FlatMapSerializer<'a, M: 'a>(pub &'a mut M);

fn cannot_flatten<E: Error>(what: &str) -> E {
    E::custom(format_args!("can only flatten structs and maps (got {})", what))
}

impl<'a, M: SerializeMap + 'a> Serializer for FlatMapSerializer<'a, M> {
    type Ok = ();
    type Error = M::Error;
    type SerializeSeq = Impossible<(), M::Error>;
    type SerializeTuple = Impossible<(), M::Error>;
    type SerializeTupleStruct = Impossible<(), M::Error>;
    type SerializeTupleVariant = FlatMapSerializeTupleVariant<'a, M>;
    type SerializeMap = FlatMapSerializeMap<'a, M>;
    type SerializeStruct = FlatMapSerializeStruct<'a, M>;
    type SerializeStructVariant = FlatMapSerializeStructVariant<'a, M>;

    fn serialize_bool(self, _: bool) -> Result<(), M::Error> {
        Err(cannot_flatten("a boolean"))
    }
    fn serialize_i8(self, _: i8) -> Result<(), M::Error> {
        Err(cannot_flatten("an integer"))
    }
    fn serialize_i16(self, _: i16) -> Result<(), M::Error> {
        Err(cannot_flatten("an integer"))
    }
    fn serialize_i32(self, _: i32) -> Result<(), M::Error> {
        Err(cannot_flatten("an integer"))
    }
    fn serialize_i64(self, _: i64) -> Result<(), M::Error> {
        Err(cannot_flatten("an integer"))
    }
    fn serialize_u8(self, _: u8) -> Result<(), M::Error> {
        Err(cannot_flatten("an integer"))
    }
    fn serialize_u16(self, _: u16) -> Result<(), M::Error> {
        Err(cannot_flatten("an integer"))
    }
    fn serialize_u32(self, _: u32) -> Result<(), M::Error> {
        Err(cannot_flatten("an integer"))
    }
    fn serialize_u64(self, _: u64) -> Result<(), M::Error> {
        Err(cannot_flatten("an integer"))
    }
    fn serialize_f32(self, _: f32) -> Result<(), M::Error> {
        Err(cannot_flatten("a float"))
    }
    fn serialize_f64(self, _: f64) -> Result<(), M::Error> {
        Err(cannot_flatten("a float"))
    }
    fn serialize_char(self, _: char) -> Result<(), M::Error> {
        Err(cannot_flatten("a character"))
    }
    fn serialize_str(self, _: &str) -> Result<(), M::Error> {
        Err(cannot_flatten("a string"))
    }
    fn serialize_bytes(self, _: &[u8]) -> Result<(), M::Error> {
        Err(cannot_flatten("bytes"))
    }
    // An absent optional field contributes no entries.
    fn serialize_none(self) -> Result<(), M::Error> {
        Ok(())
    }
    fn serialize_some<T: ?Sized + Serialize>(self, value: &T) -> Result<(), M::Error> {
        value.serialize(self)
    }
    fn serialize_unit(self) -> Result<(), M::Error> {
        Ok(())
    }
    fn serialize_unit_struct(self, _name: &'static str) -> Result<(), M::Error> {
        Ok(())
    }
    fn serialize_unit_variant(self, _name: &'static str, _index: u32, variant: &'static str) -> Result<(), M::Error> {
        self.0.serialize_entry(variant, &())
    }
    fn serialize_newtype_struct<T: ?Sized + Serialize>(self, _name: &'static str, value: &T) -> Result<(), M::Error> {
        value.serialize(self)
    }
    fn serialize_newtype_variant<T: ?Sized + Serialize>(
        self,
        _name: &'static str,
        _index: u32,
        variant: &'static str,
        value: &T,
    ) -> Result<(), M::Error> {
        self.0.serialize_entry(variant, value)
    }
    fn serialize_seq(self, _len: Option<usize>) -> Result<Self::SerializeSeq, M::Error> {
        Err(cannot_flatten("a sequence"))
    }
    fn serialize_tuple(self, _len: usize) -> Result<Self::SerializeTuple, M::Error> {
        Err(cannot_flatten("a tuple"))
    }
    fn serialize_tuple_struct(self, _name: &'static str, _len: usize) -> Result<Self::SerializeTupleStruct, M::Error> {
        Err(cannot_flatten("a tuple struct"))
    }
    fn serialize_tuple_variant(
        self,
        _name: &'static str,
        _index: u32,
        variant: &'static str,
        len: usize,
    ) -> Result<Self::SerializeTupleVariant, M::Error> {
        Ok(FlatMapSerializeTupleVariant { map: self.0, variant, fields: SeqRecorder::new(SeqKind::Tuple(len)) })
    }
    fn serialize_map(self, _len: Option<usize>) -> Result<Self::SerializeMap, M::Error> {
        Ok(FlatMapSerializeMap(self.0))
    }
    fn serialize_struct(self, _name: &'static str, _len: usize) -> Result<Self::SerializeStruct, M::Error> {
        Ok(FlatMapSerializeStruct(self.0))
    }
    // The variant's fields are the entry's value, a struct named after the
    // variant.
    fn serialize_struct_variant(
        self,
        _name: &'static str,
        _index: u32,
        variant: &'static str,
        len: usize,
    ) -> Result<Self::SerializeStructVariant, M::Error> {
        Ok(FlatMapSerializeStructVariant {
            map: self.0,
            variant,
            fields: StructRecorder::new(StructKind::Struct(variant, len)),
        })
    }
}

pub struct FlatMapSerializeMap<'a, M: 'a>(&'a mut M);

impl<'a, M: SerializeMap + 'a> SerializeMap for FlatMapSerializeMap<'a, M> {
    type Ok = ();
    type Error = M::Error;
    fn serialize_key<T: ?Sized + Serialize>(&mut self, key: &T) -> Result<(), M::Error> {
        self.0.serialize_key(key)
    }
    fn serialize_value<T: ?Sized + Serialize>(&mut self, value: &T) -> Result<(), M::Error> {
        self.0.serialize_value(value)
    }
    fn serialize_entry<K: ?Sized + Serialize, V: ?Sized + Serialize>(
        &mut self,
        key: &K,
        value: &V,
    ) -> Result<(), M::Error> {
        self.0.serialize_entry(key, value)
    }
    fn end(self) -> Result<(), M::Error> {
        Ok(())
    }
}

pub struct FlatMapSerializeStruct<'a, M: 'a>(&'a mut M);

impl<'a, M: SerializeMap + 'a> SerializeStruct for FlatMapSerializeStruct<'a, M> {
    type Ok = ();
    type Error = M::Error;
    fn serialize_field<T: ?Sized + Serialize>(&mut self, key: &'static str, value: &T) -> Result<(), M::Error> {
        self.0.serialize_entry(key, value)
    }
    fn end(self) -> Result<(), M::Error> {
        Ok(())
    }
}

/// A flattened tuple variant: its elements are recorded, then written as one
/// entry keyed by the variant's name.
pub struct FlatMapSerializeTupleVariant<'a, M: SerializeMap + 'a> {
    map: &'a mut M,
    variant: &'static str,
    fields: SeqRecorder<M::Error>,
}

impl<'a, M: SerializeMap + 'a> SerializeTupleVariant for FlatMapSerializeTupleVariant<'a, M> {
    type Ok = ();
    type Error = M::Error;
    fn serialize_field<T: ?Sized + Serialize>(&mut self, value: &T) -> Result<(), M::Error> {
        self.fields.push(value)
    }
    fn end(self) -> Result<(), M::Error> {
        self.map.serialize_entry(self.variant, &self.fields.finish())
    }
}

/// A flattened struct variant, likewise.
pub struct FlatMapSerializeStructVariant<'a, M: SerializeMap + 'a> {
    map: &'a mut M,
    variant: &'static str,
    fields: StructRecorder<M::Error>,
}

impl<'a, M: SerializeMap + 'a> SerializeStructVariant for FlatMapSerializeStructVariant<'a, M> {
    type Ok = ();
    type Error = M::Error;
    fn serialize_field<T: ?Sized + Serialize>(&mut self, key: &'static str, value: &T) -> Result<(), M::Error> {
        self.fields.push(key, value)
    }
    fn skip_field(&mut self, key: &'static str) -> Result<(), M::Error> {
        self.fields.skip(key);
        Ok(())
    }
    fn end(self) -> Result<(), M::Error> {
        self.map.serialize_entry(self.variant, &self.fields.finish())
    }
}
