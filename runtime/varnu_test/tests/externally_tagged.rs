//! An externally tagged enum written the way the derive writes it (the
//! variant identifier, `visit_enum`, one body per variant shape), and a
//! custom field identifier (`#[varnu(field_identifier)]`) whose last
//! newtype variant takes unknown keys through `IdentifierDeserializer`.
//!
//! The `Serialize` half is derived; the `Deserialize` half is written
//! by hand in the shape of the derive's output.
//!
//! `r#try` stands for the derive's `try` (edition 2015 tokens).

use varnu::__private::de::{Content, ContentDeserializer, ContentRefDeserializer};
use varnu::de::Deserialize;
use varnu_test::{assert_de_tokens, assert_de_tokens_error, assert_tokens, Deserializer, Error, Token};

#[derive(varnu::Serialize, Clone, Debug, PartialEq)]
enum Op {
    Stop,
    Push(i32),
    Swap(u8, u8),
    Jump { to: u32 },
}

// #[varnu(field_identifier)]
#[derive(Debug, PartialEq)]
enum Key {
    A,
    B,
    Other(String),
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
    impl<'de> _varnu::Deserialize<'de> for Op {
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
                        "Stop" => _varnu::__private::Ok(__Field::__field0),
                        "Push" => _varnu::__private::Ok(__Field::__field1),
                        "Swap" => _varnu::__private::Ok(__Field::__field2),
                        "Jump" => _varnu::__private::Ok(__Field::__field3),
                        _ => _varnu::__private::Err(_varnu::de::Error::unknown_variant(__value, VARIANTS)),
                    }
                }
                fn visit_bytes<__E>(self, __value: &[u8]) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        b"Stop" => _varnu::__private::Ok(__Field::__field0),
                        b"Push" => _varnu::__private::Ok(__Field::__field1),
                        b"Swap" => _varnu::__private::Ok(__Field::__field2),
                        b"Jump" => _varnu::__private::Ok(__Field::__field3),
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
                marker: _varnu::__private::PhantomData<Op>,
                lifetime: _varnu::__private::PhantomData<&'de ()>,
            }
            impl<'de> _varnu::de::Visitor<'de> for __Visitor<'de> {
                type Value = Op;
                fn expecting(&self, __formatter: &mut _varnu::__private::Formatter) -> _varnu::__private::fmt::Result {
                    _varnu::__private::Formatter::write_str(__formatter, "enum Op")
                }
                fn visit_enum<__A>(self, __data: __A) -> _varnu::__private::Result<Self::Value, __A::Error>
                where
                    __A: _varnu::de::EnumAccess<'de>,
                {
                    match r#try!(_varnu::de::EnumAccess::variant(__data)) {
                        (__Field::__field0, __variant) => {
                            r#try!(_varnu::de::VariantAccess::unit_variant(__variant));
                            _varnu::__private::Ok(Op::Stop)
                        }
                        (__Field::__field1, __variant) => _varnu::__private::Result::map(
                            _varnu::de::VariantAccess::newtype_variant::<i32>(__variant),
                            Op::Push,
                        ),
                        (__Field::__field2, __variant) => {
                            struct __Visitor<'de> {
                                marker: _varnu::__private::PhantomData<Op>,
                                lifetime: _varnu::__private::PhantomData<&'de ()>,
                            }
                            impl<'de> _varnu::de::Visitor<'de> for __Visitor<'de> {
                                type Value = Op;
                                fn expecting(
                                    &self,
                                    __formatter: &mut _varnu::__private::Formatter,
                                ) -> _varnu::__private::fmt::Result {
                                    _varnu::__private::Formatter::write_str(__formatter, "tuple variant Op::Swap")
                                }
                                #[inline]
                                fn visit_seq<__A>(
                                    self,
                                    mut __seq: __A,
                                ) -> _varnu::__private::Result<Self::Value, __A::Error>
                                where
                                    __A: _varnu::de::SeqAccess<'de>,
                                {
                                    let __field0 = match r#try!(_varnu::de::SeqAccess::next_element::<u8>(&mut __seq)) {
                                        _varnu::__private::Some(__value) => __value,
                                        _varnu::__private::None => {
                                            return _varnu::__private::Err(_varnu::de::Error::invalid_length(
                                                0usize,
                                                &"tuple variant Op::Swap with 2 elements",
                                            ));
                                        }
                                    };
                                    let __field1 = match r#try!(_varnu::de::SeqAccess::next_element::<u8>(&mut __seq)) {
                                        _varnu::__private::Some(__value) => __value,
                                        _varnu::__private::None => {
                                            return _varnu::__private::Err(_varnu::de::Error::invalid_length(
                                                1usize,
                                                &"tuple variant Op::Swap with 2 elements",
                                            ));
                                        }
                                    };
                                    _varnu::__private::Ok(Op::Swap(__field0, __field1))
                                }
                            }
                            _varnu::de::VariantAccess::tuple_variant(
                                __variant,
                                2usize,
                                __Visitor {
                                    marker: _varnu::__private::PhantomData::<Op>,
                                    lifetime: _varnu::__private::PhantomData,
                                },
                            )
                        }
                        (__Field::__field3, __variant) => {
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
                                        "to" => _varnu::__private::Ok(__Field::__field0),
                                        _ => _varnu::__private::Ok(__Field::__ignore),
                                    }
                                }
                                fn visit_bytes<__E>(self, __value: &[u8]) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    match __value {
                                        b"to" => _varnu::__private::Ok(__Field::__field0),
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
                                marker: _varnu::__private::PhantomData<Op>,
                                lifetime: _varnu::__private::PhantomData<&'de ()>,
                            }
                            impl<'de> _varnu::de::Visitor<'de> for __Visitor<'de> {
                                type Value = Op;
                                fn expecting(
                                    &self,
                                    __formatter: &mut _varnu::__private::Formatter,
                                ) -> _varnu::__private::fmt::Result {
                                    _varnu::__private::Formatter::write_str(__formatter, "struct variant Op::Jump")
                                }
                                #[inline]
                                fn visit_seq<__A>(
                                    self,
                                    mut __seq: __A,
                                ) -> _varnu::__private::Result<Self::Value, __A::Error>
                                where
                                    __A: _varnu::de::SeqAccess<'de>,
                                {
                                    let __field0 = match r#try!(_varnu::de::SeqAccess::next_element::<u32>(&mut __seq))
                                    {
                                        _varnu::__private::Some(__value) => __value,
                                        _varnu::__private::None => {
                                            return _varnu::__private::Err(_varnu::de::Error::invalid_length(
                                                0usize,
                                                &"struct variant Op::Jump with 1 element",
                                            ));
                                        }
                                    };
                                    _varnu::__private::Ok(Op::Jump { to: __field0 })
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
                                    while let _varnu::__private::Some(__key) =
                                        r#try!(_varnu::de::MapAccess::next_key::<__Field>(&mut __map))
                                    {
                                        match __key {
                                            __Field::__field0 => {
                                                if _varnu::__private::Option::is_some(&__field0) {
                                                    return _varnu::__private::Err(
                                                        <__A::Error as _varnu::de::Error>::duplicate_field("to"),
                                                    );
                                                }
                                                __field0 = _varnu::__private::Some(r#try!(
                                                    _varnu::de::MapAccess::next_value::<u32>(&mut __map)
                                                ));
                                            }
                                            _ => {
                                                let _ = r#try!(_varnu::de::MapAccess::next_value::<
                                                    _varnu::de::IgnoredAny,
                                                >(
                                                    &mut __map
                                                ));
                                            }
                                        }
                                    }
                                    let __field0 = match __field0 {
                                        _varnu::__private::Some(__field0) => __field0,
                                        _varnu::__private::None => r#try!(_varnu::__private::de::missing_field("to")),
                                    };
                                    _varnu::__private::Ok(Op::Jump { to: __field0 })
                                }
                            }
                            const FIELDS: &'static [&'static str] = &["to"];
                            _varnu::de::VariantAccess::struct_variant(
                                __variant,
                                FIELDS,
                                __Visitor {
                                    marker: _varnu::__private::PhantomData::<Op>,
                                    lifetime: _varnu::__private::PhantomData,
                                },
                            )
                        }
                    }
                }
            }
            const VARIANTS: &'static [&'static str] = &["Stop", "Push", "Swap", "Jump"];
            _varnu::Deserializer::deserialize_enum(
                __deserializer,
                "Op",
                VARIANTS,
                __Visitor { marker: _varnu::__private::PhantomData::<Op>, lifetime: _varnu::__private::PhantomData },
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
    impl<'de> _varnu::Deserialize<'de> for Key {
        fn deserialize<__D>(__deserializer: __D) -> _varnu::__private::Result<Self, __D::Error>
        where
            __D: _varnu::Deserializer<'de>,
        {
            struct __FieldVisitor<'de> {
                marker: _varnu::__private::PhantomData<Key>,
                lifetime: _varnu::__private::PhantomData<&'de ()>,
            }
            impl<'de> _varnu::de::Visitor<'de> for __FieldVisitor<'de> {
                type Value = Key;
                fn expecting(&self, __formatter: &mut _varnu::__private::Formatter) -> _varnu::__private::fmt::Result {
                    _varnu::__private::Formatter::write_str(__formatter, "field identifier")
                }
                fn visit_u64<__E>(self, __value: u64) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        0u64 => _varnu::__private::Ok(Key::A),
                        1u64 => _varnu::__private::Ok(Key::B),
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
                        "B" => _varnu::__private::Ok(Key::B),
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
                        b"B" => _varnu::__private::Ok(Key::B),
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
                        "B" => _varnu::__private::Ok(Key::B),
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
                        b"B" => _varnu::__private::Ok(Key::B),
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
                marker: _varnu::__private::PhantomData::<Key>,
                lifetime: _varnu::__private::PhantomData,
            };
            _varnu::Deserializer::deserialize_identifier(__deserializer, __visitor)
        }
    }
};

