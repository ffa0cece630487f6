/*
 * Turns a type definition into its `Deserialize` code, or into the list of errors found in it.
 * `expand_derive_deserialize` runs the steps in a fixed order: rewrite the definition in place,
 * parse it into a container, check the preconditions, generate the body, then wrap that in an impl
 * and a const. Problems gather in one `Ctxt`, and no code is generated unless it is empty.
 * `deserialize_body` chooses among the generators for the container's attributes and shape.
 */
#include "src/de/expand.h"

#include <optional>
#include <utility>

#include "platform/quote/template.h"
#include "platform/syntax/nodes.h"
#include "platform/syntax/visit.h"
#include "src/de/braced_struct.h"
#include "src/de/conversions.h"
#include "src/de/enum_external.h"
#include "src/de/identifier.h"
#include "src/de/sequence.h"
#include "src/dummy.h"
#include "src/internals/receiver.h"
#include "src/internals/ungroup.h"
#include "src/pretend.h"

namespace varnu_derive::de {

using internals::Ctxt;
namespace ast = internals::ast;
using internals::ast::Shape;

// Looks only at the last field, since Rust requires all the others to be sized. The test is on the
// written type, seen through invisible groups, so `[u8]` is reported while `[u8; 4]` is not. Enums
// pass at once.
void precondition_sized(Ctxt& cx, const ast::Container& cont) {
    const internals::ast::StructData* s = cont.data.as_struct();
    // The emptiness test also protects `back()` below, which is undefined on an empty vector.
    if (s == nullptr || s->fields.empty()) return;
    if (syntax::holds_alternative<syntax::TypeSlice>(internals::ungroup(*s->fields.back().ty).kind)) {
        cx.error_spanned_by(*cont.source, "cannot deserialize a dynamically sized struct");
    }
}

// Reports a lifetime parameter spelled `'de`, the name reserved here for the deserializer's
// lifetime. Containers whose borrowed lifetimes are of the Static kind are exempt, and type and
// const parameters are passed over.
void precondition_no_de_lifetime(Ctxt& cx, const ast::Container& cont) {
    if (borrowed_lifetimes(cont).kind == BorrowedLifetimes::Kind::Static) return;
    for (const syntax::GenericParamNode& param : cont.generics->params) {
        const auto* lifetime_param = syntax::get_if<syntax::LifetimeParamNode>(&param.kind);
        if (lifetime_param == nullptr) continue;
        const syntax::LifetimeNode& lifetime = lifetime_param->lifetime;
        if (!lifetime.ident.raw && lifetime.text() == "'de") {
            cx.error_spanned_by(lifetime, "cannot deserialize when there is a lifetime parameter called 'de");
            return;
        }
    }
}

// Both checks run whatever the first one finds, so a type that breaks both rules gets both errors
// at once.
void precondition(Ctxt& cx, const ast::Container& cont) {
    precondition_sized(cx, cont);
    precondition_no_de_lifetime(cx, cont);
}

// The order of the tests is the order of precedence. Transparent and the conversion attributes
// come first and apply whether the data is a struct or an enum. The identifier test must precede
// the general enum branch, which would otherwise claim such an enum. It also requires the data to
// be an enum, since `as_enum()` is dereferenced directly.
fragment::Fragment deserialize_body(const ast::Container& cont, const Parameters& params) {
    if (cont.attrs.transparent()) return deserialize_transparent(cont, params);
    if (const auto& ty = cont.attrs.type_from()) return deserialize_from(*ty);
    if (const auto& ty = cont.attrs.type_try_from()) return deserialize_try_from(*ty);
    if (cont.attrs.identifier() != internals::attr::IdentifierKind::NotIdentifier) {
        return deserialize_custom_identifier(params, cont.data.as_enum()->variants, cont.attrs);
    }
    if (const internals::ast::EnumData* e = cont.data.as_enum())
        return deserialize_enum(params, e->variants, cont.attrs);
    const internals::ast::StructData& s = *cont.data.as_struct();
    switch (s.shape) {
        case Shape::Struct:
            return deserialize_struct(std::nullopt, params, s.fields, cont.attrs, std::nullopt, Untagged::No);
        case Shape::Tuple:
        case Shape::Newtype: return deserialize_tuple(std::nullopt, params, s.fields, cont.attrs, std::nullopt);
        case Shape::Unit: break;
    }
    return deserialize_unit_struct(params, cont.attrs);
}

namespace {

// A `macro_rules!` fragment reaches the derive in an invisible group, and
// rustc reads a field type such as `[u8; $n * 2]` by that grouping; but it
// ignores invisible groups in the expressions of a derive's output, so the
// copied type would read `[u8; 1 + 2 * 2]`. Expressions inside types are
// therefore copied with such groups as parentheses, which read the same.
class ParenthesizeInvisibleExpressions : public syntax::VisitMut {
public:
    // Only expressions kept as raw tokens need the change. The walk afterwards reaches expressions
    // nested in this one, which would be missed without it.
    void visit_expr_mut(syntax::ExprNode& node) override {
        if (auto* verbatim = syntax::get_if<syntax::ExprVerbatim>(&node.kind)) {
            parenthesize(verbatim->tokens, 0);
        }
        syntax::walk_expr(*this, node);
    }

private:
    // The input's groups are nested at most as deep as the bridge delivers.
    static constexpr int max_depth = 512;

