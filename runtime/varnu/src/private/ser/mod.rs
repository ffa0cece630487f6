//! Serializing support: writing a flattened field into the enclosing map,
//! writing an internally tagged newtype variant, and the checks and type
//! names that generated code reaches fields through.

mod content;
mod flat_map;
mod tagged_newtype;

pub use self::flat_map::FlatMapSerializer;
pub use self::tagged_newtype::serialize_tagged_newtype;

/// Returns its argument. Generated code names the type explicitly, so a
/// remote field whose type differs from the mirror's declaration fails to
/// compile here.
pub fn constrain<T: ?Sized>(t: &T) -> &T {
    t
}

/// A field's type, unchanged. Generated code holds a reference to a field
/// as `&'a FieldType<T>` where `T` has a trait object whose lifetime is left
/// out outside any reference (`*mut dyn Trait`): written `&'a T`, that trait
/// object would take `'a` from the reference; as a type argument it keeps
/// the default it has in the field.
pub type FieldType<T> = T;
