/*
 * Checks how rename rules rewrite variant and field names, how a rule is found from its name, and
 * how the error for an unknown name is worded. Variants are read as PascalCase and fields as
 * snake_case, so the same rule can change one and leave the other alone. A table first crosses the
 * rules with plain names; later tests cover lookup, escaping and names that are empty, malformed
 * or not ASCII.
 */
#include "src/internals/case.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace varnu_derive::internals::case_;

// A row holds results by position: entry i belongs to input i of the lists in the test, so the
// order must match.
struct RuleExamples {
    RenameRule rule;
    // Variants VeryTasty, IOError, Sha256Digest; fields very_tasty, _private,
    // abc2_def, fooBar.
    std::vector<std::string> variants;
    std::vector<std::string> fields;
};

// For variants, snake_case puts an underscore before each capital but the first and then lowers
// it, so IOError becomes i_o_error. Fields pass through lowercase and snake_case untouched, even
// fooBar. PascalCase drops underscores and raises the letter after each, turning abc2_def into
// Abc2Def, and camelCase then lowers the first letter.
TEST(CaseTest, EveryRuleOnTheExampleNames) {
    const std::vector<std::string> variant_inputs = {"VeryTasty", "IOError", "Sha256Digest"};
    const std::vector<std::string> field_inputs = {"very_tasty", "_private", "abc2_def", "fooBar"};
    const std::vector<RuleExamples> table = {
        {RenameRule::None, {"VeryTasty", "IOError", "Sha256Digest"}, {"very_tasty", "_private", "abc2_def", "fooBar"}},
        {RenameRule::LowerCase,
         {"verytasty", "ioerror", "sha256digest"},
         {"very_tasty", "_private", "abc2_def", "fooBar"}},
        {RenameRule::UpperCase,
         {"VERYTASTY", "IOERROR", "SHA256DIGEST"},
         {"VERY_TASTY", "_PRIVATE", "ABC2_DEF", "FOOBAR"}},
        {RenameRule::PascalCase,
         {"VeryTasty", "IOError", "Sha256Digest"},
         {"VeryTasty", "Private", "Abc2Def", "FooBar"}},
        {RenameRule::CamelCase,
         {"veryTasty", "iOError", "sha256Digest"},
         {"veryTasty", "private", "abc2Def", "fooBar"}},
        {RenameRule::SnakeCase,
         {"very_tasty", "i_o_error", "sha256_digest"},
         {"very_tasty", "_private", "abc2_def", "fooBar"}},
        {RenameRule::ScreamingSnakeCase,
         {"VERY_TASTY", "I_O_ERROR", "SHA256_DIGEST"},
         {"VERY_TASTY", "_PRIVATE", "ABC2_DEF", "FOOBAR"}},
        {RenameRule::KebabCase,
         {"very-tasty", "i-o-error", "sha256-digest"},
         {"very-tasty", "-private", "abc2-def", "fooBar"}},
        {RenameRule::ScreamingKebabCase,
         {"VERY-TASTY", "I-O-ERROR", "SHA256-DIGEST"},
         {"VERY-TASTY", "-PRIVATE", "ABC2-DEF", "FOOBAR"}},
    };
    for (const RuleExamples& row : table) {
        // The row is indexed without a bounds check, so a new input name needs a result in every
        // row.
        for (std::size_t i = 0; i < variant_inputs.size(); ++i) {
            EXPECT_EQ(apply_to_variant(row.rule, variant_inputs[i]), row.variants[i])
                << "rule " << static_cast<int>(row.rule) << ", variant " << variant_inputs[i];
        }
        for (std::size_t i = 0; i < field_inputs.size(); ++i) {
            EXPECT_EQ(apply_to_field(row.rule, field_inputs[i]), row.fields[i])
                << "rule " << static_cast<int>(row.rule) << ", field " << field_inputs[i];
        }
    }
}

TEST(CaseTest, EveryNameSelectsItsRuleAndNothingElseMatches) {
    // Walks the same table that holds the names, so an entry added there is covered without a
    // change here.
    for (const RenameRuleName& entry : RENAME_RULES) {
        FromStrResult result = from_str(entry.name);
        // Stops the test on a failed lookup, since std::get below would throw.
        ASSERT_TRUE(std::holds_alternative<RenameRule>(result)) << entry.name;
        EXPECT_EQ(std::get<RenameRule>(result), entry.rule);
    }
    // Matching is exact: letter case, separators and surrounding spaces all count. Neither "none"
    // nor "None" is accepted, so the rule that changes nothing cannot be asked for by name.
    for (const char* unknown :
         {"Lowercase", "snake-case", "camelcase", " camelCase", "camelCase ", "none", "", "None"}) {
        FromStrResult result = from_str(unknown);
        ASSERT_TRUE(std::holds_alternative<ParseError>(result)) << '"' << unknown << '"';
        // The error keeps the text as given, so " camelCase" comes back with its space.
        EXPECT_EQ(std::get<ParseError>(result).unknown, unknown);
    }
}

