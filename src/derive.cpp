/*
 * Carries a derive from raw tokens to generated items, or to tokens that make the compiler report
 * what went wrong. Both entry points go through one shared template and differ only in the
 * generator they hand it. A parse failure stops before the generator runs and yields one error,
 * while a failed generator yields a list. Callers get an ordinary token stream in either case and
 * have no separate error channel.
 */
#include "src/derive.h"

#include <utility>
#include <variant>

#include "platform/syntax/parse.h"
#include "platform/tokens/literal.h"
#include "src/de/expand.h"
#include "src/expand_result.h"
#include "src/ser/expand.h"

namespace varnu_derive {
namespace {

// The generator receives a mutable node, so it may change the parsed item in place. Its result
// must convert to ExpandResult.
template <class Generator>
tokens::TokenStream derive_with(const tokens::TokenStream& input, Generator generate) {
    syntax::ParseResult<syntax::DefinitionNode> parsed = syntax::parse_definition(input);
    if (const auto* error = std::get_if<tokens::SpannedError>(&parsed)) {
        return render_compile_error(*error);
    }
    // `parsed` stays alive through this call, which the input model needs because it points into
    // the node.
    ExpandResult result = generate(std::get<syntax::DefinitionNode>(parsed));
    // The explicit move is needed: `*generated` is not a plain local name, so returning it would
    // copy.
    if (auto* generated = std::get_if<tokens::TokenStream>(&result)) return std::move(*generated);
    return render_compile_errors(std::move(std::get<std::vector<tokens::SpannedError>>(result)));
}

}  // namespace

tokens::TokenStream derive_serialize(const tokens::TokenStream& input) {
    return derive_with(input, [](syntax::DefinitionNode& node) { return ser::expand_derive_serialize(node); });
}

tokens::TokenStream derive_deserialize(const tokens::TokenStream& input) {
    return derive_with(input, [](syntax::DefinitionNode& node) { return de::expand_derive_deserialize(node); });
}

tokens::TokenStream render_compile_error(const tokens::SpannedError& error) {
    tokens::TokenStream message;
    message.push(tokens::string_literal(error.message, error.end));
    tokens::TokenStream out;
    out.push(tokens::make_ident("compile_error", error.start));
    out.push(tokens::make_punct('!', tokens::Spacing::Alone, error.start));
    out.push(tokens::make_group(tokens::Delimiter::Brace, std::move(message), error.end));
    return out;
}

tokens::TokenStream render_compile_errors(std::vector<tokens::SpannedError> errors) {
    tokens::TokenStream out;
    for (const tokens::SpannedError& error : errors) out.append(render_compile_error(error));
    return out;
}

}  // namespace varnu_derive
