#[varnu(rename_all(serialize = "camelCase", deserialize = "kebab-case"), deny_unknown_fields, bound = "T: Clone", expecting = "a thing", crate = "varnu", default)]
pub struct S<'a, 'b, T> {
    #[varnu(rename = "x", alias = "y", alias = "z", skip_serializing_if = "Option::is_none", default = "f")]
    a: Option<T>,
    #[varnu(borrow = "'a + 'b")]
    b: Cow<'a, &'b str>,
    #[varnu(with = "m", bound(serialize = "T: A", deserialize = "T: B"), getter = "S::g")]
    c: &'a str,
    #[varnu(flatten)]
    d: Map,
    #[varnu(skip, skip_serializing, rename(serialize = "s"))]
    e: u8,
}
#[varnu(tag = "t", content = "c", rename_all = "snake_case", remote = "Self", from = "A", into = "B", try_from = "C")]
enum E<'a> {
    #[varnu(rename = "v", alias = "w", rename_all = "UPPERCASE", skip_deserializing, serialize_with = "s", deserialize_with = "d", bound = "", borrow)]
    A(&'a str),
    #[varnu(other)]
    B,
    #[varnu(untagged)]
    C { #[varnu(default)] x: u8 },
}
#[varnu(untagged, field_identifier, variant_identifier, transparent)]
struct T(#[varnu(borrow)] &'static str, u8);
