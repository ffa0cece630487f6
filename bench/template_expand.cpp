// Template expansion benchmark: expands a template shaped like a generated
// `serialize` body for a braced struct of 12 fields, many times. Run it with
// bench/template_expand.sh, which counts its instructions with callgrind.
//   template_expand [expansions]
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/quote/template.h"
#include "platform/tokens/lexer.h"

namespace {
// Counts calls, not bytes, and is not lowered by a delete, so only the difference between two
// readings is of use.
long allocations = 0;
}  // namespace

// Counts every allocation, to print allocations per expansion.
void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would be taken for a failure here, so a request for zero
    // bytes asks for one.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// The memory comes from malloc in the operator new above, so both forms of delete must hand it to
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Gives every token of the text the same span. A text that does not lex ends the program, which
// lets the member initializers of Input use the result directly.
tokens::TokenStream code(std::string_view text, std::uint32_t span) {
    tokens::LexResult lexed = tokens::lex(text, tokens::Span{span});
    if (const auto* error = std::get_if<tokens::SpannedError>(&lexed)) {
        std::fprintf(stderr, "does not lex: %s\n", error->message.c_str());
        std::exit(2);
    }
    return std::get<tokens::TokenStream>(std::move(lexed));
}

// The values bound to the template's placeholders. `keys`, `members` and `field_tys` run in
// parallel: index i describes the same field in each, so they must keep equal lengths for the
// repetition to go through them together.
struct Input {
    tokens::Ident ident{"Item", false, tokens::Span{1}};
    tokens::TokenStream impl_generics = code("<'a, T: _varnu::Serialize>", 2);
    tokens::TokenStream ty_generics = code("<'a, T>", 3);
    tokens::TokenStream where_clause = code("where T: Clone + 'a", 4);
    std::string name = "Item";
    std::vector<std::string> keys;
    std::vector<tokens::Ident> members;
    std::vector<tokens::TokenStream> field_tys;
    std::size_t len = 0;

    Input() {
        for (int i = 0; i < 12; ++i) {
            keys.push_back("field_" + std::to_string(i));
            // Each field has its own span handles: members take 10 to 21 and types 30 to 41, clear
            // of the 1 to 4 used above. More than 20 fields would make the two ranges overlap.
            members.push_back(tokens::Ident{"field_" + std::to_string(i), false, tokens::Span{10u + i}});
            field_tys.push_back(code("Option<Vec<(u32, &'a str)>>", 30u + i));
        }
        // Read after the loop, so it is 12 and agrees with the number of repeated field
        // statements.
        len = keys.size();
    }
};

// The template is a function-local static: the first call builds it and later calls return the
// same object. The part between `#(` and `)*` is written out once per field, with `#field_ty`,
// `#key` and `#member` taken from the lists.
const quote::Template& serialize_body() {
    static const quote::Template t{R"(
        #[automatically_derived]
        impl #impl_generics _varnu::Serialize for #ident #ty_generics #where_clause {
            fn serialize<__S>(&self, __serializer: __S) -> _varnu::__private::Result<__S::Ok, __S::Error>
            where
                __S: _varnu::Serializer,
            {
                let mut __varnu_state = _varnu::Serializer::serialize_struct(__serializer, #name, false as usize + #len)?;
                #(
                    _varnu::ser::SerializeStruct::serialize_field::<#field_ty>(&mut __varnu_state, #key, &self.#member)?;
                )*
                _varnu::ser::SerializeStruct::end(__varnu_state)
            }
        }
    )"};
    return t;
}

// Adds up the output sizes, which gives each expansion a visible use and lets main print the
// average number of top-level trees.
std::size_t checksum = 0;

}  // namespace

// The measured part; callgrind collects only inside it.
extern "C" __attribute__((noinline)) void bench_expand(const Input* input, long expansions) {
    const quote::Template& t = serialize_body();
    for (long i = 0; i < expansions; ++i) {
        // The names must match the placeholders in serialize_body. The binding list is built anew
        // on each pass, so its cost is part of what is measured.
        tokens::TokenStream out = quote::code_template(t, {{"impl_generics", input->impl_generics},
                                                           {"ident", input->ident},
                                                           {"ty_generics", input->ty_generics},
                                                           {"where_clause", input->where_clause},
                                                           {"name", input->name},
                                                           {"len", input->len},
                                                           {"field_ty", input->field_tys},
                                                           {"key", input->keys},
                                                           {"member", input->members}});
        checksum += out.size();
    }
}

int main(int argc, char** argv) {
    const long expansions = argc > 1 ? std::atol(argv[1]) : 10000;
    const Input input;
    serialize_body();  // lexed once, outside the measured part
    // Read after the input and the template are built, so their allocations are left out. If the
    // count then grows by 500000 over 10000 expansions, 50.0 is printed.
    const long allocations_before = allocations;
    bench_expand(&input, expansions);
    std::printf("%ld expansions, %zu top-level trees and %.1f allocations each\n", expansions,
                checksum / std::size_t(expansions), double(allocations - allocations_before) / double(expansions));
    return 0;
}
