/*
 * Converts variant and field names between case styles and looks up the rule a `rename_all` text
 * names. Every conversion is built from a few helpers: a variant name is first split into
 * snake_case, a field name is joined into PascalCase, and letter case or separators are then
 * adjusted on that result. Letters are changed only within ASCII, so multi-byte characters pass
 * through unaltered.
 */
#include "src/internals/case.h"

#include <optional>

#include "platform/tokens/debug_str.h"
#include "platform/tokens/unicode_tables.h"

namespace varnu_derive::internals::case_ {
namespace {

// Bytes outside A to Z, including those of a multi-byte UTF-8 character, come back unchanged,
// whatever the locale.
char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string ascii_lowercase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = ascii_lower(c);
    return out;
}

std::string ascii_uppercase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = ascii_upper(c);
    return out;
}

std::string replace_underscores(std::string s) {
    for (char& c : s) {
        if (c == '_') c = '-';
    }
    return s;
}

// Lowercases the first character when it is ASCII; a multi-byte first
// character is left as it is.
std::string lower_first(std::string s) {
    if (!s.empty()) s[0] = ascii_lower(s[0]);
    return s;
}

// Starts a new word at every uppercase letter but the first character: `FooBar` gives `foo_bar`,
// and `HTTPServer` gives `h_t_t_p_server`.
std::string variant_snake_case(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size();) {
        // A malformed byte counts as one character and is no letter.
        std::optional<tokens::unicode::Decoded> d = tokens::unicode::decode_utf8(name, i);
        const std::size_t width = d ? d->length : 1;
        // The uppercase test covers more than ASCII while the lowering below does not, so a
        // non-ASCII capital gets an underscore but keeps its case.
        if (i > 0 && d && tokens::unicode::is_uppercase(d->code_point)) out.push_back('_');
        if (width == 1) {
            out.push_back(ascii_lower(name[i]));
        } else {
            out.append(name.substr(i, width));
        }
        i += width;
    }
    return out;
}

// Underscores are dropped and the next character is capitalized, so `foo_bar` gives `FooBar`.
// Leading or doubled underscores add nothing: `_foo__bar` also gives `FooBar`, and a name of
// underscores alone gives an empty string.
std::string field_pascal_case(std::string_view name) {
    std::string out;
    bool capitalize = true;
    for (char c : name) {
        if (c == '_') {
            capitalize = true;
        } else if (capitalize) {
            out.push_back(ascii_upper(c));
            capitalize = false;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::string to_string(const ParseError& error) {
    std::string message = "unknown rename rule `rename_all = ";
    message += tokens::debug_str(error.unknown);
    message += "`, expected one of ";
    bool first = true;
    for (const RenameRuleName& entry : RENAME_RULES) {
        if (!first) message += ", ";
        first = false;
        message += tokens::debug_str(entry.name);
    }
    return message;
}

FromStrResult from_str(std::string_view text) {
    // RenameRule::None has no entry in the table, so no text can select it.
    for (const RenameRuleName& entry : RENAME_RULES) {
        if (entry.name == text) return entry.rule;
    }
    return ParseError{text};
}

std::string apply_to_variant(RenameRule rule, std::string_view variant_name) {
    switch (rule) {
        case RenameRule::None:
        case RenameRule::PascalCase: return std::string(variant_name);
        case RenameRule::LowerCase: return ascii_lowercase(variant_name);
        case RenameRule::UpperCase: return ascii_uppercase(variant_name);
        case RenameRule::CamelCase: return lower_first(std::string(variant_name));
        case RenameRule::SnakeCase: return variant_snake_case(variant_name);
        // Splitting must come before uppercasing; in `FOOBAR` every letter would look like the
        // start of a word.
        case RenameRule::ScreamingSnakeCase: return ascii_uppercase(variant_snake_case(variant_name));
        // Underscores already in the variant name turn into hyphens too: `Foo_Bar` becomes
        // `foo__bar`, then `foo--bar`.
        case RenameRule::KebabCase: return replace_underscores(variant_snake_case(variant_name));
        case RenameRule::ScreamingKebabCase:
            return replace_underscores(ascii_uppercase(variant_snake_case(variant_name)));
    }
    // Reached only by a value outside the enumerators; the name is then kept as it is.
    return std::string(variant_name);
}

std::string apply_to_field(RenameRule rule, std::string_view field_name) {
    switch (rule) {
        case RenameRule::None:
        case RenameRule::LowerCase:
        // A field name is assumed to be lowercase snake_case already, so these rules return it
        // untouched, even if it contains capitals.
        case RenameRule::SnakeCase: return std::string(field_name);
        case RenameRule::UpperCase:
        case RenameRule::ScreamingSnakeCase: return ascii_uppercase(field_name);
        case RenameRule::PascalCase: return field_pascal_case(field_name);
        // Goes through PascalCase: `foo_bar` becomes `FooBar`, then `fooBar`.
        case RenameRule::CamelCase: return lower_first(field_pascal_case(field_name));
        case RenameRule::KebabCase: return replace_underscores(std::string(field_name));
        case RenameRule::ScreamingKebabCase: return replace_underscores(ascii_uppercase(field_name));
    }
    return std::string(field_name);
}

}  // namespace varnu_derive::internals::case_
