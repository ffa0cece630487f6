// Rewriting `Self` in the item into the item's own type spelled out, so that
// field types and bounds copied into generated items keep naming the item.
// The rewriting happens in place before anything reads the item and records
// no errors. Attributes, discriminants, union fields, type parameter
// defaults, const parameter types and macro invocations are not touched.
#pragma once

#include <optional>

#include "platform/syntax/nodes.h"
#include "platform/tokens/token.h"

namespace varnu_derive::internals::receiver {

void replace_receiver(syntax::DefinitionNode& input);

// The walk. The self type is the item's name followed by its type arguments
// (`Point<'a, T, N>`), built before the generics are rewritten.
class ReplaceReceiver {
public:
    explicit ReplaceReceiver(syntax::TypePathNode self_type);

    // A copy of the self type with every token at `span`.
    syntax::TypePathNode self_ty(tokens::Span span) const;

    void visit_generics_mut(syntax::GenericsNode& generics);
    void visit_data_mut(syntax::DefinitionNode& item);
    void visit_type_mut(syntax::TypeNode& ty);
    void visit_type_path_mut(syntax::TypePathNode& ty);
    void visit_expr_path_mut(syntax::PathExprNode& expr);
    void visit_type_mut_impl(syntax::TypeNode& ty);
    void visit_type_path_mut_impl(syntax::TypePathNode& ty);
    void visit_expr_path_mut_impl(syntax::PathExprNode& expr);
    void visit_path_mut(syntax::PathNode& path);
    void visit_path_arguments_mut(syntax::PathArguments& arguments);
    void visit_return_type_mut(std::optional<syntax::ReturnType>& output);
    void visit_type_param_bound_mut(syntax::BoundNode& bound);
    void visit_expr_mut(syntax::ExprNode& expr);
    void visit_macro_mut(syntax::MacroNode& mac);

    // `Self::A::B` to `<Point<..>>::A::B`; a lone `Self` goes on to
    // self_to_expr_path.
    void self_to_qualified_self(std::optional<syntax::QSelf>& qself, syntax::PathNode& path);
    // `Self` to `Point::<'a, T>`.
    void self_to_expr_path(syntax::PathNode& path);

private:
    syntax::TypePathNode self_type_;
    int depth_ = 0;  // nesting of types and expressions being walked
};

}  // namespace varnu_derive::internals::receiver
