/*
 * Builds changed copies of an item's generics, adding the where predicates and lifetime bounds
 * that a derived impl needs; the generics passed in stay as they were. For inferred bounds, a
 * visitor first walks the types of the accepted fields and collects the type parameters and
 * associated types they use, and only then are predicates made from what it found. Other functions
 * take predicates from field or variant attributes, or bound the item's own type. Each returns a
 * full copy, so the steps can be chained.
 */
#include "src/bound.h"

#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/syntax/construct.h"
#include "src/internals/ungroup.h"

namespace varnu_derive::bound {
namespace {

using internals::ast::Container;
using internals::ast::Field;

// The where clause is requested before the loop, so it is ensured even for an empty list.
// Predicates go after those already there, and duplicates are not filtered out.
void append_predicates(syntax::GenericsNode& generics, std::span<const syntax::WherePredicateNode> predicates) {
    syntax::WhereClauseNode& where_clause = syntax::ensure_where_clause(generics);
    for (const syntax::WherePredicateNode& predicate : predicates) where_clause.predicates.push(predicate);
}

// The walk gives up below this depth; the parser already bounds how deep a
// field type nests, this keeps the walk safe whatever it is handed.
constexpr int max_walk_depth = 1024;

// Which type parameters the accepted fields use, and which fields have a
// type such as `T::Item`.
class FindTyParams {
public:
    // Names are gathered up front because a path such as `T` looks the same whether it names a
    // parameter or an ordinary type; only this set tells them apart.
    explicit FindTyParams(const syntax::GenericsNode& generics) {
        for (const syntax::TypeParamNode* param : syntax::iter_type_params(generics)) {
            all_type_params_.insert(param->ident.text);
        }
    }

    // A field whose own type is `T::Item` is recorded for a bound on that whole path. Only the
    // outermost type is tested, after ungrouping: `Vec<T::Item>` records nothing here. The general
    // walk runs in both cases, since the path's arguments may name further parameters.
    void visit_field(const syntax::FieldNode& field) {
        if (const auto* path = syntax::get_if<syntax::TypePathNode>(&internals::ungroup(field.ty).kind)) {
            if (path->path.segments.size() >= 2 && is_type_param(path->path.segments[0].ident)) {
                associated_type_usage_.push_back(path);
            }
        }
        visit_type(field.ty);
    }

    // Meaningful only once every accepted field has been visited.
    bool uses(const tokens::Ident& ident) const { return relevant_type_params_.count(ident.text) != 0; }
    const std::vector<const syntax::TypePathNode*>& associated_type_usage() const { return associated_type_usage_; }

private:
    bool is_type_param(const tokens::Ident& ident) const { return all_type_params_.count(ident.text) != 0; }

    // Counts one level of type nesting for as long as it lives. The destructor undoes the
    // increment on every way out, including the early return in visit_type, so sibling types start
    // from the same depth. Copying is disabled because a copy would decrement twice.
    class Deeper {
    public:
        explicit Deeper(int& depth) : depth_(depth) { ++depth_; }
        ~Deeper() { --depth_; }
        Deeper(const Deeper&) = delete;
        Deeper& operator=(const Deeper&) = delete;
        bool too_deep() const { return depth_ > max_walk_depth; }

    private:
        int& depth_;
    };

    void visit_type(const syntax::TypeNode& ty) {
        Deeper deeper(depth_);
        // Types below the limit are skipped without an error, so a parameter named only there is
        // not collected.
        if (deeper.too_deep()) return;
        syntax::visit([this](const auto& kind) { visit_kind(kind); }, ty.kind);
    }

    void visit_kind(const syntax::TypeArray& t) { visit_type(*t.elem); }
    void visit_kind(const syntax::TypeBareFn& t) {
        for (const syntax::BareFnArg& arg : t.inputs) visit_type(*arg.ty);
        visit_return_type(t.output);
    }
    void visit_kind(const syntax::TypeGroup& t) { visit_type(*t.elem); }
    void visit_kind(const syntax::TypeParen& t) { visit_type(*t.elem); }
    void visit_kind(const syntax::TypePtr& t) { visit_type(*t.elem); }
    void visit_kind(const syntax::TypeReference& t) { visit_type(*t.elem); }
    void visit_kind(const syntax::TypeSlice& t) { visit_type(*t.elem); }
    void visit_kind(const syntax::TypeImplTrait& t) {
        for (const syntax::BoundNode& bound : t.bounds) visit_type_param_bound(bound);
    }
    void visit_kind(const syntax::TypeTraitObject& t) {
        for (const syntax::BoundNode& bound : t.bounds) visit_type_param_bound(bound);
    }
    void visit_kind(const syntax::TypePathNode& t) {
        // In `<T as Trait>::Item` the parameter sits in the qself type, not in the path, so it has
        // to be walked separately. T itself then counts as used.
        if (t.qself) visit_type(*t.qself->ty);
        visit_path(t.path);
    }
    void visit_kind(const syntax::TypeTuple& t) {
        for (const syntax::TypeNode& elem : t.elems) visit_type(elem);
    }
    // A type parameter named only inside a macro does not count.
    void visit_kind(const syntax::TypeMacro&) {}
    void visit_kind(const syntax::TypeInfer&) {}
    void visit_kind(const syntax::TypeNever&) {}
    void visit_kind(const syntax::TypeVerbatim&) {}

