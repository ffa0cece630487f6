//! `#[derive(Deserialize)]` on enums, through real rustc and the token
//! format: every representation with every variant shape, names, `other`,
//! skipped variants, user functions, borrowing, flattening, generics, and
//! the error texts.
#![deny(warnings)]

use std::borrow::Cow;
use std::collections::BTreeMap;
use std::fmt::Debug;

use varnu::de::{Deserialize, Deserializer};
use varnu_derive::Deserialize;
use varnu_e2e::{fails, read, reads};
use varnu_test::{assert_de_tokens, assert_de_tokens_error, Token};

fn map(entries: &[(&str, u8)]) -> BTreeMap<String, u8> {
    entries.iter().map(|&(k, v)| (k.to_owned(), v)).collect()
}

// ---------------------------------------------------------------------------
// Externally tagged

#[derive(Deserialize, Debug, PartialEq)]
enum Ext {
    Unit,
    New(u8),
    Tup(u8, u16),
    St { a: u8, b: String },
}

#[test]
fn externally_tagged_reads_every_variant_shape() {
    reads(&[
        (Ext::Unit, &[Token::UnitVariant { name: "Ext", variant: "Unit" }][..]),
        (Ext::New(3), &[Token::NewtypeVariant { name: "Ext", variant: "New" }, Token::U8(3)]),
        (
            Ext::Tup(1, 2),
            &[
                Token::TupleVariant { name: "Ext", variant: "Tup", len: 2 },
                Token::U8(1),
                Token::U16(2),
                Token::TupleVariantEnd,
            ],
        ),
        (
            Ext::St { a: 1, b: "x".to_owned() },
            &[
                Token::StructVariant { name: "Ext", variant: "St", len: 2 },
                Token::Str("b"),
                Token::Str("x"),
                Token::Str("a"),
                Token::U8(1),
                Token::StructVariantEnd,
            ],
        ),
        // The variant named as a string, as bytes and by index, and a
        // struct variant read as a sequence.
        (Ext::Unit, &[Token::Enum { name: "Ext" }, Token::BorrowedStr("Unit"), Token::Unit]),
        (Ext::New(4), &[Token::Enum { name: "Ext" }, Token::Bytes(b"New"), Token::U8(4)]),
        (Ext::New(5), &[Token::Enum { name: "Ext" }, Token::U64(1), Token::U8(5)]),
        (
            Ext::Tup(6, 7),
            &[
                Token::Enum { name: "Ext" },
                Token::U8(2),
                Token::Seq { len: Some(2) },
                Token::U8(6),
                Token::U16(7),
                Token::SeqEnd,
            ],
        ),
        (
            Ext::St { a: 8, b: "y".to_owned() },
            &[
                Token::Enum { name: "Ext" },
                Token::Str("St"),
                Token::Seq { len: Some(2) },
                Token::U8(8),
                Token::Str("y"),
                Token::SeqEnd,
            ],
        ),
    ]);
}

#[test]
fn externally_tagged_errors() {
    fails::<Ext>(&[
        (
            &[Token::UnitVariant { name: "Ext", variant: "Nope" }],
            "unknown variant `Nope`, expected one of `Unit`, `New`, `Tup`, `St`",
        ),
        (
            &[Token::Enum { name: "Ext" }, Token::BorrowedBytes(b"N\xffpe"), Token::Unit],
            "unknown variant `N\u{fffd}pe`, expected one of `Unit`, `New`, `Tup`, `St`",
        ),
        (
            &[Token::Enum { name: "Ext" }, Token::U32(4), Token::Unit],
            "invalid value: integer `4`, expected variant index 0 <= i < 4",
        ),
        (&[Token::Str("Unit")], "invalid type: string \"Unit\", expected enum Ext"),
        (&[Token::UnitVariant { name: "Ext", variant: "New" }], "invalid type: unit variant, expected newtype variant"),
        (
            &[Token::Enum { name: "Ext" }, Token::Str("Tup"), Token::Seq { len: None }, Token::U8(1), Token::SeqEnd],
            "invalid length 1, expected tuple variant Ext::Tup with 2 elements",
        ),
        (
            &[
                Token::StructVariant { name: "Ext", variant: "St", len: 1 },
                Token::Str("a"),
                Token::U8(1),
                Token::StructVariantEnd,
            ],
            "missing field `b`",
        ),
        (
            &[Token::Enum { name: "Ext" }, Token::Str("St"), Token::Seq { len: None }, Token::U8(1), Token::SeqEnd],
            "invalid length 1, expected struct variant Ext::St with 2 elements",
        ),
        (
            &[
                Token::StructVariant { name: "Ext", variant: "St", len: 2 },
                Token::Str("a"),
                Token::U8(1),
                Token::Str("a"),
                Token::U8(1),
                Token::StructVariantEnd,
            ],
            "duplicate field `a`",
        ),
    ]);
}

// Renames and aliases: the serialized names select, the Rust names do not;
// the expected list names each variant once, by its deserialize name.
#[derive(Deserialize, Debug, PartialEq)]
#[varnu(rename_all = "kebab-case")]
enum Named {
    FirstOne,
    #[varnu(rename = "zwei", alias = "two", alias = "deux")]
    Second(u8),
    #[varnu(rename(serialize = "out", deserialize = "in"))]
    Third,
    #[varnu(rename_all = "UPPERCASE")]
    Fourth {
        inner_field: u8,
    },
}

#[test]
fn names_and_aliases_select_variants() {
    reads(&[
        (Named::FirstOne, &[Token::UnitVariant { name: "Named", variant: "first-one" }][..]),
        (Named::Second(1), &[Token::NewtypeVariant { name: "Named", variant: "zwei" }, Token::U8(1)]),
        (Named::Second(2), &[Token::NewtypeVariant { name: "Named", variant: "two" }, Token::U8(2)]),
        (Named::Second(3), &[Token::Enum { name: "Named" }, Token::Bytes(b"deux"), Token::U8(3)]),
        (Named::Third, &[Token::UnitVariant { name: "Named", variant: "in" }]),
        (
            Named::Fourth { inner_field: 4 },
            &[
                Token::StructVariant { name: "Named", variant: "fourth", len: 1 },
                Token::Str("INNER_FIELD"),
                Token::U8(4),
                Token::StructVariantEnd,
            ],
        ),
    ]);
    fails::<Named>(&[
        (
            &[Token::UnitVariant { name: "Named", variant: "FirstOne" }],
            "unknown variant `FirstOne`, expected one of `first-one`, `zwei`, `in`, `fourth`",
        ),
        (
            &[Token::UnitVariant { name: "Named", variant: "out" }],
            "unknown variant `out`, expected one of `first-one`, `zwei`, `in`, `fourth`",
        ),
    ]);
}

// A container name changes the name handed to the format, not the texts.
#[derive(Deserialize, Debug, PartialEq)]
#[varnu(rename = "Wire")]
enum Renamed {
    A,
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(expecting = "a colour")]
enum Colour {
    Red,
}

#[test]
fn container_name_and_expecting_text() {
    reads(&[(Renamed::A, &[Token::UnitVariant { name: "Wire", variant: "A" }][..])]);
    fails::<Renamed>(&[(&[Token::U8(1)], "invalid type: integer `1`, expected enum Renamed")]);
    fails::<Colour>(&[(&[Token::U8(1)], "invalid type: integer `1`, expected a colour")]);
    reads(&[(Colour::Red, &[Token::UnitVariant { name: "Colour", variant: "Red" }][..])]);
}

