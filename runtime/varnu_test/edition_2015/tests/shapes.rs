//! Reference shapes in edition 2015, the edition of the derive's own tokens:
//! the local macro is spelled `try`, as the derive writes it, and shadows
//! the standard one (which would convert errors).
//!
//! The `Serialize` half is derived; the `Deserialize` half is written
//! by hand in the shape of the derive's output.
//!
//! - `Shape`: an externally tagged enum with a skip predicate in a struct
//!   variant and a struct variant with a flattened field, so that every
//!   struct variant is read in map form through `newtype_variant_seed`;
//! - `Cmd`: an adjacently tagged enum with `deny_unknown_fields`, whose keys
//!   go through `TagOrContentFieldVisitor`;
//! - `Key<T>`: a generic custom field identifier whose catch-all variant
//!   reads unknown keys through `IdentifierDeserializer`.

extern crate varnu_test;

use std::collections::BTreeMap;

use varnu_test::{assert_de_tokens, assert_de_tokens_error, assert_ser_tokens, assert_tokens, Token};

#[derive(varnu::Serialize, Debug, PartialEq)]
enum Shape {
    Circle {
        r: u32,
        #[varnu(skip_serializing_if = "Option::is_none")]
        label: Option<String>,
    },
    Tagged {
        id: u32,
        #[varnu(flatten)]
        extra: BTreeMap<String, u32>,
    },
}

#[derive(varnu::Serialize, Debug, PartialEq)]
#[varnu(tag = "t", content = "c", deny_unknown_fields)]
enum Cmd {
    Stop,
    Go(u8),
}

// #[varnu(field_identifier)]
#[derive(Debug, PartialEq)]
enum Key<T> {
    A,
    Other(T),
}

