//! Flattened fields written the way the derive writes them: serializing
//! into the enclosing map through `FlatMapSerializer`, and deserializing
//! from the collected leftover entries through `FlatMapDeserializer`.
//!
//! The `Serialize` half is derived; the `Deserialize` half is written
//! by hand in the shape of the derive's output.
//!
//! `r#try` stands for the derive's `try` (edition 2015 tokens).

use std::collections::BTreeMap;

use varnu_test::{assert_de_tokens, assert_de_tokens_error, assert_ser_tokens_error, assert_tokens, Token};

#[derive(varnu::Serialize, Debug, PartialEq)]
struct Inner {
    a: u32,
    b: u32,
}

#[derive(varnu::Serialize, Debug, PartialEq)]
struct Outer {
    id: u32,
    #[varnu(flatten)]
    inner: Inner,
    #[varnu(flatten)]
    rest: BTreeMap<String, u32>,
}

// #[varnu(deny_unknown_fields)]
#[derive(Debug, PartialEq)]
struct Strict {
    id: u32,
    // #[varnu(flatten)]
    inner: Inner,
}

#[doc(hidden)]
#[allow(non_upper_case_globals, unused_attributes, unused_qualifications)]
const _: () = {
    #[allow(unused_extern_crates, clippy::useless_attribute)]
    extern crate varnu as _varnu;
    #[allow(unused_macros)]
    macro_rules! r#try {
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
    impl<'de> _varnu::Deserialize<'de> for Inner {
        fn deserialize<__D>(__deserializer: __D) -> _varnu::__private::Result<Self, __D::Error>
        where
            __D: _varnu::Deserializer<'de>,
        {
            #[allow(non_camel_case_types)]
            enum __Field {
                __field0,
                __field1,
                __ignore,
            }
            struct __FieldVisitor;
            impl<'de> _varnu::de::Visitor<'de> for __FieldVisitor {
                type Value = __Field;
                fn expecting(&self, __formatter: &mut _varnu::__private::Formatter) -> _varnu::__private::fmt::Result {
                    _varnu::__private::Formatter::write_str(__formatter, "field identifier")
                }
                fn visit_u64<__E>(self, __value: u64) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        0u64 => _varnu::__private::Ok(__Field::__field0),
                        1u64 => _varnu::__private::Ok(__Field::__field1),
                        _ => _varnu::__private::Ok(__Field::__ignore),
                    }
                }
                fn visit_str<__E>(self, __value: &str) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        "a" => _varnu::__private::Ok(__Field::__field0),
                        "b" => _varnu::__private::Ok(__Field::__field1),
                        _ => _varnu::__private::Ok(__Field::__ignore),
                    }
                }
                fn visit_bytes<__E>(self, __value: &[u8]) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        b"a" => _varnu::__private::Ok(__Field::__field0),
                        b"b" => _varnu::__private::Ok(__Field::__field1),
                        _ => _varnu::__private::Ok(__Field::__ignore),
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
                marker: _varnu::__private::PhantomData<Inner>,
                lifetime: _varnu::__private::PhantomData<&'de ()>,
            }
            impl<'de> _varnu::de::Visitor<'de> for __Visitor<'de> {
                type Value = Inner;
                fn expecting(&self, __formatter: &mut _varnu::__private::Formatter) -> _varnu::__private::fmt::Result {
                    _varnu::__private::Formatter::write_str(__formatter, "struct Inner")
                }
                #[inline]
                fn visit_seq<__A>(self, mut __seq: __A) -> _varnu::__private::Result<Self::Value, __A::Error>
                where
                    __A: _varnu::de::SeqAccess<'de>,
                {
                    let __field0 = match r#try!(_varnu::de::SeqAccess::next_element::<u32>(&mut __seq)) {
                        _varnu::__private::Some(__value) => __value,
                        _varnu::__private::None => {
                            return _varnu::__private::Err(_varnu::de::Error::invalid_length(
                                0usize,
                                &"struct Inner with 2 elements",
                            ));
                        }
                    };
                    let __field1 = match r#try!(_varnu::de::SeqAccess::next_element::<u32>(&mut __seq)) {
                        _varnu::__private::Some(__value) => __value,
                        _varnu::__private::None => {
                            return _varnu::__private::Err(_varnu::de::Error::invalid_length(
                                1usize,
                                &"struct Inner with 2 elements",
                            ));
                        }
                    };
                    _varnu::__private::Ok(Inner { a: __field0, b: __field1 })
                }
                #[inline]
                fn visit_map<__A>(self, mut __map: __A) -> _varnu::__private::Result<Self::Value, __A::Error>
                where
                    __A: _varnu::de::MapAccess<'de>,
                {
                    let mut __field0: _varnu::__private::Option<u32> = _varnu::__private::None;
                    let mut __field1: _varnu::__private::Option<u32> = _varnu::__private::None;
                    while let _varnu::__private::Some(__key) =
                        r#try!(_varnu::de::MapAccess::next_key::<__Field>(&mut __map))
                    {
                        match __key {
                            __Field::__field0 => {
                                if _varnu::__private::Option::is_some(&__field0) {
                                    return _varnu::__private::Err(<__A::Error as _varnu::de::Error>::duplicate_field(
                                        "a",
                                    ));
                                }
                                __field0 = _varnu::__private::Some(r#try!(_varnu::de::MapAccess::next_value::<u32>(
                                    &mut __map
                                )));
                            }
                            __Field::__field1 => {
                                if _varnu::__private::Option::is_some(&__field1) {
                                    return _varnu::__private::Err(<__A::Error as _varnu::de::Error>::duplicate_field(
                                        "b",
                                    ));
                                }
                                __field1 = _varnu::__private::Some(r#try!(_varnu::de::MapAccess::next_value::<u32>(
                                    &mut __map
                                )));
                            }
                            _ => {
                                let _ = r#try!(_varnu::de::MapAccess::next_value::<_varnu::de::IgnoredAny>(&mut __map));
                            }
                        }
                    }
                    let __field0 = match __field0 {
                        _varnu::__private::Some(__field0) => __field0,
                        _varnu::__private::None => r#try!(_varnu::__private::de::missing_field("a")),
                    };
                    let __field1 = match __field1 {
                        _varnu::__private::Some(__field1) => __field1,
                        _varnu::__private::None => r#try!(_varnu::__private::de::missing_field("b")),
                    };
                    _varnu::__private::Ok(Inner { a: __field0, b: __field1 })
                }
            }
            const FIELDS: &'static [&'static str] = &["a", "b"];
            _varnu::Deserializer::deserialize_struct(
                __deserializer,
                "Inner",
                FIELDS,
                __Visitor { marker: _varnu::__private::PhantomData::<Inner>, lifetime: _varnu::__private::PhantomData },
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
    macro_rules! r#try {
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
    impl<'de> _varnu::Deserialize<'de> for Outer {
        fn deserialize<__D>(__deserializer: __D) -> _varnu::__private::Result<Self, __D::Error>
        where
            __D: _varnu::Deserializer<'de>,
        {
            #[allow(non_camel_case_types)]
            enum __Field<'de> {
                __field0,
                __other(_varnu::__private::de::Content<'de>),
            }
            struct __FieldVisitor;
            impl<'de> _varnu::de::Visitor<'de> for __FieldVisitor {
                type Value = __Field<'de>;
                fn expecting(&self, __formatter: &mut _varnu::__private::Formatter) -> _varnu::__private::fmt::Result {
                    _varnu::__private::Formatter::write_str(__formatter, "field identifier")
                }
                fn visit_bool<__E>(self, __value: bool) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::Bool(__value)))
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
                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::I16(__value)))
                }
                fn visit_i32<__E>(self, __value: i32) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::I32(__value)))
                }
                fn visit_i64<__E>(self, __value: i64) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::I64(__value)))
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
                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::U16(__value)))
                }
                fn visit_u32<__E>(self, __value: u32) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::U32(__value)))
                }
                fn visit_u64<__E>(self, __value: u64) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::U64(__value)))
                }
                fn visit_f32<__E>(self, __value: f32) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::F32(__value)))
                }
                fn visit_f64<__E>(self, __value: f64) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::F64(__value)))
                }
                fn visit_char<__E>(self, __value: char) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::Char(__value)))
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
                            let __value =
                                _varnu::__private::de::Content::String(_varnu::__private::ToString::to_string(__value));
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
                fn visit_borrowed_str<__E>(self, __value: &'de str) -> _varnu::__private::Result<Self::Value, __E>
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
                fn visit_borrowed_bytes<__E>(self, __value: &'de [u8]) -> _varnu::__private::Result<Self::Value, __E>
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
                marker: _varnu::__private::PhantomData<Outer>,
                lifetime: _varnu::__private::PhantomData<&'de ()>,
            }
            impl<'de> _varnu::de::Visitor<'de> for __Visitor<'de> {
                type Value = Outer;
                fn expecting(&self, __formatter: &mut _varnu::__private::Formatter) -> _varnu::__private::fmt::Result {
                    _varnu::__private::Formatter::write_str(__formatter, "struct Outer")
                }
                #[inline]
                fn visit_map<__A>(self, mut __map: __A) -> _varnu::__private::Result<Self::Value, __A::Error>
                where
                    __A: _varnu::de::MapAccess<'de>,
                {
                    let mut __field0: _varnu::__private::Option<u32> = _varnu::__private::None;
                    let mut __collect = _varnu::__private::Vec::<
                        _varnu::__private::Option<(_varnu::__private::de::Content, _varnu::__private::de::Content)>,
                    >::new();
                    while let _varnu::__private::Some(__key) =
                        r#try!(_varnu::de::MapAccess::next_key::<__Field>(&mut __map))
                    {
                        match __key {
                            __Field::__field0 => {
                                if _varnu::__private::Option::is_some(&__field0) {
                                    return _varnu::__private::Err(<__A::Error as _varnu::de::Error>::duplicate_field(
                                        "id",
                                    ));
                                }
                                __field0 = _varnu::__private::Some(r#try!(_varnu::de::MapAccess::next_value::<u32>(
                                    &mut __map
                                )));
                            }
                            __Field::__other(__name) => {
                                __collect.push(_varnu::__private::Some((
                                    __name,
                                    r#try!(_varnu::de::MapAccess::next_value(&mut __map)),
                                )));
                            }
                        }
                    }
                    let __field0 = match __field0 {
                        _varnu::__private::Some(__field0) => __field0,
                        _varnu::__private::None => r#try!(_varnu::__private::de::missing_field("id")),
                    };
                    let __field1: Inner = r#try!(_varnu::de::Deserialize::deserialize(
                        _varnu::__private::de::FlatMapDeserializer(&mut __collect, _varnu::__private::PhantomData)
                    ));
                    let __field2: BTreeMap<String, u32> = r#try!(_varnu::de::Deserialize::deserialize(
                        _varnu::__private::de::FlatMapDeserializer(&mut __collect, _varnu::__private::PhantomData)
                    ));
                    _varnu::__private::Ok(Outer { id: __field0, inner: __field1, rest: __field2 })
                }
            }
            _varnu::Deserializer::deserialize_map(
                __deserializer,
                __Visitor { marker: _varnu::__private::PhantomData::<Outer>, lifetime: _varnu::__private::PhantomData },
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
    macro_rules! r#try {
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
    impl<'de> _varnu::Deserialize<'de> for Strict {
        fn deserialize<__D>(__deserializer: __D) -> _varnu::__private::Result<Self, __D::Error>
        where
            __D: _varnu::Deserializer<'de>,
        {
            #[allow(non_camel_case_types)]
            enum __Field<'de> {
                __field0,
                __other(_varnu::__private::de::Content<'de>),
            }
            struct __FieldVisitor;
            impl<'de> _varnu::de::Visitor<'de> for __FieldVisitor {
                type Value = __Field<'de>;
                fn expecting(&self, __formatter: &mut _varnu::__private::Formatter) -> _varnu::__private::fmt::Result {
                    _varnu::__private::Formatter::write_str(__formatter, "field identifier")
                }
                fn visit_bool<__E>(self, __value: bool) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::Bool(__value)))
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
                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::I16(__value)))
                }
                fn visit_i32<__E>(self, __value: i32) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::I32(__value)))
                }
                fn visit_i64<__E>(self, __value: i64) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::I64(__value)))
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
                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::U16(__value)))
                }
                fn visit_u32<__E>(self, __value: u32) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::U32(__value)))
                }
                fn visit_u64<__E>(self, __value: u64) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::U64(__value)))
                }
                fn visit_f32<__E>(self, __value: f32) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::F32(__value)))
                }
                fn visit_f64<__E>(self, __value: f64) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::F64(__value)))
                }
                fn visit_char<__E>(self, __value: char) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    _varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::Char(__value)))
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
                            let __value =
                                _varnu::__private::de::Content::String(_varnu::__private::ToString::to_string(__value));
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
                fn visit_borrowed_str<__E>(self, __value: &'de str) -> _varnu::__private::Result<Self::Value, __E>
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
                fn visit_borrowed_bytes<__E>(self, __value: &'de [u8]) -> _varnu::__private::Result<Self::Value, __E>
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
                marker: _varnu::__private::PhantomData<Strict>,
                lifetime: _varnu::__private::PhantomData<&'de ()>,
            }
            impl<'de> _varnu::de::Visitor<'de> for __Visitor<'de> {
                type Value = Strict;
                fn expecting(&self, __formatter: &mut _varnu::__private::Formatter) -> _varnu::__private::fmt::Result {
                    _varnu::__private::Formatter::write_str(__formatter, "struct Strict")
                }
                #[inline]
                fn visit_map<__A>(self, mut __map: __A) -> _varnu::__private::Result<Self::Value, __A::Error>
                where
                    __A: _varnu::de::MapAccess<'de>,
                {
                    let mut __field0: _varnu::__private::Option<u32> = _varnu::__private::None;
                    let mut __collect = _varnu::__private::Vec::<
                        _varnu::__private::Option<(_varnu::__private::de::Content, _varnu::__private::de::Content)>,
                    >::new();
                    while let _varnu::__private::Some(__key) =
                        r#try!(_varnu::de::MapAccess::next_key::<__Field>(&mut __map))
                    {
                        match __key {
                            __Field::__field0 => {
                                if _varnu::__private::Option::is_some(&__field0) {
                                    return _varnu::__private::Err(<__A::Error as _varnu::de::Error>::duplicate_field(
                                        "id",
                                    ));
                                }
                                __field0 = _varnu::__private::Some(r#try!(_varnu::de::MapAccess::next_value::<u32>(
                                    &mut __map
                                )));
                            }
                            __Field::__other(__name) => {
                                __collect.push(_varnu::__private::Some((
                                    __name,
                                    r#try!(_varnu::de::MapAccess::next_value(&mut __map)),
                                )));
                            }
                        }
                    }
                    let __field0 = match __field0 {
                        _varnu::__private::Some(__field0) => __field0,
                        _varnu::__private::None => r#try!(_varnu::__private::de::missing_field("id")),
                    };
                    let __field1: Inner = r#try!(_varnu::de::Deserialize::deserialize(
                        _varnu::__private::de::FlatMapDeserializer(&mut __collect, _varnu::__private::PhantomData)
                    ));
                    if let _varnu::__private::Some(_varnu::__private::Some((__key, _))) =
                        __collect.into_iter().filter(_varnu::__private::Option::is_some).next()
                    {
                        if let _varnu::__private::Some(__key) = __key.as_str() {
                            return _varnu::__private::Err(_varnu::de::Error::custom(format_args!(
                                "unknown field `{}`",
                                &__key
                            )));
                        } else {
                            return _varnu::__private::Err(_varnu::de::Error::custom(format_args!(
                                "unexpected map key"
                            )));
                        }
                    }
                    _varnu::__private::Ok(Strict { id: __field0, inner: __field1 })
                }
            }
            _varnu::Deserializer::deserialize_map(
                __deserializer,
                __Visitor {
                    marker: _varnu::__private::PhantomData::<Strict>,
                    lifetime: _varnu::__private::PhantomData,
                },
            )
        }
    }
};

