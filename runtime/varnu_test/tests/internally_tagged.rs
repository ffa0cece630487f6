//! An internally tagged enum (`#[varnu(tag = "type")]`) written the way the
//! derive writes it: the tag is found by the tagged content visitor, the
//! rest is buffered and read again through `ContentDeserializer`.
//!
//! The `Serialize` half is derived; the `Deserialize` half is written
//! by hand in the shape of the derive's output.
//!
//! `r#try` stands for the derive's `try` (edition 2015 tokens). The struct
//! variant's `FIELDS` is emitted but not read when a deserializer
//! expression is given, hence `dead_code` is allowed.

#![allow(dead_code)]

use std::collections::BTreeMap;

use varnu_test::{assert_de_tokens, assert_de_tokens_error, assert_ser_tokens_error, assert_tokens, Token};

#[derive(varnu::Serialize, Debug, PartialEq)]
#[varnu(tag = "type")]
enum Shape {
    Circle { r: u32 },
    Named(BTreeMap<String, u32>),
    Empty,
    Count(u8),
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
    impl<'de> _varnu::Deserialize<'de> for Shape {
        fn deserialize<__D>(__deserializer: __D) -> _varnu::__private::Result<Self, __D::Error>
        where
            __D: _varnu::Deserializer<'de>,
        {
            #[allow(non_camel_case_types)]
            enum __Field {
                __field0,
                __field1,
                __field2,
                __field3,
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
                        2u64 => _varnu::__private::Ok(__Field::__field2),
                        3u64 => _varnu::__private::Ok(__Field::__field3),
                        _ => _varnu::__private::Err(_varnu::de::Error::invalid_value(
                            _varnu::de::Unexpected::Unsigned(__value),
                            &"variant index 0 <= i < 4",
                        )),
                    }
                }
                fn visit_str<__E>(self, __value: &str) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        "Circle" => _varnu::__private::Ok(__Field::__field0),
                        "Named" => _varnu::__private::Ok(__Field::__field1),
                        "Empty" => _varnu::__private::Ok(__Field::__field2),
                        "Count" => _varnu::__private::Ok(__Field::__field3),
                        _ => _varnu::__private::Err(_varnu::de::Error::unknown_variant(__value, VARIANTS)),
                    }
                }
                fn visit_bytes<__E>(self, __value: &[u8]) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        b"Circle" => _varnu::__private::Ok(__Field::__field0),
                        b"Named" => _varnu::__private::Ok(__Field::__field1),
                        b"Empty" => _varnu::__private::Ok(__Field::__field2),
                        b"Count" => _varnu::__private::Ok(__Field::__field3),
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
            const VARIANTS: &'static [&'static str] = &["Circle", "Named", "Empty", "Count"];
            let __tagged = r#try!(_varnu::Deserializer::deserialize_any(
                __deserializer,
                _varnu::__private::de::TaggedContentVisitor::<__Field>::new("type", "internally tagged enum Shape")
            ));
            match __tagged.tag {
                __Field::__field0 => {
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
                                "r" => _varnu::__private::Ok(__Field::__field0),
                                _ => _varnu::__private::Ok(__Field::__ignore),
                            }
                        }
                        fn visit_bytes<__E>(self, __value: &[u8]) -> _varnu::__private::Result<Self::Value, __E>
                        where
                            __E: _varnu::de::Error,
                        {
                            match __value {
                                b"r" => _varnu::__private::Ok(__Field::__field0),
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
                        fn visit_seq<__A>(self, mut __seq: __A) -> _varnu::__private::Result<Self::Value, __A::Error>
                        where
                            __A: _varnu::de::SeqAccess<'de>,
                        {
                            let __field0 = match r#try!(_varnu::de::SeqAccess::next_element::<u32>(&mut __seq)) {
                                _varnu::__private::Some(__value) => __value,
                                _varnu::__private::None => {
                                    return _varnu::__private::Err(_varnu::de::Error::invalid_length(
                                        0usize,
                                        &"struct variant Shape::Circle with 1 element",
                                    ));
                                }
                            };
                            _varnu::__private::Ok(Shape::Circle { r: __field0 })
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
                                                <__A::Error as _varnu::de::Error>::duplicate_field("r"),
                                            );
                                        }
                                        __field0 = _varnu::__private::Some(r#try!(
                                            _varnu::de::MapAccess::next_value::<u32>(&mut __map)
                                        ));
                                    }
                                    _ => {
                                        let _ = r#try!(_varnu::de::MapAccess::next_value::<_varnu::de::IgnoredAny>(
                                            &mut __map
                                        ));
                                    }
                                }
                            }
                            let __field0 = match __field0 {
                                _varnu::__private::Some(__field0) => __field0,
                                _varnu::__private::None => r#try!(_varnu::__private::de::missing_field("r")),
                            };
                            _varnu::__private::Ok(Shape::Circle { r: __field0 })
                        }
                    }
                    const FIELDS: &'static [&'static str] = &["r"];
                    _varnu::Deserializer::deserialize_any(
                        _varnu::__private::de::ContentDeserializer::<__D::Error>::new(__tagged.content),
                        __Visitor {
                            marker: _varnu::__private::PhantomData::<Shape>,
                            lifetime: _varnu::__private::PhantomData,
                        },
                    )
                }
                __Field::__field1 => _varnu::__private::Result::map(
                    <BTreeMap<String, u32> as _varnu::Deserialize>::deserialize(
                        _varnu::__private::de::ContentDeserializer::<__D::Error>::new(__tagged.content),
                    ),
                    Shape::Named,
                ),
                __Field::__field2 => {
                    r#try!(_varnu::Deserializer::deserialize_any(
                        _varnu::__private::de::ContentDeserializer::<__D::Error>::new(__tagged.content),
                        _varnu::__private::de::InternallyTaggedUnitVisitor::new("Shape", "Empty")
                    ));
                    _varnu::__private::Ok(Shape::Empty)
                }
                __Field::__field3 => _varnu::__private::Result::map(
                    <u8 as _varnu::Deserialize>::deserialize(
                        _varnu::__private::de::ContentDeserializer::<__D::Error>::new(__tagged.content),
                    ),
                    Shape::Count,
                ),
            }
        }
    }
};

