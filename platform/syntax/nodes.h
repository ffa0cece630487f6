// The syntax tree of a type definition and of the paths, types,
// where-predicates, lifetimes and attribute arguments read from attribute
// strings: every category of nodes, for code that uses them all. Inside the
// syntax layer each file includes the categories it uses.
//
// Invariants:
// - Nodes are plain structs; sum types are NodeVariants (a tagged union of
//   our own, whose copy, move and destructor are compiled once); recursive
//   children sit in a Box, so every node is deep-copyable.
// - The tree is lossless: every keyword, punctuation character and delimiter
//   keeps its span (and, for punctuation, its spacing), so printing a parsed
//   node gives back its tokens.
// - Keywords are kept as tokens::Ident, operators as PunctToken, groups whose
//   contents are children as DelimToken.
// - Syntax the tree does not structure is kept as verbatim tokens that print
//   unchanged.
#pragma once

#include "platform/syntax/attr_nodes.h"      // attributes, meta items, literals
#include "platform/syntax/expr_nodes.h"      // expressions, generic arguments
#include "platform/syntax/generics_nodes.h"  // generic parameters, where-clauses
#include "platform/syntax/item_nodes.h"      // definitions, fields, variants, visibility
#include "platform/syntax/path_nodes.h"      // paths, lifetimes
#include "platform/syntax/type_nodes.h"      // types, bounds
