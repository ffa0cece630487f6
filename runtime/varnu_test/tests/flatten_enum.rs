//! An externally tagged enum whose variants are written as one value
//! inside another one, the way the derive writes it: flattened into a
//! struct (`FlatMapSerializer` and `FlatMapDeserializer`, one entry keyed by
//! the variant's name), and as the content of an internally tagged newtype
//! variant (`serialize_tagged_newtype`, a map of the tag and that entry).
//! Tuple and struct variants are recorded and written as the entry's value.
//!
//! The `Serialize` halves and the struct's `Deserialize` half are derived;
//! the enums' `Deserialize` halves are written by hand in the shape of the
//! derive's output.
//!
//! `r#try` stands for the derive's `try` (edition 2015 tokens).

use varnu_test::{assert_de_tokens, assert_de_tokens_error, assert_tokens, Token};

#[derive(varnu::Serialize, Debug, PartialEq)]
enum Form {
    Dot,
    Line(u8, u8),
    Rect {
        w: u8,
        #[varnu(skip_serializing_if = "Option::is_none")]
        h: Option<u8>,
    },
}

#[derive(varnu::Serialize, varnu::Deserialize, Debug, PartialEq)]
struct Holder {
    id: u32,
    #[varnu(flatten)]
    form: Form,
}

