// Raw identifiers, keyword-like names, non-ASCII names and `Self`.

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct r#match {
    r#type: u8,
    r#fn: u8,
    r#struct: r#u8,
    union: u8,
    auto: u8,
    default: u8,
    r#dyn: u8,
    macro_rules: u8,
    r#try: u8,
    r#async: u8,
    raw: u8,
    r#abc: u8,
    _under: u8,
    __double: u8,
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
enum r#enum {
    r#struct,
    r#Self2,
    r#fn(u8),
    r#loop { r#in: u8 },
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
#[allow(non_snake_case)]
struct Größe {
    länge: u8,
    ширина: u16,
    高さ: u32,
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct union {
    a: u8,
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
struct SelfReferences<'a, T>
where
    Self: Sized,
    Vec<Self>: Clone,
{
    boxed: Option<Box<Self>>,
    #[varnu(deserialize_with = "crate::types::opaque::deserialize")]
    slice: &'a [Self],
    vec: Vec<Self>,
    #[varnu(with = "crate::types::opaque")]
    func: fn(Self) -> Self,
    t: T,
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
enum SelfInEnum {
    Leaf,
    Node(Box<Self>, Box<Self>),
    Named { children: Vec<Self> },
}

pub trait r#trait {
    type r#type;
}

// Raw identifiers in every position a name can take: parameters, raw
// lifetimes, const parameters, bounds, where-clauses, bindings, paths,
// attribute paths and variant fields.
#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
#[r#allow(r#unused)]
struct r#where<'r#a, 'r#fn: 'r#a, r#T: r#Clone + 'r#a, r#U: r#trait<r#type = r#u8>, const r#N: r#usize = 1>
where
    r#T: r#Iterator<r#Item = r#u8>,
    for<'r#b> &'r#b r#T: r#Clone,
{
    #[varnu(deserialize_with = "crate::types::opaque::deserialize")]
    r#ref: &'r#a [r#T; r#N],
    #[varnu(deserialize_with = "crate::types::opaque::deserialize")]
    r#mut: &'r#fn r#std::r#vec::r#Vec<r#U>,
    r#as: <r#U as r#trait>::r#type,
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
#[repr(u8)]
enum r#impl<r#T> {
    r#const(r#T),
    r#static { r#let: r#T, r#Self2: r#Option<r#T> },
    r#else = 3,
}
