//! Borrowing fields written the way the derive writes them: a `&'a str`
//! field borrows implicitly, a `#[varnu(borrow)] Cow<'a, str>` field is read
//! through `borrow_cow_str`, and the impl declares `'de: 'a`. Borrowing
//! also survives buffering, shown through an untagged enum.
//!
//! The `Serialize` half is derived; the `Deserialize` half is written
//! by hand in the shape of the derive's output.
//!
//! `r#try` stands for the derive's `try` (edition 2015 tokens).

use std::borrow::Cow;

use varnu::Deserialize;
use varnu_test::{assert_de_tokens, assert_de_tokens_error, assert_tokens, Deserializer, Token};

#[derive(varnu::Serialize, Debug, PartialEq)]
struct Borrowing<'a> {
    name: &'a str,
    #[varnu(borrow)]
    text: Cow<'a, str>,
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
    impl<'de: 'a, 'a> _varnu::Deserialize<'de> for Borrowing<'a> {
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
                        "name" => _varnu::__private::Ok(__Field::__field0),
                        "text" => _varnu::__private::Ok(__Field::__field1),
                        _ => _varnu::__private::Ok(__Field::__ignore),
                    }
                }
                fn visit_bytes<__E>(self, __value: &[u8]) -> _varnu::__private::Result<Self::Value, __E>
                where
                    __E: _varnu::de::Error,
                {
                    match __value {
                        b"name" => _varnu::__private::Ok(__Field::__field0),
                        b"text" => _varnu::__private::Ok(__Field::__field1),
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
            struct __Visitor<'de: 'a, 'a> {
                marker: _varnu::__private::PhantomData<Borrowing<'a>>,
                lifetime: _varnu::__private::PhantomData<&'de ()>,
            }
            impl<'de: 'a, 'a> _varnu::de::Visitor<'de> for __Visitor<'de, 'a> {
                type Value = Borrowing<'a>;
                fn expecting(&self, __formatter: &mut _varnu::__private::Formatter) -> _varnu::__private::fmt::Result {
                    _varnu::__private::Formatter::write_str(__formatter, "struct Borrowing")
                }
                #[inline]
                fn visit_seq<__A>(self, mut __seq: __A) -> _varnu::__private::Result<Self::Value, __A::Error>
                where
                    __A: _varnu::de::SeqAccess<'de>,
                {
                    let __field0 = match r#try!(_varnu::de::SeqAccess::next_element::<&'a str>(&mut __seq)) {
                        _varnu::__private::Some(__value) => __value,
                        _varnu::__private::None => {
                            return _varnu::__private::Err(_varnu::de::Error::invalid_length(
                                0usize,
                                &"struct Borrowing with 2 elements",
                            ));
                        }
                    };
                    let __field1 = match {
                        struct __DeserializeWith<'de: 'a, 'a> {
                            value: Cow<'a, str>,
                            phantom: _varnu::__private::PhantomData<Borrowing<'a>>,
                            lifetime: _varnu::__private::PhantomData<&'de ()>,
                        }
                        impl<'de: 'a, 'a> _varnu::Deserialize<'de> for __DeserializeWith<'de, 'a> {
                            fn deserialize<__D>(__deserializer: __D) -> _varnu::__private::Result<Self, __D::Error>
                            where
                                __D: _varnu::Deserializer<'de>,
                            {
                                _varnu::__private::Ok(__DeserializeWith {
                                    value: r#try!(_varnu::__private::de::borrow_cow_str(__deserializer)),
                                    phantom: _varnu::__private::PhantomData,
                                    lifetime: _varnu::__private::PhantomData,
                                })
                            }
                        }
                        _varnu::__private::Option::map(
                            r#try!(_varnu::de::SeqAccess::next_element::<__DeserializeWith<'de, 'a>>(&mut __seq)),
                            |__wrap| __wrap.value,
                        )
                    } {
                        _varnu::__private::Some(__value) => __value,
                        _varnu::__private::None => {
                            return _varnu::__private::Err(_varnu::de::Error::invalid_length(
                                1usize,
                                &"struct Borrowing with 2 elements",
                            ));
                        }
                    };
                    _varnu::__private::Ok(Borrowing { name: __field0, text: __field1 })
                }
                #[inline]
                fn visit_map<__A>(self, mut __map: __A) -> _varnu::__private::Result<Self::Value, __A::Error>
                where
                    __A: _varnu::de::MapAccess<'de>,
                {
                    let mut __field0: _varnu::__private::Option<&'a str> = _varnu::__private::None;
                    let mut __field1: _varnu::__private::Option<Cow<'a, str>> = _varnu::__private::None;
                    while let _varnu::__private::Some(__key) =
                        r#try!(_varnu::de::MapAccess::next_key::<__Field>(&mut __map))
                    {
                        match __key {
                            __Field::__field0 => {
                                if _varnu::__private::Option::is_some(&__field0) {
                                    return _varnu::__private::Err(<__A::Error as _varnu::de::Error>::duplicate_field(
                                        "name",
                                    ));
                                }
                                __field0 = _varnu::__private::Some(r#try!(
                                    _varnu::de::MapAccess::next_value::<&'a str>(&mut __map)
                                ));
                            }
                            __Field::__field1 => {
                                if _varnu::__private::Option::is_some(&__field1) {
                                    return _varnu::__private::Err(<__A::Error as _varnu::de::Error>::duplicate_field(
                                        "text",
                                    ));
                                }
                                __field1 = _varnu::__private::Some({
                                    struct __DeserializeWith<'de: 'a, 'a> {
                                        value: Cow<'a, str>,
                                        phantom: _varnu::__private::PhantomData<Borrowing<'a>>,
                                        lifetime: _varnu::__private::PhantomData<&'de ()>,
                                    }
                                    impl<'de: 'a, 'a> _varnu::Deserialize<'de> for __DeserializeWith<'de, 'a> {
                                        fn deserialize<__D>(
                                            __deserializer: __D,
                                        ) -> _varnu::__private::Result<Self, __D::Error>
                                        where
                                            __D: _varnu::Deserializer<'de>,
                                        {
                                            _varnu::__private::Ok(__DeserializeWith {
                                                value: r#try!(_varnu::__private::de::borrow_cow_str(__deserializer)),
                                                phantom: _varnu::__private::PhantomData,
                                                lifetime: _varnu::__private::PhantomData,
                                            })
                                        }
                                    }
                                    match _varnu::de::MapAccess::next_value::<__DeserializeWith<'de, 'a>>(&mut __map) {
                                        _varnu::__private::Ok(__wrapper) => __wrapper.value,
                                        _varnu::__private::Err(__err) => {
                                            return _varnu::__private::Err(__err);
                                        }
                                    }
                                });
                            }
                            _ => {
                                let _ = r#try!(_varnu::de::MapAccess::next_value::<_varnu::de::IgnoredAny>(&mut __map));
                            }
                        }
                    }
                    let __field0 = match __field0 {
                        _varnu::__private::Some(__field0) => __field0,
                        _varnu::__private::None => r#try!(_varnu::__private::de::missing_field("name")),
                    };
                    let __field1 = match __field1 {
                        _varnu::__private::Some(__field1) => __field1,
                        _varnu::__private::None => {
                            return _varnu::__private::Err(<__A::Error as _varnu::de::Error>::missing_field("text"))
                        }
                    };
                    _varnu::__private::Ok(Borrowing { name: __field0, text: __field1 })
                }
            }
            const FIELDS: &'static [&'static str] = &["name", "text"];
            _varnu::Deserializer::deserialize_struct(
                __deserializer,
                "Borrowing",
                FIELDS,
                __Visitor {
                    marker: _varnu::__private::PhantomData::<Borrowing<'a>>,
                    lifetime: _varnu::__private::PhantomData,
                },
            )
        }
    }
};