#[test]
fn struct_variant_puts_the_tag_first() {
    assert_tokens(
        &Shape::Circle { r: 5 },
        &[
            Token::Struct { name: "Shape", len: 2 },
            Token::Str("type"),
            Token::Str("Circle"),
            Token::Str("r"),
            Token::U32(5),
            Token::StructEnd,
        ],
    );
}

#[test]
fn newtype_variant_adds_the_tag_to_the_inner_map() {
    let named = Shape::Named([("a".to_owned(), 1)].into_iter().collect());
    assert_tokens(
        &named,
        &[
            Token::Map { len: Some(2) },
            Token::Str("type"),
            Token::Str("Named"),
            Token::Str("a"),
            Token::U32(1),
            Token::MapEnd,
        ],
    );
}

#[test]
fn unit_variant_is_a_struct_of_just_the_tag() {
    assert_tokens(
        &Shape::Empty,
        &[Token::Struct { name: "Shape", len: 1 }, Token::Str("type"), Token::Str("Empty"), Token::StructEnd],
    );
    // Entries besides the tag are ignored.
    assert_de_tokens(
        &Shape::Empty,
        &[
            Token::Map { len: None },
            Token::Str("extra"),
            Token::I8(1),
            Token::Str("type"),
            Token::Str("Empty"),
            Token::MapEnd,
        ],
    );
}

#[test]
fn the_tag_may_come_anywhere_and_in_any_key_form() {
    assert_de_tokens(
        &Shape::Circle { r: 5 },
        &[
            Token::Map { len: None },
            Token::Str("other"),
            Token::Seq { len: None },
            Token::SeqEnd,
            Token::Str("r"),
            Token::U32(5),
            Token::BorrowedStr("type"),
            Token::BorrowedStr("Circle"),
            Token::MapEnd,
        ],
    );
    // Sequence form: the tag first, then the variant's fields in order.
    assert_de_tokens(
        &Shape::Circle { r: 5 },
        &[Token::Seq { len: Some(2) }, Token::Str("Circle"), Token::U32(5), Token::SeqEnd],
    );
}

#[test]
fn reports_tag_and_content_errors() {
    let cases: &[(&[Token], &str)] = &[
        (&[Token::Map { len: None }, Token::Str("r"), Token::U32(5), Token::MapEnd], "missing field `type`"),
        (
            &[
                Token::Map { len: None },
                Token::Str("type"),
                Token::Str("Empty"),
                Token::Str("type"),
                Token::Str("Empty"),
                Token::MapEnd,
            ],
            "duplicate field `type`",
        ),
        (
            &[Token::Map { len: None }, Token::Str("type"), Token::Str("Oval"), Token::MapEnd],
            "unknown variant `Oval`, expected one of `Circle`, `Named`, `Empty`, `Count`",
        ),
        (
            &[Token::Map { len: None }, Token::Str("type"), Token::Bytes(b"Ov\xffal"), Token::MapEnd],
            "unknown variant `Ov\u{fffd}al`, expected one of `Circle`, `Named`, `Empty`, `Count`",
        ),
        (
            &[Token::Map { len: None }, Token::Str("type"), Token::U64(9), Token::MapEnd],
            "invalid value: integer `9`, expected variant index 0 <= i < 4",
        ),
        (&[Token::Map { len: None }, Token::Str("type"), Token::Str("Circle"), Token::MapEnd], "missing field `r`"),
        (&[Token::Str("Circle")], "invalid type: string \"Circle\", expected internally tagged enum Shape"),
        (
            &[Token::Map { len: None }, Token::Str("type"), Token::Str("Count"), Token::MapEnd],
            "invalid type: map, expected u8",
        ),
    ];
    for (tokens, message) in cases {
        assert_de_tokens_error::<Shape>(tokens, message);
    }
}

#[test]
fn a_newtype_variant_without_entries_cannot_carry_the_tag() {
    assert_ser_tokens_error(
        &Shape::Count(3),
        &[],
        "cannot serialize tagged newtype variant Shape::Count containing an integer",
    );
}
