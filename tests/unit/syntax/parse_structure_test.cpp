// The parser builds the right nodes, not just a tree that prints back: the
// places where a wrong split would still round-trip.
#include <gtest/gtest.h>

#include "platform/syntax/construct.h"
#include "tests/unit/syntax/syntax_test_support.h"

namespace {

using namespace syntax;
using syntax_test::lex;
using syntax_test::parsed;

// Parses short sources and looks inside the nodes: which alternative was chosen, how many elements
// a list holds and where operators split. A type is parsed alone by type_of or as a struct field
// by field_type, while the item tests parse whole definitions. From there as<T> steps down to the
// expected kind; on a mismatch it records a failure and returns an empty node. Trees are kept in
// named locals wherever a reference into them is used later, because such a reference lasts no
// longer than its tree.
TypeNode type_of(const char* text) { return parsed(parse_tokens_as<TypeNode>(lex(text))); }

// The type of the field `a` in `struct S { a: <text> }`.
TypeNode field_type(const std::string& text) {
    // Wrapping the text in a field checks that the type also ends correctly in front of a closing
    // brace, which parsing it alone does not show.
    DefinitionNode def = parsed(parse_definition(lex("struct S { a: " + text + " }")));
    const auto* body = syntax::get_if<StructBody>(&def.body);
    // Guards the index below. A text with a comma outside its brackets could yield two fields, and
    // then the first would not be the whole type.
    if (!body || body->fields.size() != 1) {
        ADD_FAILURE() << text;
        return {};
    }
    // The type is copied out, since def and everything in it is destroyed on return.
    return (*body->fields.fields())[0].ty;
}

// Steps to the alternative T of a type node. The result refers into the argument, so the argument
// has to outlive it; the overload for temporaries further down returns a copy instead.
template <class T>
const T& as(const TypeNode& ty) {
    // Static, so that the reference returned on a mismatch stays valid after the call. Callers
    // then read an empty node, not a null pointer, but a caller that goes on to index a list or
    // follow a child of it must still expect that part to be missing.
    static const T empty{};
    const T* node = syntax::get_if<T>(&ty.kind);
    if (!node) ADD_FAILURE() << "unexpected type kind " << ty.kind.index() << ": " << syntax_test::spell_node(ty);
    return node ? *node : empty;
}

// The same step for expressions. The argument's type selects this overload, and T has to be one of
// the alternatives of an expression's kind.
template <class T>
const T& as(const ExprNode& expr) {
    static const T empty{};
    const T* node = syntax::get_if<T>(&expr.kind);
    if (!node)
        ADD_FAILURE() << "unexpected expression kind " << expr.kind.index() << ": " << syntax_test::spell_node(expr);
    return node ? *node : empty;
}

// From a temporary, a copy: a reference into it would dangle.
template <class T>
T as(TypeNode&& ty) {
    // The cast selects the overload that returns a reference, and returning by value copies the
    // node while the temporary is still alive. The copy can then be used within the caller's
    // expression or stored.
    return as<T>(static_cast<const TypeNode&>(ty));
}
template <class T>
T as(ExprNode&& expr) {
    // Same copy as for types, taken before the temporary expression goes away.
    return as<T>(static_cast<const ExprNode&>(expr));
}

// Spells a node back as text. Joined punctuation comes out as separate tokens, so `x::y` reads `x
// : : y` and `Vec<u8>` reads `Vec < u8 >`; expected strings have to be written that way.
std::string text_of(const auto& node) { return syntax_test::spell_node(node); }

TEST(ParseTypes, DoubleAmpersandIsTwoReferences) {
    // The source holds two references written as one `&&`. The lifetime and `mut` follow the
    // second `&`, so they belong to the inner reference. Giving them to the outer one would still
    // print the same tokens.
    TypeNode ty = type_of("&&'a mut u8");
    const auto& outer = as<TypeReference>(ty);
    EXPECT_FALSE(outer.lifetime);
    const auto& inner = as<TypeReference>(*outer.elem);
    ASSERT_TRUE(inner.lifetime);
    EXPECT_EQ(inner.lifetime->text(), "'a");
    EXPECT_TRUE(inner.mut_token);
    EXPECT_EQ(text_of(*inner.elem), "u8");
}

// The two closing brackets arrive together as `>>`. The inner list must take the first `>` and
// leave the second for `Option`, which gives one argument at each level.
TEST(ParseTypes, ShiftRightClosesTwoArgumentLists) {
    TypeNode ty = field_type("Option<Vec<u8>>");
    const auto& path = as<TypePathNode>(ty);
    const auto& args = syntax::get<AngleBracketedArguments>(path.path.segments[0].arguments);
    ASSERT_EQ(args.args.size(), 1u);
    const auto& vec = as<TypePathNode>(syntax::get<TypeNode>(args.args[0].kind));
    EXPECT_EQ(vec.path.segments[0].ident.text, "Vec");
    EXPECT_EQ(syntax::get<AngleBracketedArguments>(vec.path.segments[0].arguments).args.size(), 1u);
}

TEST(ParseTypes, PlusBelongsToTheTraitObjectOnlyWhereAllowed) {
    // A lifetime counts as a bound like a trait does: `A`, `Send` and `'a` make three.
    EXPECT_EQ(as<TypeTraitObject>(type_of("dyn A + Send + 'a")).bounds.size(), 3u);
    EXPECT_EQ(as<TypeTraitObject>(type_of("A + Send")).bounds.size(), 2u);  // bare, 2015 style
    EXPECT_EQ(as<TypeImplTrait>(type_of("impl A + B")).bounds.size(), 2u);
    // `&dyn A` takes one bound; the `+` is left over.
    EXPECT_TRUE(std::holds_alternative<tokens::SpannedError>(parse_tokens_as<TypeNode>(lex("&dyn A + B"))));
    // With parentheses the object may take both bounds, because the `+` is now enclosed and cannot
    // be left over behind the reference.
    TypeNode reference_type = type_of("&(dyn A + B)");
    const auto& reference = as<TypeReference>(reference_type);
    EXPECT_EQ(as<TypeTraitObject>(*as<TypeParen>(*reference.elem).elem).bounds.size(), 2u);
    // fn return types take no `+`: it belongs to the enclosing object.
    TypeNode object_type = type_of("dyn Fn() -> u8 + Send");
    const auto& object = as<TypeTraitObject>(object_type);
    // The bounds are `Fn() -> u8` and `Send`. Had the return type taken the `+`, there would be a
    // single bound, and the printed tokens would look the same.
    EXPECT_EQ(object.bounds.size(), 2u);
}

// The comma decides: `(u8)` is a parenthesized type, while `(u8,)` is a tuple of one. Empty
// parentheses are a tuple with no elements.
TEST(ParseTypes, ParenthesesTupleAndParen) {
    EXPECT_EQ(as<TypeTuple>(type_of("()")).elems.size(), 0u);
    EXPECT_EQ(as<TypeTuple>(type_of("(u8,)")).elems.size(), 1u);
    EXPECT_EQ(as<TypeTuple>(type_of("(u8, u16)")).elems.size(), 2u);
    EXPECT_EQ(text_of(*as<TypeParen>(type_of("(u8)")).elem), "u8");
}

TEST(ParseTypes, QualifiedSelfPosition) {
    TypeNode full_type = type_of("<Vec<T> as a::b::Tr<u8>>::Y::Z");
    const auto& full = as<TypePathNode>(full_type);
    ASSERT_TRUE(full.qself);
    // The position counts the leading path segments that belong to the trait. Here these are `a`,
    // `b` and `Tr`, so it is 3 of 5 segments, and `Y` and `Z` follow the closing `>`.
    EXPECT_EQ(full.qself->position, 3u);
    EXPECT_TRUE(full.qself->as_token);
    EXPECT_EQ(full.path.segments.size(), 5u);
    EXPECT_FALSE(full.path.leading_colon);

    TypeNode bare_type = type_of("<T>::X");
    const auto& bare = as<TypePathNode>(bare_type);
    ASSERT_TRUE(bare.qself);
    EXPECT_EQ(bare.qself->position, 0u);
    // With no trait in front, the `::` after `>` is stored as the path's leading colon. Position 0
    // tells this case apart from a trait path that itself starts with `::`.
    EXPECT_TRUE(bare.path.leading_colon);
    EXPECT_EQ(bare.path.segments.size(), 1u);

    TypeNode rooted_type = type_of("<T as ::x::Y>::Z");
    const auto& rooted = as<TypePathNode>(rooted_type);
    // The trait `::x::Y` has two segments, so the position is 2, and here the leading colon is the
    // one before `x`. Code that prints or resolves such a path has to look at the position before
    // it reads the colon.
    EXPECT_EQ(rooted.qself->position, 2u);
    EXPECT_TRUE(rooted.path.leading_colon);
}

TEST(ParseTypes, GenericArgumentKinds) {
    TypeNode ty =
        type_of("X<'a, u8, 3, -1, { N }, true, Item = u8, Assoc<'b> = u16, Item: Clone + Send, N = 4, M = { 5 }>");
    const auto& path = as<TypePathNode>(ty);
    const auto& args = syntax::get<AngleBracketedArguments>(path.path.segments[0].arguments).args;
    // Fatal, because the checks below index up to 10.
    ASSERT_EQ(args.size(), 11u);
    EXPECT_TRUE(syntax::holds_alternative<LifetimeNode>(args[0].kind));
    EXPECT_TRUE(syntax::holds_alternative<TypeNode>(args[1].kind));
    // A literal, a negative literal, a braced block and `true` are recognised as const arguments.
    // A bare name such as `u8` is read as a type instead.
    for (std::size_t i : {2u, 3u, 4u, 5u}) EXPECT_TRUE(syntax::holds_alternative<ConstArgument>(args[i].kind)) << i;
    EXPECT_TRUE(syntax::holds_alternative<AssocType>(args[6].kind));
    // The generics in `Assoc<'b> = u16` belong to the associated name. The argument starts like an
    // ordinary type with arguments, and the `=` after the list makes it a binding.
    const auto& gat = syntax::get<AssocType>(args[7].kind);
    EXPECT_EQ(gat.ident.text, "Assoc");
    ASSERT_TRUE(gat.generics);
    EXPECT_EQ(gat.generics->args.size(), 1u);
    EXPECT_EQ(syntax::get<Constraint>(args[8].kind).bounds.size(), 2u);
    // What stands after the `=` picks the kind: a literal or a block gives an associated const,
    // where `Item = u8` gives an associated type.
    EXPECT_TRUE(syntax::holds_alternative<AssocConst>(args[9].kind));
    EXPECT_TRUE(syntax::holds_alternative<AssocConst>(args[10].kind));
    // A segment with arguments that is not a binding stays a type.
    TypeNode nested_type = type_of("X<Vec<u8>::Iter, HashMap<K, V> + Send>");
    const auto& nested = as<TypePathNode>(nested_type);
    const auto& nested_args = syntax::get<AngleBracketedArguments>(nested.path.segments[0].arguments).args;
    // `Vec<u8>::Iter` also starts with a name and a list, but no `=` or `:` binding follows, so it
    // must be read on as a path of two segments.
    EXPECT_EQ(as<TypePathNode>(syntax::get<TypeNode>(nested_args[0].kind)).path.segments.size(), 2u);
    EXPECT_EQ(as<TypeTraitObject>(syntax::get<TypeNode>(nested_args[1].kind)).bounds.size(), 2u);
}

TEST(ParseTypes, FunctionPointersAndFnSugar) {
    TypeNode fn_type = type_of("for<'a> unsafe extern \"C\" fn(x: &'a u8, _: u8, i32, ...) -> u8");
    const auto& fn = as<TypeBareFn>(fn_type);
    EXPECT_TRUE(fn.lifetimes && fn.unsafe_token && fn.abi && fn.abi->name);
    // The trailing `...` is kept in variadic and is not counted as an input, leaving `x`, `_` and
    // the unnamed `i32`.
    ASSERT_EQ(fn.inputs.size(), 3u);
    EXPECT_EQ(fn.inputs[0].name->text, "x");
    // An underscore before the colon is stored as a name, unlike the third input, which has none
    // at all.
    EXPECT_EQ(fn.inputs[1].name->text, "_");
    EXPECT_FALSE(fn.inputs[2].name);
    EXPECT_TRUE(fn.variadic);
    EXPECT_TRUE(fn.output);

    TypeNode sugar_type = type_of("Fn(u8, &str) -> Vec<u8>");
    const auto& sugar = as<TypePathNode>(sugar_type);
    // The `Fn(...)` form is an ordinary path whose segment carries parenthesized arguments, so the
    // output type hangs on the segment and not on a function pointer node.
    const auto& args = syntax::get<ParenthesizedArguments>(sugar.path.segments[0].arguments);
    EXPECT_EQ(args.inputs.size(), 2u);
    ASSERT_TRUE(args.output);
    EXPECT_EQ(text_of(*args.output->ty), "Vec < u8 >");
}

TEST(ParseTypes, KeywordLikeNamesAndMacros) {
    // `dyn` followed by `::` is the first segment of a path, while `dyn Tr` below is a trait
    // object. Deciding on the word alone would get one of the two wrong.
    EXPECT_EQ(as<TypePathNode>(type_of("dyn::x::Y")).path.segments.size(), 3u);
    EXPECT_EQ(as<TypePathNode>(type_of("union")).path.segments[0].ident.text, "union");
    EXPECT_EQ(as<TypeTraitObject>(type_of("dyn Tr")).bounds.size(), 1u);
    TypeNode mac_type = type_of("a::mac!(Self)");
    const auto& mac = as<TypeMacro>(mac_type);
    // The path stops before the `!`, and the bracketed tokens are kept apart as a group with their
    // own delimiter.
    EXPECT_EQ(mac.mac.path.segments.size(), 2u);
    EXPECT_EQ(mac.mac.group.delimiter, tokens::Delimiter::Parenthesis);
    EXPECT_TRUE(syntax::holds_alternative<TypeNever>(type_of("!").kind));
    EXPECT_TRUE(syntax::holds_alternative<TypeInfer>(type_of("_").kind));
    EXPECT_TRUE(as<TypePtr>(type_of("*mut u8")).is_mut());
}

TEST(ParseTypes, MacroTypesAsGenericArguments) {
    struct Case {
        const char* text;
        // A leading `::` adds no segment, so `::a::t!` counts 2, just as `std::t!` does.
        std::size_t macro_path_segments;
        tokens::Delimiter delimiter;
    };
    const Case cases[] = {
        {"Option<t!()>", 1, tokens::Delimiter::Parenthesis},
        {"Vec<t![]>", 1, tokens::Delimiter::Bracket},
        {"Box<t!{}>", 1, tokens::Delimiter::Brace},
        {"Vec<std::t!()>", 2, tokens::Delimiter::Parenthesis},
        {"HashMap<u8, ::a::t! { x }>", 2, tokens::Delimiter::Brace},
    };
    for (const Case& c : cases) {
        TypeNode ty = field_type(c.text);
        // The pointer leads into ty, a local of this loop pass, so it must not be kept beyond it.
        const auto* args = syntax::get_if<AngleBracketedArguments>(&as<TypePathNode>(ty).path.segments[0].arguments);
        // The macro is the last argument in each row: the first of one, or the second in the
        // `HashMap` row. The assertion covers a missing list as well as an empty one before either
        // is followed.
        ASSERT_TRUE(args && args->args.last()) << c.text;
        const auto* arg = syntax::get_if<TypeNode>(&args->args.last()->kind);
        ASSERT_TRUE(arg) << c.text;
        const auto& mac = as<TypeMacro>(*arg);
        EXPECT_EQ(mac.mac.path.segments.size(), c.macro_path_segments) << c.text;
        EXPECT_EQ(mac.mac.group.delimiter, c.delimiter) << c.text;
    }
}

TEST(ParseTypes, InvisibleGroupKeepsTheTypeInside) {
    tokens::TokenStream input;
    input.push(syntax_test::none_group(lex("Vec<u8>")));
    TypeNode ty = parsed(parse_tokens_as<TypeNode>(input));
    // The type node keeps the group for printing and the parsed type in elem, so code that wants
    // the type itself has to step through elem.
    const auto& group = as<TypeGroup>(ty);
    EXPECT_EQ(group.group.delimiter, tokens::Delimiter::None);
    EXPECT_EQ(as<TypePathNode>(*group.elem).path.segments[0].ident.text, "Vec");
    // A group whose content is no type is kept whole.
    tokens::TokenStream odd;
    odd.push(syntax_test::none_group(lex("1 + 2")));
    // `1 + 2` is no type, yet parsing succeeds and keeps the tokens. A caller cannot take a
    // successful parse as proof that a type was found in the group.
    EXPECT_TRUE(syntax::holds_alternative<TypeVerbatim>(parsed(parse_tokens_as<TypeNode>(odd)).kind));
}

// Array lengths: the walkable kinds are structured, the others verbatim, and
// the boundaries fall where the precedence puts them.
TEST(ParseExpressions, KindsAndBoundaries) {
    // Parses the text as an array length and returns the expression by value. The array node is a
    // temporary, so a reference to its len would dangle.
    auto len = [](const std::string& text) { return *as<TypeArray>(field_type("[u8; " + text + "]")).len; };
    {
        ExprNode e = len("Self::LEN * 2");
        const auto& binary = as<ExprBinary>(e);
        EXPECT_EQ(as<ExprPath>(*binary.left).path.path.segments.size(), 2u);
        EXPECT_EQ(binary.op.text(), "*");
    }
    {
        ExprNode e = len("&Self::A + 1");
        // The borrow binds tighter than `+`. It has no structure of its own here and is kept
        // verbatim, but it must still end before the `+` so that the sum can be walked.
        EXPECT_TRUE(syntax::holds_alternative<ExprVerbatim>(as<ExprBinary>(e).left->kind));
    }
    {
        ExprNode e = len("Self::A.len() * 2");
        // The verbatim part covers the whole method call and stops before `*`. Splitting off
        // `Self::A` as a path would lose the call from the left operand.
        EXPECT_TRUE(syntax::holds_alternative<ExprVerbatim>(as<ExprBinary>(e).left->kind));
    }
    {
        ExprNode e = len("-Self::X.abs()");
        // A method call binds tighter than the minus, so the source means `-(Self::X.abs())` and
        // the unary node wraps the call.
        EXPECT_TRUE(syntax::holds_alternative<ExprVerbatim>(as<ExprUnary>(e).expr->kind));
    }
    {
        ExprNode e = len("size_of::<Self>()");
        const auto& call = as<ExprCall>(e);
        const auto& callee = as<ExprPath>(*call.func).path.path.segments[0];
        // In an expression the `::` before `<` is part of the argument list and is kept in colon2,
        // so that it can be printed back.
        EXPECT_TRUE(syntax::get<AngleBracketedArguments>(callee.arguments).colon2);
    }
    {
        ExprNode e = len("1 + 2 * 3 - 4");
        const auto& minus = as<ExprBinary>(e);
        EXPECT_EQ(minus.op.text(), "-");
        // The tree is `(1 + (2 * 3)) - 4`: the minus is outermost because equal precedence groups
        // to the left, its left side is the sum, and the sum's right side is the product.
        EXPECT_EQ(as<ExprBinary>(*as<ExprBinary>(*minus.left).right).op.text(), "*");
    }
    {
        ExprNode e = len("a[0] as usize * 2");
        const auto& shift = as<ExprBinary>(e);
        // A cast binds tighter than `*`, giving `((a[0]) as usize) * 2`. The type after `as` has
        // to end at `usize` and leave the `*` to the expression.
        EXPECT_EQ(shift.op.text(), "*");
        EXPECT_TRUE(syntax::holds_alternative<ExprIndex>(as<ExprCast>(*shift.left).expr->kind));
    }
    {
        ExprNode e = len("(N).0");
        const auto& field = as<ExprField>(e);
        // The number after the dot is read as a tuple index and not as a name. The parentheses
        // around `N` stay as a node of their own below the field access.
        EXPECT_EQ(syntax::get<TupleIndex>(field.member.value).index, 0u);
        EXPECT_TRUE(syntax::holds_alternative<ExprParen>(field.base->kind));
    }
    {
        ExprNode e = len("a.b == !c");
        const auto& eq = as<ExprBinary>(e);
        // The field access on the left and the `!` on the right both bind tighter than `==`, so
        // the comparison is the root.
        EXPECT_EQ(eq.op.text(), "==");
        EXPECT_TRUE(syntax::holds_alternative<ExprField>(eq.left->kind));
        EXPECT_TRUE(syntax::holds_alternative<ExprUnary>(eq.right->kind));
    }
    EXPECT_TRUE(syntax::holds_alternative<ExprVerbatim>(len("(1, 2)").kind));
    // A name inside a block is not reachable through expression nodes. Code that looks for `Self`
    // has to search the tokens of a verbatim expression as well.
    EXPECT_TRUE(syntax::holds_alternative<ExprVerbatim>(len("{ Self::N }").kind));
    EXPECT_TRUE(syntax::holds_alternative<ExprVerbatim>(len("m!(Self)").kind));
    EXPECT_TRUE(syntax::holds_alternative<ExprVerbatim>(len("0..N").kind));  // ranges are not structured
}

TEST(ParseExpressions, DiscriminantsEndAtTheTopLevelComma) {
    DefinitionNode def = parsed(parse_definition(
        lex("enum E { A = f::<u8, u16>(1, 2), B = if a { 1 } else { 2 }, C = (1, 2).0, D = S { x: 1, y: 2 }.x, F }")));
    const auto& variants = syntax::get<EnumBody>(def.body).variants;
    // Five variants means that no comma inside a discriminant ended it early. Angle brackets are
    // not token groups, so the comma in `<u8, u16>` can be passed over just by reading the
    // argument list; those in parentheses and braces are inside groups.
    ASSERT_EQ(variants.size(), 5u);
    EXPECT_EQ(as<ExprCall>(variants[0].discriminant->expr).args.size(), 2u);
    EXPECT_EQ(text_of(variants[1].discriminant->expr), "if a {1} else {2}");  // kept whole, up to the comma
    // A tuple alone would be verbatim, but the `.0` after it still makes a field node, with the
    // tuple as its base.
    EXPECT_TRUE(syntax::holds_alternative<ExprField>(variants[2].discriminant->expr.kind));
    EXPECT_TRUE(syntax::holds_alternative<ExprField>(variants[3].discriminant->expr.kind));
    EXPECT_EQ(variants[4].ident.text, "F");
    EXPECT_FALSE(variants[4].discriminant);
}

TEST(ParseItems, ShapesVisibilityAndWhereClausePlacement) {
    struct Case {
        const char* text;
        std::size_t index;  // FieldList alternative: unit, named, unnamed
        std::size_t fields;
        bool has_where;
    };
    const Case cases[] = {
        {"struct S;", 0, 0, false},
        {"struct S {}", 1, 0, false},
        {"struct S();", 2, 0, false},
        {"struct S(u8);", 2, 1, false},
        {"struct S(u8, u16,);", 2, 2, false},
        {"struct S<T>(T) where T: X;", 2, 1, true},
        {"struct S<T> where T: X;", 0, 0, true},
        {"struct S<T> where T: X { a: T }", 1, 1, true},
    };
    for (const auto& c : cases) {
        DefinitionNode def = parsed(parse_definition(lex(c.text)));
        const auto& body = syntax::get<StructBody>(def.body);
        // The index depends on the order of the alternatives in the field list, so reordering them
        // changes this table. It tells `struct S;` from `struct S {}` and `struct S();`, which
        // have no fields either.
        EXPECT_EQ(body.fields.kind.index(), c.index) << c.text;
        EXPECT_EQ(body.fields.size(), c.fields) << c.text;
        // The clause is stored with the generics whether it was written before a braced body or
        // after the tuple fields, so the printer has to choose its place from the body's shape.
        EXPECT_EQ(def.generics.where_clause.has_value(), c.has_where) << c.text;
    }

    DefinitionNode tuple =
        parsed(parse_definition(lex("pub(crate) struct S(pub (u8, u16), pub(in a::b) u8, pub(self) u8);")));
    EXPECT_TRUE(syntax::holds_alternative<VisRestricted>(tuple.vis.kind));
    const auto& fields = *syntax::get<StructBody>(tuple.body).fields.fields();
    // The parentheses after this `pub` hold a tuple type, not a restriction, so the visibility is
    // plain and the tuple is left for the field's type. In `pub(crate)` the same position holds a
    // restriction.
    EXPECT_TRUE(syntax::holds_alternative<VisPublic>(fields[0].vis.kind));
    EXPECT_EQ(as<TypeTuple>(fields[0].ty).elems.size(), 2u);
    const auto& in_path = syntax::get<VisRestricted>(fields[1].vis.kind);
    EXPECT_TRUE(in_path.in_token);
    EXPECT_EQ(in_path.path.segments.size(), 2u);
    // `pub(self)` names its scope without `in`; the token is recorded so that the two forms print
    // differently.
    EXPECT_FALSE(syntax::get<VisRestricted>(fields[2].vis.kind).in_token);

    DefinitionNode un = parsed(parse_definition(lex("union U { a: u8 }")));
    EXPECT_EQ(un.keyword.token.text, "union");
    EXPECT_EQ(syntax::get<UnionBody>(un.body).fields.named.size(), 1u);
}

TEST(ParseItems, GenericParametersAndBounds) {
    DefinitionNode def = parsed(parse_definition(lex(
        "struct S<'a: 'b + 'c, T: ?Sized + for<'x> Fn(&'x u8) + 'a + ~const C + use<'a>, U = u8, const N: usize = 3> "
        "where 'a: 'b, for<'y> &'y T: Tr, U:;")));
    const auto& params = def.generics.params;
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(syntax::get<LifetimeParamNode>(params[0].kind).bounds.size(), 2u);
    const auto& t = syntax::get<TypeParamNode>(params[1].kind);
    // The five are `?Sized`, the `for<'x>` bound, `'a`, `~const C` and `use<'a>`. The commas and
    // angle brackets inside a bound must not end the list.
    ASSERT_EQ(t.bounds.size(), 5u);
    const auto& sized = syntax::get<TraitBound>(t.bounds[0].kind);
    EXPECT_TRUE(sized.modifier);
    EXPECT_TRUE(syntax::get<TraitBound>(t.bounds[1].kind).lifetimes);
    EXPECT_TRUE(syntax::holds_alternative<LifetimeNode>(t.bounds[2].kind));
    // These two forms are kept as tokens and not as trait bounds, so code that collects traits or
    // lifetimes from the bounds will not find theirs as nodes.
    EXPECT_TRUE(syntax::holds_alternative<BoundVerbatim>(t.bounds[3].kind));
    EXPECT_TRUE(syntax::holds_alternative<BoundVerbatim>(t.bounds[4].kind));
    EXPECT_TRUE(syntax::get<TypeParamNode>(params[2].kind).default_type);
    const auto& n = syntax::get<ConstParamNode>(params[3].kind);
    EXPECT_EQ(text_of(n.ty), "usize");
    EXPECT_TRUE(n.default_value);

    const auto& predicates = def.generics.where_clause->predicates;
    ASSERT_EQ(predicates.size(), 3u);
    EXPECT_TRUE(syntax::holds_alternative<PredicateLifetime>(predicates[0].kind));
    const auto& hr = syntax::get<PredicateType>(predicates[1].kind);
    // This `for<'y>` stands before the bounded type and belongs to the whole predicate, unlike the
    // one in the parameter list, which belongs to a single trait bound.
    EXPECT_TRUE(hr.lifetimes);
    EXPECT_TRUE(syntax::holds_alternative<TypeReference>(hr.bounded_ty.kind));
    // A colon with nothing after it is valid and still makes a predicate, so readers must accept
    // an empty bounds list.
    EXPECT_TRUE(syntax::get<PredicateType>(predicates[2].kind).bounds.empty());
}

TEST(ParseItems, RawIdentifiersKeepTheirFlag) {
    DefinitionNode def = parsed(parse_definition(lex("struct r#type { r#match: r#fn }")));
    EXPECT_TRUE(def.ident.raw);
    // The text leaves out the `r#`. Comparing names by text treats `r#type` as `type`, and
    // printing has to consult the flag to restore the prefix.
    EXPECT_EQ(def.ident.text, "type");
    const auto& field = (*syntax::get<StructBody>(def.body).fields.fields())[0];
    EXPECT_TRUE(field.ident->raw);
    EXPECT_TRUE(as<TypePathNode>(field.ty).path.segments[0].ident.raw);
}

TEST(ParseItems, AttributesKeepPathAndRest) {
    DefinitionNode def = parsed(parse_definition(lex("#[doc = \"x\"] #[a::b(c)] #[crate::x] struct S;")));
    ASSERT_EQ(def.attrs.size(), 3u);
    EXPECT_EQ(text_of(def.attrs[0].path), "doc");
    // The rest starts right after the path and includes the `=`. For `#[a::b(c)]` it is the
    // parenthesized group with its delimiters, and for a bare path it is empty.
    EXPECT_EQ(syntax_test::spell(def.attrs[0].rest), "= \"x\"");
    EXPECT_EQ(def.attrs[1].path.segments.size(), 2u);
    EXPECT_EQ(syntax_test::spell(def.attrs[1].rest), "(c)");
    EXPECT_EQ(def.attrs[2].path.segments[0].ident.text, "crate");
    EXPECT_TRUE(def.attrs[2].rest.empty());
}

// Fragments in invisible groups: the group is kept for printing, and what
// the readers look at (lifetime text, attribute path and rest, generic
// argument kinds, qualified-self position) is the node inside.
TEST(ParseItems, FragmentGroupsHoldTheNodeReadersSee) {
    using syntax_test::with_groups;
    DefinitionNode def = parsed(parse_definition(
        with_groups("#[__G] #[__G(unused)] struct S<__G, T: Tr>(Vec<__G>, Wrap<__G>, <T as __G>::X, &__G T);",
                    {"varnu(rename = \"x\")", "allow", "'de", "u8", "1 + 2", "a::Tr", "'de"})));
    ASSERT_EQ(def.attrs.size(), 2u);
    // Here the whole attribute content is one group, which is recorded on the attribute. In the
    // second attribute the group covers the path alone and is recorded on the path, with
    // `(unused)` outside it.
    EXPECT_TRUE(def.attrs[0].meta_group);
    EXPECT_TRUE(is_single_ident(def.attrs[0].path, "varnu"));
    EXPECT_EQ(syntax_test::spell(def.attrs[0].rest), "(rename = \"x\")");
    EXPECT_TRUE(def.attrs[1].path.group);
    EXPECT_TRUE(is_single_ident(def.attrs[1].path, "allow"));

    auto lifetimes = iter_lifetime_params(def.generics);
    // The type parameter `T` is skipped, and a lifetime that came as a fragment is found like a
    // plain one.
    ASSERT_EQ(lifetimes.size(), 1u);
    EXPECT_EQ(lifetimes[0]->lifetime.text(), "'de");
    EXPECT_TRUE(lifetimes[0]->lifetime.group);

    const auto& fields = *syntax::get<StructBody>(def.body).fields.fields();
    ASSERT_EQ(fields.size(), 4u);
    // The return type is spelled out because plain deduction would copy the argument. The
    // reference leads into def, so the field passed in must be part of it.
    auto first_arg = [](const TypeNode& ty) -> const GenericArgument& {
        return syntax::get<AngleBracketedArguments>(as<TypePathNode>(ty).path.segments[0].arguments).args[0];
    };
    EXPECT_TRUE(syntax::holds_alternative<TypeGroup>(syntax::get<TypeNode>(first_arg(fields[0].ty).kind).kind));
    // The group's content decides the kind: `1 + 2` becomes a const argument, while `u8` in the
    // line above stays a type that wraps its group.
    EXPECT_TRUE(syntax::holds_alternative<ConstArgument>(first_arg(fields[1].ty).kind));
    const auto& qualified = as<TypePathNode>(fields[2].ty);
    ASSERT_TRUE(qualified.qself);
    EXPECT_TRUE(qualified.qself->trait_group);
    // The segments inside the trait's group are counted one by one: `a` and `Tr` give 2, and `X`
    // behind the `>` makes 3 in total. The group does not count as a single segment.
    EXPECT_EQ(qualified.qself->position, 2u);
    EXPECT_EQ(qualified.path.segments.size(), 3u);
    const auto& reference = as<TypeReference>(fields[3].ty);
    ASSERT_TRUE(reference.lifetime);
    EXPECT_EQ(reference.lifetime->text(), "'de");
}

TEST(ParseItems, MetaFragmentsAreReadThroughTheirGroups) {
    // `#[varnu($m)]` and `key = $e`: what the readers see, and report at,
    // is the fragment's own tokens (spans from 1), not its group (9000).
    using syntax_test::with_groups;
    DefinitionNode def =
        parsed(parse_definition(with_groups("#[varnu(__G, __G, a = __G, b = __G, c = __G, d = __G)] struct S;",
                                            {"x::y", "rename = \"r\"", "1 + 1", "\"s\"", "-1", "k"})));
    ASSERT_EQ(def.attrs.size(), 1u);
    const MetaItem item = parsed(parse_attribute_meta(def.attrs[0]));
    const auto* list = syntax::get_if<MetaList>(&item.kind);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->entries.size(), 6u);
    // Reads entry i as a meta item, and the helper after it reads the value of a `key = value`
    // entry. Both require that form, so entry 0, a bare path, must not be passed to value.
    auto meta = [&](std::size_t i) -> const MetaItem& { return syntax::get<MetaItem>(list->entries[i].kind); };
    auto value = [&](std::size_t i) -> const LiteralNode& { return syntax::get<MetaNameValue>(meta(i).kind).lit; };
    // Takes the span from the first printed token, to check what printing gives as well as what
    // span() reports.
    auto first_span = [](const auto& node) { return tokens::tokens_of(node).trees.front().span().handle; };

