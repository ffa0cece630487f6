//! An adjacently tagged enum (`#[varnu(tag = "t", content = "c")]`)
//! written the way the derive writes it: a key seed sorts the keys, the
//! content is read through a seed once the tag is known, or buffered and
//! read back when it comes first.
//!
//! The `Serialize` half is derived; the `Deserialize` half is written
//! by hand in the shape of the derive's output.
//!
//! `r#try` stands for the derive's `try` (edition 2015 tokens).

use varnu_test::{assert_de_tokens, assert_de_tokens_error, assert_tokens, Token};

#[derive(varnu::Serialize, Debug, PartialEq)]
#[varnu(tag = "t", content = "c")]
enum Msg {
    Ping,
    Echo(String),
    Maybe(Option<u8>),
    Move(i8, i8),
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
    impl<'de> _varnu::Deserialize<'de> for Msg {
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
                        "Ping" => _varnu::__private::Ok(__Field::__field0),
                        "Echo" => _varnu::__private::Ok(__Field::__field1),
                        "Maybe" => _varnu::__private::Ok(__Field::__field2),
                        "Move" => _varnu::__private::Ok(__Field::__field3),
                        _ => _varnu::__private::Err(_varnu::de::Error::unknown_variant(__value, VARIANTS)),
                    }
                }
                fn visit_bytes<__E>(self, __value: &[u8]) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        b"Ping" => _varnu::__private::Ok(__Field::__field0),
                        b"Echo" => _varnu::__private::Ok(__Field::__field1),
                        b"Maybe" => _varnu::__private::Ok(__Field::__field2),
                        b"Move" => _varnu::__private::Ok(__Field::__field3),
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
            const VARIANTS: &'static [&'static str] = &["Ping", "Echo", "Maybe", "Move"];
            struct __Seed<'de> {
                field: __Field,
                marker: _varnu::__private::PhantomData<Msg>,
                lifetime: _varnu::__private::PhantomData<&'de ()>,
            }
            impl<'de> _varnu::de::DeserializeSeed<'de> for __Seed<'de> {
                type Value = Msg;
                fn deserialize<__D>(self, __deserializer: __D) -> _varnu::__private::Result<Self::Value, __D::Error>
                where
                    __D: _varnu::Deserializer<'de>,
                {
                    match self.field {
                        __Field::__field0 => match _varnu::Deserializer::deserialize_any(
                            __deserializer,
                            _varnu::__private::de::UntaggedUnitVisitor::new("Msg", "Ping"),
                        ) {
                            _varnu::__private::Ok(()) => _varnu::__private::Ok(Msg::Ping),
                            _varnu::__private::Err(__err) => _varnu::__private::Err(__err),
                        },
                        __Field::__field1 => _varnu::__private::Result::map(
                            <String as _varnu::Deserialize>::deserialize(__deserializer),
                            Msg::Echo,
                        ),
                        __Field::__field2 => _varnu::__private::Result::map(
                            <Option<u8> as _varnu::Deserialize>::deserialize(__deserializer),
                            Msg::Maybe,
                        ),
                        __Field::__field3 => {
                            struct __Visitor<'de> {
                                marker: _varnu::__private::PhantomData<Msg>,
                                lifetime: _varnu::__private::PhantomData<&'de ()>,
                            }
                            impl<'de> _varnu::de::Visitor<'de> for __Visitor<'de> {
                                type Value = Msg;
                                fn expecting(
                                    &self,
                                    __formatter: &mut _varnu::__private::Formatter,
                                ) -> _varnu::__private::fmt::Result {
                                    _varnu::__private::Formatter::write_str(__formatter, "tuple variant Msg::Move")
                                }
                                #[inline]
                                fn visit_seq<__A>(
                                    self,
                                    mut __seq: __A,
                                ) -> _varnu::__private::Result<Self::Value, __A::Error>
                                where
                                    __A: _varnu::de::SeqAccess<'de>,
                                {
                                    let __field0 = match r#try!(_varnu::de::SeqAccess::next_element::<i8>(&mut __seq)) {
                                        _varnu::__private::Some(__value) => __value,
                                        _varnu::__private::None => {
                                            return _varnu::__private::Err(_varnu::de::Error::invalid_length(
                                                0usize,
                                                &"tuple variant Msg::Move with 2 elements",
                                            ));
                                        }
                                    };
                                    let __field1 = match r#try!(_varnu::de::SeqAccess::next_element::<i8>(&mut __seq)) {
                                        _varnu::__private::Some(__value) => __value,
                                        _varnu::__private::None => {
                                            return _varnu::__private::Err(_varnu::de::Error::invalid_length(
                                                1usize,
                                                &"tuple variant Msg::Move with 2 elements",
                                            ));
                                        }
                                    };
                                    _varnu::__private::Ok(Msg::Move(__field0, __field1))
                                }
                            }
                            _varnu::Deserializer::deserialize_tuple(
                                __deserializer,
                                2usize,
                                __Visitor {
                                    marker: _varnu::__private::PhantomData::<Msg>,
                                    lifetime: _varnu::__private::PhantomData,
                                },
                            )
                        }
                    }
                }
            }
            struct __Visitor<'de> {
                marker: _varnu::__private::PhantomData<Msg>,
                lifetime: _varnu::__private::PhantomData<&'de ()>,
            }
            impl<'de> _varnu::de::Visitor<'de> for __Visitor<'de> {
                type Value = Msg;
                fn expecting(&self, __formatter: &mut _varnu::__private::Formatter) -> _varnu::__private::fmt::Result {
                    _varnu::__private::Formatter::write_str(__formatter, "adjacently tagged enum Msg")
                }
                fn visit_map<__A>(self, mut __map: __A) -> _varnu::__private::Result<Self::Value, __A::Error>
                where
                    __A: _varnu::de::MapAccess<'de>,
                {
                    match {
                        let mut __rk: _varnu::__private::Option<_varnu::__private::de::TagOrContentField> =
                            _varnu::__private::None;
                        while let _varnu::__private::Some(__k) = r#try!(_varnu::de::MapAccess::next_key_seed(
                            &mut __map,
                            _varnu::__private::de::TagContentOtherFieldVisitor { tag: "t", content: "c" }
                        )) {
                            match __k {
                                _varnu::__private::de::TagContentOtherField::Other => {
                                    let _ =
                                        r#try!(_varnu::de::MapAccess::next_value::<_varnu::de::IgnoredAny>(&mut __map));
                                    continue;
                                }
                                _varnu::__private::de::TagContentOtherField::Tag => {
                                    __rk = _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Tag);
                                    break;
                                }
                                _varnu::__private::de::TagContentOtherField::Content => {
                                    __rk = _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Content);
                                    break;
                                }
                            }
                        }
                        __rk
                    } {
                        _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Tag) => {
                            let __field = r#try!(_varnu::de::MapAccess::next_value(&mut __map));
                            match {
                                let mut __rk: _varnu::__private::Option<_varnu::__private::de::TagOrContentField> =
                                    _varnu::__private::None;
                                while let _varnu::__private::Some(__k) = r#try!(_varnu::de::MapAccess::next_key_seed(
                                    &mut __map,
                                    _varnu::__private::de::TagContentOtherFieldVisitor { tag: "t", content: "c" }
                                )) {
                                    match __k {
                                        _varnu::__private::de::TagContentOtherField::Other => {
                                            let _ = r#try!(
                                                _varnu::de::MapAccess::next_value::<_varnu::de::IgnoredAny>(&mut __map)
                                            );
                                            continue;
                                        }
                                        _varnu::__private::de::TagContentOtherField::Tag => {
                                            __rk =
                                                _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Tag);
                                            break;
                                        }
                                        _varnu::__private::de::TagContentOtherField::Content => {
                                            __rk = _varnu::__private::Some(
                                                _varnu::__private::de::TagOrContentField::Content,
                                            );
                                            break;
                                        }
                                    }
                                }
                                __rk
                            } {
                                _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Tag) => {
                                    _varnu::__private::Err(<__A::Error as _varnu::de::Error>::duplicate_field("t"))
                                }
                                _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Content) => {
                                    let __ret = r#try!(_varnu::de::MapAccess::next_value_seed(
                                        &mut __map,
                                        __Seed {
                                            field: __field,
                                            marker: _varnu::__private::PhantomData,
                                            lifetime: _varnu::__private::PhantomData,
                                        }
                                    ));
                                    match {
                                        let mut __rk: _varnu::__private::Option<
                                            _varnu::__private::de::TagOrContentField,
                                        > = _varnu::__private::None;
                                        while let _varnu::__private::Some(__k) =
                                            r#try!(_varnu::de::MapAccess::next_key_seed(
                                                &mut __map,
                                                _varnu::__private::de::TagContentOtherFieldVisitor {
                                                    tag: "t",
                                                    content: "c",
                                                }
                                            ))
                                        {
                                            match __k {
                                                _varnu::__private::de::TagContentOtherField::Other => {
                                                    let _ = r#try!(_varnu::de::MapAccess::next_value::<
                                                        _varnu::de::IgnoredAny,
                                                    >(
                                                        &mut __map
                                                    ));
                                                    continue;
                                                }
                                                _varnu::__private::de::TagContentOtherField::Tag => {
                                                    __rk = _varnu::__private::Some(
                                                        _varnu::__private::de::TagOrContentField::Tag,
                                                    );
                                                    break;
                                                }
                                                _varnu::__private::de::TagContentOtherField::Content => {
                                                    __rk = _varnu::__private::Some(
                                                        _varnu::__private::de::TagOrContentField::Content,
                                                    );
                                                    break;
                                                }
                                            }
                                        }
                                        __rk
                                    } {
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
                                    __Field::__field0 => _varnu::__private::Ok(Msg::Ping),
                                    __Field::__field1 => _varnu::__private::de::missing_field("c").map(Msg::Echo),
                                    __Field::__field2 => _varnu::__private::de::missing_field("c").map(Msg::Maybe),
                                    _ => _varnu::__private::Err(<__A::Error as _varnu::de::Error>::missing_field("c")),
                                },
                            }
                        }
                        _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Content) => {
                            let __content =
                                r#try!(_varnu::de::MapAccess::next_value::<_varnu::__private::de::Content>(&mut __map));
                            match {
                                let mut __rk: _varnu::__private::Option<_varnu::__private::de::TagOrContentField> =
                                    _varnu::__private::None;
                                while let _varnu::__private::Some(__k) = r#try!(_varnu::de::MapAccess::next_key_seed(
                                    &mut __map,
                                    _varnu::__private::de::TagContentOtherFieldVisitor { tag: "t", content: "c" }
                                )) {
                                    match __k {
                                        _varnu::__private::de::TagContentOtherField::Other => {
                                            let _ = r#try!(
                                                _varnu::de::MapAccess::next_value::<_varnu::de::IgnoredAny>(&mut __map)
                                            );
                                            continue;
                                        }
                                        _varnu::__private::de::TagContentOtherField::Tag => {
                                            __rk =
                                                _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Tag);
                                            break;
                                        }
                                        _varnu::__private::de::TagContentOtherField::Content => {
                                            __rk = _varnu::__private::Some(
                                                _varnu::__private::de::TagOrContentField::Content,
                                            );
                                            break;
                                        }
                                    }
                                }
                                __rk
                            } {
                                _varnu::__private::Some(_varnu::__private::de::TagOrContentField::Tag) => {
                                    let __deserializer =
                                        _varnu::__private::de::ContentDeserializer::<__A::Error>::new(__content);
                                    let __ret = r#try!(match r#try!(_varnu::de::MapAccess::next_value(&mut __map)) {
                                        __Field::__field0 => match _varnu::Deserializer::deserialize_any(
                                            __deserializer,
                                            _varnu::__private::de::UntaggedUnitVisitor::new("Msg", "Ping")
                                        ) {
                                            _varnu::__private::Ok(()) => _varnu::__private::Ok(Msg::Ping),
                                            _varnu::__private::Err(__err) => _varnu::__private::Err(__err),
                                        },
                                        __Field::__field1 => _varnu::__private::Result::map(
                                            <String as _varnu::Deserialize>::deserialize(__deserializer),
                                            Msg::Echo
                                        ),
                                        __Field::__field2 => _varnu::__private::Result::map(
                                            <Option<u8> as _varnu::Deserialize>::deserialize(__deserializer),
                                            Msg::Maybe
                                        ),
                                        __Field::__field3 => {
                                            struct __Visitor<'de> {
                                                marker: _varnu::__private::PhantomData<Msg>,
                                                lifetime: _varnu::__private::PhantomData<&'de ()>,
                                            }
                                            impl<'de> _varnu::de::Visitor<'de> for __Visitor<'de> {
                                                type Value = Msg;
                                                fn expecting(
                                                    &self,
                                                    __formatter: &mut _varnu::__private::Formatter,
                                                ) -> _varnu::__private::fmt::Result
                                                {
                                                    _varnu::__private::Formatter::write_str(
                                                        __formatter,
                                                        "tuple variant Msg::Move",
                                                    )
                                                }
                                                #[inline]
                                                fn visit_seq<__A>(
                                                    self,
                                                    mut __seq: __A,
                                                ) -> _varnu::__private::Result<Self::Value, __A::Error>
                                                where
                                                    __A: _varnu::de::SeqAccess<'de>,
                                                {
                                                    let __field0 = match r#try!(
                                                        _varnu::de::SeqAccess::next_element::<i8>(&mut __seq)
                                                    ) {
                                                        _varnu::__private::Some(__value) => __value,
                                                        _varnu::__private::None => {
                                                            return _varnu::__private::Err(
                                                                _varnu::de::Error::invalid_length(
                                                                    0usize,
                                                                    &"tuple variant Msg::Move with 2 elements",
                                                                ),
                                                            );
                                                        }
                                                    };
                                                    let __field1 = match r#try!(
                                                        _varnu::de::SeqAccess::next_element::<i8>(&mut __seq)
                                                    ) {
                                                        _varnu::__private::Some(__value) => __value,
                                                        _varnu::__private::None => {
                                                            return _varnu::__private::Err(
                                                                _varnu::de::Error::invalid_length(
                                                                    1usize,
                                                                    &"tuple variant Msg::Move with 2 elements",
                                                                ),
                                                            );
                                                        }
                                                    };
                                                    _varnu::__private::Ok(Msg::Move(__field0, __field1))
                                                }
                                            }
                                            _varnu::Deserializer::deserialize_tuple(
                                                __deserializer,
                                                2usize,
                                                __Visitor {
                                                    marker: _varnu::__private::PhantomData::<Msg>,
                                                    lifetime: _varnu::__private::PhantomData,
                                                },
                                            )
                                        }
                                    });
                                    match {
                                        let mut __rk: _varnu::__private::Option<
                                            _varnu::__private::de::TagOrContentField,
                                        > = _varnu::__private::None;
                                        while let _varnu::__private::Some(__k) =
                                            r#try!(_varnu::de::MapAccess::next_key_seed(
                                                &mut __map,
                                                _varnu::__private::de::TagContentOtherFieldVisitor {
                                                    tag: "t",
                                                    content: "c",
                                                }
                                            ))
                                        {
                                            match __k {
                                                _varnu::__private::de::TagContentOtherField::Other => {
                                                    let _ = r#try!(_varnu::de::MapAccess::next_value::<
                                                        _varnu::de::IgnoredAny,
                                                    >(
                                                        &mut __map
                                                    ));
                                                    continue;
                                                }
                                                _varnu::__private::de::TagContentOtherField::Tag => {
                                                    __rk = _varnu::__private::Some(
                                                        _varnu::__private::de::TagOrContentField::Tag,
                                                    );
                                                    break;
                                                }
                                                _varnu::__private::de::TagContentOtherField::Content => {
                                                    __rk = _varnu::__private::Some(
                                                        _varnu::__private::de::TagOrContentField::Content,
                                                    );
                                                    break;
                                                }
                                            }
                                        }
                                        __rk
                                    } {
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
                    match r#try!(_varnu::de::SeqAccess::next_element(&mut __seq)) {
                        _varnu::__private::Some(__field) => {
                            match r#try!(_varnu::de::SeqAccess::next_element_seed(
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
                "Msg",
                FIELDS,
                __Visitor { marker: _varnu::__private::PhantomData::<Msg>, lifetime: _varnu::__private::PhantomData },
            )
        }
    }
};

