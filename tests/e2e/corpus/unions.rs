// Unions, with generics and where-clauses. The derive refuses unions with a
// compile error, so these carry no derive: the parser's round-trip test
// reads them from this file.

use std::mem::ManuallyDrop;

pub union Plain {
    a: u32,
    b: f32,
}

#[repr(C)]
pub(crate) union Generic<'a, T: Copy, const N: usize>
where
    T: Clone,
{
    pub value: T,
    bytes: [u8; N],
    reference: &'a u8,
}

union Dropping<T> {
    inner: ManuallyDrop<T>,
    unit: (),
}

/// A documented union with a trailing comma.
union r#union<T: Copy = u8> { r#type: T, }
