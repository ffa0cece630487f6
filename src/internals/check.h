// Validation of the combinations of attributes that only the whole model
// shows. Every check records its findings and the run goes on: all eight run
// on every model. The transparent check also marks the one field a
// transparent container is represented by.
#pragma once

#include <string>

#include "src/internals/ast.h"
#include "src/internals/ctxt.h"

namespace varnu_derive::internals::check {

void check(Ctxt& cx, ast::Container& cont, DeriveKind derive);

void check_getter(Ctxt& cx, const ast::Container& cont);
void check_flatten(Ctxt& cx, const ast::Container& cont);
void check_flatten_field(Ctxt& cx, ast::Shape shape, const ast::Field& field);
void check_identifier(Ctxt& cx, const ast::Container& cont);
void check_variant_skip_attrs(Ctxt& cx, const ast::Container& cont);
void check_internal_tag_field_name_conflict(Ctxt& cx, const ast::Container& cont);
void check_adjacent_tag_conflict(Ctxt& cx, const ast::Container& cont);
void check_transparent(Ctxt& cx, ast::Container& cont, DeriveKind derive);
void check_from_and_try_from(Ctxt& cx, const ast::Container& cont);

// How a field is named in a message: `name` for a named field, #0 for the
// first unnamed one.
std::string member_message(const ast::Field& field);

// Whether a field can be the one a transparent container stands for.
bool allow_transparent(const ast::Field& field, DeriveKind derive);

}  // namespace varnu_derive::internals::check
