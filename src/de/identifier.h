// Field and variant identifiers: the types that map and enum visitors read
// keys and tags as, so that they match on a value instead of on strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/syntax/nodes.h"
#include "platform/tokens/token.h"
#include "src/fragment.h"
#include "src/internals/ast.h"
#include "src/internals/attr.h"

namespace varnu_derive::de {

struct Parameters;

// One field or variant as an identifier type sees it.
struct IdentifierEntry {
    std::string name;                  // the deserialize name: for `FIELDS` and `VARIANTS` only
    tokens::Ident ident;               // the identifier type's variant for this entry
    std::vector<std::string> aliases;  // every text that selects it (the name included)
    // The integer that selects it in `visit_u64`; its position in the entry
    // list when absent. Variants give their position among all variants,
    // skipped ones included, which is the index the serializer writes.
    std::optional<std::uint64_t> index;
};

// `__field<i>` at the call site: the field or variant at position `i` among
// all fields or variants of its body, skipped ones included.
tokens::Ident field_i(std::size_t i);

// The key under which a field identifier knows the container's own internal
// tag: with `tag = "..."`, the serializer writes that entry into a struct's
// map, so the struct's field identifier has one more variant, `__tag`,
// selected by the tag name (never listed in `FIELDS`), and the map visitor
// reads that entry's value as `IgnoredAny`. Null when the container has no
// internal tag.
const std::string* field_identifier_tag_key(const internals::attr::Container& cattrs);

// The `__Field` enum with its visitor `__FieldVisitor` and its `Deserialize`
// implementation, for the given entries. `other_index` indexes `entries`:
// unknown keys and indices select that entry. Without it, an unknown key is
// buffered as `__other` (field keys of a container with a flattened field),
// rejected (variant tags, `deny_unknown_fields`) or absorbed by `__ignore`.
fragment::Fragment deserialize_generated_identifier(const std::vector<IdentifierEntry>& entries,
                                                    const internals::attr::Container& cattrs, bool is_variant,
                                                    std::optional<std::size_t> other_index);

// The methods of an identifier visitor whose `Value` is `id_type`:
// `expecting`, the integer methods, `visit_str`, `visit_bytes` and, when
// needed, the borrowed pair, which borrows for `borrowed_lifetime` (the
// lifetime the visitor implementation is declared for). `fallthrough` is
// what an unmatched key evaluates to (an error without it);
// `fallthrough_borrowed` replaces it in the borrowed pair.
fragment::Fragment deserialize_identifier(const tokens::TokenStream& id_type,
                                          const std::vector<IdentifierEntry>& entries, bool is_variant,
                                          const std::optional<tokens::TokenStream>& fallthrough,
                                          const std::optional<tokens::TokenStream>& fallthrough_borrowed,
                                          bool collect_other_fields, const std::optional<std::string>& expecting,
                                          const syntax::LifetimeNode& borrowed_lifetime);

// The whole `deserialize` body of a `field_identifier` or
// `variant_identifier` enum: the user's enum read as an identifier.
fragment::Fragment deserialize_custom_identifier(const Parameters& params,
                                                 const std::vector<internals::ast::Variant>& variants,
                                                 const internals::attr::Container& cattrs);

}  // namespace varnu_derive::de