fn outer() -> Outer {
    Outer { id: 1, inner: Inner { a: 2, b: 3 }, rest: [("x".to_owned(), 4), ("y".to_owned(), 5)].into_iter().collect() }
}

#[test]
fn flattened_fields_write_their_entries_into_the_outer_map() {
    assert_tokens(
        &outer(),
        &[
            Token::Map { len: None },
            Token::Str("id"),
            Token::U32(1),
            Token::Str("a"),
            Token::U32(2),
            Token::Str("b"),
            Token::U32(3),
            Token::Str("x"),
            Token::U32(4),
            Token::Str("y"),
            Token::U32(5),
            Token::MapEnd,
        ],
    );
}

#[test]
fn each_flattened_field_takes_only_what_it_uses() {
    // The struct takes `a` and `b` wherever they are; the map after it gets
    // only what is left, in input order.
    assert_de_tokens(
        &outer(),
        &[
            Token::Map { len: None },
            Token::Str("y"),
            Token::U32(5),
            Token::BorrowedStr("b"),
            Token::U32(3),
            Token::Str("id"),
            Token::U32(1),
            Token::String("x"),
            Token::U32(4),
            Token::Str("a"),
            Token::U32(2),
            Token::MapEnd,
        ],
    );
}

#[test]
fn flattened_struct_reports_its_own_missing_field() {
    assert_de_tokens_error::<Outer>(
        &[Token::Map { len: None }, Token::Str("id"), Token::U32(1), Token::Str("a"), Token::U32(2), Token::MapEnd],
        "missing field `b`",
    );
}