fn tagged(tag: &'static str, content: &[Token]) -> Vec<Token> {
    let mut tokens = vec![Token::Struct { name: "Msg", len: 2 }, Token::Str("t"), Token::Str(tag), Token::Str("c")];
    tokens.extend_from_slice(content);
    tokens.push(Token::StructEnd);
    tokens
}

#[test]
fn each_variant_round_trips_tag_first() {
    assert_tokens(
        &Msg::Ping,
        &[Token::Struct { name: "Msg", len: 1 }, Token::Str("t"), Token::Str("Ping"), Token::StructEnd],
    );
    let cases: Vec<(Msg, Vec<Token>)> = vec![
        (Msg::Echo("e".to_owned()), tagged("Echo", &[Token::Str("e")])),
        (Msg::Maybe(Some(4)), tagged("Maybe", &[Token::Some, Token::U8(4)])),
        (Msg::Move(-1, 1), tagged("Move", &[Token::Tuple { len: 2 }, Token::I8(-1), Token::I8(1), Token::TupleEnd])),
    ];
    for (value, tokens) in &cases {
        assert_tokens(value, tokens);
    }
}

#[test]
fn content_before_tag_is_buffered_and_read_back() {
    let cases: &[(Msg, &[Token])] = &[
        (
            Msg::Move(2, 3),
            &[
                Token::Map { len: None },
                Token::Str("c"),
                Token::Seq { len: Some(2) },
                Token::I8(2),
                Token::I8(3),
                Token::SeqEnd,
                Token::Str("t"),
                Token::Str("Move"),
                Token::MapEnd,
            ],
        ),
        (
            Msg::Ping,
            &[
                Token::Map { len: None },
                Token::Str("c"),
                Token::Unit,
                Token::Str("t"),
                Token::Str("Ping"),
                Token::MapEnd,
            ],
        ),
        (
            Msg::Echo("e".to_owned()),
            &[
                Token::Map { len: None },
                Token::Str("c"),
                Token::BorrowedStr("e"),
                Token::Str("x"),
                Token::Bool(false),
                Token::Str("t"),
                Token::Str("Echo"),
                Token::MapEnd,
            ],
        ),
    ];
    for (value, tokens) in cases {
        assert_de_tokens(value, tokens);
    }
}

