//! Enums with both derives: what `Serialize` writes, `Deserialize` reads
//! back (`assert_tokens` checks both directions), in every representation,
//! with renames, skipped and `other` variants, user functions, borrowing,
//! flattened fields and generics.
#![deny(warnings)]

use std::collections::BTreeMap;
use std::fmt::Debug;

use varnu::ser::{Impossible, Serializer};
use varnu::{Deserialize, Serialize};
use varnu_test::{assert_de_tokens, assert_tokens, Token};

#[track_caller]
fn round_trips<'de, T: Serialize + Deserialize<'de> + PartialEq + Debug>(cases: &[(T, &'de [Token])]) {
    for (value, tokens) in cases {
        assert_tokens(value, tokens);
    }
}

fn map(entries: &[(&str, u8)]) -> BTreeMap<String, u8> {
    entries.iter().map(|&(k, v)| (k.to_owned(), v)).collect()
}

mod pair {
    use varnu::de::{Deserialize, Deserializer};
    use varnu::ser::Serializer;

    // Two numbers as the text "a,b".
    pub fn serialize<S: Serializer>(a: &u8, b: &u8, serializer: S) -> Result<S::Ok, S::Error> {
        serializer.serialize_str(&format!("{},{}", a, b))
    }

    pub fn deserialize<'de, D: Deserializer<'de>>(d: D) -> Result<(u8, u8), D::Error> {
        let text = String::deserialize(d)?;
        let (a, b) = text.split_once(',').ok_or_else(|| varnu::de::Error::custom("no comma"))?;
        let number = |s: &str| s.parse::<u8>().map_err(varnu::de::Error::custom);
        Ok((number(a)?, number(b)?))
    }
}

// ---------------------------------------------------------------------------

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[varnu(rename_all = "snake_case")]
enum External<T> {
    UnitVariant,
    Newtype(T),
    Tuple(u8, #[varnu(skip)] u8, u16),
    Struct {
        a: u8,
        #[varnu(skip_serializing_if = "Option::is_none", default)]
        b: Option<u8>,
    },
    #[varnu(rename = "w", alias = "with")]
    #[varnu(with = "pair")]
    With(u8, u8),
    SkippedField(#[varnu(skip)] u8),
}

#[test]
fn externally_tagged() {
    round_trips(&[
        (External::<u8>::UnitVariant, &[Token::UnitVariant { name: "External", variant: "unit_variant" }][..]),
        (External::Newtype(3), &[Token::NewtypeVariant { name: "External", variant: "newtype" }, Token::U8(3)]),
        (
            External::Tuple(1, 0, 2),
            &[
                Token::TupleVariant { name: "External", variant: "tuple", len: 2 },
                Token::U8(1),
                Token::U16(2),
                Token::TupleVariantEnd,
            ],
        ),
        (
            External::Struct { a: 1, b: None },
            &[
                Token::StructVariant { name: "External", variant: "struct", len: 1 },
                Token::Str("a"),
                Token::U8(1),
                Token::StructVariantEnd,
            ],
        ),
        (
            External::Struct { a: 1, b: Some(2) },
            &[
                Token::StructVariant { name: "External", variant: "struct", len: 2 },
                Token::Str("a"),
                Token::U8(1),
                Token::Str("b"),
                Token::Some,
                Token::U8(2),
                Token::StructVariantEnd,
            ],
        ),
        (External::With(4, 5), &[Token::NewtypeVariant { name: "External", variant: "w" }, Token::Str("4,5")]),
        (External::SkippedField(0), &[Token::UnitVariant { name: "External", variant: "skipped_field" }]),
    ]);
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Inner {
    x: u8,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[varnu(tag = "type", rename_all = "lowercase")]
enum Internal {
    Unit,
    Newtype(Inner),
    Map(BTreeMap<String, u8>),
    Struct {
        a: u8,
        #[varnu(flatten)]
        rest: BTreeMap<String, u8>,
    },
    Skipped(#[varnu(skip)] u8),
}

#[test]
fn internally_tagged() {
    round_trips(&[
        (
            Internal::Unit,
            &[Token::Struct { name: "Internal", len: 1 }, Token::Str("type"), Token::Str("unit"), Token::StructEnd][..],
        ),
        (
            Internal::Newtype(Inner { x: 1 }),
            &[
                Token::Struct { name: "Inner", len: 2 },
                Token::Str("type"),
                Token::Str("newtype"),
                Token::Str("x"),
                Token::U8(1),
                Token::StructEnd,
            ],
        ),
        (
            Internal::Map(map(&[("k", 2)])),
            &[
                Token::Map { len: Some(2) },
                Token::Str("type"),
                Token::Str("map"),
                Token::Str("k"),
                Token::U8(2),
                Token::MapEnd,
            ],
        ),
        (
            Internal::Struct { a: 3, rest: map(&[("z", 4)]) },
            &[
                Token::Map { len: None },
                Token::Str("type"),
                Token::Str("struct"),
                Token::Str("a"),
                Token::U8(3),
                Token::Str("z"),
                Token::U8(4),
                Token::MapEnd,
            ],
        ),
        (
            Internal::Skipped(0),
            &[Token::Struct { name: "Internal", len: 1 }, Token::Str("type"), Token::Str("skipped"), Token::StructEnd],
        ),
    ]);
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[varnu(tag = "t", content = "c")]
enum Adjacent<'a> {
    Unit,
    Newtype(&'a str),
    Tuple(u8, u8),
    Struct {
        a: u8,
    },
    Skipped(#[varnu(skip)] u8),
    #[varnu(other)]
    Other,
}

#[test]
fn adjacently_tagged() {
    round_trips(&[
        (
            Adjacent::Unit,
            &[Token::Struct { name: "Adjacent", len: 1 }, Token::Str("t"), Token::Str("Unit"), Token::StructEnd][..],
        ),
        (
            Adjacent::Newtype("n"),
            &[
                Token::Struct { name: "Adjacent", len: 2 },
                Token::Str("t"),
                Token::Str("Newtype"),
                Token::Str("c"),
                Token::BorrowedStr("n"),
                Token::StructEnd,
            ],
        ),
        (
            Adjacent::Tuple(1, 2),
            &[
                Token::Struct { name: "Adjacent", len: 2 },
                Token::Str("t"),
                Token::Str("Tuple"),
                Token::Str("c"),
                Token::Tuple { len: 2 },
                Token::U8(1),
                Token::U8(2),
                Token::TupleEnd,
                Token::StructEnd,
            ],
        ),
        (
            Adjacent::Struct { a: 3 },
            &[
                Token::Struct { name: "Adjacent", len: 2 },
                Token::Str("t"),
                Token::Str("Struct"),
                Token::Str("c"),
                Token::Struct { name: "Struct", len: 1 },
                Token::Str("a"),
                Token::U8(3),
                Token::StructEnd,
                Token::StructEnd,
            ],
        ),
        // The tag alone, as the serializer writes a newtype whose field
        // is skipped.
        (
            Adjacent::Skipped(0),
            &[Token::Struct { name: "Adjacent", len: 1 }, Token::Str("t"), Token::Str("Skipped"), Token::StructEnd],
        ),
        (
            Adjacent::Other,
            &[Token::Struct { name: "Adjacent", len: 1 }, Token::Str("t"), Token::Str("Other"), Token::StructEnd],
        ),
    ]);
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[varnu(untagged)]
enum Untagged<T> {
    Unit,
    Newtype(T),
    Tuple(u8, String),
    Struct {
        a: u8,
    },
    #[varnu(serialize_with = "pair::serialize", deserialize_with = "pair::deserialize")]
    With(u8, u8),
}

#[test]
fn untagged() {
    round_trips(&[
        (Untagged::<bool>::Unit, &[Token::Unit][..]),
        (Untagged::Newtype(true), &[Token::Bool(true)]),
        (
            Untagged::Tuple(1, "s".to_owned()),
            &[Token::Tuple { len: 2 }, Token::U8(1), Token::Str("s"), Token::TupleEnd],
        ),
        (
            Untagged::Struct { a: 2 },
            &[Token::Struct { name: "Untagged", len: 1 }, Token::Str("a"), Token::U8(2), Token::StructEnd],
        ),
        (Untagged::With(3, 4), &[Token::Str("3,4")]),
    ]);
}

// A struct variant with a flattened field puts every struct variant of its
// enum in map form: written as a map, read back as one.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
enum Flattened {
    V {
        id: u8,
        #[varnu(flatten)]
        rest: BTreeMap<String, u8>,
    },
    W {
        plain: u8,
    },
}

#[test]
fn flattened_struct_variants() {
    round_trips(&[(
        Flattened::V { id: 1, rest: map(&[("a", 2)]) },
        &[
            Token::NewtypeVariant { name: "Flattened", variant: "V" },
            Token::Map { len: None },
            Token::Str("id"),
            Token::U8(1),
            Token::Str("a"),
            Token::U8(2),
            Token::MapEnd,
        ][..],
    )]);
    // The variant without a flattened field is written as a struct variant
    // and read back in map form all the same.
    round_trips(&[(
        Flattened::W { plain: 3 },
        &[
            Token::StructVariant { name: "Flattened", variant: "W", len: 1 },
            Token::Str("plain"),
            Token::U8(3),
            Token::StructVariantEnd,
        ][..],
    )]);
}

// ---------------------------------------------------------------------------
// A format that writes a variant as its index: the index the serializer
// writes, its position among all variants, selects it again.

struct VariantIndex;

fn not_a_variant() -> varnu_test::Error {
    varnu::ser::Error::custom("not a variant")
}

impl Serializer for VariantIndex {
    type Ok = u32;
    type Error = varnu_test::Error;
    type SerializeSeq = Impossible<u32, varnu_test::Error>;
    type SerializeTuple = Impossible<u32, varnu_test::Error>;
    type SerializeTupleStruct = Impossible<u32, varnu_test::Error>;
    type SerializeTupleVariant = Impossible<u32, varnu_test::Error>;
    type SerializeMap = Impossible<u32, varnu_test::Error>;
    type SerializeStruct = Impossible<u32, varnu_test::Error>;
    type SerializeStructVariant = Impossible<u32, varnu_test::Error>;

    fn serialize_unit_variant(self, _: &'static str, index: u32, _: &'static str) -> Result<u32, Self::Error> {
        Ok(index)
    }
    fn serialize_newtype_variant<T: ?Sized + Serialize>(
        self,
        _: &'static str,
        index: u32,
        _: &'static str,
        _: &T,
    ) -> Result<u32, Self::Error> {
        Ok(index)
    }
    fn serialize_bool(self, _: bool) -> Result<u32, Self::Error> {
        Err(not_a_variant())
    }
    fn serialize_i8(self, _: i8) -> Result<u32, Self::Error> {
        Err(not_a_variant())
    }
    fn serialize_i16(self, _: i16) -> Result<u32, Self::Error> {
        Err(not_a_variant())
    }
    fn serialize_i32(self, _: i32) -> Result<u32, Self::Error> {
        Err(not_a_variant())
    }
    fn serialize_i64(self, _: i64) -> Result<u32, Self::Error> {
        Err(not_a_variant())
    }
    fn serialize_u8(self, _: u8) -> Result<u32, Self::Error> {
        Err(not_a_variant())
    }
    fn serialize_u16(self, _: u16) -> Result<u32, Self::Error> {
        Err(not_a_variant())
    }
    fn serialize_u32(self, _: u32) -> Result<u32, Self::Error> {
        Err(not_a_variant())
    }
    fn serialize_u64(self, _: u64) -> Result<u32, Self::Error> {
        Err(not_a_variant())
    }
    fn serialize_f32(self, _: f32) -> Result<u32, Self::Error> {
        Err(not_a_variant())
    }
    fn serialize_f64(self, _: f64) -> Result<u32, Self::Error> {
        Err(not_a_variant())
    }
    fn serialize_char(self, _: char) -> Result<u32, Self::Error> {
        Err(not_a_variant())
    }
    fn serialize_str(self, _: &str) -> Result<u32, Self::Error> {
        Err(not_a_variant())
    }
    fn serialize_bytes(self, _: &[u8]) -> Result<u32, Self::Error> {
        Err(not_a_variant())
    }
    fn serialize_none(self) -> Result<u32, Self::Error> {
        Err(not_a_variant())
    }
    fn serialize_some<T: ?Sized + Serialize>(self, _: &T) -> Result<u32, Self::Error> {
        Err(not_a_variant())
    }
    fn serialize_unit(self) -> Result<u32, Self::Error> {
        Err(not_a_variant())
    }
    fn serialize_unit_struct(self, _: &'static str) -> Result<u32, Self::Error> {
        Err(not_a_variant())
    }
    fn serialize_newtype_struct<T: ?Sized + Serialize>(self, _: &'static str, _: &T) -> Result<u32, Self::Error> {
        Err(not_a_variant())
    }
    fn serialize_seq(self, _: Option<usize>) -> Result<Self::SerializeSeq, Self::Error> {
        Err(not_a_variant())
    }
    fn serialize_tuple(self, _: usize) -> Result<Self::SerializeTuple, Self::Error> {
        Err(not_a_variant())
    }
    fn serialize_tuple_struct(self, _: &'static str, _: usize) -> Result<Self::SerializeTupleStruct, Self::Error> {
        Err(not_a_variant())
    }
    fn serialize_tuple_variant(
        self,
        _: &'static str,
        _: u32,
        _: &'static str,
        _: usize,
    ) -> Result<Self::SerializeTupleVariant, Self::Error> {
        Err(not_a_variant())
    }
    fn serialize_map(self, _: Option<usize>) -> Result<Self::SerializeMap, Self::Error> {
        Err(not_a_variant())
    }
    fn serialize_struct(self, _: &'static str, _: usize) -> Result<Self::SerializeStruct, Self::Error> {
        Err(not_a_variant())
    }
    fn serialize_struct_variant(
        self,
        _: &'static str,
        _: u32,
        _: &'static str,
        _: usize,
    ) -> Result<Self::SerializeStructVariant, Self::Error> {
        Err(not_a_variant())
    }
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
enum Indexed {
    A,
    #[varnu(skip)]
    B,
    C,
    #[varnu(other)]
    D,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
enum IndexedNewtype {
    #[varnu(skip_deserializing)]
    A(u8),
    B(u8),
}

#[test]
fn variants_read_back_at_the_index_they_are_written_at() {
    for value in [Indexed::A, Indexed::C, Indexed::D] {
        let index = value.serialize(VariantIndex).unwrap();
        let tokens: &'static [Token] =
            Box::leak(vec![Token::Enum { name: "Indexed" }, Token::U32(index), Token::Unit].into_boxed_slice());
        assert_de_tokens(&value, tokens);
    }
    let index = IndexedNewtype::B(7).serialize(VariantIndex).unwrap();
    assert_eq!(index, 1);
    let tokens: &'static [Token] =
        Box::leak(vec![Token::Enum { name: "IndexedNewtype" }, Token::U32(index), Token::U8(7)].into_boxed_slice());
    assert_de_tokens(&IndexedNewtype::B(7), tokens);
    let _ = (Indexed::B, IndexedNewtype::A(0));
}
