//! Both derives on real types: the items compile with every shape, generics,
//! lifetimes, raw identifiers and the `varnu` helper attribute, and the
//! types stay usable beside the generated impls (what those write and read
//! is checked by the `ser`, `de_*` and round-trip tests).
#![deny(warnings)]

use varnu_derive::{Deserialize, Serialize};

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Unit;

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Newtype(u32);

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Tuple(u8, String, Vec<i64>);

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[varnu(rename_all = "camelCase")]
struct Braced {
    #[varnu(rename = "id")]
    identifier: u64,
    r#type: String,
    #[varnu(default)]
    tags: Vec<String>,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Borrowing<'a, T: Clone + 'a>
where
    T: PartialEq,
{
    name: &'a str,
    #[varnu(skip_deserializing)]
    items: &'a [T],
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
enum Shape {
    Empty,
    #[varnu(rename = "circle")]
    Circle(f64),
    Pair(i32, i32),
    Rect {
        w: u32,
        h: u32,
    },
}

macro_rules! through_macro {
    ($name:ident, $ty:ty) => {
        #[derive(Serialize, Deserialize, Debug, PartialEq)]
        struct $name {
            value: $ty,
        }
    };
}
through_macro!(FromMacro, Option<u8>);

// Deprecated items keep their derives: the generated code that names them
// adds no deprecation warning to the user's crate (it denies warnings).
#[deprecated]
#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Retired {
    value: u8,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[varnu(tag = "t", content = "c")]
enum Versioned {
    Current(u8),
    #[deprecated]
    Old,
    #[deprecated]
    Older {
        value: u8,
    },
}

#[test]
#[allow(deprecated)]
fn deprecated_items_round_trip() {
    use varnu_test::{assert_tokens, Token};
    assert_tokens(
        &Retired { value: 1 },
        &[Token::Struct { name: "Retired", len: 1 }, Token::Str("value"), Token::U8(1), Token::StructEnd],
    );
    assert_tokens(
        &Versioned::Old,
        &[Token::Struct { name: "Versioned", len: 1 }, Token::Str("t"), Token::Str("Old"), Token::StructEnd],
    );
    assert_tokens(
        &Versioned::Older { value: 2 },
        &[
            Token::Struct { name: "Versioned", len: 2 },
            Token::Str("t"),
            Token::Str("Older"),
            Token::Str("c"),
            Token::Struct { name: "Older", len: 1 },
            Token::Str("value"),
            Token::U8(2),
            Token::StructEnd,
            Token::StructEnd,
        ],
    );
    assert_eq!(Versioned::Current(3), Versioned::Current(3));
}

#[test]
fn derived_types_stay_usable() {
    assert_eq!(Newtype(3).0, 3);
    let braced = Braced { identifier: 7, r#type: "t".to_string(), tags: vec![] };
    assert_eq!(braced.r#type, "t");
    let items = [1u8, 2];
    let borrowing = Borrowing { name: "n", items: &items };
    assert_eq!(borrowing.items.len(), 2);
    assert_eq!(Shape::Rect { w: 1, h: 2 }, Shape::Rect { w: 1, h: 2 });
    assert_eq!(FromMacro { value: Some(1) }.value, Some(1));
    assert_eq!(Unit, Unit);
    assert_eq!(Tuple(1, String::new(), vec![]).0, 1);
}
