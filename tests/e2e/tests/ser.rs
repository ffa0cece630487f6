//! `#[derive(Serialize)]` through real rustc: every struct shape and enum
//! representation, and every attribute that changes what is written,
//! compared with the test format's tokens. Each table lists a value and the
//! tokens it must serialize to. The crate denies warnings, so generated code
//! that adds one to a user's crate fails the build.
#![deny(warnings)]
#![allow(dead_code)]

use std::borrow::Cow;
use std::collections::BTreeMap;
use std::marker::PhantomData;

use varnu::ser::{SerializeStruct, Serializer};
use varnu::Serialize;
use varnu_test::Token;

/// Serializes each value and collects every mismatch, so one run shows them all.
macro_rules! ser_table {
    ($($name:literal: $value:expr => [$($token:expr),* $(,)?];)*) => {{
        let mut failures: Vec<String> = Vec::new();
        $(
            let expected: Vec<Token> = vec![$($token),*];
            match varnu_test::to_tokens(&$value) {
                Ok(actual) if actual == expected => {}
                Ok(actual) => failures.push(format!("{}:\n  expected {:?}\n  actual   {:?}", $name, expected, actual)),
                Err(error) => failures.push(format!("{}: failed with {}", $name, error)),
            }
        )*
        assert!(failures.is_empty(), "\n{}", failures.join("\n"));
    }};
}

/// Each value must fail to serialize with the given message.
#[allow(unused_macros)]
macro_rules! ser_error_table {
    ($($name:literal: $value:expr => $message:expr;)*) => {{
        let mut failures: Vec<String> = Vec::new();
        $(
            match varnu_test::to_tokens(&$value) {
                Err(error) if error.to_string() == $message => {}
                other => failures.push(format!("{}: expected the error {:?}, got {:?}", $name, $message, other)),
            }
        )*
        assert!(failures.is_empty(), "\n{}", failures.join("\n"));
    }};
}

fn is_zero(n: &u32) -> bool {
    *n == 0
}

fn as_hex<S: Serializer>(n: &u32, serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_str(if *n == 255 { "ff" } else { "other" })
}

mod upper {
    use varnu::Serializer;

    pub fn serialize<S: Serializer>(text: &str, serializer: S) -> Result<S::Ok, S::Error> {
        serializer.serialize_str(if text == "abc" { "ABC" } else { "?" })
    }
}

// ---------------------------------------------------------------------------
// Structs

#[derive(Serialize)]
struct Unit;

#[derive(Serialize)]
struct Newtype(u32);

#[derive(Serialize)]
struct Tuple(u8, String, Vec<i64>);

#[derive(Serialize)]
struct Braced {
    a: u8,
    b: &'static str,
}

#[derive(Serialize)]
struct EmptyBraced {}

#[derive(Serialize)]
struct EmptyTuple();

#[derive(Serialize)]
#[varnu(rename = "Renamed", rename_all = "SCREAMING_SNAKE_CASE")]
struct Rules {
    first_field: u8,
    #[varnu(rename = "own")]
    second_field: u8,
    #[varnu(rename(serialize = "ser_only", deserialize = "de_only"))]
    third_field: u8,
}

#[derive(Serialize)]
struct Skipping {
    #[varnu(skip)]
    skipped: u8,
    #[varnu(skip_serializing)]
    not_written: u8,
    #[varnu(skip_deserializing)]
    written: u8,
    #[varnu(skip_serializing_if = "is_zero")]
    maybe: u32,
    #[varnu(skip_serializing_if = "Option::is_none")]
    note: Option<&'static str>,
}

