#include "platform/quote/template.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tokens/lexer.h"
#include "platform/tokens/print.h"

namespace {

// Tokens of Rust text, every one at `span`.
tokens::TokenStream code(std::string_view text, tokens::Span span = {}) {
    tokens::LexResult r = tokens::lex(text, span);
    if (const auto* e = std::get_if<tokens::SpannedError>(&r)) {
        ADD_FAILURE() << text << ": " << e->message;
        return {};
    }
    return std::get<tokens::TokenStream>(r);
}

std::string debug(const tokens::TokenStream& s) { return tokens::to_debug(s); }

tokens::Ident ident(const char* text, std::uint32_t span = 0) { return tokens::Ident{text, false, tokens::Span{span}}; }

TEST(TemplateTest, HolesBindOnlyTheIdentifierAfterTheMark) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // `fw`, `a` and `b` are single identifiers; the expectation is the
    // template with the values written in.
    const Case cases[] = {
        {"#fw::Serialize", "_varnu::Serialize"},
        {"#a::#b", "A::B"},
        {"#a::#b #a", "A::B A"},
        {"__v.#a", "__v.A"},
        {"#a.#b", "A.B"},
        {"&'__a #a", "&'__a A"},
        {"#a #b", "A B"},
        {"#a<#b>", "A<B>"},
        {"#a(#b)", "A(B)"},
        {"{#a}", "{A}"},
        {"#[inline] fn #a() {}", "#[inline] fn A() {}"},
        {"#![allow(x)] #a", "#![allow(x)] A"},
        {"macro_rules! m { ($e:expr) => { $e } } #a", "macro_rules! m { ($e:expr) => { $e } } A"},
    };
    for (const Case& c : cases) {
        const quote::Template t{c.text};
        const std::string text = c.text;
        const bool has_a = text.find("#a") != std::string::npos;
        const bool has_b = text.find("#b") != std::string::npos;
        const bool has_fw = text.find("#fw") != std::string::npos;
        tokens::TokenStream out;
        if (has_fw) {
            out = quote::code_template(t, {{"fw", ident("_varnu")}});
        } else if (has_a && has_b) {
            out = quote::code_template(t, {{"a", ident("A")}, {"b", ident("B")}});
        } else {
            out = quote::code_template(t, {{"a", ident("A")}});
        }
        EXPECT_EQ(debug(out), debug(code(c.expected))) << c.text;
    }
}

TEST(TemplateTest, PunctuationBeforeAHoleNeverGluesToTheValue) {
    static const quote::Template t{"&#expr &&#expr .#member ::#path"};
    const tokens::TokenStream out = quote::code_template(
        t, {{"expr", code("&self.x", tokens::Span{5})}, {"member", ident("y", 6)}, {"path", ident("p", 7)}});
    EXPECT_EQ(debug(out),
              "Punct(& Alone @0) Punct(& Alone @5) Ident(self @5) Punct(. Alone @5) Ident(x @5) "
              "Punct(& Joint @0) Punct(& Alone @0) Punct(& Alone @5) Ident(self @5) Punct(. Alone @5) Ident(x @5) "
              "Punct(. Alone @0) Ident(y @6) Punct(: Joint @0) Punct(: Alone @0) Ident(p @7)");
}

TEST(TemplateTest, OperatorsKeepTheSpacingOfTheTemplateText) {
    static const quote::Template t{"a::b -> c => d .. e >> f > > g $x 'de: 'a"};
    EXPECT_EQ(debug(quote::code_template(t, {})),
              "Ident(a @0) Punct(: Joint @0) Punct(: Alone @0) Ident(b @0) Punct(- Joint @0) Punct(> Alone @0) "
              "Ident(c @0) Punct(= Joint @0) Punct(> Alone @0) Ident(d @0) Punct(. Joint @0) Punct(. Alone @0) "
              "Ident(e @0) Punct(> Joint @0) Punct(> Alone @0) Ident(f @0) Punct(> Alone @0) Punct(> Alone @0) "
              "Ident(g @0) Punct($ Alone @0) Ident(x @0) Punct(' Joint @0) Ident(de @0) Punct(: Alone @0) "
              "Punct(' Joint @0) Ident(a @0)");
}

TEST(TemplateTest, ValueKindsEmitTheirLiterals) {
    static const quote::Template t{"#a #b #c #d #e #f #g #h #i #j #k"};
    const std::optional<tokens::Ident> absent;
    const std::optional<tokens::Ident> present = ident("some");
    const tokens::TokenStream out = quote::code_template(t, {{"a", std::uint32_t{0}},
                                                             {"b", std::size_t{3}},
                                                             {"c", quote::U64{7}},
                                                             {"d", quote::Unsuffixed{2}},
                                                             {"e", true},
                                                             {"f", false},
                                                             {"g", "unknown field `{}`"},
                                                             {"h", std::string("say \"hi\"\n")},
                                                             {"i", quote::ByteString{"al\tias\xff"}},
                                                             {"j", absent},
                                                             {"k", present}});
    EXPECT_EQ(debug(out), debug(code(R"(0u32 3usize 7u64 2 true false "unknown field `{}`" "say \"hi\"\n" )"
                                     R"(b"al\tias\xff" some)")));
}