#[test]
fn deny_unknown_fields_checks_what_no_flattened_field_claimed() {
    let strict = Strict { id: 1, inner: Inner { a: 2, b: 3 } };
    assert_de_tokens(
        &strict,
        &[
            Token::Map { len: None },
            Token::Str("a"),
            Token::U32(2),
            Token::Str("id"),
            Token::U32(1),
            Token::Str("b"),
            Token::U32(3),
            Token::MapEnd,
        ],
    );
    let cases: &[(&[Token], &str)] = &[
        (
            &[
                Token::Map { len: None },
                Token::Str("id"),
                Token::U32(1),
                Token::Str("a"),
                Token::U32(2),
                Token::Str("z"),
                Token::U32(0),
                Token::Str("b"),
                Token::U32(3),
                Token::MapEnd,
            ],
            "unknown field `z`",
        ),
        (
            &[
                Token::Map { len: None },
                Token::Str("id"),
                Token::U32(1),
                Token::Str("a"),
                Token::U32(2),
                Token::Str("b"),
                Token::U32(3),
                Token::U8(7),
                Token::Unit,
                Token::MapEnd,
            ],
            "unexpected map key",
        ),
    ];
    for (tokens, message) in cases {
        assert_de_tokens_error::<Strict>(tokens, message);
    }
}

// A flattened field whose value has no entries cannot be written into a map.
#[derive(varnu::Serialize)]
struct FlattenNumber {
    #[varnu(flatten)]
    value: u8,
}

#[test]
fn flattening_a_plain_value_is_an_error() {
    assert_ser_tokens_error(
        &FlattenNumber { value: 1 },
        &[Token::Map { len: None }],
        "can only flatten structs and maps (got an integer)",
    );
}