fn cases() -> Vec<(Op, Vec<Token>)> {
    vec![
        (Op::Stop, vec![Token::UnitVariant { name: "Op", variant: "Stop" }]),
        (Op::Push(-1), vec![Token::NewtypeVariant { name: "Op", variant: "Push" }, Token::I32(-1)]),
        (
            Op::Swap(1, 2),
            vec![
                Token::TupleVariant { name: "Op", variant: "Swap", len: 2 },
                Token::U8(1),
                Token::U8(2),
                Token::TupleVariantEnd,
            ],
        ),
        (
            Op::Jump { to: 9 },
            vec![
                Token::StructVariant { name: "Op", variant: "Jump", len: 1 },
                Token::Str("to"),
                Token::U32(9),
                Token::StructVariantEnd,
            ],
        ),
    ]
}

#[test]
fn each_variant_shape_round_trips() {
    for (value, tokens) in &cases() {
        assert_tokens(value, tokens);
    }
}

#[test]
fn reads_the_enum_marker_form() {
    let cases: &[(Op, &[Token])] = &[
        (Op::Stop, &[Token::Enum { name: "Op" }, Token::Str("Stop"), Token::Unit]),
        (Op::Push(3), &[Token::Enum { name: "Op" }, Token::U32(1), Token::I32(3)]),
        (
            Op::Swap(1, 2),
            &[
                Token::Enum { name: "Op" },
                Token::Bytes(b"Swap"),
                Token::Seq { len: None },
                Token::U8(1),
                Token::U8(2),
                Token::SeqEnd,
            ],
        ),
        (
            Op::Jump { to: 9 },
            &[
                Token::Enum { name: "Op" },
                Token::Str("Jump"),
                Token::Map { len: None },
                Token::Str("to"),
                Token::U32(9),
                Token::MapEnd,
            ],
        ),
    ];
    for (value, tokens) in cases {
        assert_de_tokens(value, tokens);
    }
}

