// The bodies of tuple and struct variants, for every representation; the
// variant's fields are reached through the bindings of its match arm.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "src/fragment.h"
#include "src/ser/fields.h"
#include "src/ser/parameters.h"
#include "src/ser/structs.h"

namespace varnu_derive::ser {

struct TupleVariant {
    struct External {
        std::string container_name;
        std::uint32_t variant_index;
        std::string variant_name;
    };
    struct Untagged {};

    std::variant<External, Untagged> kind;
};

struct StructVariant {
    struct External {
        std::uint32_t variant_index;
        std::string variant_name;
    };
    struct Internal {
        std::string tag;
        std::string variant_name;
    };
    struct Untagged {};

    std::variant<External, Internal, Untagged> kind;
};

fragment::Fragment serialize_tuple_variant(const TupleVariant& context, const Parameters& params, FieldSpan fields);

// `name` is the struct name handed to the framework.
fragment::Fragment serialize_struct_variant(const StructVariant& context, const Parameters& params, FieldSpan fields,
                                            const std::string& name);

// A struct variant with a flattened field, written as a map.
fragment::Fragment serialize_struct_variant_with_flatten(const StructVariant& context, const Parameters& params,
                                                         FieldSpan fields, const std::string& name);

// The bindings of every field of a variant, `__field0, __field1, ...`, and
// the types of those fields.
std::vector<tokens::Ident> variant_bindings(FieldSpan fields);
std::vector<const syntax::TypeNode*> variant_field_types(FieldSpan fields);

}  // namespace varnu_derive::ser