// #[varnu(untagged)]
#[derive(Debug, PartialEq)]
enum Word<'a> {
    Flag(bool),
    Text(&'a str),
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
    impl<'de: 'a, 'a> _varnu::Deserialize<'de> for Word<'a> {
        fn deserialize<__D>(__deserializer: __D) -> _varnu::__private::Result<Self, __D::Error>
        where
            __D: _varnu::Deserializer<'de>,
        {
            let __content =
                r#try!(<_varnu::__private::de::Content as _varnu::Deserialize>::deserialize(__deserializer));
            if let _varnu::__private::Ok(__ok) = _varnu::__private::Result::map(
                <bool as _varnu::Deserialize>::deserialize(
                    _varnu::__private::de::ContentRefDeserializer::<__D::Error>::new(&__content),
                ),
                Word::Flag,
            ) {
                return _varnu::__private::Ok(__ok);
            }
            if let _varnu::__private::Ok(__ok) = _varnu::__private::Result::map(
                <&'a str as _varnu::Deserialize>::deserialize(_varnu::__private::de::ContentRefDeserializer::<
                    __D::Error,
                >::new(&__content)),
                Word::Text,
            ) {
                return _varnu::__private::Ok(__ok);
            }
            _varnu::__private::Err(_varnu::de::Error::custom("data did not match any variant of untagged enum Word"))
        }
    }
};

fn read(tokens: &'static [Token]) -> Borrowing<'static> {
    Borrowing::deserialize(&mut Deserializer::new(tokens)).expect("tokens deserialize")
}

#[test]
fn borrowed_input_is_borrowed() {
    let tokens = &[
        Token::Struct { name: "Borrowing", len: 2 },
        Token::Str("name"),
        Token::BorrowedStr("n"),
        Token::Str("text"),
        Token::BorrowedStr("t"),
        Token::StructEnd,
    ];
    assert_tokens(&Borrowing { name: "n", text: Cow::Borrowed("t") }, tokens);
    let value = read(tokens);
    assert!(matches!(value.text, Cow::Borrowed("t")), "{:?}", value.text);
}

#[test]
fn cow_takes_a_copy_of_transient_input() {
    for text in [Token::Str("t"), Token::String("t")] {
        let tokens: &'static [Token] = Box::leak(Box::new([
            Token::Map { len: None },
            Token::Str("name"),
            Token::BorrowedStr("n"),
            Token::Str("text"),
            text,
            Token::MapEnd,
        ]));
        let value = read(tokens);
        assert!(matches!(value.text, Cow::Owned(ref s) if s == "t"), "{:?}", value.text);
    }
}