    void visit_path(const syntax::PathNode& path) {
        if (const syntax::PathSegmentNode* last = path.segments.last()) {
            // `PhantomData<T>` holds no T value, so its arguments are not walked and T gets no
            // bound from it. The test looks at the last segment's text, so
            // `std::marker::PhantomData<T>` matches too.
            if (last->ident.text == "PhantomData") return;
        }
        // Only a bare `T` counts as a use. `T::Item` has two segments and is left to visit_field,
        // and `::T` starts from a crate name, so it cannot be the parameter.
        if (!path.leading_colon && path.segments.size() == 1 && is_type_param(path.segments[0].ident)) {
            relevant_type_params_.insert(path.segments[0].ident.text);
        }
        for (const syntax::PathSegmentNode& segment : path.segments) visit_path_arguments(segment.arguments);
    }

    void visit_path_arguments(const syntax::PathArguments& arguments) {
        if (const auto* angle = syntax::get_if<syntax::AngleBracketedArguments>(&arguments)) {
            for (const syntax::GenericArgument& arg : angle->args) {
                if (const auto* ty = syntax::get_if<syntax::TypeNode>(&arg.kind)) {
                    visit_type(*ty);
                } else if (const auto* binding = syntax::get_if<syntax::AssocType>(&arg.kind)) {
                    // Covers bindings such as `Iterator<Item = T>`, where T appears only on the
                    // right-hand side.
                    visit_type(binding->ty);
                }
            }
        } else if (const auto* paren = syntax::get_if<syntax::ParenthesizedArguments>(&arguments)) {
            // Handles the `Fn(T) -> U` form, whose types are not in angle brackets.
            for (const syntax::TypeNode& input : paren->inputs) visit_type(input);
            visit_return_type(paren->output);
        }
    }

    void visit_return_type(const std::optional<syntax::ReturnType>& output) {
        if (output) visit_type(*output->ty);
    }

    void visit_type_param_bound(const syntax::BoundNode& bound) {
        if (const auto* trait = syntax::get_if<syntax::TraitBound>(&bound.kind)) visit_path(trait->path);
    }

