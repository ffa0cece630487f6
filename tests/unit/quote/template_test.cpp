/*
 * Exercises quote::Template, which turns Rust text with `#name` holes and `#(...)*` repetitions
 * into a token stream once values are bound to the names. Most tests expand a template with
 * code_template, or with code_template_at for a chosen span, and compare the debug dump with a
 * written-out one or with the dump of lexed text from code(). Later tests look at ownership: copy
 * counts, output sizes seen by an emitter and buffer addresses tell whether a bound value was
 * referred to, moved or copied. Misuse is checked through the exact message of the thrown
 * runtime_error.
 */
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
    // A lex error is recorded as a test failure naming the text, and the empty stream returned
    // lets the rest of the test run.
    tokens::LexResult r = tokens::lex(text, span);
    if (const auto* e = std::get_if<tokens::SpannedError>(&r)) {
        ADD_FAILURE() << text << ": " << e->message;
        return {};
    }
    return std::get<tokens::TokenStream>(r);
}

// The dump spells out each punctuation's spacing and each token's span, as in `Punct(: Joint @0)`,
// so comparing two dumps checks those along with the text.
std::string debug(const tokens::TokenStream& s) { return tokens::to_debug(s); }

// Never raw; tests that need a raw identifier build tokens::Ident themselves. The default span 0
// is that of the call site.
tokens::Ident ident(const char* text, std::uint32_t span = 0) { return tokens::Ident{text, false, tokens::Span{span}}; }

// The message of the runtime_error that `run` throws.
template <class Run>
std::string message_of(Run&& run) {
    // Returning a fixed text when nothing is thrown makes the comparison in the caller fail
    // readably. An exception of another type is not caught here.
    try {
        run();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no exception";
}

// A `#` opens a hole only when an identifier follows, so `#[inline]` and `#![allow(x)]` come out
// as written, and so does `$e` in macro_rules. The hole ends with that identifier: in
// `#fw::Serialize` the name is `fw`, and `::Serialize` stays fixed text.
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
        // The bindings have to fit each template exactly, because a name that is bound but not
        // used throws. Hence the search for the holes before choosing what to bind.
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
    // The `&` before `#expr` is Alone although the value itself begins with `&`; Joint would make
    // the two read as one `&&`. In `&&#expr` the first is Joint to the second, which is again
    // Alone, and `::#path` follows the same pattern. Spans show the origin: 0 for template text, 5
    // to 7 for values.
    EXPECT_EQ(debug(out),
              "Punct(& Alone @0) Punct(& Alone @5) Ident(self @5) Punct(. Alone @5) Ident(x @5) "
              "Punct(& Joint @0) Punct(& Alone @0) Punct(& Alone @5) Ident(self @5) Punct(. Alone @5) Ident(x @5) "
              "Punct(. Alone @0) Ident(y @6) Punct(: Joint @0) Punct(: Alone @0) Ident(p @7)");
}

TEST(TemplateTest, OperatorsKeepTheSpacingOfTheTemplateText) {
    static const quote::Template t{"a::b -> c => d .. e >> f > > g $x 'de: 'a"};
    // `>>` gives Joint then Alone, while `> >` gives Alone twice, so a space in the template text
    // matters. The quote of a lifetime is Joint to its name. With no holes in the text, an empty
    // binding list is accepted.
    EXPECT_EQ(debug(quote::code_template(t, {})),
              "Ident(a @0) Punct(: Joint @0) Punct(: Alone @0) Ident(b @0) Punct(- Joint @0) Punct(> Alone @0) "
              "Ident(c @0) Punct(= Joint @0) Punct(> Alone @0) Ident(d @0) Punct(. Joint @0) Punct(. Alone @0) "
              "Ident(e @0) Punct(> Joint @0) Punct(> Alone @0) Ident(f @0) Punct(> Alone @0) Punct(> Alone @0) "
              "Ident(g @0) Punct($ Alone @0) Ident(x @0) Punct(' Joint @0) Ident(de @0) Punct(: Alone @0) "
              "Punct(' Joint @0) Ident(a @0)");
}

