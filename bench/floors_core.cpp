// The core alone, for bench/floors.sh, through its C interface as the bridge
// calls it:
//   floors_core replay INPUTS [rounds]   runs every derive input recorded by
//       the floors benchmark (`kind:u32 index:u32 len:u32 bytes`, repeated)
//       `rounds` times; callgrind counts inside replay_all
//   floors_core memory [fields]          the core's peak heap on one braced
//       struct of `fields` fields, each with a #[varnu(...)] attribute: for
//       the input side (decoding, parsing, the model) and for each whole
//       derive; prints bytes per field
#include <malloc.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/syntax/parse.h"
#include "platform/tokens/lexer.h"
#include "platform/tokens/wire.h"
#include "src/abi.h"
#include "src/internals/ast.h"
#include "src/internals/ctxt.h"

namespace {

// Live and peak bytes of operator new, by the allocator's own block sizes,
// counted in the memory mode only (the replay is counted by callgrind).
bool counting = false;
long long live_bytes = 0;
long long peak_bytes = 0;

}  // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    if (counting) {
        live_bytes += static_cast<long long>(malloc_usable_size(p));
        if (live_bytes > peak_bytes) peak_bytes = live_bytes;
    }
    return p;
}
void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    if (counting) live_bytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

struct Input {
    std::uint32_t kind;
    std::vector<std::uint8_t> bytes;
};

std::uint32_t u32_at(const std::vector<std::uint8_t>& data, std::size_t pos) {
    return std::uint32_t(data[pos]) | std::uint32_t(data[pos + 1]) << 8 | std::uint32_t(data[pos + 2]) << 16 |
           std::uint32_t(data[pos + 3]) << 24;
}

std::vector<Input> read_inputs(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<Input> inputs;
    std::size_t pos = 0;
    while (data.size() - pos >= 12) {
        const std::uint32_t kind = u32_at(data, pos);
        const std::uint32_t len = u32_at(data, pos + 8);
        pos += 12;
        if (data.size() - pos < len) break;
        inputs.push_back(
            Input{kind, std::vector<std::uint8_t>(data.begin() + long(pos), data.begin() + long(pos + len))});
        pos += len;
    }
    return inputs;
}

// Output bytes of one derive; exits on a panic answer.
std::size_t expand(std::uint32_t kind, const std::vector<std::uint8_t>& input) {
    VarnuBuffer out{};
    const std::int32_t status = varnu_derive_expand(kind, input.data(), input.size(), &out);
    if (status != VARNU_RESULT_TOKENS) {
        std::fprintf(stderr, "the core panicked: %.*s\n", int(out.len), reinterpret_cast<const char*>(out.data));
        std::exit(2);
    }
    const std::size_t len = out.len;
    varnu_derive_free(&out);
    return len;
}

}  // namespace

// The measured part; callgrind collects only inside it.
extern "C" __attribute__((noinline)) std::size_t replay_all(const std::vector<Input>* inputs, long rounds) {
    std::size_t output_bytes = 0;
    for (long r = 0; r < rounds; ++r) {
        for (const Input& input : *inputs) output_bytes += expand(input.kind, input.bytes);
    }
    return output_bytes;
}

namespace {

int replay(const char* path, long rounds) {
    const std::vector<Input> inputs = read_inputs(path);
    if (inputs.empty()) {
        std::fprintf(stderr, "no recorded inputs in %s\n", path);
        return 2;
    }
    const std::size_t output_bytes = replay_all(&inputs, rounds);
    std::printf("%zu derives, %ld rounds, %zu output bytes\n", inputs.size(), rounds, output_bytes);
    return 0;
}

// One braced struct whose every field carries an attribute, as the bridge
// would hand it over (every token its own span).
std::vector<std::uint8_t> attributed_struct(long fields) {
    std::string text = "#[varnu(rename_all = \"camelCase\")] pub struct Wide {";
    for (long f = 0; f < fields; ++f) {
        const std::string n = std::to_string(f);
        switch (f % 3) {
            case 0: text += "#[varnu(rename = \"f" + n + "\")] pub field_" + n + ": u64,"; break;
            case 1:
                text += "#[varnu(default, skip_serializing_if = \"Option::is_none\")] field_" + n + ": Option<String>,";
                break;
            default: text += "#[varnu(default)] pub field_" + n + ": Vec<u8>,"; break;
        }
    }
    text += "}";
    tokens::LexResult lexed = tokens::lex_numbered(text);
    if (const auto* error = std::get_if<tokens::SpannedError>(&lexed)) {
        std::fprintf(stderr, "does not lex: %s\n", error->message.c_str());
        std::exit(2);
    }
    const std::string wire = tokens::wire::encode(std::get<tokens::TokenStream>(lexed), false);
    return std::vector<std::uint8_t>(wire.begin(), wire.end());
}

// What a derive holds before it generates anything: the decoded tokens, the
// parsed item and the model built from it.
std::size_t input_side(const std::vector<std::uint8_t>& input) {
    using namespace varnu_derive;
    tokens::wire::DecodeResult decoded = tokens::wire::decode(input.data(), input.size());
    const auto* stream = std::get_if<tokens::TokenStream>(&decoded);
    if (stream == nullptr) std::exit(2);
    syntax::ParseResult<syntax::DefinitionNode> parsed = syntax::parse_definition(*stream);
    const auto* node = std::get_if<syntax::DefinitionNode>(&parsed);
    if (node == nullptr) std::exit(2);
    internals::Ctxt cx;
    std::optional<internals::ast::Container> model =
        internals::ast::Container::from_ast(cx, *node, internals::DeriveKind::Deserialize);
    const std::size_t errors = cx.check().size();
    if (!model || errors > 0) std::exit(2);
    return model->data.all_fields().size();
}

void print_peak(const char* what, long long peak, long fields) {
    std::printf("%s: peak %.1f MB over the input, %.0f bytes per attributed field\n", what, double(peak) / 1e6,
                double(peak) / double(fields));
}

int memory(long fields) {
    counting = true;
    const std::vector<std::uint8_t> input = attributed_struct(fields);
    long long before = live_bytes;
    peak_bytes = live_bytes;
    if (input_side(input) != std::size_t(fields)) return 2;
    print_peak("input side (decode, parse, model)", peak_bytes - before, fields);
    const char* const names[] = {"whole Serialize derive", "whole Deserialize derive"};
    for (std::uint32_t kind : {VARNU_DERIVE_SERIALIZE, VARNU_DERIVE_DESERIALIZE}) {
        before = live_bytes;
        peak_bytes = live_bytes;
        expand(kind, input);
        print_peak(names[kind], peak_bytes - before, fields);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "replay") == 0) return replay(argv[2], argc > 3 ? std::atol(argv[3]) : 1);
    if (argc >= 2 && std::strcmp(argv[1], "memory") == 0) return memory(argc > 2 ? std::atol(argv[2]) : 100000);
    std::fprintf(stderr, "usage: floors_core replay INPUTS [rounds] | floors_core memory [fields]\n");
    return 2;
}
