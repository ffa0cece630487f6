// Case-conversion rules named by `rename_all`. A variant name is taken to be
// PascalCase and a field name snake_case, which is why one rule converts the
// two differently. Pure functions over text; nothing here knows about tokens.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>

namespace varnu_derive::internals::case_ {

enum class RenameRule {
    None,
    LowerCase,
    UpperCase,
    PascalCase,
    CamelCase,
    SnakeCase,
    ScreamingSnakeCase,
    KebabCase,
    ScreamingKebabCase,
};

struct RenameRuleName {
    std::string_view name;
    RenameRule rule;
};

// The accepted names, in the order the unknown-rule message lists them.
inline constexpr std::array<RenameRuleName, 8> RENAME_RULES{{
    {"lowercase", RenameRule::LowerCase},
    {"UPPERCASE", RenameRule::UpperCase},
    {"PascalCase", RenameRule::PascalCase},
    {"camelCase", RenameRule::CamelCase},
    {"snake_case", RenameRule::SnakeCase},
    {"SCREAMING_SNAKE_CASE", RenameRule::ScreamingSnakeCase},
    {"kebab-case", RenameRule::KebabCase},
    {"SCREAMING-KEBAB-CASE", RenameRule::ScreamingKebabCase},
}};

// An unknown rule name. `unknown` views the caller's text, which must
// outlive the error.
struct ParseError {
    std::string_view unknown;
};

// The message recorded for an unknown rule.
std::string to_string(const ParseError& error);

using FromStrResult = std::variant<RenameRule, ParseError>;

// Exact, case-sensitive lookup in RENAME_RULES.
FromStrResult from_str(std::string_view text);

std::string apply_to_variant(RenameRule rule, std::string_view variant_name);
std::string apply_to_field(RenameRule rule, std::string_view field_name);

}  // namespace varnu_derive::internals::case_
