//! The support items of `__private`, driven directly or through small
//! derived types, for the cases the reference shapes do not reach.
#![deny(warnings)]

use std::borrow::Cow;
use std::collections::BTreeMap;
use std::marker::PhantomData;

use varnu::__private::de::{
    borrow_cow_bytes, missing_field, Content, ContentDeserializer, ContentRefDeserializer, FlatMapDeserializer,
    TagContentOtherField, TagContentOtherFieldVisitor, TagOrContentField, TagOrContentFieldVisitor,
};
use varnu::de::{Deserialize, DeserializeSeed};
use varnu_test::{assert_ser_tokens, assert_ser_tokens_error, Deserializer, Error, Token};

fn seed_on<'de, S: DeserializeSeed<'de>>(seed: S, tokens: &'de [Token]) -> Result<S::Value, String> {
    seed.deserialize(&mut Deserializer::new(tokens)).map_err(|e| e.to_string())
}

#[test]
fn tag_or_content_key_seed_refuses_other_keys() {
    let seed = || TagOrContentFieldVisitor { tag: "t", content: "c" };
    assert_eq!(seed_on(seed(), &[Token::Str("t")]), Ok(TagOrContentField::Tag));
    assert_eq!(seed_on(seed(), &[Token::BorrowedBytes(b"c")]), Ok(TagOrContentField::Content));
    assert_eq!(seed_on(seed(), &[Token::Str("x")]), Err("unknown field `x`, expected `t` or `c`".to_owned()));
    assert_eq!(
        seed_on(seed(), &[Token::Bytes(b"x\xff")]),
        Err("unknown field `x\u{fffd}`, expected `t` or `c`".to_owned())
    );
    assert_eq!(seed_on(seed(), &[Token::U8(0)]), Err("invalid type: integer `0`, expected `t` or `c`".to_owned()));
}

#[test]
fn tag_content_other_key_seed_sorts_every_key() {
    let seed = || TagContentOtherFieldVisitor { tag: "t", content: "c" };
    let cases: &[(&[Token], TagContentOtherField)] = &[
        (&[Token::Str("t")], TagContentOtherField::Tag),
        (&[Token::String("c")], TagContentOtherField::Content),
        (&[Token::Str("tc")], TagContentOtherField::Other),
        (&[Token::U8(0)], TagContentOtherField::Other),
        (&[Token::Char('t')], TagContentOtherField::Tag),
        (&[Token::Unit], TagContentOtherField::Other),
    ];
    for (tokens, expected) in cases {
        assert_eq!(seed_on(seed(), tokens), Ok(*expected), "{:?}", tokens);
    }
}

#[test]
fn missing_field_gives_none_for_options_only() {
    assert_eq!(missing_field::<Option<u8>, Error>("x"), Ok(None));
    assert_eq!(missing_field::<Option<Option<u8>>, Error>("x"), Ok(None));
    assert_eq!(missing_field::<u8, Error>("x").map_err(|e| e.to_string()), Err("missing field `x`".to_owned()));
    assert_eq!(
        missing_field::<Vec<u8>, Error>("list").map_err(|e| e.to_string()),
        Err("missing field `list`".to_owned())
    );
}

#[test]
fn borrow_cow_bytes_borrows_when_it_can() {
    let read = |tokens: &'static [Token]| borrow_cow_bytes(&mut Deserializer::new(tokens));
    assert!(matches!(read(&[Token::BorrowedBytes(b"a")]), Ok(Cow::Borrowed(b"a"))));
    assert!(matches!(read(&[Token::BorrowedStr("a")]), Ok(Cow::Borrowed(b"a"))));
    assert!(matches!(read(&[Token::Bytes(b"a")]), Ok(Cow::Owned(ref v)) if v == b"a"));
    assert!(matches!(read(&[Token::String("a")]), Ok(Cow::Owned(ref v)) if v == b"a"));
    const WRITTEN: &[Token] = &[Token::Seq { len: Some(2) }, Token::U8(1), Token::U8(2), Token::SeqEnd];
    assert_ser_tokens(&Cow::Borrowed(&[1u8, 2][..]), WRITTEN);
    assert!(matches!(read(WRITTEN), Ok(Cow::Owned(ref v)) if v == &[1, 2]));
    assert_eq!(
        read(&[Token::U8(1)]).map_err(|e| e.to_string()),
        Err("invalid type: integer `1`, expected a byte array".to_owned())
    );
}

#[test]
fn content_deserializers_replay_options_and_newtypes() {
    let some = Content::Some(Box::new(Content::U8(1)));
    assert_eq!(Option::<u8>::deserialize(ContentRefDeserializer::<Error>::new(&some)), Ok(Some(1)));
    // A plain value read as an option is present.
    assert_eq!(Option::<u8>::deserialize(ContentDeserializer::<Error>::new(Content::U8(2))), Ok(Some(2)));
    assert_eq!(Option::<u8>::deserialize(ContentDeserializer::<Error>::new(Content::None)), Ok(None));
    let newtype = Content::Newtype(Box::new(Content::Str("n")));
    assert_eq!(
        <&str>::deserialize(ContentRefDeserializer::<Error>::new(&newtype)),
        Err(varnu::de::Error::custom("invalid type: newtype struct, expected a borrowed string"))
    );
    // Sequences must be read to the end.
    let three = Content::Seq(vec![Content::U8(1), Content::U8(2), Content::U8(3)]);
    assert_eq!(
        <(u8, u8)>::deserialize(ContentRefDeserializer::<Error>::new(&three)).map_err(|e| e.to_string()),
        Err("invalid length 3, expected 2 elements in sequence".to_owned())
    );
    assert_eq!(<(u8, u8, u8)>::deserialize(ContentDeserializer::<Error>::new(three)), Ok((1, 2, 3)));
    assert_eq!(
        u8::deserialize(ContentDeserializer::<Error>::new(Content::Str("x"))).map_err(|e| e.to_string()),
        Err("invalid type: string \"x\", expected u8".to_owned())
    );
}