#[doc(hidden)]
#[allow(non_upper_case_globals, unused_attributes, unused_qualifications)]
const _: () = {
    #[allow(unused_extern_crates, clippy::useless_attribute)]
    extern crate varnu as _varnu;
    #[allow(unused_macros)]
    macro_rules! try {
        ($__expr:expr) => {
            match $__expr {
                _varnu::__private::Ok(__val) => __val,
                _varnu::__private::Err(__err) => {
                    return _varnu::__private::Err(__err);
                }
            }
        };
    }
    #[automatically_derived]
    impl<'de> _varnu::Deserialize<'de> for Shape {
        fn deserialize<__D>(__deserializer: __D) -> _varnu::__private::Result<Self, __D::Error>
        where
            __D: _varnu::Deserializer<'de>,
        {
            #[allow(non_camel_case_types)]
            enum __Field {
                __field0,
                __field1,
            }
            struct __FieldVisitor;
            impl<'de> _varnu::de::Visitor<'de> for __FieldVisitor {
                type Value = __Field;
                fn expecting(&self, __formatter: &mut _varnu::__private::Formatter) -> _varnu::__private::fmt::Result {
                    _varnu::__private::Formatter::write_str(__formatter, "variant identifier")
                }
                fn visit_u64<__E>(self, __value: u64) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        0u64 => _varnu::__private::Ok(__Field::__field0),
                        1u64 => _varnu::__private::Ok(__Field::__field1),
                        _ => _varnu::__private::Err(_varnu::de::Error::invalid_value(
                            _varnu::de::Unexpected::Unsigned(__value),
                            &"variant index 0 <= i < 2",
                        )),
                    }
                }
                fn visit_str<__E>(self, __value: &str) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        "Circle" => _varnu::__private::Ok(__Field::__field0),
                        "Tagged" => _varnu::__private::Ok(__Field::__field1),
                        _ => _varnu::__private::Err(_varnu::de::Error::unknown_variant(__value, VARIANTS)),
                    }
                }
                fn visit_bytes<__E>(self, __value: &[u8]) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        b"Circle" => _varnu::__private::Ok(__Field::__field0),
                        b"Tagged" => _varnu::__private::Ok(__Field::__field1),
                        _ => {
                            let __value = &_varnu::__private::from_utf8_lossy(__value);
                            _varnu::__private::Err(_varnu::de::Error::unknown_variant(__value, VARIANTS))
                        }
                    }
                }
            }
            impl<'de> _varnu::Deserialize<'de> for __Field {
                #[inline]
                fn deserialize<__D>(__deserializer: __D) -> _varnu::__private::Result<Self, __D::Error>
                where
                    __D: _varnu::Deserializer<'de>,
                {
                    _varnu::Deserializer::deserialize_identifier(__deserializer, __FieldVisitor)
                }
            }
            struct __Visitor<'de> {
                marker: _varnu::__private::PhantomData<Shape>,
                lifetime: _varnu::__private::PhantomData<&'de ()>,
            }
            impl<'de> _varnu::de::Visitor<'de> for __Visitor<'de> {
                type Value = Shape;
                fn expecting(&self, __formatter: &mut _varnu::__private::Formatter) -> _varnu::__private::fmt::Result {
                    _varnu::__private::Formatter::write_str(__formatter, "enum Shape")
                }
                fn visit_enum<__A>(self, __data: __A) -> _varnu::__private::Result<Self::Value, __A::Error>
                where
                    __A: _varnu::de::EnumAccess<'de>,
                {
                    match try!(_varnu::de::EnumAccess::variant(__data)) {
                        (__Field::__field0, __variant) => {
                            #[allow(non_camel_case_types)]
                            enum __Field<'de> {
                                __field0,
                                __field1,
                                __other(_varnu::__private::de::Content<'de>),
                            }
                            struct __FieldVisitor;
                            impl<'de> _varnu::de::Visitor<'de> for __FieldVisitor {
                                type Value = __Field<'de>;
                                fn expecting(
                                    &self,
                                    __formatter: &mut _varnu::__private::Formatter,
                                ) -> _varnu::__private::fmt::Result {
                                    _varnu::__private::Formatter::write_str(__formatter, "field identifier")
                                }
                                fn visit_bool<__E>(self, __value: bool) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::Bool(
                                        __value,
                                    )))
                                }
                                fn visit_i8<__E>(self, __value: i8) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::I8(__value)))
                                }
                                fn visit_i16<__E>(self, __value: i16) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::I16(
                                        __value,
                                    )))
                                }
                                fn visit_i32<__E>(self, __value: i32) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::I32(
                                        __value,
                                    )))
                                }
                                fn visit_i64<__E>(self, __value: i64) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::I64(
                                        __value,
                                    )))
                                }
                                fn visit_u8<__E>(self, __value: u8) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::U8(__value)))
                                }
                                fn visit_u16<__E>(self, __value: u16) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::U16(
                                        __value,
                                    )))
                                }
                                fn visit_u32<__E>(self, __value: u32) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::U32(
                                        __value,
                                    )))
                                }
                                fn visit_u64<__E>(self, __value: u64) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::U64(
                                        __value,
                                    )))
                                }
                                fn visit_f32<__E>(self, __value: f32) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::F32(
                                        __value,
                                    )))
                                }
                                fn visit_f64<__E>(self, __value: f64) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::F64(
                                        __value,
                                    )))
                                }
                                fn visit_char<__E>(self, __value: char) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::Char(
                                        __value,
                                    )))
                                }
                                fn visit_unit<__E>(self) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::Unit))
                                }
                                fn visit_str<__E>(self, __value: &str) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    match __value {
                                        "r" => _varnu::__private::Ok(__Field::__field0),
                                        "label" => _varnu::__private::Ok(__Field::__field1),
                                        _ => {
                                            let __value = _varnu::__private::de::Content::String(
                                                _varnu::__private::ToString::to_string(__value),
                                            );
                                            _varnu::__private::Ok(__Field::__other(__value))
                                        }
                                    }
                                }
                                fn visit_bytes<__E>(self, __value: &[u8]) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    match __value {
                                        b"r" => _varnu::__private::Ok(__Field::__field0),
                                        b"label" => _varnu::__private::Ok(__Field::__field1),
                                        _ => {
                                            let __value = _varnu::__private::de::Content::ByteBuf(__value.to_vec());
                                            _varnu::__private::Ok(__Field::__other(__value))
                                        }
                                    }
                                }
                                fn visit_borrowed_str<__E>(
                                    self,
                                    __value: &'de str,
                                ) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    match __value {
                                        "r" => _varnu::__private::Ok(__Field::__field0),
                                        "label" => _varnu::__private::Ok(__Field::__field1),
                                        _ => {
                                            let __value = _varnu::__private::de::Content::Str(__value);
                                            _varnu::__private::Ok(__Field::__other(__value))
                                        }
                                    }
                                }
                                fn visit_borrowed_bytes<__E>(
                                    self,
                                    __value: &'de [u8],
                                ) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    match __value {
                                        b"r" => _varnu::__private::Ok(__Field::__field0),
                                        b"label" => _varnu::__private::Ok(__Field::__field1),
                                        _ => {
                                            let __value = _varnu::__private::de::Content::Bytes(__value);
                                            _varnu::__private::Ok(__Field::__other(__value))
                                        }
                                    }
                                }
                            }
                            impl<'de> _varnu::Deserialize<'de> for __Field<'de> {
                                #[inline]
                                fn deserialize<__D>(__deserializer: __D) -> _varnu::__private::Result<Self, __D::Error>
                                where
                                    __D: _varnu::Deserializer<'de>,
                                {
                                    _varnu::Deserializer::deserialize_identifier(__deserializer, __FieldVisitor)
                                }
                            }
                            struct __Visitor<'de> {
                                marker: _varnu::__private::PhantomData<Shape>,
                                lifetime: _varnu::__private::PhantomData<&'de ()>,
                            }
                            impl<'de> _varnu::de::Visitor<'de> for __Visitor<'de> {
                                type Value = Shape;
                                fn expecting(
                                    &self,
                                    __formatter: &mut _varnu::__private::Formatter,
                                ) -> _varnu::__private::fmt::Result {
                                    _varnu::__private::Formatter::write_str(__formatter, "struct variant Shape::Circle")
                                }
                                #[inline]
                                fn visit_map<__A>(
                                    self,
                                    mut __map: __A,
                                ) -> _varnu::__private::Result<Self::Value, __A::Error>
                                where
                                    __A: _varnu::de::MapAccess<'de>,
                                {
                                    let mut __field0: _varnu::__private::Option<u32> = _varnu::__private::None;
                                    let mut __field1: _varnu::__private::Option<Option<String>> =
                                        _varnu::__private::None;
                                    let mut __collect = _varnu::__private::Vec::<
                                        _varnu::__private::Option<(
                                            _varnu::__private::de::Content,
                                            _varnu::__private::de::Content,
                                        )>,
                                    >::new();
                                    while let _varnu::__private::Some(__key) =
                                        try!(_varnu::de::MapAccess::next_key::<__Field>(&mut __map))
                                    {
                                        match __key {
                                            __Field::__field0 => {
                                                if _varnu::__private::Option::is_some(&__field0) {
                                                    return _varnu::__private::Err(
                                                        <__A::Error as _varnu::de::Error>::duplicate_field("r"),
                                                    );
                                                }
                                                __field0 =
                                                    _varnu::__private::Some(try!(_varnu::de::MapAccess::next_value::<
                                                        u32,
                                                    >(
                                                        &mut __map
                                                    )));
                                            }
                                            __Field::__field1 => {
                                                if _varnu::__private::Option::is_some(&__field1) {
                                                    return _varnu::__private::Err(
                                                        <__A::Error as _varnu::de::Error>::duplicate_field("label"),
                                                    );
                                                }
                                                __field1 =
                                                    _varnu::__private::Some(try!(_varnu::de::MapAccess::next_value::<
                                                        Option<String>,
                                                    >(
                                                        &mut __map
                                                    )));
                                            }
                                            __Field::__other(__name) => {
                                                __collect.push(_varnu::__private::Some((
                                                    __name,
                                                    try!(_varnu::de::MapAccess::next_value(&mut __map)),
                                                )));
                                            }
                                        }
                                    }
                                    let __field0 = match __field0 {
                                        _varnu::__private::Some(__field0) => __field0,
                                        _varnu::__private::None => try!(_varnu::__private::de::missing_field("r")),
                                    };
                                    let __field1 = match __field1 {
                                        _varnu::__private::Some(__field1) => __field1,
                                        _varnu::__private::None => try!(_varnu::__private::de::missing_field("label")),
                                    };
                                    _varnu::__private::Ok(Shape::Circle { r: __field0, label: __field1 })
                                }
                            }
                            impl<'de> _varnu::de::DeserializeSeed<'de> for __Visitor<'de> {
                                type Value = Shape;
                                fn deserialize<__D>(
                                    self,
                                    __deserializer: __D,
                                ) -> _varnu::__private::Result<Self::Value, __D::Error>
                                where
                                    __D: _varnu::Deserializer<'de>,
                                {
                                    _varnu::Deserializer::deserialize_map(__deserializer, self)
                                }
                            }
                            _varnu::de::VariantAccess::newtype_variant_seed(
                                __variant,
                                __Visitor {
                                    marker: _varnu::__private::PhantomData::<Shape>,
                                    lifetime: _varnu::__private::PhantomData,
                                },
                            )
                        }
                        (__Field::__field1, __variant) => {
                            #[allow(non_camel_case_types)]
                            enum __Field<'de> {
                                __field0,
                                __other(_varnu::__private::de::Content<'de>),
                            }
                            struct __FieldVisitor;
                            impl<'de> _varnu::de::Visitor<'de> for __FieldVisitor {
                                type Value = __Field<'de>;
                                fn expecting(
                                    &self,
                                    __formatter: &mut _varnu::__private::Formatter,
                                ) -> _varnu::__private::fmt::Result {
                                    _varnu::__private::Formatter::write_str(__formatter, "field identifier")
                                }
                                fn visit_bool<__E>(self, __value: bool) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::Bool(
                                        __value,
                                    )))
                                }
                                fn visit_i8<__E>(self, __value: i8) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::I8(__value)))
                                }
                                fn visit_i16<__E>(self, __value: i16) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::I16(
                                        __value,
                                    )))
                                }
                                fn visit_i32<__E>(self, __value: i32) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::I32(
                                        __value,
                                    )))
                                }
                                fn visit_i64<__E>(self, __value: i64) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::I64(
                                        __value,
                                    )))
                                }
                                fn visit_u8<__E>(self, __value: u8) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::U8(__value)))
                                }
                                fn visit_u16<__E>(self, __value: u16) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::U16(
                                        __value,
                                    )))
                                }
                                fn visit_u32<__E>(self, __value: u32) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::U32(
                                        __value,
                                    )))
                                }
                                fn visit_u64<__E>(self, __value: u64) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::U64(
                                        __value,
                                    )))
                                }
                                fn visit_f32<__E>(self, __value: f32) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::F32(
                                        __value,
                                    )))
                                }
                                fn visit_f64<__E>(self, __value: f64) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::F64(
                                        __value,
                                    )))
                                }
                                fn visit_char<__E>(self, __value: char) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::Char(
                                        __value,
                                    )))
                                }
                                fn visit_unit<__E>(self) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::Unit))
                                }
                                fn visit_str<__E>(self, __value: &str) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    match __value {
                                        "id" => _varnu::__private::Ok(__Field::__field0),
                                        _ => {
                                            let __value = _varnu::__private::de::Content::String(
                                                _varnu::__private::ToString::to_string(__value),
                                            );
                                            _varnu::__private::Ok(__Field::__other(__value))
                                        }
                                    }
                                }
                                fn visit_bytes<__E>(self, __value: &[u8]) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    match __value {
                                        b"id" => _varnu::__private::Ok(__Field::__field0),
                                        _ => {
                                            let __value = _varnu::__private::de::Content::ByteBuf(__value.to_vec());
                                            _varnu::__private::Ok(__Field::__other(__value))
                                        }
                                    }
                                }
                                fn visit_borrowed_str<__E>(
                                    self,
                                    __value: &'de str,
                                ) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    match __value {
                                        "id" => _varnu::__private::Ok(__Field::__field0),
                                        _ => {
                                            let __value = _varnu::__private::de::Content::Str(__value);
                                            _varnu::__private::Ok(__Field::__other(__value))
                                        }
                                    }
                                }
                                fn visit_borrowed_bytes<__E>(
                                    self,
                                    __value: &'de [u8],
                                ) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    match __value {
                                        b"id" => _varnu::__private::Ok(__Field::__field0),
                                        _ => {
                                            let __value = _varnu::__private::de::Content::Bytes(__value);
                                            _varnu::__private::Ok(__Field::__other(__value))
                                        }
                                    }
                                }
                            }
                            impl<'de> _varnu::Deserialize<'de> for __Field<'de> {
                                #[inline]
                                fn deserialize<__D>(__deserializer: __D) -> _varnu::__private::Result<Self, __D::Error>
                                where
                                    __D: _varnu::Deserializer<'de>,
                                {
                                    _varnu::Deserializer::deserialize_identifier(__deserializer, __FieldVisitor)
                                }
                            }
                            struct __Visitor<'de> {
                                marker: _varnu::__private::PhantomData<Shape>,
                                lifetime: _varnu::__private::PhantomData<&'de ()>,
                            }
                            impl<'de> _varnu::de::Visitor<'de> for __Visitor<'de> {
                                type Value = Shape;
                                fn expecting(
                                    &self,
                                    __formatter: &mut _varnu::__private::Formatter,
                                ) -> _varnu::__private::fmt::Result {
                                    _varnu::__private::Formatter::write_str(__formatter, "struct variant Shape::Tagged")
                                }
                                #[inline]
                                fn visit_map<__A>(
                                    self,
                                    mut __map: __A,
                                ) -> _varnu::__private::Result<Self::Value, __A::Error>
                                where
                                    __A: _varnu::de::MapAccess<'de>,
                                {
                                    let mut __field0: _varnu::__private::Option<u32> = _varnu::__private::None;
                                    let mut __collect = _varnu::__private::Vec::<
                                        _varnu::__private::Option<(
                                            _varnu::__private::de::Content,
                                            _varnu::__private::de::Content,
                                        )>,
                                    >::new();
                                    while let _varnu::__private::Some(__key) =
                                        try!(_varnu::de::MapAccess::next_key::<__Field>(&mut __map))
                                    {
                                        match __key {
                                            __Field::__field0 => {
                                                if _varnu::__private::Option::is_some(&__field0) {
                                                    return _varnu::__private::Err(
                                                        <__A::Error as _varnu::de::Error>::duplicate_field("id"),
                                                    );
                                                }
                                                __field0 =
                                                    _varnu::__private::Some(try!(_varnu::de::MapAccess::next_value::<
                                                        u32,
                                                    >(
                                                        &mut __map
                                                    )));
                                            }
                                            __Field::__other(__name) => {
                                                __collect.push(_varnu::__private::Some((
                                                    __name,
                                                    try!(_varnu::de::MapAccess::next_value(&mut __map)),
                                                )));
                                            }
                                        }
                                    }
                                    let __field0 = match __field0 {
                                        _varnu::__private::Some(__field0) => __field0,
                                        _varnu::__private::None => try!(_varnu::__private::de::missing_field("id")),
                                    };
                                    let __field1: BTreeMap<String, u32> = try!(_varnu::de::Deserialize::deserialize(
                                        _varnu::__private::de::FlatMapDeserializer(
                                            &mut __collect,
                                            _varnu::__private::PhantomData
                                        )
                                    ));
                                    _varnu::__private::Ok(Shape::Tagged { id: __field0, extra: __field1 })
                                }
                            }
                            impl<'de> _varnu::de::DeserializeSeed<'de> for __Visitor<'de> {
                                type Value = Shape;
                                fn deserialize<__D>(
                                    self,
                                    __deserializer: __D,
                                ) -> _varnu::__private::Result<Self::Value, __D::Error>
                                where
                                    __D: _varnu::Deserializer<'de>,
                                {
                                    _varnu::Deserializer::deserialize_map(__deserializer, self)
                                }
                            }
                            _varnu::de::VariantAccess::newtype_variant_seed(
                                __variant,
                                __Visitor {
                                    marker: _varnu::__private::PhantomData::<Shape>,
                                    lifetime: _varnu::__private::PhantomData,
                                },
                            )
                        }
                    }
                }
            }
            const VARIANTS: &'static [&'static str] = &["Circle", "Tagged"];
            _varnu::Deserializer::deserialize_enum(
                __deserializer,
                "Shape",
                VARIANTS,
                __Visitor { marker: _varnu::__private::PhantomData::<Shape>, lifetime: _varnu::__private::PhantomData },
            )
        }
    }
};