#[derive(varnu::Serialize, Debug, PartialEq)]
#[varnu(tag = "k")]
enum Env {
    Wrap(Form),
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
    impl<'de> _varnu::Deserialize<'de> for Form {
        fn deserialize<__D>(__deserializer: __D) -> _varnu::__private::Result<Self, __D::Error>
        where
            __D: _varnu::Deserializer<'de>,
        {
            #[allow(non_camel_case_types)]
            enum __Field {
                __field0,
                __field1,
                __field2,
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
                        _ => _varnu::__private::Err(_varnu::de::Error::invalid_value(
                            _varnu::de::Unexpected::Unsigned(__value),
                            &"variant index 0 <= i < 3",
                        )),
                    }
                }
                fn visit_str<__E>(self, __value: &str) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        "Dot" => _varnu::__private::Ok(__Field::__field0),
                        "Line" => _varnu::__private::Ok(__Field::__field1),
                        "Rect" => _varnu::__private::Ok(__Field::__field2),
                        _ => _varnu::__private::Err(_varnu::de::Error::unknown_variant(__value, VARIANTS)),
                    }
                }
                fn visit_bytes<__E>(self, __value: &[u8]) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        b"Dot" => _varnu::__private::Ok(__Field::__field0),
                        b"Line" => _varnu::__private::Ok(__Field::__field1),
                        b"Rect" => _varnu::__private::Ok(__Field::__field2),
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
                marker: _varnu::__private::PhantomData<Form>,
                lifetime: _varnu::__private::PhantomData<&'de ()>,
            }
            impl<'de> _varnu::de::Visitor<'de> for __Visitor<'de> {
                type Value = Form;
                fn expecting(&self, __formatter: &mut _varnu::__private::Formatter) -> _varnu::__private::fmt::Result {
                    _varnu::__private::Formatter::write_str(__formatter, "enum Form")
                }
                fn visit_enum<__A>(self, __data: __A) -> _varnu::__private::Result<Self::Value, __A::Error>
                where
                    __A: _varnu::de::EnumAccess<'de>,
                {
                    match r#try!(_varnu::de::EnumAccess::variant(__data)) {
                        (__Field::__field0, __variant) => {
                            r#try!(_varnu::de::VariantAccess::unit_variant(__variant));
                            _varnu::__private::Ok(Form::Dot)
                        }
                        (__Field::__field1, __variant) => {
                            struct __Visitor<'de> {
                                marker: _varnu::__private::PhantomData<Form>,
                                lifetime: _varnu::__private::PhantomData<&'de ()>,
                            }
                            impl<'de> _varnu::de::Visitor<'de> for __Visitor<'de> {
                                type Value = Form;
                                fn expecting(
                                    &self,
                                    __formatter: &mut _varnu::__private::Formatter,
                                ) -> _varnu::__private::fmt::Result {
                                    _varnu::__private::Formatter::write_str(__formatter, "tuple variant Form::Line")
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
                                                &"tuple variant Form::Line with 2 elements",
                                            ));
                                        }
                                    };
                                    let __field1 = match r#try!(_varnu::de::SeqAccess::next_element::<u8>(&mut __seq)) {
                                        _varnu::__private::Some(__value) => __value,
                                        _varnu::__private::None => {
                                            return _varnu::__private::Err(_varnu::de::Error::invalid_length(
                                                1usize,
                                                &"tuple variant Form::Line with 2 elements",
                                            ));
                                        }
                                    };
                                    _varnu::__private::Ok(Form::Line(__field0, __field1))
                                }
                            }
                            _varnu::de::VariantAccess::tuple_variant(
                                __variant,
                                2usize,
                                __Visitor {
                                    marker: _varnu::__private::PhantomData::<Form>,
                                    lifetime: _varnu::__private::PhantomData,
                                },
                            )
                        }
                        (__Field::__field2, __variant) => {
                            #[allow(non_camel_case_types)]
                            enum __Field {
                                __field0,
                                __field1,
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
                                        1u64 => _varnu::__private::Ok(__Field::__field1),
                                        _ => _varnu::__private::Ok(__Field::__ignore),
                                    }
                                }
                                fn visit_str<__E>(self, __value: &str) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    match __value {
                                        "w" => _varnu::__private::Ok(__Field::__field0),
                                        "h" => _varnu::__private::Ok(__Field::__field1),
                                        _ => _varnu::__private::Ok(__Field::__ignore),
                                    }
                                }
                                fn visit_bytes<__E>(self, __value: &[u8]) -> _varnu::__private::Result<Self::Value, __E>
                                where
                                    __E: _varnu::de::Error,
                                {
                                    match __value {
                                        b"w" => _varnu::__private::Ok(__Field::__field0),
                                        b"h" => _varnu::__private::Ok(__Field::__field1),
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
                                marker: _varnu::__private::PhantomData<Form>,
                                lifetime: _varnu::__private::PhantomData<&'de ()>,
                            }
                            impl<'de> _varnu::de::Visitor<'de> for __Visitor<'de> {
                                type Value = Form;
                                fn expecting(
                                    &self,
                                    __formatter: &mut _varnu::__private::Formatter,
                                ) -> _varnu::__private::fmt::Result {
                                    _varnu::__private::Formatter::write_str(__formatter, "struct variant Form::Rect")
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
                                                &"struct variant Form::Rect with 2 elements",
                                            ));
                                        }
                                    };
                                    let __field1 =
                                        match r#try!(_varnu::de::SeqAccess::next_element::<Option<u8>>(&mut __seq)) {
                                            _varnu::__private::Some(__value) => __value,
                                            _varnu::__private::None => {
                                                return _varnu::__private::Err(_varnu::de::Error::invalid_length(
                                                    1usize,
                                                    &"struct variant Form::Rect with 2 elements",
                                                ));
                                            }
                                        };
                                    _varnu::__private::Ok(Form::Rect { w: __field0, h: __field1 })
                                }
                                #[inline]
                                fn visit_map<__A>(
                                    self,
                                    mut __map: __A,
                                ) -> _varnu::__private::Result<Self::Value, __A::Error>
                                where
                                    __A: _varnu::de::MapAccess<'de>,
                                {
                                    let mut __field0: _varnu::__private::Option<u8> = _varnu::__private::None;
                                    let mut __field1: _varnu::__private::Option<Option<u8>> = _varnu::__private::None;
                                    while let _varnu::__private::Some(__key) =
                                        r#try!(_varnu::de::MapAccess::next_key::<__Field>(&mut __map))
                                    {
                                        match __key {
                                            __Field::__field0 => {
                                                if _varnu::__private::Option::is_some(&__field0) {
                                                    return _varnu::__private::Err(
                                                        <__A::Error as _varnu::de::Error>::duplicate_field("w"),
                                                    );
                                                }
                                                __field0 = _varnu::__private::Some(r#try!(
                                                    _varnu::de::MapAccess::next_value::<u8>(&mut __map)
                                                ));
                                            }
                                            __Field::__field1 => {
                                                if _varnu::__private::Option::is_some(&__field1) {
                                                    return _varnu::__private::Err(
                                                        <__A::Error as _varnu::de::Error>::duplicate_field("h"),
                                                    );
                                                }
                                                __field1 = _varnu::__private::Some(r#try!(
                                                    _varnu::de::MapAccess::next_value::<Option<u8>>(&mut __map)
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
                                        _varnu::__private::None => r#try!(_varnu::__private::de::missing_field("w")),
                                    };
                                    let __field1 = match __field1 {
                                        _varnu::__private::Some(__field1) => __field1,
                                        _varnu::__private::None => r#try!(_varnu::__private::de::missing_field("h")),
                                    };
                                    _varnu::__private::Ok(Form::Rect { w: __field0, h: __field1 })
                                }
                            }
                            const FIELDS: &'static [&'static str] = &["w", "h"];
                            _varnu::de::VariantAccess::struct_variant(
                                __variant,
                                FIELDS,
                                __Visitor {
                                    marker: _varnu::__private::PhantomData::<Form>,
                                    lifetime: _varnu::__private::PhantomData,
                                },
                            )
                        }
                    }
                }
            }
            const VARIANTS: &'static [&'static str] = &["Dot", "Line", "Rect"];
            _varnu::Deserializer::deserialize_enum(
                __deserializer,
                "Form",
                VARIANTS,
                __Visitor { marker: _varnu::__private::PhantomData::<Form>, lifetime: _varnu::__private::PhantomData },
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
    impl<'de> _varnu::Deserialize<'de> for Env {
        fn deserialize<__D>(__deserializer: __D) -> _varnu::__private::Result<Self, __D::Error>
        where
            __D: _varnu::Deserializer<'de>,
        {
            #[allow(non_camel_case_types)]
            enum __Field {
                __field0,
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
                        _ => _varnu::__private::Err(_varnu::de::Error::invalid_value(
                            _varnu::de::Unexpected::Unsigned(__value),
                            &"variant index 0 <= i < 1",
                        )),
                    }
                }
                fn visit_str<__E>(self, __value: &str) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        "Wrap" => _varnu::__private::Ok(__Field::__field0),
                        _ => _varnu::__private::Err(_varnu::de::Error::unknown_variant(__value, VARIANTS)),
                    }
                }
                fn visit_bytes<__E>(self, __value: &[u8]) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        b"Wrap" => _varnu::__private::Ok(__Field::__field0),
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
            const VARIANTS: &'static [&'static str] = &["Wrap"];
            let __tagged = r#try!(_varnu::Deserializer::deserialize_any(
                __deserializer,
                _varnu::__private::de::TaggedContentVisitor::<__Field>::new("k", "internally tagged enum Env")
            ));
            match __tagged.tag {
                __Field::__field0 => _varnu::__private::Result::map(
                    <Form as _varnu::Deserialize>::deserialize(
                        _varnu::__private::de::ContentDeserializer::<__D::Error>::new(__tagged.content),
                    ),
                    Env::Wrap,
                ),
            }
        }
    }
};

