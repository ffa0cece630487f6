/*
 * Generates local Rust types that hold references to field values, so that a user's function can
 * be called where a Serialize value is expected. Both entry points, for one field and for a whole
 * variant, reduce to `wrap_serialize_with`, which takes parallel lists of types and value
 * expressions. `LocalTypeGenerics` supplies the generics for such a type, and `type_tokens` the
 * spelling of each referenced type, which differs from the source where a trait object's default
 * lifetime would change. The flatten wrapper for enum variants uses these two as well.
 */
#include "src/ser/with.h"

#include <cstdint>

#include "platform/quote/template.h"
#include "platform/syntax/construct.h"
#include "platform/syntax/generics_view.h"
#include "src/bound.h"
#include "src/ser/fields.h"

namespace varnu_derive::ser {

// Members are initialized in the order the struct declares them, so `generics` exists before
// `wrapper` takes views into it; `container` views `params`, which must outlive this object. With
// references, `<T>` becomes `<'__a, T: '__a>`. Without them it stays `<T>`, because Rust rejects a
// lifetime parameter that the struct does not use.
LocalTypeGenerics::LocalTypeGenerics(const Parameters& params, bool holds_references)
    : generics(holds_references ? bound::with_lifetime_bound(params.generics, "'__a") : params.generics),
      wrapper(syntax::split_generics(generics)),
      container(syntax::split_generics(params.generics)) {}

namespace {

// Deeper than the parser lets a type nest; the walk gives up there.
constexpr int max_walk_depth = 1024;

// Whether `ty` holds a trait object without a lifetime bound that is not
// behind a reference or inside a path's arguments. Such a trait object's
// lifetime defaults to the nearest reference around it: `'static` (or its
// trait's own bound) in the field, but `'__a` once the local type writes
// `&'__a #field_ty`, and through `*mut` the two do not unify.
bool has_object_lifetime_from_outside(const syntax::TypeNode& ty, int depth = 0) {
    if (depth > max_walk_depth) return false;
    const auto inner = [depth](const syntax::TypeNode& elem) {
        return has_object_lifetime_from_outside(elem, depth + 1);
    };
    if (const auto* object = syntax::get_if<syntax::TypeTraitObject>(&ty.kind)) {
        // An explicit lifetime among the bounds settles the question: `dyn Trait + 'b` means the
        // same in both places, while `dyn Trait + Send` still takes a default.
        for (const syntax::BoundNode& bound : object->bounds) {
            if (syntax::holds_alternative<syntax::LifetimeNode>(bound.kind)) return false;
        }
        return true;
    }
    // These kinds only pass the search on to what they contain: `*mut dyn Trait` is found here,
    // while `&dyn Trait` and `Box<dyn Trait>` are not, since references and paths fall through to
    // the final `false`.
    if (const auto* ptr = syntax::get_if<syntax::TypePtr>(&ty.kind)) return inner(*ptr->elem);
    if (const auto* array = syntax::get_if<syntax::TypeArray>(&ty.kind)) return inner(*array->elem);
    if (const auto* slice = syntax::get_if<syntax::TypeSlice>(&ty.kind)) return inner(*slice->elem);
    if (const auto* paren = syntax::get_if<syntax::TypeParen>(&ty.kind)) return inner(*paren->elem);
    if (const auto* group = syntax::get_if<syntax::TypeGroup>(&ty.kind)) return inner(*group->elem);
    if (const auto* tuple = syntax::get_if<syntax::TypeTuple>(&ty.kind)) {
        for (const syntax::TypeNode& elem : tuple->elems) {
            if (inner(elem)) return true;
        }
        return false;
    }
    if (const auto* function = syntax::get_if<syntax::TypeBareFn>(&ty.kind)) {
        for (const syntax::BareFnArg& arg : function->inputs) {
            if (inner(*arg.ty)) return true;
        }
        // A function type without `->` has no output to search and is decided by its arguments
        // alone.
        return function->output && inner(*function->output->ty);
    }
    // References and paths bring their own default; the rest holds no
    // trait object this can see.
    return false;
}

}  // namespace

// One entry per input type, in the same order, as the tuple declared from them is filled and
// indexed by position.
std::vector<tokens::TokenStream> type_tokens(const std::vector<const syntax::TypeNode*>& types) {
    std::vector<tokens::TokenStream> out;
    for (const syntax::TypeNode* ty : types) {
        if (has_object_lifetime_from_outside(*ty)) {
            // As a type argument the trait object keeps the field's default.
            static const quote::Template t{"_varnu::__private::ser::FieldType<#ty>"};
            out.push_back(quote::code_template(t, {{"ty", *ty}}));
        } else {
            out.push_back(tokens::tokens_of(*ty));
        }
    }
    return out;
}

tokens::TokenStream wrap_serialize_field_with(const Parameters& params, const syntax::TypeNode& field_ty,
                                              const syntax::PathExprNode& path, const tokens::TokenStream& field_expr) {
    return wrap_serialize_with(params, path, {&field_ty}, {field_expr});
}

tokens::TokenStream wrap_serialize_variant_with(const Parameters& params, const syntax::PathExprNode& path,
                                                const internals::ast::Variant& variant) {
    std::vector<const syntax::TypeNode*> field_tys;
    std::vector<tokens::TokenStream> field_exprs;
    // `i` counts every field, so the names match the arm's even when some fields are skipped. A
    // variant without fields leaves both lists empty, and the user's function then gets the
    // serializer alone.
    for (std::size_t i = 0; i < variant.fields.size(); ++i) {
        field_tys.push_back(variant.fields[i].ty);
        field_exprs.push_back(tokens::tokens_of(field_binding(i)));
    }
    return wrap_serialize_with(params, path, field_tys, field_exprs);
}

tokens::TokenStream wrap_serialize_with(const Parameters& params, const syntax::PathExprNode& path,
                                        const std::vector<const syntax::TypeNode*>& field_tys,
                                        const std::vector<tokens::TokenStream>& field_exprs) {
    const LocalTypeGenerics local(params, !field_exprs.empty());
    std::vector<syntax::FieldMember> index;
    for (std::size_t i = 0; i < field_exprs.size(); ++i) {
        index.push_back(syntax::make_tuple_index(static_cast<std::uint32_t>(i)));
    }

    // Two values give the call `path(self.values.0, self.values.1, __s)`. The outer braces give
    // each wrapper its own scope, so several can define `__SerializeWith` in one function.
    static const quote::Template t{R"({
        struct __SerializeWith #wrapper_impl_generics #where_clause {
            values: (#(&'__a #field_ty,)*),
            phantom: _varnu::__private::PhantomData<#this #ty_generics>,
        }
        impl #wrapper_impl_generics _varnu::Serialize for __SerializeWith #wrapper_ty_generics #where_clause {
            fn serialize<__S>(&self, __s: __S) -> _varnu::__private::Result<__S::Ok, __S::Error>
            where
                __S: _varnu::Serializer,
            {
                #path(#(self.values.#index,)* __s)
            }
        }
        &__SerializeWith {
            values: (#(#field_expr,)*),
            phantom: _varnu::__private::PhantomData::<#this #ty_generics>,
        }
    })"};
    return quote::code_template(t, {{"wrapper_impl_generics", local.wrapper.impl_generics},
                                    {"where_clause", local.container.where_clause},
                                    {"field_ty", type_tokens(field_tys)},
                                    {"this", params.type_path},
                                    {"ty_generics", local.container.ty_generics},
                                    {"wrapper_ty_generics", local.wrapper.ty_generics},
                                    {"path", path},
                                    {"index", index},
                                    {"field_expr", field_exprs}});
}

}  // namespace varnu_derive::ser
