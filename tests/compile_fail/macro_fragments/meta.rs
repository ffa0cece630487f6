// Attribute entries and values from macro fragments: errors point at the
// tokens the fragment holds, with the message the reader gives for them.
#![allow(dead_code)]

macro_rules! with_entry {
    ($name:ident, $m:meta) => {
        #[derive(varnu_derive::Serialize)]
        #[varnu($m)]
        struct $name {
            a: u8,
        }
    };
}

// An unknown key, also one whose path has several segments.
with_entry!(UnknownWord, bogus);
with_entry!(UnknownPath, a::bogus);
// A whole `key = value` entry in one fragment is read as usual.
with_entry!(RenameEntry, rename = "fine");

macro_rules! with_value {
    ($name:ident, $e:expr) => {
        #[derive(varnu_derive::Deserialize)]
        struct $name {
            #[varnu(rename = $e)]
            a: u8,
        }
    };
}

// Values that are not a string literal.
with_value!(SumValue, 1 + 1);
with_value!(PathValue, some::path);
with_value!(NumberValue, 7);
// A string literal in an expression fragment is a string value.
with_value!(StringValue, "fine");

fn main() {}
