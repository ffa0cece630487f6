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
    slice: &'a [Self],
    vec: Vec<Self>,
    func: fn(Self) -> Self,
    t: T,
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
enum SelfInEnum {
    Leaf,
    Node(Box<Self>, Box<Self>),
    Named { children: Vec<Self> },
}
