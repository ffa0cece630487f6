//! Deserializing support: buffered content for the forms that must look at
//! the input before they know how to read it (untagged, internally and
//! adjacently tagged enums, flattened fields), and small helpers.

mod borrow_cow;
mod content;
mod content_de;
mod content_ref_de;
mod flat_map;
mod identifier;
mod missing_field;
mod tag_fields;
mod tagged_content;
mod unit_variant;

pub use self::borrow_cow::{borrow_cow_bytes, borrow_cow_str};
pub use self::content::Content;
pub use self::content_de::ContentDeserializer;
pub use self::content_ref_de::ContentRefDeserializer;
pub use self::flat_map::FlatMapDeserializer;
pub use self::identifier::{Borrowed, IdentifierDeserializer};
pub use self::missing_field::missing_field;
pub use self::tag_fields::{
    TagContentOtherField, TagContentOtherFieldVisitor, TagOrContentField, TagOrContentFieldVisitor,
};
pub use self::tagged_content::{TaggedContent, TaggedContentVisitor};
pub use self::unit_variant::{InternallyTaggedUnitVisitor, UntaggedUnitVisitor};
