//! `#[derive(Deserialize)]` on every struct shape, read from the test
//! format's tokens: values from the struct form, the map form and
//! sequences, and the error texts word for word.
#![deny(warnings)]

use std::borrow::Cow;
use std::collections::BTreeMap;
use std::fmt::Debug;

use varnu::Deserialize;
use varnu_test::{assert_de_tokens, assert_de_tokens_error, Token};

/// Every token list deserializes to the value.
#[track_caller]
fn reads<'de, T>(value: T, forms: &[&'de [Token]])
where
    T: Deserialize<'de> + PartialEq + Debug,
{
    for tokens in forms {
        assert_de_tokens(&value, tokens);
    }
}

/// Every token list fails with its message.
#[track_caller]
fn fails<'de, T: Deserialize<'de>>(cases: &[(&'de [Token], &str)]) {
    for (tokens, message) in cases {
        assert_de_tokens_error::<T>(tokens, message);
    }
}

// ---------------------------------------------------------------------------
// Unit structs

#[derive(Deserialize, Debug, PartialEq)]
struct Unit;

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(rename = "Nothing")]
struct RenamedUnit;

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(expecting = "the void")]
struct ExpectingUnit;

#[derive(Deserialize, Debug, PartialEq)]
struct ConstUnit<const N: usize>;

#[test]
fn unit_structs() {
    reads(Unit, &[&[Token::UnitStruct { name: "Unit" }], &[Token::Unit]]);
    reads(RenamedUnit, &[&[Token::UnitStruct { name: "Nothing" }]]);
    reads(ExpectingUnit, &[&[Token::Unit]]);
    reads(ConstUnit::<3>, &[&[Token::UnitStruct { name: "ConstUnit" }]]);
    fails::<Unit>(&[
        (&[Token::U8(1)], "invalid type: integer `1`, expected unit struct Unit"),
        (
            &[Token::UnitStruct { name: "Other" }],
            "the code asked for `Unit`, but the tokens have UnitStruct { name: \"Other\" }",
        ),
    ]);
    fails::<RenamedUnit>(&[(&[Token::Bool(true)], "invalid type: boolean `true`, expected unit struct RenamedUnit")]);
    fails::<ExpectingUnit>(&[(&[Token::Str("x")], "invalid type: string \"x\", expected the void")]);
}

// ---------------------------------------------------------------------------
// Newtype and tuple structs

#[derive(Deserialize, Debug, PartialEq)]
struct Newtype(u32);

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(rename = "N")]
struct RenamedNewtype(String);

#[derive(Deserialize, Debug, PartialEq)]
struct Pair(i32, i32);

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(rename = "Couple")]
struct RenamedPair(i32, i32);

#[derive(Deserialize, Debug, PartialEq)]
struct EmptyTuple();

