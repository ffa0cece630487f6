//! A braced struct written the way the derive writes it: struct form with a
//! skip predicate on one field; a field identifier enum (`__Field`) with
//! the ignore policy; a visitor with `visit_seq` and `visit_map`.
//!
//! The `Serialize` half is derived; the `Deserialize` half is written
//! by hand in the shape of the derive's output.
//!
//! `r#try` stands for the derive's `try`: this file is edition 2021, while
//! the derive's tokens carry edition 2015, where `try` is a plain name.

use varnu_test::{assert_de_tokens, assert_de_tokens_error, assert_ser_tokens, assert_tokens, Token};

#[derive(varnu::Serialize, Debug, PartialEq)]
struct Point {
    x: i32,
    label: String,
    #[varnu(skip_serializing_if = "Option::is_none")]
    note: Option<String>,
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
    impl<'de> _varnu::Deserialize<'de> for Point {
        fn deserialize<__D>(__deserializer: __D) -> _varnu::__private::Result<Self, __D::Error>
        where
            __D: _varnu::Deserializer<'de>,
        {
            #[allow(non_camel_case_types)]
            enum __Field {
                __field0,
                __field1,
                __field2,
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
                        2u64 => _varnu::__private::Ok(__Field::__field2),
                        _ => _varnu::__private::Ok(__Field::__ignore),
                    }
                }
                fn visit_str<__E>(self, __value: &str) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        "x" => _varnu::__private::Ok(__Field::__field0),
                        "label" => _varnu::__private::Ok(__Field::__field1),
                        "note" => _varnu::__private::Ok(__Field::__field2),
                        _ => _varnu::__private::Ok(__Field::__ignore),
                    }
                }
                fn visit_bytes<__E>(self, __value: &[u8]) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        b"x" => _varnu::__private::Ok(__Field::__field0),
                        b"label" => _varnu::__private::Ok(__Field::__field1),
                        b"note" => _varnu::__private::Ok(__Field::__field2),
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
                marker: _varnu::__private::PhantomData<Point>,
                lifetime: _varnu::__private::PhantomData<&'de ()>,
            }
            impl<'de> _varnu::de::Visitor<'de> for __Visitor<'de> {
                type Value = Point;
                fn expecting(&self, __formatter: &mut _varnu::__private::Formatter) -> _varnu::__private::fmt::Result {
                    _varnu::__private::Formatter::write_str(__formatter, "struct Point")
                }
                #[inline]
                fn visit_seq<__A>(self, mut __seq: __A) -> _varnu::__private::Result<Self::Value, __A::Error>
                where
                    __A: _varnu::de::SeqAccess<'de>,
                {
                    let __field0 = match r#try!(_varnu::de::SeqAccess::next_element::<i32>(&mut __seq)) {
                        _varnu::__private::Some(__value) => __value,
                        _varnu::__private::None => {
                            return _varnu::__private::Err(_varnu::de::Error::invalid_length(
                                0usize,
                                &"struct Point with 3 elements",
                            ));
                        }
                    };
                    let __field1 = match r#try!(_varnu::de::SeqAccess::next_element::<String>(&mut __seq)) {
                        _varnu::__private::Some(__value) => __value,
                        _varnu::__private::None => {
                            return _varnu::__private::Err(_varnu::de::Error::invalid_length(
                                1usize,
                                &"struct Point with 3 elements",
                            ));
                        }
                    };
                    let __field2 = match r#try!(_varnu::de::SeqAccess::next_element::<Option<String>>(&mut __seq)) {
                        _varnu::__private::Some(__value) => __value,
                        _varnu::__private::None => {
                            return _varnu::__private::Err(_varnu::de::Error::invalid_length(
                                2usize,
                                &"struct Point with 3 elements",
                            ));
                        }
                    };
                    _varnu::__private::Ok(Point { x: __field0, label: __field1, note: __field2 })
                }
                #[inline]
                fn visit_map<__A>(self, mut __map: __A) -> _varnu::__private::Result<Self::Value, __A::Error>
                where
                    __A: _varnu::de::MapAccess<'de>,
                {
                    let mut __field0: _varnu::__private::Option<i32> = _varnu::__private::None;
                    let mut __field1: _varnu::__private::Option<String> = _varnu::__private::None;
                    let mut __field2: _varnu::__private::Option<Option<String>> = _varnu::__private::None;
                    while let _varnu::__private::Some(__key) =
                        r#try!(_varnu::de::MapAccess::next_key::<__Field>(&mut __map))
                    {
                        match __key {
                            __Field::__field0 => {
                                if _varnu::__private::Option::is_some(&__field0) {
                                    return _varnu::__private::Err(<__A::Error as _varnu::de::Error>::duplicate_field(
                                        "x",
                                    ));
                                }
                                __field0 = _varnu::__private::Some(r#try!(_varnu::de::MapAccess::next_value::<i32>(
                                    &mut __map
                                )));
                            }
                            __Field::__field1 => {
                                if _varnu::__private::Option::is_some(&__field1) {
                                    return _varnu::__private::Err(<__A::Error as _varnu::de::Error>::duplicate_field(
                                        "label",
                                    ));
                                }
                                __field1 = _varnu::__private::Some(r#try!(
                                    _varnu::de::MapAccess::next_value::<String>(&mut __map)
                                ));
                            }
                            __Field::__field2 => {
                                if _varnu::__private::Option::is_some(&__field2) {
                                    return _varnu::__private::Err(<__A::Error as _varnu::de::Error>::duplicate_field(
                                        "note",
                                    ));
                                }
                                __field2 =
                                    _varnu::__private::Some(r#try!(
                                        _varnu::de::MapAccess::next_value::<Option<String>>(&mut __map)
                                    ));
                            }
                            _ => {
                                let _ = r#try!(_varnu::de::MapAccess::next_value::<_varnu::de::IgnoredAny>(&mut __map));
                            }
                        }
                    }
                    let __field0 = match __field0 {
                        _varnu::__private::Some(__field0) => __field0,
                        _varnu::__private::None => r#try!(_varnu::__private::de::missing_field("x")),
                    };
                    let __field1 = match __field1 {
                        _varnu::__private::Some(__field1) => __field1,
                        _varnu::__private::None => r#try!(_varnu::__private::de::missing_field("label")),
                    };
                    let __field2 = match __field2 {
                        _varnu::__private::Some(__field2) => __field2,
                        _varnu::__private::None => r#try!(_varnu::__private::de::missing_field("note")),
                    };
                    _varnu::__private::Ok(Point { x: __field0, label: __field1, note: __field2 })
                }
            }
            const FIELDS: &'static [&'static str] = &["x", "label", "note"];
            _varnu::Deserializer::deserialize_struct(
                __deserializer,
                "Point",
                FIELDS,
                __Visitor { marker: _varnu::__private::PhantomData::<Point>, lifetime: _varnu::__private::PhantomData },
            )
        }
    }
};