fn holder(form: Form) -> Holder {
    Holder { id: 7, form }
}

/// `Holder`'s tokens around the entry of its flattened `form`.
fn holder_tokens(form: &[Token]) -> Vec<Token> {
    let mut tokens = vec![Token::Map { len: None }, Token::Str("id"), Token::U32(7)];
    tokens.extend_from_slice(form);
    tokens.push(Token::MapEnd);
    tokens
}

/// `Env::Wrap`'s tokens: the tag entry, then the variant's entry.
fn env_tokens(form: &[Token]) -> Vec<Token> {
    let mut tokens = vec![Token::Map { len: Some(2) }, Token::Str("k"), Token::Str("Wrap")];
    tokens.extend_from_slice(form);
    tokens.push(Token::MapEnd);
    tokens
}

/// Each variant, and the one entry it becomes inside another value.
fn variants() -> Vec<(Form, Vec<Token>)> {
    vec![
        (Form::Dot, vec![Token::Str("Dot"), Token::Unit]),
        (
            Form::Line(1, 2),
            vec![Token::Str("Line"), Token::Tuple { len: 2 }, Token::U8(1), Token::U8(2), Token::TupleEnd],
        ),
        (
            Form::Rect { w: 3, h: Some(4) },
            vec![
                Token::Str("Rect"),
                Token::Struct { name: "Rect", len: 2 },
                Token::Str("w"),
                Token::U8(3),
                Token::Str("h"),
                Token::Some,
                Token::U8(4),
                Token::StructEnd,
            ],
        ),
        // The skip predicate holds: the recorded struct replays its length.
        (
            Form::Rect { w: 3, h: None },
            vec![
                Token::Str("Rect"),
                Token::Struct { name: "Rect", len: 1 },
                Token::Str("w"),
                Token::U8(3),
                Token::StructEnd,
            ],
        ),
    ]
}