    std::set<std::string> all_type_params_;
    std::set<std::string> relevant_type_params_;
    // Points into the field types that were visited, so the syntax tree must outlive the visitor.
    std::vector<const syntax::TypePathNode*> associated_type_usage_;
    int depth_ = 0;
};

}  // namespace

// Rust does not allow parameter defaults on an impl, so `<T: Copy = u8>` becomes `<T: Copy>`. The
// `=` and the type are cleared together, as either one alone would not be valid syntax.
syntax::GenericsNode without_defaults(const syntax::GenericsNode& generics) {
    syntax::GenericsNode out = generics;
    for (syntax::TypeParamNode* param : syntax::iter_type_params(out)) {
        param->eq.reset();
        param->default_type.reset();
    }
    return out;
}

syntax::GenericsNode with_where_predicates(const syntax::GenericsNode& generics,
                                           std::span<const syntax::WherePredicateNode> predicates) {
    syntax::GenericsNode out = generics;
    append_predicates(out, predicates);
    return out;
}

// from_field is a pointer to an attribute accessor, which lets one loop serve different
// attributes. Fields whose accessor yields no predicates add nothing.
syntax::GenericsNode with_where_predicates_from_fields(const Container& cont, const syntax::GenericsNode& generics,
                                                       FieldBounds from_field) {
    syntax::GenericsNode out = generics;
    syntax::ensure_where_clause(out);
    for (const Field* field : cont.data.all_fields()) {
        if (const auto& predicates = (field->attrs.*from_field)()) append_predicates(out, *predicates);
    }
    return out;
}

// Anything but an enum has no variants, so its generics come back as a plain copy, before a where
// clause is requested.
syntax::GenericsNode with_where_predicates_from_variants(const Container& cont, const syntax::GenericsNode& generics,
                                                         VariantBounds from_variant) {
    syntax::GenericsNode out = generics;
    const internals::ast::EnumData* data = cont.data.as_enum();
    if (data == nullptr) return out;
    syntax::ensure_where_clause(out);
    for (const internals::ast::Variant& variant : data->variants) {
        if (const auto& predicates = (variant.attrs.*from_variant)()) append_predicates(out, *predicates);
    }
    return out;
}

// With every field accepted, `struct S<T, U, V> { a: Vec<T>, b: U::Item, c: PhantomData<V> }`
// gains `T: Bound` and `U::Item: Bound`. U gets no bound of its own, and V gets none at all. The
// filter receives a null variant for struct fields, so it must accept that.
syntax::GenericsNode with_bound(const Container& cont, const syntax::GenericsNode& generics, FieldFilter filter,
                                const syntax::PathNode& bound) {
    FindTyParams visitor(generics);
    if (const internals::ast::StructData* data = cont.data.as_struct()) {
        for (const Field& field : data->fields) {
            if (filter(field.attrs, nullptr)) visitor.visit_field(*field.source);
        }
    } else if (const internals::ast::EnumData* data = cont.data.as_enum()) {
        for (const internals::ast::Variant& variant : data->variants) {
            for (const Field& field : variant.fields) {
                if (filter(field.attrs, &variant.attrs)) visitor.visit_field(*field.source);
            }
        }
    }

    std::vector<syntax::WherePredicateNode> predicates;
    // Walking the declared parameters, not the visitor's set, keeps predicates in declaration
    // order and gives at most one per parameter.
    for (const syntax::TypeParamNode* param : syntax::iter_type_params(generics)) {
        if (!visitor.uses(param->ident)) continue;
        predicates.push_back(
            syntax::make_bound_predicate(syntax::type_from_path(syntax::path_from_ident(param->ident)), bound));
    }
    // Two fields of type `T::Item` produce the same predicate twice, which Rust accepts.
    for (const syntax::TypePathNode* usage : visitor.associated_type_usage()) {
        predicates.push_back(syntax::make_bound_predicate(syntax::TypeNode{*usage}, bound));
    }
    return with_where_predicates(generics, predicates);
}

syntax::GenericsNode with_self_bound(const Container& cont, const syntax::GenericsNode& generics,
                                     const syntax::PathNode& bound) {
    const syntax::WherePredicateNode predicate = syntax::make_bound_predicate(type_of_item(cont), bound);
    return with_where_predicates(generics, std::span<const syntax::WherePredicateNode>(&predicate, 1));
}

// For a lifetime `'x`, `<'a, T: Copy>` becomes `<'x, 'a: 'x, T: Copy + 'x>`. A colon is added only
// where the parameter had no bounds syntax yet. Const parameters are left alone.
syntax::GenericsNode with_lifetime_bound(const syntax::GenericsNode& generics, std::string_view lifetime) {
    const syntax::LifetimeNode bound = syntax::make_lifetime(lifetime);
    syntax::GenericsNode out = generics;
    for (syntax::GenericParamNode& param : out.params) {
        if (auto* lifetime_param = syntax::get_if<syntax::LifetimeParamNode>(&param.kind)) {
            if (!lifetime_param->colon) lifetime_param->colon = syntax::make_punct_token(":");
            lifetime_param->bounds.push(bound, "+");
        } else if (auto* type_param = syntax::get_if<syntax::TypeParamNode>(&param.kind)) {
            if (!type_param->colon) type_param->colon = syntax::make_punct_token(":");
            type_param->bounds.push(syntax::BoundNode{bound}, "+");
        }
    }
    // Added after the loop so that the new lifetime is not bounded by itself, and at the front
    // because Rust wants lifetimes before type parameters.
    out.params.push_front(syntax::GenericParamNode{syntax::make_lifetime_param(bound)});
    return out;
}

// Names the item with its own parameters as arguments, without bounds or defaults: `struct S<'a,
// T: Copy>` gives `S<'a, T>`. Arguments follow declaration order, as Rust matches them by
// position. A const parameter throws, so callers such as with_self_bound can throw too.
syntax::TypeNode type_of_item(const Container& cont) {
    syntax::AngleBracketedArguments arguments{
        std::nullopt, syntax::make_punct_token("<"), {}, syntax::make_punct_token(">")};
    for (const syntax::GenericParamNode& param : cont.generics->params) {
        if (const auto* type_param = syntax::get_if<syntax::TypeParamNode>(&param.kind)) {
            arguments.args.push(
                syntax::GenericArgument{syntax::type_from_path(syntax::path_from_ident(type_param->ident))});
        } else if (const auto* lifetime_param = syntax::get_if<syntax::LifetimeParamNode>(&param.kind)) {
            arguments.args.push(syntax::GenericArgument{lifetime_param->lifetime});
        } else {
            throw std::runtime_error("Varnu does not support const generics yet");
        }
    }
    syntax::PathNode path = syntax::path_from_ident(cont.ident);
    // A path made from one identifier has a single segment, so index 0 is the item's name. With no
    // parameters the result is `S<>`, which is valid Rust.
    path.segments[0].arguments = std::move(arguments);
    return syntax::type_from_path(std::move(path));
}

}  // namespace varnu_derive::bound
