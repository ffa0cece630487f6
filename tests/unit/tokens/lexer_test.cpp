/*
 * Checks that source text becomes the right tokens, or a single error value with a message and a
 * position. Token kinds and spacing are compared through a compact text form, positions through
 * the debug form. Other tests send tokens through the printer and lex the result again, so printer
 * and lexer are held to agree with each other. The last ones push depth, size and random bytes to
 * show that lexing ends with a result in such cases too. Inputs are lexed either with one fixed
 * span for all tokens or with numbered spans that tell where a token starts.
 */
#include "platform/tokens/lexer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tokens/print.h"
#include "tests/unit/tokens/token_shape.h"

namespace {

using token_shape::shape;

// Lexes text that is expected to be valid. A failure is recorded with ADD_FAILURE because the
// ASSERT macros return without a value and cannot be used in a function that returns one. The
// caller then gets an empty stream and its own comparison fails as well.
tokens::TokenStream lexed(std::string_view text) {
    tokens::LexResult r = tokens::lex(text, tokens::Span{});
    if (const auto* e = std::get_if<tokens::SpannedError>(&r)) {
        ADD_FAILURE() << "lexing " << text << " failed: " << e->message;
        return {};
    }
    return std::get<tokens::TokenStream>(r);
}

struct ShapeCase {
    const char* source;
    const char* expected;
};

// A dot after digits belongs to the number only if no second dot and no identifier follows. So
// `1.` is one literal, `1..2` is 1, two dots and 2, and `1.foo` is 1, a dot and foo. In `x.0.1`
// the lexer yields the literal 0.1, and taking it apart into two tuple indices is left to whoever
// reads the tokens.
TEST(LexerTest, TokenKindsAndSpacing) {
    // A quote that starts a lifetime is a joint punctuation followed by an identifier. In the
    // whitespace case the literal is split before the d, because a C++ `\x` escape takes in all
    // hex digits that follow and would swallow it.
    const ShapeCase cases[] = {
        // identifiers, keywords, `_`, raw identifiers, Unicode
        {"foo _ _x self crate try", "I(foo) I(_) I(_x) I(self) I(crate) I(try)"},
        {"r#type r#try", "I(r#type) I(r#try)"},
        {"héllo ñ über_2 東京", "I(héllo) I(ñ) I(über_2) I(東京)"},
        // lifetimes against character literals
        {"'a 'static '__a 'r#fn", "P('~) I(a) P('~) I(static) P('~) I(__a) P('~) I(r#fn)"},
        {"'a' 'ab 'x'u8 '\\'' '\\u{1F600}' '東'", "L('a') P('~) I(ab) L('x'u8) L('\\'') L('\\u{1F600}') L('東')"},
        {"&'a T", "P(&) P('~) I(a) I(T)"},
        // strings of every kind
        {R"("a\n\"b" "" "x"suffix)", R"(L("a\n\"b") L("") L("x"suffix))"},
        {R"##(r"raw" r#"has "quote""# r##"two"##)##", R"##(L(r"raw") L(r#"has "quote""#) L(r##"two"##))##"},
        {R"(b"bytes\x00" br"raw" br#"x"# b'a' b'\n')", R"(L(b"bytes\x00") L(br"raw") L(br#"x"#) L(b'a') L(b'\n'))"},
        {R"(c"cstr" cr"raw" cr#"x"#)", R"(L(c"cstr") L(cr"raw") L(cr#"x"#))"},
        {"b c r br cr", "I(b) I(c) I(r) I(br) I(cr)"},
        // numbers and the tuple-index subtleties
        {"0 42u32 1_000 0xFF_u8 0o17 0b1010i64 5usize",
         "L(0) L(42u32) L(1_000) L(0xFF_u8) L(0o17) L(0b1010i64) L(5usize)"},
        {"1.0 1.5e10 2.0f32 1e5 1E-3 3.0e+2_f64 1f32",
         "L(1.0) L(1.5e10) L(2.0f32) L(1e5) L(1E-3) L(3.0e+2_f64) L(1f32)"},
        {"1. 1..2 1.foo 1._x 1.e5", "L(1.) L(1) P(.~) P(.) L(2) L(1) P(.) I(foo) L(1) P(.) I(_x) L(1) P(.) I(e5)"},
        {"x.0.1 x.0 .5", "I(x) P(.) L(0.1) I(x) P(.) L(0) P(.) L(5)"},
        {"0x1e5", "L(0x1e5)"},
        // punctuation runs: joint inside, alone at the end
        {":: -> => .. ..= ... >> >>= <<= != && || ::<",
         "P(:~) P(:) P(-~) P(>) P(=~) P(>) P(.~) P(.) P(.~) P(.~) P(=) "
         "P(.~) P(.~) P(.) P(>~) P(>) P(>~) P(>~) P(=) P(<~) P(<~) "
         "P(=) P(!~) P(=) P(&~) P(&) P(|~) P(|) P(:~) P(:~) P(<)"},
        {"> > a::b", "P(>) P(>) I(a) P(:~) P(:) I(b)"},
        {"$x #[a] #![b] @ ~ ? ^ % ;,",
         "P($) I(x) P(#) G([ I(a)) P(#~) P(!) G([ I(b)) P(@) P(~) P(?) P(^) P(%) P(;~) P(,)"},
        // a punctuation before a delimiter, a lifetime or a literal is alone
        {"+() -'a !\"s\" ,{}", "P(+) G(( ) P(-) P('~) I(a) P(!) L(\"s\") P(,) G({ )"},
        // comments count as whitespace, for spacing too
        {"a // line\nb /* block /* nested */ still */ c +/**/+ +//x\n+", "I(a) I(b) I(c) P(+) P(+) P(+) P(+)"},
        {"a//\nb/**/c", "I(a) I(b) I(c)"},
        // groups
        {"f(a, [b], {c})", "I(f) G(( I(a) P(,) G([ I(b)) P(,) G({ I(c)))"},
        {"() [] {}", "G(( ) G([ ) G({ )"},
        // whitespace of every kind
        {"a\tb\r\nc\x0B\x0C"
         "d\u0085e\u200Ef\u2028g",
         "I(a) I(b) I(c) I(d) I(e) I(f) I(g)"},
    };
    for (const ShapeCase& c : cases) {
        // Appending the source to the check names the failing row, and EXPECT lets the remaining
        // rows run.
        EXPECT_EQ(shape(lexed(c.source)), c.expected) << c.source;
    }
}

// A doc comment turns into the tokens of a `#[doc = ...]` attribute with its text in a raw string.
// The raw string gets as many hashes as the text requires: `say "hi"` takes one, and text
// containing `"#` takes two. The `#` before `!` is alone here, whereas a written `#![b]` has it
// joint.
TEST(LexerTest, DocCommentsBecomeDocAttributes) {
    // For a comment that ends in CRLF the carriage return is not part of the text. The rows with
    // an empty expected form show comments that look like doc comments but leave no token.
    const ShapeCase cases[] = {
        {"/// outer", R"(P(#) G([ I(doc) P(=) L(r" outer")))"},
        {"//! inner", R"(P(#) P(!) G([ I(doc) P(=) L(r" inner")))"},
        {"/** block */", R"(P(#) G([ I(doc) P(=) L(r" block ")))"},
        {"/*! inner block */", R"(P(#) P(!) G([ I(doc) P(=) L(r" inner block ")))"},
        {"///", R"(P(#) G([ I(doc) P(=) L(r"")))"},
        {"/// say \"hi\"", R"##(P(#) G([ I(doc) P(=) L(r#" say "hi""#)))##"},
        {"/// a \"# b", R"###(P(#) G([ I(doc) P(=) L(r##" a "# b"##)))###"},
        {"/// crlf\r\nx", R"(P(#) G([ I(doc) P(=) L(r" crlf")) I(x))"},
        // not doc comments
        {"//// four", ""},
        {"/**/ /***/ /*** stars */ // plain", ""},
    };
    for (const ShapeCase& c : cases) {
        EXPECT_EQ(shape(lexed(c.source)), c.expected) << c.source;
    }
}

// A numbered span is the byte offset plus one, so the first byte is 1, while a default span prints
// as 0. In the sample `(` is the fifth byte and `)` the thirteenth, which shows in the group's
// spans. All tokens made from the doc comment share the position of its first slash, 15.
TEST(LexerTest, NumberedSpansAreByteOffsets) {
    tokens::LexResult r = tokens::lex_numbered("a::b('x, \"s\") /// d");
    ASSERT_TRUE(std::holds_alternative<tokens::TokenStream>(r));
    EXPECT_EQ(tokens::to_debug(std::get<tokens::TokenStream>(r)),
              "Ident(a @1) Punct(: Joint @2) Punct(: Alone @3) Ident(b @4) "
              "Group(Parenthesis @5 @5 @13 [Punct(' Joint @6) Ident(x @7) Punct(, Alone @8) Literal(\"s\" @10)]) "
              "Punct(# Alone @15) Group(Bracket @15 @15 @15 [Ident(doc @15) Punct(= Alone @15) Literal(r\" d\" @15)])");
}

// With a given span, positions in the text play no part: tokens inside groups and the delimiters
// of groups carry it as well.
TEST(LexerTest, FixedSpanReachesEveryToken) {
    tokens::LexResult r = tokens::lex("T: 'a + Tr<[u8]>", tokens::Span{7});
    ASSERT_TRUE(std::holds_alternative<tokens::TokenStream>(r));
    EXPECT_EQ(tokens::to_debug(std::get<tokens::TokenStream>(r)),
              "Ident(T @7) Punct(: Alone @7) Punct(' Joint @7) Ident(a @7) Punct(+ Alone @7) Ident(Tr @7) "
              "Punct(< Alone @7) Group(Bracket @7 @7 @7 [Ident(u8 @7)]) Punct(> Alone @7)");

    // Errors carry the given span too, at both ends, so a caller can blame the place the text came
    // from.
    tokens::LexResult error = tokens::lex("a )", tokens::Span{7});
    ASSERT_TRUE(std::holds_alternative<tokens::SpannedError>(error));
    EXPECT_EQ(std::get<tokens::SpannedError>(error).start, tokens::Span{7});
    EXPECT_EQ(std::get<tokens::SpannedError>(error).end, tokens::Span{7});
}

// Equality is asked of the tokens and not of the text, since the printer may space things
// differently. Spacing matters to it all the same: printing the separate tokens of `/ /` without a
// gap would start a comment, and `. .` would turn into a joint pair.
TEST(LexerTest, PrintedTextLexesBackToTheSameTokens) {
    const char* sources[] = {
        "pub struct S<'a, T: ?Sized + 'a, const N: usize> where T: Tr<X = u8> { a: &'a T, b: [u8; N] }",
        "x.0.1 1..2 1. 1.0e5 ..= ... a::<b>::c -> => >>= <<= && || !a - -1 + +",
        R"##(r#type 'r#a 'c' b'x' "s\n" r#"raw "q""# br"b" c"c" 5u32 0x1f #[doc = r" d"] $x)##",
        "f(a, (b), [c; 2], {d}); g(,) h(;) , ; :: : . a.b a. b 1.0. c",
        "x: ::a::b, <T as Tr>::f, a . . b, & & x, # # y, $ $ z",
        "& &&a & &b - -> > >> >>> < <- =",
        "/ / / * a/b a / *b",
    };
    for (const char* source : sources) {
        const tokens::TokenStream first = lexed(source);
        const std::string text = tokens::to_text(first);
        // Both streams are lexed with the same default span, so positions cannot cause a
        // difference.
        EXPECT_EQ(lexed(text), first) << source << "\nprinted as " << text;
    }
}

// Pins the exact spacing of the printer. `Vec<&'a T>` becomes `Vec <&'a T >`: the `<` is joint
// with the `&` and must touch it, while the `<` in `::<T>` is alone and gets a space after it.
TEST(LexerTest, PrintedTextIsReadable) {
    EXPECT_EQ(tokens::to_text(lexed("f(a, b); Vec<&'a T>")), "f(a, b); Vec <&'a T >");
    EXPECT_EQ(tokens::to_text(lexed("a::b::<T>(x.y) => c[0]")), "a::b::< T > (x.y) => c[0]");
    EXPECT_EQ(tokens::to_text(lexed("#[doc = \"x\"] $e")), "#[doc = \"x\"] $e");
}

struct ErrorCase {
    const char* source;
    const char* message;
    std::uint32_t at;  // numbered span of the error
};

// Positions are offset plus one, so the `)` in `a )` is at 3. An unclosed delimiter is reported at
// its opening, a mismatched one at the closing delimiter that does not fit. A bad escape is
// reported at the start of its literal and not at the escape, which is why so many rows say 1.
// Invalid UTF-8 is the exception: in the quoted row the error is at the bad byte, 2.
TEST(LexerTest, ErrorsAreValuesAtTheOffendingToken) {
    // When several things are wrong only the first is reported: `r#Self r#crate` complains about
    // Self alone.
    const ErrorCase cases[] = {
        {"a )", "unexpected closing delimiter `)`", 3},
        {"(a]", "mismatched closing delimiter `]`, expected `)`", 3},
        {"{ ( }", "mismatched closing delimiter `}`, expected `)`", 5},
        {"x [a", "unclosed delimiter `[`", 3},
        {"a \"abc", "unterminated string literal", 3},
        {"b\"abc", "unterminated string literal", 1},
        {"r#\"abc\"", "unterminated raw string literal", 1},
        {"r##\"abc\"#", "unterminated raw string literal", 1},
        {"r#1", "found invalid character; only `#` is allowed in raw string delimitation", 1},
        {"r# x", "found invalid character; only `#` is allowed in raw string delimitation", 1},
        {"'", "unterminated character literal", 1},
        {"'\\n", "unterminated character literal", 1},
        {"''", "empty character literal", 1},
        {"'ab'", "character literal may only contain one codepoint", 1},
        {"'\n'", "character constant must be escaped: `\\n`", 1},
        {"/* open /* nested */", "unterminated block comment", 1},
        {"a ` b", "unexpected character `\\u{60}`", 3},
        {"a \\ b", "unexpected character `\\`", 3},
        {"a ∑", "unexpected character `∑`", 3},
        {"x \x01", "unexpected character `\\u{1}`", 3},
        {"x \xff", "invalid UTF-8 in input", 3},
        {"x \xe2\x82", "invalid UTF-8 in input", 3},
        {"'\xc0\x80'", "invalid UTF-8 in input", 2},
        {"\"\\q\"", "unknown character escape: `q`", 1},
        {"\"\\x8\"", "numeric character escape is too short", 1},
        {"\"\\xZZ\"", "invalid character in numeric character escape: `Z`", 1},
        {"\"\\x80\"", "out of range hex escape: must be a character in the range [\\x00-\\x7f]", 1},
        {"\"\\u{}\"", "empty unicode escape", 1},
        {"\"\\u{1234567}\"", "overlong unicode escape", 1},
        {"\"\\u{D800}\"", "invalid unicode character escape: must not be a surrogate", 1},
        {"\"\\u{110000}\"", "invalid unicode character escape: must be at most 10FFFF", 1},
        {"\"\\u{12\"", "unterminated unicode escape", 1},
        {"\"\\u12\"", "incorrect unicode escape sequence", 1},
        {"\"\\u{_1}\"", "invalid start of unicode escape: `_`", 1},
        {"b\"\\u{41}\"", "unicode escape in byte string", 1},
        {"b\"é\"", "non-ASCII character in byte string literal", 1},
        {"br\"é\"", "non-ASCII character in byte string literal", 1},
        {"b'é'", "non-ASCII character in byte string literal", 1},
        {"c\"a\\0\"", "null characters in C string literals are not supported", 1},
        {"c\"\\x00\"", "null characters in C string literals are not supported", 1},
        {"\"a\rb\"", "bare CR not allowed in string, use \\r instead", 1},
        {"\"a\\\rb\"", "unknown character escape: `\\r`", 1},
        {"/// a\rb", "bare CR not allowed in doc-comment", 1},
        {"1e", "expected at least one digit in exponent", 1},
        {"1.0e+_", "expected at least one digit in exponent", 1},
        {"0x", "no valid digits found for number", 1},
        {"0b_", "no valid digits found for number", 1},
        {"0b102", "invalid digit for a base 2 literal", 1},
        {"0o8", "invalid digit for a base 8 literal", 1},
        {"0x1.5", "hexadecimal float literal is not supported", 1},
        {"0b1.0", "binary float literal is not supported", 1},
        {"'1a", "lifetimes cannot start with a number", 1},
        {"r#_", "`_` cannot be a raw identifier", 1},
        {"r#self", "`self` cannot be a raw identifier", 1},
        {"r#Self r#crate", "`Self` cannot be a raw identifier", 1},
    };
    for (const ErrorCase& c : cases) {
        tokens::LexResult r = tokens::lex_numbered(c.source);
        const auto* error = std::get_if<tokens::SpannedError>(&r);
        if (error == nullptr) {
            ADD_FAILURE() << "no error for " << c.source << ": " << tokens::to_debug(std::get<tokens::TokenStream>(r));
            // There is no error to compare in this row, so the pointer must not be used below; the
            // next row still gets its turn.
            continue;
        }
        EXPECT_EQ(error->message, c.message) << c.source;
        // Start and end are the same span, as an error marks one place and not a range.
        EXPECT_EQ(error->start, tokens::Span{c.at}) << c.source;
        EXPECT_EQ(error->end, tokens::Span{c.at}) << c.source;
    }
}

TEST(LexerTest, NestingIsLimitedWithoutRecursion) {
    // Taken from the library so that the inputs follow the constant. The message checked below has
    // 256 written out and needs an edit if the constant changes.
    const std::size_t limit = tokens::max_group_depth;
    const std::string at_limit = std::string(limit, '(') + std::string(limit, ')');
    EXPECT_TRUE(std::holds_alternative<tokens::TokenStream>(tokens::lex_numbered(at_limit)));

    // Balanced input, so that the depth is the only thing wrong with it.
    const std::string over = std::string(limit + 1, '[') + std::string(limit + 1, ']');
    tokens::LexResult r = tokens::lex_numbered(over);
    ASSERT_TRUE(std::holds_alternative<tokens::SpannedError>(r));
    EXPECT_EQ(std::get<tokens::SpannedError>(r).message, "delimiters nested more than 256 levels deep");
    // The first opening delimiter beyond the limit is blamed. With a limit of 256 that is the
    // 257th character, and numbering from one makes its span 257.
    EXPECT_EQ(std::get<tokens::SpannedError>(r).start, tokens::Span{static_cast<std::uint32_t>(limit + 1)});

    // Very deep input ends as the same error, not as a stack overflow.
    EXPECT_TRUE(std::holds_alternative<tokens::SpannedError>(tokens::lex_numbered(std::string(1000000, '{'))));

    // Printing walks iteratively, also far deeper than the lexer allows.
    const std::size_t depth = 20000;
    // Built from the inside out: each round wraps the stream so far in one more pair of
    // parentheses. The lexer cannot supply such input because it stops at its own limit.
    tokens::TokenStream deep;
    for (std::size_t i = 0; i < depth; ++i) {
        tokens::TokenStream wrapper;
        wrapper.push(tokens::make_group(tokens::Delimiter::Parenthesis, std::move(deep)));
        // The stream was moved from in the line above and gets a new value here before the next
        // round uses it.
        deep = std::move(wrapper);
    }
    EXPECT_EQ(tokens::to_text(deep), std::string(depth, '(') + std::string(depth, ')'));
    // Each level adds its own text once, with the inner level between the square brackets and no
    // separator. The length is therefore the depth times the length of one empty group.
    EXPECT_EQ(tokens::to_debug(deep).size(), depth * std::string("Group(Parenthesis @0 @0 @0 [])").size());
}

// Guards against work or stack use that grows badly with the input. There is no time limit in the
// test, so slow lexing would show as a long run and not as a failed check.
TEST(LexerTest, HugeInputLexesInOnePass) {
    // A few megabytes of every token kind, and single tokens of a megabyte.
    const std::string piece = "a::b(\"s\\n\", 'x', 1.5e3, r#\"raw\"#, b'y') /* c */ 'de + $x; // line\n";
    std::string text;
    for (int i = 0; i < 50000; ++i) text += piece;
    tokens::LexResult r = tokens::lex(text, tokens::Span{});
    ASSERT_TRUE(std::holds_alternative<tokens::TokenStream>(r));
    // The parenthesized part counts as one token at the top level, and the two comments count as
    // none, which leaves eleven for each piece.
    EXPECT_EQ(std::get<tokens::TokenStream>(r).size(), 50000u * 11);  // a : : b (...) ' de + $ x ;

    const std::string long_ident(1 << 20, 'x');
    // The number of backslashes must be even. They pair up as escapes and leave the last quote
    // free to close the string; one more would escape that quote and leave the literal open.
    const std::string long_string = "\"" + std::string(1 << 20, '\\') + "\"";  // half a million escapes
    const std::string long_comment = "/*" + std::string(1 << 20, '*') + "*/";
    // The lifetime made from the long identifier gives two tokens, a quote and a name, and sets
    // the upper bound below. The comment gives none, since a comment that opens with more than two
    // stars is not a doc comment.
    for (const std::string& big : {long_ident, long_string, long_comment, "'" + long_ident}) {
        tokens::LexResult one = tokens::lex(big, tokens::Span{});
        // Only the first ten characters go into the message, as the input is a megabyte long.
        ASSERT_TRUE(std::holds_alternative<tokens::TokenStream>(one)) << big.substr(0, 10);
        EXPECT_LE(std::get<tokens::TokenStream>(one).size(), 2u);
    }
    // The scan for the closing `"#` has to run through the whole input before it can give up.
    EXPECT_TRUE(std::holds_alternative<tokens::SpannedError>(tokens::lex("r#\"" + long_ident, tokens::Span{})));
}

TEST(LexerTest, ArbitraryBytesNeverCrash) {
    // Short strings over an alphabet rich in lexer corner cases; any result
    // is fine as long as lexing and printing finish cleanly.
    const std::string alphabet = "'\"#rbc\\xu{}()[]0123456789._eE+-/*!\n\r\t aZ\xc3\xa9\xff\x80";
    // The fixed seed makes each run try the same inputs, so a failure can be repeated.
    std::uint32_t state = 12345;
    const auto next = [&] {
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short cycles, so the upper ones are used.
        // The unsigned product wraps around by definition, and the result lies between 0 and
        // 32767.
        return (state >> 16) & 0x7fff;
    };
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        // Lengths run from 0 to 11, so empty input is tried as well.
        const std::size_t length = next() % 12;
        // Picks single bytes, so the two bytes of é are often torn apart and give invalid UTF-8.
        for (std::size_t i = 0; i < length; ++i) text += alphabet[next() % alphabet.size()];
        tokens::LexResult r = tokens::lex_numbered(text);
        if (const auto* stream = std::get_if<tokens::TokenStream>(&r)) {
            const std::string printed = tokens::to_text(*stream);
            // Text that was accepted must be accepted again after printing. Only success is asked
            // for here, not equal tokens; inputs that end in an error need no further check.
            tokens::LexResult again = tokens::lex(printed, tokens::Span{});
            EXPECT_TRUE(std::holds_alternative<tokens::TokenStream>(again)) << text << " printed as " << printed;
        }
    }
}

}  // namespace