#[test]
fn buffered_content_replays_each_variant() {
    // Read as content through `deserialize_any` (a variant shows itself as
    // its name or a one-entry map), then as the enum again, by reference
    // and by value.
    for (value, tokens) in cases() {
        let tokens: &'static [Token] = Box::leak(tokens.into_boxed_slice());
        let content = Content::deserialize(&mut Deserializer::new(tokens)).expect("buffers");
        assert_eq!(Op::deserialize(ContentRefDeserializer::<Error>::new(&content)), Ok(value.clone()));
        assert_eq!(Op::deserialize(ContentDeserializer::<Error>::new(content)), Ok(value));
    }
    let two_entries =
        Content::Map(vec![(Content::Str("Stop"), Content::Unit), (Content::Str("Push"), Content::I32(1))]);
    assert_eq!(
        Op::deserialize(ContentDeserializer::<Error>::new(two_entries)).map_err(|e| e.to_string()),
        Err("invalid value: map, expected map with a single key".to_owned())
    );
}

#[test]
fn reports_variant_errors() {
    let cases: &[(&[Token], &str)] = &[
        (
            &[Token::UnitVariant { name: "Op", variant: "Halt" }],
            "unknown variant `Halt`, expected one of `Stop`, `Push`, `Swap`, `Jump`",
        ),
        (
            &[Token::Enum { name: "Op" }, Token::U8(4), Token::Unit],
            "invalid value: integer `4`, expected variant index 0 <= i < 4",
        ),
        (&[Token::UnitVariant { name: "Op", variant: "Push" }], "invalid type: unit variant, expected newtype variant"),
        (
            &[Token::NewtypeVariant { name: "Op", variant: "Stop" }, Token::Unit],
            "invalid type: newtype variant, expected unit variant",
        ),
        (
            &[Token::TupleVariant { name: "Op", variant: "Swap", len: 1 }, Token::U8(1), Token::TupleVariantEnd],
            "the code asked for a tuple variant of length 2, but the tokens have length 1",
        ),
        (
            &[Token::Enum { name: "Op" }, Token::Str("Swap"), Token::Seq { len: None }, Token::U8(1), Token::SeqEnd],
            "invalid length 1, expected tuple variant Op::Swap with 2 elements",
        ),
        (
            &[Token::StructVariant { name: "Op", variant: "Jump", len: 0 }, Token::StructVariantEnd],
            "missing field `to`",
        ),
        (
            &[Token::UnitVariant { name: "Code", variant: "Stop" }],
            "the code asked for `Op`, but the tokens have UnitVariant { name: \"Code\", variant: \"Stop\" }",
        ),
        (&[Token::Str("Stop")], "invalid type: string \"Stop\", expected enum Op"),
    ];
    for (tokens, message) in cases {
        assert_de_tokens_error::<Op>(tokens, message);
    }
}

#[test]
fn custom_identifier_sends_unknown_keys_to_its_newtype_variant() {
    let cases: &[(Key, &[Token])] = &[
        (Key::A, &[Token::Str("A")]),
        (Key::B, &[Token::BorrowedBytes(b"B")]),
        (Key::A, &[Token::U64(0)]),
        (Key::Other("zed".to_owned()), &[Token::Str("zed")]),
        (Key::Other("zed".to_owned()), &[Token::BorrowedStr("zed")]),
        (Key::Other("zed".to_owned()), &[Token::String("zed")]),
        (Key::Other("zed".to_owned()), &[Token::Bytes(b"zed")]),
        (Key::Other("zed".to_owned()), &[Token::BorrowedBytes(b"zed")]),
    ];
    for (key, tokens) in cases {
        assert_de_tokens(key, tokens);
    }
    // An unknown index goes the same way, and a `String` refuses it.
    assert_de_tokens_error::<Key>(&[Token::U8(2)], "invalid type: integer `2`, expected a string");
}
