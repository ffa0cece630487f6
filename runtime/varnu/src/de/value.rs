//! Deserializers over one plain value: each hands its value to the visitor,
//! whatever the caller asked for. The error type is a parameter so that the
//! caller's error comes out unchanged.

use core::marker::PhantomData;

use super::{Deserializer, Error, Visitor};

macro_rules! value_deserializer {
    ($(#[$doc:meta])* $name:ident <$($lt:lifetime)?> ($ty:ty) => $visit:ident) => {
        $(#[$doc])*
        pub struct $name<$($lt,)? E> {
            value: $ty,
            marker: PhantomData<E>,
        }

        impl<$($lt,)? E> $name<$($lt,)? E> {
            pub fn new(value: $ty) -> Self {
                $name { value, marker: PhantomData }
            }
        }

        value_deserializer!(@impl [$($lt)?] $name ($ty) => $visit);
    };
    // Borrowed forms: the value lives exactly as long as the input.
    (@impl ['de] $name:ident ($ty:ty) => $visit:ident) => {
        impl<'de, E: Error> Deserializer<'de> for $name<'de, E> {
            type Error = E;
            fn deserialize_any<V: Visitor<'de>>(self, visitor: V) -> Result<V::Value, E> {
                visitor.$visit(self.value)
            }
            crate::__forward_all_but_any!();
        }
    };
    (@impl [$($lt:lifetime)?] $name:ident ($ty:ty) => $visit:ident) => {
        impl<'de, $($lt,)? E: Error> Deserializer<'de> for $name<$($lt,)? E> {
            type Error = E;
            fn deserialize_any<V: Visitor<'de>>(self, visitor: V) -> Result<V::Value, E> {
                visitor.$visit(self.value)
            }
            crate::__forward_all_but_any!();
        }
    };
}

value_deserializer!(
    /// Visits `visit_u64`.
    U64Deserializer<>(u64) => visit_u64);
value_deserializer!(
    /// Visits `visit_u32`.
    U32Deserializer<>(u32) => visit_u32);
value_deserializer!(
    /// Visits `visit_bool`.
    BoolDeserializer<>(bool) => visit_bool);
value_deserializer!(
    /// Visits `visit_str`: the text does not outlive the call.
    StrDeserializer<'a>(&'a str) => visit_str);
value_deserializer!(
    /// Visits `visit_borrowed_str`: the text lives as long as the input.
    BorrowedStrDeserializer<'de>(&'de str) => visit_borrowed_str);
value_deserializer!(
    /// Visits `visit_bytes`.
    BytesDeserializer<'a>(&'a [u8]) => visit_bytes);
value_deserializer!(
    /// Visits `visit_borrowed_bytes`.
    BorrowedBytesDeserializer<'de>(&'de [u8]) => visit_borrowed_bytes);
value_deserializer!(
    /// Visits `visit_string`.
    StringDeserializer<>(String) => visit_string);