#[doc(hidden)]
#[allow(non_upper_case_globals, unused_attributes, unused_qualifications)]
const _: () = {
    #[allow(unused_extern_crates, clippy::useless_attribute)]
    extern crate varnu as _varnu;
    #[allow(unused_macros)]
    macro_rules! try {
        ($__expr:expr) => {
            match $__expr {
                _varnu::__private::Ok(__val) => __val,
                _varnu::__private::Err(__err) => {
                    return _varnu::__private::Err(__err);
                }
            }
        };
    }
    #[automatically_derived]
    impl<'de> _varnu::Deserialize<'de> for Cmd {
        fn deserialize<__D>(__deserializer: __D) -> _varnu::__private::Result<Self, __D::Error>
        where
            __D: _varnu::Deserializer<'de>,
        {
            #[allow(non_camel_case_types)]
            enum __Field {
                __field0,
                __field1,
            }
            struct __FieldVisitor;
            impl<'de> _varnu::de::Visitor<'de> for __FieldVisitor {
                type Value = __Field;
                fn expecting(&self, __formatter: &mut _varnu::__private::Formatter) -> _varnu::__private::fmt::Result {
                    _varnu::__private::Formatter::write_str(__formatter, "variant identifier")
                }
                fn visit_u64<__E>(self, __value: u64) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        0u64 => _varnu::__private::Ok(__Field::__field0),
                        1u64 => _varnu::__private::Ok(__Field::__field1),
                        _ => _varnu::__private::Err(_varnu::de::Error::invalid_value(
                            _varnu::de::Unexpected::Unsigned(__value),
                            &"variant index 0 <= i < 2",
                        )),
                    }
                }
                fn visit_str<__E>(self, __value: &str) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        "Stop" => _varnu::__private::Ok(__Field::__field0),
                        "Go" => _varnu::__private::Ok(__Field::__field1),
                        _ => _varnu::__private::Err(_varnu::de::Error::unknown_variant(__value, VARIANTS)),
                    }
                }
                fn visit_bytes<__E>(self, __value: &[u8]) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        b"Stop" => _varnu::__private::Ok(__Field::__field0),
                        b"Go" => _varnu::__private::Ok(__Field::__field1),
                        _ => {
                            let __value = &_varnu::__private::from_utf8_lossy(__value);
                            _varnu::__private::Err(_varnu::de::Error::unknown_variant(__value, VARIANTS))
                        }
                    }
                }
            }
            impl<'de> _varnu::Deserialize<'de> for __Field {
                #[inline]
                fn deserialize<__D>(__deserializer: __D) -> _varnu::__private::Result<Self, __D::Error>
                where
                    __D: _varnu::Deserializer<'de>,
                {
                    _varnu::Deserializer::deserialize_identifier(__deserializer, __FieldVisitor)
                }
            }
            const VARIANTS: &'static [&'static str] = &["Stop", "Go"];
            struct __Seed<'de> {
                field: __Field,
                marker: _varnu::__private::PhantomData<Cmd>,
                lifetime: _varnu::__private::PhantomData<&'de ()>,
            }
            impl<'de> _varnu::de::DeserializeSeed<'de> for __Seed<'de> {
                type Value = Cmd;
                fn deserialize<__D>(self, __deserializer: __D) -> _varnu::__private::Result<Self::Value, __D::Error>
                where
                    __D: _varnu::Deserializer<'de>,
                {
                    match self.field {
                        __Field::__field0 => match _varnu::Deserializer::deserialize_any(
                            __deserializer,
                            _varnu::__private::de::UntaggedUnitVisitor::new("Cmd", "Stop"),
                        ) {
                            _varnu::__private::Ok(()) => _varnu::__private::Ok(Cmd::Stop),
                            _varnu::__private::Err(__err) => _varnu::__private::Err(__err),
                        },
                        __Field::__field1 => _varnu::__private::Result::map(
                            <u8 as _varnu::Deserialize>::deserialize(__deserializer),
                            Cmd::Go,
                        ),
                    }
                }
            }
            struct __Visitor<'de> {
                marker: _varnu::__private::PhantomData<Cmd>,
                lifetime: _varnu::__private::PhantomData<&'de ()>,
            }
            impl<'de> _varnu::de::Visitor<'de> for __Visitor<'de> {
                type Value = Cmd;
                fn expecting(&self, __formatter: &mut _varnu::__private::Formatter) -> _varnu::__private::fmt::Result {
                    _varnu::__private::Formatter::write_str(__formatter, "adjacently tagged enum Cmd")
                }
                fn visit_map<__A>(self, mut __map: __A) -> _varnu::__private::Result<Self::Value, __A::Error>
                where
                    __A: _varnu::de::MapAccess<'de>,
                {
                    match try!(_varnu::de::MapAccess::next_key_seed(
                        &mut __map,
                        _varnu::__private::de::TagOrContentFieldVisitor { tag: "t", content: "c" }
                    )) {
                        _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Tag) => {
                            let __field = try!(_varnu::de::MapAccess::next_value(&mut __map));
                            match try!(_varnu::de::MapAccess::next_key_seed(
                                &mut __map,
                                _varnu::__private::de::TagOrContentFieldVisitor { tag: "t", content: "c" }
                            )) {
                                _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Tag) => {
                                    _varnu::__private::Err(<__A::Error as _varnu::de::Error>::duplicate_field("t"))
                                }
                                _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Content) => {
                                    let __ret = try!(_varnu::de::MapAccess::next_value_seed(
                                        &mut __map,
                                        __Seed {
                                            field: __field,
                                            marker: _varnu::__private::PhantomData,
                                            lifetime: _varnu::__private::PhantomData,
                                        }
                                    ));
                                    match try!(_varnu::de::MapAccess::next_key_seed(
                                        &mut __map,
                                        _varnu::__private::de::TagOrContentFieldVisitor { tag: "t", content: "c" }
                                    )) {
                                        _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Tag) => {
                                            _varnu::__private::Err(<__A::Error as _varnu::de::Error>::duplicate_field(
                                                "t",
                                            ))
                                        }
                                        _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Content) => {
                                            _varnu::__private::Err(<__A::Error as _varnu::de::Error>::duplicate_field(
                                                "c",
                                            ))
                                        }
                                        _varnu::__private::None => _varnu::__private::Ok(__ret),
                                    }
                                }
                                _varnu::__private::None => match __field {
                                    __Field::__field0 => _varnu::__private::Ok(Cmd::Stop),
                                    __Field::__field1 => _varnu::__private::de::missing_field("c").map(Cmd::Go),
                                },
                            }
                        }
                        _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Content) => {
                            let __content =
                                try!(_varnu::de::MapAccess::next_value::<_varnu::__private::de::Content>(&mut __map));
                            match try!(_varnu::de::MapAccess::next_key_seed(
                                &mut __map,
                                _varnu::__private::de::TagOrContentFieldVisitor { tag: "t", content: "c" }
                            )) {
                                _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Tag) => {
                                    let __deserializer =
                                        _varnu::__private::de::ContentDeserializer::<__A::Error>::new(__content);
                                    let __ret = try!(match try!(_varnu::de::MapAccess::next_value(&mut __map)) {
                                        __Field::__field0 => match _varnu::Deserializer::deserialize_any(
                                            __deserializer,
                                            _varnu::__private::de::UntaggedUnitVisitor::new("Cmd", "Stop")
                                        ) {
                                            _varnu::__private::Ok(()) => _varnu::__private::Ok(Cmd::Stop),
                                            _varnu::__private::Err(__err) => _varnu::__private::Err(__err),
                                        },
                                        __Field::__field1 => _varnu::__private::Result::map(
                                            <u8 as _varnu::Deserialize>::deserialize(__deserializer),
                                            Cmd::Go
                                        ),
                                    });
                                    match try!(_varnu::de::MapAccess::next_key_seed(
                                        &mut __map,
                                        _varnu::__private::de::TagOrContentFieldVisitor { tag: "t", content: "c" }
                                    )) {
                                        _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Tag) => {
                                            _varnu::__private::Err(<__A::Error as _varnu::de::Error>::duplicate_field(
                                                "t",
                                            ))
                                        }
                                        _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Content) => {
                                            _varnu::__private::Err(<__A::Error as _varnu::de::Error>::duplicate_field(
                                                "c",
                                            ))
                                        }
                                        _varnu::__private::None => _varnu::__private::Ok(__ret),
                                    }
                                }
                                _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Content) => {
                                    _varnu::__private::Err(<__A::Error as _varnu::de::Error>::duplicate_field("c"))
                                }
                                _varnu::__private::None => {
                                    _varnu::__private::Err(<__A::Error as _varnu::de::Error>::missing_field("t"))
                                }
                            }
                        }
                        _varnu::__private::None => {
                            _varnu::__private::Err(<__A::Error as _varnu::de::Error>::missing_field("t"))
                        }
                    }
                }
                fn visit_seq<__A>(self, mut __seq: __A) -> _varnu::__private::Result<Self::Value, __A::Error>
                where
                    __A: _varnu::de::SeqAccess<'de>,
                {
                    match try!(_varnu::de::SeqAccess::next_element(&mut __seq)) {
                        _varnu::__private::Some(__field) => {
                            match try!(_varnu::de::SeqAccess::next_element_seed(
                                &mut __seq,
                                __Seed {
                                    field: __field,
                                    marker: _varnu::__private::PhantomData,
                                    lifetime: _varnu::__private::PhantomData,
                                },
                            )) {
                                _varnu::__private::Some(__ret) => _varnu::__private::Ok(__ret),
                                _varnu::__private::None => {
                                    _varnu::__private::Err(_varnu::de::Error::invalid_length(1, &self))
                                }
                            }
                        }
                        _varnu::__private::None => _varnu::__private::Err(_varnu::de::Error::invalid_length(0, &self)),
                    }
                }
            }
            const FIELDS: &'static [&'static str] = &["t", "c"];
            _varnu::Deserializer::deserialize_struct(
                __deserializer,
                "Cmd",
                FIELDS,
                __Visitor { marker: _varnu::__private::PhantomData::<Cmd>, lifetime: _varnu::__private::PhantomData },
            )
        }
    }
};

