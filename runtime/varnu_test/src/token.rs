/// One step of a value as the test format sees it: one `Serializer` or
/// `Deserializer` call, or the end of a compound.
///
/// Names and lengths in the markers are compared with what the code under
/// test passes, so a wrong name or length is a test failure.
#[derive(Clone, Copy, Debug, PartialEq)]
pub enum Token {
    Bool(bool),
    I8(i8),
    I16(i16),
    I32(i32),
    I64(i64),
    U8(u8),
    U16(u16),
    U32(u32),
    U64(u64),
    F32(f32),
    F64(f64),
    Char(char),

    /// A string the deserializer hands out as `visit_str` (not borrowed).
    Str(&'static str),
    /// A string the deserializer hands out as `visit_borrowed_str`.
    BorrowedStr(&'static str),
    /// A string the deserializer hands out as `visit_string` (owned).
    String(&'static str),

    /// Bytes handed out as `visit_bytes`.
    Bytes(&'static [u8]),
    /// Bytes handed out as `visit_borrowed_bytes`.
    BorrowedBytes(&'static [u8]),
    /// Bytes handed out as `visit_byte_buf`.
    ByteBuf(&'static [u8]),

    /// `Option::None`.
    None,
    /// `Option::Some`; the value follows.
    Some,

    Unit,
    UnitStruct {
        name: &'static str,
    },
    UnitVariant {
        name: &'static str,
        variant: &'static str,
    },
    /// The inner value follows.
    NewtypeStruct {
        name: &'static str,
    },
    /// The inner value follows.
    NewtypeVariant {
        name: &'static str,
        variant: &'static str,
    },

    /// Elements follow, then `SeqEnd`.
    Seq {
        len: Option<usize>,
    },
    SeqEnd,
    /// Elements follow, then `TupleEnd`.
    Tuple {
        len: usize,
    },
    TupleEnd,
    /// Fields follow, then `TupleStructEnd`.
    TupleStruct {
        name: &'static str,
        len: usize,
    },
    TupleStructEnd,
    /// Fields follow, then `TupleVariantEnd`.
    TupleVariant {
        name: &'static str,
        variant: &'static str,
        len: usize,
    },
    TupleVariantEnd,
    /// Keys and values follow, then `MapEnd`.
    Map {
        len: Option<usize>,
    },
    MapEnd,
    /// Field names and values follow, then `StructEnd`.
    Struct {
        name: &'static str,
        len: usize,
    },
    StructEnd,
    /// Field names and values follow, then `StructVariantEnd`.
    StructVariant {
        name: &'static str,
        variant: &'static str,
        len: usize,
    },
    StructVariantEnd,

    /// Deserializing only: an externally tagged enum written as its variant
    /// identifier (the next token) followed by the variant's content
    /// (`Unit` for a unit variant, a value, a `Seq` or a `Map`).
    Enum {
        name: &'static str,
    },
}

impl Token {
    /// The form a serializer produces: it cannot tell borrowed or owned
    /// strings and bytes apart.
    pub(crate) fn serialized_form(self) -> Token {
        match self {
            Token::BorrowedStr(s) | Token::String(s) => Token::Str(s),
            Token::BorrowedBytes(b) | Token::ByteBuf(b) => Token::Bytes(b),
            other => other,
        }
    }
}