#[derive(Deserialize, Debug, PartialEq)]
struct SkipMiddle(u8, #[varnu(skip_deserializing)] u8, u8);

#[derive(Deserialize, Debug, PartialEq)]
struct TupleDefaults(u8, #[varnu(default)] u8, #[varnu(default = "seven")] u8);

fn seven() -> u8 {
    7
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(expecting = "two small numbers")]
struct ExpectingPair(u8, u8);

#[derive(Deserialize, Debug, PartialEq)]
struct GenericPair<A, B>(A, B);

#[derive(Deserialize, Debug, PartialEq)]
struct WithTuple(#[varnu(deserialize_with = "doubled")] u32, u32);

fn doubled<'de, D: varnu::Deserializer<'de>>(deserializer: D) -> Result<u32, D::Error> {
    u32::deserialize(deserializer).map(|v| v * 2)
}

#[test]
fn newtype_structs() {
    reads(
        Newtype(5),
        &[
            &[Token::NewtypeStruct { name: "Newtype" }, Token::U32(5)],
            &[Token::Seq { len: Some(1) }, Token::U32(5), Token::SeqEnd],
            &[Token::TupleStruct { name: "Newtype", len: 1 }, Token::U32(5), Token::TupleStructEnd],
        ],
    );
    reads(RenamedNewtype("a".to_string()), &[&[Token::NewtypeStruct { name: "N" }, Token::Str("a")]]);
    fails::<Newtype>(&[
        (
            &[Token::Seq { len: Some(0) }, Token::SeqEnd],
            "invalid length 0, expected tuple struct Newtype with 1 element",
        ),
        (&[Token::NewtypeStruct { name: "Newtype" }, Token::Str("x")], "invalid type: string \"x\", expected u32"),
        (&[Token::Bool(false)], "invalid type: boolean `false`, expected tuple struct Newtype"),
        (
            &[Token::NewtypeStruct { name: "Other" }, Token::U32(5)],
            "the code asked for `Newtype`, but the tokens have NewtypeStruct { name: \"Other\" }",
        ),
    ]);
}

#[test]
fn tuple_structs() {
    reads(
        Pair(1, 2),
        &[
            &[Token::TupleStruct { name: "Pair", len: 2 }, Token::I32(1), Token::I32(2), Token::TupleStructEnd],
            &[Token::Seq { len: Some(2) }, Token::I32(1), Token::I32(2), Token::SeqEnd],
            &[Token::Tuple { len: 2 }, Token::I32(1), Token::I32(2), Token::TupleEnd],
        ],
    );
    reads(
        RenamedPair(1, 2),
        &[&[Token::TupleStruct { name: "Couple", len: 2 }, Token::I32(1), Token::I32(2), Token::TupleStructEnd]],
    );
    reads(EmptyTuple(), &[&[Token::TupleStruct { name: "EmptyTuple", len: 0 }, Token::TupleStructEnd]]);
    reads(
        GenericPair(1u8, "x".to_string()),
        &[&[Token::Seq { len: None }, Token::U8(1), Token::Str("x"), Token::SeqEnd]],
    );
    reads(WithTuple(6, 3), &[&[Token::Seq { len: None }, Token::U32(3), Token::U32(3), Token::SeqEnd]]);
    fails::<Pair>(&[
        (
            &[Token::Seq { len: Some(1) }, Token::I32(1), Token::SeqEnd],
            "invalid length 1, expected tuple struct Pair with 2 elements",
        ),
        (&[Token::Seq { len: Some(0) }, Token::SeqEnd], "invalid length 0, expected tuple struct Pair with 2 elements"),
        (
            &[Token::TupleStruct { name: "Pair", len: 3 }, Token::I32(1)],
            "the code asked for length 2, but the tokens have TupleStruct { name: \"Pair\", len: 3 }",
        ),
        (&[Token::Map { len: None }, Token::MapEnd], "invalid type: map, expected tuple struct Pair"),
        (
            &[Token::Seq { len: None }, Token::I32(1), Token::Str("2"), Token::SeqEnd],
            "invalid type: string \"2\", expected i32",
        ),
    ]);
    // The messages name the type, the dispatch the renamed name.
    fails::<RenamedPair>(&[
        (
            &[Token::Seq { len: Some(1) }, Token::I32(1), Token::SeqEnd],
            "invalid length 1, expected tuple struct RenamedPair with 2 elements",
        ),
        (
            &[Token::TupleStruct { name: "RenamedPair", len: 2 }],
            "the code asked for `Couple`, but the tokens have TupleStruct { name: \"RenamedPair\", len: 2 }",
        ),
    ]);
    fails::<EmptyTuple>(&[(&[Token::Unit], "invalid type: unit value, expected tuple struct EmptyTuple")]);
    fails::<WithTuple>(&[(
        &[Token::Seq { len: None }, Token::U32(3), Token::SeqEnd],
        "invalid length 1, expected tuple struct WithTuple with 2 elements",
    )]);
}

#[test]
fn tuple_structs_with_skipped_and_default_fields() {
    // The length asked for and the one in the message count the fields read.
    reads(
        SkipMiddle(1, 0, 3),
        &[&[Token::TupleStruct { name: "SkipMiddle", len: 2 }, Token::U8(1), Token::U8(3), Token::TupleStructEnd]],
    );
    fails::<SkipMiddle>(&[
        (
            &[Token::Seq { len: None }, Token::U8(1), Token::SeqEnd],
            "invalid length 1, expected tuple struct SkipMiddle with 2 elements",
        ),
        (
            &[Token::TupleStruct { name: "SkipMiddle", len: 3 }],
            "the code asked for length 2, but the tokens have TupleStruct { name: \"SkipMiddle\", len: 3 }",
        ),
    ]);
    reads(
        TupleDefaults(1, 0, 7),
        &[
            &[Token::Seq { len: None }, Token::U8(1), Token::SeqEnd],
            &[Token::Seq { len: None }, Token::U8(1), Token::U8(0), Token::SeqEnd],
        ],
    );
    reads(
        TupleDefaults(1, 2, 3),
        &[&[Token::Seq { len: None }, Token::U8(1), Token::U8(2), Token::U8(3), Token::SeqEnd]],
    );
    fails::<TupleDefaults>(&[(
        &[Token::Seq { len: None }, Token::SeqEnd],
        "invalid length 0, expected tuple struct TupleDefaults with 3 elements",
    )]);
    // A custom `expecting` text is also the whole length message.
    fails::<ExpectingPair>(&[
        (&[Token::Seq { len: None }, Token::U8(1), Token::SeqEnd], "invalid length 1, expected two small numbers"),
        (&[Token::Str("x")], "invalid type: string \"x\", expected two small numbers"),
    ]);
}

// A newtype whose one field is skipped reads no content: whatever stands
// there is dropped and the field takes its default.
#[derive(Deserialize, Debug, PartialEq)]
struct SkippedNewtype<T: Default>(#[varnu(skip_deserializing)] T);

#[test]
fn newtype_struct_with_its_field_skipped() {
    reads(
        SkippedNewtype(0u8),
        &[
            &[Token::NewtypeStruct { name: "SkippedNewtype" }, Token::U32(5)],
            &[Token::NewtypeStruct { name: "SkippedNewtype" }, Token::Str("anything")],
            &[Token::TupleStruct { name: "SkippedNewtype", len: 0 }, Token::TupleStructEnd],
        ],
    );
}

// ---------------------------------------------------------------------------
// Braced structs: struct form, map form, sequences

#[derive(Deserialize, Debug, PartialEq)]
struct Point {
    x: i32,
    y: i32,
}

const POINT_STRUCT: &[Token] = &[
    Token::Struct { name: "Point", len: 2 },
    Token::Str("x"),
    Token::I32(1),
    Token::Str("y"),
    Token::I32(2),
    Token::StructEnd,
];

#[test]
fn braced_struct_from_every_form() {
    reads(
        Point { x: 1, y: 2 },
        &[
            POINT_STRUCT,
            // Any order, any string kind, the field's index as the key.
            &[
                Token::Map { len: Some(2) },
                Token::Str("y"),
                Token::I32(2),
                Token::Str("x"),
                Token::I32(1),
                Token::MapEnd,
            ],
            &[
                Token::Map { len: None },
                Token::BorrowedStr("x"),
                Token::I32(1),
                Token::String("y"),
                Token::I32(2),
                Token::MapEnd,
            ],
            &[
                Token::Map { len: None },
                Token::Bytes(b"x"),
                Token::I32(1),
                Token::ByteBuf(b"y"),
                Token::I32(2),
                Token::MapEnd,
            ],
            &[Token::Map { len: None }, Token::U64(1), Token::I32(2), Token::U8(0), Token::I32(1), Token::MapEnd],
            &[Token::Seq { len: Some(2) }, Token::I32(1), Token::I32(2), Token::SeqEnd],
            // Unknown keys are skipped, whatever their value.
            &[
                Token::Map { len: None },
                Token::Str("z"),
                Token::Seq { len: None },
                Token::U8(1),
                Token::SeqEnd,
                Token::U64(7),
                Token::Unit,
                Token::Bytes(b"\xff"),
                Token::Bool(true),
                Token::Str("x"),
                Token::I32(1),
                Token::Str("y"),
                Token::I32(2),
                Token::MapEnd,
            ],
        ],
    );
}

#[test]
fn braced_struct_errors() {
    fails::<Point>(&[
        (&[Token::Map { len: None }, Token::Str("x"), Token::I32(1), Token::MapEnd], "missing field `y`"),
        (&[Token::Struct { name: "Point", len: 0 }, Token::StructEnd], "missing field `x`"),
        (
            &[Token::Map { len: None }, Token::Str("x"), Token::I32(1), Token::Str("x"), Token::I32(3), Token::MapEnd],
            "duplicate field `x`",
        ),
        (
            &[Token::Map { len: None }, Token::U8(0), Token::I32(1), Token::Str("x"), Token::I32(3), Token::MapEnd],
            "duplicate field `x`",
        ),
        (
            &[Token::Seq { len: None }, Token::I32(1), Token::SeqEnd],
            "invalid length 1, expected struct Point with 2 elements",
        ),
        (&[Token::I32(1)], "invalid type: integer `1`, expected struct Point"),
        (
            &[Token::Map { len: None }, Token::Str("x"), Token::Str("1"), Token::MapEnd],
            "invalid type: string \"1\", expected i32",
        ),
        (
            &[Token::Map { len: None }, Token::Bool(true), Token::I32(1), Token::MapEnd],
            "invalid type: boolean `true`, expected field identifier",
        ),
        (
            &[Token::Struct { name: "Dot", len: 0 }],
            "the code asked for `Point`, but the tokens have Struct { name: \"Dot\", len: 0 }",
        ),
    ]);
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(deny_unknown_fields)]
struct Strict {
    a: u8,
    #[varnu(skip_deserializing)]
    skipped: u8,
    b: u8,
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(deny_unknown_fields)]
struct StrictEmpty {}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(deny_unknown_fields)]
struct StrictAllSkipped {
    #[varnu(skip_deserializing)]
    a: u8,
}

#[derive(Deserialize, Debug, PartialEq)]
struct AllSkipped {
    #[varnu(skip_deserializing)]
    a: u8,
}

#[test]
fn unknown_fields() {
    reads(
        Strict { a: 1, skipped: 0, b: 2 },
        &[&[Token::Map { len: None }, Token::Str("b"), Token::U8(2), Token::Str("a"), Token::U8(1), Token::MapEnd]],
    );
    // Indices count the fields read: `b` is 1.
    reads(
        Strict { a: 1, skipped: 0, b: 2 },
        &[&[Token::Map { len: None }, Token::U64(1), Token::U8(2), Token::U64(0), Token::U8(1), Token::MapEnd]],
    );
    fails::<Strict>(&[
        (
            &[Token::Map { len: None }, Token::Str("skipped"), Token::U8(1), Token::MapEnd],
            "unknown field `skipped`, expected `a` or `b`",
        ),
        (
            &[Token::Map { len: None }, Token::Bytes(b"c\xff"), Token::U8(1), Token::MapEnd],
            "unknown field `c\u{fffd}`, expected `a` or `b`",
        ),
        (
            &[Token::Map { len: None }, Token::U64(2), Token::U8(1), Token::MapEnd],
            "invalid value: integer `2`, expected field index 0 <= i < 2",
        ),
        (
            &[Token::Seq { len: None }, Token::U8(1), Token::SeqEnd],
            "invalid length 1, expected struct Strict with 2 elements",
        ),
    ]);
    reads(StrictEmpty {}, &[&[Token::Map { len: None }, Token::MapEnd], &[Token::Seq { len: None }, Token::SeqEnd]]);
    fails::<StrictEmpty>(&[(
        &[Token::Map { len: None }, Token::Str("a"), Token::U8(1), Token::MapEnd],
        "unknown field `a`, there are no fields",
    )]);
    reads(StrictAllSkipped { a: 0 }, &[&[Token::Struct { name: "StrictAllSkipped", len: 0 }, Token::StructEnd]]);
    fails::<StrictAllSkipped>(&[(
        &[Token::Map { len: None }, Token::Str("a"), Token::U8(1), Token::MapEnd],
        "unknown field `a`, there are no fields",
    )]);
    reads(
        AllSkipped { a: 0 },
        &[&[Token::Map { len: None }, Token::Str("a"), Token::U8(1), Token::Str("b"), Token::Unit, Token::MapEnd]],
    );
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(rename = "Renamed", rename_all = "camelCase")]
struct Names {
    first_name: String,
    #[varnu(rename = "id")]
    user_id: u32,
    #[varnu(alias = "uid", alias = "key")]
    other_id: u32,
    #[varnu(rename(deserialize = "in"))]
    r#in: u8,
}

#[test]
fn renamed_fields_and_aliases() {
    let value = Names { first_name: "a".to_string(), user_id: 1, other_id: 2, r#in: 3 };
    reads(
        value,
        &[
            &[
                Token::Struct { name: "Renamed", len: 4 },
                Token::Str("firstName"),
                Token::Str("a"),
                Token::Str("id"),
                Token::U32(1),
                Token::Str("otherId"),
                Token::U32(2),
                Token::Str("in"),
                Token::U8(3),
                Token::StructEnd,
            ],
            &[
                Token::Map { len: None },
                Token::Str("firstName"),
                Token::Str("a"),
                Token::Str("id"),
                Token::U32(1),
                Token::Bytes(b"key"),
                Token::U32(2),
                Token::Str("in"),
                Token::U8(3),
                Token::MapEnd,
            ],
        ],
    );
    fails::<Names>(&[
        // The duplicate names the field, not the alias the key used.
        (
            &[
                Token::Map { len: None },
                Token::Str("uid"),
                Token::U32(2),
                Token::Str("otherId"),
                Token::U32(2),
                Token::MapEnd,
            ],
            "duplicate field `otherId`",
        ),
        (&[Token::Map { len: None }, Token::Str("firstName"), Token::Str("a"), Token::MapEnd], "missing field `id`"),
        (
            &[Token::Seq { len: None }, Token::Str("a"), Token::SeqEnd],
            "invalid length 1, expected struct Names with 4 elements",
        ),
    ]);
}

// ---------------------------------------------------------------------------
// Missing fields: defaults, skipped fields, custom functions

#[derive(Deserialize, Debug, PartialEq)]
struct FieldDefaults {
    plain: u8,
    #[varnu(default)]
    by_default: u8,
    #[varnu(default = "seven")]
    by_function: u8,
    maybe: Option<u8>,
    #[varnu(skip_deserializing)]
    skipped: String,
    #[varnu(skip_deserializing, default = "seven")]
    skipped_function: u8,
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(default)]
struct ContainerDefault {
    a: u8,
    #[varnu(default = "seven")]
    own: u8,
    #[varnu(skip_deserializing)]
    skipped: u8,
}

impl Default for ContainerDefault {
    fn default() -> Self {
        ContainerDefault { a: 1, own: 2, skipped: 3 }
    }
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(default = "ContainerFunction::make")]
struct ContainerFunction {
    a: u8,
    b: String,
}

impl ContainerFunction {
    fn make() -> Self {
        ContainerFunction { a: 4, b: "four".to_string() }
    }
}

#[derive(Deserialize, Debug, PartialEq)]
struct CustomFields {
    #[varnu(deserialize_with = "doubled")]
    twice: u32,
    #[varnu(deserialize_with = "doubled", default)]
    twice_or_zero: u32,
    #[varnu(with = "as_text")]
    text: u32,
}

mod as_text {
    pub fn deserialize<'de, D: varnu::Deserializer<'de>>(deserializer: D) -> Result<u32, D::Error> {
        let text = <String as varnu::Deserialize>::deserialize(deserializer)?;
        text.parse().map_err(|_| <D::Error as varnu::de::Error>::custom(format_args!("not a number: {}", text)))
    }
}

#[test]
fn missing_fields() {
    let value = FieldDefaults {
        plain: 1,
        by_default: 0,
        by_function: 7,
        maybe: None,
        skipped: String::new(),
        skipped_function: 7,
    };
    reads(
        value,
        &[
            &[Token::Map { len: None }, Token::Str("plain"), Token::U8(1), Token::MapEnd],
            // Skipped fields are unknown keys; a sequence reads the others.
            &[
                Token::Map { len: None },
                Token::Str("skipped"),
                Token::Str("x"),
                Token::Str("plain"),
                Token::U8(1),
                Token::MapEnd,
            ],
            &[Token::Seq { len: None }, Token::U8(1), Token::U8(0), Token::U8(7), Token::None, Token::SeqEnd],
        ],
    );
    fails::<FieldDefaults>(&[
        (&[Token::Map { len: None }, Token::MapEnd], "missing field `plain`"),
        (&[Token::Seq { len: None }, Token::SeqEnd], "invalid length 0, expected struct FieldDefaults with 4 elements"),
    ]);
    // A short sequence: `maybe` has no default of its own.
    fails::<FieldDefaults>(&[(
        &[Token::Seq { len: None }, Token::U8(1), Token::U8(0), Token::U8(7), Token::SeqEnd],
        "invalid length 3, expected struct FieldDefaults with 4 elements",
    )]);

    reads(
        ContainerDefault { a: 1, own: 7, skipped: 3 },
        &[
            &[Token::Map { len: None }, Token::MapEnd],
            &[Token::Seq { len: None }, Token::U8(1), Token::U8(7), Token::SeqEnd],
        ],
    );
    reads(
        ContainerDefault { a: 9, own: 8, skipped: 3 },
        &[&[Token::Map { len: None }, Token::Str("own"), Token::U8(8), Token::Str("a"), Token::U8(9), Token::MapEnd]],
    );
    // A field missing from a short sequence does not take the container's default.
    fails::<ContainerDefault>(&[(
        &[Token::Seq { len: None }, Token::SeqEnd],
        "invalid length 0, expected struct ContainerDefault with 2 elements",
    )]);
    reads(
        ContainerFunction { a: 4, b: "x".to_string() },
        &[&[Token::Map { len: None }, Token::Str("b"), Token::Str("x"), Token::MapEnd]],
    );

    reads(
        CustomFields { twice: 6, twice_or_zero: 0, text: 12 },
        &[
            &[
                Token::Map { len: None },
                Token::Str("text"),
                Token::Str("12"),
                Token::Str("twice"),
                Token::U32(3),
                Token::MapEnd,
            ],
            &[Token::Seq { len: None }, Token::U32(3), Token::U32(0), Token::Str("12"), Token::SeqEnd],
        ],
    );
    reads(
        CustomFields { twice: 6, twice_or_zero: 10, text: 12 },
        &[&[
            Token::Map { len: None },
            Token::Str("twice_or_zero"),
            Token::U32(5),
            Token::Str("text"),
            Token::Str("12"),
            Token::Str("twice"),
            Token::U32(3),
            Token::MapEnd,
        ]],
    );
    fails::<CustomFields>(&[
        // A field with its own function fails directly, without the framework's missing-field hook.
        (&[Token::Map { len: None }, Token::Str("text"), Token::Str("1"), Token::MapEnd], "missing field `twice`"),
        (&[Token::Map { len: None }, Token::Str("text"), Token::Str("one"), Token::MapEnd], "not a number: one"),
        (&[Token::Seq { len: None }, Token::U32(1), Token::U32(1), Token::Str("x"), Token::SeqEnd], "not a number: x"),
        (
            &[
                Token::Map { len: None },
                Token::Str("twice"),
                Token::U32(1),
                Token::Str("twice"),
                Token::U32(1),
                Token::MapEnd,
            ],
            "duplicate field `twice`",
        ),
    ]);
}

// ---------------------------------------------------------------------------
// Flattening

#[derive(Deserialize, Debug, PartialEq)]
struct Outer {
    id: u8,
    #[varnu(flatten)]
    inner: Inner,
    #[varnu(flatten)]
    rest: BTreeMap<String, u8>,
}

#[derive(Deserialize, Debug, PartialEq)]
struct Inner {
    a: u8,
    b: u8,
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(deny_unknown_fields)]
struct StrictOuter {
    id: u8,
    #[varnu(flatten)]
    inner: Inner,
}

#[derive(Deserialize, Debug, PartialEq)]
struct FlattenOnly {
    #[varnu(flatten)]
    rest: BTreeMap<String, u8>,
    #[varnu(skip_deserializing)]
    skipped: u8,
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(deny_unknown_fields)]
struct StrictSkippedFlatten {
    #[varnu(flatten, skip_deserializing)]
    rest: BTreeMap<String, u8>,
}

fn outer_value() -> Outer {
    let mut rest = BTreeMap::new();
    rest.insert("c".to_string(), 3);
    Outer { id: 1, inner: Inner { a: 10, b: 20 }, rest }
}

#[test]
fn flattened_fields() {
    reads(
        outer_value(),
        &[&[
            Token::Map { len: None },
            Token::Str("a"),
            Token::U8(10),
            Token::Str("id"),
            Token::U8(1),
            Token::Str("c"),
            Token::U8(3),
            Token::Str("b"),
            Token::U8(20),
            Token::MapEnd,
        ]],
    );
    // Entries the first flattened field claims are not seen by the second.
    fails::<Outer>(&[
        (
            &[Token::Map { len: None }, Token::Str("id"), Token::U8(1), Token::Str("a"), Token::U8(1), Token::MapEnd],
            "missing field `b`",
        ),
        (
            &[Token::Map { len: None }, Token::Str("a"), Token::U8(1), Token::Str("b"), Token::U8(1), Token::MapEnd],
            "missing field `id`",
        ),
        (
            &[Token::Map { len: None }, Token::Str("id"), Token::U8(1), Token::Str("id"), Token::U8(1), Token::MapEnd],
            "duplicate field `id`",
        ),
        (&[Token::Seq { len: None }, Token::U8(1), Token::SeqEnd], "invalid type: sequence, expected struct Outer"),
        (&[Token::Struct { name: "Outer", len: 0 }, Token::StructEnd], "missing field `id`"),
    ]);
    reads(
        StrictOuter { id: 1, inner: Inner { a: 2, b: 3 } },
        &[&[
            Token::Map { len: None },
            Token::Str("b"),
            Token::U8(3),
            Token::Str("id"),
            Token::U8(1),
            Token::Str("a"),
            Token::U8(2),
            Token::MapEnd,
        ]],
    );
    fails::<StrictOuter>(&[
        (
            &[
                Token::Map { len: None },
                Token::Str("z"),
                Token::U8(0),
                Token::Str("b"),
                Token::U8(3),
                Token::Str("id"),
                Token::U8(1),
                Token::Str("a"),
                Token::U8(2),
                Token::MapEnd,
            ],
            "unknown field `z`",
        ),
        (
            &[
                Token::Map { len: None },
                Token::U8(9),
                Token::U8(0),
                Token::Str("b"),
                Token::U8(3),
                Token::Str("id"),
                Token::U8(1),
                Token::Str("a"),
                Token::U8(2),
                Token::MapEnd,
            ],
            "unexpected map key",
        ),
    ]);
    // Every key goes to the flattened map, integers too.
    let mut rest = BTreeMap::new();
    rest.insert("skipped".to_string(), 1);
    reads(
        FlattenOnly { rest, skipped: 0 },
        &[&[Token::Map { len: None }, Token::Str("skipped"), Token::U8(1), Token::MapEnd]],
    );
    reads(StrictSkippedFlatten { rest: BTreeMap::new() }, &[&[Token::Map { len: None }, Token::MapEnd]]);
    fails::<StrictSkippedFlatten>(&[(
        &[Token::Map { len: None }, Token::Str("x"), Token::U8(1), Token::MapEnd],
        "unknown field `x`",
    )]);
}

// ---------------------------------------------------------------------------
// Borrowing

#[derive(Deserialize, Debug, PartialEq)]
struct Borrowed<'a, 'b> {
    text: &'a str,
    bytes: &'b [u8],
    maybe: Option<&'a str>,
    #[varnu(borrow)]
    cow: Cow<'b, str>,
    #[varnu(borrow)]
    cow_bytes: Cow<'a, [u8]>,
    owned: Cow<'a, str>,
}

#[derive(Deserialize, Debug, PartialEq)]
struct BorrowSome<'a, 'b> {
    #[varnu(borrow = "'a")]
    first: Wrapper<'a, 'b>,
}

#[derive(Deserialize, Debug, PartialEq)]
struct Wrapper<'a, 'b> {
    a: &'a str,
    #[varnu(skip_deserializing)]
    b: Option<&'b str>,
}

#[derive(Deserialize, Debug, PartialEq)]
struct BorrowStatic<'de> {
    #[varnu(borrow)]
    name: &'static str,
    #[varnu(skip_deserializing)]
    other: Option<&'de str>,
}

#[derive(Deserialize, Debug, PartialEq)]
struct BorrowedTuple<'a>(&'a str, u8);

#[test]
fn borrowed_fields() {
    let cow: Cow<str> = Cow::Borrowed("c");
    let value = Borrowed {
        text: "t",
        bytes: b"b",
        maybe: Some("m"),
        cow,
        cow_bytes: Cow::Borrowed(b"cb"),
        owned: Cow::Owned("o".to_string()),
    };
    let tokens = [
        Token::Map { len: None },
        Token::Str("text"),
        Token::BorrowedStr("t"),
        Token::Str("bytes"),
        Token::BorrowedBytes(b"b"),
        Token::Str("maybe"),
        Token::Some,
        Token::BorrowedStr("m"),
        Token::Str("cow"),
        Token::BorrowedStr("c"),
        Token::Str("cow_bytes"),
        Token::BorrowedBytes(b"cb"),
        Token::Str("owned"),
        Token::BorrowedStr("o"),
        Token::MapEnd,
    ];
    let read = Borrowed::deserialize(&mut varnu_test::Deserializer::new(&tokens)).unwrap();
    assert_eq!(read, value);
    assert!(matches!(read.cow, Cow::Borrowed(_)), "a borrowed Cow stays borrowed");
    assert!(matches!(read.cow_bytes, Cow::Borrowed(_)));
    assert!(matches!(read.owned, Cow::Owned(_)), "a Cow without borrow is a copy");
    fails::<Borrowed>(&[(
        &[Token::Map { len: None }, Token::Str("text"), Token::Str("t"), Token::MapEnd],
        "invalid type: string \"t\", expected a borrowed string",
    )]);
    reads(
        BorrowSome { first: Wrapper { a: "a", b: None } },
        &[&[
            Token::Map { len: None },
            Token::Str("first"),
            Token::Map { len: None },
            Token::Str("a"),
            Token::BorrowedStr("a"),
            Token::MapEnd,
            Token::MapEnd,
        ]],
    );
    reads(
        BorrowStatic { name: "n", other: None },
        &[&[Token::Map { len: None }, Token::Str("name"), Token::BorrowedStr("n"), Token::MapEnd]],
    );
    reads(
        BorrowedTuple("x", 1),
        &[&[
            Token::TupleStruct { name: "BorrowedTuple", len: 2 },
            Token::BorrowedStr("x"),
            Token::U8(1),
            Token::TupleStructEnd,
        ]],
    );
}

// A value borrowing 'static can be read from tokens that live that long only.
fn read_static(tokens: &'static [Token]) -> BorrowStatic<'static> {
    BorrowStatic::deserialize(&mut varnu_test::Deserializer::new(tokens)).unwrap()
}

#[test]
fn static_borrow_reads_from_static_input() {
    static TOKENS: [Token; 4] = [Token::Map { len: None }, Token::Str("name"), Token::BorrowedStr("s"), Token::MapEnd];
    assert_eq!(read_static(&TOKENS).name, "s");
}

// ---------------------------------------------------------------------------
// Generics and bounds

trait Family {
    type Member;
}

struct Bytes;

impl Family for Bytes {
    type Member = u8;
}

#[derive(Deserialize, Debug, PartialEq)]
struct Generic<'a, T, U = u8, const N: usize = 2>
where
    T: Clone,
{
    items: Vec<T>,
    array: [U; N],
    text: &'a str,
    #[varnu(skip_deserializing)]
    unread: std::marker::PhantomData<fn() -> T>,
}

#[derive(Deserialize, Debug, PartialEq)]
struct Associated<F: Family>
where
    F::Member: Debug + PartialEq,
{
    member: F::Member,
    #[varnu(skip_deserializing)]
    family: std::marker::PhantomData<F>,
}

impl Debug for Bytes {
    fn fmt(&self, f: &mut std::fmt::Formatter) -> std::fmt::Result {
        f.write_str("Bytes")
    }
}

impl PartialEq for Bytes {
    fn eq(&self, _: &Bytes) -> bool {
        true
    }
}

// A field default of a type parameter needs `T: Default` as well.
#[derive(Deserialize, Debug, PartialEq)]
struct DefaultParam<T> {
    #[varnu(default)]
    value: T,
}

// With a container `bound`, nothing is inferred.
#[derive(Deserialize, Debug, PartialEq)]
#[varnu(bound(deserialize = "T: varnu::Deserialize<'de> + Copy"))]
struct ContainerBound<T> {
    value: T,
}

// A field `bound` replaces that field's inferred bound.
#[derive(Deserialize, Debug, PartialEq)]
struct FieldBound<T, U> {
    #[varnu(bound = "T: std::str::FromStr", deserialize_with = "parse_text")]
    parsed: T,
    plain: U,
}

fn parse_text<'de, D, T>(deserializer: D) -> Result<T, D::Error>
where
    D: varnu::Deserializer<'de>,
    T: std::str::FromStr,
{
    let text = String::deserialize(deserializer)?;
    text.parse().map_err(|_| <D::Error as varnu::de::Error>::custom("unparsable"))
}

// `T` is only marked: no bound is needed for it.
#[derive(Deserialize, Debug, PartialEq)]
struct Marked<T> {
    marker: std::marker::PhantomData<T>,
    count: u8,
}

struct NoTraits;

#[test]
fn generic_structs() {
    reads(
        Generic::<u8> { items: vec![1], array: [2, 3], text: "t", unread: std::marker::PhantomData },
        &[&[
            Token::Map { len: None },
            Token::Str("items"),
            Token::Seq { len: None },
            Token::U8(1),
            Token::SeqEnd,
            Token::Str("array"),
            Token::Tuple { len: 2 },
            Token::U8(2),
            Token::U8(3),
            Token::TupleEnd,
            Token::Str("text"),
            Token::BorrowedStr("t"),
            Token::MapEnd,
        ]],
    );
    reads(
        Associated::<Bytes> { member: 4, family: std::marker::PhantomData },
        &[&[Token::Map { len: None }, Token::Str("member"), Token::U8(4), Token::MapEnd]],
    );
    reads(DefaultParam { value: 0u16 }, &[&[Token::Map { len: None }, Token::MapEnd]]);
    reads(
        ContainerBound { value: 'c' },
        &[&[Token::Map { len: None }, Token::Str("value"), Token::Char('c'), Token::MapEnd]],
    );
    reads(
        FieldBound { parsed: 12u64, plain: true },
        &[&[Token::Seq { len: None }, Token::Str("12"), Token::Bool(true), Token::SeqEnd]],
    );
    reads(
        Marked::<NoTraits> { marker: std::marker::PhantomData, count: 1 },
        &[&[
            Token::Map { len: None },
            Token::Str("marker"),
            Token::Unit,
            Token::Str("count"),
            Token::U8(1),
            Token::MapEnd,
        ]],
    );
}

impl Debug for NoTraits {
    fn fmt(&self, f: &mut std::fmt::Formatter) -> std::fmt::Result {
        f.write_str("NoTraits")
    }
}

impl PartialEq for NoTraits {
    fn eq(&self, _: &NoTraits) -> bool {
        true
    }
}

// ---------------------------------------------------------------------------
// Remote types

mod other {
    #[derive(Debug, PartialEq, Default)]
    pub struct Conf {
        pub a: u32,
        pub b: u32,
    }

    #[derive(Debug, PartialEq)]
    pub struct Pair<T> {
        a: T,
        b: u8,
    }

    impl<T> Pair<T> {
        pub fn new(a: T, b: u8) -> Self {
            Pair { a, b }
        }
        #[allow(dead_code)] // the getters are for the Serialize half
        pub fn a(&self) -> &T {
            &self.a
        }
        #[allow(dead_code)]
        pub fn b(&self) -> &u8 {
            &self.b
        }
    }

    #[derive(Debug, PartialEq)]
    pub struct Secret(u32);

    impl Secret {
        pub fn new(v: u32) -> Self {
            Secret(v)
        }
        #[allow(dead_code)] // the getters are for the Serialize half
        pub fn v(&self) -> &u32 {
            &self.0
        }
    }

    #[derive(Debug, PartialEq)]
    pub struct Point3(pub i8, pub i8, pub i8);

    // Generic and const-generic remote types with private fields.
    #[derive(Debug, PartialEq)]
    pub struct Wrap<T>(T);

    impl<T> Wrap<T> {
        pub fn new(v: T) -> Self {
            Wrap(v)
        }
        #[allow(dead_code)] // the getter is for the Serialize half
        pub fn get(&self) -> &T {
            &self.0
        }
    }

    #[derive(Debug, PartialEq)]
    pub struct Window<const N: usize> {
        len: u8,
    }

    impl<const N: usize> Window<N> {
        pub fn new(len: u8) -> Self {
            Window { len }
        }
        #[allow(dead_code)] // the getter is for the Serialize half
        pub fn size(&self) -> &u8 {
            &self.len
        }
    }

    #[derive(Debug, PartialEq)]
    pub struct Marker;
}

#[derive(Deserialize)]
#[varnu(remote = "other::Conf")]
struct ConfDef {
    a: u32,
    b: u32,
}

#[derive(Deserialize)]
#[varnu(remote = "other::Conf", default)]
struct ConfDefaultDef {
    a: u32,
    b: u32,
}

#[derive(Deserialize)]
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

#[derive(Deserialize)]
#[varnu(remote = "other::Secret")]
struct SecretDef(#[varnu(getter = "other::Secret::v")] u32);

impl From<SecretDef> for other::Secret {
    fn from(def: SecretDef) -> Self {
        other::Secret::new(def.0)
    }
}

#[derive(Deserialize)]
#[varnu(remote = "other::Secret", transparent)]
struct TransparentSecretDef {
    #[varnu(getter = "other::Secret::v")]
    v: u32,
}

impl From<TransparentSecretDef> for other::Secret {
    fn from(def: TransparentSecretDef) -> Self {
        other::Secret::new(def.v)
    }
}

#[derive(Deserialize)]
#[varnu(remote = "other::Point3")]
struct Point3Def(i8, i8, i8);

// Read through getters, a mirror converts into the remote type with the
// remote type's arguments: `Into::<other::Wrap<T>>`.
#[derive(Deserialize)]
#[varnu(remote = "other::Wrap")]
struct WrapDef<T>(#[varnu(getter = "other::Wrap::get")] T);

impl<T> From<WrapDef<T>> for other::Wrap<T> {
    fn from(def: WrapDef<T>) -> Self {
        other::Wrap::new(def.0)
    }
}

#[derive(Deserialize)]
#[varnu(remote = "other::Window")]
struct WindowDef<const N: usize> {
    #[varnu(getter = "other::Window::size")]
    len: u8,
}

impl<const N: usize> From<WindowDef<N>> for other::Window<N> {
    fn from(def: WindowDef<N>) -> Self {
        other::Window::new(def.len)
    }
}

#[derive(Deserialize)]
#[varnu(remote = "other::Marker")]
pub struct MarkerDef;

// A local type holding remote ones, read through their mirrors.
#[derive(Deserialize, Debug, PartialEq)]
struct HasRemotes {
    #[varnu(with = "ConfDef")]
    conf: other::Conf,
    #[varnu(with = "PairDef")]
    pair: other::Pair<String>,
    #[varnu(deserialize_with = "SecretDef::deserialize")]
    secret: other::Secret,
    #[varnu(with = "Point3Def")]
    point: other::Point3,
    #[varnu(with = "MarkerDef")]
    marker: other::Marker,
}

#[test]
fn remote_types() {
    let tokens = [
        Token::Map { len: None },
        Token::Str("conf"),
        Token::Struct { name: "ConfDef", len: 2 },
        Token::Str("a"),
        Token::U32(1),
        Token::Str("b"),
        Token::U32(2),
        Token::StructEnd,
        Token::Str("pair"),
        Token::Seq { len: None },
        Token::Str("p"),
        Token::U8(3),
        Token::SeqEnd,
        Token::Str("secret"),
        Token::NewtypeStruct { name: "SecretDef" },
        Token::U32(4),
        Token::Str("point"),
        Token::TupleStruct { name: "Point3Def", len: 3 },
        Token::I8(5),
        Token::I8(6),
        Token::I8(7),
        Token::TupleStructEnd,
        Token::Str("marker"),
        Token::UnitStruct { name: "MarkerDef" },
        Token::MapEnd,
    ];
    let expected = HasRemotes {
        conf: other::Conf { a: 1, b: 2 },
        pair: other::Pair::new("p".to_string(), 3),
        secret: other::Secret::new(4),
        point: other::Point3(5, 6, 7),
        marker: other::Marker,
    };
    assert_de_tokens(&expected, &tokens);

    let mut de =
        varnu_test::Deserializer::new(&[Token::Map { len: None }, Token::Str("a"), Token::U32(1), Token::MapEnd]);
    assert_eq!(ConfDefaultDef::deserialize(&mut de).unwrap(), other::Conf { a: 1, b: 0 });
    let mut de =
        varnu_test::Deserializer::new(&[Token::Map { len: None }, Token::Str("b"), Token::U32(1), Token::MapEnd]);
    assert_eq!(ConfDef::deserialize(&mut de).unwrap_err().message(), "missing field `a`");
    let mut de = varnu_test::Deserializer::new(&[
        Token::Map { len: None },
        Token::Str("a"),
        Token::U8(1),
        Token::Str("b"),
        Token::U8(2),
        Token::MapEnd,
    ]);
    assert_eq!(PairDef::<u8>::deserialize(&mut de).unwrap(), other::Pair::new(1, 2));
    let mut de = varnu_test::Deserializer::new(&[Token::U32(8)]);
    assert_eq!(TransparentSecretDef::deserialize(&mut de).unwrap(), other::Secret::new(8));

    // Generic and const-generic remote types through getters, from every form.
    for tokens in [
        &[Token::NewtypeStruct { name: "WrapDef" }, Token::U16(9)][..],
        &[Token::Seq { len: None }, Token::U16(9), Token::SeqEnd],
    ] {
        let mut de = varnu_test::Deserializer::new(tokens);
        assert_eq!(WrapDef::<u16>::deserialize(&mut de).unwrap(), other::Wrap::new(9));
    }
    for tokens in [
        &[Token::Map { len: None }, Token::Str("len"), Token::U8(4), Token::MapEnd][..],
        &[Token::Seq { len: None }, Token::U8(4), Token::SeqEnd],
    ] {
        let mut de = varnu_test::Deserializer::new(tokens);
        assert_eq!(WindowDef::<3>::deserialize(&mut de).unwrap(), other::Window::<3>::new(4));
    }
}

// ---------------------------------------------------------------------------
// Conversions

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(transparent)]
struct Meters(f64);

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(transparent)]
struct Labelled<T> {
    value: T,
    #[varnu(skip_deserializing)]
    marker: std::marker::PhantomData<T>,
    #[varnu(skip_deserializing, default = "seven")]
    seven: u8,
    #[varnu(skip_deserializing)]
    zero: u8,
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(transparent, default)]
struct TransparentDefault {
    value: u32,
    #[varnu(skip_deserializing)]
    extra: u8,
}

impl Default for TransparentDefault {
    fn default() -> Self {
        TransparentDefault { value: 0, extra: 42 }
    }
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(transparent)]
struct TransparentWith(#[varnu(deserialize_with = "doubled")] u32);

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(transparent)]
struct TransparentBorrow<'a> {
    text: &'a str,
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(from = "u8")]
struct FromByte {
    doubled: u16,
}

impl From<u8> for FromByte {
    fn from(v: u8) -> Self {
        FromByte { doubled: u16::from(v) * 2 }
    }
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(try_from = "i64")]
struct Even(i64);

impl TryFrom<i64> for Even {
    type Error = String;
    fn try_from(v: i64) -> Result<Self, String> {
        if v % 2 == 0 {
            Ok(Even(v))
        } else {
            Err(format!("{} is odd", v))
        }
    }
}

#[test]
fn conversions() {
    reads(Meters(1.5), &[&[Token::F64(1.5)]]);
    fails::<Meters>(&[(&[Token::Str("x")], "invalid type: string \"x\", expected f64")]);
    reads(Labelled { value: 'v', marker: std::marker::PhantomData, seven: 7, zero: 0 }, &[&[Token::Char('v')]]);
    reads(TransparentDefault { value: 5, extra: 42 }, &[&[Token::U32(5)]]);
    reads(TransparentWith(8), &[&[Token::U32(4)]]);
    reads(TransparentBorrow { text: "b" }, &[&[Token::BorrowedStr("b")]]);
    reads(FromByte { doubled: 6 }, &[&[Token::U8(3)]]);
    fails::<FromByte>(&[(&[Token::Map { len: None }, Token::MapEnd], "invalid type: map, expected u8")]);
    reads(Even(4), &[&[Token::I64(4)]]);
    fails::<Even>(&[(&[Token::I64(3)], "3 is odd"), (&[Token::Str("4")], "invalid type: string \"4\", expected i64")]);
}

// ---------------------------------------------------------------------------
// Internally tagged structs read their own tag entry

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(tag = "type")]
struct Tagged {
    a: u8,
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(tag = "type", deny_unknown_fields)]
struct TaggedStrict {
    a: u8,
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(tag = "type", deny_unknown_fields)]
struct TaggedStrictEmpty {}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(tag = "type")]
struct TaggedFlatten {
    a: u8,
    #[varnu(flatten)]
    rest: BTreeMap<String, u8>,
}

