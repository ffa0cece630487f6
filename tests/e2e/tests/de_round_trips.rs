//! Every struct shape with both derives: what `Serialize` writes,
//! `Deserialize` reads back (`assert_tokens` checks both directions).
//! (`&[u8]` is left out: the test format writes bytes of a slice as a
//! sequence, which cannot be borrowed back.)
#![deny(warnings)]

use std::borrow::Cow;
use std::collections::BTreeMap;
use std::marker::PhantomData;

use varnu::{Deserialize, Serialize};
use varnu_test::{assert_de_tokens, assert_tokens, Token};

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Unit;

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Newtype(String);

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Tuple(u8, #[varnu(skip)] u8, i64);

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct EmptyTuple();

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct SkippedNewtype<T: Default>(#[varnu(skip)] T);

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[varnu(rename = "Renamed", rename_all = "kebab-case")]
struct Braced {
    first_field: u8,
    #[varnu(rename = "two")]
    second_field: String,
    #[varnu(skip)]
    skipped: u16,
    #[varnu(default, skip_serializing_if = "Option::is_none")]
    maybe: Option<u8>,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct EmptyBraced {}

#[test]
fn plain_shapes() {
    assert_tokens(&Unit, &[Token::UnitStruct { name: "Unit" }]);
    assert_tokens(&Newtype("n".to_owned()), &[Token::NewtypeStruct { name: "Newtype" }, Token::Str("n")]);
    assert_tokens(
        &Tuple(1, 0, -2),
        &[Token::TupleStruct { name: "Tuple", len: 2 }, Token::U8(1), Token::I64(-2), Token::TupleStructEnd],
    );
    assert_tokens(&EmptyTuple(), &[Token::TupleStruct { name: "EmptyTuple", len: 0 }, Token::TupleStructEnd]);
    assert_tokens(
        &SkippedNewtype(0u32),
        &[Token::TupleStruct { name: "SkippedNewtype", len: 0 }, Token::TupleStructEnd],
    );
    assert_tokens(
        &Braced { first_field: 1, second_field: "s".to_owned(), skipped: 0, maybe: Some(3) },
        &[
            Token::Struct { name: "Renamed", len: 3 },
            Token::Str("first-field"),
            Token::U8(1),
            Token::Str("two"),
            Token::Str("s"),
            Token::Str("maybe"),
            Token::Some,
            Token::U8(3),
            Token::StructEnd,
        ],
    );
    assert_tokens(
        &Braced { first_field: 1, second_field: "s".to_owned(), skipped: 0, maybe: None },
        &[
            Token::Struct { name: "Renamed", len: 2 },
            Token::Str("first-field"),
            Token::U8(1),
            Token::Str("two"),
            Token::Str("s"),
            Token::StructEnd,
        ],
    );
    assert_tokens(&EmptyBraced {}, &[Token::Struct { name: "EmptyBraced", len: 0 }, Token::StructEnd]);
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Flattened {
    id: u8,
    #[varnu(flatten)]
    inner: Inner,
    #[varnu(flatten)]
    rest: BTreeMap<String, u8>,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Inner {
    a: u8,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[varnu(tag = "type", deny_unknown_fields)]
struct Tagged {
    a: u8,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[varnu(tag = "type")]
struct TaggedFlattened {
    a: u8,
    #[varnu(flatten)]
    rest: BTreeMap<String, u8>,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[varnu(tag = "type", deny_unknown_fields)]
struct TaggedEmpty {}

#[test]
fn flattened_and_tagged_structs() {
    let mut rest = BTreeMap::new();
    rest.insert("z".to_owned(), 9);
    assert_tokens(
        &Flattened { id: 1, inner: Inner { a: 2 }, rest },
        &[
            Token::Map { len: None },
            Token::Str("id"),
            Token::U8(1),
            Token::Str("a"),
            Token::U8(2),
            Token::Str("z"),
            Token::U8(9),
            Token::MapEnd,
        ],
    );
    // A tagged struct reads its own tag entry back, strict or flattened.
    assert_tokens(
        &Tagged { a: 1 },
        &[
            Token::Struct { name: "Tagged", len: 2 },
            Token::Str("type"),
            Token::Str("Tagged"),
            Token::Str("a"),
            Token::U8(1),
            Token::StructEnd,
        ],
    );
    let mut rest = BTreeMap::new();
    rest.insert("b".to_owned(), 2);
    assert_tokens(
        &TaggedFlattened { a: 1, rest },
        &[
            Token::Map { len: None },
            Token::Str("type"),
            Token::Str("TaggedFlattened"),
            Token::Str("a"),
            Token::U8(1),
            Token::Str("b"),
            Token::U8(2),
            Token::MapEnd,
        ],
    );
    assert_tokens(
        &TaggedEmpty {},
        &[
            Token::Struct { name: "TaggedEmpty", len: 1 },
            Token::Str("type"),
            Token::Str("TaggedEmpty"),
            Token::StructEnd,
        ],
    );
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Borrowed<'a> {
    text: &'a str,
    #[varnu(borrow)]
    cow: Cow<'a, str>,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Generic<'a, T, const N: usize>
where
    T: Clone,
{
    items: [T; N],
    text: &'a str,
    #[varnu(skip)]
    marker: PhantomData<T>,
}

#[test]
fn borrowed_and_generic_structs() {
    assert_tokens(
        &Borrowed { text: "t", cow: Cow::Borrowed("c") },
        &[
            Token::Struct { name: "Borrowed", len: 2 },
            Token::Str("text"),
            Token::BorrowedStr("t"),
            Token::Str("cow"),
            Token::BorrowedStr("c"),
            Token::StructEnd,
        ],
    );
    assert_tokens(
        &Generic { items: [1u8, 2], text: "t", marker: PhantomData },
        &[
            Token::Struct { name: "Generic", len: 2 },
            Token::Str("items"),
            Token::Tuple { len: 2 },
            Token::U8(1),
            Token::U8(2),
            Token::TupleEnd,
            Token::Str("text"),
            Token::BorrowedStr("t"),
            Token::StructEnd,
        ],
    );
}

mod other {
    #[derive(Debug, PartialEq)]
    pub struct Pair<T> {
        a: T,
        b: u8,
    }

    impl<T> Pair<T> {
        pub fn new(a: T, b: u8) -> Self {
            Pair { a, b }
        }
        pub fn a(&self) -> &T {
            &self.a
        }
        pub fn b(&self) -> &u8 {
            &self.b
        }
    }

    #[derive(Debug, PartialEq, Default)]
    pub struct Plain {
        pub x: i8,
        pub y: i8,
    }
}

#[derive(Serialize, Deserialize)]
#[varnu(remote = "other::Pair")]
struct PairDef<T> {
    #[varnu(getter = "other::Pair::a")]
    a: T,
    #[varnu(getter = "other::Pair::b")]
    b: u8,
}

impl<T> From<PairDef<T>> for other::Pair<T> {
    fn from(def: PairDef<T>) -> Self {
        other::Pair::new(def.a, def.b)
    }
}

#[derive(Serialize, Deserialize)]
#[varnu(remote = "other::Plain", default)]
struct PlainDef {
    x: i8,
    y: i8,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Remotes {
    #[varnu(with = "PairDef")]
    pair: other::Pair<String>,
    #[varnu(with = "PlainDef")]
    plain: other::Plain,
}

#[derive(Serialize, Deserialize, Debug, PartialEq, Clone)]
#[varnu(transparent)]
struct Transparent {
    value: u16,
    #[varnu(skip)]
    marker: PhantomData<u8>,
}

#[derive(Serialize, Deserialize, Debug, PartialEq, Clone)]
#[varnu(from = "u32", into = "u32")]
struct Converted(u32);

impl From<u32> for Converted {
    fn from(v: u32) -> Self {
        Converted(v)
    }
}

impl From<Converted> for u32 {
    fn from(c: Converted) -> u32 {
        c.0
    }
}

#[derive(Serialize, Deserialize, Debug, PartialEq, Clone)]
#[varnu(try_from = "String", into = "String")]
struct NonEmpty(String);

impl TryFrom<String> for NonEmpty {
    type Error = &'static str;
    fn try_from(v: String) -> Result<Self, &'static str> {
        if v.is_empty() {
            Err("empty")
        } else {
            Ok(NonEmpty(v))
        }
    }
}

impl From<NonEmpty> for String {
    fn from(v: NonEmpty) -> String {
        v.0
    }
}

#[test]
fn remote_and_converted_structs() {
    assert_tokens(
        &Remotes { pair: other::Pair::new("p".to_owned(), 1), plain: other::Plain { x: 2, y: -3 } },
        &[
            Token::Struct { name: "Remotes", len: 2 },
            Token::Str("pair"),
            Token::Struct { name: "PairDef", len: 2 },
            Token::Str("a"),
            Token::Str("p"),
            Token::Str("b"),
            Token::U8(1),
            Token::StructEnd,
            Token::Str("plain"),
            Token::Struct { name: "PlainDef", len: 2 },
            Token::Str("x"),
            Token::I8(2),
            Token::Str("y"),
            Token::I8(-3),
            Token::StructEnd,
            Token::StructEnd,
        ],
    );
    // The remote default fills what the input lacks.
    assert_de_tokens(
        &Remotes { pair: other::Pair::new("p".to_owned(), 1), plain: other::Plain { x: 0, y: 4 } },
        &[
            Token::Map { len: None },
            Token::Str("pair"),
            Token::Seq { len: None },
            Token::Str("p"),
            Token::U8(1),
            Token::SeqEnd,
            Token::Str("plain"),
            Token::Map { len: None },
            Token::Str("y"),
            Token::I8(4),
            Token::MapEnd,
            Token::MapEnd,
        ],
    );
    assert_tokens(&Transparent { value: 7, marker: PhantomData }, &[Token::U16(7)]);
    assert_tokens(&Converted(8), &[Token::U32(8)]);
    assert_tokens(&NonEmpty("x".to_owned()), &[Token::Str("x")]);
    varnu_test::assert_de_tokens_error::<NonEmpty>(&[Token::Str("")], "empty");
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[repr(packed)]
struct Packed {
    a: u8,
    b: u32,
}

#[test]
fn packed_struct() {
    assert_tokens(
        &Packed { a: 1, b: 2 },
        &[
            Token::Struct { name: "Packed", len: 2 },
            Token::Str("a"),
            Token::U8(1),
            Token::Str("b"),
            Token::U32(2),
            Token::StructEnd,
        ],
    );
}
