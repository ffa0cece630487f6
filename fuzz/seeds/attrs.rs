/// doc
#[doc = r#"raw"#] pub(in crate::a) struct S<#[cfg(x)] 'a: 'b + 'c, 'b, 'c,> where 'a: 'b, for<'x> &'x T: Copy, { r#fn: u8 }
