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
