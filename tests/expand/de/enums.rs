// Enum bodies of the Deserialize derive: one enum of each representation
// with each variant shape, a skipped variant, an `other` variant and a
// variant read by a user function.
use varnu::Deserialize;

#[derive(Deserialize)]
enum External<T> {
    Unit,
    Newtype(T),
    Tuple(u8, #[varnu(skip_deserializing)] u8, u16),
    Struct { a: u8 },
    #[varnu(skip_deserializing)]
    Skipped,
    #[varnu(deserialize_with = "pair")]
    With(u8, u8),
    #[varnu(other)]
    Other,
}

#[derive(Deserialize)]
#[varnu(tag = "type")]
enum Internal {
    Unit,
    Newtype(Inner),
    Struct { a: u8 },
    SkippedField(#[varnu(skip_deserializing)] u8),
}

#[derive(Deserialize)]
#[varnu(tag = "t", content = "c")]
enum Adjacent {
    Unit,
    Newtype(u8),
    Tuple(u8, u8),
    Struct { a: u8 },
}

#[derive(Deserialize)]
#[varnu(untagged)]
enum Untagged<'a> {
    Unit,
    Newtype(&'a str),
    Tuple(u8, u8),
    Struct { a: u8 },
}
