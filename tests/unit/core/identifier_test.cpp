/*
 * Checks the Rust code generated for reading a field key or a variant tag: an enum `__Field`, a
 * visitor that maps indices, strings and bytes to its variants, and a `Deserialize` impl that
 * starts the visitor. The inputs are a list of entries and the container's attributes, which
 * decide what an unknown key does. `generated` builds the tokens, `text` prints them, and
 * `methods` and `method` pick single functions from the result. One test pins the complete output
 * and the others compare the parts that change with their input.
 */
#include "src/de/identifier.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/syntax/construct.h"
#include "platform/tokens/emit.h"
#include "platform/tokens/print.h"
#include "tests/unit/core/attr_test_support.h"
#include "tests/unit/core/token_text.h"

namespace {

using namespace varnu_derive;
using de::IdentifierEntry;

// The container attributes of `item`; `flatten` marks a flattened field as
// the input model would.
internals::attr::Container container_of(const char* item, bool flatten = false) {
    // Only container attributes are read from `item`, so its fields need not match the entries a
    // test passes; an attribute that is not accepted is reported here.
    const syntax::DefinitionNode node = attr_test::parse_item(item);
    internals::Ctxt cx;
    internals::attr::Container cattrs = internals::attr::Container::from_ast(cx, node);
    EXPECT_TRUE(cx.check().empty()) << item;
    if (flatten) cattrs.mark_has_flatten();
    return cattrs;
}

// Fields a, (b skipped), c with the aliases bb and c: positions 0 and 2.
std::vector<IdentifierEntry> two_fields() {
    // An entry holds the name, the enum variant to select, the accepted spellings and an optional
    // index. Without an index its place in the list counts: `c` is second, so `visit_u64` takes 1
    // for `__field2`, although the name still shows source position 2.
    return {{"a", de::field_i(0), {"a"}, std::nullopt}, {"c", de::field_i(2), {"bb", "c"}, std::nullopt}};
}

tokens::TokenStream generated(const std::vector<IdentifierEntry>& entries, const internals::attr::Container& cattrs,
                              bool is_variant, std::optional<std::size_t> other = std::nullopt) {
    return tokens::tokens_of(fragment::Stmts(de::deserialize_generated_identifier(entries, cattrs, is_variant, other)));
}

std::string text(const tokens::TokenStream& stream) { return tokens::to_text(stream); }

// The names of the methods in emission order.
std::vector<std::string> methods(const std::string& code) {
    std::vector<std::string> names;
    static const std::regex fn{R"(fn (\w+))"};
    for (std::sregex_iterator it(code.begin(), code.end(), fn), end; it != end; ++it) names.push_back((*it)[1]);
    return names;
}

// The text of the first method called `name`, up to the next method or impl.
std::string method(const std::string& code, const std::string& name) {
    // The name must be followed by a space or `(`, which covers both `visit_str < __E >` and
    // `expecting(`, and keeps a name from matching the start of a longer one.
    const std::regex head{"fn " + name + R"([ (])"};
    std::smatch found;
    // An absent method gives an empty text, so a search in it fails the expectation instead of
    // throwing.
    if (!std::regex_search(code, found, head)) return "";
    const std::size_t from = static_cast<std::size_t>(found.position(0));
    // The search starts one past the `f`, beyond the method's own ` fn `. `npos` is the largest
    // `size_t`, so `std::min` picks whichever bound exists, and if neither does the text runs to
    // the end. The visitor's last method also takes in the brace that closes the impl, which is
    // why `visit_bytes` is expected with one `}` more than `visit_str`.
    const std::size_t to = std::min(code.find(" fn ", from + 1), code.find(" impl ", from + 1));
    return code.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

TEST(GeneratedIdentifier, StructWithoutPolicyAttributesIgnoresUnknownKeys) {
    const std::string code = text(generated(two_fields(), container_of("struct S { a: u8 }"), false));
    // With no policy attribute, `__Field` gets an extra `__ignore` variant and each catch-all arm
    // returns it, so an unknown key or index is no error. Each accepted spelling has its own arm,
    // in string and in byte form: `bb` and `c` both lead to `__field2`.
    EXPECT_EQ(code,
              "#[allow(non_camel_case_types)] enum __Field {__field0, __field2, __ignore,} struct __FieldVisitor; "
              "impl < 'de > _varnu::de::Visitor < 'de > for __FieldVisitor {type Value = __Field; "
              "fn expecting(&self, __formatter : &mut _varnu::__private::Formatter) -> _varnu::__private::fmt::Result "
              "{_varnu::__private::Formatter::write_str(__formatter, \"field identifier\")} "
              "fn visit_u64 < __E > (self, __value : u64) -> _varnu::__private::Result < Self::Value, __E > where __E "
              ": _varnu::de::Error, {match __value {0u64 => _varnu::__private::Ok(__Field::__field0), 1u64 => "
              "_varnu::__private::Ok(__Field::__field2), _ => _varnu::__private::Ok(__Field::__ignore),}} "
              "fn visit_str < __E > (self, __value : &str) -> _varnu::__private::Result < Self::Value, __E > where __E "
              ": _varnu::de::Error, {match __value {\"a\" => _varnu::__private::Ok(__Field::__field0), \"bb\" => "
              "_varnu::__private::Ok(__Field::__field2), \"c\" => _varnu::__private::Ok(__Field::__field2), _ => "
              "{_varnu::__private::Ok(__Field::__ignore)}}} "
              "fn visit_bytes < __E > (self, __value : &[u8]) -> _varnu::__private::Result < Self::Value, __E > where "
              "__E : _varnu::de::Error, {match __value {b\"a\" => _varnu::__private::Ok(__Field::__field0), b\"bb\" => "
              "_varnu::__private::Ok(__Field::__field2), b\"c\" => _varnu::__private::Ok(__Field::__field2), _ => "
              "{_varnu::__private::Ok(__Field::__ignore)}}}} "
              "impl < 'de > _varnu::Deserialize < 'de > for __Field {#[inline] fn deserialize < __D > (__deserializer "
              ": __D) -> _varnu::__private::Result < Self, __D::Error > where __D : _varnu::Deserializer < 'de >, "
              "{_varnu::Deserializer::deserialize_identifier(__deserializer, __FieldVisitor)}}");
    EXPECT_TRUE(token_text::all_call_site(generated(two_fields(), container_of("struct S { a: u8 }"), false)));
}

TEST(GeneratedIdentifier, DenyUnknownFieldsRejectsKeysAndIndices) {
    const std::string code =
        text(generated(two_fields(), container_of("#[varnu(deny_unknown_fields)] struct S { a: u8 }"), false));
    // There is no `__ignore` variant, since nothing would build it once unknown keys are errors.
    EXPECT_NE(code.find("enum __Field {__field0, __field2,}"), std::string::npos) << code;
    // The bound in the message is the number of entries: two fields give indices 0 and 1, whatever
    // the numbers in their variant names.
    EXPECT_EQ(method(code, "visit_u64"),
              "fn visit_u64 < __E > (self, __value : u64) -> _varnu::__private::Result < Self::Value, __E > where __E "
              ": _varnu::de::Error, {match __value {0u64 => _varnu::__private::Ok(__Field::__field0), 1u64 => "
              "_varnu::__private::Ok(__Field::__field2), _ => "
              "_varnu::__private::Err(_varnu::de::Error::invalid_value(_varnu::de::Unexpected::Unsigned(__value), "
              "&\"field index 0 <= i < 2\",)),}}");
    EXPECT_EQ(method(code, "visit_str"),
              "fn visit_str < __E > (self, __value : &str) -> _varnu::__private::Result < Self::Value, __E > where __E "
              ": _varnu::de::Error, {match __value {\"a\" => _varnu::__private::Ok(__Field::__field0), \"bb\" => "
              "_varnu::__private::Ok(__Field::__field2), \"c\" => _varnu::__private::Ok(__Field::__field2), _ => "
              "{_varnu::__private::Err(_varnu::de::Error::unknown_field(__value, FIELDS))}}}");
    // Bytes become text only here, on the way to the error.
    EXPECT_EQ(method(code, "visit_bytes"),
              "fn visit_bytes < __E > (self, __value : &[u8]) -> _varnu::__private::Result < Self::Value, __E > where "
              "__E : _varnu::de::Error, {match __value {b\"a\" => _varnu::__private::Ok(__Field::__field0), b\"bb\" => "
              "_varnu::__private::Ok(__Field::__field2), b\"c\" => _varnu::__private::Ok(__Field::__field2), _ => {let "
              "__value = &_varnu::__private::from_utf8_lossy(__value); "
              "_varnu::__private::Err(_varnu::de::Error::unknown_field(__value, FIELDS))}}}}");
}

TEST(GeneratedIdentifier, FlattenCollectsEveryOtherKeyAsContent) {
    // The flatten policy wins over deny_unknown_fields.
    const std::string code =
        text(generated(two_fields(), container_of("#[varnu(deny_unknown_fields)] struct S { a: u8 }", true), false));
    // `__other` carries the unknown key itself as `Content < 'de >`, which may borrow from the
    // input, so the enum, the visitor's `Value` and the impl all need the lifetime.
    EXPECT_NE(code.find("enum __Field < 'de > {__field0, __field2, __other(_varnu::__private::de::Content < 'de >),}"),
              std::string::npos)
        << code;
    EXPECT_NE(code.find("type Value = __Field < 'de > ;"), std::string::npos);
    EXPECT_NE(code.find("impl < 'de > _varnu::Deserialize < 'de > for __Field < 'de > {"), std::string::npos);
    // Keys that are not strings must also reach the flattened field, so numbers, booleans,
    // characters and unit have their own visitor methods; the last name is from the `Deserialize`
    // impl.
    const std::vector<std::string> expected = {
        "expecting",  "visit_bool", "visit_i8",  "visit_i16",   "visit_i32",          "visit_i64",
        "visit_u8",   "visit_u16",  "visit_u32", "visit_u64",   "visit_f32",          "visit_f64",
        "visit_char", "visit_unit", "visit_str", "visit_bytes", "visit_borrowed_str", "visit_borrowed_bytes",
        "deserialize"};
    EXPECT_EQ(methods(code), expected);
    // There are no index arms here: with flattening a number is a key to be kept, so even 0
    // becomes `Content::U64` and does not select `__field0`.
    EXPECT_EQ(method(code, "visit_u64"),
              "fn visit_u64 < __E > (self, __value : u64) -> _varnu::__private::Result < Self::Value, __E > where __E "
              ": _varnu::de::Error, "
              "{_varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::U64(__value)))}");
    EXPECT_EQ(method(code, "visit_unit"),
              "fn visit_unit < __E > (self) -> _varnu::__private::Result < Self::Value, __E > where __E : "
              "_varnu::de::Error, {_varnu::__private::Ok(__Field::__other(_varnu::__private::de::Content::Unit))}");
    // A plain `&str` or `&[u8]` is only sure to last for the call, so an unknown key is copied
    // into `String` or `ByteBuf`. The borrowed methods get data that lives for `'de` and store the
    // reference in `Content::Str` or `Content::Bytes` without a copy.
    EXPECT_NE(method(code, "visit_str")
                  .find("_ => {let __value = "
                        "_varnu::__private::de::Content::String(_varnu::__private::ToString::to_string(__value)); "
                        "_varnu::__private::Ok(__Field::__other(__value))}"),
              std::string::npos);
    EXPECT_NE(method(code, "visit_bytes")
                  .find("_ => {let __value = _varnu::__private::de::Content::ByteBuf(__value.to_vec()); "
                        "_varnu::__private::Ok(__Field::__other(__value))}"),
              std::string::npos);
    // The borrowed methods repeat the arms for known names; without them a key such as `a` that
    // arrives borrowed would land in `__other`.
    EXPECT_NE(method(code, "visit_borrowed_str")
                  .find("(self, __value : &'de str) -> _varnu::__private::Result < Self::Value, __E > where __E : "
                        "_varnu::de::Error, {match __value {\"a\" => _varnu::__private::Ok(__Field::__field0), "),
              std::string::npos);
    EXPECT_NE(method(code, "visit_borrowed_str")
                  .find("_ => {let __value = _varnu::__private::de::Content::Str(__value); "
                        "_varnu::__private::Ok(__Field::__other(__value))}"),
              std::string::npos);
    EXPECT_NE(method(code, "visit_borrowed_bytes")
                  .find("(self, __value : &'de[u8]) -> _varnu::__private::Result < Self::Value, __E > where __E : "
                        "_varnu::de::Error, {match __value {b\"a\" => _varnu::__private::Ok(__Field::__field0), "),
              std::string::npos);
    EXPECT_NE(method(code, "visit_borrowed_bytes")
                  .find("_ => {let __value = _varnu::__private::de::Content::Bytes(__value); "
                        "_varnu::__private::Ok(__Field::__other(__value))}"),
              std::string::npos);
    // The lossy text is built only for error messages, and this policy has none.
    EXPECT_EQ(code.find("from_utf8_lossy"), std::string::npos);
}

TEST(GeneratedIdentifier, VariantTagsSelectByTheIndexTheSerializerWrites) {
    // enum E { A, #[varnu(skip)] B, C, D }: the entries keep the positions
    // 0, 2 and 3 as their indices, and index 1 selects nothing.
    const std::vector<IdentifierEntry> variants = {
        {"A", de::field_i(0), {"A"}, 0},
        {"C", de::field_i(2), {"C"}, 2},
        {"D", de::field_i(3), {"D"}, 3},
    };
    const std::string code = text(generated(variants, container_of("enum E { A }"), true));
    EXPECT_NE(code.find("enum __Field {__field0, __field2, __field3,}"), std::string::npos) << code;
    // The bound in the message is one more than the last index, not the number of entries: D has
    // index 3, so it says `i < 4` although only three indices have arms. Index 1 of the skipped B
    // falls through to the error.
    EXPECT_NE(method(code, "visit_u64")
                  .find("{match __value {0u64 => _varnu::__private::Ok(__Field::__field0), 2u64 => "
                        "_varnu::__private::Ok(__Field::__field2), 3u64 => _varnu::__private::Ok(__Field::__field3), _ "
                        "=> _varnu::__private::Err(_varnu::de::Error::invalid_value(_varnu::de::Unexpected::Unsigned("
                        "__value), &\"variant index 0 <= i < 4\",)),}}"),
              std::string::npos)
        << method(code, "visit_u64");
    EXPECT_NE(method(code, "expecting").find("\"variant identifier\""), std::string::npos);
    // Variant tags are not ignored by default: without an `other` variant an unknown tag is an
    // error, even though the container does not deny unknown fields.
    EXPECT_NE(method(code, "visit_str")
                  .find("_ => {_varnu::__private::Err(_varnu::de::Error::unknown_variant(__value, "
                        "VARIANTS))}"),
              std::string::npos);
    EXPECT_NE(method(code, "visit_bytes")
                  .find("_ => {let __value = &_varnu::__private::from_utf8_lossy(__value); "
                        "_varnu::__private::Err(_varnu::de::Error::unknown_variant(__value, VARIANTS))}"),
              std::string::npos);

    // With the `other` variant D, unknown names and unknown or skipped
    // indices select it; no error is left.
    const std::string with_other = text(generated(variants, container_of("enum E { A }"), true, 2));
    // The argument 2 is a place in the entry list, not a variant index: `variants[2]` is D, whose
    // enum variant is `__field3`.
    EXPECT_NE(method(with_other, "visit_u64").find("_ => _varnu::__private::Ok(__Field::__field3),}}"),
              std::string::npos);
    EXPECT_NE(method(with_other, "visit_str").find("_ => {_varnu::__private::Ok(__Field::__field3)}}}"),
              std::string::npos);
    EXPECT_NE(method(with_other, "visit_bytes").find("_ => {_varnu::__private::Ok(__Field::__field3)}}}"),
              std::string::npos);
    EXPECT_EQ(with_other.find("__private::Err("), std::string::npos);
}

// Each row runs the generator once and looks for pieces of the output. The empty enum leaves a
// match with nothing but its catch-all arm and a bound of 0. A spelling shared by two entries
// yields two arms; Rust takes the first that matches, so `id` selects `__field0`.
TEST(GeneratedIdentifier, EdgeCasesOfTheEntryList) {
    struct Case {
        const char* name;
        std::vector<IdentifierEntry> entries;
        const char* item;
        bool is_variant;
        std::vector<std::string> fragments;  // each must appear, in this order
    };
    // Byte string literals hold only ASCII, so `größe` is written with its UTF-8 bytes: `ö` as
    // `\xc3\xb6` and `ß` as `\xc3\x9f`. The tag key gets string and byte arms but no index, so the
    // bound stays at 2 for two fields, and its `__tag` variant is placed before `__ignore`.
    const std::vector<Case> cases = {
        {"no variants at all",
         {},
         "enum E {}",
         true,
         {"enum __Field {}",
          "{match __value {_ => _varnu::__private::Err(_varnu::de::Error::invalid_value("
          "_varnu::de::Unexpected::Unsigned(__value), &\"variant index 0 <= i < 0\",)),}}",
          "{match __value {_ => {_varnu::__private::Err(_varnu::de::Error::unknown_variant(__value, VARIANTS))}}}"}},
        {"aliases in their given order, then shared aliases in entry order",
         {{"user_id", de::field_i(0), {"id", "uid", "user_id"}, std::nullopt},
          {"name", de::field_i(1), {"id", "name"}, std::nullopt}},
         "struct S { a: u8 }",
         false,
         {"{match __value {0u64 => _varnu::__private::Ok(__Field::__field0), 1u64 => "
          "_varnu::__private::Ok(__Field::__field1), _ =>",
          "\"id\" => _varnu::__private::Ok(__Field::__field0), \"uid\" => _varnu::__private::Ok(__Field::__field0), "
          "\"user_id\" => _varnu::__private::Ok(__Field::__field0), \"id\" => "
          "_varnu::__private::Ok(__Field::__field1), \"name\" => _varnu::__private::Ok(__Field::__field1),"}},
        {"non-ASCII and escaped names",
         {{"größe", de::field_i(0), {"größe"}, std::nullopt}, {"a\"b", de::field_i(1), {"a\"b"}, std::nullopt}},
         "#[varnu(deny_unknown_fields)] struct S { a: u8 }",
         false,
         {"\"größe\" => _varnu::__private::Ok(__Field::__field0), \"a\\\"b\" =>",
          "b\"gr\\xc3\\xb6\\xc3\\x9fe\" => _varnu::__private::Ok(__Field::__field0), b\"a\\\"b\" =>"}},
        {"the tag of an internally tagged struct is one more key",
         two_fields(),
         "#[varnu(tag = \"type\", deny_unknown_fields)] struct S { a: u8 }",
         false,
         {"enum __Field {__field0, __field2, __tag,}",
          "{match __value {0u64 => _varnu::__private::Ok(__Field::__field0), 1u64 => "
          "_varnu::__private::Ok(__Field::__field2), _ => _varnu::__private::Err(_varnu::de::Error::invalid_value("
          "_varnu::de::Unexpected::Unsigned(__value), &\"field index 0 <= i < 2\",)),}}",
          "\"c\" => _varnu::__private::Ok(__Field::__field2), \"type\" => _varnu::__private::Ok(__Field::__tag), _ =>",
          "b\"c\" => _varnu::__private::Ok(__Field::__field2), b\"type\" => _varnu::__private::Ok(__Field::__tag), _ "
          "=>"}},
        {"the tag key comes before the ignore variant",
         two_fields(),
         "#[varnu(tag = \"type\")] struct S { a: u8 }",
         false,
         {"enum __Field {__field0, __field2, __tag, __ignore,}"}},
    };
    for (const Case& c : cases) {
        const std::string code = text(generated(c.entries, container_of(c.item), c.is_variant));
        // Each search starts after the previous match, which enforces the order. A missing piece
        // leaves the start where it was, so the remaining pieces are still tested and reported.
        std::size_t from = 0;
        for (const std::string& piece : c.fragments) {
            const std::size_t at = code.find(piece, from);
            EXPECT_NE(at, std::string::npos) << c.name << ": missing " << piece << "\nin " << code;
            if (at != std::string::npos) from = at + piece.size();
        }
    }
}

TEST(GeneratedIdentifier, TheTagKeyIsForFieldKeysOfAnInternallyTaggedContainerOnly) {
    // The entries stay the same for every row, so a difference can come only from the attributes
    // and `is_variant`.
    const std::vector<IdentifierEntry> entries = two_fields();
    struct Case {
        const char* item;
        bool is_variant;
        // True only for internal tagging, where the tag sits among the fields themselves. With
        // `content` set, or with `untagged`, no tag stands between the fields.
        bool has_tag_key;
    } cases[] = {
        {"#[varnu(tag = \"t\")] struct S { a: u8 }", false, true},
        {"#[varnu(tag = \"t\")] enum E { V { a: u8 } }", false, true},  // a struct variant's fields
        {"#[varnu(tag = \"t\")] enum E { V { a: u8 } }", true, false},  // the variant tags themselves
        {"#[varnu(tag = \"t\", content = \"c\")] enum E { V { a: u8 } }", false, false},
        {"#[varnu(untagged)] enum E { V { a: u8 } }", false, false},
        {"struct S { a: u8 }", false, false},
    };
    for (const Case& c : cases) {
        const internals::attr::Container cattrs = container_of(c.item);
        const std::string code = text(generated(entries, cattrs, c.is_variant));
        EXPECT_EQ(code.find("__tag") != std::string::npos, c.has_tag_key) << c.item << " " << c.is_variant;
        // The helper sees only the container's attributes, so for variant tags it still returns
        // the key, and the generator has to leave `__tag` out by looking at `is_variant`. Hence
        // the `||`, which fits because the one variant row is internally tagged.
        EXPECT_EQ(de::field_identifier_tag_key(cattrs) != nullptr, c.has_tag_key || c.is_variant) << c.item;
    }
}

TEST(IdentifierMethods, GivenFallthroughsAndLifetime) {
    // The custom form's newtype catch-all: the borrowed pair takes its own
    // arm and borrows for the lifetime it is given.
    const tokens::TokenStream id_type{{tokens::make_ident("Key")}};
    const tokens::TokenStream arm{{tokens::make_ident("FALL")}};
    const tokens::TokenStream borrowed_arm{{tokens::make_ident("BORROWED")}};
    const std::vector<IdentifierEntry> entries = {{"A", tokens::make_ident("A"), {"A"}, std::nullopt}};
    const std::string code = text(tokens::tokens_of(fragment::Stmts(de::deserialize_identifier(
        id_type, entries, false, arm, borrowed_arm, false, std::string("a key"), syntax::make_lifetime("'static")))));
    // This function yields only the visitor's methods, so `deserialize` is not among them.
    EXPECT_EQ(methods(code), (std::vector<std::string>{"expecting", "visit_u64", "visit_str", "visit_bytes",
                                                       "visit_borrowed_str", "visit_borrowed_bytes"}));
    EXPECT_NE(method(code, "expecting").find("write_str(__formatter, \"a key\")"), std::string::npos);
    // The index method places the given arm directly after `=>`, while the string and byte methods
    // put it inside braces.
    EXPECT_NE(method(code, "visit_u64").find("{match __value {0u64 => _varnu::__private::Ok(Key::A), _ => FALL,}}"),
              std::string::npos);
    EXPECT_NE(method(code, "visit_bytes").find("_ => {FALL}"), std::string::npos);
    // The borrowed pair uses the lifetime that was passed in, here `'static`, rather than a fixed
    // `'de`.
    EXPECT_NE(method(code, "visit_borrowed_str").find("__value : &'static str"), std::string::npos);
    EXPECT_NE(method(code, "visit_borrowed_str").find("\"A\" => _varnu::__private::Ok(Key::A), _ => {BORROWED}"),
              std::string::npos);
    EXPECT_NE(method(code, "visit_borrowed_bytes").find("__value : &'static[u8]"), std::string::npos);
    EXPECT_NE(method(code, "visit_borrowed_bytes").find("_ => {BORROWED}"), std::string::npos);
    // A caller's own arm receives the bytes unchanged: the lossy conversion is not put in front of
    // it.
    EXPECT_EQ(code.find("from_utf8_lossy"), std::string::npos);

    // Without a borrowed arm there is no borrowed pair.
    const std::string plain = text(tokens::tokens_of(fragment::Stmts(de::deserialize_identifier(
        id_type, entries, true, arm, std::nullopt, false, std::nullopt, syntax::make_lifetime("'de")))));
    EXPECT_EQ(methods(plain), (std::vector<std::string>{"expecting", "visit_u64", "visit_str", "visit_bytes"}));
    // Without a text of its own for `expecting`, the wording follows `is_variant`, which is true
    // here.
    EXPECT_NE(method(plain, "expecting").find("\"variant identifier\""), std::string::npos);
}

TEST(FieldI, NamesThePositionInDecimal) {
    // Names follow from the position alone, so code that builds the enum and code that refers to
    // its variants can each call `field_i` and agree.
    EXPECT_EQ(de::field_i(0).text, "__field0");
    EXPECT_EQ(de::field_i(12).text, "__field12");
    EXPECT_TRUE(de::field_i(3).span.is_call_site());
    EXPECT_FALSE(de::field_i(3).raw);
}

}  // namespace
