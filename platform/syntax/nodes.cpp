// The one build of every node sum type's copy, move and destructor (see
// node_variant.h).
#include "platform/syntax/nodes.h"

namespace syntax {

template <class... Alternatives>
NodeVariant<Alternatives...>::NodeVariant(const NodeVariant&) = default;
template <class... Alternatives>
NodeVariant<Alternatives...>::NodeVariant(NodeVariant&&) noexcept = default;
template <class... Alternatives>
NodeVariant<Alternatives...>& NodeVariant<Alternatives...>::operator=(const NodeVariant&) = default;
template <class... Alternatives>
NodeVariant<Alternatives...>& NodeVariant<Alternatives...>::operator=(NodeVariant&&) noexcept = default;
template <class... Alternatives>
NodeVariant<Alternatives...>::~NodeVariant() = default;

// Attributes
template struct NodeVariant<tokens::Literal, tokens::Ident, NonLiteralValue>;
// The order of the alternatives fixes the stored index: here MetaWord is 0, MetaList 1 and
// MetaNameValue 2. The first is also what a default-constructed variant holds, so moving another
// type to the front changes the default.
template struct NodeVariant<MetaWord, MetaList, MetaNameValue>;
// An alternative is matched by exact type, so a MetaWord does not construct this variant directly;
// it has to be wrapped in a MetaItem first.
template struct NodeVariant<MetaItem, LiteralNode>;
// Expressions and generic arguments
template struct NodeVariant<tokens::Ident, TupleIndex>;
template struct NodeVariant<ExprVerbatim, ExprBinary, ExprCall, ExprCast, ExprField, ExprIndex, ExprParen, ExprUnary,
                            ExprPath>;
template struct NodeVariant<TypeNode, LifetimeNode, ConstArgument, AssocType, AssocConst, Constraint>;
// Generics
template struct NodeVariant<TypeParamNode, LifetimeParamNode, ConstParamNode>;
template struct NodeVariant<PredicateType, PredicateLifetime>;
// Definitions
template struct NodeVariant<VisInherited, VisPublic, VisRestricted, VisGroup>;
// Code that default-constructs this variant starts from FieldsUnit at index 0, as it starts from
// VisInherited in the visibility variant above.
template struct NodeVariant<FieldsUnit, FieldsNamed, FieldsUnnamed>;
template struct NodeVariant<StructBody, EnumBody, UnionBody>;
// Paths, types and bounds
template struct NodeVariant<NoPathArguments, AngleBracketedArguments, ParenthesizedArguments>;
template struct NodeVariant<TraitBound, LifetimeNode, BoundVerbatim>;
// With 15 alternatives, indices 0 to 14, this is the longest list here: dispatch's static_assert
// caps it at 16, so there is room for one more.
template struct NodeVariant<TypeVerbatim, TypeArray, TypeBareFn, TypeGroup, TypeImplTrait, TypeInfer, TypeMacro,
                            TypeNever, TypeParen, TypePathNode, TypePtr, TypeReference, TypeSlice, TypeTraitObject,
                            TypeTuple>;

}  // namespace syntax