// Skipped variants leave gaps: a variant reads back at the index the
// serializer writes for it, its position among all variants.
#[derive(Deserialize, Debug, PartialEq)]
enum Gaps {
    A,
    #[varnu(skip_deserializing)]
    B,
    C(u8),
}

#[derive(Deserialize, Debug, PartialEq)]
enum GapsWithOther {
    A,
    #[varnu(skip)]
    B,
    C,
    #[varnu(other)]
    D,
}

#[test]
fn skipped_variants_keep_the_positions_of_the_others() {
    reads(&[
        (Gaps::A, &[Token::Enum { name: "Gaps" }, Token::U32(0), Token::Unit][..]),
        (Gaps::C(9), &[Token::Enum { name: "Gaps" }, Token::U32(2), Token::U8(9)]),
        (Gaps::C(9), &[Token::NewtypeVariant { name: "Gaps", variant: "C" }, Token::U8(9)]),
    ]);
    fails::<Gaps>(&[
        (
            &[Token::Enum { name: "Gaps" }, Token::U32(1), Token::Unit],
            "invalid value: integer `1`, expected variant index 0 <= i < 3",
        ),
        (&[Token::UnitVariant { name: "Gaps", variant: "B" }], "unknown variant `B`, expected `A` or `C`"),
    ]);
    reads(&[
        (GapsWithOther::A, &[Token::Enum { name: "GapsWithOther" }, Token::U32(0), Token::Unit][..]),
        (GapsWithOther::C, &[Token::Enum { name: "GapsWithOther" }, Token::U32(2), Token::Unit]),
        (GapsWithOther::D, &[Token::Enum { name: "GapsWithOther" }, Token::U32(3), Token::Unit]),
        // The skipped position, a position past the end and unknown names
        // all fall to the `other` variant.
        (GapsWithOther::D, &[Token::Enum { name: "GapsWithOther" }, Token::U32(1), Token::Unit]),
        (GapsWithOther::D, &[Token::Enum { name: "GapsWithOther" }, Token::U32(7), Token::Unit]),
        (GapsWithOther::D, &[Token::UnitVariant { name: "GapsWithOther", variant: "B" }]),
        (GapsWithOther::D, &[Token::UnitVariant { name: "GapsWithOther", variant: "zzz" }]),
        (GapsWithOther::D, &[Token::UnitVariant { name: "GapsWithOther", variant: "D" }]),
    ]);
    let _ = (Gaps::B, GapsWithOther::B);
}

#[derive(Deserialize, Debug, PartialEq)]
enum Empty {}

#[derive(Deserialize, Debug, PartialEq)]
enum AllSkipped {
    #[varnu(skip_deserializing)]
    A,
}

#[test]
fn enums_without_a_deserializable_variant_always_fail() {
    fails::<Empty>(&[
        (&[Token::UnitVariant { name: "Empty", variant: "A" }], "unknown variant `A`, there are no variants"),
        (
            &[Token::Enum { name: "Empty" }, Token::U8(0), Token::Unit],
            "invalid value: integer `0`, expected variant index 0 <= i < 0",
        ),
    ]);
    fails::<AllSkipped>(&[(
        &[Token::UnitVariant { name: "AllSkipped", variant: "A" }],
        "unknown variant `A`, there are no variants",
    )]);
    let _ = AllSkipped::A;
}

// ---------------------------------------------------------------------------
// User functions on variants and fields

mod pair {
    use varnu::de::{Deserialize, Deserializer};

    // Reads "a,b" as two numbers.
    pub fn deserialize<'de, D: Deserializer<'de>>(d: D) -> Result<(u8, u8), D::Error> {
        let text = String::deserialize(d)?;
        let (a, b) = text.split_once(',').ok_or_else(|| varnu::de::Error::custom("no comma"))?;
        let number = |s: &str| s.parse::<u8>().map_err(varnu::de::Error::custom);
        Ok((number(a)?, number(b)?))
    }
}

fn doubled<'de, D: Deserializer<'de>>(d: D) -> Result<u8, D::Error> {
    u8::deserialize(d).map(|n| n * 2)
}

// A variant of one field reads that field's type itself, not a 1-tuple.
fn one_more<'de, D: Deserializer<'de>>(d: D) -> Result<u8, D::Error> {
    u8::deserialize(d).map(|n| n + 1)
}

fn nothing<'de, D: Deserializer<'de>>(d: D) -> Result<(), D::Error> {
    <()>::deserialize(d)
}

// Not `Deserialize`: only read through functions.
#[derive(Debug, PartialEq)]
struct Opaque(u8);

fn opaque<'de, D: Deserializer<'de>>(d: D) -> Result<Opaque, D::Error> {
    u8::deserialize(d).map(Opaque)
}

