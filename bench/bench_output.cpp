// Output for the bridge benchmark, shaped like generated code: for every
// named field of the input, one statement of about 25 call-site tokens
// around the field's own identifier (which keeps its input span), like a
// field statement of a generated serialize body. The statements sit inside
// a token-swallowing macro, so the output always compiles. The second shape
// puts the field identifiers at the call site too: the best case for text
// runs, as in a wrapper or a helper with no input tokens.
#include <cstdint>
#include <string>
#include <variant>

#include "platform/tokens/token.h"
#include "platform/tokens/wire.h"
#include "src/abi.h"

namespace {

using namespace tokens;

void path(TokenStream& out, std::initializer_list<const char*> segments) {
    bool first = true;
    for (const char* segment : segments) {
        if (!first) {
            out.push(make_punct(':', Spacing::Joint));
            out.push(make_punct(':'));
        }
        first = false;
        out.push(make_ident(segment));
    }
}

// try!(_varnu::ser::SerializeStruct::serialize_field(&mut __varnu_state, "x", &self.x));
void field_statement(const Ident& field, TokenStream& out) {
    TokenStream args;
    args.push(make_punct('&'));
    args.push(make_ident("mut"));
    args.push(make_ident("__varnu_state"));
    args.push(make_punct(','));
    args.push(Literal{"\"" + field.text + "\"", Span{}});
    args.push(make_punct(','));
    args.push(make_punct('&'));
    args.push(make_ident("self"));
    args.push(make_punct('.'));
    args.push(field);
    TokenStream call;
    path(call, {"_varnu", "ser", "SerializeStruct", "serialize_field"});
    call.push(make_group(Delimiter::Parenthesis, std::move(args)));
    out.push(make_ident("try"));
    out.push(make_punct('!'));
    out.push(make_group(Delimiter::Parenthesis, std::move(call)));
    out.push(make_punct(';'));
}

// Identifiers directly followed by a lone `:` inside the item's braces.
void collect_fields(const TokenStream& input, bool all_call_site, TokenStream& out) {
    for (const TokenTree& tree : input.trees) {
        const Group* body = tree.group();
        if (body == nullptr || body->delimiter != Delimiter::Brace) continue;
        const auto& trees = body->stream.trees;
        for (std::size_t k = 0; k + 1 < trees.size(); ++k) {
            const Punct* colon = trees[k + 1].punct();
            if (trees[k].ident() && colon && colon->ch == ':' && colon->spacing == Spacing::Alone) {
                Ident field = *trees[k].ident();
                if (all_call_site) field.span = Span{};
                field_statement(field, out);
            }
        }
    }
}

TokenStream bench_output(const TokenStream& input, bool all_call_site) {
    // macro_rules! __varnu_bench_sink { ($($t:tt)*) => {}; }
    TokenStream matcher;
    matcher.push(make_punct('$'));
    TokenStream repeat;
    repeat.push(make_punct('$'));
    repeat.push(make_ident("t"));
    repeat.push(make_punct(':'));
    repeat.push(make_ident("tt"));
    matcher.push(make_group(Delimiter::Parenthesis, std::move(repeat)));
    matcher.push(make_punct('*'));
    TokenStream rule;
    rule.push(make_group(Delimiter::Parenthesis, std::move(matcher)));
    rule.push(make_punct('=', Spacing::Joint));
    rule.push(make_punct('>'));
    rule.push(make_group(Delimiter::Brace, {}));
    rule.push(make_punct(';'));
    TokenStream statements;
    collect_fields(input, all_call_site, statements);

    TokenStream body;
    body.push(make_ident("macro_rules"));
    body.push(make_punct('!'));
    body.push(make_ident("__varnu_bench_sink"));
    body.push(make_group(Delimiter::Brace, std::move(rule)));
    body.push(make_ident("__varnu_bench_sink"));
    body.push(make_punct('!'));
    body.push(make_group(Delimiter::Brace, std::move(statements)));

    TokenStream out;
    out.push(make_ident("const"));
    out.push(make_ident("_"));
    out.push(make_punct(':'));
    out.push(make_group(Delimiter::Parenthesis, {}));
    out.push(make_punct('='));
    out.push(make_group(Delimiter::Brace, std::move(body)));
    out.push(make_punct(';'));
    return out;
}

}  // namespace

// flags: bit 0 text runs, bit 1 the all-call-site shape; min_run: the
// shortest run taken as text.
extern "C" std::int32_t varnu_bench_expand(std::uint32_t flags, std::uint32_t min_run, const std::uint8_t* input,
                                           std::size_t input_len, VarnuBuffer* out) noexcept {
    return varnu_derive::answer(out, [&] {
        auto decoded = tokens::wire::decode(input, input_len);
        TokenStream tokens;
        if (auto* stream = std::get_if<TokenStream>(&decoded)) tokens = bench_output(*stream, flags & 2);
        return tokens::wire::encode(tokens, flags & 1, min_run);
    });
}