#[derive(Serialize)]
struct TupleSkipping(#[varnu(skip)] u8, u8, #[varnu(skip_serializing_if = "is_zero")] u32);

#[derive(Serialize)]
struct With {
    #[varnu(serialize_with = "as_hex")]
    hex: u32,
    #[varnu(with = "upper")]
    text: &'static str,
    #[varnu(serialize_with = "as_hex", skip_serializing_if = "is_zero")]
    both: u32,
}

#[derive(Serialize)]
struct NewtypeWith(#[varnu(serialize_with = "as_hex")] u32);

#[derive(Serialize)]
#[varnu(tag = "kind")]
struct InternallyTagged {
    a: u8,
}

#[derive(Serialize)]
#[varnu(tag = "kind")]
struct InternallyTaggedEmpty {}

#[derive(Serialize)]
struct Flattened {
    id: u8,
    #[varnu(flatten)]
    rest: BTreeMap<&'static str, u8>,
    #[varnu(flatten)]
    inner: Braced,
    #[varnu(flatten, skip_serializing_if = "BTreeMap::is_empty")]
    extra: BTreeMap<&'static str, u8>,
}

#[derive(Serialize)]
#[varnu(tag = "kind")]
struct FlattenedTagged {
    #[varnu(flatten)]
    rest: BTreeMap<&'static str, u8>,
}

#[derive(Serialize)]
#[varnu(transparent)]
struct Transparent {
    value: u32,
    #[varnu(skip)]
    marker: PhantomData<u8>,
}

#[derive(Serialize)]
#[varnu(transparent)]
struct TransparentWith(#[varnu(serialize_with = "as_hex")] u32);

#[derive(Serialize)]
#[repr(packed)]
struct Packed {
    a: u8,
    b: u32,
}

#[derive(Serialize)]
#[repr(C, packed(2))]
struct PackedTuple(u8, u32);

#[derive(Serialize)]
#[varnu(transparent)]
#[repr(packed)]
struct PackedTransparent {
    value: u32,
}

#[derive(Clone)]
struct Celsius(i32);

impl From<Celsius> for String {
    fn from(c: Celsius) -> String {
        format!("{}C", c.0)
    }
}

#[derive(Serialize)]
#[varnu(into = "String")]
struct IntoString(i32);

impl From<IntoString> for String {
    fn from(c: IntoString) -> String {
        format!("into {}", c.0)
    }
}

impl Clone for IntoString {
    fn clone(&self) -> Self {
        IntoString(self.0)
    }
}

#[derive(Serialize, Clone)]
#[varnu(into = "u8")]
enum IntoEnum {
    A,
    B,
}

impl From<IntoEnum> for u8 {
    fn from(e: IntoEnum) -> u8 {
        match e {
            IntoEnum::A => 1,
            IntoEnum::B => 2,
        }
    }
}

#[derive(Serialize)]
struct Generic<T, U = u8> {
    t: T,
    u: Vec<U>,
    #[varnu(skip)]
    never: PhantomData<fn() -> U>,
}

/// Serializes only through the field's own `serialize_with`; no bound needed.
struct NotSerialize;

fn not_serialize<S: Serializer>(_: &NotSerialize, serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_str("opaque")
}

#[derive(Serialize)]
struct WithoutInferredBound<T> {
    #[varnu(serialize_with = "opaque_generic")]
    value: T,
    #[varnu(skip)]
    other: T,
}

fn opaque_generic<T, S: Serializer>(_: &T, serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_str("opaque")
}

#[derive(Serialize)]
#[varnu(bound = "T: Serialize + Copy")]
struct ContainerBound<T> {
    value: T,
}

#[derive(Serialize)]
struct FieldBound<T> {
    #[varnu(bound = "T: Serialize")]
    value: T,
}

trait Assoc {
    type Item;
}

impl Assoc for u8 {
    type Item = &'static str;
}

#[derive(Serialize)]
struct Associated<T: Assoc> {
    item: T::Item,
}

#[derive(Serialize)]
struct Borrowed<'a, 'b: 'a, T: ?Sized + 'a>
where
    T: Serialize,
{
    text: &'a str,
    slice: &'b [u8],
    cow: Cow<'a, str>,
    value: &'a T,
}

#[derive(Serialize)]
struct ConstGeneric<const N: usize> {
    values: [u8; N],
}

#[derive(Serialize)]
#[allow(non_camel_case_types)]
struct r#struct {
    r#type: u8,
    r#match: u8,
}

#[derive(Serialize)]
#[varnu(crate = "varnu")]
struct CratePath {
    a: u8,
}

#[test]
fn structs() {
    let mut rest = BTreeMap::new();
    rest.insert("x", 1);
    ser_table! {
        "unit": Unit => [Token::UnitStruct { name: "Unit" }];
        "newtype": Newtype(7) => [Token::NewtypeStruct { name: "Newtype" }, Token::U32(7)];
        "tuple": Tuple(1, "s".to_string(), vec![-1]) => [
            Token::TupleStruct { name: "Tuple", len: 3 }, Token::U8(1), Token::Str("s"), Token::Seq { len: Some(1) }, Token::I64(-1), Token::SeqEnd, Token::TupleStructEnd,
        ];
        "braced": Braced { a: 1, b: "x" } => [
            Token::Struct { name: "Braced", len: 2 }, Token::Str("a"), Token::U8(1), Token::Str("b"), Token::Str("x"), Token::StructEnd,
        ];
        "empty braced": EmptyBraced {} => [Token::Struct { name: "EmptyBraced", len: 0 }, Token::StructEnd];
        "empty tuple": EmptyTuple() => [Token::TupleStruct { name: "EmptyTuple", len: 0 }, Token::TupleStructEnd];
        "rename rules": Rules { first_field: 1, second_field: 2, third_field: 3 } => [
            Token::Struct { name: "Renamed", len: 3 }, Token::Str("FIRST_FIELD"), Token::U8(1), Token::Str("own"), Token::U8(2), Token::Str("ser_only"), Token::U8(3),
            Token::StructEnd,
        ];
        "skip forms, predicates hold": Skipping { skipped: 1, not_written: 2, written: 3, maybe: 0, note: Option::None } => [
            Token::Struct { name: "Skipping", len: 1 }, Token::Str("written"), Token::U8(3), Token::StructEnd,
        ];
        "skip forms, predicates fail": Skipping { skipped: 1, not_written: 2, written: 3, maybe: 4, note: Option::Some("n") } => [
            Token::Struct { name: "Skipping", len: 3 }, Token::Str("written"), Token::U8(3), Token::Str("maybe"), Token::U32(4), Token::Str("note"), Token::Some,
            Token::Str("n"), Token::StructEnd,
        ];
        "tuple skipping": TupleSkipping(1, 2, 0) => [Token::TupleStruct { name: "TupleSkipping", len: 1 }, Token::U8(2), Token::TupleStructEnd];
        "tuple skipping, predicate fails": TupleSkipping(1, 2, 3) => [
            Token::TupleStruct { name: "TupleSkipping", len: 2 }, Token::U8(2), Token::U32(3), Token::TupleStructEnd,
        ];
        "serialize_with and with": With { hex: 255, text: "abc", both: 255 } => [
            Token::Struct { name: "With", len: 3 }, Token::Str("hex"), Token::Str("ff"), Token::Str("text"), Token::Str("ABC"), Token::Str("both"), Token::Str("ff"),
            Token::StructEnd,
        ];
        "serialize_with, predicate gets the plain field": With { hex: 1, text: "x", both: 0 } => [
            Token::Struct { name: "With", len: 2 }, Token::Str("hex"), Token::Str("other"), Token::Str("text"), Token::Str("?"), Token::StructEnd,
        ];
        "newtype with": NewtypeWith(255) => [Token::NewtypeStruct { name: "NewtypeWith" }, Token::Str("ff")];
        "internally tagged struct": InternallyTagged { a: 1 } => [
            Token::Struct { name: "InternallyTagged", len: 2 }, Token::Str("kind"), Token::Str("InternallyTagged"), Token::Str("a"), Token::U8(1), Token::StructEnd,
        ];
        "internally tagged empty struct": InternallyTaggedEmpty {} => [
            Token::Struct { name: "InternallyTaggedEmpty", len: 1 }, Token::Str("kind"), Token::Str("InternallyTaggedEmpty"), Token::StructEnd,
        ];
        "flattened": Flattened { id: 1, rest: rest.clone(), inner: Braced { a: 2, b: "b" }, extra: BTreeMap::new() } => [
            Token::Map { len: None }, Token::Str("id"), Token::U8(1), Token::Str("x"), Token::U8(1), Token::Str("a"), Token::U8(2), Token::Str("b"), Token::Str("b"), Token::MapEnd,
        ];
        "flattened, internally tagged": FlattenedTagged { rest: rest.clone() } => [
            Token::Map { len: None }, Token::Str("kind"), Token::Str("FlattenedTagged"), Token::Str("x"), Token::U8(1), Token::MapEnd,
        ];
        "transparent": Transparent { value: 5, marker: PhantomData } => [Token::U32(5)];
        "transparent with": TransparentWith(255) => [Token::Str("ff")];
        "packed": Packed { a: 1, b: 2 } => [Token::Struct { name: "Packed", len: 2 }, Token::Str("a"), Token::U8(1), Token::Str("b"), Token::U32(2), Token::StructEnd];
        "packed tuple": PackedTuple(1, 2) => [Token::TupleStruct { name: "PackedTuple", len: 2 }, Token::U8(1), Token::U32(2), Token::TupleStructEnd];
        "packed transparent": PackedTransparent { value: 9 } => [Token::U32(9)];
        "into": IntoString(3) => [Token::Str("into 3")];
        "into on an enum": IntoEnum::B => [Token::U8(2)];
        "generic with a default": Generic::<&str> { t: "t", u: vec![1u8], never: PhantomData } => [
            Token::Struct { name: "Generic", len: 2 }, Token::Str("t"), Token::Str("t"), Token::Str("u"), Token::Seq { len: Some(1) }, Token::U8(1), Token::SeqEnd,
            Token::StructEnd,
        ];
        "no bound for serialize_with and skipped fields": WithoutInferredBound { value: NotSerialize, other: NotSerialize } => [
            Token::Struct { name: "WithoutInferredBound", len: 1 }, Token::Str("value"), Token::Str("opaque"), Token::StructEnd,
        ];
        "container bound": ContainerBound { value: 1u8 } => [
            Token::Struct { name: "ContainerBound", len: 1 }, Token::Str("value"), Token::U8(1), Token::StructEnd,
        ];
        "field bound": FieldBound { value: 1u8 } => [Token::Struct { name: "FieldBound", len: 1 }, Token::Str("value"), Token::U8(1), Token::StructEnd];
        "associated type": Associated::<u8> { item: "i" } => [
            Token::Struct { name: "Associated", len: 1 }, Token::Str("item"), Token::Str("i"), Token::StructEnd,
        ];
        "borrowed lifetimes": Borrowed { text: "t", slice: &[1], cow: Cow::Borrowed("c"), value: "v" } => [
            Token::Struct { name: "Borrowed", len: 4 }, Token::Str("text"), Token::Str("t"), Token::Str("slice"), Token::Seq { len: Some(1) }, Token::U8(1),
            Token::SeqEnd, Token::Str("cow"), Token::Str("c"), Token::Str("value"), Token::Str("v"), Token::StructEnd,
        ];
        "const generic": ConstGeneric { values: [1, 2] } => [
            Token::Struct { name: "ConstGeneric", len: 1 }, Token::Str("values"), Token::Tuple { len: 2 }, Token::U8(1), Token::U8(2), Token::TupleEnd, Token::StructEnd,
        ];
        "raw identifiers": r#struct { r#type: 1, r#match: 2 } => [
            Token::Struct { name: "struct", len: 2 }, Token::Str("type"), Token::U8(1), Token::Str("match"), Token::U8(2), Token::StructEnd,
        ];
        "crate path": CratePath { a: 1 } => [Token::Struct { name: "CratePath", len: 1 }, Token::Str("a"), Token::U8(1), Token::StructEnd];
    }
}

// ---------------------------------------------------------------------------
// Remote types

mod other {
    pub struct Point {
        pub x: i32,
        pub y: i32,
    }

    pub struct Secret<T> {
        value: T,
        pub label: &'static str,
    }

    impl<T> Secret<T> {
        pub fn new(value: T, label: &'static str) -> Self {
            Secret { value, label }
        }
        pub fn value(&self) -> &T {
            &self.value
        }
    }

    pub struct Pair(pub u8, pub u16);

    pub enum Shape {
        Dot,
        Circle(u32),
        Rect { w: u32, h: u32 },
    }

    #[repr(packed)]
    pub struct Packed {
        pub a: u8,
        pub b: u32,
    }
}

#[derive(Serialize)]
#[varnu(remote = "other::Point")]
struct PointDef {
    x: i32,
    #[varnu(rename = "why")]
    y: i32,
}

#[derive(Serialize)]
#[varnu(remote = "other::Secret")]
pub struct SecretDef<T> {
    #[varnu(getter = "other::Secret::value")]
    value: T,
    label: &'static str,
}

#[derive(Serialize)]
#[varnu(remote = "other::Pair")]
struct PairDef(u8, #[varnu(skip)] u16);

#[derive(Serialize)]
#[varnu(remote = "other::Shape")]
enum ShapeDef {
    Dot,
    Circle(u32),
    Rect { w: u32, h: u32 },
}

#[derive(Serialize)]
#[varnu(remote = "other::Packed")]
#[repr(packed)]
struct PackedDef {
    a: u8,
    b: u32,
}

#[derive(Serialize)]
#[varnu(remote = "other::Secret", transparent)]
struct SecretValue<T> {
    #[varnu(getter = "other::Secret::value")]
    value: T,
    #[varnu(skip)]
    label: &'static str,
}

#[derive(Serialize)]
struct UsesRemote {
    #[varnu(with = "PointDef")]
    point: other::Point,
    #[varnu(serialize_with = "SecretDef::serialize")]
    secret: other::Secret<u8>,
    #[varnu(with = "PairDef")]
    pair: other::Pair,
    #[varnu(with = "ShapeDef")]
    shape: other::Shape,
    #[varnu(with = "PackedDef")]
    packed: other::Packed,
    #[varnu(serialize_with = "SecretValue::serialize")]
    value: other::Secret<u16>,
}

#[test]
fn remote_types() {
    let value = UsesRemote {
        point: other::Point { x: 1, y: 2 },
        secret: other::Secret::new(3, "l"),
        pair: other::Pair(4, 5),
        shape: other::Shape::Rect { w: 6, h: 7 },
        packed: other::Packed { a: 8, b: 9 },
        value: other::Secret::new(10, "unused"),
    };
    assert_eq!(value.value.label, "unused");
    ser_table! {
        "remote struct, enum, getter, packed": value => [
            Token::Struct { name: "UsesRemote", len: 6 },
            Token::Str("point"), Token::Struct { name: "PointDef", len: 2 }, Token::Str("x"), Token::I32(1), Token::Str("why"), Token::I32(2), Token::StructEnd,
            Token::Str("secret"), Token::Struct { name: "SecretDef", len: 2 }, Token::Str("value"), Token::U8(3), Token::Str("label"), Token::Str("l"), Token::StructEnd,
            Token::Str("pair"), Token::TupleStruct { name: "PairDef", len: 1 }, Token::U8(4), Token::TupleStructEnd,
            Token::Str("shape"), Token::StructVariant { name: "ShapeDef", variant: "Rect", len: 2 }, Token::Str("w"), Token::U32(6), Token::Str("h"), Token::U32(7),
            Token::StructVariantEnd,
            Token::Str("packed"), Token::Struct { name: "PackedDef", len: 2 }, Token::Str("a"), Token::U8(8), Token::Str("b"), Token::U32(9), Token::StructEnd,
            Token::Str("value"), Token::U16(10),
            Token::StructEnd,
        ];
    }
    let shapes = [other::Shape::Dot, other::Shape::Circle(2)];
    struct Shapes<'a>(&'a [other::Shape]);
    impl<'a> Serialize for Shapes<'a> {
        fn serialize<S: Serializer>(&self, serializer: S) -> Result<S::Ok, S::Error> {
            let mut state = serializer.serialize_struct("Shapes", 2)?;
            for shape in self.0 {
                struct One<'b>(&'b other::Shape);
                impl<'b> Serialize for One<'b> {
                    fn serialize<S: Serializer>(&self, serializer: S) -> Result<S::Ok, S::Error> {
                        ShapeDef::serialize(self.0, serializer)
                    }
                }
                state.serialize_field("shape", &One(shape))?;
            }
            state.end()
        }
    }
    ser_table! {
        "remote unit and newtype variants": Shapes(&shapes) => [
            Token::Struct { name: "Shapes", len: 2 },
            Token::Str("shape"), Token::UnitVariant { name: "ShapeDef", variant: "Dot" },
            Token::Str("shape"), Token::NewtypeVariant { name: "ShapeDef", variant: "Circle" }, Token::U32(2),
            Token::StructEnd,
        ];
    }
}

