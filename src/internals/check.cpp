/*
 * Finds attributes that contradict each other, or the shape they sit on, in one struct or enum.
 * check() hands the same container to one check after another, and a check that does not apply to
 * it does nothing. The checks share only the Ctxt, so their order decides the order of the
 * messages and nothing else. No check returns a result: the caller learns of a failure through the
 * Ctxt alone. An error points at the field, the variant or the whole item, whichever the check
 * passes as source.
 */
#include "src/internals/check.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "src/internals/ungroup.h"

namespace varnu_derive::internals::check {
namespace {

using ast::Shape;
using attr::IdentifierKind;
using attr::TagType;

// An identifier as the user wrote it, `r#` included.
std::string display(const tokens::Ident& ident) { return (ident.raw ? "r#" : "") + ident.text; }

// Goes by the last path segment alone, so PhantomData<T> and std::marker::PhantomData<T> both
// match, whatever their arguments, and so does any other type of that name. A type that is not a
// path, such as a tuple or a reference, gives false.
bool is_phantom_data(const syntax::TypeNode& ty) {
    const auto* path = syntax::get_if<syntax::TypePathNode>(&ungroup(ty).kind);
    if (path == nullptr) return false;
    const syntax::PathSegmentNode* last = path->path.segments.last();
    return last != nullptr && last->ident.text == "PhantomData";
}

}  // namespace

// A raw name keeps its prefix, so a field r#type is shown as r#type inside backticks. A field
// without a name is shown by its zero-based index, so the second one is #1.
std::string member_message(const ast::Field& field) {
    if (const auto* ident = syntax::get_if<tokens::Ident>(&field.member.value)) {
        return "`" + display(*ident) + "`";
    }
    return "#" + std::to_string(syntax::get<syntax::TupleIndex>(field.member.value).index);
}

// The enum test comes first so that an enum without a remote attribute gets one error, not two.
// For a struct, the getter is accepted as soon as remote has a value.
void check_getter(Ctxt& cx, const ast::Container& cont) {
    if (!cont.data.has_getter()) return;
    if (cont.data.as_enum() != nullptr) {
        cx.error_spanned_by(*cont.source, "#[varnu(getter = \"...\")] is not allowed in an enum");
    } else if (!cont.attrs.remote().has_value()) {
        cx.error_spanned_by(*cont.source,
                            "#[varnu(getter = \"...\")] can only be used in structs that have "
                            "#[varnu(remote = \"...\")]");
    }
}

// Flatten passes only on a field of a brace-style shape. The error points at the field itself, so
// several flattened fields in one tuple give one error each.
void check_flatten_field(Ctxt& cx, Shape shape, const ast::Field& field) {
    if (!field.attrs.flatten()) return;
    switch (shape) {
        case Shape::Tuple:
            cx.error_spanned_by(*field.source, "#[varnu(flatten)] cannot be used on tuple structs");
            break;
        case Shape::Newtype:
            cx.error_spanned_by(*field.source, "#[varnu(flatten)] cannot be used on newtype structs");
            break;
        case Shape::Struct:
        case Shape::Unit: break;
    }
}

// For an enum the shape is taken from each variant, not from the enum: a flattened field passes in
// V { a: A } and is refused in V(A), even within the same enum. The messages say "structs" for
// variants as well.
void check_flatten(Ctxt& cx, const ast::Container& cont) {
    if (const ast::EnumData* e = cont.data.as_enum()) {
        for (const ast::Variant& variant : e->variants) {
            for (const ast::Field& field : variant.fields) check_flatten_field(cx, variant.shape, field);
        }
    } else if (const ast::StructData* s = cont.data.as_struct()) {
        for (const ast::Field& field : s->fields) check_flatten_field(cx, s->shape, field);
    }
}

// The branches form a decision table over identifier kind, the other attribute, shape and
// position, and their order matters. The first four deal with every variant marked other, so the
// later ones can take it as absent. For a field identifier with A, B and Rest(String), the first
// two pass as unit variants and Rest passes as a newtype in last place (i = 2, count = 3); moved
// to the front it is an error.
void check_identifier(Ctxt& cx, const ast::Container& cont) {
    const ast::EnumData* e = cont.data.as_enum();
    if (e == nullptr) return;
    const IdentifierKind kind = cont.attrs.identifier();
    const bool untagged = cont.attrs.tag().kind == TagType::Kind::Untagged;
    const std::size_t count = e->variants.size();

    for (std::size_t i = 0; i < count; ++i) {
        const ast::Variant& variant = e->variants[i];
        const bool other = variant.attrs.other();
        const bool last = i + 1 == count;
        const bool unit = variant.shape == Shape::Unit;

        if (kind == IdentifierKind::VariantIdentifier && other) {
            cx.error_spanned_by(*variant.source, "#[varnu(other)] may not be used on a variant identifier");
        } else if (kind == IdentifierKind::NotIdentifier && other && untagged) {
            cx.error_spanned_by(*variant.source, "#[varnu(other)] cannot appear on untagged enum");
        } else if (other && unit) {
            // The position is tested inside the branch, not in its condition. Otherwise a
            // correctly placed last unit variant would fall through to the next branch and be told
            // to be a unit variant.
            if (!last) cx.error_spanned_by(*variant.source, "#[varnu(other)] must be on the last variant");
        } else if (other) {
            cx.error_spanned_by(*variant.source, "#[varnu(other)] must be on a unit variant");
        } else if (kind == IdentifierKind::NotIdentifier || unit) {
            // nothing to check
        } else if (variant.shape == Shape::Newtype && kind == IdentifierKind::FieldIdentifier) {
            // Tested inside the branch for the same reason: a valid last newtype must stop here
            // and not reach the branch that allows only unit variants.
            if (!last)
                cx.error_spanned_by(*variant.source, "`" + display(variant.ident) + "` must be the last variant");
        } else if (kind == IdentifierKind::FieldIdentifier) {
            cx.error_spanned_by(*variant.source, "#[varnu(field_identifier)] may only contain unit variants");
        } else {
            cx.error_spanned_by(*variant.source, "#[varnu(variant_identifier)] may only contain unit variants");
        }
    }
}

// The serialize and deserialize halves are independent, so one variant can collect errors from
// both. A conflict caused by a field is still reported on the variant, with the field named in the
// text: a skipped first tuple field gives "and a field #0 marked with".
void check_variant_skip_attrs(Ctxt& cx, const ast::Container& cont) {
    const ast::EnumData* e = cont.data.as_enum();
    if (e == nullptr) return;
    for (const ast::Variant& variant : e->variants) {
        const std::string prefix = "variant `" + display(variant.ident) + "` cannot have both ";
        if (variant.attrs.serialize_with().has_value()) {
            if (variant.attrs.skip_serializing()) {
                cx.error_spanned_by(*variant.source,
                                    prefix + "#[varnu(serialize_with)] and #[varnu(skip_serializing)]");
            }
            for (const ast::Field& field : variant.fields) {
                const std::string member = member_message(field);
                if (field.attrs.skip_serializing()) {
                    cx.error_spanned_by(*variant.source, prefix + "#[varnu(serialize_with)] and a field " + member +
                                                             " marked with #[varnu(skip_serializing)]");
                }
                // Not an else branch: a field with both skip attributes gets two errors.
                if (field.attrs.skip_serializing_if().has_value()) {
                    cx.error_spanned_by(*variant.source, prefix + "#[varnu(serialize_with)] and a field " + member +
                                                             " marked with #[varnu(skip_serializing_if)]");
                }
            }
        }
        if (variant.attrs.deserialize_with().has_value()) {
            if (variant.attrs.skip_deserializing()) {
                cx.error_spanned_by(*variant.source,
                                    prefix + "#[varnu(deserialize_with)] and #[varnu(skip_deserializing)]");
            }
            for (const ast::Field& field : variant.fields) {
                if (field.attrs.skip_deserializing()) {
                    cx.error_spanned_by(*variant.source, prefix + "#[varnu(deserialize_with)] and a field " +
                                                             member_message(field) +
                                                             " marked with #[varnu(skip_deserializing)]");
                }
            }
        }
    }
}

// Only struct variants are searched, because the fields of the other shapes have no names that
// could equal the tag. The first conflict ends the whole check, so an enum gets at most one error
// here, placed on the item and not on the field.
void check_internal_tag_field_name_conflict(Ctxt& cx, const ast::Container& cont) {
    const ast::EnumData* e = cont.data.as_enum();
    if (e == nullptr || cont.attrs.tag().kind != TagType::Kind::Internal) return;
    const std::string& tag = cont.attrs.tag().tag;
    for (const ast::Variant& variant : e->variants) {
        if (variant.shape != Shape::Struct) continue;
        for (const ast::Field& field : variant.fields) {
            bool conflict = false;
            // Each direction counts only if the field takes part in it. With the tag "type", a
            // field serialized as "kind" but with the alias "type" conflicts through the second
            // branch, and no longer does once it is skipped for deserializing.
            if (!field.attrs.skip_serializing() && field.attrs.name().serialize_name() == tag) {
                conflict = true;
            } else if (!field.attrs.skip_deserializing()) {
                for (const std::string& name : field.attrs.aliases()) {
                    if (name == tag) conflict = true;
                }
            }
            if (conflict) {
                cx.error_spanned_by(*cont.source, "variant field name `" + tag + "` conflicts with internal tag");
                return;
            }
        }
    }
}

// The kind is tested first, so the two names are compared only for an adjacently tagged enum.
void check_adjacent_tag_conflict(Ctxt& cx, const ast::Container& cont) {
    const TagType& tag = cont.attrs.tag();
    if (tag.kind == TagType::Kind::Adjacent && tag.tag == tag.content) {
        cx.error_spanned_by(*cont.source, "enum tags `" + tag.tag + "` for type and content conflict with each other");
    }
}

// The answer depends on the derive. In a struct with a plain field a and a field b that has a
// default, deserializing finds one candidate, a, while serializing finds two and check_transparent
// then reports an error.
bool allow_transparent(const ast::Field& field, DeriveKind derive) {
    if (is_phantom_data(*field.ty)) return false;
    if (derive == DeriveKind::Serialize) return !field.attrs.skip_serializing();
    return !field.attrs.skip_deserializing() && field.attrs.default_().is_none();
}

// The three conversion conflicts do not return, so they can all be reported together with one
// later error. From the shape tests on, each error ends the check.
void check_transparent(Ctxt& cx, ast::Container& cont, DeriveKind derive) {
    if (!cont.attrs.transparent()) return;
    const syntax::DefinitionNode& item = *cont.source;

    if (cont.attrs.type_from().has_value()) {
        cx.error_spanned_by(item, "#[varnu(transparent)] is not allowed with #[varnu(from = \"...\")]");
    }
    if (cont.attrs.type_try_from().has_value()) {
        cx.error_spanned_by(item, "#[varnu(transparent)] is not allowed with #[varnu(try_from = \"...\")]");
    }
    if (cont.attrs.type_into().has_value()) {
        cx.error_spanned_by(item, "#[varnu(transparent)] is not allowed with #[varnu(into = \"...\")]");
    }

    ast::StructData* s = cont.data.as_struct();
    if (s == nullptr) {
        cx.error_spanned_by(item, "#[varnu(transparent)] is not allowed on an enum");
        return;
    }
    if (s->shape == Shape::Unit) {
        cx.error_spanned_by(item, "#[varnu(transparent)] is not allowed on a unit struct");
        return;
    }

    // The mark is set only after the loop, so a struct with two candidates is left with none
    // marked. The loop takes fields by reference because the pointer must reach the field in the
    // model and not a copy.
    ast::Field* transparent_field = nullptr;
    for (ast::Field& field : s->fields) {
        if (!allow_transparent(field, derive)) continue;
        if (transparent_field != nullptr) {
            cx.error_spanned_by(item, "#[varnu(transparent)] requires struct to have at most one transparent field");
            return;
        }
        transparent_field = &field;
    }

    // Finding no candidate is an error too, as for a struct whose only field is PhantomData. The
    // wording follows the derive because a default rules a field out only when deserializing.
    if (transparent_field != nullptr) {
        transparent_field->attrs.mark_transparent();
    } else if (derive == DeriveKind::Serialize) {
        cx.error_spanned_by(item, "#[varnu(transparent)] requires at least one field that is not skipped");
    } else {
        cx.error_spanned_by(item,
                            "#[varnu(transparent)] requires at least one field that is neither skipped nor has a "
                            "default");
    }
}

// Independent of transparent: a transparent container with both attributes gets two errors from
// check_transparent and a third one here.
void check_from_and_try_from(Ctxt& cx, const ast::Container& cont) {
    if (cont.attrs.type_from().has_value() && cont.attrs.type_try_from().has_value()) {
        cx.error_spanned_by(*cont.source,
                            "#[varnu(from = \"...\")] and #[varnu(try_from = \"...\")] conflict with each other");
    }
}

// Must run before anything that reads which field is transparent, since the mark is set on the
// way. The derive reaches only check_transparent, so the same container can pass for one derive
// and fail for the other.
void check(Ctxt& cx, ast::Container& cont, DeriveKind derive) {
    check_getter(cx, cont);
    check_flatten(cx, cont);
    check_identifier(cx, cont);
    check_variant_skip_attrs(cx, cont);
    check_internal_tag_field_name_conflict(cx, cont);
    check_adjacent_tag_conflict(cx, cont);
    check_transparent(cx, cont, derive);
    check_from_and_try_from(cx, cont);
}

}  // namespace varnu_derive::internals::check
