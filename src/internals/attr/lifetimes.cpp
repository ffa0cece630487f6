/*
 * Answers questions about field types from their syntax alone, since no type resolution is
 * available here. The shape tests are small predicates that take one another as the `element`
 * argument, so a test for a container type is combined with a test for its content. The collectors
 * walk a type, or the raw tokens of a macro, and add each named lifetime to a set owned by the
 * caller. `borrowable_lifetimes` puts an error report on top of that walk.
 */
#include "src/internals/attr/lifetimes.h"

#include <type_traits>
#include <vector>

#include "src/internals/ungroup.h"

namespace varnu_derive::internals::attr {
namespace {

// Looking at the last segment lets `Cow` and `std::borrow::Cow` match alike. Callers check the
// result for null.
const syntax::PathSegmentNode* last_segment(const syntax::PathNode& path) { return path.segments.last(); }

// A raw identifier's text keeps its `r#`, so `r#str` is not the word `str`.
bool is_named(const tokens::Ident& ident, std::string_view word) { return !ident.raw && ident.text == word; }

// Null when the segment has no arguments or has parenthesized ones.
const syntax::AngleBracketedArguments* angle_arguments(const syntax::PathSegmentNode& segment) {
    return syntax::get_if<syntax::AngleBracketedArguments>(&segment.arguments);
}

}  // namespace

// Only the identifier text is compared, not its position in the source, so `'a` written twice in a
// type is one element of the set.
bool LifetimeByName::operator()(const syntax::LifetimeNode& a, const syntax::LifetimeNode& b) const {
    return a.ident.text < b.ident.text;
}

// Accepts the bare word only: `str` and `str<>` pass, while `::str`, `core::str` and `str<T>` do
// not.
bool is_primitive_path(const syntax::PathNode& path, std::string_view word) {
    if (path.leading_colon || path.segments.size() != 1) return false;
    const syntax::PathSegmentNode& segment = path.segments[0];
    if (!is_named(segment.ident, word)) return false;
    if (syntax::holds_alternative<syntax::NoPathArguments>(segment.arguments)) return true;
    const auto* angle = angle_arguments(segment);
    return angle && angle->args.empty();
}

bool is_primitive_type(const syntax::TypeNode& ty, std::string_view word) {
    const auto* path = syntax::get_if<syntax::TypePathNode>(&ungroup(ty).kind);
    // A path with a qualified self type names an item of another type, so it is not a primitive.
    return path && !path->qself && is_primitive_path(path->path, word);
}

bool is_str(const syntax::TypeNode& ty) { return is_primitive_type(ty, "str"); }

// Matches `[u8]` but not `[u8; 4]`, which is an array and a different kind.
bool is_slice_u8(const syntax::TypeNode& ty) {
    const auto* slice = syntax::get_if<syntax::TypeSlice>(&ungroup(ty).kind);
    return slice && is_primitive_type(*slice->elem, "u8");
}

bool is_reference(const syntax::TypeNode& ty, TypeTest element) {
    const auto* reference = syntax::get_if<syntax::TypeReference>(&ungroup(ty).kind);
    // `&mut` references are refused. The lifetime is not looked at, so `&str` and `&'a str` both
    // pass.
    return reference && !reference->mut_token && element(ungroup(*reference->elem));
}

// Goes by the name, so `std::option::Option<&str>` matches, as would any other type called
// `Option`, while an alias with another name does not.
bool is_option(const syntax::TypeNode& ty, TypeTest element) {
    const auto* path = syntax::get_if<syntax::TypePathNode>(&ungroup(ty).kind);
    if (!path) return false;
    const syntax::PathSegmentNode* segment = last_segment(path->path);
    if (!segment || !is_named(segment->ident, "Option")) return false;
    const auto* angle = angle_arguments(*segment);
    if (!angle || angle->args.size() != 1) return false;
    const auto* arg = syntax::get_if<syntax::TypeNode>(&angle->args[0].kind);
    return arg && element(ungroup(*arg));
}

bool is_cow(const syntax::TypeNode& ty, TypeTest element) {
    const auto* path = syntax::get_if<syntax::TypePathNode>(&ungroup(ty).kind);
    if (!path) return false;
    const syntax::PathSegmentNode* segment = last_segment(path->path);
    if (!segment || !is_named(segment->ident, "Cow")) return false;
    const auto* angle = angle_arguments(*segment);
    // Both arguments must be written out, lifetime first: `Cow<'a, str>` passes, `Cow<str>` has
    // one argument and fails.
    if (!angle || angle->args.size() != 2) return false;
    if (!syntax::holds_alternative<syntax::LifetimeNode>(angle->args[0].kind)) return false;
    const auto* arg = syntax::get_if<syntax::TypeNode>(&angle->args[1].kind);
    return arg && element(ungroup(*arg));
}

// Has the signature of a `TypeTest` so that `is_option` can take it as its element test.
bool is_implicitly_borrowed_reference(const syntax::TypeNode& ty) {
    return is_reference(ty, is_str) || is_reference(ty, is_slice_u8);
}

// Looks through one `Option` at most: `Option<Option<&str>>` fails, because the inner test accepts
// references only.
bool is_implicitly_borrowed(const syntax::TypeNode& ty) {
    return is_implicitly_borrowed_reference(ty) || is_option(ty, is_implicitly_borrowed_reference);
}

// Adds to `into` without clearing it, which lets the recursion share one set. `(&'a str,
// Vec<Cow<'b, str>>)` gives `'a` and `'b`. A kind of type with no branch here adds nothing.
void collect_lifetimes(const syntax::TypeNode& ty, LifetimeSet& into) {
    // The parser bounds type nesting, so plain recursion stays shallow.
    syntax::visit(
        [&](const auto& kind) {
            using K = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<K, syntax::TypeArray> || std::is_same_v<K, syntax::TypeSlice> ||
                          std::is_same_v<K, syntax::TypePtr> || std::is_same_v<K, syntax::TypeParen> ||
                          std::is_same_v<K, syntax::TypeGroup>) {
                collect_lifetimes(*kind.elem, into);
            } else if constexpr (std::is_same_v<K, syntax::TypeReference>) {
                // An elided lifetime has no name to insert, but the referenced type may still
                // contain some.
                if (kind.lifetime) into.insert(*kind.lifetime);
                collect_lifetimes(*kind.elem, into);
            } else if constexpr (std::is_same_v<K, syntax::TypeTuple>) {
                for (const syntax::TypeNode& elem : kind.elems) collect_lifetimes(elem, into);
            } else if constexpr (std::is_same_v<K, syntax::TypePathNode>) {
                // In `<&'a T as Trait>::Out` the self type is stored apart from the path segments,
                // so it needs its own visit.
                if (kind.qself) collect_lifetimes(*kind.qself->ty, into);
                for (const syntax::PathSegmentNode& segment : kind.path.segments) {
                    const auto* angle = angle_arguments(segment);
                    if (!angle) continue;
                    for (const syntax::GenericArgument& arg : angle->args) {
                        if (const auto* lifetime = syntax::get_if<syntax::LifetimeNode>(&arg.kind)) {
                            into.insert(*lifetime);
                        } else if (const auto* type = syntax::get_if<syntax::TypeNode>(&arg.kind)) {
                            collect_lifetimes(*type, into);
                        } else if (const auto* binding = syntax::get_if<syntax::AssocType>(&arg.kind)) {
                            // Covers bindings such as `Item = &'a str`.
                            collect_lifetimes(binding->ty, into);
                        }
                    }
                }
            } else if constexpr (std::is_same_v<K, syntax::TypeMacro>) {
                // The arguments of a macro are not parsed as a type, so lifetimes are picked out
                // of the tokens.
                collect_lifetimes_from_tokens(kind.mac.group.stream, into);
            }
        },
        ty.kind);
}

