// Outer attributes of every shape the compiler hands to a derive: doc
// comments, attribute paths with keywords, and arbitrary token contents.

/// A documented struct.
/** A block doc comment. */
#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
#[allow(dead_code, unused)]
#[cfg_attr(all(), allow(non_camel_case_types))]
#[doc = "more docs"]
#[doc(alias = "Another")]
#[must_use = "some text with \"escapes\" and {braces}"]
#[repr(C)]
pub struct Documented {
    /// A documented field.
    #[allow(unused)]
    pub a: u8,
    #[doc = r#"raw "doc" string"#]
    b: u16,
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
#[varnu(rename = "renamed", deny_unknown_fields)]
#[varnu(rename_all = "camelCase")]
struct WithHelperAttributes {
    #[varnu(rename = "x", default)]
    first_field: u8,
    #[varnu(skip)]
    skipped: u8,
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
#[rustfmt::skip]
#[::core::prelude::v1::derive(Clone)]
#[allow(clippy::all)]
struct PathAttributes(#[allow(unused)] u8, /** doc */ u16);

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
#[repr(C, packed)]
struct Packed {
    a: u8,
    b: u32,
}

#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
#[repr(align(8))]
#[cfg_attr(any(), repr(packed(2)))]
struct Aligned {
    #[cfg(any())]
    gone: u8,
    #[cfg(all())]
    kept: u8,
}

// Tool attributes take any token trees; doc attributes any expression.
#[derive(varnu_derive::Serialize, varnu_derive::Deserialize)]
#[rustfmt::skip::attributes(a => b; [c] {d} 'e' 1.0 # $ @ ~ ..= :: -> 'static)]
#[doc = concat!("built ", "doc")]
#[doc = include_str!("attributes.rs")]
#[allow(unused, reason = "a reason with \u{e9} and \\ escapes")]
#[cfg_attr(all(), doc = "conditional", allow(unused))]
struct ArbitraryTokens {
    #[rustfmt::skip::macros(x, y)]
    #[doc(hidden)]
    a: u8,
}
