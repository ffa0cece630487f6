use core::fmt;
use core::marker::PhantomData;

use super::content::{Content, ContentVisitor};
use crate::de::{Deserialize, DeserializeSeed, Deserializer, Error, MapAccess, SeqAccess, Visitor};

/// An internally tagged value split in two: the tag, read as `T`, and
/// everything else, buffered. No `Drop`: generated code matches on `tag`
/// and then moves `content` out.
pub struct TaggedContent<'de, T> {
    pub tag: T,
    pub content: Content<'de>,
}

/// Finds the tag entry of a map (or the first element of a sequence) and
/// buffers the rest.
pub struct TaggedContentVisitor<'de, T> {
    tag_name: &'static str,
    expecting: &'static str,
    value: PhantomData<TaggedContent<'de, T>>,
}

impl<'de, T> TaggedContentVisitor<'de, T> {
    pub fn new(tag_name: &'static str, expecting: &'static str) -> Self {
        TaggedContentVisitor { tag_name, expecting, value: PhantomData }
    }
}

impl<'de, T: Deserialize<'de>> Visitor<'de> for TaggedContentVisitor<'de, T> {
    type Value = TaggedContent<'de, T>;

    fn expecting(&self, f: &mut fmt::Formatter) -> fmt::Result {
        f.write_str(self.expecting)
    }

    fn visit_map<A: MapAccess<'de>>(self, mut map: A) -> Result<Self::Value, A::Error> {
        let mut tag = None;
        let mut rest = Vec::new();
        while let Some(key) = map.next_key_seed(TagOrContentSeed { name: self.tag_name })? {
            match key {
                TagOrContent::Tag => {
                    if tag.is_some() {
                        return Err(A::Error::duplicate_field(self.tag_name));
                    }
                    tag = Some(map.next_value()?);
                }
                TagOrContent::Content(key) => {
                    let value = map.next_value()?;
                    rest.push((key, value));
                }
            }
        }
        match tag {
            Some(tag) => Ok(TaggedContent { tag, content: Content::Map(rest) }),
            None => Err(A::Error::missing_field(self.tag_name)),
        }
    }

    fn visit_seq<A: SeqAccess<'de>>(self, mut seq: A) -> Result<Self::Value, A::Error> {
        let tag = match seq.next_element()? {
            Some(tag) => tag,
            None => return Err(A::Error::missing_field(self.tag_name)),
        };
        let content = ContentVisitor.visit_seq(seq)?;
        Ok(TaggedContent { tag, content })
    }
}

enum TagOrContent<'de> {
    Tag,
    Content(Content<'de>),
}

/// Reads a key: the tag name, or any other key kept as content.
struct TagOrContentSeed {
    name: &'static str,
}

impl<'de> DeserializeSeed<'de> for TagOrContentSeed {
    type Value = TagOrContent<'de>;
    fn deserialize<D: Deserializer<'de>>(self, deserializer: D) -> Result<TagOrContent<'de>, D::Error> {
        let key = Content::deserialize(deserializer)?;
        if key.as_str() == Some(self.name) {
            Ok(TagOrContent::Tag)
        } else {
            Ok(TagOrContent::Content(key))
        }
    }
}
