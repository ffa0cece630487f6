// The input model: the one view of a derive input that validation, bound
// inference and both generators read. It borrows from the parsed item, which
// must outlive it, and owns its parsed attribute records. After
// Container::from_ast returns it is only read.
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "platform/syntax/nodes.h"
#include "src/internals/attr.h"
#include "src/internals/ctxt.h"

namespace varnu_derive::internals {

// Which trait a derive run implements.
enum class DeriveKind { Serialize, Deserialize };

}  // namespace varnu_derive::internals

namespace varnu_derive::internals::ast {

// The kind of a struct or variant body, decided by its field list alone.
enum class Shape { Struct, Tuple, Newtype, Unit };

struct Field {
    syntax::FieldMember member;  // the name, or the position at the call site
    attr::Field attrs;
    const syntax::TypeNode* ty;
    const syntax::FieldNode* source;
};

struct Variant {
    tokens::Ident ident;
    attr::Variant attrs;
    Shape shape;
    std::vector<Field> fields;
    const syntax::VariantNode* source;
};

struct EnumData {
    std::vector<Variant> variants;
};

struct StructData {
    Shape shape;
    std::vector<Field> fields;
};

struct Data {
    std::variant<EnumData, StructData> value;

    const EnumData* as_enum() const { return std::get_if<EnumData>(&value); }
    const StructData* as_struct() const { return std::get_if<StructData>(&value); }
    EnumData* as_enum() { return std::get_if<EnumData>(&value); }
    StructData* as_struct() { return std::get_if<StructData>(&value); }

    // Every field of the struct, or of all variants in variant order.
    std::vector<const Field*> all_fields() const;
    bool has_getter() const;
};

struct Container {
    tokens::Ident ident;
    attr::Container attrs;
    Data data;
    const syntax::GenericsNode* generics;
    const syntax::DefinitionNode* source;

    // Reads every attribute, applies the rename rules and validates; every
    // problem is recorded in `cx`. Gives no model for a union.
    static std::optional<Container> from_ast(Ctxt& cx, const syntax::DefinitionNode& item, DeriveKind derive);

    // The path generated code names the type by: the `remote` path in
    // turbofish form (it also stands in expressions and patterns), or the
    // item's name.
    syntax::PathNode type_path() const;
};

Shape shape_of(const syntax::FieldList& fields);

std::vector<Variant> enum_from_ast(Ctxt& cx, const syntax::EnumBody& body, const attr::Default& container_default);

StructData struct_from_ast(Ctxt& cx, const syntax::FieldList& fields, const attr::Variant* variant,
                           const attr::Default& container_default);

std::vector<Field> fields_from_ast(Ctxt& cx, const syntax::SeparatedList<syntax::FieldNode>& fields,
                                   const attr::Variant* variant, const attr::Default& container_default);

}  // namespace varnu_derive::internals::ast
