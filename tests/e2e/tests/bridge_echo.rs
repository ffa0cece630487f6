//! The bridge's rebuilding through real rustc: the echo derives copy each
//! item under the name `<Name>Echo` (once token by token, once through text
//! runs) and add a function written at the call site. That the copies
//! compile and behave like the originals shows raw identifiers, lifetimes,
//! literals of every kind, doc comments, invisible groups from macros and
//! nested groups all come back intact.
#![deny(warnings)]

use varnu_panic_probe::{EchoText, EchoTokens};

macro_rules! both_routes {
    ($($item:tt)*) => {
        pub mod tokens {
            use super::*;
            #[derive(EchoTokens)]
            $($item)*
        }
        pub mod text {
            use super::*;
            #[derive(EchoText)]
            $($item)*
        }
    };
}

#[allow(dead_code)] // the copies are compiled, not used
mod braced {
    use super::*;
    both_routes! {
        /// A doc comment arrives as an attribute with a string literal.
        pub struct Sample<'a, T: Clone + 'a> where T: PartialEq {
            pub r#type: &'a T,
            pub bytes: [u8; 0x2],
            pub text: &'static str,
            pub raw: &'static str,
            pub byte: u8,
            pub ch: char,
            pub float: f64,
            // Every literal kind inside the item itself.
            pub lens: [u8; "ab".len() + r#"c"#.len() + b"d".len() + br"e".len() + (1.5f64 as usize)
                + ('a' as usize - 97) + (b'x' as usize - 120) + 0_u8 as usize],
        }
    }
}

#[allow(dead_code)] // the copies are compiled, not used
mod shapes {
    use super::*;
    both_routes! {
        pub enum Shape {
            Unit,
            Tuple(u8, (i16, [bool; 1])),
            Braced { r#match: u32 },
        }
    }
}

macro_rules! with_fragment_type {
    ($derive:ident, $name:ident, $ty:ty) => {
        #[derive($derive)]
        pub struct $name {
            pub value: $ty,
        }
    };
}
with_fragment_type!(EchoTokens, FragmentTokens, Option<Vec<u8>>);
with_fragment_type!(EchoText, FragmentText, Option<Vec<u8>>);

// A literal fragment, negative here, arrives wrapped the way rustc hands it.
macro_rules! with_fragment_literal {
    ($derive:ident, $name:ident, $value:literal) => {
        #[derive($derive)]
        #[repr(i8)]
        pub enum $name {
            Negative = $value,
        }
    };
}
with_fragment_literal!(EchoTokens, LiteralTokens, -1);
with_fragment_literal!(EchoText, LiteralText, -1);

#[test]
fn echoed_structs_work_like_the_originals() {
    let value = 5u16;
    let a = braced::tokens::SampleEcho {
        r#type: &value,
        bytes: [1, 2],
        text: "a\"b",
        raw: r#"raw\n"#,
        byte: b'x',
        ch: '\u{e9}',
        float: 1.5e3,
        lens: [0; 6],
    };
    let b = braced::text::SampleEcho {
        r#type: &value,
        bytes: [1, 2],
        text: "a\"b",
        raw: r#"raw\n"#,
        byte: b'x',
        ch: '\u{e9}',
        float: 1.5e3,
        lens: [0; 6],
    };
    assert_eq!(*a.r#type, *b.r#type);
    assert_eq!(a.raw, "raw\\n");
    assert_eq!(braced::tokens::SampleEcho_origin(), "echo");
    assert_eq!(braced::text::SampleEcho_origin(), "echo");
}

#[test]
fn echoed_enums_and_macro_fragments_work() {
    for shape in [
        shapes::text::ShapeEcho::Unit,
        shapes::text::ShapeEcho::Tuple(1, (2, [true])),
        shapes::text::ShapeEcho::Braced { r#match: 3 },
    ] {
        if let shapes::text::ShapeEcho::Braced { r#match } = shape {
            assert_eq!(r#match, 3);
        }
    }
    let _ = shapes::tokens::ShapeEcho::Tuple(1, (2, [false]));
    assert_eq!(FragmentTokensEcho { value: Some(vec![1]) }.value, Some(vec![1]));
    assert_eq!(FragmentTextEcho { value: None }.value, None);
    assert_eq!(shapes::text::ShapeEcho_origin(), shapes::tokens::ShapeEcho_origin());
    assert_eq!(LiteralTokensEcho::Negative as i8, -1);
    assert_eq!(LiteralTextEcho::Negative as i8, -1);
}