TEST(TemplateTest, RepetitionForms) {
    const std::vector<tokens::Ident> three = {ident("x"), ident("y"), ident("z")};
    const std::vector<tokens::Ident> one = {ident("x")};
    const std::vector<tokens::Ident> none;
    struct Case {
        const char* text;
        const std::vector<tokens::Ident>* items;
        const char* expected;
    };
    const Case cases[] = {
        {"#(#v)*", &three, "x y z"},
        {"#(#v),*", &three, "x, y, z"},
        {"#(#v,)*", &three, "x, y, z,"},
        {"(#(#v,)*)", &three, "(x, y, z,)"},
        {"#(ref #v),*", &one, "ref x"},
        {"#(#v,)*", &one, "x,"},
        {"f(#(self.values.#v,)* __s)", &three, "f(self.values.x, self.values.y, self.values.z, __s)"},
        {"#(let _ = &__v.#v;)*", &three, "let _ = &__v.x; let _ = &__v.y; let _ = &__v.z;"},
        {"#(Some(#v) => {})*", &three, "Some(x) => {} Some(y) => {} Some(z) => {}"},
        {"(#(#v,)*)", &none, "()"},
        {"values: (#(#v),*)", &none, "values: ()"},
        {"a #(#v)* b", &none, "a b"},
    };
    for (const Case& c : cases) {
        const quote::Template t{c.text};
        EXPECT_EQ(debug(quote::code_template(t, {{"v", *c.items}})), debug(code(c.expected))) << c.text;
    }
}

TEST(TemplateTest, ListsZipInLockStepAndSingleValuesRepeat) {
    static const quote::Template t{"match __value { #(#index => _varnu::__private::Ok(#id_type::#name),)* _ => {} }"};
    const tokens::TokenStream out =
        quote::code_template(t, {{"index", std::vector<std::uint32_t>{0, 1}},
                                 {"id_type", ident("__Field")},
                                 {"name", std::vector<tokens::Ident>{ident("__field0"), ident("__field1")}}});
    EXPECT_EQ(debug(out), debug(code("match __value { 0u32 => _varnu::__private::Ok(__Field::__field0), "
                                     "1u32 => _varnu::__private::Ok(__Field::__field1), _ => {} }")));

    static const quote::Template struct_fields{"S { #(#members: #placeholders),* }"};
    const tokens::TokenStream fields = quote::code_template(
        struct_fields, {{"members", quote::list(std::vector<const char*>{"a", "b"})},
                        {"placeholders", std::vector<tokens::Ident>{ident("__v0"), ident("__v1")}}});
    EXPECT_EQ(debug(fields), debug(code(R"(S { "a": __v0, "b": __v1 })")));
}

TEST(TemplateTest, ListItemsMayBeWholeStreamsOrNothing) {
    static const quote::Template t{"#(#errors)* end"};
    const std::vector<tokens::TokenStream> errors = {code("compile_error! { \"a\" }", tokens::Span{3}),
                                                     tokens::TokenStream{},
                                                     code("compile_error! { \"b\" }", tokens::Span{4})};
    const tokens::TokenStream out = quote::code_template(t, {{"errors", errors}});
    tokens::TokenStream expected = code("compile_error! { \"a\" }", tokens::Span{3});
    expected.append(code("compile_error! { \"b\" }", tokens::Span{4}));
    expected.append(code("end"));
    EXPECT_EQ(debug(out), debug(expected));

    const std::vector<std::optional<tokens::Ident>> maybe = {ident("a"), std::nullopt, ident("c")};
    static const quote::Template with_commas{"[#(#m),*]"};
    EXPECT_EQ(debug(quote::code_template(with_commas, {{"m", maybe}})), debug(code("[a, , c]")));
}

TEST(TemplateTest, FixedTokensTakeTheGivenSpanAndValuesKeepTheirs) {
    static const quote::Template t{"_varnu::de::SeqAccess::next_element::<#field_ty>(&mut __seq)"};
    const tokens::Span field{42};
    const tokens::TokenStream field_ty = code("Vec<u8>", tokens::Span{9});
    const tokens::TokenStream out = quote::code_template_at(field, t, {{"field_ty", field_ty}});
    EXPECT_EQ(debug(out), debug(code("_varnu::de::SeqAccess::next_element::<", field)) + " " + debug(field_ty) + " " +
                              "Punct(> Alone @42) Group(Parenthesis @42 @42 @42 [Punct(& Alone @42) "
                              "Ident(mut @42) Ident(__seq @42)])");

    // Separators of a repetition are fixed tokens too.
    static const quote::Template list{"#(#v),*"};
    EXPECT_EQ(
        debug(quote::code_template_at(field, list, {{"v", std::vector<tokens::Ident>{ident("a", 1), ident("b", 2)}}})),
        "Ident(a @1) Punct(, Alone @42) Ident(b @2)");

    // At the call site, every fixed token is at span 0.
    static const quote::Template call_site{"{ x }"};
    EXPECT_EQ(debug(quote::code_template(call_site, {})), "Group(Brace @0 @0 @0 [Ident(x @0)])");
}

