/*
 * Settles the serialized and deserialized names of an item from its filled slots, falling back to
 * the source identifier on each side separately.
 */
#include "src/internals/attr/name.h"

#include <algorithm>
#include <set>

namespace varnu_derive::internals::attr {

std::string unraw(const tokens::Ident& ident) {
    // The token model keeps the text without `r#`; strip it anyway should
    // a producer have left it in.
    std::string_view text = ident.text;
    // `r#type` becomes `type`; a text of just `r#` is kept, so stripping never leaves an empty
    // name.
    if (text.size() > 2 && text.substr(0, 2) == "r#") text.remove_prefix(2);
    return std::string(text);
}

Name Name::from_attrs(std::string source_name, Attr<std::string> ser_name, Attr<std::string> de_name,
                      std::optional<VecAttr<std::string>> de_aliases) {
    Name name;
    if (de_aliases.has_value()) {
        std::vector<std::string> values = std::move(*de_aliases).get();
        // The set sorts and drops repeats: `b`, `a`, `b` become `a`, `b`.
        std::set<std::string> sorted(values.begin(), values.end());
        name.aliases_.assign(sorted.begin(), sorted.end());
    }
    if (std::optional<std::string> ser = std::move(ser_name).get()) {
        name.serialize_ = std::move(*ser);
        name.serialize_renamed_ = true;
    } else {
        // Copied, not moved, because the deserialize side below may still need the source name.
        name.serialize_ = source_name;
    }
    if (std::optional<std::string> de = std::move(de_name).get()) {
        name.deserialize_ = std::move(*de);
        name.deserialize_renamed_ = true;
    } else {
        name.deserialize_ = std::move(source_name);
    }
    return name;
}

std::vector<std::string> Name::deserialize_aliases() const {
    std::vector<std::string> names = aliases_;
    // A `rename` value is also inserted as an alias, so the name may already be listed.
    if (std::find(names.begin(), names.end(), deserialize_) == names.end()) names.push_back(deserialize_);
    return names;
}

}  // namespace varnu_derive::internals::attr
