//! An untagged enum (`#[varnu(untagged)]`) written the way the derive
//! writes it: the input is buffered once as `Content`, and each variant is
//! tried in order over a fresh `ContentRefDeserializer` of that buffer.
//!
//! The `Serialize` half is derived; the `Deserialize` half is written
//! by hand in the shape of the derive's output.
//!
//! `r#try` stands for the derive's `try` (edition 2015 tokens). The struct
//! variant's `FIELDS` is emitted but not read, hence `dead_code` is allowed.

#![allow(dead_code)]

use varnu_test::{assert_de_tokens, assert_de_tokens_error, assert_tokens, Token};

#[derive(varnu::Serialize, Debug, PartialEq)]
#[varnu(untagged)]
enum Value {
    Nothing,
    Int(i64),
    Pair(u8, u8),
    Text(String),
    Rec { a: u32 },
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
    impl<'de> _varnu::Deserialize<'de> for Value {
        fn deserialize<__D>(__deserializer: __D) -> _varnu::__private::Result<Self, __D::Error>
        where
            __D: _varnu::Deserializer<'de>,
        {
            let __content =
                r#try!(<_varnu::__private::de::Content as _varnu::Deserialize>::deserialize(__deserializer));
            if let _varnu::__private::Ok(__ok) = match _varnu::Deserializer::deserialize_any(
                _varnu::__private::de::ContentRefDeserializer::<__D::Error>::new(&__content),
                _varnu::__private::de::UntaggedUnitVisitor::new("Value", "Nothing"),
            ) {
                _varnu::__private::Ok(()) => _varnu::__private::Ok(Value::Nothing),
                _varnu::__private::Err(__err) => _varnu::__private::Err(__err),
            } {
                return _varnu::__private::Ok(__ok);
            }
            if let _varnu::__private::Ok(__ok) = _varnu::__private::Result::map(
                <i64 as _varnu::Deserialize>::deserialize(
                    _varnu::__private::de::ContentRefDeserializer::<__D::Error>::new(&__content),
                ),
                Value::Int,
            ) {
                return _varnu::__private::Ok(__ok);
            }
            if let _varnu::__private::Ok(__ok) = {
                struct __Visitor<'de> {
                    marker: _varnu::__private::PhantomData<Value>,
                    lifetime: _varnu::__private::PhantomData<&'de ()>,
                }
                impl<'de> _varnu::de::Visitor<'de> for __Visitor<'de> {
                    type Value = Value;
                    fn expecting(
                        &self,
                        __formatter: &mut _varnu::__private::Formatter,
                    ) -> _varnu::__private::fmt::Result {
                        _varnu::__private::Formatter::write_str(__formatter, "tuple variant Value::Pair")
                    }
                    #[inline]
                    fn visit_seq<__A>(self, mut __seq: __A) -> _varnu::__private::Result<Self::Value, __A::Error>
                    where
                        __A: _varnu::de::SeqAccess<'de>,
                    {
                        let __field0 = match r#try!(_varnu::de::SeqAccess::next_element::<u8>(&mut __seq)) {
                            _varnu::__private::Some(__value) => __value,
                            _varnu::__private::None => {
                                return _varnu::__private::Err(_varnu::de::Error::invalid_length(
                                    0usize,
                                    &"tuple variant Value::Pair with 2 elements",
                                ));
                            }
                        };
                        let __field1 = match r#try!(_varnu::de::SeqAccess::next_element::<u8>(&mut __seq)) {
                            _varnu::__private::Some(__value) => __value,
                            _varnu::__private::None => {
                                return _varnu::__private::Err(_varnu::de::Error::invalid_length(
                                    1usize,
                                    &"tuple variant Value::Pair with 2 elements",
                                ));
                            }
                        };
                        _varnu::__private::Ok(Value::Pair(__field0, __field1))
                    }
                }
                _varnu::Deserializer::deserialize_tuple(
                    _varnu::__private::de::ContentRefDeserializer::<__D::Error>::new(&__content),
                    2usize,
                    __Visitor {
                        marker: _varnu::__private::PhantomData::<Value>,
                        lifetime: _varnu::__private::PhantomData,
                    },
                )
            } {
                return _varnu::__private::Ok(__ok);
            }
            if let _varnu::__private::Ok(__ok) = _varnu::__private::Result::map(
                <String as _varnu::Deserialize>::deserialize(
                    _varnu::__private::de::ContentRefDeserializer::<__D::Error>::new(&__content),
                ),
                Value::Text,
            ) {
                return _varnu::__private::Ok(__ok);
            }
            if let _varnu::__private::Ok(__ok) = {
                #[allow(non_camel_case_types)]
                enum __Field {
                    __field0,
                    __ignore,
                }
                struct __FieldVisitor;
                impl<'de> _varnu::de::Visitor<'de> for __FieldVisitor {
                    type Value = __Field;
                    fn expecting(
                        &self,
                        __formatter: &mut _varnu::__private::Formatter,
                    ) -> _varnu::__private::fmt::Result {
                        _varnu::__private::Formatter::write_str(__formatter, "field identifier")
                    }
                    fn visit_u64<__E>(self, __value: u64) -> _varnu::__private::Result<Self::Value, __E>
                    where
                        __E: _varnu::de::Error,
                    {
                        match __value {
                            0u64 => _varnu::__private::Ok(__Field::__field0),
                            _ => _varnu::__private::Ok(__Field::__ignore),
                        }
                    }
                    fn visit_str<__E>(self, __value: &str) -> _varnu::__private::Result<Self::Value, __E>
                    where
                        __E: _varnu::de::Error,
                    {
                        match __value {
                            "a" => _varnu::__private::Ok(__Field::__field0),
                            _ => _varnu::__private::Ok(__Field::__ignore),
                        }
                    }
                    fn visit_bytes<__E>(self, __value: &[u8]) -> _varnu::__private::Result<Self::Value, __E>
                    where
                        __E: _varnu::de::Error,
                    {
                        match __value {
                            b"a" => _varnu::__private::Ok(__Field::__field0),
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
                    marker: _varnu::__private::PhantomData<Value>,
                    lifetime: _varnu::__private::PhantomData<&'de ()>,
                }
                impl<'de> _varnu::de::Visitor<'de> for __Visitor<'de> {
                    type Value = Value;
                    fn expecting(
                        &self,
                        __formatter: &mut _varnu::__private::Formatter,
                    ) -> _varnu::__private::fmt::Result {
                        _varnu::__private::Formatter::write_str(__formatter, "struct variant Value::Rec")
                    }
                    #[inline]
                    fn visit_map<__A>(self, mut __map: __A) -> _varnu::__private::Result<Self::Value, __A::Error>
                    where
                        __A: _varnu::de::MapAccess<'de>,
                    {
                        let mut __field0: _varnu::__private::Option<u32> = _varnu::__private::None;
                        while let _varnu::__private::Some(__key) =
                            r#try!(_varnu::de::MapAccess::next_key::<__Field>(&mut __map))
                        {
                            match __key {
                                __Field::__field0 => {
                                    if _varnu::__private::Option::is_some(&__field0) {
                                        return _varnu::__private::Err(
                                            <__A::Error as _varnu::de::Error>::duplicate_field("a"),
                                        );
                                    }
                                    __field0 = _varnu::__private::Some(r#try!(
                                        _varnu::de::MapAccess::next_value::<u32>(&mut __map)
                                    ));
                                }
                                _ => {
                                    let _ =
                                        r#try!(_varnu::de::MapAccess::next_value::<_varnu::de::IgnoredAny>(&mut __map));
                                }
                            }
                        }
                        let __field0 = match __field0 {
                            _varnu::__private::Some(__field0) => __field0,
                            _varnu::__private::None => r#try!(_varnu::__private::de::missing_field("a")),
                        };
                        _varnu::__private::Ok(Value::Rec { a: __field0 })
                    }
                }
                const FIELDS: &'static [&'static str] = &["a"];
                _varnu::Deserializer::deserialize_any(
                    _varnu::__private::de::ContentRefDeserializer::<__D::Error>::new(&__content),
                    __Visitor {
                        marker: _varnu::__private::PhantomData::<Value>,
                        lifetime: _varnu::__private::PhantomData,
                    },
                )
            } {
                return _varnu::__private::Ok(__ok);
            }
            _varnu::__private::Err(_varnu::de::Error::custom("data did not match any variant of untagged enum Value"))
        }
    }
};

