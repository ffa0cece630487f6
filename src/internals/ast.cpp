/*
 * Builds the input model from a parsed item. Container::from_ast reads the container attributes
 * first, then the body, applies the rename rules and validates last. An enum is read variant by
 * variant through the same path as a struct, down to the single fields. Problems are recorded in
 * the shared context while building goes on, so one run can report several of them.
 */
#include "src/internals/ast.h"

#include <cstdint>
#include <utility>

#include "platform/syntax/construct.h"
#include "src/internals/check.h"

namespace varnu_derive::internals::ast {

// The pointers lead into the model's own vectors and must not be used after those change or are
// destroyed.
std::vector<const Field*> Data::all_fields() const {
    std::vector<const Field*> out;
    if (const StructData* s = as_struct()) {
        for (const Field& f : s->fields) out.push_back(&f);
    } else if (const EnumData* e = as_enum()) {
        for (const Variant& v : e->variants) {
            for (const Field& f : v.fields) out.push_back(&f);
        }
    }
    return out;
}

bool Data::has_getter() const {
    for (const Field* f : all_fields()) {
        if (f->attrs.getter().has_value()) return true;
    }
    return false;
}

Shape shape_of(const syntax::FieldList& fields) {
    if (fields.is_named()) return Shape::Struct;
    // One unnamed field makes a Newtype, as in `S(u8)`. Two make a Tuple, and so does an unnamed
    // list with no fields.
    if (fields.is_unnamed()) return fields.size() == 1 ? Shape::Newtype : Shape::Tuple;
    return Shape::Unit;
}

std::vector<Field> fields_from_ast(Ctxt& cx, const syntax::SeparatedList<syntax::FieldNode>& fields,
                                   const attr::Variant* variant, const attr::Default& container_default) {
    std::vector<Field> out;
    out.reserve(fields.size());
    // Counts named fields too, since attr::Field::from_ast takes the position of each field.
    std::size_t index = 0;
    for (const syntax::FieldNode& field : fields) {
        syntax::FieldMember member;
        if (field.ident.has_value()) {
            member.value = *field.ident;
        } else {
            member.value = syntax::TupleIndex{static_cast<std::uint32_t>(index), tokens::Span::call_site()};
        }
        attr::Field attrs = attr::Field::from_ast(cx, index, field, variant, container_default);
        out.push_back(Field{std::move(member), std::move(attrs), &field.ty, &field});
        ++index;
    }
    return out;
}

StructData struct_from_ast(Ctxt& cx, const syntax::FieldList& fields, const attr::Variant* variant,
                           const attr::Default& container_default) {
    StructData out{shape_of(fields), {}};
    // A body without a field list keeps the empty vector.
    if (const auto* list = fields.fields()) {
        out.fields = fields_from_ast(cx, *list, variant, container_default);
    }
    return out;
}

std::vector<Variant> enum_from_ast(Ctxt& cx, const syntax::EnumBody& body, const attr::Default& container_default) {
    std::vector<Variant> out;
    out.reserve(body.variants.size());
    for (const syntax::VariantNode& variant : body.variants) {
        attr::Variant attrs = attr::Variant::from_ast(cx, variant);
        // The fields are read while `attrs` is still intact; the next line moves it into the
        // variant, so the two steps cannot be swapped.
        StructData fields = struct_from_ast(cx, variant.fields, &attrs, container_default);
        out.push_back(Variant{variant.ident, std::move(attrs), fields.shape, std::move(fields.fields), &variant});
    }
    return out;
}

namespace {

// Renames what was not renamed explicitly; true when some field is flattened.
bool apply_rename_rules(const attr::Container& container_attrs, Data& data) {
    bool has_flatten = false;
    if (EnumData* e = data.as_enum()) {
        for (Variant& variant : e->variants) {
            // The container's rule renames the variants, but their fields follow the variant's own
            // rule. A `rename_all` on an enum therefore does not reach the fields inside its
            // variants.
            variant.attrs.rename_by_rules(container_attrs.rename_all_rules());
            for (Field& field : variant.fields) {
                // One flattened field in one variant is enough to mark the whole container.
                if (field.attrs.flatten()) has_flatten = true;
                field.attrs.rename_by_rules(variant.attrs.rename_all_rules());
            }
        }
    } else if (StructData* s = data.as_struct()) {
        for (Field& field : s->fields) {
            if (field.attrs.flatten()) has_flatten = true;
            field.attrs.rename_by_rules(container_attrs.rename_all_rules());
        }
    }
    return has_flatten;
}

}  // namespace

syntax::PathNode Container::type_path() const {
    return attrs.remote() ? syntax::with_turbofish(*attrs.remote()) : syntax::path_from_ident(ident);
}

std::optional<Container> Container::from_ast(Ctxt& cx, const syntax::DefinitionNode& item, DeriveKind derive) {
    attr::Container attrs = attr::Container::from_ast(cx, item);

    Data data;
    if (const auto* body = syntax::get_if<syntax::EnumBody>(&item.body)) {
        data.value = EnumData{enum_from_ast(cx, *body, attrs.default_())};
    } else if (const auto* body = syntax::get_if<syntax::StructBody>(&item.body)) {
        // Null tells the field readers that no variant encloses these fields.
        data.value = struct_from_ast(cx, body->fields, nullptr, attrs.default_());
    } else {
        // The container attributes have been read by now, so their errors are reported along with
        // this one. Validation is skipped.
        cx.error_spanned_by(item, "Varnu does not support derive for unions");
        return std::nullopt;
    }

    // Must come after all attributes are read and before validation, which then sees the final
    // names and the flatten mark.
    if (apply_rename_rules(attrs, data)) attrs.mark_has_flatten();

    Container container{item.ident, std::move(attrs), std::move(data), &item.generics, &item};
    // The container is returned even when errors were recorded, so callers have to consult `cx`
    // before they rely on it.
    check::check(cx, container, derive);
    return container;
}

}  // namespace varnu_derive::internals::ast