    const auto& word = syntax::get<MetaWord>(meta(0).kind);
    EXPECT_FALSE(word.path.group);
    EXPECT_EQ(text_of(word.path), "x : : y");
    // A fragment is lexed on its own, so its first token is at offset 0 and has span 1. A result
    // of 9000 would mean that the group's span had been used.
    EXPECT_EQ(first_span(word.path), 1u);

    const auto& rename = syntax::get<MetaNameValue>(meta(1).kind);
    EXPECT_TRUE(is_single_ident(rename.path, "rename"));
    EXPECT_TRUE(syntax::holds_alternative<tokens::Literal>(rename.lit.token));

    // A value that is no single literal keeps its tokens for later use or reporting and does not
    // fail the parse. The plain name `k` in the last entry is held in the same way.
    const auto* sum = syntax::get_if<NonLiteralValue>(&value(2).token);
    ASSERT_TRUE(sum);
    EXPECT_EQ(syntax_test::spell(sum->tokens), "1 + 1");
    EXPECT_EQ(value(2).span().handle, 1u);
    EXPECT_EQ(first_span(value(2)), 1u);

    const auto* string = syntax::get_if<tokens::Literal>(&value(3).token);
    ASSERT_TRUE(string);
    EXPECT_EQ(string->text, "\"s\"");
    // The sign is stored beside the literal, so code that reads the token alone would see `1` for
    // `-1`.
    EXPECT_TRUE(value(4).minus);
    EXPECT_TRUE(syntax::holds_alternative<tokens::Literal>(value(4).token));
    EXPECT_TRUE(syntax::holds_alternative<NonLiteralValue>(value(5).token));
}

}  // namespace