TEST(CaseTest, UnknownRuleMessageListsTheNamesInDebugForm) {
    // Starts with the backtick that closes the quoted attribute, because it is appended directly
    // after the escaped name. It also pins the order in which the names are listed.
    const std::string names =
        "`, expected one of \"lowercase\", \"UPPERCASE\", \"PascalCase\", \"camelCase\", \"snake_case\", "
        "\"SCREAMING_SNAKE_CASE\", \"kebab-case\", \"SCREAMING-KEBAB-CASE\"";
    struct Case {
        std::string unknown;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"camel", "\"camel\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"tab\there\nnew", "\"tab\\there\\nnew\""},
        {"it's", "\"it's\""},
        {"Été", "\"Été\""},
        {std::string("nul\0x", 5), "\"nul\\0x\""},
        {"e\xCC\x81", "\"e\\u{301}\""},  // combining acute accent
        {"bell\x07", "\"bell\\u{7}\""},
    };
    for (const Case& c : cases) {
        std::string expected = "unknown rename rule `rename_all = " + c.shown + names;
        EXPECT_EQ(to_string(ParseError{c.unknown}), expected);
    }
}

TEST(CaseTest, NonAsciiAndDegenerateNames) {
    // The result is stored in the row, so every conversion runs while the table is being built,
    // before the first comparison.
    struct Case {
        const char* what;
        std::string actual;
        std::string expected;
    };
    // Finding a word start and changing case follow different rules: the Ä in FooÄr starts a word,
    // but only ASCII letters change case, giving foo_Är. In Foo_Bar the written underscore stays
    // and the capital adds its own, hence foo__bar. A1B gives a1_b, with the break caused by B and
    // not by the digit. A lone lead byte is copied unchanged.
    const std::vector<Case> cases = {
        {"non-ASCII capital inside a variant starts a word", apply_to_variant(RenameRule::SnakeCase, "FooÄr"),
         "foo_Är"},
        {"non-ASCII capital under kebab-case", apply_to_variant(RenameRule::KebabCase, "FooÄr"), "foo-Är"},
        {"Greek capital counts as upper", apply_to_variant(RenameRule::SnakeCase, "AlphaΩmega"), "alpha_Ωmega"},
        // Uppercase is the Unicode property: Lu letters of the later blocks
        // and Other_Uppercase (Roman numerals, circled letters) count; a
        // titlecase letter and a lowercase neighbour of a capital do not.
        {"Latin Extended-D capitals", apply_to_variant(RenameRule::SnakeCase, "AꞫBꞭ"), "a_Ɜ_b_Ɬ"},
        {"Vithkuqi capital", apply_to_variant(RenameRule::SnakeCase, "A\U00010570"), "a_\U00010570"},
        {"mathematical italic capital", apply_to_variant(RenameRule::SnakeCase, "A𝐴"), "a_𝐴"},
        {"Roman numeral", apply_to_variant(RenameRule::SnakeCase, "AⅫ"), "a_Ⅻ"},
        {"circled capital", apply_to_variant(RenameRule::SnakeCase, "AⒶ"), "a_Ⓐ"},
        {"titlecase digraph is not upper", apply_to_variant(RenameRule::SnakeCase, "Aǅ"), "aǅ"},
        {"small letter after a capital pair", apply_to_variant(RenameRule::SnakeCase, "Aꞵ"), "aꞵ"},
        {"first non-ASCII letter of a variant is kept", apply_to_variant(RenameRule::CamelCase, "Été"), "Été"},
        {"first non-ASCII letter of a field is kept", apply_to_field(RenameRule::CamelCase, "été"), "été"},
        {"lowercase leaves non-ASCII alone", apply_to_variant(RenameRule::LowerCase, "ÄB"), "Äb"},
        {"underscores only: empty PascalCase", apply_to_field(RenameRule::PascalCase, "__"), ""},
        {"underscores only: empty camelCase", apply_to_field(RenameRule::CamelCase, "__"), ""},
        {"kebab keeps leading and trailing underscores", apply_to_field(RenameRule::KebabCase, "_a_b_"), "-a-b-"},
        {"Pascal drops leading, doubled and trailing underscores", apply_to_field(RenameRule::PascalCase, "_a__b_"),
         "AB"},
        {"existing underscore kept in variant snake_case", apply_to_variant(RenameRule::SnakeCase, "Foo_Bar"),
         "foo__bar"},
        {"PascalCase leaves variants alone", apply_to_variant(RenameRule::PascalCase, "Foo_bar"), "Foo_bar"},
        {"empty variant name", apply_to_variant(RenameRule::ScreamingKebabCase, ""), ""},
        {"empty field name", apply_to_field(RenameRule::CamelCase, ""), ""},
        {"digits do not start words", apply_to_variant(RenameRule::SnakeCase, "A1B"), "a1_b"},
        {"malformed UTF-8 passes through", apply_to_variant(RenameRule::SnakeCase, "A\xC3"), "a\xC3"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

}  // namespace
