// The parsed #[varnu(...)] attributes of one enum variant.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/syntax/nodes.h"
#include "src/internals/attr/container.h"
#include "src/internals/attr/name.h"
#include "src/internals/ctxt.h"

namespace varnu_derive::internals::attr {

class Field;

class Variant {
public:
    static Variant from_ast(Ctxt& cx, const syntax::VariantNode& variant);

    const Name& name() const { return name_; }
    std::vector<std::string> aliases() const { return name_.deserialize_aliases(); }
    // Applies the container's rules to the names not renamed explicitly.
    void rename_by_rules(const RenameRulePair& rules);
    // The rules for this variant's own fields.
    const RenameRulePair& rename_all_rules() const { return rename_all_rules_; }
    const std::optional<WherePredicates>& ser_bound() const { return ser_bound_; }
    const std::optional<WherePredicates>& de_bound() const { return de_bound_; }
    bool skip_deserializing() const { return skip_deserializing_; }
    bool skip_serializing() const { return skip_serializing_; }
    bool other() const { return other_; }
    const std::optional<syntax::PathExprNode>& serialize_with() const { return serialize_with_; }
    const std::optional<syntax::PathExprNode>& deserialize_with() const { return deserialize_with_; }

private:
    friend class Field;  // replays the variant's `borrow` entry on its single field

    Name name_;
    RenameRulePair rename_all_rules_;
    std::optional<WherePredicates> ser_bound_;
    std::optional<WherePredicates> de_bound_;
    bool skip_deserializing_ = false;
    bool skip_serializing_ = false;
    bool other_ = false;
    std::optional<syntax::PathExprNode> serialize_with_;
    std::optional<syntax::PathExprNode> deserialize_with_;
    std::optional<syntax::MetaItem> borrow_;
};

}  // namespace varnu_derive::internals::attr
