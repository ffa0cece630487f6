// A corpus of valid items, each deriving both traits (unions aside: the
// derive refuses them). Every item must get through the derive's parser: a
// definition it cannot read is a compile error here, so building this test
// is the check. The syntax layer's unit tests read the same files and check
// that every item prints back to its tokens.
#![allow(dead_code, unused, non_camel_case_types, non_snake_case, non_upper_case_globals)]
#![allow(missing_abi)]
#![allow(clippy::all)]

#[path = "../corpus/attributes.rs"]
mod attributes;
#[path = "../corpus/generics.rs"]
mod generics;
#[path = "../corpus/macros.rs"]
mod macros;
#[path = "../corpus/names.rs"]
mod names;
#[path = "../corpus/shapes.rs"]
mod shapes;
#[path = "../corpus/types.rs"]
mod types;
#[path = "../corpus/unions.rs"]
mod unions;
#[path = "../corpus/visibility.rs"]
mod visibility;

#[test]
fn every_corpus_item_is_accepted() {}