    // A group of one token reads the same without parentheses and is left alone. For `$n * 2` with
    // `1 + 2` as `$n`, the group holds three tokens and becomes `(1 + 2)`, giving 6 instead of 5.
    // Inner groups are visited whether or not the outer one changed, and the depth limit bounds
    // the recursion.
    static void parenthesize(tokens::TokenStream& stream, int depth) {
        if (depth > max_depth) return;
        for (tokens::TokenTree& tree : stream.trees) {
            tokens::Group* group = tree.group();
            if (group == nullptr) continue;
            if (group->delimiter == tokens::Delimiter::None && group->stream.size() > 1) {
                group->delimiter = tokens::Delimiter::Parenthesis;
            }
            parenthesize(group->stream, depth + 1);
        }
    }
};

// The body goes in as statements, so its last expression becomes the return value of
// `deserialize`.
tokens::TokenStream trait_impl(const ast::Container& cont, const Parameters& params, fragment::Fragment body) {
    static const quote::Template t{R"(
        #[automatically_derived]
        impl #de_impl_generics #fw::Deserialize<#delife> for #ident #ty_generics #where_clause {
            fn deserialize<__D>(__deserializer: __D) -> #fw::__private::Result<Self, __D::Error>
            where
                __D: #fw::Deserializer<#delife>,
            {
                #body
            }
        }
    )"};
    const DeSplitGenerics split = split_with_de_lifetime(params);
    return quote::code_template(t, {{"de_impl_generics", split.de_impl_generics},
                                    {"fw", cont.attrs.varnu_path()},
                                    {"delife", params.borrowed.de_lifetime()},
                                    {"ident", cont.ident},
                                    {"ty_generics", split.ty_generics},
                                    {"where_clause", split.where_clause},
                                    {"body", fragment::Stmts(std::move(body))}});
}

// The inherent function of a remote mirror, returning the remote type.
tokens::TokenStream remote_impl(const ast::Container& cont, const Parameters& params, fragment::Fragment body) {
    // An inherent function is used because Rust does not let a crate implement a foreign trait for
    // a foreign type. It takes the visibility of the mirror definition. `#used` stands before the
    // body because the body supplies the result. The caller must have checked that `remote()` is
    // set.
    static const quote::Template t{R"(
        impl #de_impl_generics #ident #ty_generics #where_clause {
            #vis fn deserialize<__D>(__deserializer: __D)
                -> #fw::__private::Result<#remote #ty_generics, __D::Error>
            where
                __D: #fw::Deserializer<#delife>,
            {
                #used
                #body
            }
        }
    )"};
    const DeSplitGenerics split = split_with_de_lifetime(params);
    return quote::code_template(t, {{"de_impl_generics", split.de_impl_generics},
                                    {"ident", cont.ident},
                                    {"ty_generics", split.ty_generics},
                                    {"where_clause", split.where_clause},
                                    {"vis", cont.source->vis},
                                    {"fw", cont.attrs.varnu_path()},
                                    {"remote", *cont.attrs.remote()},
                                    {"delife", params.borrowed.de_lifetime()},
                                    {"used", pretend::pretend_used(cont, params.is_packed)},
                                    {"body", fragment::Stmts(std::move(body))}});
}

}  // namespace

ExpandResult expand_derive_deserialize(syntax::DefinitionNode& input) {
    // Both rewrites change the caller's definition and must come before `from_ast`, so that the
    // container and all code generated from it see the rewritten types.
    internals::receiver::replace_receiver(input);
    ParenthesizeInvisibleExpressions().visit_definition_mut(input);

    Ctxt cx;
    std::optional<ast::Container> cont = ast::Container::from_ast(cx, input, internals::DeriveKind::Deserialize);
    if (!cont.has_value()) return cx.check();
    // Adds to the same `cx` that parsing used, so parse errors and precondition errors are
    // returned together. Generation has to wait for the check, because `deserialize_body` relies
    // on a valid container.
    precondition(cx, *cont);
    std::vector<tokens::SpannedError> errors = cx.check();
    if (!errors.empty()) return errors;

    const Parameters params(*cont);
    fragment::Fragment body = deserialize_body(*cont, params);
    tokens::TokenStream impl_block =
        cont->attrs.remote() ? remote_impl(*cont, params, std::move(body)) : trait_impl(*cont, params, std::move(body));
    // The generated bodies name the runtime crate `_varnu`, so that name must be in scope around
    // the impl. A null path means that the container sets no custom one.
    const auto& crate_path = cont->attrs.custom_varnu_path();
    return dummy::wrap_in_const(crate_path ? &*crate_path : nullptr, "DESERIALIZE", cont->ident, std::move(impl_block));
}

}  // namespace varnu_derive::de