#[doc(hidden)]
#[allow(non_upper_case_globals, unused_attributes, unused_qualifications)]
const _: () = {
    #[allow(unused_extern_crates, clippy::useless_attribute)]
    extern crate varnu as _varnu;
    #[allow(unused_macros)]
    macro_rules! try {
        ($__expr:expr) => {
            match $__expr {
                _varnu::__private::Ok(__val) => __val,
                _varnu::__private::Err(__err) => {
                    return _varnu::__private::Err(__err);
                }
            }
        };
    }
    #[automatically_derived]
    impl<'de, T> _varnu::Deserialize<'de> for Key<T>
    where
        T: _varnu::Deserialize<'de>,
    {
        fn deserialize<__D>(__deserializer: __D) -> _varnu::__private::Result<Self, __D::Error>
        where
            __D: _varnu::Deserializer<'de>,
        {
            struct __FieldVisitor<'de, T>
            where
                T: _varnu::Deserialize<'de>,
            {
                marker: _varnu::__private::PhantomData<Key<T>>,
                lifetime: _varnu::__private::PhantomData<&'de ()>,
            }
            impl<'de, T> _varnu::de::Visitor<'de> for __FieldVisitor<'de, T>
            where
                T: _varnu::Deserialize<'de>,
            {
                type Value = Key<T>;
                fn expecting(&self, __formatter: &mut _varnu::__private::Formatter) -> _varnu::__private::fmt::Result {
                    _varnu::__private::Formatter::write_str(__formatter, "field identifier")
                }
                fn visit_u64<__E>(self, __value: u64) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        0u64 => _varnu::__private::Ok(Key::A),
                        _ => _varnu::__private::Result::map(
                            _varnu::Deserialize::deserialize(_varnu::__private::de::IdentifierDeserializer::from(
                                __value,
                            )),
                            Key::Other,
                        ),
                    }
                }
                fn visit_str<__E>(self, __value: &str) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        "A" => _varnu::__private::Ok(Key::A),
                        _ => _varnu::__private::Result::map(
                            _varnu::Deserialize::deserialize(_varnu::__private::de::IdentifierDeserializer::from(
                                __value,
                            )),
                            Key::Other,
                        ),
                    }
                }
                fn visit_bytes<__E>(self, __value: &[u8]) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        b"A" => _varnu::__private::Ok(Key::A),
                        _ => _varnu::__private::Result::map(
                            _varnu::Deserialize::deserialize(_varnu::__private::de::IdentifierDeserializer::from(
                                __value,
                            )),
                            Key::Other,
                        ),
                    }
                }
                fn visit_borrowed_str<__E>(self, __value: &'de str) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        "A" => _varnu::__private::Ok(Key::A),
                        _ => _varnu::__private::Result::map(
                            _varnu::Deserialize::deserialize(_varnu::__private::de::IdentifierDeserializer::from(
                                _varnu::__private::de::Borrowed(__value),
                            )),
                            Key::Other,
                        ),
                    }
                }
                fn visit_borrowed_bytes<__E>(self, __value: &'de [u8]) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        b"A" => _varnu::__private::Ok(Key::A),
                        _ => _varnu::__private::Result::map(
                            _varnu::Deserialize::deserialize(_varnu::__private::de::IdentifierDeserializer::from(
                                _varnu::__private::de::Borrowed(__value),
                            )),
                            Key::Other,
                        ),
                    }
                }
            }
            let __visitor = __FieldVisitor {
                marker: _varnu::__private::PhantomData::<Key<T>>,
                lifetime: _varnu::__private::PhantomData,
            };
            _varnu::Deserializer::deserialize_identifier(__deserializer, __visitor)
        }
    }
};

