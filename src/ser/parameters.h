// The per-derive values of the Serialize generator, built once after the
// error check and only read by the body generators.
#pragma once

#include <string>

#include "platform/syntax/nodes.h"
#include "platform/tokens/token.h"
#include "src/internals/ast.h"

namespace varnu_derive::ser {

struct Parameters {
    // `self`, or `__self` for a remote type.
    tokens::Ident self_ident;
    // The remote path, or the item's name.
    syntax::PathNode type_path;
    // The impl generics: defaults removed, `bound` predicates and inferred bounds added.
    syntax::GenericsNode generics;
    bool is_remote = false;
    bool is_packed = false;

    explicit Parameters(const internals::ast::Container& cont);

    // The last name of the type path, without arguments, as the text of
    // its identifier (`r#` kept).
    std::string type_name() const;
};

// The text of an identifier as written, `r#` included.
std::string ident_text(const tokens::Ident& ident);

}  // namespace varnu_derive::ser
