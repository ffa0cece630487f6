// Every container, variant and field key of #[varnu(...)], in every form it
// takes, on items that pass validation: neither derive reports anything.
// The helpers exist so that the values name real items.
#![allow(dead_code)]
use std::borrow::Cow;
use std::marker::PhantomData;
use varnu_derive::{Deserialize, Serialize};

pub mod helpers {
    pub fn serialize<S: varnu::Serializer>(value: &u8, serializer: S) -> Result<S::Ok, S::Error> {
        serializer.serialize_u8(*value)
    }

    pub fn deserialize<'de, D: varnu::Deserializer<'de>>(deserializer: D) -> Result<u8, D::Error> {
        <u8 as varnu::Deserialize<'de>>::deserialize(deserializer)
    }

    pub use self::deserialize as deserialize_u8;
    pub use self::serialize as serialize_u8;

    pub fn seven() -> u8 {
        7
    }
}

#[derive(Default, Serialize, Deserialize)]
pub struct Extra {
    pub more: u8,
}

/// Container words and name-value forms; field words and name-value forms.
#[derive(Default, Serialize, Deserialize)]
#[varnu(rename = "record", rename_all = "camelCase", deny_unknown_fields, default)]
#[varnu(bound = "u8: Copy", tag = "kind", expecting = "a record", crate = "varnu")]
#[varnu()]
pub struct Record {
    #[varnu(rename = "first", alias = "one")]
    #[varnu(alias = "uno")]
    pub first_field: u8,
    #[varnu(default)]
    pub defaulted: u8,
    #[varnu(default = "helpers::seven")]
    pub from_function: u8,
    #[varnu(skip)]
    pub skipped: u8,
    #[varnu(skip_serializing)]
    pub not_written: u8,
    #[varnu(skip_deserializing)]
    pub not_read: u8,
    #[varnu(skip_serializing_if = "Option::is_none")]
    pub maybe: Option<u8>,
    #[varnu(serialize_with = "helpers::serialize_u8", deserialize_with = "helpers::deserialize_u8")]
    pub custom: u8,
    #[varnu(with = "helpers")]
    pub through_module: u8,
    #[varnu(bound = "u8: Copy")]
    pub bounded: u8,
    #[varnu(bound = "")]
    pub unbounded: u8,
    #[varnu(flatten)]
    pub rest: Extra,
}

/// Container list forms with both sides; field list forms and borrowing.
#[derive(Serialize, Deserialize)]
#[varnu(rename(serialize = "pair_out", deserialize = "pair_in"))]
#[varnu(rename_all(serialize = "snake_case", deserialize = "kebab-case"))]
#[varnu(bound(serialize = "T: varnu::Serialize", deserialize = "T: varnu::Deserialize<'de> + Default"))]
#[varnu(default = "Pair::new")]
pub struct Pair<'a, T> {
    #[varnu(rename(serialize = "left"))]
    pub first: T,
    #[varnu(rename(deserialize = "right", deserialize = "other"))]
    pub second: T,
    #[varnu(rename(serialize = "s", deserialize = "d"))]
    pub third: u8,
    #[varnu(rename())]
    pub fourth: u8,
    #[varnu(bound(serialize = "T: Clone", deserialize = "T: Default"))]
    pub both_bounds: Vec<T>,
    #[varnu(bound(serialize = "T: Clone"))]
    pub serialize_bound: Vec<T>,
    #[varnu(bound(deserialize = "T: Default"))]
    pub deserialize_bound: Vec<T>,
    #[varnu(borrow)]
    pub text: Cow<'a, str>,
    #[varnu(borrow = "'a")]
    pub bytes: Cow<'a, [u8]>,
    pub implicit: &'a str,
}

impl<'a, T: Default> Pair<'a, T> {
    pub fn new() -> Self {
        Pair {
            first: T::default(),
            second: T::default(),
            third: 0,
            fourth: 0,
            both_bounds: Vec::new(),
            serialize_bound: Vec::new(),
            deserialize_bound: Vec::new(),
            text: Cow::Borrowed(""),
            bytes: Cow::Borrowed(b""),
            implicit: "",
        }
    }
}

/// Container list forms with one side each.
#[derive(Serialize, Deserialize)]
#[varnu(rename(serialize = "only_out"), rename_all(serialize = "SCREAMING_SNAKE_CASE"))]
#[varnu(bound(serialize = "u8: Copy"))]
pub struct SerializeSide {
    pub a: u8,
}

#[derive(Serialize, Deserialize)]
#[varnu(rename(deserialize = "only_in"), rename_all(deserialize = "SCREAMING-KEBAB-CASE"))]
#[varnu(bound(deserialize = "u8: Copy"), rename())]
pub struct DeserializeSide {
    pub a: u8,
}