TEST(TemplateTest, ValueKindsEmitTheirLiterals) {
    static const quote::Template t{"#a #b #c #d #e #f #g #h #i #j #k"};
    // An empty optional emits nothing, so `#j` leaves no token and the expected text goes straight
    // from the byte string to `some`.
    const std::optional<tokens::Ident> absent;
    const std::optional<tokens::Ident> present = ident("some");
    // The C++ type picks the literal: a uint32_t of 0 becomes `0u32`, a size_t of 3 becomes
    // `3usize`, U64 gives `7u64`, and Unsuffixed gives a bare `2`. Strings are escaped again on
    // output, so the tab and the 0xff byte in the ByteString appear as `\t` and `\xff`.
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

// The place of the comma decides its use: `#(#v),*` writes it between items, giving `x, y, z`,
// while `#(#v,)*` makes it part of the body, giving `x, y, z,`. An empty list produces neither
// body nor separator, and the surrounding tokens remain.
TEST(TemplateTest, RepetitionForms) {
    const std::vector<tokens::Ident> three = {ident("x"), ident("y"), ident("z")};
    const std::vector<tokens::Ident> one = {ident("x")};
    const std::vector<tokens::Ident> none;
    struct Case {
        const char* text;
        // Points at one of the vectors above, which therefore have to outlive the table.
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
    // `index` and `name` advance together, one item a round, while the single value `id_type` is
    // written again in each round: round 0 gives `0u32 => ...(__Field::__field0),`. The comma sits
    // inside the repetition, so it also follows the last arm, before `_ => {}`.
    static const quote::Template t{"match __value { #(#index => _varnu::__private::Ok(#id_type::#name),)* _ => {} }"};
    const tokens::TokenStream out =
        quote::code_template(t, {{"index", std::vector<std::uint32_t>{0, 1}},
                                 {"id_type", ident("__Field")},
                                 {"name", std::vector<tokens::Ident>{ident("__field0"), ident("__field1")}}});
    EXPECT_EQ(debug(out), debug(code("match __value { 0u32 => _varnu::__private::Ok(__Field::__field0), "
                                     "1u32 => _varnu::__private::Ok(__Field::__field1), _ => {} }")));

    static const quote::Template struct_fields{"S { #(#members: #placeholders),* }"};
    // quote::list turns a vector of strings into a list binding whose items are string literals,
    // hence `"a": __v0` with quotes.
    const tokens::TokenStream fields = quote::code_template(
        struct_fields, {{"members", quote::list(std::vector<const char*>{"a", "b"})},
                        {"placeholders", std::vector<tokens::Ident>{ident("__v0"), ident("__v1")}}});
    EXPECT_EQ(debug(fields), debug(code(R"(S { "a": __v0, "b": __v1 })")));
}

TEST(TemplateTest, ListItemsMayBeWholeStreamsOrNothing) {
    static const quote::Template t{"#(#errors)* end"};
    // The middle item is an empty stream. It still counts as an item, but as this repetition has
    // no separator it leaves no trace in the output.
    const std::vector<tokens::TokenStream> errors = {code("compile_error! { \"a\" }", tokens::Span{3}),
                                                     tokens::TokenStream{},
                                                     code("compile_error! { \"b\" }", tokens::Span{4})};
    const tokens::TokenStream out = quote::code_template(t, {{"errors", errors}});
    tokens::TokenStream expected = code("compile_error! { \"a\" }", tokens::Span{3});
    expected.append(code("compile_error! { \"b\" }", tokens::Span{4}));
    expected.append(code("end"));
    EXPECT_EQ(debug(out), debug(expected));

    // Separators are written between rounds whether or not a round produced tokens, so the empty
    // middle item still leaves its comma: `[a, , c]`.
    const std::vector<std::optional<tokens::Ident>> maybe = {ident("a"), std::nullopt, ident("c")};
    static const quote::Template with_commas{"[#(#m),*]"};
    EXPECT_EQ(debug(quote::code_template(with_commas, {{"m", maybe}})), debug(code("[a, , c]")));
}

TEST(TemplateTest, FixedTokensTakeTheGivenSpanAndValuesKeepTheirs) {
    static const quote::Template t{"_varnu::de::SeqAccess::next_element::<#field_ty>(&mut __seq)"};
    const tokens::Span field{42};
    const tokens::TokenStream field_ty = code("Vec<u8>", tokens::Span{9});
    const tokens::TokenStream out = quote::code_template_at(field, t, {{"field_ty", field_ty}});
    // The expectation is joined from three pieces because the spans differ: template text before
    // the hole at 42, the value `Vec<u8>` still at its own 9, then the rest at 42. For the group,
    // both delimiters take the span as well as the group itself.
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
    // The undelimited group keeps `dyn A + B` together as one operand after `&'__a`; flattened
    // into the output, the `+` would no longer belong to the type alone.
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
    // These three templates are valid in themselves; the errors that use them come from the
    // bindings given at expansion.
    static const quote::Template two{"#a #b"};
    static const quote::Template rep{"#(#a #b),*"};
    static const quote::Template plain{"x"};
    const std::vector<tokens::Ident> two_items = {ident("p"), ident("q")};
    const std::vector<tokens::Ident> three_items = {ident("p"), ident("q"), ident("r")};
    // Names are checked both ways: a hole without a binding fails here, and a binding without a
    // hole fails next.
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
                  // Both names are bound, but to single values, so nothing says how many rounds to
                  // run.
                  quote::code_template(rep, {{"a", ident("x")}, {"b", ident("y")}});
              }),
              "code template: a repetition uses no list");
    EXPECT_EQ(message_of([&] {
                  // Lists in one repetition must have equal lengths; a longer one is not cut to
                  // the shorter. The message reports both lengths, here 2 and 3.
                  quote::code_template(rep, {{"a", two_items}, {"b", three_items}});
              }),
              "code template: the lists `#a` (2 items) and `#b` (3 items) repeat together but differ in length");
    // This case and the two after it throw from the Template constructor, before bindings come
    // into play.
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
    // Only the `+` moves to span 8. The literal made from Unsuffixed is a value, not template
    // text, and stays at 0, just as `x` stays at 1.
    EXPECT_EQ(debug(quote::code_template_at(tokens::Span{8}, t, bindings)),
              "Ident(x @1) Punct(+ Alone @8) Literal(1 @0)");
}

