// Fuzz target for the syntax layer: arbitrary bytes are lexed, parsed as a
// definition and printed. It also checks that a printed definition parses
// again and prints the same tokens, walks the tree with both visitors,
// prints the generics views, and parses the text as each kind of attribute
// string.
//
// Build and run: fuzz/run.sh SECONDS parse (the build line is in run.sh).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "platform/syntax/generics_view.h"
#include "platform/syntax/nodes.h"
#include "platform/syntax/parse.h"
#include "platform/syntax/parse_text.h"
#include "platform/syntax/visit.h"
#include "platform/tokens/emit.h"
#include "platform/tokens/lexer.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Counts what the default walks reach, so they run over every node.
struct CountingVisit : syntax::Visit {
    std::size_t types = 0;
    void visit_type(const syntax::TypeNode& node) override {
        ++types;
        syntax::walk_type(*this, node);
    }
};

// Rewrites nothing, but goes through every mutable hook.
struct IdentityVisitMut : syntax::VisitMut {};

void check_definition(const syntax::DefinitionNode& definition) {
    const tokens::TokenStream printed = tokens::tokens_of(definition);

    auto reparsed = syntax::parse_definition(printed);
    if (auto* error = std::get_if<tokens::SpannedError>(&reparsed)) {
        std::fprintf(stderr, "reparse failed: %s\n", error->message.c_str());
        fail("printed definition does not parse again");
    }
    if (tokens::tokens_of(std::get<syntax::DefinitionNode>(reparsed)) != printed) {
        fail("printed definition prints differently after a reparse");
    }

    CountingVisit counter;
    counter.visit_definition(definition);

    syntax::DefinitionNode copy = definition;
    IdentityVisitMut identity;
    identity.visit_definition_mut(copy);
    if (tokens::tokens_of(copy) != printed) fail("an identity rewrite changed the definition");

    auto [impl_generics, ty_generics, where_clause] = syntax::split_generics(definition.generics);
    // The views print valid Rust: a parameter list, and type arguments.
    const tokens::TokenStream impl_tokens = tokens::tokens_of(impl_generics);
    if (std::holds_alternative<tokens::SpannedError>(syntax::parse_tokens_as<syntax::GenericsNode>(impl_tokens))) {
        fail("the impl parameter view does not parse as generics");
    }
    tokens::TokenStream self_type;
    self_type.push(definition.ident);
    emit_tokens(ty_generics, self_type);
    if (std::holds_alternative<tokens::SpannedError>(syntax::parse_tokens_as<syntax::TypeNode>(self_type))) {
        fail("the type-argument view does not parse as arguments");
    }
    tokens::TokenStream turbofish = tokens::tokens_of(syntax::as_turbofish(ty_generics));
    if (where_clause) emit_tokens(*where_clause, turbofish);
}

// The input as the value of an attribute string, for each kind read from one.
void check_attribute_text(std::string_view text) {
    const tokens::Span span{7};
    auto check_span = [&](const auto& result) {
        if (auto* error = std::get_if<tokens::SpannedError>(&result)) {
            if (!(error->start == span) || !(error->end == span)) std::abort();
        } else {
            (void)tokens::tokens_of(std::get<0>(result));
        }
    };
    check_span(syntax::parse_text_as<syntax::PathNode>(text, span));
    check_span(syntax::parse_text_as<syntax::PathExprNode>(text, span));
    check_span(syntax::parse_text_as<syntax::TypeNode>(text, span));
    check_span(syntax::parse_text_as<syntax::SeparatedList<syntax::WherePredicateNode>>(text, span));
    check_span(syntax::parse_text_as<syntax::SeparatedList<syntax::LifetimeNode>>(text, span));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto lexed = tokens::lex_numbered(text);
    if (auto* stream = std::get_if<tokens::TokenStream>(&lexed)) {
        auto parsed = syntax::parse_definition(*stream);
        if (auto* definition = std::get_if<syntax::DefinitionNode>(&parsed)) check_definition(*definition);
    }
    check_attribute_text(text);
    return 0;
}