TEST(TemplateTest, ValuesAreSplicedUnchanged) {
    // An invisible group, raw identifiers and exact literal text all survive.
    tokens::TokenStream ty;
    ty.push(tokens::make_group(tokens::Delimiter::None, code("dyn A + B", tokens::Span{3}), tokens::Span{3}));
    static const quote::Template t{"&'__a #ty #raw #lit"};
    const tokens::TokenStream out = quote::code_template(t, {{"ty", ty},
                                                             {"raw", tokens::Ident{"type", true, tokens::Span{4}}},
                                                             {"lit", tokens::Literal{"0x1F_u8", tokens::Span{5}}}});
    EXPECT_EQ(debug(out),
              "Punct(& Alone @0) Punct(' Joint @0) Ident(__a @0) Group(None @3 @3 @3 [Ident(dyn @3) Ident(A @3) "
              "Punct(+ Alone @3) Ident(B @3)]) Ident(r#type @4) Literal(0x1F_u8 @5)");
}

TEST(TemplateTest, MisuseThrowsNamingTheProblem) {
    static const quote::Template two{"#a #b"};
    static const quote::Template rep{"#(#a #b),*"};
    static const quote::Template plain{"x"};
    const std::vector<tokens::Ident> two_items = {ident("p"), ident("q")};
    const std::vector<tokens::Ident> three_items = {ident("p"), ident("q"), ident("r")};
    const auto message_of = [](auto&& run) -> std::string {
        try {
            run();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "no exception";
    };
    EXPECT_EQ(message_of([&] { quote::code_template(two, {{"a", ident("x")}}); }), "code template: `#b` is not bound");
    EXPECT_EQ(message_of([&] {
                  quote::code_template(plain, {{"a", ident("x")}});
              }),
              "code template: `a` is bound but not used");
    EXPECT_EQ(message_of([&] {
                  quote::code_template(two, {{"a", ident("x")}, {"b", ident("y")}, {"a", ident("z")}});
              }),
              "code template: `a` is bound twice");
    EXPECT_EQ(message_of([&] {
                  quote::code_template(two, {{"a", two_items}, {"b", ident("y")}});
              }),
              "code template: the list `#a` is used outside a repetition");
    EXPECT_EQ(message_of([&] {
                  quote::code_template(rep, {{"a", ident("x")}, {"b", ident("y")}});
              }),
              "code template: a repetition uses no list");
    EXPECT_EQ(message_of([&] {
                  quote::code_template(rep, {{"a", two_items}, {"b", three_items}});
              }),
              "code template: the lists `#a` (2 items) and `#b` (3 items) repeat together but differ in length");
    EXPECT_EQ(message_of([] { quote::Template bad{"(]"}; }),
              "code template: the text does not lex: mismatched closing delimiter `]`, expected `)`");
    EXPECT_EQ(message_of([] { quote::Template bad{"#(#a)"}; }),
              "code template: a repetition `#(...)` must end in `*` or `,*`");
    EXPECT_EQ(message_of([] { quote::Template bad{"#(#(#a)*)*"}; }),
              "code template: nested repetitions are not supported");
}

TEST(TemplateTest, BindingsMayBeBuiltAtRunTime) {
    static const quote::Template t{"#a + #b"};
    std::vector<quote::Binding> bindings;
    bindings.emplace_back("a", ident("x", 1));
    bindings.emplace_back("b", quote::Unsuffixed{1});
    EXPECT_EQ(debug(quote::code_template(t, bindings)), "Ident(x @1) Punct(+ Alone @0) Literal(1 @0)");
    EXPECT_EQ(debug(quote::code_template_at(tokens::Span{8}, t, bindings)),
              "Ident(x @1) Punct(+ Alone @8) Literal(1 @0)");
}

TEST(ComposeIdentTest, FormatsPiecesAtTheCallSite) {
    EXPECT_EQ(quote::compose_ident("__field{}", 0), (tokens::Ident{"__field0", false, {}}));
    EXPECT_EQ(quote::compose_ident("__field{}", std::size_t{12}).text, "__field12");
    EXPECT_EQ(quote::compose_ident("__v{}", 3u).text, "__v3");
    EXPECT_EQ(quote::compose_ident("_"), (tokens::Ident{"_", false, {}}));
    EXPECT_EQ(quote::compose_ident("{}_{}", "a", ident("b", 5)).text, "a_b");
    EXPECT_EQ(quote::compose_ident("r#{}", "type"), (tokens::Ident{"type", true, {}}));
    EXPECT_EQ(quote::compose_ident("__{}_seed", tokens::Ident{"type", true, tokens::Span{5}}),
              (tokens::Ident{"__type_seed", false, {}}));
    EXPECT_THROW(quote::compose_ident("__field{}"), std::runtime_error);
    EXPECT_THROW(quote::compose_ident("__field", 1), std::runtime_error);
}

}  // namespace