#[test]
fn internally_tagged_structs() {
    let tagged = [
        Token::Struct { name: "Tagged", len: 2 },
        Token::Str("type"),
        Token::Str("Tagged"),
        Token::Str("a"),
        Token::U8(1),
        Token::StructEnd,
    ];
    reads(Tagged { a: 1 }, &[&tagged, &[Token::Map { len: None }, Token::Str("a"), Token::U8(1), Token::MapEnd]]);
    reads(
        TaggedStrict { a: 1 },
        &[&[
            Token::Struct { name: "TaggedStrict", len: 2 },
            Token::Str("type"),
            Token::Str("TaggedStrict"),
            Token::Str("a"),
            Token::U8(1),
            Token::StructEnd,
        ]],
    );
    // The tag is no field: it is not among the expected names.
    fails::<TaggedStrict>(&[(
        &[Token::Map { len: None }, Token::Str("b"), Token::U8(1), Token::MapEnd],
        "unknown field `b`, expected `a`",
    )]);
    reads(
        TaggedStrictEmpty {},
        &[&[Token::Map { len: None }, Token::Str("type"), Token::Str("TaggedStrictEmpty"), Token::MapEnd]],
    );
    fails::<TaggedStrictEmpty>(&[(
        &[Token::Map { len: None }, Token::Str("b"), Token::U8(1), Token::MapEnd],
        "unknown field `b`, there are no fields",
    )]);
    // The tag entry stays out of the flattened map.
    let mut rest = BTreeMap::new();
    rest.insert("b".to_string(), 2);
    reads(
        TaggedFlatten { a: 1, rest },
        &[&[
            Token::Map { len: None },
            Token::Str("type"),
            Token::Str("TaggedFlatten"),
            Token::Str("a"),
            Token::U8(1),
            Token::Str("b"),
            Token::U8(2),
            Token::MapEnd,
        ]],
    );
}

