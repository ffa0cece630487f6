//! Serializing support: writing a flattened field into the enclosing map,
//! and writing an internally tagged newtype variant.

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