#[test]
fn missing_content_gives_the_unit_or_the_missing_field_value() {
    let only_tag = |tag: &'static str| -> Vec<Token> {
        vec![Token::Map { len: None }, Token::Str("t"), Token::Str(tag), Token::MapEnd]
    };
    assert_de_tokens(&Msg::Ping, &only_tag("Ping"));
    assert_de_tokens(&Msg::Maybe(None), &only_tag("Maybe"));
    // `missing_field` has no value for a `String`, and a tuple variant gets
    // the plain error.
    assert_de_tokens_error::<Msg>(&only_tag("Echo"), "missing field `c`");
    assert_de_tokens_error::<Msg>(&only_tag("Move"), "missing field `c`");
}

#[test]
fn other_keys_are_skipped_everywhere() {
    assert_de_tokens(
        &Msg::Echo("e".to_owned()),
        &[
            Token::Map { len: None },
            Token::Str("a"),
            Token::U8(1),
            Token::Str("t"),
            Token::Str("Echo"),
            Token::U64(5),
            Token::Unit,
            Token::Str("c"),
            Token::Str("e"),
            Token::Str("z"),
            Token::Map { len: None },
            Token::MapEnd,
            Token::MapEnd,
        ],
    );
}

#[test]
fn reads_the_sequence_form() {
    assert_de_tokens(
        &Msg::Echo("e".to_owned()),
        &[Token::Seq { len: Some(2) }, Token::Str("Echo"), Token::Str("e"), Token::SeqEnd],
    );
}