/// Conversions.
#[derive(Clone, Serialize, Deserialize)]
#[varnu(from = "u8", into = "u8")]
pub struct Converted {
    pub value: u8,
}

impl From<u8> for Converted {
    fn from(value: u8) -> Self {
        Converted { value }
    }
}

impl From<Converted> for u8 {
    fn from(c: Converted) -> u8 {
        c.value
    }
}

#[derive(Serialize, Deserialize)]
#[varnu(try_from = "u8", bound = "")]
pub struct Checked(u8);

impl TryFrom<u8> for Checked {
    type Error = String;
    fn try_from(value: u8) -> Result<Self, String> {
        Ok(Checked(value))
    }
}

#[derive(Serialize, Deserialize)]
#[varnu(transparent)]
pub struct Wrapper<T> {
    pub value: T,
    pub marker: PhantomData<T>,
}

pub mod other {
    pub struct Remote {
        pub a: u8,
        b: u8,
    }

    impl Remote {
        pub fn new(a: u8, b: u8) -> Self {
            Remote { a, b }
        }

        pub fn b(&self) -> u8 {
            self.b
        }
    }
}

/// A definition mirroring a type of another module, read through a getter.
#[derive(Serialize, Deserialize)]
#[varnu(remote = "other::Remote")]
pub struct RemoteDef {
    pub a: u8,
    #[varnu(getter = "other::Remote::b")]
    b: u8,
}

impl From<RemoteDef> for other::Remote {
    fn from(def: RemoteDef) -> Self {
        other::Remote::new(def.a, def.b)
    }
}

#[derive(Serialize, Deserialize)]
#[varnu(remote = "Self")]
pub struct OwnRemote {
    pub a: u8,
}

/// Variant keys in every form.
#[derive(Serialize, Deserialize)]
#[varnu(rename_all = "snake_case")]
pub enum Message<'a> {
    #[varnu(rename = "hello", alias = "hi")]
    Hello,
    #[varnu(rename(serialize = "bye", deserialize = "goodbye", deserialize = "ciao"))]
    Bye,
    #[varnu(rename(serialize = "only_out"))]
    Out,
    #[varnu(rename(deserialize = "only_in"), rename())]
    In,
    #[varnu(rename_all = "UPPERCASE")]
    Point { x: u8, y: u8 },
    #[varnu(rename_all(serialize = "PascalCase", deserialize = "lowercase"))]
    Line { from_x: u8, to_x: u8 },
    #[varnu(rename_all(serialize = "camelCase"))]
    SerializeRule { from_x: u8 },
    #[varnu(rename_all(deserialize = "kebab-case"))]
    DeserializeRule { from_x: u8 },
    #[varnu(skip)]
    Hidden(u8),
    #[varnu(skip_serializing)]
    ReadOnly,
    #[varnu(skip_deserializing)]
    WriteOnly,
    #[varnu(bound = "u8: Copy")]
    Bounded(u8),
    #[varnu(bound(serialize = "u8: Copy", deserialize = "u8: Copy"))]
    BoundedEach(u8),
    #[varnu(bound(serialize = "u8: Copy"))]
    BoundedSerialize(u8),
    #[varnu(bound(deserialize = "u8: Copy"))]
    BoundedDeserialize(u8),
    #[varnu(with = "helpers")]
    Custom(u8),
    #[varnu(serialize_with = "helpers::serialize_u8", deserialize_with = "helpers::deserialize_u8")]
    CustomEach(u8),
    #[varnu(borrow)]
    Borrowed(Cow<'a, str>),
    #[varnu(borrow = "'a")]
    BorrowedNamed(Cow<'a, [u8]>),
    #[varnu(other)]
    Unknown,
}

#[derive(Serialize, Deserialize)]
#[varnu(tag = "type")]
pub enum Internal {
    A { x: u8 },
    B(Extra),
    C,
}

#[derive(Serialize, Deserialize)]
#[varnu(tag = "t", content = "c")]
pub enum Adjacent {
    A(u8),
    B { x: u8 },
    C,
}

#[derive(Serialize, Deserialize)]
#[varnu(untagged)]
pub enum Untagged {
    A(u8),
    B(String),
}

/// Identifier enums only deserialize.
#[derive(Deserialize)]
#[varnu(field_identifier, rename_all = "lowercase")]
pub enum FieldName {
    Alpha,
    Beta,
    #[varnu(other)]
    Rest,
}

#[derive(Deserialize)]
#[varnu(field_identifier)]
pub enum FieldOrName {
    Alpha,
    Named(String),
}

#[derive(Deserialize)]
#[varnu(variant_identifier)]
pub enum VariantName {
    First,
    Second,
}
