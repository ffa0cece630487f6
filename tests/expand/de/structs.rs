// Struct bodies of the Deserialize derive, one small item per shape or form.
use varnu::Deserialize;

#[derive(Deserialize)]
struct Unit;

#[derive(Deserialize)]
struct Newtype(#[varnu(deserialize_with = "from_hex")] u32);

#[derive(Deserialize)]
struct Triple<T>(T, #[varnu(skip_deserializing)] u8, #[varnu(default)] u16);

#[derive(Deserialize)]
#[varnu(deny_unknown_fields, default)]
struct Point {
    #[varnu(alias = "x")]
    x_pos: i32,
    #[varnu(skip_deserializing)]
    cache: u64,
}

#[derive(Deserialize)]
struct Flat<'a> {
    name: &'a str,
    #[varnu(flatten)]
    rest: Map,
}

#[derive(Deserialize)]
#[varnu(remote = "other::Pair")]
struct PairDef<T> {
    #[varnu(getter = "other::Pair::a")]
    a: T,
}

#[derive(Deserialize)]
#[varnu(transparent)]
struct Meters(f64);

#[derive(Deserialize)]
#[varnu(try_from = "i64")]
struct Even(i64);
