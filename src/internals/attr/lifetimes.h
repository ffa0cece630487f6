// Type-shape tests and lifetime collection: which field types borrow from
// the input implicitly, and which lifetimes a type could borrow.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/syntax/nodes.h"
#include "platform/tokens/token.h"
#include "src/internals/ctxt.h"

namespace varnu_derive::internals::attr {

// Lifetimes ordered by identifier text, each once.
struct LifetimeByName {
    bool operator()(const syntax::LifetimeNode& a, const syntax::LifetimeNode& b) const;
};
using LifetimeSet = std::set<syntax::LifetimeNode, LifetimeByName>;

using TypeTest = bool (*)(const syntax::TypeNode&);

// Every test looks through invisible groups first.
bool is_primitive_path(const syntax::PathNode& path, std::string_view word);
bool is_primitive_type(const syntax::TypeNode& ty, std::string_view word);
bool is_str(const syntax::TypeNode& ty);
bool is_slice_u8(const syntax::TypeNode& ty);
bool is_reference(const syntax::TypeNode& ty, TypeTest element);
bool is_option(const syntax::TypeNode& ty, TypeTest element);
bool is_cow(const syntax::TypeNode& ty, TypeTest element);
bool is_implicitly_borrowed_reference(const syntax::TypeNode& ty);
// `&str`, `&[u8]`, `Option<&str>` and `Option<&[u8]>`, with any lifetime.
bool is_implicitly_borrowed(const syntax::TypeNode& ty);

void collect_lifetimes(const syntax::TypeNode& ty, LifetimeSet& into);
void collect_lifetimes_from_tokens(const tokens::TokenStream& stream, LifetimeSet& into);

// The lifetimes the field's type could borrow; records "field `{}` has no
// lifetimes to borrow" and gives nullopt when there are none.
std::optional<LifetimeSet> borrowable_lifetimes(Ctxt& cx, const std::string& name, const syntax::FieldNode& field);

}  // namespace varnu_derive::internals::attr
