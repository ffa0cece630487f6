/*
 * Turns the attributes on a struct, enum or union into one settled Container record. Each key
 * first gets an empty slot, and each entry is sent by its form, a bare word, `key = literal` or
 * `key(...)`, to the handler that fills the slots. Only after the last entry are the slots emptied
 * into the record. Keys that depend on one another, those for tagging and for identifiers, are
 * settled at that point by two separate functions. Errors go to the context and reading continues
 * with a fallback value.
 */
#include "src/internals/attr/container.h"

#include <variant>

#include "platform/syntax/construct.h"
#include "platform/syntax/parse.h"
#include "src/internals/attr/lifetimes.h"
#include "src/internals/attr/meta.h"

namespace varnu_derive::internals::attr {
namespace {

using namespace symbol;

// What the fitness of a container key depends on.
enum class ItemKind { NamedStruct, OtherStruct, Enum, Union };

// Tuple and unit structs share OtherStruct because the keys tested here treat them alike. A body
// that is neither struct nor enum counts as a union.
ItemKind kind_of(const syntax::DefinitionNode& item) {
    if (const auto* body = syntax::get_if<syntax::StructBody>(&item.body)) {
        return body->fields.is_named() ? ItemKind::NamedStruct : ItemKind::OtherStruct;
    }
    if (syntax::holds_alternative<syntax::EnumBody>(item.body)) return ItemKind::Enum;
    return ItemKind::Union;
}

// Records `message` where a key refused for structs without named fields is
// reported: the field list of a struct, else the `enum` or `union` keyword.
void refuse_at_fields_or_keyword(Ctxt& cx, const syntax::DefinitionNode& item, const std::string& message) {
    if (const auto* body = syntax::get_if<syntax::StructBody>(&item.body)) {
        cx.error_spanned_by(body->fields, message);
    } else {
        cx.error_spanned_by(item.keyword, message);
    }
}

// Works on the raw argument tokens and looks at the top level only. Both `repr(C, packed)` and
// `repr(packed(2))` match, since in the second the word `packed` is still a token of its own
// before the group.
bool scan_repr_packed(const syntax::DefinitionNode& item) {
    bool packed = false;
    for (const syntax::AttributeNode& attribute : item.attrs) {
        // The path test comes first, so `segments[0]` is read only for a path that matched `repr`.
        if (!is_primitive_path(attribute.path, "repr") ||
            !syntax::holds_alternative<syntax::NoPathArguments>(attribute.path.segments[0].arguments)) {
            continue;
        }
        syntax::ParseResult<tokens::TokenStream> args = syntax::parse_attribute_args(attribute);
        const auto* stream = std::get_if<tokens::TokenStream>(&args);
        // Arguments that fail to parse are passed over here without recording an error.
        if (!stream) continue;
        for (const tokens::TokenTree& tree : stream->trees) {
            const tokens::Ident* ident = tree.ident();
            if (ident && !ident->raw && ident->text == "packed") packed = true;
        }
    }
    return packed;
}

}  // namespace

Container Container::from_ast(Ctxt& cx, const syntax::DefinitionNode& item) {
    // Names, rename rules and bounds have one slot for each direction, because the list form can
    // set serialize and deserialize apart.
    Attr<std::string> ser_name = Attr<std::string>::none(cx, RENAME);
    Attr<std::string> de_name = Attr<std::string>::none(cx, RENAME);
    BoolAttr transparent = BoolAttr::none(cx, TRANSPARENT);
    BoolAttr deny_unknown_fields = BoolAttr::none(cx, DENY_UNKNOWN_FIELDS);
    Attr<Default> default_value = Attr<Default>::none(cx, DEFAULT);
    Attr<RenameRule> rename_all_ser_rule = Attr<RenameRule>::none(cx, RENAME_ALL);
    Attr<RenameRule> rename_all_de_rule = Attr<RenameRule>::none(cx, RENAME_ALL);
    Attr<WherePredicates> ser_bound = Attr<WherePredicates>::none(cx, BOUND);
    Attr<WherePredicates> de_bound = Attr<WherePredicates>::none(cx, BOUND);
    BoolAttr untagged = BoolAttr::none(cx, UNTAGGED);
    Attr<std::string> internal_tag = Attr<std::string>::none(cx, TAG);
    Attr<std::string> content = Attr<std::string>::none(cx, CONTENT);
    Attr<syntax::TypeNode> type_from = Attr<syntax::TypeNode>::none(cx, FROM);
    Attr<syntax::TypeNode> type_try_from = Attr<syntax::TypeNode>::none(cx, TRY_FROM);
    Attr<syntax::TypeNode> type_into = Attr<syntax::TypeNode>::none(cx, INTO);
    Attr<syntax::PathNode> remote = Attr<syntax::PathNode>::none(cx, REMOTE);
    BoolAttr field_identifier = BoolAttr::none(cx, FIELD_IDENTIFIER);
    BoolAttr variant_identifier = BoolAttr::none(cx, VARIANT_IDENTIFIER);
    Attr<syntax::PathNode> crate_path = Attr<syntax::PathNode>::none(cx, CRATE);
    Attr<std::string> expecting = Attr<std::string>::none(cx, EXPECTING);

    // Worked out once, since it depends on the item alone; the handlers below test it before they
    // accept keys limited to some kinds of item.
    const ItemKind kind = kind_of(item);

    auto handle_word = [&](const syntax::PathNode& path) {
        if (path == TRANSPARENT) {
            transparent.set_true(path);
        } else if (path == DENY_UNKNOWN_FIELDS) {
            deny_unknown_fields.set_true(path);
        } else if (path == DEFAULT) {
            // A refused `default` leaves the slot empty, so the container ends up with
            // Default::none() as if the key were absent.
            if (kind == ItemKind::NamedStruct) {
                default_value.set(path, Default::type_default());
            } else {
                refuse_at_fields_or_keyword(cx, item,
                                            "#[varnu(default)] can only be used on structs with named fields");
            }
        } else if (path == UNTAGGED) {
            if (kind == ItemKind::Enum) {
                untagged.set_true(path);
            } else {
                cx.error_spanned_by(item.keyword, "#[varnu(untagged)] can only be used on enums");
            }
        } else if (path == FIELD_IDENTIFIER) {
            // Whether the item is an enum is not tested here but in decide_identifier, which also
            // sees whether both identifier words were given.
            field_identifier.set_true(path);
        } else if (path == VARIANT_IDENTIFIER) {
            variant_identifier.set_true(path);
        } else {
            record_unknown(cx, path, "container");
        }
    };

    // The literal is converted before a slot is touched. When conversion gives nothing, the slot
    // keeps its earlier state and the remaining entries are still read.
    auto handle_name_value = [&](const syntax::PathNode& path, const syntax::LiteralNode& lit) {
        if (path == RENAME) {
            if (auto s = get_lit_str(cx, RENAME, lit)) {
                // The plain form names both directions: `rename = "x"` sets `x` for serializing
                // and for deserializing.
                ser_name.set(path, s->value);
                de_name.set(path, s->value);
            }
        } else if (path == RENAME_ALL) {
            if (auto s = get_lit_str(cx, RENAME_ALL, lit)) {
                if (std::optional<RenameRule> rule = get_rename_rule(cx, *s)) {
                    rename_all_ser_rule.set(path, *rule);
                    rename_all_de_rule.set(path, *rule);
                }
            }
        } else if (path == DEFAULT) {
            // The path is parsed before the item kind is tested, so a literal that gives no path
            // never reaches the error about misplaced use.
            if (auto function = parse_lit_into_expr_path(cx, DEFAULT, lit)) {
                if (kind == ItemKind::NamedStruct) {
                    default_value.set(path, Default::from_function(std::move(*function)));
                } else {
                    refuse_at_fields_or_keyword(
                        cx, item, "#[varnu(default = \"...\")] can only be used on structs with named fields");
                }
            }
        } else if (path == BOUND) {
            if (auto predicates = parse_lit_into_where(cx, BOUND, BOUND, lit)) {
                // The first slot takes a copy and the second takes the original, so the move has
                // to stay in the last use.
                ser_bound.set(path, *predicates);
                de_bound.set(path, std::move(*predicates));
            }
        } else if (path == TAG) {
            if (auto s = get_lit_str(cx, TAG, lit)) {
                // Structs with named fields are accepted here as well as enums, while `content`
                // below is for enums only.
                if (kind == ItemKind::NamedStruct || kind == ItemKind::Enum) {
                    internal_tag.set(path, s->value);
                } else {
                    refuse_at_fields_or_keyword(
                        cx, item, "#[varnu(tag = \"...\")] can only be used on enums and structs with named fields");
                }
            }
        } else if (path == CONTENT) {
            if (auto s = get_lit_str(cx, CONTENT, lit)) {
                if (kind == ItemKind::Enum) {
                    content.set(path, s->value);
                } else {
                    cx.error_spanned_by(item.keyword, "#[varnu(content = \"...\")] can only be used on enums");
                }
            }
        } else if (path == FROM) {
            // The three conversion keys fill separate slots, and neither the item kind nor the
            // other two keys are consulted.
            if (auto ty = parse_lit_into_ty(cx, FROM, lit)) type_from.set(path, std::move(*ty));
        } else if (path == TRY_FROM) {
            if (auto ty = parse_lit_into_ty(cx, TRY_FROM, lit)) type_try_from.set(path, std::move(*ty));
        } else if (path == INTO) {
            if (auto ty = parse_lit_into_ty(cx, INTO, lit)) type_into.set(path, std::move(*ty));
        } else if (path == REMOTE) {
            if (auto remote_path = parse_lit_into_path(cx, REMOTE, lit)) {
                // `Self` is replaced by the item's own name, so `remote = "Self"` on `struct Foo`
                // stores the path `Foo`.
                if (is_primitive_path(*remote_path, "Self")) {
                    remote.set(path, syntax::path_from_ident(item.ident));
                } else {
                    remote.set(path, std::move(*remote_path));
                }
            }
        } else if (path == CRATE) {
            if (auto crate = parse_lit_into_path(cx, CRATE, lit)) crate_path.set(path, std::move(*crate));
        } else if (path == EXPECTING) {
            if (auto s = get_lit_str(cx, EXPECTING, lit)) expecting.set(path, s->value);
        } else {
            record_unknown(cx, path, "container");
        }
    };

    auto handle_list = [&](const syntax::MetaList& list) {
        const syntax::PathNode& path = list.path;
        if (path == RENAME) {
            if (auto renames = get_renames(cx, list_entries(list))) {
                // Only the sides that were written are set. `rename(serialize = "a")` leaves
                // `de_name` untouched.
                if (renames->serialize) ser_name.set(path, renames->serialize->value);
                if (renames->deserialize) de_name.set(path, renames->deserialize->value);
            }
        } else if (path == RENAME_ALL) {
            if (auto renames = get_renames(cx, list_entries(list))) {
                // The rule lookup may give no rule, hence `set_opt`, which takes the optional as
                // it is.
                if (renames->serialize) rename_all_ser_rule.set_opt(path, get_rename_rule(cx, *renames->serialize));
                if (renames->deserialize) rename_all_de_rule.set_opt(path, get_rename_rule(cx, *renames->deserialize));
            }
        } else if (path == BOUND) {
            if (auto predicates = get_where_predicates(cx, list_entries(list))) {
                // Either side of the bound may be absent, so both are passed on as optionals.
                ser_bound.set_opt(path, std::move(predicates->serialize));
                de_bound.set_opt(path, std::move(predicates->deserialize));
            }
        } else {
            record_unknown(cx, path, "container");
        }
    };

    // The `return` in the literal case leaves only this callback, so later entries are still
    // handled.
    for_each_varnu_entry(cx, item.attrs, [&](const syntax::MetaListEntry& entry) {
        if (const auto* lit = syntax::get_if<syntax::LiteralNode>(&entry.kind)) {
            cx.error_spanned_by(*lit, "unexpected literal in varnu container attribute");
            return;
        }
        // With literals gone, a meta item is what remains, so the unchecked-looking `get` holds.
        // The list branch below relies on the same reasoning.
        const syntax::MetaItem& meta = syntax::get<syntax::MetaItem>(entry.kind);
        if (const auto* word = syntax::get_if<syntax::MetaWord>(&meta.kind)) {
            handle_word(word->path);
        } else if (const auto* name_value = syntax::get_if<syntax::MetaNameValue>(&meta.kind)) {
            handle_name_value(name_value->path, name_value->lit);
        } else {
            handle_list(syntax::get<syntax::MetaList>(meta.kind));
        }
    });

    // `repr` is an attribute of the language and not a `varnu` entry, so the loop above does not
    // see it and it needs a scan of its own.
    const bool is_packed = scan_repr_packed(item);

    Container container;
    // The identifier goes in without its raw prefix, so `r#type` enters as `type`.
    container.name_ = Name::from_attrs(unraw(item.ident), std::move(ser_name), std::move(de_name), std::nullopt);
    container.transparent_ = transparent.get();
    container.deny_unknown_fields_ = deny_unknown_fields.get();
    // Unset keys become explicit neutral values here, so readers of the record need not handle a
    // missing default or rename rule.
    container.default_value_ = std::move(default_value).get().value_or(Default::none());
    container.rename_all_rules_.serialize = std::move(rename_all_ser_rule).get().value_or(RenameRule::None);
    container.rename_all_rules_.deserialize = std::move(rename_all_de_rule).get().value_or(RenameRule::None);
    container.ser_bound_ = std::move(ser_bound).get();
    container.de_bound_ = std::move(de_bound).get();
    // Takes the three tagging slots by move; they must not be read after this call.
    container.tag_ = decide_tag(cx, item, std::move(untagged), std::move(internal_tag), std::move(content));
    container.type_from_ = std::move(type_from).get();
    container.type_try_from_ = std::move(type_try_from).get();
    container.type_into_ = std::move(type_into).get();
    container.remote_ = std::move(remote).get();
    container.identifier_ = decide_identifier(cx, item, std::move(field_identifier), std::move(variant_identifier));
    // Not known yet, because the fields have not been read. The model builder sets it through
    // mark_has_flatten once it has seen them.
    container.has_flatten_ = false;
    container.crate_path_ = std::move(crate_path).get();
    container.is_packed_ = is_packed;
    container.expecting_ = std::move(expecting).get();
    return container;
}

// Gives a path from the `crate` key if there is one, else `_varnu`, the name that the wrapping
// constant imports.
syntax::PathNode Container::varnu_path() const {
    if (crate_path_) return *crate_path_;
    return syntax::path_from_ident(tokens::make_ident("_varnu"));
}

// Settles the eight combinations of three keys. Four are valid: none gives external, `untagged`
// alone untagged, `tag` alone internal, and `tag` with `content` adjacent. The other four record
// errors and fall back to external, so that the rest of the item can still be examined.
TagType decide_tag(Ctxt& cx, const syntax::DefinitionNode& item, BoolAttr untagged, Attr<std::string> tag,
                   Attr<std::string> content) {
    // The tokens are taken along with the values so that errors can point at the attribute that
    // caused them.
    std::optional<Occurrence<Unit>> u = std::move(untagged).into_inner().get_with_tokens();
    std::optional<Occurrence<std::string>> t = std::move(tag).get_with_tokens();
    std::optional<Occurrence<std::string>> c = std::move(content).get_with_tokens();

    if (!u && !t && !c) return TagType::external();
    if (u && !t && !c) return TagType::untagged();
    if (!u && t && !c) {
        // A struct with named fields also gets here with a `tag`. It has no variants to test and
        // goes straight to internal tagging.
        if (const auto* body = syntax::get_if<syntax::EnumBody>(&item.body)) {
            for (const syntax::VariantNode& variant : body->variants) {
                // One unnamed field is allowed, so `A(u8)` passes while `B(u8, u8)` is refused, as
                // is an unnamed list with no fields. The loop stops at the first such variant,
                // giving one error per enum.
                if (variant.fields.is_unnamed() && variant.fields.size() != 1) {
                    cx.error_spanned_by(variant, "#[varnu(tag = \"...\")] cannot be used with tuple variants");
                    break;
                }
            }
        }
        return TagType::internal(std::move(t->value));
    }
    if (!u && t && c) return TagType::adjacent(std::move(t->value), std::move(c->value));
    if (!u && !t && c) {
        cx.error_spanned_by(c->tokens, "#[varnu(tag = \"...\", content = \"...\")] must be used together");
        return TagType::external();
    }
    if (u && t && !c) {
        const char* message = "enum cannot be both untagged and internally tagged";
        // The same message is recorded at each conflicting key, so every attribute involved is
        // marked.
        cx.error_spanned_by(u->tokens, message);
        cx.error_spanned_by(t->tokens, message);
        return TagType::external();
    }
    if (u && !t && c) {
        const char* message = "untagged enum cannot have #[varnu(content = \"...\")]";
        cx.error_spanned_by(u->tokens, message);
        cx.error_spanned_by(c->tokens, message);
        return TagType::external();
    }
    // Only the case with all three keys set is left at this point.
    const char* message = "untagged enum cannot have #[varnu(tag = \"...\", content = \"...\")]";
    cx.error_spanned_by(u->tokens, message);
    cx.error_spanned_by(t->tokens, message);
    cx.error_spanned_by(c->tokens, message);
    return TagType::external();
}

// Checks the pair before the single words. A struct carrying both therefore gets the conflict
// error twice, once per word, and not the error about needing an enum.
IdentifierKind decide_identifier(Ctxt& cx, const syntax::DefinitionNode& item, BoolAttr field_identifier,
                                 BoolAttr variant_identifier) {
    auto f = std::move(field_identifier).into_inner().get_with_tokens();
    auto v = std::move(variant_identifier).into_inner().get_with_tokens();
    const bool is_enum = syntax::holds_alternative<syntax::EnumBody>(item.body);
    if (f && v) {
        const char* message = "#[varnu(field_identifier)] and #[varnu(variant_identifier)] cannot both be set";
        cx.error_spanned_by(f->tokens, message);
        cx.error_spanned_by(v->tokens, message);
        return IdentifierKind::NotIdentifier;
    }
    if (f) {
        if (is_enum) return IdentifierKind::FieldIdentifier;
        // Reported at the item's keyword and not at the attribute, because the kind of item is
        // what does not fit. The fallback treats the item as an ordinary one.
        cx.error_spanned_by(item.keyword, "#[varnu(field_identifier)] can only be used on an enum");
        return IdentifierKind::NotIdentifier;
    }
    if (v) {
        if (is_enum) return IdentifierKind::VariantIdentifier;
        cx.error_spanned_by(item.keyword, "#[varnu(variant_identifier)] can only be used on an enum");
        return IdentifierKind::NotIdentifier;
    }
    return IdentifierKind::NotIdentifier;
}

}  // namespace varnu_derive::internals::attr
