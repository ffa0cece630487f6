/*
 * Turns the varnu attributes of one enum variant into a Variant. from_ast opens one slot per
 * setting, then walks the entries in source order and hands each to the handler for its shape:
 * bare word, `key = value` or `key(...)`. The handlers fill the slots, which report repetitions
 * themselves, and a value that fails to parse leaves its slot unset, so reading goes on after an
 * error. Only after the walk are the slots emptied into the result. rename_by_rules is a later
 * step that works on the names from_ast stored.
 */
#include "src/internals/attr/variant.h"

#include "src/internals/attr/meta.h"

namespace varnu_derive::internals::attr {
namespace {

using namespace symbol;

}  // namespace

Variant Variant::from_ast(Ctxt& cx, const syntax::VariantNode& variant) {
    Attr<std::string> ser_name = Attr<std::string>::none(cx, RENAME);
    Attr<std::string> de_name = Attr<std::string>::none(cx, RENAME);
    // Collects values from both `rename` and `alias`. It is drained with get() and not
    // at_most_one(), so repeated names are accepted here.
    VecAttr<std::string> de_aliases = VecAttr<std::string>::none(cx, RENAME);
    BoolAttr skip_deserializing = BoolAttr::none(cx, SKIP_DESERIALIZING);
    BoolAttr skip_serializing = BoolAttr::none(cx, SKIP_SERIALIZING);
    Attr<RenameRule> rename_all_ser_rule = Attr<RenameRule>::none(cx, RENAME_ALL);
    Attr<RenameRule> rename_all_de_rule = Attr<RenameRule>::none(cx, RENAME_ALL);
    Attr<WherePredicates> ser_bound = Attr<WherePredicates>::none(cx, BOUND);
    Attr<WherePredicates> de_bound = Attr<WherePredicates>::none(cx, BOUND);
    BoolAttr other = BoolAttr::none(cx, OTHER);
    Attr<syntax::PathExprNode> serialize_with = Attr<syntax::PathExprNode>::none(cx, SERIALIZE_WITH);
    Attr<syntax::PathExprNode> deserialize_with = Attr<syntax::PathExprNode>::none(cx, DESERIALIZE_WITH);
    // Keeps the whole meta item, not just a flag, so that a list or value given with `borrow`
    // survives for Field to replay.
    Attr<syntax::MetaItem> borrow = Attr<syntax::MetaItem>::none(cx, BORROW);

    // Shared by all three handlers, since `borrow` is accepted as a word, a value or a list. The
    // variant must have exactly one unnamed field, as in `A(T)`; `A`, `A(T, U)` and `A { x: T }`
    // are reported at the variant and leave the slot empty.
    auto handle_borrow = [&](const syntax::MetaItem& meta) {
        if (variant.fields.is_unnamed() && variant.fields.size() == 1) {
            borrow.set(meta.path(), meta);
        } else {
            cx.error_spanned_by(variant, "#[varnu(borrow)] may only be used on newtype variants");
        }
    };

    auto handle_word = [&](const syntax::MetaItem& meta, const syntax::PathNode& path) {
        // `skip` fills both flags, so `skip, skip_serializing` is reported as a duplicate of
        // `skip_serializing`.
        if (path == SKIP) {
            skip_serializing.set_true(path);
            skip_deserializing.set_true(path);
        } else if (path == SKIP_DESERIALIZING) {
            skip_deserializing.set_true(path);
        } else if (path == SKIP_SERIALIZING) {
            skip_serializing.set_true(path);
        } else if (path == OTHER) {
            other.set_true(path);
        } else if (path == BORROW) {
            handle_borrow(meta);
        } else {
            record_unknown(cx, path, "variant");
        }
    };

    auto handle_name_value = [&](const syntax::MetaItem& meta, const syntax::PathNode& path,
                                 const syntax::LiteralNode& lit) {
        if (path == RENAME) {
            if (auto s = get_lit_str(cx, RENAME, lit)) {
                ser_name.set(path, s->value);
                // Only the serialize slot uses set, so a second `rename = ...` is reported once.
                // The first deserialize name stays in force and later ones become aliases:
                // `rename(deserialize = "a")` followed by `rename = "b"` serializes as `b`,
                // deserializes as `a` and accepts both.
                de_name.set_if_none(s->value);
                de_aliases.insert(path, s->value);
            }
        } else if (path == ALIAS) {
            // An alias leaves de_name alone, so a variant with only aliases still counts as
            // unrenamed and follows the container's rule.
            if (auto s = get_lit_str(cx, ALIAS, lit)) de_aliases.insert(path, s->value);
        } else if (path == RENAME_ALL) {
            if (auto s = get_lit_str(cx, RENAME_ALL, lit)) {
                if (std::optional<RenameRule> rule = get_rename_rule(cx, *s)) {
                    rename_all_ser_rule.set(path, *rule);
                    rename_all_de_rule.set(path, *rule);
                }
            }
        } else if (path == BOUND) {
            if (auto predicates = parse_lit_into_where(cx, BOUND, BOUND, lit)) {
                // The first slot gets a copy because the second takes the predicates by move.
                ser_bound.set(path, *predicates);
                de_bound.set(path, std::move(*predicates));
            }
        } else if (path == WITH) {
            if (auto module = parse_lit_into_expr_path(cx, WITH, lit)) {
                // `with = "m"` is shorthand for `m::serialize` and `m::deserialize`. It shares its
                // slots with `serialize_with` and `deserialize_with`, so combining it with either
                // one is reported as a duplicate.
                serialize_with.set(path, append_segment(*module, "serialize"));
                deserialize_with.set(path, append_segment(std::move(*module), "deserialize"));
            }
        } else if (path == SERIALIZE_WITH) {
            if (auto function = parse_lit_into_expr_path(cx, SERIALIZE_WITH, lit)) {
                serialize_with.set(path, std::move(*function));
            }
        } else if (path == DESERIALIZE_WITH) {
            if (auto function = parse_lit_into_expr_path(cx, DESERIALIZE_WITH, lit)) {
                deserialize_with.set(path, std::move(*function));
            }
        } else if (path == BORROW) {
            handle_borrow(meta);
        } else {
            record_unknown(cx, path, "variant");
        }
    };

    auto handle_list = [&](const syntax::MetaItem& meta, const syntax::MetaList& list) {
        const syntax::PathNode& path = list.path;
        if (path == RENAME) {
            if (auto renames = get_multiple_renames(cx, list_entries(list))) {
                if (renames->serialize) ser_name.set(path, renames->serialize->value);
                // With `rename(deserialize = "a", deserialize = "b")`, `a` becomes the
                // deserialized name and both go into the alias list. The serialized name is set
                // only when given, so the source name stays on that side here.
                for (const syntax::StringLiteral& de : renames->deserialize) {
                    de_name.set_if_none(de.value);
                    de_aliases.insert(path, de.value);
                }
            }
        } else if (path == RENAME_ALL) {
            if (auto renames = get_renames(cx, list_entries(list))) {
                // Each side is looked up on its own. An unknown rule name yields nullopt, which
                // set_opt ignores, so a valid rule on the other side still takes effect.
                if (renames->serialize) rename_all_ser_rule.set_opt(path, get_rename_rule(cx, *renames->serialize));
                if (renames->deserialize) rename_all_de_rule.set_opt(path, get_rename_rule(cx, *renames->deserialize));
            }
        } else if (path == BOUND) {
            if (auto predicates = get_where_predicates(cx, list_entries(list))) {
                ser_bound.set_opt(path, std::move(predicates->serialize));
                de_bound.set_opt(path, std::move(predicates->deserialize));
            }
        } else if (path == BORROW) {
            handle_borrow(meta);
        } else {
            record_unknown(cx, path, "variant");
        }
    };

    for_each_varnu_entry(cx, variant.attrs, [&](const syntax::MetaListEntry& entry) {
        // A bare literal, as in `#[varnu("x")]`, has no key to dispatch on. The return leaves only
        // this callback, so the entries after it are still read.
        if (const auto* lit = syntax::get_if<syntax::LiteralNode>(&entry.kind)) {
            cx.error_spanned_by(*lit, "unexpected literal in varnu variant attribute");
            return;
        }
        const syntax::MetaItem& meta = syntax::get<syntax::MetaItem>(entry.kind);
        if (const auto* word = syntax::get_if<syntax::MetaWord>(&meta.kind)) {
            handle_word(meta, word->path);
        } else if (const auto* name_value = syntax::get_if<syntax::MetaNameValue>(&meta.kind)) {
            handle_name_value(meta, name_value->path, name_value->lit);
        } else {
            handle_list(meta, syntax::get<syntax::MetaList>(meta.kind));
        }
    });

    Variant result;
    // The slots are consumed from here on, so this must follow the walk over all entries.
    result.name_ =
        Name::from_attrs(unraw(variant.ident), std::move(ser_name), std::move(de_name), std::move(de_aliases));
    // An absent rule becomes None, which leaves field names unchanged.
    result.rename_all_rules_.serialize = std::move(rename_all_ser_rule).get().value_or(RenameRule::None);
    result.rename_all_rules_.deserialize = std::move(rename_all_de_rule).get().value_or(RenameRule::None);
    result.ser_bound_ = std::move(ser_bound).get();
    result.de_bound_ = std::move(de_bound).get();
    result.skip_deserializing_ = skip_deserializing.get();
    result.skip_serializing_ = skip_serializing.get();
    result.other_ = other.get();
    result.serialize_with_ = std::move(serialize_with).get();
    result.deserialize_with_ = std::move(deserialize_with).get();
    result.borrow_ = std::move(borrow).get();
    return result;
}

// Each side is judged alone: under snake_case on both sides, `FooBar` with `rename(deserialize =
// "x")` becomes `foo_bar` and `x`. The setters do not mark a name as renamed, so a second call
// would convert the already converted text again.
void Variant::rename_by_rules(const RenameRulePair& rules) {
    if (!name_.serialize_renamed()) {
        name_.set_serialize_name(case_::apply_to_variant(rules.serialize, name_.serialize_name()));
    }
    if (!name_.deserialize_renamed()) {
        name_.set_deserialize_name(case_::apply_to_variant(rules.deserialize, name_.deserialize_name()));
    }
}

}  // namespace varnu_derive::internals::attr