fn extra(entries: &[(&str, u32)]) -> BTreeMap<String, u32> {
    entries.iter().map(|&(key, value)| (key.to_owned(), value)).collect()
}

#[test]
fn struct_variants_round_trip_in_their_own_forms() {
    let circle = Shape::Circle { r: 5, label: Some("c".to_owned()) };
    assert_tokens(
        &circle,
        &[
            Token::StructVariant { name: "Shape", variant: "Circle", len: 2 },
            Token::Str("r"),
            Token::U32(5),
            Token::Str("label"),
            Token::Some,
            Token::Str("c"),
            Token::StructVariantEnd,
        ],
    );
    // The skip predicate holds: one field, `skip_field` leaves no token.
    assert_tokens(
        &Shape::Circle { r: 5, label: None },
        &[
            Token::StructVariant { name: "Shape", variant: "Circle", len: 1 },
            Token::Str("r"),
            Token::U32(5),
            Token::StructVariantEnd,
        ],
    );
    // The flattened variant is a newtype variant holding one open map.
    assert_tokens(
        &Shape::Tagged { id: 1, extra: extra(&[("a", 2), ("b", 3)]) },
        &[
            Token::NewtypeVariant { name: "Shape", variant: "Tagged" },
            Token::Map { len: None },
            Token::Str("id"),
            Token::U32(1),
            Token::Str("a"),
            Token::U32(2),
            Token::Str("b"),
            Token::U32(3),
            Token::MapEnd,
        ],
    );
}

