// Printing views over a generics node, for the headers of generated impls.
//
// Each view borrows the GenericsNode it was made from; keep that node alive
// while the view is used. Every view prints nothing when there are no
// parameters; otherwise `<`, the lifetime parameters, then the type and const
// parameters in their order, then `>`.
//   ImplParamsView  `<'a: 'b, T: Clone, const N: usize>`: bounds kept, defaults dropped
//   TypeArgsView    `<'a, T, N>`: names only
//   TurbofishView   `::<'a, T, N>`
// Separators are the stored ones; where reordering puts two parameters next
// to each other that had none between them, a call-site `,` is added. A
// trailing comma is printed only when the source list ended with one.
#pragma once

#include <optional>

#include "platform/syntax/generics_nodes.h"
#include "platform/tokens/token.h"

namespace syntax {

struct ImplParamsView {
    const GenericsNode* generics = nullptr;
};

struct TypeArgsView {
    const GenericsNode* generics = nullptr;
};

struct TurbofishView {
    const GenericsNode* generics = nullptr;
};

// The three pieces of an impl header, in the order they are written:
// `impl #impl_generics Trait for Name #ty_generics #where_clause`.
struct SplitGenerics {
    ImplParamsView impl_generics;
    TypeArgsView ty_generics;
    std::optional<WhereClauseNode> where_clause;  // a copy; prints nothing when empty
};

SplitGenerics split_generics(const GenericsNode& generics);
TurbofishView as_turbofish(const TypeArgsView& view);

void emit_tokens(const ImplParamsView& view, tokens::TokenStream& out);
void emit_tokens(const TypeArgsView& view, tokens::TokenStream& out);
void emit_tokens(const TurbofishView& view, tokens::TokenStream& out);

}  // namespace syntax
