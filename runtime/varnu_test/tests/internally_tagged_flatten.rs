//! An internally tagged struct variant with a flattened field, written the
//! way the derive writes it: serialized as a map with the tag entry first,
//! read back from the buffered rest through the map-form visitor, whose
//! unknown keys are collected as content and handed to the flattened field.
//!
//! The `Serialize` half is derived; the `Deserialize` half is written
//! by hand in the shape of the derive's output.
//!
//! `r#try` stands for the derive's `try` (edition 2015 tokens).

use std::collections::BTreeMap;

use varnu_test::{assert_de_tokens, assert_de_tokens_error, assert_tokens, Token};

#[derive(varnu::Serialize, Debug, PartialEq)]
#[varnu(tag = "kind")]
enum Event {
    Click {
        x: i32,
        #[varnu(flatten)]
        extra: BTreeMap<String, i32>,
    },
    Idle,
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
    impl<'de> _varnu::Deserialize<'de> for Event {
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
                        "Click" => _varnu::__private::Ok(__Field::__field0),
                        "Idle" => _varnu::__private::Ok(__Field::__field1),
                        _ => _varnu::__private::Err(_varnu::de::Error::unknown_variant(__value, VARIANTS)),
                    }
                }
                fn visit_bytes<__E>(self, __value: &[u8]) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        b"Click" => _varnu::__private::Ok(__Field::__field0),
                        b"Idle" => _varnu::__private::Ok(__Field::__field1),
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
            const VARIANTS: &'static [&'static str] = &["Click", "Idle"];
            let __tagged = r#try!(_varnu::Deserializer::deserialize_any(
                __deserializer,
                _varnu::__private::de::TaggedContentVisitor::<__Field>::new("kind", "internally tagged enum Event")
            ));
            match __tagged.tag {
                __Field::__field0 => {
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
                                "x" => _varnu::__private::Ok(__Field::__field0),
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
                                b"x" => _varnu::__private::Ok(__Field::__field0),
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
                                "x" => _varnu::__private::Ok(__Field::__field0),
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
                                b"x" => _varnu::__private::Ok(__Field::__field0),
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
                        marker: _varnu::__private::PhantomData<Event>,
                        lifetime: _varnu::__private::PhantomData<&'de ()>,
                    }
                    impl<'de> _varnu::de::Visitor<'de> for __Visitor<'de> {
                        type Value = Event;
                        fn expecting(
                            &self,
                            __formatter: &mut _varnu::__private::Formatter,
                        ) -> _varnu::__private::fmt::Result {
                            _varnu::__private::Formatter::write_str(__formatter, "struct variant Event::Click")
                        }
                        #[inline]
                        fn visit_map<__A>(self, mut __map: __A) -> _varnu::__private::Result<Self::Value, __A::Error>
                        where
                            __A: _varnu::de::MapAccess<'de>,
                        {
                            let mut __field0: _varnu::__private::Option<i32> = _varnu::__private::None;
                            let mut __collect = _varnu::__private::Vec::<
                                _varnu::__private::Option<(
                                    _varnu::__private::de::Content,
                                    _varnu::__private::de::Content,
                                )>,
                            >::new();
                            while let _varnu::__private::Some(__key) =
                                r#try!(_varnu::de::MapAccess::next_key::<__Field>(&mut __map))
                            {
                                match __key {
                                    __Field::__field0 => {
                                        if _varnu::__private::Option::is_some(&__field0) {
                                            return _varnu::__private::Err(
                                                <__A::Error as _varnu::de::Error>::duplicate_field("x"),
                                            );
                                        }
                                        __field0 = _varnu::__private::Some(r#try!(
                                            _varnu::de::MapAccess::next_value::<i32>(&mut __map)
                                        ));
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
                                _varnu::__private::None => r#try!(_varnu::__private::de::missing_field("x")),
                            };
                            let __field1: BTreeMap<String, i32> = r#try!(_varnu::de::Deserialize::deserialize(
                                _varnu::__private::de::FlatMapDeserializer(
                                    &mut __collect,
                                    _varnu::__private::PhantomData
                                )
                            ));
                            _varnu::__private::Ok(Event::Click { x: __field0, extra: __field1 })
                        }
                    }
                    impl<'de> _varnu::de::DeserializeSeed<'de> for __Visitor<'de> {
                        type Value = Event;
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
                    _varnu::Deserializer::deserialize_any(
                        _varnu::__private::de::ContentDeserializer::<__D::Error>::new(__tagged.content),
                        __Visitor {
                            marker: _varnu::__private::PhantomData::<Event>,
                            lifetime: _varnu::__private::PhantomData,
                        },
                    )
                }
                __Field::__field1 => {
                    r#try!(_varnu::Deserializer::deserialize_any(
                        _varnu::__private::de::ContentDeserializer::<__D::Error>::new(__tagged.content),
                        _varnu::__private::de::InternallyTaggedUnitVisitor::new("Event", "Idle")
                    ));
                    _varnu::__private::Ok(Event::Idle)
                }
            }
        }
    }
};

fn click() -> Event {
    Event::Click { x: 3, extra: [("a".to_owned(), 1), ("b".to_owned(), 2)].into_iter().collect() }
}

#[test]
fn round_trips_with_the_tag_first_and_flattened_entries_last() {
    assert_tokens(
        &click(),
        &[
            Token::Map { len: None },
            Token::Str("kind"),
            Token::Str("Click"),
            Token::Str("x"),
            Token::I32(3),
            Token::Str("a"),
            Token::I32(1),
            Token::Str("b"),
            Token::I32(2),
            Token::MapEnd,
        ],
    );
    assert_tokens(
        &Event::Idle,
        &[Token::Struct { name: "Event", len: 1 }, Token::Str("kind"), Token::Str("Idle"), Token::StructEnd],
    );
}

#[test]
fn buffered_keys_of_every_form_reach_the_flattened_map() {
    assert_de_tokens(
        &click(),
        &[
            Token::Map { len: None },
            Token::BorrowedStr("b"),
            Token::I64(2),
            Token::Str("x"),
            Token::I32(3),
            Token::String("a"),
            Token::U8(1),
            Token::Str("kind"),
            Token::Str("Click"),
            Token::MapEnd,
        ],
    );
}

#[test]
fn flattened_map_reports_its_own_errors() {
    assert_de_tokens_error::<Event>(
        &[
            Token::Map { len: None },
            Token::Str("kind"),
            Token::Str("Click"),
            Token::Str("x"),
            Token::I32(3),
            Token::U8(7),
            Token::I32(1),
            Token::MapEnd,
        ],
        "invalid type: integer `7`, expected a string",
    );
    assert_de_tokens_error::<Event>(
        &[Token::Map { len: None }, Token::Str("kind"), Token::Str("Click"), Token::MapEnd],
        "missing field `x`",
    );
}
