#[derive(Serialize)]
#[varnu($(rename_all = "camelCase"))]
pub struct S<$('a), $(T): $(Clone + 'a)> where $(T): $(Default) {
    #[varnu(rename = $("x"))]
    a: $(Vec<u8>),
    b: Option<$(t!())>,
    c: $(&'a $(T)),
    $(pub) d: $(std::collections::BTreeMap<$(String), $(T)>),
}
