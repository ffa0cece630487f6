// Test-only output for the echo derives: the input item again under the
// name `<Name>Echo`, every input token at its own span, plus a function
// `<Name>Echo_origin` written at the call site. Compiling and using both
// shows that the bridge rebuilds every token kind with its span.
#include <cstdint>
#include <string>
#include <variant>

#include "platform/tokens/token.h"
#include "platform/tokens/wire.h"
#include "src/abi.h"

namespace {

using namespace tokens;

TokenStream echo(TokenStream item) {
    std::string name;
    for (std::size_t k = 0; k + 1 < item.trees.size(); ++k) {
        const Ident* keyword = item.trees[k].ident();
        Ident* ident = item.trees[k + 1].ident();
        if (keyword && ident && (keyword->text == "struct" || keyword->text == "enum")) {
            ident->text += "Echo";
            ident->raw = false;
            name = ident->text;
            break;
        }
    }
    // #[allow(dead_code, non_snake_case)] pub fn <name>_origin() -> &'static str { "echo" }
    TokenStream allow_args;
    allow_args.push(make_ident("dead_code"));
    allow_args.push(make_punct(','));
    allow_args.push(make_ident("non_snake_case"));
    TokenStream attr;
    attr.push(make_ident("allow"));
    attr.push(make_group(Delimiter::Parenthesis, std::move(allow_args)));
    TokenStream body;
    body.push(Literal{"\"echo\"", Span{}});
    item.push(make_punct('#'));
    item.push(make_group(Delimiter::Bracket, std::move(attr)));
    item.push(make_ident("pub"));
    item.push(make_ident("fn"));
    item.push(make_ident(name + "_origin"));
    item.push(make_group(Delimiter::Parenthesis, {}));
    item.push(make_punct('-', Spacing::Joint));
    item.push(make_punct('>'));
    item.push(make_punct('&'));
    item.push(make_punct('\'', Spacing::Joint));
    item.push(make_ident("static"));
    item.push(make_ident("str"));
    item.push(make_group(Delimiter::Brace, std::move(body)));
    return item;
}

}  // namespace

// min_run 0: token by token; otherwise text runs of at least min_run tokens.
extern "C" std::int32_t varnu_probe_echo(std::uint32_t min_run, const std::uint8_t* input, std::size_t input_len,
                                         VarnuBuffer* out) noexcept {
    return varnu_derive::answer(out, [&] {
        auto decoded = tokens::wire::decode(input, input_len);
        TokenStream tokens;
        if (auto* stream = std::get_if<TokenStream>(&decoded)) tokens = echo(std::move(*stream));
        return tokens::wire::encode(tokens, min_run != 0, min_run);
    });
}