#[test]
fn each_variant_round_trips() {
    let cases: &[(Value, &[Token])] = &[
        (Value::Nothing, &[Token::Unit]),
        (Value::Int(-4), &[Token::I64(-4)]),
        (Value::Pair(1, 2), &[Token::Tuple { len: 2 }, Token::U8(1), Token::U8(2), Token::TupleEnd]),
        (Value::Text("t".to_owned()), &[Token::Str("t")]),
        (
            Value::Rec { a: 7 },
            &[Token::Struct { name: "Value", len: 1 }, Token::Str("a"), Token::U32(7), Token::StructEnd],
        ),
    ];
    for (value, tokens) in cases {
        assert_tokens(value, tokens);
    }
}

#[test]
fn earlier_variants_win_and_failed_attempts_consume_nothing() {
    // An unsigned integer fits `Int` before anything else is tried.
    assert_de_tokens(&Value::Int(3), &[Token::U8(3)]);
    // A map fails as unit, integer, pair and text before `Rec` reads it
    // from the same untouched buffer.
    assert_de_tokens(
        &Value::Rec { a: 7 },
        &[Token::Map { len: None }, Token::Str("b"), Token::Unit, Token::Str("a"), Token::U16(7), Token::MapEnd],
    );
    // A none counts as a unit.
    assert_de_tokens(&Value::Nothing, &[Token::None]);
}

#[test]
fn input_no_variant_accepts_fails_with_the_fallthrough_message() {
    let message = "data did not match any variant of untagged enum Value";
    let cases: &[&[Token]] = &[
        &[Token::Bool(true)],
        // An empty map is not a unit.
        &[Token::Map { len: Some(0) }, Token::MapEnd],
        // Three elements are not a pair.
        &[Token::Seq { len: None }, Token::U8(1), Token::U8(2), Token::U8(3), Token::SeqEnd],
        &[Token::Seq { len: None }, Token::U8(1), Token::SeqEnd],
        &[Token::F64(1.5)],
    ];
    for tokens in cases {
        assert_de_tokens_error::<Value>(tokens, message);
    }
    // Errors of the input itself come first.
    assert_de_tokens_error::<Value>(&[Token::Seq { len: None }, Token::U8(1)], "ran out of tokens");
}