// ---------------------------------------------------------------------------
// The framework through another path, and `expecting`

mod reexport {
    pub use varnu as framework;
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(crate = "reexport::framework")]
struct OtherPath {
    a: u8,
}

#[derive(Deserialize, Debug, PartialEq)]
#[varnu(expecting = "a point on the plane")]
struct ExpectingPoint {
    x: i8,
}

#[test]
fn crate_path_and_expecting() {
    reads(OtherPath { a: 1 }, &[&[Token::Map { len: None }, Token::Str("a"), Token::U8(1), Token::MapEnd]]);
    fails::<ExpectingPoint>(&[
        (&[Token::Bool(true)], "invalid type: boolean `true`, expected a point on the plane"),
        (&[Token::Seq { len: None }, Token::SeqEnd], "invalid length 0, expected a point on the plane"),
    ]);
}

// ---------------------------------------------------------------------------
// Items written by macros

// An expression fragment keeps its grouping in the copied field type:
// `[u8; $n * 2]` with `1 + 1` has four elements, not three.
macro_rules! array_from_fragment {
    ($name:ident, $n:expr) => {
        #[derive(Deserialize, Debug, PartialEq)]
        struct $name {
            a: [u8; $n * 2],
        }
    };
}

array_from_fragment!(FromFragment, 1 + 1);

#[test]
fn items_from_macros() {
    reads(
        FromFragment { a: [1, 2, 3, 4] },
        &[&[
            Token::Map { len: None },
            Token::Str("a"),
            Token::Tuple { len: 4 },
            Token::U8(1),
            Token::U8(2),
            Token::U8(3),
            Token::U8(4),
            Token::TupleEnd,
            Token::MapEnd,
        ]],
    );
}