// An emitter that counts its copies and records, for each time it emits,
// how many trees the stream it writes into already holds.
struct Counted {
    // A pointer, so that copies of a Counted all add to the same counter, owned by the test.
    int* copies;
    std::vector<std::size_t>* emitted_into;

    Counted(int* c, std::vector<std::size_t>* e) : copies(c), emitted_into(e) {}
    Counted(const Counted& other) : copies(other.copies), emitted_into(other.emitted_into) { ++*copies; }
    // Moves are left uncounted on purpose of the count: it then measures copies alone.
    Counted(Counted&&) = default;
};

void emit_tokens(const Counted& counted, tokens::TokenStream& out) {
    // The size is taken before the push, so it counts the tokens that precede this one and not the
    // token itself.
    counted.emitted_into->push_back(out.size());
    out.push(tokens::Ident{"counted", false, {}});
}

TEST(TemplateTest, AnLvalueIsReferredToAndWrittenStraightIntoTheOutput) {
    int copies = 0;
    std::vector<std::size_t> emitted_into;
    const Counted value(&copies, &emitted_into);

    // Each splice writes into the output itself, after the tokens before it.
    static const quote::Template twice{"a b #x c #x"};
    EXPECT_EQ(debug(quote::code_template(twice, {{"x", value}})), debug(code("a b counted c counted")));
    EXPECT_EQ(copies, 0);
    // `a b` makes 2 trees before the first splice; that splice and `c` bring the output to 4
    // before the second. Had the value gone through a separate stream, the sizes would be 0.
    EXPECT_EQ(emitted_into, (std::vector<std::size_t>{2, 4}));

    // A single value repeated in a repetition, and the items of a list.
    emitted_into.clear();
    static const quote::Template repeated{"#(#v #x),*"};
    EXPECT_EQ(debug(quote::code_template(repeated,
                                         {{"v", std::vector<tokens::Ident>{ident("p"), ident("q")}}, {"x", value}})),
              debug(code("p counted, q counted")));
    EXPECT_EQ(copies, 0);
    // The first round has written `p`, so 1. By the second splice the output holds `p counted ,
    // q`, so 4.
    EXPECT_EQ(emitted_into, (std::vector<std::size_t>{1, 4}));

    emitted_into.clear();
    const std::vector<Counted> items(3, value);
    // Filling the vector copied `value` three times, so the counter starts again from 0 to measure
    // the expansion alone.
    copies = 0;
    static const quote::Template list{"[#(#items),*]"};
    EXPECT_EQ(debug(quote::code_template(list, {{"items", items}})), debug(code("[counted, counted, counted]")));
    EXPECT_EQ(copies, 0);
    // Each item adds its own token and a comma before the next one, so the sizes go up by 2. They
    // start at 0 because the bracket group has its own stream.
    EXPECT_EQ(emitted_into, (std::vector<std::size_t>{0, 2, 4}));  // inside the brackets

    // A binding that a misused call never reaches emits nothing.
    emitted_into.clear();
    // `y` has no hole in the template. The binding check comes before anything is written, so not
    // even the valid `x` has been emitted when the exception is thrown.
    EXPECT_THROW(quote::code_template(twice, {{"x", value}, {"y", value}}), std::runtime_error);
    EXPECT_TRUE(emitted_into.empty());
}