fn entry(key: &'static str, value: Content<'static>) -> Option<(Content<'static>, Content<'static>)> {
    Some((Content::Str(key), value))
}

#[derive(varnu::Deserialize, Debug, PartialEq)]
enum Mode {
    Fast,
    Limit(u8),
}

#[test]
fn flat_map_deserializer_takes_what_it_hands_out() {
    let mut entries =
        vec![entry("x", Content::U8(1)), None, entry("Limit", Content::U8(9)), entry("y", Content::U8(2))];
    let mode = Mode::deserialize(FlatMapDeserializer::<Error>(&mut entries, PhantomData));
    assert_eq!(mode, Ok(Mode::Limit(9)));
    assert_eq!(entries[2], None);
    let rest = BTreeMap::<String, u8>::deserialize(FlatMapDeserializer::<Error>(&mut entries, PhantomData));
    assert_eq!(rest, Ok([("x".to_owned(), 1), ("y".to_owned(), 2)].into_iter().collect()));
    assert!(entries.iter().all(Option::is_none));
    // Nothing left: an optional flattened field is absent, an enum is not found.
    assert_eq!(
        Option::<BTreeMap<String, u8>>::deserialize(FlatMapDeserializer::<Error>(&mut entries, PhantomData)),
        Ok(None)
    );
    assert_eq!(
        Mode::deserialize(FlatMapDeserializer::<Error>(&mut entries, PhantomData)).map_err(|e| e.to_string()),
        Err("no variant of enum Mode found in flattened data".to_owned())
    );
    assert_eq!(
        u8::deserialize(FlatMapDeserializer::<Error>(&mut entries, PhantomData)).map_err(|e| e.to_string()),
        Err("can only flatten structs and maps (got an integer)".to_owned())
    );
}

#[derive(varnu::Serialize)]
struct Inner {
    a: u8,
}

#[derive(varnu::Serialize)]
struct UnitStruct;

#[derive(varnu::Serialize)]
enum Variant {
    Off,
    On(u8),
}

// An internally tagged newtype variant writes itself through
// `serialize_tagged_newtype`.
#[derive(varnu::Serialize)]
#[varnu(tag = "type")]
enum E<'a, T: ?Sized> {
    #[varnu(rename = "v")]
    V(&'a T),
}

#[test]
fn tagged_newtype_adds_the_tag_entry() {
    let tag = [Token::Str("type"), Token::Str("v")];
    assert_ser_tokens(
        &E::V(&Inner { a: 1 }),
        &[Token::Struct { name: "Inner", len: 2 }, tag[0], tag[1], Token::Str("a"), Token::U8(1), Token::StructEnd],
    );
    assert_ser_tokens(
        &E::V(&UnitStruct),
        &[Token::Struct { name: "UnitStruct", len: 1 }, tag[0], tag[1], Token::StructEnd],
    );
    assert_ser_tokens(&E::V(&()), &[Token::Map { len: Some(1) }, tag[0], tag[1], Token::MapEnd]);
    assert_ser_tokens(
        &E::V(&Some(BTreeMap::<u8, u8>::new())),
        &[Token::Map { len: Some(1) }, tag[0], tag[1], Token::MapEnd],
    );
    assert_ser_tokens(
        &E::V(&Variant::On(3)),
        &[Token::Map { len: Some(2) }, tag[0], tag[1], Token::Str("On"), Token::U8(3), Token::MapEnd],
    );
    type Case<'a> = (&'a dyn Fn() -> Result<Vec<Token>, Error>, &'a str);
    let errors: &[Case] = &[
        (&|| varnu_test::to_tokens(&E::V("s")), "cannot serialize tagged newtype variant E::V containing a string"),
        (
            &|| varnu_test::to_tokens(&E::V(&[1u8][..])),
            "cannot serialize tagged newtype variant E::V containing a sequence",
        ),
        (
            &|| varnu_test::to_tokens(&E::V(&None::<u8>)),
            "cannot serialize tagged newtype variant E::V containing an absent optional",
        ),
    ];
    for (run, message) in errors {
        assert_eq!(run().map_err(|e| e.to_string()), Err(message.to_string()));
    }
}

#[derive(varnu::Serialize)]
struct Flattened<T> {
    k: u8,
    #[varnu(flatten)]
    value: T,
}

fn flattened<T>(value: T) -> Flattened<T> {
    Flattened { k: 0, value }
}

#[test]
fn flat_map_serializer_writes_entries_without_a_key_of_its_own() {
    let open = Token::Map { len: None };
    let k = [Token::Str("k"), Token::U8(0)];
    assert_ser_tokens(&flattened(None::<Inner>), &[open, k[0], k[1], Token::MapEnd]);
    assert_ser_tokens(
        &flattened(Some(Inner { a: 1 })),
        &[open, k[0], k[1], Token::Str("a"), Token::U8(1), Token::MapEnd],
    );
    assert_ser_tokens(&flattened(Variant::Off), &[open, k[0], k[1], Token::Str("Off"), Token::Unit, Token::MapEnd]);
    assert_ser_tokens(&flattened(Variant::On(5)), &[open, k[0], k[1], Token::Str("On"), Token::U8(5), Token::MapEnd]);
    assert_ser_tokens_error(
        &flattened(vec![1u8]),
        &[open, k[0], k[1]],
        "can only flatten structs and maps (got a sequence)",
    );
}