#[test]
fn struct_variants_of_an_enum_with_flatten_read_from_any_map_form() {
    // Unclaimed keys of a variant without a flattened field are collected
    // and dropped; keys of every form reach the flattened map.
    assert_de_tokens(
        &Shape::Circle { r: 5, label: None },
        &[
            Token::Enum { name: "Shape" },
            Token::BorrowedStr("Circle"),
            Token::Map { len: Some(2) },
            Token::U8(9),
            Token::Bool(true),
            Token::Str("r"),
            Token::U32(5),
            Token::MapEnd,
        ],
    );
    assert_de_tokens(
        &Shape::Tagged { id: 1, extra: extra(&[("a", 2), ("z", 4)]) },
        &[
            Token::StructVariant { name: "Shape", variant: "Tagged", len: 3 },
            Token::BorrowedStr("z"),
            Token::U8(4),
            Token::Str("id"),
            Token::U32(1),
            Token::Bytes(b"a"),
            Token::U64(2),
            Token::StructVariantEnd,
        ],
    );
    let errors: &[(&[Token], &str)] = &[
        (
            &[
                Token::NewtypeVariant { name: "Shape", variant: "Tagged" },
                Token::Map { len: None },
                Token::Str("a"),
                Token::U32(2),
                Token::MapEnd,
            ],
            "missing field `id`",
        ),
        (
            &[
                Token::NewtypeVariant { name: "Shape", variant: "Tagged" },
                Token::Map { len: None },
                Token::Str("id"),
                Token::U32(1),
                Token::Str("a"),
                Token::Str("two"),
                Token::MapEnd,
            ],
            "invalid type: string \"two\", expected u32",
        ),
        (
            &[Token::UnitVariant { name: "Shape", variant: "Circle" }],
            "invalid type: unit variant, expected newtype variant",
        ),
        (
            &[Token::UnitVariant { name: "Shape", variant: "Square" }],
            "unknown variant `Square`, expected `Circle` or `Tagged`",
        ),
    ];
    for &(tokens, message) in errors {
        assert_de_tokens_error::<Shape>(tokens, message);
    }
}