// ---------------------------------------------------------------------------
// Enums

fn as_pair<S: Serializer>(a: &u8, b: &u8, serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_str(if (*a, *b) == (1, 2) { "1-2" } else { "?" })
}

fn unit_with<S: Serializer>(serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_str("unit")
}

fn map_with<S: Serializer>(a: &u8, serializer: S) -> Result<S::Ok, S::Error> {
    use varnu::ser::SerializeMap;
    let mut map = serializer.serialize_map(Option::Some(1))?;
    map.serialize_entry("a", a)?;
    map.end()
}

#[derive(Serialize)]
#[varnu(rename_all = "snake_case")]
enum External<T> {
    Unit,
    Newtype(T),
    Tuple(u8, #[varnu(skip)] u8, #[varnu(skip_serializing_if = "is_zero")] u32),
    #[varnu(rename_all = "UPPERCASE")]
    StructVariant {
        a: u8,
        #[varnu(skip_serializing_if = "is_zero")]
        b: u32,
        #[varnu(skip_serializing)]
        c: u8,
    },
    #[varnu(skip_serializing)]
    Skipped(u8),
    SkippedField(#[varnu(skip_serializing)] NotSerialize),
    #[varnu(serialize_with = "as_pair")]
    WithPair(u8, u8),
    #[varnu(rename = "hex", serialize_with = "unit_with")]
    WithUnit,
    NewtypeWith(#[varnu(serialize_with = "as_hex")] u32),
    Flattened {
        id: u8,
        #[varnu(flatten)]
        rest: BTreeMap<&'static str, u8>,
    },
    Empty {},
    #[varnu(skip_serializing)]
    SkippedStruct {
        a: u8,
    },
}

#[derive(Serialize)]
#[varnu(tag = "t")]
enum Internal {
    Unit,
    Newtype(Braced),
    NewtypeMap(BTreeMap<&'static str, u8>),
    Struct {
        a: u8,
        #[varnu(skip_serializing_if = "is_zero")]
        b: u32,
    },
    SkippedField(#[varnu(skip_serializing)] NotSerialize),
    #[varnu(serialize_with = "map_with")]
    With {
        a: u8,
    },
    Flattened {
        #[varnu(flatten)]
        rest: BTreeMap<&'static str, u8>,
    },
    #[varnu(rename = "renamed")]
    Empty {},
}

#[derive(Serialize)]
#[varnu(tag = "t", content = "c")]
enum Adjacent<'a, T> {
    Unit,
    Newtype(T),
    Tuple(u8, &'a str),
    Struct {
        a: u8,
        #[varnu(skip)]
        b: u8,
    },
    SkippedField(#[varnu(skip_serializing)] NotSerialize),
    NewtypeWith(#[varnu(serialize_with = "as_hex")] u32),
    #[varnu(serialize_with = "unit_with")]
    UnitWith,
    #[varnu(serialize_with = "as_pair")]
    TupleWith(u8, u8),
    Flattened {
        #[varnu(flatten)]
        rest: BTreeMap<&'static str, u8>,
    },
}

#[derive(Serialize)]
#[varnu(untagged)]
enum Untagged {
    Unit,
    Newtype(u8),
    Tuple(u8, #[varnu(skip_serializing_if = "is_zero")] u32),
    Struct {
        a: u8,
    },
    SkippedField(#[varnu(skip_serializing)] NotSerialize),
    #[varnu(serialize_with = "as_pair")]
    With(u8, u8),
    Flattened {
        a: u8,
        #[varnu(flatten)]
        rest: BTreeMap<&'static str, u8>,
    },
}

#[derive(Serialize)]
enum Empty {}

#[derive(Serialize)]
#[allow(non_camel_case_types)]
enum r#enum {
    r#type,
    r#match { r#in: u8 },
}

#[test]
fn externally_tagged() {
    let mut rest = BTreeMap::new();
    rest.insert("x", 1);
    ser_table! {
        "unit": External::<u8>::Unit => [Token::UnitVariant { name: "External", variant: "unit" }];
        "newtype": External::Newtype(5u8) => [Token::NewtypeVariant { name: "External", variant: "newtype" }, Token::U8(5)];
        "tuple": External::<u8>::Tuple(1, 2, 3) => [
            Token::TupleVariant { name: "External", variant: "tuple", len: 2 }, Token::U8(1), Token::U32(3),
            Token::TupleVariantEnd,
        ];
        "tuple, predicate holds": External::<u8>::Tuple(1, 2, 0) => [
            Token::TupleVariant { name: "External", variant: "tuple", len: 1 }, Token::U8(1), Token::TupleVariantEnd,
        ];
        "struct": External::<u8>::StructVariant { a: 1, b: 2, c: 3 } => [
            Token::StructVariant { name: "External", variant: "struct_variant", len: 2 }, Token::Str("A"), Token::U8(1),
            Token::Str("B"), Token::U32(2), Token::StructVariantEnd,
        ];
        "struct, predicate holds": External::<u8>::StructVariant { a: 1, b: 0, c: 3 } => [
            Token::StructVariant { name: "External", variant: "struct_variant", len: 1 }, Token::Str("A"), Token::U8(1),
            Token::StructVariantEnd,
        ];
        "newtype with a skipped field is a unit variant": External::<u8>::SkippedField(NotSerialize) => [
            Token::UnitVariant { name: "External", variant: "skipped_field" },
        ];
        "variant serialize_with": External::<u8>::WithPair(1, 2) => [
            Token::NewtypeVariant { name: "External", variant: "with_pair" }, Token::Str("1-2"),
        ];
        "unit variant serialize_with": External::<u8>::WithUnit => [
            Token::NewtypeVariant { name: "External", variant: "hex" }, Token::Str("unit"),
        ];
        "newtype field serialize_with": External::<u8>::NewtypeWith(255) => [
            Token::NewtypeVariant { name: "External", variant: "newtype_with" }, Token::Str("ff"),
        ];
        "flattened struct variant": External::<u8>::Flattened { id: 1, rest: rest.clone() } => [
            Token::NewtypeVariant { name: "External", variant: "flattened" }, Token::Map { len: None }, Token::Str("id"),
            Token::U8(1), Token::Str("x"), Token::U8(1), Token::MapEnd,
        ];
        "empty struct variant": External::<u8>::Empty {} => [
            Token::StructVariant { name: "External", variant: "empty", len: 0 }, Token::StructVariantEnd,
        ];
        "raw identifiers": r#enum::r#type => [Token::UnitVariant { name: "enum", variant: "type" }];
        "raw identifier fields": r#enum::r#match { r#in: 1 } => [
            Token::StructVariant { name: "enum", variant: "match", len: 1 }, Token::Str("in"), Token::U8(1),
            Token::StructVariantEnd,
        ];
    }
    ser_error_table! {
        "skipped variant": External::<u8>::Skipped(1) => "the enum variant External::Skipped cannot be serialized";
        "skipped struct variant": External::<u8>::SkippedStruct { a: 1 } =>
            "the enum variant External::SkippedStruct cannot be serialized";
    }
}

#[test]
fn internally_tagged() {
    let mut rest = BTreeMap::new();
    rest.insert("x", 1);
    ser_table! {
        "unit": Internal::Unit => [
            Token::Struct { name: "Internal", len: 1 }, Token::Str("t"), Token::Str("Unit"), Token::StructEnd,
        ];
        "newtype of a struct": Internal::Newtype(Braced { a: 1, b: "b" }) => [
            Token::Struct { name: "Braced", len: 3 }, Token::Str("t"), Token::Str("Newtype"), Token::Str("a"), Token::U8(1),
            Token::Str("b"), Token::Str("b"), Token::StructEnd,
        ];
        "newtype of a map": Internal::NewtypeMap(rest.clone()) => [
            Token::Map { len: Option::Some(2) }, Token::Str("t"), Token::Str("NewtypeMap"), Token::Str("x"), Token::U8(1),
            Token::MapEnd,
        ];
        "struct": Internal::Struct { a: 1, b: 2 } => [
            Token::Struct { name: "Internal", len: 3 }, Token::Str("t"), Token::Str("Struct"), Token::Str("a"), Token::U8(1),
            Token::Str("b"), Token::U32(2), Token::StructEnd,
        ];
        "struct, predicate holds": Internal::Struct { a: 1, b: 0 } => [
            Token::Struct { name: "Internal", len: 2 }, Token::Str("t"), Token::Str("Struct"), Token::Str("a"), Token::U8(1),
            Token::StructEnd,
        ];
        "newtype with a skipped field": Internal::SkippedField(NotSerialize) => [
            Token::Struct { name: "Internal", len: 1 }, Token::Str("t"), Token::Str("SkippedField"), Token::StructEnd,
        ];
        "variant serialize_with": Internal::With { a: 7 } => [
            Token::Map { len: Option::Some(2) }, Token::Str("t"), Token::Str("With"), Token::Str("a"), Token::U8(7),
            Token::MapEnd,
        ];
        "flattened struct variant": Internal::Flattened { rest: rest.clone() } => [
            Token::Map { len: None }, Token::Str("t"), Token::Str("Flattened"), Token::Str("x"), Token::U8(1), Token::MapEnd,
        ];
        "renamed empty struct variant": Internal::Empty {} => [
            Token::Struct { name: "Internal", len: 1 }, Token::Str("t"), Token::Str("renamed"), Token::StructEnd,
        ];
    }
}

fn adjacent(value: Adjacent<'static, u8>) -> Adjacent<'static, u8> {
    value
}

#[test]
fn adjacently_tagged() {
    let mut rest = BTreeMap::new();
    rest.insert("x", 1);
    ser_table! {
        "unit": Adjacent::<u8>::Unit => [
            Token::Struct { name: "Adjacent", len: 1 }, Token::Str("t"), Token::Str("Unit"), Token::StructEnd,
        ];
        "newtype": Adjacent::Newtype(3u8) => [
            Token::Struct { name: "Adjacent", len: 2 }, Token::Str("t"), Token::Str("Newtype"), Token::Str("c"), Token::U8(3),
            Token::StructEnd,
        ];
        "tuple": Adjacent::<u8>::Tuple(1, "s") => [
            Token::Struct { name: "Adjacent", len: 2 }, Token::Str("t"), Token::Str("Tuple"), Token::Str("c"),
            Token::Tuple { len: 2 }, Token::U8(1), Token::Str("s"), Token::TupleEnd, Token::StructEnd,
        ];
        "struct": adjacent(Adjacent::Struct { a: 1, b: 2 }) => [
            Token::Struct { name: "Adjacent", len: 2 }, Token::Str("t"), Token::Str("Struct"), Token::Str("c"),
            Token::Struct { name: "Struct", len: 1 }, Token::Str("a"), Token::U8(1), Token::StructEnd, Token::StructEnd,
        ];
        "newtype with a skipped field": Adjacent::<u8>::SkippedField(NotSerialize) => [
            Token::Struct { name: "Adjacent", len: 1 }, Token::Str("t"), Token::Str("SkippedField"), Token::StructEnd,
        ];
        "newtype field serialize_with": Adjacent::<u8>::NewtypeWith(255) => [
            Token::Struct { name: "Adjacent", len: 2 }, Token::Str("t"), Token::Str("NewtypeWith"), Token::Str("c"),
            Token::Str("ff"), Token::StructEnd,
        ];
        "unit variant serialize_with": Adjacent::<u8>::UnitWith => [
            Token::Struct { name: "Adjacent", len: 2 }, Token::Str("t"), Token::Str("UnitWith"), Token::Str("c"),
            Token::Str("unit"), Token::StructEnd,
        ];
        "tuple variant serialize_with": Adjacent::<u8>::TupleWith(1, 2) => [
            Token::Struct { name: "Adjacent", len: 2 }, Token::Str("t"), Token::Str("TupleWith"), Token::Str("c"),
            Token::Str("1-2"), Token::StructEnd,
        ];
        "flattened struct variant": adjacent(Adjacent::Flattened { rest: rest.clone() }) => [
            Token::Struct { name: "Adjacent", len: 2 }, Token::Str("t"), Token::Str("Flattened"), Token::Str("c"),
            Token::Map { len: None }, Token::Str("x"), Token::U8(1), Token::MapEnd, Token::StructEnd,
        ];
    }
}

#[test]
fn untagged() {
    let mut rest = BTreeMap::new();
    rest.insert("x", 1);
    ser_table! {
        "unit": Untagged::Unit => [Token::Unit];
        "newtype": Untagged::Newtype(1) => [Token::U8(1)];
        "tuple": Untagged::Tuple(1, 2) => [Token::Tuple { len: 2 }, Token::U8(1), Token::U32(2), Token::TupleEnd];
        "tuple, predicate holds": Untagged::Tuple(1, 0) => [Token::Tuple { len: 1 }, Token::U8(1), Token::TupleEnd];
        "struct": Untagged::Struct { a: 1 } => [
            Token::Struct { name: "Untagged", len: 1 }, Token::Str("a"), Token::U8(1), Token::StructEnd,
        ];
        "newtype with a skipped field": Untagged::SkippedField(NotSerialize) => [Token::Unit];
        "variant serialize_with": Untagged::With(1, 2) => [Token::Str("1-2")];
        "flattened struct variant": Untagged::Flattened { a: 1, rest: rest.clone() } => [
            Token::Map { len: None }, Token::Str("a"), Token::U8(1), Token::Str("x"), Token::U8(1), Token::MapEnd,
        ];
    }
}

#[test]
fn an_empty_enum_compiles() {
    fn serializable<T: Serialize>() {}
    serializable::<Empty>();
}

// ---------------------------------------------------------------------------
// Inputs on which the generated code, written exactly as first specified,
// failed to compile or warned.

/// The skipped field is not written, so it needs no `Serialize`.
#[derive(Serialize)]
struct SkippedNewtype<T>(#[varnu(skip)] T);

/// Struct-variant fields named like the generated locals.
#[derive(Serialize)]
enum LocalNames {
    V { __serializer: u8 },
    W { __varnu_state: u8, __struct: u8 },
}

#[derive(Serialize)]
#[varnu(tag = "t", content = "c")]
enum AdjacentLocalNames {
    X { __struct: u8, __serializer: u8 },
}

/// A skipped field and a field name that is not snake case, in the local
/// types of a flattened and of an adjacently tagged struct variant: no
/// warning may reach this `deny(warnings)` crate.
#[derive(Serialize)]
#[allow(non_snake_case)]
enum LintedNames {
    V {
        #[varnu(flatten)]
        m: BTreeMap<&'static str, u8>,
        #[varnu(skip_serializing)]
        s: u8,
        ID: u8,
    },
}

#[derive(Serialize)]
#[allow(non_snake_case)]
#[varnu(tag = "t", content = "c")]
enum AdjacentLintedNames {
    V {
        ID: u8,
        #[varnu(skip_serializing)]
        s: u8,
    },
}

#[test]
fn formerly_failing_inputs() {
    ser_table! {
        "newtype with a skipped field": SkippedNewtype(NotSerialize) => [
            Token::TupleStruct { name: "SkippedNewtype", len: 0 }, Token::TupleStructEnd,
        ];
        "field named __serializer": LocalNames::V { __serializer: 1 } => [
            Token::StructVariant { name: "LocalNames", variant: "V", len: 1 }, Token::Str("__serializer"), Token::U8(1),
            Token::StructVariantEnd,
        ];
        "fields named __varnu_state and __struct": LocalNames::W { __varnu_state: 1, __struct: 2 } => [
            Token::StructVariant { name: "LocalNames", variant: "W", len: 2 }, Token::Str("__varnu_state"), Token::U8(1),
            Token::Str("__struct"), Token::U8(2), Token::StructVariantEnd,
        ];
        "adjacently tagged field named __struct": AdjacentLocalNames::X { __struct: 1, __serializer: 2 } => [
            Token::Struct { name: "AdjacentLocalNames", len: 2 }, Token::Str("t"), Token::Str("X"), Token::Str("c"),
            Token::Struct { name: "X", len: 2 }, Token::Str("__struct"), Token::U8(1), Token::Str("__serializer"),
            Token::U8(2), Token::StructEnd, Token::StructEnd,
        ];
        "flattened variant with lint-prone names": LintedNames::V { m: BTreeMap::new(), s: 1, ID: 2 } => [
            Token::NewtypeVariant { name: "LintedNames", variant: "V" }, Token::Map { len: None }, Token::Str("ID"),
            Token::U8(2), Token::MapEnd,
        ];
        "adjacent variant with lint-prone names": AdjacentLintedNames::V { ID: 1, s: 2 } => [
            Token::Struct { name: "AdjacentLintedNames", len: 2 }, Token::Str("t"), Token::Str("V"), Token::Str("c"),
            Token::Struct { name: "V", len: 1 }, Token::Str("ID"), Token::U8(1), Token::StructEnd, Token::StructEnd,
        ];
        "packed transparent": PackedTransparent { value: 9 } => [Token::U32(9)];
    }
}