#[test]
fn reports_missing_duplicate_and_short_input() {
    let cases: &[(&[Token], &str)] = &[
        (&[Token::Map { len: None }, Token::MapEnd], "missing field `t`"),
        (&[Token::Map { len: None }, Token::Str("c"), Token::Unit, Token::MapEnd], "missing field `t`"),
        (
            &[
                Token::Map { len: None },
                Token::Str("t"),
                Token::Str("Ping"),
                Token::Str("t"),
                Token::Str("Ping"),
                Token::MapEnd,
            ],
            "duplicate field `t`",
        ),
        (
            &[Token::Map { len: None }, Token::Str("c"), Token::Unit, Token::Str("c"), Token::Unit, Token::MapEnd],
            "duplicate field `c`",
        ),
        (
            &[
                Token::Map { len: None },
                Token::Str("t"),
                Token::Str("Ping"),
                Token::Str("c"),
                Token::Unit,
                Token::Str("c"),
                Token::Unit,
                Token::MapEnd,
            ],
            "duplicate field `c`",
        ),
        (
            &[Token::Map { len: None }, Token::Str("t"), Token::Str("Pong"), Token::MapEnd],
            "unknown variant `Pong`, expected one of `Ping`, `Echo`, `Maybe`, `Move`",
        ),
        (&[Token::Seq { len: Some(0) }, Token::SeqEnd], "invalid length 0, expected adjacently tagged enum Msg"),
        (
            &[Token::Seq { len: Some(1) }, Token::Str("Ping"), Token::SeqEnd],
            "invalid length 1, expected adjacently tagged enum Msg",
        ),
        (
            &[
                Token::Map { len: None },
                Token::Str("t"),
                Token::Str("Ping"),
                Token::Str("c"),
                Token::U8(1),
                Token::MapEnd,
            ],
            "invalid type: integer `1`, expected unit variant Msg::Ping",
        ),
    ];
    for (tokens, message) in cases {
        assert_de_tokens_error::<Msg>(tokens, message);
    }
}
