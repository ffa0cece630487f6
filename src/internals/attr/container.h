// The parsed #[varnu(...)] attributes of the struct, enum or union itself,
// and whether its #[repr(...)] says `packed`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/syntax/nodes.h"
#include "src/internals/attr/name.h"
#include "src/internals/attr/slot.h"
#include "src/internals/case.h"
#include "src/internals/ctxt.h"

namespace varnu_derive::internals::attr {

using case_::RenameRule;

// One rule for serialized names and one for deserialized names.
struct RenameRulePair {
    RenameRule serialize = RenameRule::None;
    RenameRule deserialize = RenameRule::None;
};

// The default for missing fields, of a container or of a field.
struct Default {
    enum class Kind { None, TypeDefault, Function };

    Kind kind = Kind::None;
    std::optional<syntax::PathExprNode> function;  // set exactly for Kind::Function

    static Default none() { return Default{}; }
    static Default type_default() { return Default{Kind::TypeDefault, std::nullopt}; }
    static Default from_function(syntax::PathExprNode path) { return Default{Kind::Function, std::move(path)}; }

    bool is_none() const { return kind == Kind::None; }
};

// The representation of an enum (also of a struct with `tag`).
struct TagType {
    enum class Kind { External, Internal, Adjacent, Untagged };

    Kind kind = Kind::External;
    std::string tag;      // Internal and Adjacent
    std::string content;  // Adjacent

    static TagType external() { return TagType{}; }
    static TagType internal(std::string tag) { return TagType{Kind::Internal, std::move(tag), {}}; }
    static TagType adjacent(std::string tag, std::string content) {
        return TagType{Kind::Adjacent, std::move(tag), std::move(content)};
    }
    static TagType untagged() { return TagType{Kind::Untagged, {}, {}}; }
};

enum class IdentifierKind { NotIdentifier, FieldIdentifier, VariantIdentifier };

using WherePredicates = std::vector<syntax::WherePredicateNode>;

class Container {
public:
    // Always gives a record; every problem is recorded in `cx`.
    static Container from_ast(Ctxt& cx, const syntax::DefinitionNode& item);

    const Name& name() const { return name_; }
    const RenameRulePair& rename_all_rules() const { return rename_all_rules_; }
    bool transparent() const { return transparent_; }
    bool deny_unknown_fields() const { return deny_unknown_fields_; }
    const Default& default_() const { return default_value_; }
    // Absent when no `bound` was given; present and empty for `bound = ""`.
    const std::optional<WherePredicates>& ser_bound() const { return ser_bound_; }
    const std::optional<WherePredicates>& de_bound() const { return de_bound_; }
    const TagType& tag() const { return tag_; }
    const std::optional<syntax::TypeNode>& type_from() const { return type_from_; }
    const std::optional<syntax::TypeNode>& type_try_from() const { return type_try_from_; }
    const std::optional<syntax::TypeNode>& type_into() const { return type_into_; }
    const std::optional<syntax::PathNode>& remote() const { return remote_; }
    bool is_packed() const { return is_packed_; }
    IdentifierKind identifier() const { return identifier_; }
    bool has_flatten() const { return has_flatten_; }
    void mark_has_flatten() { has_flatten_ = true; }
    const std::optional<syntax::PathNode>& custom_varnu_path() const { return crate_path_; }
    // The `crate` path when given, else `_varnu` at the call site.
    syntax::PathNode varnu_path() const;
    const std::optional<std::string>& expecting() const { return expecting_; }

private:
    Name name_;
    bool transparent_ = false;
    bool deny_unknown_fields_ = false;
    Default default_value_;
    RenameRulePair rename_all_rules_;
    std::optional<WherePredicates> ser_bound_;
    std::optional<WherePredicates> de_bound_;
    TagType tag_;
    std::optional<syntax::TypeNode> type_from_;
    std::optional<syntax::TypeNode> type_try_from_;
    std::optional<syntax::TypeNode> type_into_;
    std::optional<syntax::PathNode> remote_;
    IdentifierKind identifier_ = IdentifierKind::NotIdentifier;
    bool has_flatten_ = false;
    std::optional<syntax::PathNode> crate_path_;
    bool is_packed_ = false;
    std::optional<std::string> expecting_;
};

// The enum representation from the three tagging slots; consumes them.
TagType decide_tag(Ctxt& cx, const syntax::DefinitionNode& item, BoolAttr untagged, Attr<std::string> tag,
                   Attr<std::string> content);

// The identifier mode from the two identifier flags; consumes them.
IdentifierKind decide_identifier(Ctxt& cx, const syntax::DefinitionNode& item, BoolAttr field_identifier,
                                 BoolAttr variant_identifier);

}  // namespace varnu_derive::internals::attr