TEST(TemplateTest, ATemporaryIsTurnedIntoTokensOnceWithoutACopy) {
    int copies = 0;
    std::vector<std::size_t> emitted_into;
    static const quote::Template twice{"a #x #x"};
    // The temporary emits once into a stream held by the binding, which is empty at that point,
    // hence the single 0. Both splices then use those stored tokens, and the Counted object itself
    // is never copied.
    EXPECT_EQ(debug(quote::code_template(twice, {{"x", Counted(&copies, &emitted_into)}})),
              debug(code("a counted counted")));
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(emitted_into, (std::vector<std::size_t>{0}));  // once, into the binding's own tokens
}

// An emitter that can give its tokens away: a temporary emits through the
// rvalue overload.
struct Donor {};

// The two overloads write different words, so the output shows which one ran: an lvalue, const
// here, takes this one and a temporary takes the next.
void emit_tokens(const Donor&, tokens::TokenStream& out) { out.push(tokens::Ident{"copied", false, {}}); }
void emit_tokens(Donor&&, tokens::TokenStream& out) { out.push(tokens::Ident{"moved", false, {}}); }

TEST(TemplateTest, ATemporaryEmitterGivesItsTokensAway) {
    static const quote::Template t{"#x #(#items)*"};
    const Donor kept;
    const std::vector<Donor> kept_items(2);
    // Being a temporary applies to the items of a vector too: one `moved` from `x` and two from
    // the list. With the named objects below, the three are `copied`.
    EXPECT_EQ(debug(quote::code_template(t, {{"x", Donor{}}, {"items", std::vector<Donor>(2)}})),
              debug(code("moved moved moved")));
    EXPECT_EQ(debug(quote::code_template(t, {{"x", kept}, {"items", kept_items}})),
              debug(code("copied copied copied")));
}

// The address of the tokens inside the first tree, a group: the same
// address after an expansion means the tokens were moved, not copied.
const tokens::TokenTree* inner_tokens(const tokens::TokenStream& stream, std::size_t at = 0) {
    // The chosen tree must be a group, since group() is dereferenced. A moved buffer keeps its
    // address, while a copy has a buffer of its own.
    return stream.trees.at(at).group()->stream.trees.data();
}

