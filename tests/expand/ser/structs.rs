// Struct bodies of the Serialize derive, one item per shape or attribute.
use varnu::Serialize;

#[derive(Serialize)]
struct Unit;

#[derive(Serialize)]
struct Newtype(#[varnu(serialize_with = "as_hex")] u32);

#[derive(Serialize)]
struct Pair<T>(T, #[varnu(skip)] u8, #[varnu(skip_serializing_if = "is_zero")] u16);

#[derive(Serialize)]
#[varnu(rename_all = "camelCase")]
struct Point {
    x_pos: i32,
    #[varnu(skip_serializing_if = "Option::is_none")]
    note: Option<String>,
    #[varnu(skip_serializing)]
    cache: u64,
}

#[derive(Serialize)]
#[varnu(tag = "type")]
struct Tagged {}

#[derive(Serialize)]
struct Flat<'a, T: Clone = u8>
where
    T: Default,
{
    id: &'a str,
    #[varnu(flatten)]
    rest: BTreeMap<String, T>,
}

#[derive(Serialize)]
#[varnu(transparent)]
#[repr(packed)]
struct Wrapper {
    value: u32,
}

#[derive(Serialize)]
#[varnu(into = "String")]
enum Converted {
    A,
}

#[derive(Serialize)]
#[varnu(remote = "other::Secret", bound = "T: Copy")]
pub(crate) struct SecretDef<T> {
    #[varnu(getter = "other::Secret::value")]
    value: T,
}

#[derive(Serialize)]
#[varnu(crate = "my::varnu")]
struct Renamed(u8, u8);

#[derive(Serialize)]
struct AllSkipped {
    #[varnu(skip)]
    a: u8,
}

#[derive(Serialize)]
struct SkippedNewtype<T>(#[varnu(skip)] T);

#[derive(Serialize)]
#[repr(packed)]
struct Packed {
    #[varnu(skip_serializing_if = "is_zero")]
    a: u32,
    #[varnu(serialize_with = "as_hex")]
    b: u32,
    #[varnu(with = "module")]
    c: u32,
}

#[derive(Serialize)]
#[varnu(tag = "type")]
struct TaggedFlat {
    #[varnu(flatten)]
    rest: BTreeMap<String, u8>,
}

#[derive(Serialize)]
#[varnu(transparent)]
struct TransparentWith(#[varnu(serialize_with = "as_hex")] u32);

#[derive(Serialize)]
#[varnu(remote = "other::Packed")]
#[repr(packed)]
struct PackedDef {
    a: u8,
    #[varnu(skip)]
    b: u32,
}

#[derive(Serialize)]
#[varnu(remote = "other::Pair", crate = "my::varnu")]
struct PairDef(u8, #[varnu(skip)] u16);

#[derive(Serialize)]
#[varnu(remote = "other::Secret", transparent)]
struct SecretValue {
    #[varnu(getter = "other::Secret::value")]
    value: u8,
}
