#!/usr/bin/env python3
"""Writes the input crate of the floors benchmark: N realistic types, each
with `#[derive(Serialize, Deserialize)]` from the crate `under_test`.

    gen_crate.py N OUT.rs [--plain]

The mix repeats every 20 types: braced structs of 5 to 20 fields with
renames, defaults, `skip_serializing_if` and a flattened map, tuple, unit and
newtype structs, enums of each representation (external, internally and
adjacently tagged, untagged) and generic types. Every type name ends in its
index, which the floors read back to find the recorded output. `--plain`
writes the same types without derives or `varnu` attributes: the baseline.
"""

import sys

FIELD_NAMES = [
    "id", "name", "created_at", "updated_at", "email", "total_amount", "currency", "line_items",
    "note", "status", "owner_id", "tags", "version", "enabled", "score", "address_line", "city",
    "postal_code", "country", "phone_number",
]
FIELD_TYPES = [
    "u64", "String", "Option<String>", "Vec<String>", "bool", "f64", "i32", "Option<u32>",
    "BTreeMap<String, u64>", "Vec<u8>",
]
STRUCT_STEMS = ["Order", "Customer", "Invoice", "Shipment", "Account", "Product", "Review", "Session"]


def camel(snake):
    head, *rest = snake.split("_")
    return head + "".join(word.capitalize() for word in rest)


class Writer:
    def __init__(self, plain):
        self.plain = plain
        self.lines = []

    def line(self, text=""):
        self.lines.append(text)

    def attr(self, indent, body):
        """A `#[varnu(...)]` attribute; the baseline has none."""
        if not self.plain:
            self.line(f"{indent}#[varnu({body})]")

    def derive(self):
        if not self.plain:
            self.line("#[derive(Serialize, Deserialize)]")


def braced_struct(w, i, stem, flatten):
    count = 5 + (i * 7) % 16
    w.line(f"/// A {stem.lower()} record.")
    w.derive()
    if i % 3 == 0:
        w.attr("", 'rename_all = "camelCase"')
    elif i % 3 == 1:
        w.attr("", "deny_unknown_fields")
    w.line(f"pub struct {stem}{i} {{")
    for j in range(count):
        name = FIELD_NAMES[(i + j) % len(FIELD_NAMES)]
        ty = FIELD_TYPES[(i * 3 + j) % len(FIELD_TYPES)]
        if ty.startswith("Option<"):
            w.attr("    ", 'default, skip_serializing_if = "Option::is_none"')
        elif j % 5 == 1:
            w.attr("    ", f'rename = "{camel(name)}Value"')
        elif j % 7 == 3:
            w.attr("    ", "default")
        w.line(f"    pub {name}_{j}: {ty},")
    if flatten:
        w.attr("    ", "flatten")
        w.line("    pub extra: BTreeMap<String, String>,")
    w.line("}")


def tuple_struct(w, i):
    w.derive()
    w.line(f"pub struct Pair{i}(pub u32, pub String, pub Option<i64>);")


def unit_struct(w, i):
    w.derive()
    w.line(f"pub struct Marker{i};")


def newtype_struct(w, i):
    w.derive()
    w.attr("", "transparent" if i % 2 else 'rename = "id"')
    w.line(f"pub struct Id{i}(pub u64);")


def generic_struct(w, i):
    w.derive()
    w.line(f"pub struct Page{i}<T> {{")
    w.line("    pub items: Vec<T>,")
    w.line("    pub total: u64,")
    w.attr("    ", 'default, skip_serializing_if = "Option::is_none"')
    w.line("    pub cursor: Option<String>,")
    w.line("}")


def generic_enum(w, i):
    w.derive()
    w.line(f"pub enum Either{i}<L, R>")
    w.line("where")
    w.line("    L: Clone,")
    w.line("{")
    w.line("    Left(L),")
    w.line("    Right(R),")
    w.line("}")


def external_enum(w, i):
    w.derive()
    w.line(f"pub enum Event{i} {{")
    w.line("    Started,")
    w.line("    Progress(u32),")
    w.line("    Moved(i32, i32),")
    w.line("    Renamed {")
    w.line("        from: String,")
    w.attr("        ", 'rename = "to"')
    w.line("        to_name: String,")
    w.line("    },")
    w.attr("    ", 'rename = "stopped"')
    w.line("    Stopped { code: Option<u32>, reason: String },")
    w.line("}")


def internal_enum(w, i):
    w.derive()
    w.attr("", 'tag = "type", rename_all = "snake_case"')
    w.line(f"pub enum Message{i} {{")
    w.line("    Ping,")
    w.line(f"    Order(Order{i - i % 20}),")
    w.line("    Text { body: String, from_user: u64 },")
    w.line("    Closed {")
    w.attr("        ", "default")
    w.line("        reason: String,")
    w.line("    },")
    w.line("}")


def adjacent_enum(w, i):
    w.derive()
    w.attr("", 'tag = "t", content = "c"')
    w.line(f"pub enum Command{i} {{")
    w.line("    Stop,")
    w.line("    Move(i32, i32),")
    w.line("    Say(String),")
    w.line("    Set { key: String, value: Option<String> },")
    w.line("}")


def untagged_enum(w, i):
    w.derive()
    w.attr("", "untagged")
    w.line(f"pub enum Value{i} {{")
    w.line("    Number(f64),")
    w.line("    Text(String),")
    w.line("    List(Vec<String>),")
    w.line("    Pair(u32, u32),")
    w.line("    Object { key: String, value: String },")
    w.line("}")


def item(w, i):
    kind = i % 20
    if kind < 8:
        braced_struct(w, i, STRUCT_STEMS[kind], flatten=False)
    elif kind == 8:
        tuple_struct(w, i)
    elif kind == 9:
        unit_struct(w, i)
    elif kind == 10:
        newtype_struct(w, i)
    elif kind == 11:
        generic_struct(w, i)
    elif kind == 12:
        generic_enum(w, i)
    elif kind in (13, 14):
        external_enum(w, i)
    elif kind in (15, 16):
        internal_enum(w, i)
    elif kind == 17:
        adjacent_enum(w, i)
    elif kind == 18:
        untagged_enum(w, i)
    else:
        braced_struct(w, i, "Profile", flatten=True)


def main():
    count = int(sys.argv[1])
    out = sys.argv[2]
    plain = "--plain" in sys.argv[3:]
    w = Writer(plain)
    w.line("#![allow(dead_code)]")
    w.line("use std::collections::BTreeMap;")
    if not plain:
        w.line("use under_test::{Deserialize, Serialize};")
    for i in range(count):
        w.line()
        item(w, i)
    with open(out, "w") as f:
        f.write("\n".join(w.lines) + "\n")


if __name__ == "__main__":
    main()