TEST(TemplateTest, OwnedTokensSplicedOnceAreMovedIntoTheOutput) {
    static const quote::Template once{"fn f() #body"};
    tokens::TokenStream body = code("{ let x = 1; x }", tokens::Span{3});
    // The copy for comparison and the address are both taken before `body` is moved from.
    const tokens::TokenStream expected = body;
    const tokens::TokenTree* tokens_of_body = inner_tokens(body);
    const tokens::TokenStream out = quote::code_template(once, {{"body", std::move(body)}});
    EXPECT_EQ(debug(out), "Ident(fn @0) Ident(f @0) Group(Parenthesis @0 @0 @0 []) " + debug(expected));
    // Index 3 is the body: the trees before it are `fn`, `f` and the empty parentheses.
    EXPECT_EQ(inner_tokens(out, 3), tokens_of_body);

    // The items of a list spliced once in its repetition.
    std::vector<tokens::TokenStream> arms = {code("(a)", tokens::Span{4}), code("(b)", tokens::Span{5})};
    const tokens::TokenTree* first_arm = inner_tokens(arms[0]);
    const tokens::TokenTree* second_arm = inner_tokens(arms[1]);
    static const quote::Template list{"#(#arm)*"};
    // The hole occurs once in the template, so each item is used in just one round and can give up
    // its tokens, although the repetition runs twice.
    const tokens::TokenStream arms_out = quote::code_template(list, {{"arm", std::move(arms)}});
    EXPECT_EQ(debug(arms_out), debug(code("(a)", tokens::Span{4})) + " " + debug(code("(b)", tokens::Span{5})));
    EXPECT_EQ(inner_tokens(arms_out, 0), first_arm);
    EXPECT_EQ(inner_tokens(arms_out, 1), second_arm);

    // Spliced twice, or repeated as a single value, the tokens are copied:
    // every use sees them whole.
    static const quote::Template twice{"#body #body"};
    EXPECT_EQ(debug(quote::code_template(twice, {{"body", code("{ x }")}})), debug(code("{ x } { x }")));
    // `#body` is written once in the text but used in both rounds, so moving it in the first round
    // would leave nothing for the second.
    static const quote::Template repeated{"#(#v #body)*"};
    EXPECT_EQ(debug(quote::code_template(
                  repeated, {{"v", std::vector<tokens::Ident>{ident("p"), ident("q")}}, {"body", code("{ x }")}})),
              debug(code("p { x } q { x }")));
}

TEST(TemplateTest, ABracedListKeptPastItsCallCannotBeExpandedTwice) {
    static const quote::Template once{"#body"};
    const std::initializer_list<quote::Binding> kept = {{"body", code("{ x }")}};
    // The first expansion moves the tokens out of the binding, since `#body` is spliced once from
    // a braced list. The list outlives the call, so a second use has to be detected: it throws
    // instead of writing an empty body.
    EXPECT_EQ(debug(quote::code_template(once, kept)), debug(code("{ x }")));
    EXPECT_EQ(message_of([&] { quote::code_template(once, kept); }),
              "code template: `body` is bound to a temporary that an earlier expansion used up");
}

