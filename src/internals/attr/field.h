// The parsed #[varnu(...)] attributes of one field, with the lifetimes it
// borrows from the input and the defaults that depend on the container.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/syntax/nodes.h"
#include "src/internals/attr/container.h"
#include "src/internals/attr/lifetimes.h"
#include "src/internals/attr/name.h"
#include "src/internals/attr/variant.h"
#include "src/internals/ctxt.h"

namespace varnu_derive::internals::attr {

// Holds the finished attributes of one field. `from_ast` fills the private members directly, and
// afterwards only `rename_by_rules` and `mark_transparent` change them. The accessors that return
// references stay valid only as long as the record does.
class Field {
public:
    // `variant` is the enclosing variant's attributes, null for struct fields.
    static Field from_ast(Ctxt& cx, std::size_t index, const syntax::FieldNode& field, const Variant* variant,
                          const Default& container_default);

    const Name& name() const { return name_; }
    // Includes the deserialize names given through `rename`, since `from_ast` adds those to the
    // alias list too.
    std::vector<std::string> aliases() const { return name_.deserialize_aliases(); }
    // Call after `from_ast`, once the container's or variant's rules are known.
    void rename_by_rules(const RenameRulePair& rules);
    bool skip_serializing() const { return skip_serializing_; }
    bool skip_deserializing() const { return skip_deserializing_; }
    const std::optional<syntax::PathExprNode>& skip_serializing_if() const { return skip_serializing_if_; }
    // `Kind::None` does not prove that the field is read from the input: a skipped field keeps it
    // when the container has a default.
    const Default& default_() const { return default_value_; }
    const std::optional<syntax::PathExprNode>& serialize_with() const { return serialize_with_; }
    // May be set without any attribute naming a function, for a borrowed `Cow`.
    const std::optional<syntax::PathExprNode>& deserialize_with() const { return deserialize_with_; }
    // Absent and empty differ: `bound = ""` gives a present, empty list.
    const std::optional<WherePredicates>& ser_bound() const { return ser_bound_; }
    const std::optional<WherePredicates>& de_bound() const { return de_bound_; }
    // Also holds lifetimes borrowed implicitly, as in `&'a str`.
    const LifetimeSet& borrowed_lifetimes() const { return borrowed_lifetimes_; }
    const std::optional<syntax::PathExprNode>& getter() const { return getter_; }
    bool flatten() const { return flatten_; }
    bool transparent() const { return transparent_; }
    // One-way: no method resets it.
    void mark_transparent() { transparent_ = true; }

private:
    Name name_;
    bool skip_serializing_ = false;
    bool skip_deserializing_ = false;
    std::optional<syntax::PathExprNode> skip_serializing_if_;
    Default default_value_;
    std::optional<syntax::PathExprNode> serialize_with_;
    std::optional<syntax::PathExprNode> deserialize_with_;
    std::optional<WherePredicates> ser_bound_;
    std::optional<WherePredicates> de_bound_;
    LifetimeSet borrowed_lifetimes_;
    std::optional<syntax::PathExprNode> getter_;
    bool flatten_ = false;
    bool transparent_ = false;
};

}  // namespace varnu_derive::internals::attr
