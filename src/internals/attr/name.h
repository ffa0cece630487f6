// The serialized and deserialized names of a container, variant or field,
// and the further names a variant or field is recognised under.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/tokens/token.h"
#include "src/internals/attr/slot.h"

namespace varnu_derive::internals::attr {

// The identifier's text without a raw `r#` prefix.
std::string unraw(const tokens::Ident& ident);

class Name {
public:
    // Consumes the slots; a container passes no alias slot.
    static Name from_attrs(std::string source_name, Attr<std::string> ser_name, Attr<std::string> de_name,
                           std::optional<VecAttr<std::string>> de_aliases);

    std::string serialize_name() const { return serialize_; }
    std::string deserialize_name() const { return deserialize_; }
    bool serialize_renamed() const { return serialize_renamed_; }
    bool deserialize_renamed() const { return deserialize_renamed_; }

    // The sorted aliases, then the deserialized name unless it is one of them.
    std::vector<std::string> deserialize_aliases() const;

    // Used by the case-conversion step, which only touches unrenamed names.
    void set_serialize_name(std::string name) { serialize_ = std::move(name); }
    void set_deserialize_name(std::string name) { deserialize_ = std::move(name); }

private:
    std::string serialize_;
    bool serialize_renamed_ = false;
    std::string deserialize_;
    bool deserialize_renamed_ = false;
    std::vector<std::string> aliases_;  // ascending byte order, each once
};

}  // namespace varnu_derive::internals::attr