fn point(note: Option<&str>) -> Point {
    Point { x: -3, label: "p".to_owned(), note: note.map(str::to_owned) }
}

#[test]
fn round_trips_with_and_without_the_skipped_field() {
    assert_tokens(
        &point(Some("n")),
        &[
            Token::Struct { name: "Point", len: 3 },
            Token::Str("x"),
            Token::I32(-3),
            Token::Str("label"),
            Token::Str("p"),
            Token::Str("note"),
            Token::Some,
            Token::Str("n"),
            Token::StructEnd,
        ],
    );
    // The skip predicate holds: the length counts 2 and no `note` entry.
    assert_ser_tokens(
        &point(None),
        &[
            Token::Struct { name: "Point", len: 2 },
            Token::Str("x"),
            Token::I32(-3),
            Token::Str("label"),
            Token::Str("p"),
            Token::StructEnd,
        ],
    );
}

#[test]
fn reads_keys_in_any_form_and_order() {
    // Borrowed and owned keys reach `visit_str`; integer keys and byte keys
    // name fields by position and by bytes.
    assert_de_tokens(
        &point(None),
        &[
            Token::Map { len: None },
            Token::BorrowedStr("label"),
            Token::String("p"),
            Token::U8(0),
            Token::I32(-3),
            Token::Bytes(b"note"),
            Token::None,
            Token::MapEnd,
        ],
    );
}

#[test]
fn absent_option_is_none_and_unknown_keys_are_skipped() {
    assert_de_tokens(
        &point(None),
        &[
            Token::Struct { name: "Point", len: 3 },
            Token::Str("extra"),
            Token::Seq { len: Some(1) },
            Token::Map { len: None },
            Token::Str("nested"),
            Token::Bool(true),
            Token::MapEnd,
            Token::SeqEnd,
            Token::Str("label"),
            Token::Str("p"),
            Token::U64(7),
            Token::Unit,
            Token::Str("x"),
            Token::I32(-3),
            Token::StructEnd,
        ],
    );
}

#[test]
fn reads_the_sequence_form() {
    assert_de_tokens(
        &point(Some("n")),
        &[Token::Seq { len: Some(3) }, Token::I32(-3), Token::Str("p"), Token::Some, Token::Str("n"), Token::SeqEnd],
    );
}

#[test]
fn reports_map_and_sequence_errors() {
    let cases: &[(&[Token], &str)] = &[
        (
            &[Token::Struct { name: "Point", len: 1 }, Token::Str("label"), Token::Str("p"), Token::StructEnd],
            "missing field `x`",
        ),
        (
            &[
                Token::Struct { name: "Point", len: 2 },
                Token::Str("x"),
                Token::I32(1),
                Token::Str("x"),
                Token::I32(2),
                Token::StructEnd,
            ],
            "duplicate field `x`",
        ),
        (
            &[Token::Struct { name: "Point", len: 1 }, Token::Str("x"), Token::Str("one"), Token::StructEnd],
            "invalid type: string \"one\", expected i32",
        ),
        (
            &[Token::Struct { name: "Point", len: 1 }, Token::Str("x"), Token::I64(1 << 40), Token::StructEnd],
            "invalid value: integer `1099511627776`, expected i32",
        ),
        (
            &[Token::Seq { len: Some(1) }, Token::I32(1), Token::SeqEnd],
            "invalid length 1, expected struct Point with 3 elements",
        ),
        (&[Token::Str("Point")], "invalid type: string \"Point\", expected struct Point"),
        (
            &[Token::Struct { name: "Pt", len: 0 }, Token::StructEnd],
            "the code asked for `Point`, but the tokens have Struct { name: \"Pt\", len: 0 }",
        ),
    ];
    for (tokens, message) in cases {
        assert_de_tokens_error::<Point>(tokens, message);
    }
}
