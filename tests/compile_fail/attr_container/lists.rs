// How #[varnu(...)] attributes are read on a container: wrong shapes of the
// attribute itself, bare literals, unknown keys and known keys in a form
// they do not take.
#![allow(dead_code)]
use varnu_derive::Serialize;

#[derive(Serialize)]
#[varnu]
pub struct BareWord {
    a: u8,
}

#[derive(Serialize)]
#[varnu = "x"]
pub struct NameValue {
    a: u8,
}

// Not a meta item: the parser's message, and nothing else of that attribute.
#[derive(Serialize)]
#[varnu(rename = x, typo)]
#[varnu(rename[x])]
#[varnu(a b)]
pub struct NotMeta {
    a: u8,
}

#[derive(Serialize)]
#[varnu("lit")]
pub struct Literal {
    a: u8,
}

#[derive(Serialize)]
#[varnu(foo :: bar, tag, transparent = "x", default(x), crate(a), skip, r#transparent)]
pub struct Unknown {
    a: u8,
}

// Not ours: ignored.
#[derive(Serialize)]
#[varnu()]
#[doc = "x"]
pub struct Ignored {
    a: u8,
}