#[test]
fn adjacently_tagged_with_unknown_fields_denied() {
    assert_tokens(
        &Cmd::Stop,
        &[Token::Struct { name: "Cmd", len: 1 }, Token::Str("t"), Token::Str("Stop"), Token::StructEnd],
    );
    let go = [
        Token::Struct { name: "Cmd", len: 2 },
        Token::Str("t"),
        Token::Str("Go"),
        Token::Str("c"),
        Token::U8(7),
        Token::StructEnd,
    ];
    assert_tokens(&Cmd::Go(7), &go);
    assert_de_tokens(
        &Cmd::Go(7),
        &[
            Token::Map { len: None },
            Token::Str("c"),
            Token::U8(7),
            Token::BorrowedStr("t"),
            Token::Str("Go"),
            Token::MapEnd,
        ],
    );
    let errors: &[(&[Token], &str)] = &[
        (
            &[
                Token::Map { len: None },
                Token::Str("t"),
                Token::Str("Go"),
                Token::Str("x"),
                Token::U8(1),
                Token::MapEnd,
            ],
            "unknown field `x`, expected `t` or `c`",
        ),
        (&[Token::Map { len: None }, Token::Str("x"), Token::MapEnd], "unknown field `x`, expected `t` or `c`"),
        (&[Token::Map { len: None }, Token::Str("t"), Token::Str("Go"), Token::MapEnd], "missing field `c`"),
        (
            &[
                Token::Map { len: None },
                Token::Str("t"),
                Token::Str("Stop"),
                Token::Str("t"),
                Token::Str("Go"),
                Token::MapEnd,
            ],
            "duplicate field `t`",
        ),
        (&[Token::Map { len: None }, Token::Str("c"), Token::U8(7), Token::MapEnd], "missing field `t`"),
    ];
    for &(tokens, message) in errors {
        assert_de_tokens_error::<Cmd>(tokens, message);
    }
    assert_ser_tokens(
        &Cmd::Go(0),
        &[
            Token::Struct { name: "Cmd", len: 2 },
            Token::Str("t"),
            Token::Str("Go"),
            Token::Str("c"),
            Token::U8(0),
            Token::StructEnd,
        ],
    );
}

#[test]
fn generic_identifier_catch_all_reads_every_key_form() {
    assert_de_tokens(&Key::<String>::A, &[Token::Str("A")]);
    assert_de_tokens(&Key::<String>::A, &[Token::U8(0)]);
    assert_de_tokens(&Key::Other("b".to_owned()), &[Token::Str("b")]);
    assert_de_tokens(&Key::Other("b".to_owned()), &[Token::BorrowedStr("b")]);
    assert_de_tokens(&Key::Other("b".to_owned()), &[Token::Bytes(b"b")]);
    assert_de_tokens(&Key::Other(7u32), &[Token::U64(7)]);
    assert_de_tokens_error::<Key<u32>>(&[Token::Str("b")], "invalid type: string \"b\", expected u32");
}
