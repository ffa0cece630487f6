//! The remaining body shapes: unit, newtype and tuple structs;
//! `into`/`from`/`try_from` conversions; the "impossible" forms of types with
//! nothing to read; a skipped variant; the remote-type helpers; and the
//! framework reached through a `crate` path instead of `extern crate`.
//!
//! Every impl is derived; the expected tokens and errors are those of the
//! shapes the derive writes.
#![deny(warnings)]

use std::marker::PhantomData;

use varnu_test::{
    assert_de_tokens, assert_de_tokens_error, assert_ser_tokens, assert_ser_tokens_error, assert_tokens, Token,
};

#[derive(varnu::Serialize, varnu::Deserialize, Debug, PartialEq)]
struct Unit;

#[derive(varnu::Serialize, varnu::Deserialize, Debug, PartialEq)]
struct Meters(f64);

#[derive(varnu::Serialize, varnu::Deserialize, Debug, PartialEq)]
struct Pair(i8, #[varnu(default)] i8);

#[test]
fn unit_newtype_and_tuple_structs_round_trip() {
    assert_tokens(&Unit, &[Token::UnitStruct { name: "Unit" }]);
    assert_tokens(&Meters(1.5), &[Token::NewtypeStruct { name: "Meters" }, Token::F64(1.5)]);
    assert_tokens(
        &Pair(1, -1),
        &[Token::TupleStruct { name: "Pair", len: 2 }, Token::I8(1), Token::I8(-1), Token::TupleStructEnd],
    );
    // Without the marker the newtype is read as a sequence of one.
    assert_de_tokens(&Meters(2.0), &[Token::Seq { len: Some(1) }, Token::U8(2), Token::SeqEnd]);
    // A defaulted last field may be left out.
    assert_de_tokens(&Pair(1, 0), &[Token::Tuple { len: 2 }, Token::I8(1), Token::TupleEnd]);
    assert_de_tokens_error::<Pair>(
        &[Token::Seq { len: None }, Token::SeqEnd],
        "invalid length 0, expected tuple struct Pair with 2 elements",
    );
    assert_de_tokens_error::<Unit>(&[Token::Bool(true)], "invalid type: boolean `true`, expected unit struct Unit");
    assert_de_tokens_error::<Pair>(
        &[Token::TupleStruct { name: "Pair", len: 3 }, Token::TupleStructEnd],
        "the code asked for length 2, but the tokens have TupleStruct { name: \"Pair\", len: 3 }",
    );
}

#[derive(varnu::Serialize, varnu::Deserialize, Clone, Debug, PartialEq)]
#[varnu(into = "f64", from = "f64")]
struct Celsius(f64);

impl From<Celsius> for f64 {
    fn from(c: Celsius) -> f64 {
        c.0
    }
}

impl From<f64> for Celsius {
    fn from(v: f64) -> Celsius {
        Celsius(v)
    }
}

#[derive(varnu::Deserialize, Debug, PartialEq)]
#[varnu(try_from = "u32")]
struct Even(u32);

impl TryFrom<u32> for Even {
    type Error = String;
    fn try_from(v: u32) -> Result<Even, String> {
        if v.is_multiple_of(2) {
            Ok(Even(v))
        } else {
            Err(format!("{} is odd", v))
        }
    }
}

#[derive(varnu::Deserialize, Debug, PartialEq)]
#[varnu(transparent)]
struct Wrapper<T> {
    value: T,
    #[varnu(skip_deserializing)]
    marker: PhantomData<T>,
}

#[test]
fn conversions_go_through_the_named_types() {
    assert_tokens(&Celsius(21.5), &[Token::F64(21.5)]);
    assert_de_tokens(&Even(4), &[Token::U8(4)]);
    assert_de_tokens_error::<Even>(&[Token::U8(3)], "3 is odd");
    assert_de_tokens(&Wrapper { value: 'x', marker: PhantomData }, &[Token::Char('x')]);
}

// A struct without fields that denies unknown ones, and an enum without
// variants: the key and variant reads can only fail.
#[derive(varnu::Deserialize, Debug, PartialEq)]
#[varnu(deny_unknown_fields)]
struct Nothing {}

#[derive(varnu::Deserialize, Debug, PartialEq)]
enum Never {}

#[test]
fn nothing_to_read_accepts_only_empty_input() {
    assert_de_tokens(&Nothing {}, &[Token::Struct { name: "Nothing", len: 0 }, Token::StructEnd]);
    assert_de_tokens_error::<Nothing>(
        &[Token::Map { len: None }, Token::Str("a"), Token::Unit, Token::MapEnd],
        "unknown field `a`, there are no fields",
    );
    assert_de_tokens_error::<Nothing>(
        &[Token::Map { len: None }, Token::U8(0), Token::Unit, Token::MapEnd],
        "invalid value: integer `0`, expected field index 0 <= i < 0",
    );
    assert_de_tokens_error::<Never>(
        &[Token::UnitVariant { name: "Never", variant: "A" }],
        "unknown variant `A`, there are no variants",
    );
    assert_de_tokens_error::<Never>(
        &[Token::Enum { name: "Never" }, Token::Bytes(b"\xff"), Token::Unit],
        "unknown variant `\u{fffd}`, there are no variants",
    );
}

// enum with `#[varnu(skip_serializing)]` on `Hidden`
#[derive(varnu::Serialize)]
enum Visible {
    Shown,
    #[allow(dead_code)]
    #[varnu(skip_serializing)]
    Hidden(u8),
}

#[test]
fn a_skipped_variant_fails_to_serialize() {
    assert_ser_tokens(&Visible::Shown, &[Token::UnitVariant { name: "Visible", variant: "Shown" }]);
    assert_ser_tokens_error(&Visible::Hidden(1), &[], "the enum variant Visible::Hidden cannot be serialized");
}

// A generic type whose only use of `T` is a `PhantomData`: no bound on `T`.
#[derive(varnu::Serialize)]
struct Ghost<T> {
    marker: PhantomData<T>,
}

struct NotSerializable;

#[test]
fn phantom_fields_need_no_bound() {
    assert_ser_tokens(
        &Ghost::<NotSerializable> { marker: PhantomData },
        &[
            Token::Struct { name: "Ghost", len: 1 },
            Token::Str("marker"),
            Token::UnitStruct { name: "PhantomData" },
            Token::StructEnd,
        ],
    );
}

// A remote packed struct mirrored locally (`#[varnu(remote = "Packed")]`):
// the usage check takes field addresses, and each field is read through
// `constrain` with the mirror's declared type.
#[repr(packed)]
struct Packed {
    a: u16,
    b: u8,
}

#[derive(varnu::Serialize)]
#[varnu(remote = "Packed")]
#[repr(packed)]
struct PackedDef {
    a: u16,
    b: u8,
}

struct ViaPackedDef<'a>(&'a Packed);

impl<'a> varnu::Serialize for ViaPackedDef<'a> {
    fn serialize<S: varnu::Serializer>(&self, serializer: S) -> Result<S::Ok, S::Error> {
        PackedDef::serialize(self.0, serializer)
    }
}

#[test]
fn remote_packed_fields_are_copied_out() {
    assert_ser_tokens(
        &ViaPackedDef(&Packed { a: 513, b: 2 }),
        &[
            Token::Struct { name: "PackedDef", len: 2 },
            Token::Str("a"),
            Token::U16(513),
            Token::Str("b"),
            Token::U8(2),
            Token::StructEnd,
        ],
    );
}

// `#[varnu(crate = "support::varnu")]`: the framework through a re-export.
mod support {
    pub extern crate varnu;
}

#[derive(varnu::Serialize)]
#[varnu(crate = "support::varnu")]
struct Renamed(bool);

#[test]
fn the_framework_can_be_reached_through_a_crate_path() {
    assert_ser_tokens(&Renamed(true), &[Token::NewtypeStruct { name: "Renamed" }, Token::Bool(true)]);
}
