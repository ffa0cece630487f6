/*
 * Turns the attribute entries of one field into a `Field` record. Each entry is dispatched by its
 * shape (word, `name = value` or list) to a handler that parses the value and writes it into slots
 * local to `from_ast`. Once the entries are read, the values that depend on several slots, on the
 * field's type or on the container are filled in, and the slots are emptied into the result.
 * Problems go to `cx` and do not stop the reading, so one pass can report several of them. Case
 * rules are applied separately, by `rename_by_rules`.
 */
#include "src/internals/attr/field.h"

#include "platform/syntax/construct.h"
#include "src/internals/attr/meta.h"

namespace varnu_derive::internals::attr {
namespace {

using namespace symbol;

// `_varnu::__private::de::<function>`, every token at the call site.
syntax::PathExprNode private_de_function(std::string_view function) {
    syntax::PathExprNode path;
    // Segments are pushed in path order, so `borrow_cow_str` gives
    // `_varnu::__private::de::borrow_cow_str`.
    for (std::string_view segment :
         {std::string_view("_varnu"), std::string_view("__private"), std::string_view("de"), function}) {
        syntax::push_segment(path.path, tokens::make_ident(std::string(segment)));
    }
    return path;
}

}  // namespace

// Works in three stages whose order matters: read the entries into slots, derive what was not
// given explicitly, then move the slots into the result. The derived values use `set_if_none`, so
// they must come after the entries, or they would take the place of what the user wrote.
Field Field::from_ast(Ctxt& cx, std::size_t index, const syntax::FieldNode& field, const Variant* variant,
                      const Default& container_default) {
    // The three name slots are labelled RENAME because a single `rename` entry can write to all of
    // them.
    Attr<std::string> ser_name = Attr<std::string>::none(cx, RENAME);
    Attr<std::string> de_name = Attr<std::string>::none(cx, RENAME);
    VecAttr<std::string> de_aliases = VecAttr<std::string>::none(cx, RENAME);
    BoolAttr skip_serializing = BoolAttr::none(cx, SKIP_SERIALIZING);
    BoolAttr skip_deserializing = BoolAttr::none(cx, SKIP_DESERIALIZING);
    Attr<syntax::PathExprNode> skip_serializing_if = Attr<syntax::PathExprNode>::none(cx, SKIP_SERIALIZING_IF);
    Attr<Default> default_value = Attr<Default>::none(cx, DEFAULT);
    Attr<syntax::PathExprNode> serialize_with = Attr<syntax::PathExprNode>::none(cx, SERIALIZE_WITH);
    Attr<syntax::PathExprNode> deserialize_with = Attr<syntax::PathExprNode>::none(cx, DESERIALIZE_WITH);
    Attr<WherePredicates> ser_bound = Attr<WherePredicates>::none(cx, BOUND);
    Attr<WherePredicates> de_bound = Attr<WherePredicates>::none(cx, BOUND);
    Attr<LifetimeSet> borrowed_lifetimes = Attr<LifetimeSet>::none(cx, BORROW);
    Attr<syntax::PathExprNode> getter = Attr<syntax::PathExprNode>::none(cx, GETTER);
    BoolAttr flatten = BoolAttr::none(cx, FLATTEN);

    // A tuple field has no identifier, so its position is its name: index 0 gives "0". The name is
    // used in error messages and is also the starting point for `Name::from_attrs`.
    const std::string name = field.ident ? unraw(*field.ident) : std::to_string(index);

    auto handle_word = [&](const syntax::PathNode& path) {
        if (path == DEFAULT) {
            default_value.set(path, Default::type_default());
        } else if (path == SKIP_SERIALIZING) {
            skip_serializing.set_true(path);
        } else if (path == SKIP_DESERIALIZING) {
            skip_deserializing.set_true(path);
        } else if (path == SKIP) {
            // `skip` has no slot of its own. It sets the same two flags as the two longer words,
            // so later code needs no third case.
            skip_serializing.set_true(path);
            skip_deserializing.set_true(path);
        } else if (path == BORROW) {
            // A bare `borrow` asks for every lifetime found in the type. If there is none, the
            // error is already recorded and the slot stays unset.
            if (auto lifetimes = borrowable_lifetimes(cx, name, field))
                borrowed_lifetimes.set(path, std::move(*lifetimes));
        } else if (path == FLATTEN) {
            flatten.set_true(path);
        } else {
            record_unknown(cx, path, "field");
        }
    };

    auto handle_name_value = [&](const syntax::PathNode& path, const syntax::LiteralNode& lit) {
        if (path == RENAME) {
            if (auto s = get_lit_str(cx, RENAME, lit)) {
                // `rename = "a"` names both sides. `de_name` keeps the first name it gets, while
                // `de_aliases` collects each one, because the deserialize side may accept several
                // names.
                ser_name.set(path, s->value);
                de_name.set_if_none(s->value);
                de_aliases.insert(path, s->value);
            }
        } else if (path == ALIAS) {
            // An alias only widens what is accepted on input; neither primary name changes.
            if (auto s = get_lit_str(cx, ALIAS, lit)) de_aliases.insert(path, s->value);
        } else if (path == DEFAULT) {
            if (auto function = parse_lit_into_expr_path(cx, DEFAULT, lit)) {
                // Shares its slot with the bare word `default`, so a field ends up with one kind
                // of default.
                default_value.set(path, Default::from_function(std::move(*function)));
            }
        } else if (path == SKIP_SERIALIZING_IF) {
            if (auto function = parse_lit_into_expr_path(cx, SKIP_SERIALIZING_IF, lit)) {
                skip_serializing_if.set(path, std::move(*function));
            }
        } else if (path == SERIALIZE_WITH) {
            if (auto function = parse_lit_into_expr_path(cx, SERIALIZE_WITH, lit)) {
                serialize_with.set(path, std::move(*function));
            }
        } else if (path == DESERIALIZE_WITH) {
            if (auto function = parse_lit_into_expr_path(cx, DESERIALIZE_WITH, lit)) {
                deserialize_with.set(path, std::move(*function));
            }
        } else if (path == WITH) {
            if (auto module = parse_lit_into_expr_path(cx, WITH, lit)) {
                // `with = "m"` stands for `m::serialize` and `m::deserialize`. The first call must
                // copy the path and the second may move it; swapped, the copy would be taken from
                // a moved-from path.
                serialize_with.set(path, append_segment(*module, "serialize"));
                deserialize_with.set(path, append_segment(std::move(*module), "deserialize"));
            }
        } else if (path == BOUND) {
            if (auto predicates = parse_lit_into_where(cx, BOUND, BOUND, lit)) {
                // One string gives the predicates of both sides, copied for the first and moved
                // for the second. An empty string still sets both, to an empty list.
                ser_bound.set(path, *predicates);
                de_bound.set(path, std::move(*predicates));
            }
        } else if (path == BORROW) {
            std::optional<LifetimeSet> requested = parse_lit_into_lifetimes(cx, BORROW, lit);
            // The string is parsed before the type is examined, so a malformed list reports only
            // its own error.
            if (!requested) return;
            std::optional<LifetimeSet> available = borrowable_lifetimes(cx, name, field);
            if (!available) return;
            for (const syntax::LifetimeNode& lifetime : *requested) {
                // Each requested lifetime must occur in the field's type: `borrow = "'b"` on a
                // `&'a str` field is reported. The loop goes on after a miss, so each missing
                // lifetime gets its own error.
                if (!available->count(lifetime)) {
                    cx.error_spanned_by(field, "field `" + name + "` does not have lifetime " + lifetime.text());
                }
            }
            borrowed_lifetimes.set(path, std::move(*requested));
        } else if (path == GETTER) {
            if (auto function = parse_lit_into_expr_path(cx, GETTER, lit)) getter.set(path, std::move(*function));
        } else {
            record_unknown(cx, path, "field");
        }
    };

    auto handle_list = [&](const syntax::MetaList& list) {
        const syntax::PathNode& path = list.path;
        if (path == RENAME) {
            if (auto renames = get_multiple_renames(cx, list_entries(list))) {
                // With `rename(serialize = "a", deserialize = "b", deserialize = "c")` the
                // serialize name is `a`, the deserialize name is `b`, and both `b` and `c` become
                // aliases. A side that is not mentioned is left untouched.
                if (renames->serialize) ser_name.set(path, renames->serialize->value);
                for (const syntax::StringLiteral& de : renames->deserialize) {
                    de_name.set_if_none(de.value);
                    de_aliases.insert(path, de.value);
                }
            }
        } else if (path == BOUND) {
            if (auto predicates = get_where_predicates(cx, list_entries(list))) {
                // The list form may give just one side, so each side arrives as an optional.
                ser_bound.set_opt(path, std::move(predicates->serialize));
                de_bound.set_opt(path, std::move(predicates->deserialize));
            }
        } else {
            record_unknown(cx, path, "field");
        }
    };

    // Used for the field's own entries and also for the `borrow` entry taken over from a variant,
    // so both follow the same rules. The last branch relies on a list being the only remaining
    // form.
    auto handle_meta = [&](const syntax::MetaItem& meta) {
        if (const auto* word = syntax::get_if<syntax::MetaWord>(&meta.kind)) {
            handle_word(word->path);
        } else if (const auto* name_value = syntax::get_if<syntax::MetaNameValue>(&meta.kind)) {
            handle_name_value(name_value->path, name_value->lit);
        } else {
            handle_list(syntax::get<syntax::MetaList>(meta.kind));
        }
    };

    for_each_varnu_entry(cx, field.attrs, [&](const syntax::MetaListEntry& entry) {
        // A bare literal has no path to dispatch on. The return ends the handling of this entry
        // only.
        if (const auto* lit = syntax::get_if<syntax::LiteralNode>(&entry.kind)) {
            cx.error_spanned_by(*lit, "unexpected literal in varnu field attribute");
            return;
        }
        handle_meta(syntax::get<syntax::MetaItem>(entry.kind));
    });
    // A newtype variant's `borrow` applies to its one field, after the
    // field's own entries.
    if (variant && variant->borrow_) handle_meta(*variant->borrow_);

    // A field that is not read from the input still needs a value. Without a container default it
    // falls back to its type's default, unless a default such as `default = "f"` was given. With a
    // container default the slot is left unset and the field reports `Kind::None`.
    if (container_default.is_none() && skip_deserializing.get()) default_value.set_if_none(Default::type_default());

    LifetimeSet lifetimes = std::move(borrowed_lifetimes).get().value_or(LifetimeSet{});
    if (!lifetimes.empty()) {
        // An explicit borrow of `Cow<'a, str>` or `Cow<'a, [u8]>` selects a borrowing deserialize
        // function, unless the user named one. Other types keep what they have.
        if (is_cow(field.ty, is_str)) {
            deserialize_with.set_if_none(private_de_function("borrow_cow_str"));
        } else if (is_cow(field.ty, is_slice_u8)) {
            deserialize_with.set_if_none(private_de_function("borrow_cow_bytes"));
        }
    } else if (is_implicitly_borrowed(field.ty)) {
        // Reached only without an explicit borrow. `&'a str` yields `'a`; a plain `&str` passes
        // the test but names no lifetime, so the set stays empty.
        collect_lifetimes(field.ty, lifetimes);
    }

    Field result;
    result.name_ = Name::from_attrs(name, std::move(ser_name), std::move(de_name), std::move(de_aliases));
    result.skip_serializing_ = skip_serializing.get();
    result.skip_deserializing_ = skip_deserializing.get();
    // The value slots are moved from here, so no step that reads them may be placed below. The
    // flags are read without a move, which lets `skip_deserializing` be consulted earlier as well.
    result.skip_serializing_if_ = std::move(skip_serializing_if).get();
    result.default_value_ = std::move(default_value).get().value_or(Default::none());
    result.serialize_with_ = std::move(serialize_with).get();
    result.deserialize_with_ = std::move(deserialize_with).get();
    result.ser_bound_ = std::move(ser_bound).get();
    result.de_bound_ = std::move(de_bound).get();
    result.borrowed_lifetimes_ = std::move(lifetimes);
    result.getter_ = std::move(getter).get();
    result.flatten_ = flatten.get();
    // The field's own entries do not decide this; `mark_transparent` turns it on afterwards.
    result.transparent_ = false;
    return result;
}

// Treats the two sides independently: a side that is already renamed keeps its name, while the
// other still goes through its rule. The rule's result replaces the current name in place.
void Field::rename_by_rules(const RenameRulePair& rules) {
    if (!name_.serialize_renamed()) {
        name_.set_serialize_name(case_::apply_to_field(rules.serialize, name_.serialize_name()));
    }
    if (!name_.deserialize_renamed()) {
        name_.set_deserialize_name(case_::apply_to_field(rules.deserialize, name_.deserialize_name()));
    }
}

}  // namespace varnu_derive::internals::attr