#[test]
fn a_flattened_enum_is_one_entry_keyed_by_its_variant() {
    for (form, entry) in variants() {
        assert_tokens(&holder(form), &holder_tokens(&entry));
    }
}

#[test]
fn an_internally_tagged_newtype_holding_an_enum_is_the_tag_and_one_entry() {
    for (form, entry) in variants() {
        assert_tokens(&Env::Wrap(form), &env_tokens(&entry));
    }
}

#[test]
fn the_variant_entry_may_come_anywhere_among_the_other_entries() {
    assert_de_tokens(
        &holder(Form::Line(1, 2)),
        &[
            Token::Map { len: None },
            Token::Str("Line"),
            Token::Seq { len: Some(2) },
            Token::U8(1),
            Token::U8(2),
            Token::SeqEnd,
            Token::BorrowedStr("id"),
            Token::U32(7),
            Token::MapEnd,
        ],
    );
    assert_de_tokens(
        &Env::Wrap(Form::Rect { w: 3, h: None }),
        &[
            Token::Map { len: None },
            Token::Str("Rect"),
            Token::Map { len: None },
            Token::Str("w"),
            Token::U8(3),
            Token::MapEnd,
            Token::Str("k"),
            Token::Str("Wrap"),
            Token::MapEnd,
        ],
    );
}

#[test]
fn variant_errors_inside_the_enclosing_value() {
    let holder_errors: &[(&[Token], &str)] = &[
        (
            &[Token::Map { len: None }, Token::Str("id"), Token::U32(7), Token::MapEnd],
            "no variant of enum Form found in flattened data",
        ),
        (
            &[
                Token::Map { len: None },
                Token::Str("id"),
                Token::U32(7),
                Token::Str("Line"),
                Token::Seq { len: Some(1) },
                Token::U8(1),
                Token::SeqEnd,
                Token::MapEnd,
            ],
            "invalid length 1, expected tuple variant Form::Line with 2 elements",
        ),
        (
            &[
                Token::Map { len: None },
                Token::Str("id"),
                Token::U32(7),
                Token::Str("Rect"),
                Token::Map { len: None },
                Token::MapEnd,
                Token::MapEnd,
            ],
            "missing field `w`",
        ),
    ];
    for (tokens, message) in holder_errors {
        assert_de_tokens_error::<Holder>(tokens, message);
    }
    let env_errors: &[(&[Token], &str)] = &[
        (
            &[Token::Map { len: None }, Token::Str("k"), Token::Str("Wrap"), Token::MapEnd],
            "invalid value: map, expected map with a single key",
        ),
        (
            &[
                Token::Map { len: None },
                Token::Str("k"),
                Token::Str("Wrap"),
                Token::Str("Oval"),
                Token::Unit,
                Token::MapEnd,
            ],
            "unknown variant `Oval`, expected one of `Dot`, `Line`, `Rect`",
        ),
    ];
    for (tokens, message) in env_errors {
        assert_de_tokens_error::<Env>(tokens, message);
    }
}