#[test]
fn reads_the_sequence_form() {
    assert_de_tokens(
        &Borrowing { name: "n", text: Cow::Borrowed("t") },
        &[Token::Seq { len: Some(2) }, Token::BorrowedStr("n"), Token::BorrowedStr("t"), Token::SeqEnd],
    );
}

#[test]
fn borrowing_errors() {
    let cases: &[(&[Token], &str)] = &[
        // A `&str` cannot point into input that does not outlive the call.
        (
            &[Token::Map { len: None }, Token::Str("name"), Token::Str("n"), Token::MapEnd],
            "invalid type: string \"n\", expected a borrowed string",
        ),
        // A field read through a function fails with the plain missing-field error.
        (
            &[Token::Map { len: None }, Token::Str("name"), Token::BorrowedStr("n"), Token::MapEnd],
            "missing field `text`",
        ),
        (
            &[Token::Map { len: None }, Token::Str("text"), Token::BorrowedStr("t"), Token::MapEnd],
            "missing field `name`",
        ),
        (
            &[
                Token::Map { len: None },
                Token::Str("name"),
                Token::BorrowedStr("n"),
                Token::Str("text"),
                Token::U8(1),
                Token::MapEnd,
            ],
            "invalid type: integer `1`, expected a string",
        ),
    ];
    for (tokens, message) in cases {
        assert_de_tokens_error::<Borrowing>(tokens, message);
    }
}

#[test]
fn borrowing_survives_buffered_content() {
    assert_de_tokens(&Word::Text("w"), &[Token::BorrowedStr("w")]);
    assert_de_tokens(&Word::Flag(true), &[Token::Bool(true)]);
    // Buffered owned text cannot be lent out.
    assert_de_tokens_error::<Word>(&[Token::Str("w")], "data did not match any variant of untagged enum Word");
}

// A field borrowing `'static`: the impl is for `Deserialize<'static>` and
// declares no `'de`.
#[derive(Debug, PartialEq)]
struct Name(&'static str);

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
    impl _varnu::Deserialize<'static> for Name {
        fn deserialize<__D>(__deserializer: __D) -> _varnu::__private::Result<Self, __D::Error>
        where
            __D: _varnu::Deserializer<'static>,
        {
            struct __Visitor {
                marker: _varnu::__private::PhantomData<Name>,
                lifetime: _varnu::__private::PhantomData<&'static ()>,
            }
            impl _varnu::de::Visitor<'static> for __Visitor {
                type Value = Name;
                fn expecting(&self, __formatter: &mut _varnu::__private::Formatter) -> _varnu::__private::fmt::Result {
                    _varnu::__private::Formatter::write_str(__formatter, "tuple struct Name")
                }
                #[inline]
                fn visit_newtype_struct<__E>(self, __e: __E) -> _varnu::__private::Result<Self::Value, __E::Error>
                where
                    __E: _varnu::Deserializer<'static>,
                {
                    let __field0: &'static str = r#try!(<&'static str as _varnu::Deserialize>::deserialize(__e));
                    _varnu::__private::Ok(Name(__field0))
                }
                #[inline]
                fn visit_seq<__A>(self, mut __seq: __A) -> _varnu::__private::Result<Self::Value, __A::Error>
                where
                    __A: _varnu::de::SeqAccess<'static>,
                {
                    let __field0 = match r#try!(_varnu::de::SeqAccess::next_element::<&'static str>(&mut __seq)) {
                        _varnu::__private::Some(__value) => __value,
                        _varnu::__private::None => {
                            return _varnu::__private::Err(_varnu::de::Error::invalid_length(
                                0usize,
                                &"tuple struct Name with 1 element",
                            ));
                        }
                    };
                    _varnu::__private::Ok(Name(__field0))
                }
            }
            _varnu::Deserializer::deserialize_newtype_struct(
                __deserializer,
                "Name",
                __Visitor { marker: _varnu::__private::PhantomData::<Name>, lifetime: _varnu::__private::PhantomData },
            )
        }
    }
};

#[test]
fn static_borrows_read_from_static_input() {
    assert_de_tokens(&Name("n"), &[Token::NewtypeStruct { name: "Name" }, Token::BorrowedStr("n")]);
    assert_de_tokens_error::<Name>(
        &[Token::NewtypeStruct { name: "Name" }, Token::Str("n")],
        "invalid type: string \"n\", expected a borrowed string",
    );
}