void collect_lifetimes_from_tokens(const tokens::TokenStream& stream, LifetimeSet& into) {
    // Walks nested groups with an explicit stack: macro tokens may nest
    // deeper than any parser limit.
    struct Position {
        // Points into the caller's stream; nothing is copied during the walk.
        const std::vector<tokens::TokenTree>* trees;
        std::size_t next;
    };
    std::vector<Position> stack{{&stream.trees, 0}};
    while (!stack.empty()) {
        Position& top = stack.back();
        if (top.next >= top.trees->size()) {
            stack.pop_back();
            continue;
        }
        // The index moves on before a group is pushed, so the walk resumes behind the group later.
        // Pushing may reallocate the stack and leave `top` dangling, which is why that branch
        // continues at once.
        const tokens::TokenTree& tree = (*top.trees)[top.next++];
        if (const tokens::Group* group = tree.group()) {
            stack.push_back(Position{&group->stream.trees, 0});
            continue;
        }
        const tokens::Punct* punct = tree.punct();
        // A lifetime arrives as two tokens, a joint `'` and an identifier: `'a` is the quote
        // followed by `a`.
        if (!punct || punct->ch != '\'' || punct->spacing != tokens::Spacing::Joint) continue;
        // A quote at the end of its group has no partner there; the next round pops the group.
        if (top.next >= top.trees->size()) continue;
        const tokens::TokenTree& next = (*top.trees)[top.next++];
        if (const tokens::Ident* ident = next.ident()) {
            into.insert(syntax::LifetimeNode{*punct, *ident, std::nullopt});
        }
    }
}

std::optional<LifetimeSet> borrowable_lifetimes(Ctxt& cx, const std::string& name, const syntax::FieldNode& field) {
    LifetimeSet lifetimes;
    collect_lifetimes(field.ty, lifetimes);
    // An empty set is never returned: the caller gets at least one lifetime or nullopt with the
    // error recorded.
    if (lifetimes.empty()) {
        cx.error_spanned_by(field, "field `" + name + "` has no lifetimes to borrow");
        return std::nullopt;
    }
    return lifetimes;
}

}  // namespace varnu_derive::internals::attr