TEST(TemplateTest, BindingsBuiltAheadOwnTheirTemporariesAndReferToLvalues) {
    // Declared outside the block below because its binding only refers to it, so it must live
    // until the expansions.
    tokens::Ident referred = ident("before", 9);
    std::vector<quote::Binding> bindings;  // grows one by one: the bindings move as it does
    {
        // Names and values here die before the expansions below.
        const std::vector<std::string> names = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
        bindings.emplace_back(names[0], code("x + y", tokens::Span{1}));
        bindings.emplace_back(names[1], ident("b", 2));
        bindings.emplace_back(names[2], std::vector<tokens::Ident>{ident("c0", 3), ident("c1", 3)});
        bindings.emplace_back(names[3], std::string("a string long enough to be on the heap"));
        bindings.emplace_back(names[4], quote::list(std::vector<std::string>{"p", "q"}));
        bindings.emplace_back(names[5], std::optional<tokens::Ident>(ident("f", 6)));
        bindings.emplace_back(names[6], std::uint32_t{7});
        bindings.emplace_back(names[7], std::vector<tokens::TokenStream>{code("h0"), code("h1")});
        bindings.emplace_back(names[8], referred);
        // Both the name and the value are temporaries here. The empty optional writes nothing, so
        // the expected dump ends with the token for `#i`, yet `j` still counts as bound and used.
        bindings.emplace_back(std::string("j") + "", std::optional<tokens::Ident>());
    }
    // `c`, `e` and `h` have two items each and advance together: the first round gives `c0 "p"
    // h0`, the second `c1 "q" h1`, with a comma between.
    static const quote::Template with_lists{"#a #b [#(#c #e #h),*] #d #f #g #i #j"};
    referred.text = "after";  // an lvalue is referred to, so the change shows
    const std::string expected =
        debug(code("x + y", tokens::Span{1})) + " " + debug(code("b", tokens::Span{2})) +
        " Group(Bracket @0 @0 @0 [Ident(c0 @3) Literal(\"p\" @0) Ident(h0 @0) Punct(, Alone @0) Ident(c1 @3) "
        "Literal(\"q\" @0) Ident(h1 @0)]) Literal(\"a string long enough to be on the heap\" @0) Ident(f @6) "
        "Literal(7u32 @0) Ident(after @9)";
    EXPECT_EQ(debug(quote::code_template(with_lists, bindings)), expected);
    // A vector of bindings is never used up: the second expansion is the same.
    EXPECT_EQ(debug(quote::code_template(with_lists, bindings)), expected);
}

TEST(TemplateTest, ManyNamesInAnyOrder) {
    // More names than the slot table keeps on the stack, bound in reverse.
    std::string text;
    std::vector<quote::Binding> bindings;
    std::string expected;
    for (int i = 0; i < 40; ++i) {
        // The trailing space is only there to separate the holes, while the dump puts its spaces
        // between tokens; so `expected` skips the space before the first entry.
        text += "#n" + std::to_string(i) + " ";
        expected += (i ? " " : "") + debug(code("v" + std::to_string(i)));
    }
    for (int i = 39; i >= 0; --i)
        bindings.emplace_back("n" + std::to_string(i), ident(("v" + std::to_string(i)).c_str()));
    const quote::Template t{text};
    EXPECT_EQ(debug(quote::code_template(t, bindings)), expected);

    // Bindings were added from n39 down to n0, so the last one is the one for the first hole in
    // the text.
    bindings.pop_back();  // n0
    EXPECT_EQ(message_of([&] { quote::code_template(t, bindings); }), "code template: `#n0` is not bound");
}

TEST(ComposeIdentTest, FormatsPiecesAtTheCallSite) {
    // Each `{}` takes the next piece. Numbers are written without a type suffix, unlike the
    // literals a template makes: a size_t of 12 gives `__field12`.
    EXPECT_EQ(quote::compose_ident("__field{}", 0), (tokens::Ident{"__field0", false, {}}));
    EXPECT_EQ(quote::compose_ident("__field{}", std::size_t{12}).text, "__field12");
    EXPECT_EQ(quote::compose_ident("__v{}", 3u).text, "__v3");
    EXPECT_EQ(quote::compose_ident("_"), (tokens::Ident{"_", false, {}}));
    EXPECT_EQ(quote::compose_ident("{}_{}", "a", ident("b", 5)).text, "a_b");
    // An `r#` at the start of the format sets the raw flag and is left out of the text, which is
    // just `type`.
    EXPECT_EQ(quote::compose_ident("r#{}", "type"), (tokens::Ident{"type", true, {}}));
    // A raw identifier used as a piece contributes its text without `r#`, and neither its raw flag
    // nor its span 5 carries over to the result.
    EXPECT_EQ(quote::compose_ident("__{}_seed", tokens::Ident{"type", true, tokens::Span{5}}),
              (tokens::Ident{"__type_seed", false, {}}));
    // The number of pieces must match the number of `{}`: too few throws here, and too many throws
    // on the next line.
    EXPECT_THROW(quote::compose_ident("__field{}"), std::runtime_error);
    EXPECT_THROW(quote::compose_ident("__field", 1), std::runtime_error);
}

}  // namespace
