// Enum bodies of the Serialize derive: each representation with each
// variant shape, skipped variants and fields, and serialize_with.
use varnu::Serialize;

#[derive(Serialize)]
enum External<T> {
    Unit,
    Newtype(T),
    Tuple(u8, #[varnu(skip)] u8, #[varnu(skip_serializing_if = "is_zero")] u32),
    Struct {
        a: u8,
        #[varnu(skip_serializing_if = "is_zero")]
        b: u32,
    },
    #[varnu(skip_serializing)]
    Skipped { a: u8 },
    SkippedField(#[varnu(skip_serializing)] u8),
    #[varnu(serialize_with = "as_pair")]
    With(u8, u8),
    Flattened {
        id: u8,
        #[varnu(flatten)]
        rest: BTreeMap<String, u8>,
    },
}

#[derive(Serialize)]
#[varnu(tag = "type")]
enum Internal {
    Unit,
    Newtype(Inner),
    Struct { a: u8 },
    #[varnu(serialize_with = "as_map")]
    With { a: u8 },
    Flattened {
        #[varnu(flatten)]
        rest: BTreeMap<String, u8>,
    },
}

#[derive(Serialize)]
#[varnu(tag = "t", content = "c")]
enum Adjacent<'a> {
    Unit,
    Newtype(#[varnu(serialize_with = "as_hex")] u32),
    Tuple(u8, &'a str),
    Struct {
        a: u8,
        #[varnu(skip)]
        b: u8,
    },
    #[varnu(serialize_with = "unit_with")]
    UnitWith,
}

#[derive(Serialize)]
#[varnu(untagged)]
enum Untagged {
    Unit,
    Newtype(u8),
    Tuple(u8, u8),
    Struct { a: u8 },
}

#[derive(Serialize)]
enum Empty {}

#[derive(Serialize)]
enum Skips {
    #[varnu(skip_serializing)]
    Unit,
    #[varnu(skip_serializing)]
    Newtype(u8),
    #[varnu(skip_serializing)]
    Tuple(u8, u8),
    AllSkipped {
        #[varnu(skip)]
        a: u8,
    },
    NewtypeWith(#[varnu(serialize_with = "as_hex")] u32),
}

#[derive(Serialize)]
#[varnu(tag = "t")]
enum InternalSkips {
    SkippedField(#[varnu(skip_serializing)] u8),
    AllSkipped {
        #[varnu(skip)]
        a: u8,
    },
    FlattenedSkipped {
        #[varnu(flatten, skip_serializing)]
        rest: BTreeMap<String, u8>,
    },
}

#[derive(Serialize)]
#[varnu(tag = "t", content = "c")]
enum AdjacentForms {
    SkippedField(#[varnu(skip_serializing)] u8),
    Predicate {
        a: u8,
        #[varnu(skip_serializing_if = "is_zero")]
        b: u32,
    },
    Flattened {
        #[varnu(flatten)]
        rest: BTreeMap<String, u8>,
    },
}

#[derive(Serialize)]
#[varnu(untagged)]
enum UntaggedForms {
    SkippedField(#[varnu(skip_serializing)] u8),
    #[varnu(serialize_with = "as_pair")]
    With(u8, u8),
    Flattened {
        #[varnu(flatten)]
        rest: BTreeMap<String, u8>,
    },
}

// Texts made from identifiers keep `r#`; serialized names do not.
#[derive(Serialize)]
#[varnu(tag = "t")]
enum r#enum {
    r#type(Inner),
    #[varnu(skip_serializing)]
    r#loop,
}

#[derive(Serialize)]
#[varnu(remote = "other::Shape")]
pub enum ShapeDef {
    Dot,
    Circle(u32),
    Rect { w: u32, h: u32 },
}
