//! `#[derive(Serialize)]` through real rustc: every struct shape and enum
//! representation, and every attribute that changes what is written,
//! compared with the test format's tokens. Each table lists a value and the
//! tokens it must serialize to. The crate denies warnings, so generated code
//! that adds one to a user's crate fails the build.
#![deny(warnings)]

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

#[allow(dead_code)] // a test item: its skipped parts are never read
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

#[allow(dead_code)] // a test item: its skipped parts are never read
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

#[allow(dead_code)] // a test item: its skipped parts are never read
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

#[derive(Serialize, Clone)]
#[varnu(into = "u8")]
struct IntoUnit;

impl From<IntoUnit> for u8 {
    fn from(_: IntoUnit) -> u8 {
        7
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

#[allow(dead_code)] // a test item: its skipped parts are never read
fn not_serialize<S: Serializer>(_: &NotSerialize, serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_str("opaque")
}

#[allow(dead_code)] // a test item: its skipped parts are never read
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

#[derive(Serialize)]
#[varnu(rename(serialize = "Out", deserialize = "In"), rename_all(serialize = "kebab-case"))]
struct SplitRename {
    first_field: u8,
}

#[allow(dead_code)] // a test item: its skipped parts are never read
#[derive(Serialize)]
struct AllSkipped {
    #[varnu(skip)]
    a: u8,
    #[varnu(skip_serializing)]
    b: u8,
}

#[allow(dead_code)] // a test item: its skipped parts are never read
#[derive(Serialize)]
struct AllSkippedTuple(#[varnu(skip)] u8, #[varnu(skip_serializing)] u8);

#[allow(dead_code)] // a test item: its skipped parts are never read
#[derive(Serialize)]
#[varnu(tag = "kind")]
struct AllSkippedTagged {
    #[varnu(skip)]
    a: u8,
}

/// Each field of a packed struct is copied out before it is referenced, for
/// the predicate, the serialize_with wrapper and the flattened field alike.
#[derive(Serialize)]
#[repr(packed)]
struct PackedMixed {
    #[varnu(skip_serializing_if = "is_zero")]
    maybe: u32,
    #[varnu(serialize_with = "as_hex")]
    hex: u32,
    #[varnu(flatten)]
    inner: CopyInner,
}

#[derive(Serialize, Clone, Copy)]
struct CopyInner {
    k: u8,
}

#[derive(Serialize)]
struct ConstUnit<const N: usize>;

/// Serializes for every `T`: with a container `bound` that asks for
/// nothing, `T` needs no `Serialize` of its own.
struct Marker<T>(PhantomData<T>);

impl<T> Serialize for Marker<T> {
    fn serialize<S: Serializer>(&self, serializer: S) -> Result<S::Ok, S::Error> {
        serializer.serialize_unit()
    }
}

#[derive(Serialize)]
#[varnu(bound = "")]
struct EmptyContainerBound<T> {
    marker: Marker<T>,
}

#[derive(Serialize)]
#[varnu(bound(serialize = "T: Serialize", deserialize = "T: Default"))]
struct SerializeSideBound<T> {
    value: T,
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
        "into on a unit struct": IntoUnit => [Token::U8(7)];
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
        "serialize-side rename and rule": SplitRename { first_field: 1 } => [
            Token::Struct { name: "Out", len: 1 }, Token::Str("first-field"), Token::U8(1), Token::StructEnd,
        ];
        "every field skipped": AllSkipped { a: 1, b: 2 } => [Token::Struct { name: "AllSkipped", len: 0 }, Token::StructEnd];
        "every tuple field skipped": AllSkippedTuple(1, 2) => [Token::TupleStruct { name: "AllSkippedTuple", len: 0 }, Token::TupleStructEnd];
        "every field skipped, internally tagged": AllSkippedTagged { a: 1 } => [
            Token::Struct { name: "AllSkippedTagged", len: 1 }, Token::Str("kind"), Token::Str("AllSkippedTagged"), Token::StructEnd,
        ];
        "packed, predicate holds": PackedMixed { maybe: 0, hex: 255, inner: CopyInner { k: 1 } } => [
            Token::Map { len: None }, Token::Str("hex"), Token::Str("ff"), Token::Str("k"), Token::U8(1), Token::MapEnd,
        ];
        "packed, predicate fails": PackedMixed { maybe: 2, hex: 1, inner: CopyInner { k: 1 } } => [
            Token::Map { len: None }, Token::Str("maybe"), Token::U32(2), Token::Str("hex"), Token::Str("other"), Token::Str("k"), Token::U8(1),
            Token::MapEnd,
        ];
        "unit struct with a const parameter": ConstUnit::<3> => [Token::UnitStruct { name: "ConstUnit" }];
        "container bound asking nothing": EmptyContainerBound::<NotSerialize> { marker: Marker(PhantomData) } => [
            Token::Struct { name: "EmptyContainerBound", len: 1 }, Token::Str("marker"), Token::Unit, Token::StructEnd,
        ];
        "serialize side of a split bound": SerializeSideBound { value: 1u8 } => [
            Token::Struct { name: "SerializeSideBound", len: 1 }, Token::Str("value"), Token::U8(1), Token::StructEnd,
        ];
    }
}

/// One enum per rule: the container's rule renames the variant, the
/// variant's own rule its field.
macro_rules! renamed_by {
    ($($name:ident: $rule:tt;)*) => {$(
        #[derive(Serialize)]
        #[varnu(rename_all = $rule)]
        enum $name {
            #[varnu(rename_all = $rule)]
            VeryTasty { very_tasty: u8 },
        }
    )*};
}

renamed_by! {
    Lower: "lowercase";
    Upper: "UPPERCASE";
    Pascal: "PascalCase";
    Camel: "camelCase";
    Snake: "snake_case";
    ScreamingSnake: "SCREAMING_SNAKE_CASE";
    Kebab: "kebab-case";
    ScreamingKebab: "SCREAMING-KEBAB-CASE";
}

#[test]
fn rename_rules() {
    ser_table! {
        "lowercase": Lower::VeryTasty { very_tasty: 1 } => [
            Token::StructVariant { name: "Lower", variant: "verytasty", len: 1 }, Token::Str("very_tasty"), Token::U8(1), Token::StructVariantEnd,
        ];
        "UPPERCASE": Upper::VeryTasty { very_tasty: 1 } => [
            Token::StructVariant { name: "Upper", variant: "VERYTASTY", len: 1 }, Token::Str("VERY_TASTY"), Token::U8(1), Token::StructVariantEnd,
        ];
        "PascalCase": Pascal::VeryTasty { very_tasty: 1 } => [
            Token::StructVariant { name: "Pascal", variant: "VeryTasty", len: 1 }, Token::Str("VeryTasty"), Token::U8(1), Token::StructVariantEnd,
        ];
        "camelCase": Camel::VeryTasty { very_tasty: 1 } => [
            Token::StructVariant { name: "Camel", variant: "veryTasty", len: 1 }, Token::Str("veryTasty"), Token::U8(1), Token::StructVariantEnd,
        ];
        "snake_case": Snake::VeryTasty { very_tasty: 1 } => [
            Token::StructVariant { name: "Snake", variant: "very_tasty", len: 1 }, Token::Str("very_tasty"), Token::U8(1), Token::StructVariantEnd,
        ];
        "SCREAMING_SNAKE_CASE": ScreamingSnake::VeryTasty { very_tasty: 1 } => [
            Token::StructVariant { name: "ScreamingSnake", variant: "VERY_TASTY", len: 1 }, Token::Str("VERY_TASTY"), Token::U8(1), Token::StructVariantEnd,
        ];
        "kebab-case": Kebab::VeryTasty { very_tasty: 1 } => [
            Token::StructVariant { name: "Kebab", variant: "very-tasty", len: 1 }, Token::Str("very-tasty"), Token::U8(1), Token::StructVariantEnd,
        ];
        "SCREAMING-KEBAB-CASE": ScreamingKebab::VeryTasty { very_tasty: 1 } => [
            Token::StructVariant { name: "ScreamingKebab", variant: "VERY-TASTY", len: 1 }, Token::Str("VERY-TASTY"), Token::U8(1), Token::StructVariantEnd,
        ];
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

    #[allow(dead_code)] // a test item: its skipped parts are never read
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

    pub struct Labeled<T> {
        value: T,
        pub count: u32,
    }

    impl<T> Labeled<T> {
        pub fn new(value: T, count: u32) -> Self {
            Labeled { value, count }
        }
        pub fn value(&self) -> &T {
            &self.value
        }
    }

    pub enum Either<T> {
        Left(T),
        Right { w: T, h: u32 },
        Neither,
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

fn value_text<T, S: Serializer>(_: &T, serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_str("value")
}

fn right_text<T, S: Serializer>(_: &T, h: &u32, serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_u32(*h)
}

/// A getter, its serialize_with and a predicate on a generic remote type.
#[derive(Serialize)]
#[varnu(remote = "other::Labeled")]
struct LabeledDef<T> {
    #[varnu(getter = "other::Labeled::value", serialize_with = "value_text")]
    value: T,
    #[varnu(skip_serializing_if = "is_zero")]
    count: u32,
}

/// A generic remote enum, adjacently tagged, with a variant written through
/// its serialize_with and the framework named through `crate`.
#[derive(Serialize)]
#[varnu(remote = "other::Either", tag = "t", content = "c", crate = "varnu")]
enum EitherDef<T> {
    Left(T),
    #[varnu(serialize_with = "right_text")]
    Right {
        w: T,
        h: u32,
    },
    #[varnu(skip_serializing)]
    Neither,
}

#[derive(Serialize)]
struct UsesGenericRemote {
    #[varnu(with = "LabeledDef")]
    labeled: other::Labeled<u8>,
    #[varnu(with = "EitherDef")]
    left: other::Either<u8>,
    #[varnu(with = "EitherDef")]
    right: other::Either<u8>,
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
        "generic remote types": UsesGenericRemote {
            labeled: other::Labeled::new(1, 0),
            left: other::Either::Left(2),
            right: other::Either::Right { w: 3, h: 4 },
        } => [
            Token::Struct { name: "UsesGenericRemote", len: 3 },
            Token::Str("labeled"), Token::Struct { name: "LabeledDef", len: 1 }, Token::Str("value"), Token::Str("value"), Token::StructEnd,
            Token::Str("left"), Token::Struct { name: "EitherDef", len: 2 }, Token::Str("t"), Token::Str("Left"), Token::Str("c"), Token::U8(2), Token::StructEnd,
            Token::Str("right"), Token::Struct { name: "EitherDef", len: 2 }, Token::Str("t"), Token::Str("Right"), Token::Str("c"), Token::U32(4),
            Token::StructEnd,
            Token::StructEnd,
        ];
    }
    ser_error_table! {
        "skipped variant of a remote enum": UsesGenericRemote {
            labeled: other::Labeled::new(1, 5),
            left: other::Either::Neither,
            right: other::Either::Neither,
        } => "the enum variant Either::Neither cannot be serialized";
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

#[allow(dead_code)] // a test item: its skipped parts are never read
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
    EmptyTuple(),
    #[varnu(with = "pair_module")]
    ModuleWith(u8, u8),
}

mod pair_module {
    pub(crate) use super::as_pair as serialize;
}

#[allow(dead_code)] // a test item: its skipped parts are never read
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
    #[varnu(rename = "number")]
    Number(u8),
    #[varnu(skip_serializing)]
    Skipped {
        a: u8,
    },
    #[varnu(skip_serializing)]
    SkippedUnit,
    AllSkipped {
        #[varnu(skip)]
        a: u8,
    },
    FlattenedAllSkipped {
        #[varnu(flatten, skip_serializing)]
        rest: BTreeMap<&'static str, u8>,
    },
}

#[allow(dead_code)] // a test item: its skipped parts are never read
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
    EmptyStruct {},
    EmptyTuple(),
    #[varnu(skip_serializing)]
    Skipped(u8, u8),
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
    EmptyStruct {},
    EmptyTuple(),
    #[varnu(skip_serializing)]
    Skipped,
}

#[derive(Serialize)]
enum Empty {}

#[derive(Serialize)]
#[allow(non_camel_case_types)]
enum r#enum {
    r#type,
    r#match {
        r#in: u8,
    },
    #[varnu(skip_serializing)]
    r#loop,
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
        "empty tuple variant": External::<u8>::EmptyTuple() => [
            Token::TupleVariant { name: "External", variant: "empty_tuple", len: 0 }, Token::TupleVariantEnd,
        ];
        "variant with a module": External::<u8>::ModuleWith(1, 2) => [
            Token::NewtypeVariant { name: "External", variant: "module_with" }, Token::Str("1-2"),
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
        "skipped variant named by a raw identifier": r#enum::r#loop => "the enum variant r#enum::r#loop cannot be serialized";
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
        "struct variant with every field skipped": Internal::AllSkipped { a: 1 } => [
            Token::Struct { name: "Internal", len: 1 }, Token::Str("t"), Token::Str("AllSkipped"), Token::StructEnd,
        ];
        "flattened struct variant with every field skipped": Internal::FlattenedAllSkipped { rest: rest.clone() } => [
            Token::Map { len: None }, Token::Str("t"), Token::Str("FlattenedAllSkipped"), Token::MapEnd,
        ];
    }
    ser_error_table! {
        // The runtime's message names the Rust items, not the serialized names.
        "newtype of an integer": Internal::Number(1) =>
            "cannot serialize tagged newtype variant Internal::Number containing an integer";
        "skipped struct variant": Internal::Skipped { a: 1 } => "the enum variant Internal::Skipped cannot be serialized";
        "skipped unit variant": Internal::SkippedUnit => "the enum variant Internal::SkippedUnit cannot be serialized";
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
        "empty struct variant": adjacent(Adjacent::EmptyStruct {}) => [
            Token::Struct { name: "Adjacent", len: 2 }, Token::Str("t"), Token::Str("EmptyStruct"), Token::Str("c"),
            Token::Struct { name: "EmptyStruct", len: 0 }, Token::StructEnd, Token::StructEnd,
        ];
        "empty tuple variant": Adjacent::<u8>::EmptyTuple() => [
            Token::Struct { name: "Adjacent", len: 2 }, Token::Str("t"), Token::Str("EmptyTuple"), Token::Str("c"),
            Token::Tuple { len: 0 }, Token::TupleEnd, Token::StructEnd,
        ];
    }
    ser_error_table! {
        "skipped variant": Adjacent::<u8>::Skipped(1, 2) => "the enum variant Adjacent::Skipped cannot be serialized";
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
        "empty struct variant": Untagged::EmptyStruct {} => [Token::Struct { name: "Untagged", len: 0 }, Token::StructEnd];
        "empty tuple variant": Untagged::EmptyTuple() => [Token::Tuple { len: 0 }, Token::TupleEnd];
    }
    ser_error_table! {
        "skipped variant": Untagged::Skipped => "the enum variant Untagged::Skipped cannot be serialized";
    }
}

/// `T` appears only where no bound is inferred: in a skipped variant, a
/// variant written through its serialize_with, a skipped field, and a
/// variant and a field with a `bound` of their own.
#[allow(dead_code)] // a test item: its skipped parts are never read
#[derive(Serialize)]
enum NoInferredBound<T> {
    Plain(u8),
    #[varnu(skip_serializing)]
    Skipped(T),
    #[varnu(serialize_with = "opaque_generic")]
    Written(T),
    Field(u8, #[varnu(skip)] T),
    #[varnu(bound = "")]
    OwnBound(Marker<T>),
    FieldBound(#[varnu(bound = "")] Marker<T>),
}

/// The local types of an enum with an unsized, bounded parameter, a
/// lifetime and a const parameter with a default.
#[derive(Serialize)]
#[varnu(tag = "t", content = "c")]
enum Parameters<'a, T: ?Sized + 'a, const N: usize = 2>
where
    T: Serialize,
{
    Tuple(&'a T, [u8; N]),
    #[varnu(serialize_with = "opaque_generic")]
    Written(Box<T>),
    Struct {
        #[varnu(flatten)]
        rest: BTreeMap<&'a str, [u8; N]>,
    },
}

#[derive(Serialize)]
#[varnu(tag = "kind")]
enum InternalParameters<'a, T: 'a, U = u8>
where
    U: Copy,
{
    A {
        t: &'a T,
        #[varnu(flatten)]
        rest: Inner<U>,
    },
    B(Inner<U>),
}

#[derive(Serialize)]
struct Inner<U> {
    u: U,
}

fn unsized_parameters(value: Parameters<'static, str>) -> Parameters<'static, str> {
    value
}

#[test]
fn enum_generics() {
    let mut rest = BTreeMap::new();
    rest.insert("x", [1, 2]);
    ser_table! {
        "no inferred bound": NoInferredBound::<NotSerialize>::Plain(1) => [
            Token::NewtypeVariant { name: "NoInferredBound", variant: "Plain" }, Token::U8(1),
        ];
        "no inferred bound, serialize_with": NoInferredBound::Written(NotSerialize) => [
            Token::NewtypeVariant { name: "NoInferredBound", variant: "Written" }, Token::Str("opaque"),
        ];
        "no inferred bound, skipped field": NoInferredBound::Field(1, NotSerialize) => [
            Token::TupleVariant { name: "NoInferredBound", variant: "Field", len: 1 }, Token::U8(1), Token::TupleVariantEnd,
        ];
        "no inferred bound, variant bound": NoInferredBound::<NotSerialize>::OwnBound(Marker(PhantomData)) => [
            Token::NewtypeVariant { name: "NoInferredBound", variant: "OwnBound" }, Token::Unit,
        ];
        "no inferred bound, field bound": NoInferredBound::<NotSerialize>::FieldBound(Marker(PhantomData)) => [
            Token::NewtypeVariant { name: "NoInferredBound", variant: "FieldBound" }, Token::Unit,
        ];
        "unsized parameter": Parameters::<str>::Tuple("s", [1, 2]) => [
            Token::Struct { name: "Parameters", len: 2 }, Token::Str("t"), Token::Str("Tuple"), Token::Str("c"), Token::Tuple { len: 2 },
            Token::Str("s"), Token::Tuple { len: 2 }, Token::U8(1), Token::U8(2), Token::TupleEnd, Token::TupleEnd, Token::StructEnd,
        ];
        "unsized parameter, serialize_with": Parameters::<str>::Written("s".into()) => [
            Token::Struct { name: "Parameters", len: 2 }, Token::Str("t"), Token::Str("Written"), Token::Str("c"), Token::Str("opaque"),
            Token::StructEnd,
        ];
        "const parameter, flattened": unsized_parameters(Parameters::Struct { rest: rest.clone() }) => [
            Token::Struct { name: "Parameters", len: 2 }, Token::Str("t"), Token::Str("Struct"), Token::Str("c"), Token::Map { len: None },
            Token::Str("x"), Token::Tuple { len: 2 }, Token::U8(1), Token::U8(2), Token::TupleEnd, Token::MapEnd, Token::StructEnd,
        ];
        "internally tagged with a default parameter": InternalParameters::A { t: &1u8, rest: Inner { u: 2u8 } } => [
            Token::Map { len: None }, Token::Str("kind"), Token::Str("A"), Token::Str("t"), Token::U8(1), Token::Str("u"), Token::U8(2),
            Token::MapEnd,
        ];
        "internally tagged newtype with a default parameter": InternalParameters::<u8>::B(Inner { u: 3 }) => [
            Token::Struct { name: "Inner", len: 2 }, Token::Str("kind"), Token::Str("B"), Token::Str("u"), Token::U8(3), Token::StructEnd,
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

trait Named {}

impl Named for u8 {}

/// A trait with a lifetime bound of its own, which its trait objects take
/// as their default lifetime.
trait Scoped<'x>: 'x {}

impl<'x> Scoped<'x> for u8 {}

fn is_set<S: Serializer>(pointer: &*mut (dyn Named + 'static), serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_bool(!pointer.is_null())
}

fn first_is_set<S: Serializer>(pointers: &[*mut (dyn Named + 'static); 1], serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_bool(!pointers[0].is_null())
}

fn scoped_is_set<'x, S: Serializer>(pointer: &*mut (dyn Scoped<'x> + 'x), serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_bool(!pointer.is_null())
}

fn callback_is_set<S: Serializer>(_: &fn(*mut (dyn Named + 'static)), serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_bool(true)
}

fn ignore_pointer(_: *mut dyn Named) {}

/// Trait objects whose lifetime is left out, outside any reference, in
/// fields that the local types hold references to: the reference around
/// the field's type must not become their lifetime.
#[derive(Serialize)]
struct ObjectPointers<'x> {
    #[varnu(serialize_with = "is_set")]
    plain: *mut dyn Named,
    #[varnu(serialize_with = "first_is_set")]
    in_array: [*mut dyn Named; 1],
    #[varnu(serialize_with = "scoped_is_set")]
    own_bound: *mut dyn Scoped<'x>,
    #[varnu(serialize_with = "callback_is_set")]
    callback: fn(*mut dyn Named),
}

#[derive(Serialize)]
#[varnu(tag = "t", content = "c")]
enum AdjacentObjectPointers {
    Tuple(#[varnu(serialize_with = "is_set")] *mut dyn Named, u8),
}

#[derive(Serialize)]
enum FlattenedObjectPointers {
    V {
        #[varnu(serialize_with = "is_set")]
        plain: *mut dyn Named,
        #[varnu(flatten)]
        rest: BTreeMap<&'static str, u8>,
    },
}

#[test]
fn formerly_failing_inputs() {
    let mut value = 1u8;
    let pointer: *mut dyn Named = &mut value;
    let mut scoped = 2u8;
    let scoped_pointer: *mut dyn Scoped<'_> = &mut scoped;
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
        "trait object pointers": ObjectPointers {
            plain: pointer,
            in_array: [pointer],
            own_bound: scoped_pointer,
            callback: ignore_pointer,
        } => [
            Token::Struct { name: "ObjectPointers", len: 4 }, Token::Str("plain"), Token::Bool(true), Token::Str("in_array"), Token::Bool(true),
            Token::Str("own_bound"), Token::Bool(true), Token::Str("callback"), Token::Bool(true), Token::StructEnd,
        ];
        "trait object pointer, adjacently tagged": AdjacentObjectPointers::Tuple(pointer, 3) => [
            Token::Struct { name: "AdjacentObjectPointers", len: 2 }, Token::Str("t"), Token::Str("Tuple"), Token::Str("c"), Token::Tuple { len: 2 },
            Token::Bool(true), Token::U8(3), Token::TupleEnd, Token::StructEnd,
        ];
        "trait object pointer, flattened variant": FlattenedObjectPointers::V { plain: pointer, rest: BTreeMap::new() } => [
            Token::NewtypeVariant { name: "FlattenedObjectPointers", variant: "V" }, Token::Map { len: None }, Token::Str("plain"), Token::Bool(true),
            Token::MapEnd,
        ];
    }
}
