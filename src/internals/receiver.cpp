/*
 * Replaces Self in a struct or enum definition by walking its syntax tree and editing it in place.
 * replace_receiver builds the self type, then sends the generics and the body through one visitor.
 * Types, paths and expressions nest in one another, so the visitor's methods call each other
 * recursively, and those for types and expressions share one depth counter. A path is rewritten
 * first and its arguments are walked afterwards, so both places in Self::A<Self> are reached.
 */
#include "src/internals/receiver.h"

#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/syntax/generics_view.h"
#include "platform/syntax/parse.h"
#include "platform/tokens/emit.h"
#include "src/internals/respan.h"

namespace varnu_derive::internals::receiver {
namespace {

// The walk stops descending past this depth; the parser already bounds
// nesting, this keeps long operator chains from deepening the stack.
constexpr int max_walk_depth = 1024;

// Counts one level for as long as it lives, so each early return in a visit method also gives the
// level back. The outermost node runs at depth 1: a node at depth 1024 is still walked, while one
// at 1025 is left as written, with everything below it. Copying is ruled out because a copy would
// decrement the counter twice.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    bool too_deep() const { return depth_ > max_walk_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

// The comparison is exact and case-sensitive, so the value self does not match, and neither does
// an identifier marked raw.
bool is_self_ident(const tokens::Ident& ident) { return !ident.raw && ident.text == "Self"; }

// The item's name and its type arguments as an impl header prints them:
// lifetimes first, then the names of the type and const parameters.
syntax::TypePathNode build_self_type(const syntax::DefinitionNode& item) {
    // For struct Point<'a, T: Copy> the tokens become Point<'a, T>, which are then parsed into a
    // path. The bound has to stay out, as type arguments cannot carry one.
    tokens::TokenStream text;
    text.push(item.ident);
    emit_tokens(syntax::TypeArgsView{&item.generics}, text);
    syntax::ParseResult<syntax::TypePathNode> parsed = syntax::parse_tokens_as<syntax::TypePathNode>(text);
    if (auto* ty = std::get_if<syntax::TypePathNode>(&parsed)) return std::move(*ty);

    // Parameter names always form a path; should they not, the bare name
    // still names the item.
    syntax::TypePathNode bare;
    bare.path.segments.push(syntax::PathSegmentNode{item.ident, syntax::NoPathArguments{}}, "::");
    return bare;
}

}  // namespace

// The self type is a separate copy made up front, so editing the generics afterwards cannot change
// what Self is replaced with.
void replace_receiver(syntax::DefinitionNode& input) {
    ReplaceReceiver visitor(build_self_type(input));
    visitor.visit_generics_mut(input.generics);
    visitor.visit_data_mut(input);
}

ReplaceReceiver::ReplaceReceiver(syntax::TypePathNode self_type) : self_type_(std::move(self_type)) {}

// Every call builds a fresh tree, since each use in the item needs its own copy to own. Giving it
// the span of the replaced Self makes later compiler messages point at where the user wrote Self.
syntax::TypePathNode ReplaceReceiver::self_ty(tokens::Span span) const {
    tokens::TokenStream respanned = respan::respan(tokens::tokens_of(self_type_), span);
    syntax::ParseResult<syntax::TypePathNode> parsed = syntax::parse_tokens_as<syntax::TypePathNode>(respanned);
    if (auto* ty = std::get_if<syntax::TypePathNode>(&parsed)) return std::move(*ty);
    return self_type_;  // the self type was parsed once already; this does not happen
}

// Bounds are rewritten both on the parameters and in the where clause: T: Into<Self> becomes T:
// Into<Point<T>>. Lifetime and const parameters are passed over, as are predicates that do not
// bound a type. In where Self: Clone the bounded type itself is replaced as well.
void ReplaceReceiver::visit_generics_mut(syntax::GenericsNode& generics) {
    for (syntax::GenericParamNode& param : generics.params) {
        if (auto* type = syntax::get_if<syntax::TypeParamNode>(&param.kind)) {
            for (syntax::BoundNode& bound : type->bounds) visit_type_param_bound_mut(bound);
        }
    }
    if (!generics.where_clause.has_value()) return;
    for (syntax::WherePredicateNode& predicate : generics.where_clause->predicates) {
        if (auto* bounded = syntax::get_if<syntax::PredicateType>(&predicate.kind)) {
            visit_type_mut(bounded->bounded_ty);
            for (syntax::BoundNode& bound : bounded->bounds) visit_type_param_bound_mut(bound);
        }
    }
}

// fields() can return null, which is taken as nothing to rewrite. A body that is neither a struct
// nor an enum is left alone.
void ReplaceReceiver::visit_data_mut(syntax::DefinitionNode& item) {
    if (auto* body = syntax::get_if<syntax::StructBody>(&item.body)) {
        if (auto* fields = body->fields.fields()) {
            for (syntax::FieldNode& field : *fields) visit_type_mut(field.ty);
        }
    } else if (auto* body = syntax::get_if<syntax::EnumBody>(&item.body)) {
        for (syntax::VariantNode& variant : body->variants) {
            if (auto* fields = variant.fields.fields()) {
                for (syntax::FieldNode& field : *fields) visit_type_mut(field.ty);
            }
        }
    }
}

void ReplaceReceiver::visit_type_mut(syntax::TypeNode& ty) {
    DepthGuard guard(depth_);
    if (guard.too_deep()) return;
    auto* path_type = syntax::get_if<syntax::TypePathNode>(&ty.kind);
    if (path_type == nullptr) {
        visit_type_mut_impl(ty);
        return;
    }
    const syntax::PathNode& path = path_type->path;
    // Self alone in type position becomes plain Point<T>, without the :: before the arguments that
    // self_to_expr_path would add. A qualifier, a leading ::, a further segment or arguments on
    // Self send the path to visit_type_path_mut instead.
    const bool exactly_self = !path_type->qself.has_value() && !path.leading_colon.has_value() &&
                              path.segments.size() == 1 && is_self_ident(path.segments[0].ident) &&
                              syntax::holds_alternative<syntax::NoPathArguments>(path.segments[0].arguments);
    if (exactly_self) {
        tokens::Span span = path.segments[0].ident.span;
        // This replaces the node that path and path_type point into, so neither may be used
        // afterwards. The new type is not walked, because it holds only the item's name and
        // parameter names.
        ty.kind = self_ty(span);
        return;
    }
    visit_type_path_mut(*path_type);
}

// A path that already has a qualifier, such as <Self as Trait>::Out, is not converted; its Self
// sits in the qualifier's type and is reached by the walk that follows.
void ReplaceReceiver::visit_type_path_mut(syntax::TypePathNode& ty) {
    if (!ty.qself.has_value()) self_to_qualified_self(ty.qself, ty.path);
    visit_type_path_mut_impl(ty);
}

// The expression counterpart, met for instance in an array length: [u8; Self::LEN] becomes [u8;
// <Point<T>>::LEN].
void ReplaceReceiver::visit_expr_path_mut(syntax::PathExprNode& expr) {
    if (!expr.qself.has_value()) self_to_qualified_self(expr.qself, expr.path);
    visit_expr_path_mut_impl(expr);
}

// The qualifier may be one that self_to_qualified_self has just added. Walking it again changes
// nothing, as it no longer contains Self.
void ReplaceReceiver::visit_type_path_mut_impl(syntax::TypePathNode& ty) {
    if (ty.qself.has_value()) visit_type_mut(*ty.qself->ty);
    visit_path_mut(ty.path);
}

void ReplaceReceiver::visit_expr_path_mut_impl(syntax::PathExprNode& expr) {
    if (expr.qself.has_value()) visit_type_mut(*expr.qself->ty);
    visit_path_mut(expr.path);
}

// Dispatches on the kind of type and goes on to whatever can contain another type. Arrays also
// lead into expressions, through their length.
void ReplaceReceiver::visit_type_mut_impl(syntax::TypeNode& ty) {
    syntax::visit(
        [this](auto& node) {
            using Node = std::decay_t<decltype(node)>;
            if constexpr (std::is_same_v<Node, syntax::TypeArray>) {
                visit_type_mut(*node.elem);
                visit_expr_mut(*node.len);
            } else if constexpr (std::is_same_v<Node, syntax::TypeBareFn>) {
                for (syntax::BareFnArg& input : node.inputs) visit_type_mut(*input.ty);
                visit_return_type_mut(node.output);
            } else if constexpr (std::is_same_v<Node, syntax::TypeGroup> || std::is_same_v<Node, syntax::TypeParen> ||
                                 std::is_same_v<Node, syntax::TypePtr> || std::is_same_v<Node, syntax::TypeReference> ||
                                 std::is_same_v<Node, syntax::TypeSlice>) {
                visit_type_mut(*node.elem);
            } else if constexpr (std::is_same_v<Node, syntax::TypeImplTrait> ||
                                 std::is_same_v<Node, syntax::TypeTraitObject>) {
                for (syntax::BoundNode& bound : node.bounds) visit_type_param_bound_mut(bound);
            } else if constexpr (std::is_same_v<Node, syntax::TypeTuple>) {
                for (syntax::TypeNode& elem : node.elems) visit_type_mut(elem);
            } else if constexpr (std::is_same_v<Node, syntax::TypeMacro>) {
                visit_macro_mut(node.mac);
            } else if constexpr (std::is_same_v<Node, syntax::TypePathNode>) {
                visit_type_path_mut(node);
            }
            // inferred, never and verbatim types hold nothing to rewrite
        },
        ty.kind);
}

// Segment names stay as they are; only their arguments can hold further types.
void ReplaceReceiver::visit_path_mut(syntax::PathNode& path) {
    for (syntax::PathSegmentNode& segment : path.segments) visit_path_arguments_mut(segment.arguments);
}

// Covers both argument forms: Iterator<Item = Self> through the binding's type, and Fn(Self) ->
// Self through the inputs and the return type. Arguments that are neither a type nor a type
// binding, such as lifetimes, are left as written.
void ReplaceReceiver::visit_path_arguments_mut(syntax::PathArguments& arguments) {
    if (auto* angle = syntax::get_if<syntax::AngleBracketedArguments>(&arguments)) {
        for (syntax::GenericArgument& arg : angle->args) {
            if (auto* ty = syntax::get_if<syntax::TypeNode>(&arg.kind)) {
                visit_type_mut(*ty);
            } else if (auto* binding = syntax::get_if<syntax::AssocType>(&arg.kind)) {
                visit_type_mut(binding->ty);
            }
        }
    } else if (auto* paren = syntax::get_if<syntax::ParenthesizedArguments>(&arguments)) {
        for (syntax::TypeNode& input : paren->inputs) visit_type_mut(input);
        visit_return_type_mut(paren->output);
    }
}

void ReplaceReceiver::visit_return_type_mut(std::optional<syntax::ReturnType>& output) {
    if (output.has_value()) visit_type_mut(*output->ty);
}

// Only the arguments of the trait path are walked, so From<Self> becomes From<Point<T>>. Other
// bounds, such as lifetimes, are skipped.
void ReplaceReceiver::visit_type_param_bound_mut(syntax::BoundNode& bound) {
    if (auto* trait = syntax::get_if<syntax::TraitBound>(&bound.kind)) visit_path_mut(trait->path);
}

void ReplaceReceiver::visit_expr_mut(syntax::ExprNode& expr) {
    DepthGuard guard(depth_);
    if (guard.too_deep()) return;

    // A chain `a + b + c` nests to the left; walk its spine in a loop so that
    // long chains do not deepen the stack, visiting operands left to right.
    if (syntax::holds_alternative<syntax::ExprBinary>(expr.kind)) {
        // For a + b + c the loop collects c and then b and stops at a, so going through the list
        // backwards visits a, b, c. The pointers stay valid because each visit edits only its own
        // operand. The whole chain costs one level of depth, however long it is.
        std::vector<syntax::ExprNode*> right_operands;
        syntax::ExprNode* leftmost = &expr;
        while (auto* binary = syntax::get_if<syntax::ExprBinary>(&leftmost->kind)) {
            right_operands.push_back(&*binary->right);
            leftmost = &*binary->left;
        }
        visit_expr_mut(*leftmost);
        for (auto it = right_operands.rbegin(); it != right_operands.rend(); ++it) visit_expr_mut(**it);
        return;
    }

    syntax::visit(
        [this](auto& node) {
            using Node = std::decay_t<decltype(node)>;
            if constexpr (std::is_same_v<Node, syntax::ExprCall>) {
                visit_expr_mut(*node.func);
                for (syntax::ExprNode& arg : node.args) visit_expr_mut(arg);
            } else if constexpr (std::is_same_v<Node, syntax::ExprCast>) {
                visit_expr_mut(*node.expr);
                visit_type_mut(*node.ty);
            } else if constexpr (std::is_same_v<Node, syntax::ExprField>) {
                visit_expr_mut(*node.base);
            } else if constexpr (std::is_same_v<Node, syntax::ExprIndex>) {
                visit_expr_mut(*node.expr);
                visit_expr_mut(*node.index);
            } else if constexpr (std::is_same_v<Node, syntax::ExprParen> || std::is_same_v<Node, syntax::ExprUnary>) {
                visit_expr_mut(*node.expr);
            } else if constexpr (std::is_same_v<Node, syntax::ExprPath>) {
                visit_expr_path_mut(node.path);
            }
            // every other expression is kept verbatim and not looked into
        },
        expr.kind);
}

void ReplaceReceiver::visit_macro_mut(syntax::MacroNode&) {
    // Macro invocations are not looked into: their tokens are not types.
}

// The caller must have made sure that qself is empty, since it is overwritten here. Self::A::B
// ends up with the self type as qualifier, a leading :: and the segments A and B. Position 0 says
// that none of those segments belongs inside the angle brackets, as a trait after "as" would.
void ReplaceReceiver::self_to_qualified_self(std::optional<syntax::QSelf>& qself, syntax::PathNode& path) {
    if (path.leading_colon.has_value() || path.segments.empty() || !is_self_ident(path.segments[0].ident)) return;
    if (path.segments.size() == 1) {
        self_to_expr_path(path);
        return;
    }
    const tokens::Span span = path.segments[0].ident.span;
    syntax::QSelf qualified;
    qualified.lt = syntax::make_punct_token("<", span);
    qualified.ty = syntax::TypeNode{self_ty(span)};
    qualified.position = 0;
    qualified.gt = syntax::make_punct_token(">", span);
    qself = std::move(qualified);

    // The `::` after `Self` keeps its span as the path's leading `::`.
    auto& pairs = path.segments.pairs;
    // The separator is moved out before the erase below, which destroys the pair that holds it.
    path.leading_colon = pairs.front().separator.has_value() ? std::move(*pairs.front().separator)
                                                             : syntax::make_punct_token("::", span);
    // Self now lives in the qualifier; left in the path, the result would read
    // <Point<T>>::Self::A.
    pairs.erase(pairs.begin());
}

void ReplaceReceiver::self_to_expr_path(syntax::PathNode& path) {
    const tokens::Span span = path.segments[0].ident.span;
    syntax::PathNode replacement = self_ty(span).path;
    for (syntax::PathSegmentNode& segment : replacement.segments) {
        auto* angle = syntax::get_if<syntax::AngleBracketedArguments>(&segment.arguments);
        // In an expression, a < right after a name would be read as less-than, so Point<'a, T>
        // needs the form Point::<'a, T>. Without arguments there is nothing to separate, and a
        // plain Point stays as it is.
        if (angle != nullptr && !angle->args.empty() && !angle->colon2.has_value()) {
            angle->colon2 = syntax::make_punct_token("::");
        }
    }
    path = std::move(replacement);
}

}  // namespace varnu_derive::internals::receiver