#[derive(Deserialize, Debug, PartialEq)]
enum With {
    #[varnu(with = "pair")]
    Tuple(u8, u8),
    #[varnu(deserialize_with = "pair::deserialize")]
    Struct {
        x: u8,
        y: u8,
    },
    #[varnu(deserialize_with = "one_more")]
    One {
        only: u8,
    },
    #[varnu(deserialize_with = "nothing")]
    Unit,
    Field(#[varnu(deserialize_with = "doubled")] u8),
    Foreign(#[varnu(deserialize_with = "opaque")] Opaque),
    #[varnu(deserialize_with = "opaque")]
    ForeignVariant(Opaque),
}

#[test]
fn user_functions_read_variants_and_fields() {
    reads(&[
        (With::Tuple(1, 2), &[Token::NewtypeVariant { name: "With", variant: "Tuple" }, Token::Str("1,2")][..]),
        (With::Struct { x: 3, y: 4 }, &[Token::NewtypeVariant { name: "With", variant: "Struct" }, Token::Str("3,4")]),
        (With::One { only: 6 }, &[Token::NewtypeVariant { name: "With", variant: "One" }, Token::U8(5)]),
        (With::Unit, &[Token::NewtypeVariant { name: "With", variant: "Unit" }, Token::Unit]),
        (With::Field(14), &[Token::NewtypeVariant { name: "With", variant: "Field" }, Token::U8(7)]),
        (With::Foreign(Opaque(8)), &[Token::NewtypeVariant { name: "With", variant: "Foreign" }, Token::U8(8)]),
        (
            With::ForeignVariant(Opaque(9)),
            &[Token::NewtypeVariant { name: "With", variant: "ForeignVariant" }, Token::U8(9)],
        ),
    ]);
    fails::<With>(&[(&[Token::NewtypeVariant { name: "With", variant: "Tuple" }, Token::Str("12")], "no comma")]);
}

// Skipped fields of variants take their missing values.
fn seven() -> u8 {
    7
}

#[derive(Deserialize, Debug, PartialEq)]
enum SkippedFields {
    New(#[varnu(skip_deserializing)] u8),
    NewDefault(#[varnu(skip_deserializing, default = "seven")] u8),
    Tup(u8, #[varnu(skip_deserializing)] String, u8),
    St {
        a: u8,
        #[varnu(skip_deserializing)]
        b: Vec<u8>,
        #[varnu(default)]
        c: u8,
    },
}

#[test]
fn skipped_variant_fields_take_their_missing_values() {
    reads(&[
        // A newtype whose field is skipped reads as a unit variant.
        (SkippedFields::New(0), &[Token::UnitVariant { name: "SkippedFields", variant: "New" }][..]),
        (SkippedFields::NewDefault(7), &[Token::UnitVariant { name: "SkippedFields", variant: "NewDefault" }]),
        (
            SkippedFields::Tup(1, String::new(), 2),
            &[
                Token::TupleVariant { name: "SkippedFields", variant: "Tup", len: 2 },
                Token::U8(1),
                Token::U8(2),
                Token::TupleVariantEnd,
            ],
        ),
        (
            SkippedFields::St { a: 1, b: vec![], c: 0 },
            &[
                Token::StructVariant { name: "SkippedFields", variant: "St", len: 1 },
                Token::Str("a"),
                Token::U8(1),
                Token::StructVariantEnd,
            ],
        ),
    ]);
    fails::<SkippedFields>(&[(
        &[
            Token::StructVariant { name: "SkippedFields", variant: "St", len: 1 },
            Token::Str("b"),
            Token::Seq { len: Some(0) },
            Token::SeqEnd,
            Token::StructVariantEnd,
        ],
        "missing field `a`",
    )]);
}

// ---------------------------------------------------------------------------
// Borrowing and generics

#[derive(Deserialize, Debug, PartialEq)]
enum Borrowing<'a, 'b> {
    Str(&'a str),
    Bytes(&'b [u8]),
    Cow {
        #[varnu(borrow)]
        text: Cow<'a, str>,
    },
    Tuple(&'a str, Option<&'b str>),
}

#[test]
fn variants_borrow_from_the_input() {
    reads(&[
        (
            Borrowing::Str("s"),
            &[Token::NewtypeVariant { name: "Borrowing", variant: "Str" }, Token::BorrowedStr("s")][..],
        ),
        (
            Borrowing::Bytes(b"b"),
            &[Token::NewtypeVariant { name: "Borrowing", variant: "Bytes" }, Token::BorrowedBytes(b"b")],
        ),
        (
            Borrowing::Tuple("x", Some("y")),
            &[
                Token::TupleVariant { name: "Borrowing", variant: "Tuple", len: 2 },
                Token::BorrowedStr("x"),
                Token::Some,
                Token::BorrowedStr("y"),
                Token::TupleVariantEnd,
            ],
        ),
    ]);
    let cow = |tokens: &'static [Token]| match read::<Borrowing>(tokens).unwrap() {
        Borrowing::Cow { text: Cow::Borrowed(s) } => format!("borrowed {}", s),
        Borrowing::Cow { text: Cow::Owned(s) } => format!("owned {}", s),
        other => panic!("{:?}", other),
    };
    const HEAD: Token = Token::StructVariant { name: "Borrowing", variant: "Cow", len: 1 };
    assert_eq!(cow(&[HEAD, Token::Str("text"), Token::BorrowedStr("b"), Token::StructVariantEnd]), "borrowed b");
    assert_eq!(cow(&[HEAD, Token::Str("text"), Token::Str("o"), Token::StructVariantEnd]), "owned o");
    fails::<Borrowing>(&[(
        &[Token::NewtypeVariant { name: "Borrowing", variant: "Str" }, Token::Str("copy")],
        "invalid type: string \"copy\", expected a borrowed string",
    )]);
}

#[derive(Deserialize, Debug, PartialEq)]
enum Generic<T, U: Default = u8>
where
    T: Clone,
{
    A(T),
    B { u: U, t: Vec<T> },
    C(#[varnu(skip_deserializing)] U),
    D(std::marker::PhantomData<T>),
}

#[test]
fn generic_enums() {
    reads(&[(
        Generic::<String>::A("a".to_owned()),
        &[Token::NewtypeVariant { name: "Generic", variant: "A" }, Token::Str("a")][..],
    )]);
    reads(&[
        (
            Generic::<u8, u16>::B { u: 1, t: vec![2] },
            &[
                Token::StructVariant { name: "Generic", variant: "B", len: 2 },
                Token::Str("u"),
                Token::U16(1),
                Token::Str("t"),
                Token::Seq { len: Some(1) },
                Token::U8(2),
                Token::SeqEnd,
                Token::StructVariantEnd,
            ][..],
        ),
        (Generic::<u8, u16>::C(0), &[Token::UnitVariant { name: "Generic", variant: "C" }]),
        (
            Generic::<u8, u16>::D(std::marker::PhantomData),
            &[Token::NewtypeVariant { name: "Generic", variant: "D" }, Token::Unit],
        ),
    ]);
}

fn parse_text<'de, D, T>(d: D) -> Result<T, D::Error>
where
    D: Deserializer<'de>,
    T: std::str::FromStr,
{
    let text = String::deserialize(d)?;
    text.parse().map_err(|_| varnu::de::Error::custom("unparsable"))
}

// A variant's or a variant field's `bound` replaces what would be inferred
// for it: `T` and `U` need `FromStr` only, which no inferred bound gives.
#[derive(Deserialize, Debug, PartialEq)]
enum Bounded<T, U> {
    #[varnu(bound = "T: std::str::FromStr", deserialize_with = "parse_text")]
    Variant(T),
    Field(#[varnu(bound = "U: std::str::FromStr", deserialize_with = "parse_text")] U, u8),
}

// Parses, but is no `Deserialize`.
#[derive(Debug, PartialEq)]
struct Parsed(u8);

impl std::str::FromStr for Parsed {
    type Err = ();
    fn from_str(text: &str) -> Result<Parsed, ()> {
        text.parse().map(Parsed).map_err(|_| ())
    }
}

#[test]
fn variant_and_field_bounds_replace_the_inferred_ones() {
    reads(&[
        (
            Bounded::<Parsed, Parsed>::Variant(Parsed(4)),
            &[Token::NewtypeVariant { name: "Bounded", variant: "Variant" }, Token::Str("4")][..],
        ),
        (
            Bounded::Field(Parsed(5), 6),
            &[
                Token::TupleVariant { name: "Bounded", variant: "Field", len: 2 },
                Token::Str("5"),
                Token::U8(6),
                Token::TupleVariantEnd,
            ],
        ),
    ]);
    fails::<Bounded<Parsed, Parsed>>(&[(
        &[Token::NewtypeVariant { name: "Bounded", variant: "Variant" }, Token::Str("x")],
        "unparsable",
    )]);
}

// ---------------------------------------------------------------------------
// Flattened fields in struct variants: every struct variant of such an enum
// reads its content as a map.

#[derive(Deserialize, Debug, PartialEq)]
enum Flat {
    V {
        a: u8,
        #[varnu(flatten)]
        rest: BTreeMap<String, u8>,
    },
    W {
        b: u8,
    },
    #[varnu(rename = "N")]
    Nothing {},
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(deny_unknown_fields)]
enum FlatDeny {
    V {
        #[varnu(flatten)]
        rest: BTreeMap<String, u8>,
    },
    AllSkipped {
        #[varnu(skip_deserializing)]
        s: u8,
    },
}

#[test]
fn flattened_fields_in_struct_variants() {
    reads(&[
        (
            Flat::V { a: 1, rest: map(&[("x", 2), ("y", 3)]) },
            &[
                Token::NewtypeVariant { name: "Flat", variant: "V" },
                Token::Map { len: None },
                Token::Str("x"),
                Token::U8(2),
                Token::Str("a"),
                Token::U8(1),
                Token::Str("y"),
                Token::U8(3),
                Token::MapEnd,
            ][..],
        ),
        (
            Flat::W { b: 4 },
            &[
                Token::NewtypeVariant { name: "Flat", variant: "W" },
                Token::Map { len: None },
                Token::Str("b"),
                Token::U8(4),
                Token::Str("z"),
                Token::U8(0),
                Token::MapEnd,
            ],
        ),
        (
            Flat::Nothing {},
            &[Token::NewtypeVariant { name: "Flat", variant: "N" }, Token::Map { len: None }, Token::MapEnd],
        ),
    ]);
    reads(&[
        (
            FlatDeny::V { rest: map(&[("k", 1)]) },
            &[
                Token::NewtypeVariant { name: "FlatDeny", variant: "V" },
                Token::Map { len: None },
                Token::Str("k"),
                Token::U8(1),
                Token::MapEnd,
            ][..],
        ),
        (
            FlatDeny::AllSkipped { s: 0 },
            &[
                Token::NewtypeVariant { name: "FlatDeny", variant: "AllSkipped" },
                Token::Map { len: None },
                Token::MapEnd,
            ],
        ),
    ]);
    // A struct variant whose fields are all skipped, in an enum with a
    // flattened field elsewhere, still rejects unknown keys.
    fails::<FlatDeny>(&[(
        &[
            Token::NewtypeVariant { name: "FlatDeny", variant: "AllSkipped" },
            Token::Map { len: None },
            Token::Str("k"),
            Token::U8(1),
            Token::MapEnd,
        ],
        "unknown field `k`",
    )]);
}

// ---------------------------------------------------------------------------
// Internally tagged

#[derive(Deserialize, Debug, PartialEq)]
struct Inner {
    x: u8,
}

#[derive(Deserialize, Debug, PartialEq)]
struct UnitStruct;

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(tag = "type")]
enum Int {
    Unit,
    New(Inner),
    Map(BTreeMap<String, u8>),
    NewUnit(UnitStruct),
    St {
        a: u8,
        #[varnu(default)]
        b: u8,
    },
    Skipped(#[varnu(skip_deserializing)] u8),
    #[varnu(rename = "renamed", alias = "alias")]
    Named,
    Ext(Ext),
}

#[test]
fn internally_tagged_reads_every_variant_shape() {
    reads(&[
        (Int::Unit, &[Token::Map { len: None }, Token::Str("type"), Token::Str("Unit"), Token::MapEnd][..]),
        // Other entries of a unit variant are ignored.
        (
            Int::Unit,
            &[
                Token::Struct { name: "Int", len: 2 },
                Token::Str("type"),
                Token::Str("Unit"),
                Token::Str("z"),
                Token::U8(1),
                Token::StructEnd,
            ],
        ),
        (
            Int::New(Inner { x: 1 }),
            &[
                Token::Map { len: None },
                Token::Str("x"),
                Token::U8(1),
                Token::Str("type"),
                Token::Str("New"),
                Token::MapEnd,
            ],
        ),
        (
            Int::Map(map(&[("k", 2)])),
            &[
                Token::Map { len: None },
                Token::Str("type"),
                Token::Str("Map"),
                Token::Str("k"),
                Token::U8(2),
                Token::MapEnd,
            ],
        ),
        (
            Int::NewUnit(UnitStruct),
            &[Token::Map { len: None }, Token::Str("type"), Token::Str("NewUnit"), Token::MapEnd],
        ),
        (
            Int::St { a: 3, b: 0 },
            &[
                Token::Map { len: None },
                Token::Str("a"),
                Token::U8(3),
                Token::Str("type"),
                Token::BorrowedStr("St"),
                Token::MapEnd,
            ],
        ),
        (Int::Skipped(0), &[Token::Map { len: None }, Token::Str("type"), Token::Str("Skipped"), Token::MapEnd]),
        (Int::Named, &[Token::Map { len: None }, Token::Str("type"), Token::Str("renamed"), Token::MapEnd]),
        (Int::Named, &[Token::Map { len: None }, Token::Str("type"), Token::Bytes(b"alias"), Token::MapEnd]),
        (
            Int::Ext(Ext::Tup(1, 2)),
            &[
                Token::Map { len: None },
                Token::Str("type"),
                Token::Str("Ext"),
                Token::Str("Tup"),
                Token::Seq { len: Some(2) },
                Token::U8(1),
                Token::U16(2),
                Token::SeqEnd,
                Token::MapEnd,
            ],
        ),
        // The sequence form: the tag first.
        (
            Int::St { a: 4, b: 5 },
            &[Token::Seq { len: Some(3) }, Token::Str("St"), Token::U8(4), Token::U8(5), Token::SeqEnd],
        ),
    ]);
}

#[test]
fn internally_tagged_errors() {
    fails::<Int>(&[
        (&[Token::Map { len: None }, Token::Str("x"), Token::U8(1), Token::MapEnd], "missing field `type`"),
        (
            &[Token::Map { len: None }, Token::Str("type"), Token::Str("Nope"), Token::MapEnd],
            "unknown variant `Nope`, expected one of `Unit`, `New`, `Map`, `NewUnit`, `St`, `Skipped`, `renamed`, `Ext`",
        ),
        (
            &[
                Token::Map { len: None },
                Token::Str("type"),
                Token::Str("Unit"),
                Token::Str("type"),
                Token::Str("Unit"),
                Token::MapEnd,
            ],
            "duplicate field `type`",
        ),
        (&[Token::Map { len: None }, Token::Str("type"), Token::Str("St"), Token::MapEnd], "missing field `a`"),
        (&[Token::Bool(true)], "invalid type: boolean `true`, expected internally tagged enum Int"),
    ]);
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(tag = "t", expecting = "a tagged message")]
enum IntExpecting {
    A,
}

fn int_deny_with<'de, D: Deserializer<'de>>(d: D) -> Result<u8, D::Error> {
    Inner::deserialize(d).map(|inner| inner.x)
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(tag = "t", deny_unknown_fields)]
enum IntDeny {
    St {
        a: u8,
    },
    Flat {
        #[varnu(flatten)]
        m: BTreeMap<String, u8>,
    },
    #[varnu(deserialize_with = "int_deny_with")]
    With(u8),
}

#[test]
fn internally_tagged_expecting_deny_and_functions() {
    fails::<IntExpecting>(&[(&[Token::U8(1)], "invalid type: integer `1`, expected a tagged message")]);
    reads(&[(IntExpecting::A, &[Token::Map { len: None }, Token::Str("t"), Token::Str("A"), Token::MapEnd][..])]);
    reads(&[
        (
            IntDeny::St { a: 1 },
            &[
                Token::Map { len: None },
                Token::Str("t"),
                Token::Str("St"),
                Token::Str("a"),
                Token::U8(1),
                Token::MapEnd,
            ][..],
        ),
        (
            IntDeny::Flat { m: map(&[("a", 1)]) },
            &[
                Token::Map { len: None },
                Token::Str("a"),
                Token::U8(1),
                Token::Str("t"),
                Token::Str("Flat"),
                Token::MapEnd,
            ],
        ),
        (
            IntDeny::With(5),
            &[
                Token::Map { len: None },
                Token::Str("t"),
                Token::Str("With"),
                Token::Str("x"),
                Token::U8(5),
                Token::MapEnd,
            ],
        ),
    ]);
    fails::<IntDeny>(&[(
        &[
            Token::Map { len: None },
            Token::Str("t"),
            Token::Str("St"),
            Token::Str("a"),
            Token::U8(1),
            Token::Str("b"),
            Token::U8(1),
            Token::MapEnd,
        ],
        // The enum has a flattened field, so its struct variants read maps
        // and report leftover keys themselves.
        "unknown field `b`",
    )]);
}

// ---------------------------------------------------------------------------
// Untagged

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(untagged)]
enum Unt {
    Unit,
    Num(u8),
    Pair(u8, bool),
    Named {
        a: String,
    },
    Other {
        b: u8,
    },
    Text(String),
    #[varnu(skip_deserializing)]
    Never(bool),
}

#[test]
fn untagged_tries_each_variant_in_order() {
    reads(&[
        (Unt::Unit, &[Token::Unit][..]),
        (Unt::Num(3), &[Token::U8(3)]),
        (Unt::Pair(1, true), &[Token::Tuple { len: 2 }, Token::U8(1), Token::Bool(true), Token::TupleEnd]),
        (
            Unt::Named { a: "x".to_owned() },
            &[Token::Map { len: None }, Token::Str("a"), Token::Str("x"), Token::MapEnd],
        ),
        (
            Unt::Other { b: 2 },
            &[Token::Struct { name: "Other", len: 1 }, Token::Str("b"), Token::U8(2), Token::StructEnd],
        ),
        (Unt::Text("t".to_owned()), &[Token::Str("t")]),
    ]);
    fails::<Unt>(&[
        (&[Token::Bool(true)], "data did not match any variant of untagged enum Unt"),
        // An empty map is no unit variant.
        (&[Token::Map { len: None }, Token::MapEnd], "data did not match any variant of untagged enum Unt"),
    ]);
    let _ = Unt::Never(true);
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(untagged)]
enum UntFunctions {
    Wrapped(#[varnu(deserialize_with = "doubled")] u8),
    #[varnu(deserialize_with = "pair::deserialize")]
    Parsed(u8, u8),
    Skipped(#[varnu(skip_deserializing, default = "seven")] u8),
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(untagged, expecting = "a number or a pair")]
enum UntExpecting {
    N(u8),
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(untagged)]
enum UntNone {
    #[varnu(skip_deserializing)]
    A,
}

#[test]
fn untagged_functions_skips_and_texts() {
    reads(&[
        (UntFunctions::Wrapped(8), &[Token::U8(4)][..]),
        (UntFunctions::Parsed(1, 2), &[Token::Str("1,2")]),
        (UntFunctions::Skipped(7), &[Token::Unit]),
    ]);
    fails::<UntExpecting>(&[(&[Token::Bool(false)], "a number or a pair")]);
    fails::<UntNone>(&[(&[Token::Unit], "data did not match any variant of untagged enum UntNone")]);
    let _ = UntNone::A;
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(untagged)]
enum UntBorrowed<'a> {
    Str(&'a str),
    St {
        #[varnu(borrow)]
        c: Cow<'a, str>,
    },
}

#[test]
fn untagged_content_keeps_borrowed_strings() {
    reads(&[(UntBorrowed::Str("b"), &[Token::BorrowedStr("b")][..])]);
    let tokens = [Token::Map { len: None }, Token::Str("c"), Token::BorrowedStr("d"), Token::MapEnd];
    match read::<UntBorrowed>(&tokens).unwrap() {
        UntBorrowed::St { c: Cow::Borrowed(s) } => assert_eq!(s, "d"),
        other => panic!("{:?}", other),
    }
    // A copied string cannot be borrowed, so no variant matches.
    fails::<UntBorrowed>(&[(&[Token::Str("s")], "data did not match any variant of untagged enum UntBorrowed")]);
}

// ---------------------------------------------------------------------------
// Adjacently tagged

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(tag = "t", content = "c")]
enum Adj {
    Unit,
    New(u8),
    Opt(Option<u8>),
    Tup(u8, u16),
    St { a: u8 },
    Skipped(#[varnu(skip_deserializing)] u8),
    Field(#[varnu(deserialize_with = "doubled")] u8),
    Foreign(#[varnu(deserialize_with = "opaque")] Opaque),
}

fn adjacent(tag: &'static str, content: &[Token]) -> Vec<Token> {
    let mut tokens = vec![Token::Struct { name: "Adj", len: 2 }, Token::Str("t"), Token::Str(tag), Token::Str("c")];
    tokens.extend_from_slice(content);
    tokens.push(Token::StructEnd);
    tokens
}

fn leak(tokens: Vec<Token>) -> &'static [Token] {
    Box::leak(tokens.into_boxed_slice())
}

#[test]
fn adjacently_tagged_reads_tag_and_content_in_either_order() {
    let cases: Vec<(Adj, Vec<Token>)> = vec![
        (Adj::Unit, adjacent("Unit", &[Token::Unit])),
        (Adj::New(1), adjacent("New", &[Token::U8(1)])),
        (Adj::Opt(Some(1)), adjacent("Opt", &[Token::Some, Token::U8(1)])),
        (Adj::Tup(1, 2), adjacent("Tup", &[Token::Tuple { len: 2 }, Token::U8(1), Token::U16(2), Token::TupleEnd])),
        (Adj::St { a: 3 }, adjacent("St", &[Token::Map { len: None }, Token::Str("a"), Token::U8(3), Token::MapEnd])),
        (Adj::Skipped(0), adjacent("Skipped", &[Token::Unit])),
        (Adj::Field(8), adjacent("Field", &[Token::U8(4)])),
        (Adj::Foreign(Opaque(5)), adjacent("Foreign", &[Token::U8(5)])),
    ];
    for (value, tokens) in cases {
        let tokens = leak(tokens);
        assert_de_tokens(&value, tokens);
        // Content first, then the tag: the content is buffered.
        let n = tokens.len();
        let mut swapped = vec![tokens[0]];
        swapped.extend_from_slice(&tokens[3..n - 1]);
        swapped.extend_from_slice(&tokens[1..3]);
        swapped.push(tokens[n - 1]);
        assert_de_tokens(&value, leak(swapped));
    }
    // The sequence form, tag first.
    reads(&[(Adj::New(2), &[Token::Seq { len: Some(2) }, Token::Str("New"), Token::U8(2), Token::SeqEnd][..])]);
}

#[test]
fn adjacently_tagged_without_content() {
    let only_tag = |tag: &'static str| {
        leak(vec![Token::Struct { name: "Adj", len: 1 }, Token::Str("t"), Token::Str(tag), Token::StructEnd])
    };
    assert_de_tokens(&Adj::Unit, only_tag("Unit"));
    // A newtype takes what the framework gives a missing field: `None`
    // for an `Option`, an error for anything else.
    assert_de_tokens(&Adj::Opt(None), only_tag("Opt"));
    assert_de_tokens_error::<Adj>(only_tag("New"), "missing field `c`");
    // A skipped field takes its default; a field read by a function is
    // missing like a tuple or struct variant.
    assert_de_tokens(&Adj::Skipped(0), only_tag("Skipped"));
    for tag in ["Field", "Foreign", "Tup", "St"] {
        assert_de_tokens_error::<Adj>(only_tag(tag), "missing field `c`");
    }
}

fn refuse<'de, D: Deserializer<'de>>(_: D) -> Result<(), D::Error> {
    Err(varnu::de::Error::custom("refused"))
}

// A unit variant read by a function: with no content entry the function is
// not called; with one, it reads the content.
#[derive(Deserialize, Debug, PartialEq)]
#[varnu(tag = "t", content = "c")]
enum AdjUnitWith {
    #[varnu(deserialize_with = "refuse")]
    Quiet,
}

#[test]
fn adjacently_tagged_unit_variant_function_reads_only_present_content() {
    assert_de_tokens(
        &AdjUnitWith::Quiet,
        &[Token::Struct { name: "AdjUnitWith", len: 1 }, Token::Str("t"), Token::Str("Quiet"), Token::StructEnd],
    );
    assert_de_tokens_error::<AdjUnitWith>(
        &[
            Token::Struct { name: "AdjUnitWith", len: 2 },
            Token::Str("t"),
            Token::Str("Quiet"),
            Token::Str("c"),
            Token::Unit,
            Token::StructEnd,
        ],
        "refused",
    );
}

#[test]
fn adjacently_tagged_errors() {
    fails::<Adj>(&[
        (&[Token::Struct { name: "Adj", len: 0 }, Token::StructEnd], "missing field `t`"),
        (
            &[Token::Struct { name: "Adj", len: 1 }, Token::Str("c"), Token::U8(1), Token::StructEnd],
            "missing field `t`",
        ),
        (
            &[
                Token::Struct { name: "Adj", len: 2 },
                Token::Str("t"),
                Token::Str("New"),
                Token::Str("t"),
                Token::Str("New"),
                Token::StructEnd,
            ],
            "duplicate field `t`",
        ),
        (
            &[
                Token::Struct { name: "Adj", len: 2 },
                Token::Str("c"),
                Token::U8(1),
                Token::Str("c"),
                Token::U8(1),
                Token::StructEnd,
            ],
            "duplicate field `c`",
        ),
        (
            &[
                Token::Struct { name: "Adj", len: 3 },
                Token::Str("t"),
                Token::Str("New"),
                Token::Str("c"),
                Token::U8(1),
                Token::Str("c"),
                Token::U8(1),
                Token::StructEnd,
            ],
            "duplicate field `c`",
        ),
        (
            &[
                Token::Struct { name: "Adj", len: 3 },
                Token::Str("c"),
                Token::U8(1),
                Token::Str("t"),
                Token::Str("New"),
                Token::Str("t"),
                Token::Str("New"),
                Token::StructEnd,
            ],
            "duplicate field `t`",
        ),
        (
            &[
                Token::Struct { name: "Adj", len: 2 },
                Token::Str("t"),
                Token::Str("Nope"),
                Token::Str("c"),
                Token::Unit,
                Token::StructEnd,
            ],
            "unknown variant `Nope`, expected one of `Unit`, `New`, `Opt`, `Tup`, `St`, `Skipped`, `Field`, `Foreign`",
        ),
        (&[Token::Seq { len: Some(0) }, Token::SeqEnd], "invalid length 0, expected adjacently tagged enum Adj"),
        (
            &[Token::Seq { len: Some(1) }, Token::Str("New"), Token::SeqEnd],
            "invalid length 1, expected adjacently tagged enum Adj",
        ),
    ]);
    // Other entries are skipped, wherever they are.
    reads(&[(
        Adj::New(1),
        &[
            Token::Struct { name: "Adj", len: 4 },
            Token::Str("x"),
            Token::Unit,
            Token::Str("t"),
            Token::Str("New"),
            Token::Str("y"),
            Token::U8(0),
            Token::Str("c"),
            Token::U8(1),
            Token::Str("z"),
            Token::Bool(true),
            Token::StructEnd,
        ][..],
    )]);
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(tag = "t", content = "c", deny_unknown_fields, rename = "Wire", expecting = "a wire message")]
enum AdjDeny {
    A(u8),
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(tag = "t", content = "c")]
enum AdjNone {
    #[varnu(skip_deserializing)]
    A,
}

#[test]
fn adjacently_tagged_deny_unknown_fields_names_and_no_variants() {
    reads(&[(
        AdjDeny::A(1),
        &[
            Token::Struct { name: "Wire", len: 2 },
            Token::Str("c"),
            Token::U8(1),
            Token::Str("t"),
            Token::Str("A"),
            Token::StructEnd,
        ][..],
    )]);
    fails::<AdjDeny>(&[
        (
            &[Token::Struct { name: "Wire", len: 2 }, Token::Str("x"), Token::U8(1), Token::StructEnd],
            "unknown field `x`, expected `t` or `c`",
        ),
        (&[Token::Seq { len: Some(0) }, Token::SeqEnd], "invalid length 0, expected a wire message"),
    ]);
    fails::<AdjNone>(&[
        (
            &[Token::Struct { name: "AdjNone", len: 1 }, Token::Str("t"), Token::Str("A"), Token::StructEnd],
            "unknown variant `A`, there are no variants",
        ),
        (
            &[
                Token::Struct { name: "AdjNone", len: 2 },
                Token::Str("c"),
                Token::Unit,
                Token::Str("t"),
                Token::Str("A"),
                Token::StructEnd,
            ],
            "unknown variant `A`, there are no variants",
        ),
    ]);
    let _ = AdjNone::A;
}

// ---------------------------------------------------------------------------
// Remote enums

mod other {
    #[derive(Debug, PartialEq)]
    pub enum Shape {
        Dot,
        Circle(u32),
        Rect { w: u32, h: u32 },
    }
}

// Only deserialized, the mirror's tuple field is never read.
#[allow(dead_code)]
#[derive(Deserialize)]
#[varnu(remote = "other::Shape", tag = "kind")]
enum ShapeDef {
    Dot,
    Circle(u32),
    Rect { w: u32, h: u32 },
}

#[derive(Deserialize, Debug, PartialEq)]
struct Drawing {
    #[varnu(with = "ShapeDef")]
    shape: other::Shape,
}

#[test]
fn remote_enum_builds_the_remote_type() {
    reads(&[(
        Drawing { shape: other::Shape::Rect { w: 1, h: 2 } },
        &[
            Token::Struct { name: "Drawing", len: 1 },
            Token::Str("shape"),
            Token::Map { len: None },
            Token::Str("kind"),
            Token::Str("Rect"),
            Token::Str("w"),
            Token::U32(1),
            Token::Str("h"),
            Token::U32(2),
            Token::MapEnd,
            Token::StructEnd,
        ][..],
    )]);
    let remote = |tokens: &'static [Token]| {
        ShapeDef::deserialize(&mut varnu_test::Deserializer::new(tokens)).map_err(|e| e.to_string())
    };
    assert_eq!(
        remote(&[Token::Map { len: None }, Token::Str("kind"), Token::Str("Dot"), Token::MapEnd]),
        Ok(other::Shape::Dot)
    );
    assert_eq!(
        remote(&[Token::Map { len: None }, Token::Str("kind"), Token::Str("Circle"), Token::MapEnd]),
        Err("invalid type: map, expected u32".to_owned())
    );

    assert_eq!(
        remote(&[Token::Bool(true)]),
        Err("invalid type: boolean `true`, expected internally tagged enum Shape".to_owned())
    );
}

// ---------------------------------------------------------------------------
// Generics, lifetimes, 'static borrows and raw names in every representation

#[derive(Deserialize, Debug, PartialEq)]
enum GenFlat<'a, T> {
    V {
        t: T,
        s: &'a str,
        #[varnu(flatten)]
        rest: BTreeMap<String, u8>,
    },
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(tag = "kind")]
enum GenInt<'a, T> {
    A(T),
    B { s: &'a str, t: T },
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(tag = "t", content = "c")]
enum GenAdj<'a, T: Default> {
    A(T),
    B { s: &'a str },
    Skipped(#[varnu(skip_deserializing)] T),
}

#[derive(Debug, Default, PartialEq)]
struct NotDeserialize;

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(tag = "t", content = "c")]
enum AdjSkip<T: Default> {
    V(#[varnu(skip_deserializing)] T),
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(untagged)]
enum GenUnt<'a, T> {
    A { t: T, s: &'a str },
    B(T),
}

#[test]
fn generic_and_borrowing_enums_in_each_representation() {
    reads(&[(
        GenFlat::V { t: 1u8, s: "s", rest: map(&[("k", 2)]) },
        &[
            Token::NewtypeVariant { name: "GenFlat", variant: "V" },
            Token::Map { len: None },
            Token::Str("t"),
            Token::U8(1),
            Token::Str("k"),
            Token::U8(2),
            Token::Str("s"),
            Token::BorrowedStr("s"),
            Token::MapEnd,
        ][..],
    )]);
    reads(&[
        (
            GenInt::A(Inner { x: 1 }),
            &[
                Token::Map { len: None },
                Token::Str("kind"),
                Token::Str("A"),
                Token::Str("x"),
                Token::U8(1),
                Token::MapEnd,
            ][..],
        ),
        (
            GenInt::B { s: "b", t: Inner { x: 2 } },
            &[
                Token::Map { len: None },
                Token::Str("s"),
                Token::BorrowedStr("b"),
                Token::Str("t"),
                Token::Map { len: None },
                Token::Str("x"),
                Token::U8(2),
                Token::MapEnd,
                Token::Str("kind"),
                Token::Str("B"),
                Token::MapEnd,
            ],
        ),
    ]);
    reads(&[
        (
            GenAdj::A(1u8),
            &[
                Token::Struct { name: "GenAdj", len: 2 },
                Token::Str("t"),
                Token::Str("A"),
                Token::Str("c"),
                Token::U8(1),
                Token::StructEnd,
            ][..],
        ),
        (
            GenAdj::B { s: "b" },
            &[
                Token::Struct { name: "GenAdj", len: 2 },
                Token::Str("c"),
                Token::Map { len: None },
                Token::Str("s"),
                Token::BorrowedStr("b"),
                Token::MapEnd,
                Token::Str("t"),
                Token::Str("B"),
                Token::StructEnd,
            ],
        ),
        (
            GenAdj::Skipped(0),
            &[Token::Struct { name: "GenAdj", len: 1 }, Token::Str("t"), Token::Str("Skipped"), Token::StructEnd],
        ),
    ]);
    // A skipped field needs no `Deserialize` of its type, also where the
    // content is missing.
    assert_eq!(
        read::<AdjSkip<NotDeserialize>>(&[
            Token::Struct { name: "AdjSkip", len: 1 },
            Token::Str("t"),
            Token::Str("V"),
            Token::StructEnd
        ]),
        Ok(AdjSkip::V(NotDeserialize))
    );
    reads(&[
        (
            GenUnt::A { t: 1u8, s: "a" },
            &[
                Token::Map { len: None },
                Token::Str("t"),
                Token::U8(1),
                Token::Str("s"),
                Token::BorrowedStr("a"),
                Token::MapEnd,
            ][..],
        ),
        (GenUnt::B(2u8), &[Token::U8(2)]),
    ]);
}

#[derive(Deserialize, Debug, PartialEq)]
enum StaticExt {
    A(&'static str),
    B { s: &'static str },
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(tag = "t")]
enum StaticInt {
    B { s: &'static str },
    U,
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(tag = "t", content = "c")]
enum StaticAdj {
    A(&'static str),
    B { s: &'static str },
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(untagged)]
enum StaticUnt {
    A(&'static str),
    B { s: &'static str },
}

#[test]
fn static_borrows_in_each_representation() {
    reads(&[
        (StaticExt::A("a"), &[Token::NewtypeVariant { name: "StaticExt", variant: "A" }, Token::BorrowedStr("a")][..]),
        (
            StaticExt::B { s: "b" },
            &[
                Token::StructVariant { name: "StaticExt", variant: "B", len: 1 },
                Token::Str("s"),
                Token::BorrowedStr("b"),
                Token::StructVariantEnd,
            ],
        ),
    ]);
    reads(&[
        (
            StaticInt::B { s: "b" },
            &[
                Token::Map { len: None },
                Token::Str("t"),
                Token::Str("B"),
                Token::Str("s"),
                Token::BorrowedStr("b"),
                Token::MapEnd,
            ][..],
        ),
        (StaticInt::U, &[Token::Map { len: None }, Token::Str("t"), Token::Str("U"), Token::MapEnd]),
    ]);
    reads(&[
        (
            StaticAdj::A("a"),
            &[
                Token::Struct { name: "StaticAdj", len: 2 },
                Token::Str("c"),
                Token::BorrowedStr("a"),
                Token::Str("t"),
                Token::Str("A"),
                Token::StructEnd,
            ][..],
        ),
        (
            StaticAdj::B { s: "b" },
            &[
                Token::Struct { name: "StaticAdj", len: 2 },
                Token::Str("t"),
                Token::Str("B"),
                Token::Str("c"),
                Token::Map { len: None },
                Token::Str("s"),
                Token::BorrowedStr("b"),
                Token::MapEnd,
                Token::StructEnd,
            ],
        ),
    ]);
    reads(&[
        (StaticUnt::A("a"), &[Token::BorrowedStr("a")][..]),
        (StaticUnt::B { s: "b" }, &[Token::Map { len: None }, Token::Str("s"), Token::BorrowedStr("b"), Token::MapEnd]),
    ]);
}

#[allow(non_camel_case_types)]
#[derive(Deserialize, Debug, PartialEq)]
enum Raw {
    r#type,
    r#match(u8),
    r#struct { r#fn: u8 },
}

#[allow(non_camel_case_types)]
#[derive(Deserialize, Debug, PartialEq)]
#[varnu(untagged)]
enum RawUntagged {
    r#type,
}

#[test]
fn raw_identifiers_are_read_by_their_plain_names() {
    reads(&[
        (Raw::r#type, &[Token::UnitVariant { name: "Raw", variant: "type" }][..]),
        (Raw::r#match(1), &[Token::NewtypeVariant { name: "Raw", variant: "match" }, Token::U8(1)]),
        (
            Raw::r#struct { r#fn: 2 },
            &[
                Token::StructVariant { name: "Raw", variant: "struct", len: 1 },
                Token::Str("fn"),
                Token::U8(2),
                Token::StructVariantEnd,
            ],
        ),
        (
            Raw::r#struct { r#fn: 3 },
            &[Token::Enum { name: "Raw" }, Token::Str("struct"), Token::Seq { len: None }, Token::U8(3), Token::SeqEnd],
        ),
    ]);
    reads(&[(RawUntagged::r#type, &[Token::Unit][..])]);
    fails::<Raw>(&[(
        &[Token::Enum { name: "Raw" }, Token::Str("match"), Token::Seq { len: None }, Token::SeqEnd],
        "invalid type: sequence, expected u8",
    )]);
}

// `other` in the tagged representations.
#[derive(Deserialize, Debug, PartialEq)]
#[varnu(tag = "t")]
enum IntOther {
    A {
        x: u8,
    },
    #[varnu(other)]
    Unknown,
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(tag = "t", content = "c")]
enum AdjOther {
    A(u8),
    #[varnu(other)]
    Unknown,
}

#[test]
fn other_variant_in_tagged_representations() {
    reads(&[
        (
            IntOther::A { x: 1 },
            &[Token::Map { len: None }, Token::Str("t"), Token::Str("A"), Token::Str("x"), Token::U8(1), Token::MapEnd]
                [..],
        ),
        (
            IntOther::Unknown,
            &[Token::Map { len: None }, Token::Str("t"), Token::Str("Z"), Token::Str("x"), Token::U8(1), Token::MapEnd],
        ),
        (IntOther::Unknown, &[Token::Map { len: None }, Token::Str("t"), Token::U64(5), Token::MapEnd]),
    ]);
    reads(&[
        (
            AdjOther::Unknown,
            &[Token::Struct { name: "AdjOther", len: 1 }, Token::Str("t"), Token::Str("Z"), Token::StructEnd][..],
        ),
        (
            AdjOther::Unknown,
            &[
                Token::Struct { name: "AdjOther", len: 2 },
                Token::Str("t"),
                Token::Str("Z"),
                Token::Str("c"),
                Token::Unit,
                Token::StructEnd,
            ],
        ),
        (
            AdjOther::A(2),
            &[
                Token::Struct { name: "AdjOther", len: 2 },
                Token::Str("c"),
                Token::U8(2),
                Token::Str("t"),
                Token::Str("A"),
                Token::StructEnd,
            ],
        ),
    ]);
    // The `other` variant is a unit variant: content other than unit fails.
    fails::<AdjOther>(&[(
        &[
            Token::Struct { name: "AdjOther", len: 2 },
            Token::Str("t"),
            Token::Str("Z"),
            Token::Str("c"),
            Token::U8(1),
            Token::StructEnd,
        ],
        "invalid type: integer `1`, expected unit variant AdjOther::Unknown",
    )]);
}

// Two variants may share an alias; the first one takes it.
#[derive(Deserialize, Debug, PartialEq)]
enum SharedAlias {
    #[varnu(alias = "x")]
    A,
    #[varnu(alias = "x")]
    B,
}

#[test]
fn a_shared_alias_selects_the_first_variant() {
    reads(&[
        (SharedAlias::A, &[Token::UnitVariant { name: "SharedAlias", variant: "x" }][..]),
        (SharedAlias::B, &[Token::UnitVariant { name: "SharedAlias", variant: "B" }]),
    ]);
}

// ---------------------------------------------------------------------------
// A format that hands enums to `visit_enum` even from `deserialize_any`:
// untagged and internally tagged enums buffer such an enum and read it back.

mod tree {
    use varnu::de::{self, DeserializeSeed, EnumAccess, MapAccess, VariantAccess, Visitor};

    #[derive(Clone)]
    pub enum Value {
        U8(u8),
        Str(&'static str),
        Unit,
        Enum(&'static str, Box<Value>),
        Map(Vec<(Value, Value)>),
    }

    pub struct De(pub Value);

    impl<'de> de::Deserializer<'de> for De {
        type Error = varnu_test::Error;

        fn deserialize_any<V: Visitor<'de>>(self, visitor: V) -> Result<V::Value, Self::Error> {
            match self.0 {
                Value::U8(n) => visitor.visit_u8(n),
                Value::Str(s) => visitor.visit_borrowed_str(s),
                Value::Unit => visitor.visit_unit(),
                Value::Enum(variant, content) => visitor.visit_enum(Enum(variant, *content)),
                Value::Map(entries) => visitor.visit_map(Map(entries.into_iter(), None)),
            }
        }

        varnu::forward_to_deserialize_any_method! {
            deserialize_bool deserialize_i8 deserialize_i16 deserialize_i32 deserialize_i64
            deserialize_u8 deserialize_u16 deserialize_u32 deserialize_u64
            deserialize_f32 deserialize_f64 deserialize_char deserialize_str deserialize_string
            deserialize_bytes deserialize_byte_buf deserialize_option deserialize_unit
            deserialize_unit_struct deserialize_newtype_struct deserialize_seq deserialize_tuple
            deserialize_tuple_struct deserialize_map deserialize_struct deserialize_enum
            deserialize_identifier deserialize_ignored_any
        }
    }

    struct Map(std::vec::IntoIter<(Value, Value)>, Option<Value>);

    impl<'de> MapAccess<'de> for Map {
        type Error = varnu_test::Error;
        fn next_key_seed<K: DeserializeSeed<'de>>(&mut self, seed: K) -> Result<Option<K::Value>, Self::Error> {
            match self.0.next() {
                Some((key, value)) => {
                    self.1 = Some(value);
                    seed.deserialize(De(key)).map(Some)
                }
                None => Ok(None),
            }
        }
        fn next_value_seed<V: DeserializeSeed<'de>>(&mut self, seed: V) -> Result<V::Value, Self::Error> {
            seed.deserialize(De(self.1.take().expect("a key first")))
        }
    }

    struct Enum(&'static str, Value);

    impl<'de> EnumAccess<'de> for Enum {
        type Error = varnu_test::Error;
        type Variant = De;
        fn variant_seed<V: DeserializeSeed<'de>>(self, seed: V) -> Result<(V::Value, De), Self::Error> {
            Ok((seed.deserialize(De(Value::Str(self.0)))?, De(self.1)))
        }
    }

    impl<'de> VariantAccess<'de> for De {
        type Error = varnu_test::Error;
        fn unit_variant(self) -> Result<(), Self::Error> {
            <() as de::Deserialize>::deserialize(self)
        }
        fn newtype_variant_seed<T: DeserializeSeed<'de>>(self, seed: T) -> Result<T::Value, Self::Error> {
            seed.deserialize(self)
        }
        fn tuple_variant<V: Visitor<'de>>(self, _len: usize, visitor: V) -> Result<V::Value, Self::Error> {
            de::Deserializer::deserialize_any(self, visitor)
        }
        fn struct_variant<V: Visitor<'de>>(
            self,
            _fields: &'static [&'static str],
            visitor: V,
        ) -> Result<V::Value, Self::Error> {
            de::Deserializer::deserialize_any(self, visitor)
        }
    }
}

#[derive(Deserialize, Debug, PartialEq)]
enum Leaf {
    Unit,
    New(u8),
    St { a: u8 },
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(untagged)]
enum UntaggedLeaf {
    Leaf(Leaf),
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(tag = "t")]
enum TaggedLeaf {
    Holds { leaf: Leaf },
}

#[test]
fn enums_handed_to_visit_enum_are_buffered() {
    use tree::Value;
    let read = |value: Value| UntaggedLeaf::deserialize(tree::De(value)).map_err(|e| e.to_string());
    assert_eq!(read(Value::Enum("Unit", Box::new(Value::Unit))), Ok(UntaggedLeaf::Leaf(Leaf::Unit)));
    assert_eq!(read(Value::Enum("New", Box::new(Value::U8(1)))), Ok(UntaggedLeaf::Leaf(Leaf::New(1))));
    assert_eq!(
        read(Value::Enum("St", Box::new(Value::Map(vec![(Value::Str("a"), Value::U8(2))])))),
        Ok(UntaggedLeaf::Leaf(Leaf::St { a: 2 }))
    );
    assert_eq!(
        read(Value::Enum("Nope", Box::new(Value::Unit))),
        Err("data did not match any variant of untagged enum UntaggedLeaf".to_owned())
    );
    let tagged = Value::Map(vec![
        (Value::Str("leaf"), Value::Enum("New", Box::new(Value::U8(3)))),
        (Value::Str("t"), Value::Str("Holds")),
    ]);
    assert_eq!(TaggedLeaf::deserialize(tree::De(tagged)), Ok(TaggedLeaf::Holds { leaf: Leaf::New(3) }));
}
