// Building the input model of an item written as Rust text, for the tests of
// bound inference, remote usage code and the Serialize generator. Token
// spans are byte offsets + 1 into the text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/syntax/nodes.h"
#include "platform/syntax/parse.h"
#include "platform/tokens/lexer.h"
#include "src/internals/ast.h"
#include "src/internals/ctxt.h"
#include "src/internals/receiver.h"
#include "tests/unit/core/ser_format.h"

namespace ser_test {

// The parsed item and the model that borrows from it.
struct Model {
    std::unique_ptr<syntax::DefinitionNode> item;
    std::optional<varnu_derive::internals::ast::Container> cont;

    const varnu_derive::internals::ast::Container& operator*() const { return *cont; }
    const varnu_derive::internals::ast::Container* operator->() const { return &*cont; }
};

inline std::unique_ptr<syntax::DefinitionNode> parse_item(std::string_view source) {
    auto item = std::make_unique<syntax::DefinitionNode>();
    tokens::LexResult lexed = tokens::lex_numbered(source);
    if (auto* error = std::get_if<tokens::SpannedError>(&lexed)) {
        ADD_FAILURE() << "lexing failed: " << error->message << "\n" << source;
        return item;
    }
    syntax::ParseResult<syntax::DefinitionNode> parsed = syntax::parse_definition(std::get<tokens::TokenStream>(lexed));
    if (auto* error = std::get_if<tokens::SpannedError>(&parsed)) {
        ADD_FAILURE() << "parsing failed: " << error->message << "\n" << source;
        return item;
    }
    *item = std::get<syntax::DefinitionNode>(std::move(parsed));
    return item;
}

// The model as the Serialize generator builds it (`Self` rewritten first);
// a model with errors fails the test.
inline Model model_of(std::string_view source) {
    Model model{parse_item(source), std::nullopt};
    varnu_derive::internals::receiver::replace_receiver(*model.item);
    varnu_derive::internals::Ctxt cx;
    model.cont = varnu_derive::internals::ast::Container::from_ast(cx, *model.item,
                                                                   varnu_derive::internals::DeriveKind::Serialize);
    for (const tokens::SpannedError& error : cx.check()) ADD_FAILURE() << error.message << "\n" << source;
    if (!model.cont) ADD_FAILURE() << "no model for\n" << source;
    return model;
}

template <class T>
std::string text_of(const T& value) {
    return ser_format::one_line(tokens::tokens_of(value));
}

}  // namespace ser_test
