// The values every part of the Deserialize generator reads: the per-derive
// parameters, the lifetimes deserialized fields borrow with the de lifetime
// they give, and the generics views that add the de lifetime to an impl
// header.
#pragma once

#include <optional>
#include <string>

#include "platform/syntax/generics_view.h"
#include "platform/syntax/nodes.h"
#include "platform/tokens/token.h"
#include "src/internals/ast.h"
#include "src/internals/attr.h"

namespace varnu_derive::de {

// The lifetimes that deserialized fields borrow from the input: a set
// ordered by name (possibly empty), or 'static when any field borrows for
// 'static.
struct BorrowedLifetimes {
    enum class Kind { Borrowed, Static };

    Kind kind = Kind::Borrowed;
    internals::attr::LifetimeSet lifetimes;  // Kind::Borrowed only

    // `'de`, or `'static`; at the call site.
    syntax::LifetimeNode de_lifetime() const;
    // `'de: 'a + 'b` (a bare `'de` for an empty set); none for 'static.
    std::optional<syntax::LifetimeParamNode> de_lifetime_def() const;
};

BorrowedLifetimes borrowed_lifetimes(const internals::ast::Container& cont);

// Built once after the error check and only read afterwards.
struct Parameters {
    tokens::Ident local_ident;
    // The type the generated code builds: the `remote` path, else the item.
    syntax::PathNode type_path;
    // The item's parameters without defaults, with the impl's predicates.
    syntax::GenericsNode generics;
    BorrowedLifetimes borrowed;
    // Some field is read through a getter: the value is built as the local
    // type and converted with `Into`.
    bool has_getter = false;
    bool is_packed = false;

    explicit Parameters(const internals::ast::Container& cont);

    // The identifier of the last segment of the type path, for messages.
    std::string type_name() const;
};

syntax::GenericsNode build_generics(const internals::ast::Container& cont, const BorrowedLifetimes& borrowed);

// Whether the type parameters of a field need `Deserialize` or `Default`;
// `variant` is null for struct fields.
bool needs_deserialize_bound(const internals::attr::Field& field, const internals::attr::Variant* variant);
bool requires_default(const internals::attr::Field& field, const internals::attr::Variant* variant);

// The impl parameters with the de lifetime definition first:
// `<'de: 'a, 'a, T: Bound>`; the item's own list for 'static.
struct DeImplParamsView {
    const Parameters* params = nullptr;
};

// The type arguments with a bare `'de` first: `<'de, 'a, T>`; the item's own
// arguments for 'static.
struct DeTypeArgsView {
    const Parameters* params = nullptr;
};

void emit_tokens(const DeImplParamsView& view, tokens::TokenStream& out);
void emit_tokens(const DeTypeArgsView& view, tokens::TokenStream& out);

// The four pieces of an auxiliary impl header, in the order templates name
// them: `#de_impl_generics`, `#de_ty_generics`, `#ty_generics`,
// `#where_clause`. They borrow the parameters.
struct DeSplitGenerics {
    DeImplParamsView de_impl_generics;
    DeTypeArgsView de_ty_generics;
    syntax::TypeArgsView ty_generics;
    std::optional<syntax::WhereClauseNode> where_clause;
};

DeSplitGenerics split_with_de_lifetime(const Parameters& params);

}  // namespace varnu_derive::de
