/*
 * Splits Rust source text into a tree of tokens in one forward pass, after checking that the whole
 * text is UTF-8. `step` looks at the character at the current position and hands over to a method
 * for that kind of token, which appends to the innermost open group and advances the position.
 * Opening a delimiter pushes a group on a stack; closing it pops the group and appends it to its
 * parent, and the stream of the bottom entry is the result. The first failure ends the pass and is
 * returned in place of the tokens. Doc comments become attribute tokens, while other comments and
 * whitespace yield nothing.
 */
#include "platform/tokens/lexer.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/tokens/chars.h"
#include "platform/tokens/escape.h"
#include "platform/tokens/unicode_tables.h"

namespace tokens {
namespace {

bool is_ascii_whitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// With the ASCII set above, this makes up Unicode's Pattern_White_Space. Other blanks, such as the
// no-break space U+00A0, do not separate tokens.
bool is_unicode_whitespace(char32_t c) { return c == 0x85 || c == 0x200E || c == 0x200F || c == 0x2028 || c == 0x2029; }

// A delimiter opened but not yet closed, with the tokens read inside it so far. The offset is kept
// for the finished group's spans and for the error if the text ends first.
struct OpenGroup {
    Delimiter delimiter;
    std::size_t open_offset;
    TokenStream stream;
};

// Used as `std::optional<Failure>`, where nullopt means the step succeeded and not that it did
// nothing.
struct Failure {
    SpannedError error;
};

// A lexing step that applies to some text only: `applies` is false, and
// nothing is consumed, when the text is not of its kind; otherwise
// `failure` is the step's result.
struct Attempt {
    bool applies = false;
    std::optional<Failure> failure;
};

// Marks the step as taken even when it failed, so that `step` returns the error and does not retry
// the text as an identifier.
Attempt applied(std::optional<Failure> failure) { return Attempt{true, std::move(failure)}; }

// Serves one text and one call of `run`, which moves the result out. Between steps `pos_` is at
// the start of a character, and `stack_` is never empty once the bottom entry has been pushed.
class Lexer {
public:
    Lexer(std::string_view text, bool numbered, Span fixed) : text_(text), numbered_(numbered), fixed_(fixed) {}

    LexResult run() {
        // Source text is UTF-8 throughout, comments included.
        for (std::size_t i = 0; i < text_.size();) {
            // With this done, later code may search for ASCII bytes one at a time, since no such
            // byte occurs inside a longer UTF-8 sequence.
            std::optional<unicode::Decoded> d = unicode::decode_utf8(text_, i);
            if (!d) return error_at(i, "invalid UTF-8 in input").error;
            i += d->length;
        }
        // The bottom entry stands for the top level. It has no closing character, and
        // `close_group` refuses to pop it, so `out()` has a stream to return throughout.
        stack_.push_back(OpenGroup{Delimiter::None, 0, {}});
        while (pos_ < text_.size()) {
            if (std::optional<Failure> failure = step()) return failure->error;
        }
        if (stack_.size() > 1) {
            // With several groups open, the innermost is reported: `([` names the `[`.
            const OpenGroup& open = stack_.back();
            return error_at(open.open_offset, std::string("unclosed delimiter `") + opening_of(open.delimiter) + "`")
                .error;
        }
        return std::move(stack_.front().stream);
    }

private:
    std::string_view text_;
    bool numbered_;
    Span fixed_;
    std::size_t pos_ = 0;
    std::vector<OpenGroup> stack_;

    Span span_at(std::size_t offset) const {
        // Without numbering, every token and error carries the caller's span, and offsets are
        // ignored.
        if (!numbered_) return fixed_;
        constexpr std::size_t max = std::numeric_limits<std::uint32_t>::max();
        // Spans count from 1, so offset 0 gives 1. Offsets too large for 32 bits all give the
        // maximum rather than wrapping round to small numbers.
        return Span{static_cast<std::uint32_t>(offset < max ? offset + 1 : max)};
    }

    Failure error_at(std::size_t offset, std::string message) const {
        return Failure{SpannedError{std::move(message), span_at(offset), span_at(offset)}};
    }

    // Gives a zero character past the end, which matches no token start, so callers can look ahead
    // without a bounds check.
    char peek(std::size_t ahead = 0) const {
        const std::size_t at = pos_ + ahead;
        return at < text_.size() ? text_[at] : '\0';
    }
    bool has(std::size_t ahead) const { return pos_ + ahead < text_.size(); }

    // The code point at an offset; nullopt at the end or on malformed UTF-8.
    std::optional<unicode::Decoded> code_point_at(std::size_t offset) const {
        if (offset >= text_.size()) return std::nullopt;
        return unicode::decode_utf8(text_, offset);
    }
    bool ident_start_at(std::size_t offset) const {
        std::optional<unicode::Decoded> d = code_point_at(offset);
        return d && unicode::is_ident_start(d->code_point);
    }
    // Advances past identifier-continue characters from `offset`; returns the end.
    std::size_t ident_end_from(std::size_t offset) const {
        while (offset < text_.size()) {
            std::optional<unicode::Decoded> d = unicode::decode_utf8(text_, offset);
            if (!d || !unicode::is_ident_continue(d->code_point)) break;
            offset += d->length;
        }
        return offset;
    }

    // The reference is into `stack_`, so it must not be held across a push or pop of a group.
    TokenStream& out() { return stack_.back().stream; }

    std::optional<Failure> step() {
        const char c = text_[pos_];
        if (is_ascii_whitespace(c)) {
            ++pos_;
            return std::nullopt;
        }
        // Comments come before the operator test, because `/` is an operator too.
        if (c == '/' && peek(1) == '/') return line_comment();
        if (c == '/' && peek(1) == '*') return block_comment();
        if (c == '(' || c == '[' || c == '{') return open_group(c);
        if (c == ')' || c == ']' || c == '}') return close_group(c);
        if (c == '\'') return quote_or_lifetime();
        if (c == '"') return quoted(pos_, pos_, QuotedKind::Str);
        if (is_decimal(c)) return number();
        // These letters also start identifiers, so literals such as `b"x"` must be tried before
        // `identifier`, which would take the `b` alone.
        if (c == 'r' || c == 'b' || c == 'c') {
            if (Attempt prefixed = prefixed_literal(); prefixed.applies) return prefixed.failure;
        }
        if (is_operator_char(c)) {
            punct(c);
            return std::nullopt;
        }
        std::optional<unicode::Decoded> d = code_point_at(pos_);
        if (!d) return error_at(pos_, "invalid UTF-8 in input");
        if (is_unicode_whitespace(d->code_point)) {
            pos_ += d->length;
            return std::nullopt;
        }
        if (unicode::is_ident_start(d->code_point)) return identifier(pos_, pos_, false);
        return error_at(pos_, "unexpected character `" + shown_character(*d) + "`");
    }

    std::string shown_character(const unicode::Decoded& d) const {
        if (unicode::is_printable(d.code_point) && d.code_point != '`') {
            return std::string(text_.substr(pos_, d.length));
        }
        static const char digits[] = "0123456789abcdef";
        std::string hex;
        for (char32_t v = d.code_point; v != 0 || hex.empty(); v >>= 4) hex.insert(hex.begin(), digits[v & 15]);
        return "\\u{" + hex + "}";
    }

    // A punctuation character is joint when an operator character follows
    // at once; a comment in between counts as whitespace.
    void punct(char c) {
        // The position moves first, so the `peek` calls below see what follows. In `+= 1` the `+`
        // is joint and the `=` alone; in `&'a` the `&` is alone, because a quote is no operator.
        const std::size_t at = pos_++;
        const char next = peek();
        const bool comment_follows = next == '/' && (peek(1) == '/' || peek(1) == '*');
        const bool joint = is_operator_char(next) && !comment_follows;
        out().push(Punct{c, joint ? Spacing::Joint : Spacing::Alone, span_at(at)});
    }

    std::optional<Failure> open_group(char c) {
        // The size includes the bottom entry, so it is one more than the number of open groups.
        // Exactly `max_group_depth` groups may be open at once; the next opening fails.
        if (stack_.size() > max_group_depth) {
            return error_at(pos_, "delimiters nested more than " + std::to_string(max_group_depth) + " levels deep");
        }
        const Delimiter d = c == '(' ? Delimiter::Parenthesis : c == '[' ? Delimiter::Bracket : Delimiter::Brace;
        stack_.push_back(OpenGroup{d, pos_, {}});
        ++pos_;
        return std::nullopt;
    }

    std::optional<Failure> close_group(char c) {
        if (stack_.size() == 1) return error_at(pos_, std::string("unexpected closing delimiter `") + c + "`");
        OpenGroup& open = stack_.back();
        if (closing_of(open.delimiter) != c) {
            return error_at(pos_, std::string("mismatched closing delimiter `") + c + "`, expected `" +
                                      closing_of(open.delimiter) + "`");
        }
        // The group must be complete before the pop, which destroys what `open` refers to. After
        // the pop, `out()` is the parent's stream, where the group belongs. The first two spans
        // point at the opening delimiter, the last at the closing one.
        Group group{open.delimiter, std::move(open.stream), span_at(open.open_offset), span_at(open.open_offset),
                    span_at(pos_)};
        stack_.pop_back();
        out().push(std::move(group));
        ++pos_;
        return std::nullopt;
    }

    // `//` comments, and `///` / `//!` doc comments.
    std::optional<Failure> line_comment() {
        const std::size_t start = pos_;
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        // Stops at the newline, which the next step skips as whitespace.
        pos_ = end;
        std::string_view whole = text_.substr(start, end - start);
        // In a CRLF file the CR belongs to the line end. Left in place, it would end up in the doc
        // text and be refused there as a bare CR.
        if (!whole.empty() && whole.back() == '\r') whole.remove_suffix(1);
        // Exactly three slashes make an outer doc comment; a line of four or more is plain. A bare
        // `///` counts, with empty content.
        const bool outer = whole.size() >= 3 && whole[2] == '/' && !(whole.size() >= 4 && whole[3] == '/');
        const bool inner = whole.size() >= 3 && whole[2] == '!';
        if (!outer && !inner) return std::nullopt;
        return doc_attribute(start, whole.substr(3), inner);
    }

    // `/* */` comments, nested, and `/** */` / `/*! */` doc comments.
    std::optional<Failure> block_comment() {
        const std::size_t start = pos_;
        std::size_t depth = 0;
        std::size_t i = pos_;
        while (true) {
            if (i + 1 >= text_.size()) return error_at(start, "unterminated block comment");
            if (text_[i] == '/' && text_[i + 1] == '*') {
                ++depth;
                i += 2;
            } else if (text_[i] == '*' && text_[i + 1] == '/') {
                --depth;
                i += 2;
                if (depth == 0) break;
            } else {
                ++i;
            }
        }
        pos_ = i;
        const std::string_view whole = text_.substr(start, i - start);
        // `/*!...*/` is an inner doc comment; `/**...*/` an outer one, except
        // `/**/` and `/***...*/`, which are plain comments.
        const bool inner = whole.size() >= 5 && whole[2] == '!';
        const bool outer = whole.size() >= 5 && whole[2] == '*' && whole[3] != '*';
        if (!outer && !inner) return std::nullopt;
        const std::string_view body = whole.substr(3, whole.size() - 5);
        return doc_attribute(start, body, inner);
    }

    // Emits what the attribute `#[doc = r"..."]` would give, or `#![...]` for an inner comment,
    // with each token at the comment's start. The content is kept as written, leading space
    // included.
    std::optional<Failure> doc_attribute(std::size_t at, std::string_view content, bool inner) {
        for (std::size_t i = 0; i < content.size(); ++i) {
            if (content[i] == '\r' && !(i + 1 < content.size() && content[i + 1] == '\n')) {
                return error_at(at, "bare CR not allowed in doc-comment");
            }
        }
        // The fewest hashes that keep the raw string closed.
        std::size_t hashes = 0;
        std::size_t run = 0;
        for (char ch : content) {
            // `run` is the length of a quote plus the hashes right after it. The longest run has
            // one hash fewer than its length, so using that length as the hash count means the
            // content cannot close the string. `a"b` needs 1 hash, `"#` needs 2, and text without
            // quotes none.
            run = ch == '"' ? 1 : (ch == '#' && run > 0) ? run + 1 : 0;
            if (run > hashes) hashes = run;
        }
        std::string literal = "r" + std::string(hashes, '#') + "\"";
        literal.append(content);
        literal += "\"" + std::string(hashes, '#');

        const Span span = span_at(at);
        out().push(Punct{'#', Spacing::Alone, span});
        if (inner) out().push(Punct{'!', Spacing::Alone, span});
        TokenStream body;
        body.push(Ident{"doc", false, span});
        body.push(Punct{'=', Spacing::Alone, span});
        body.push(Literal{std::move(literal), span});
        out().push(Group{Delimiter::Bracket, std::move(body), span, span, span});
        return std::nullopt;
    }

    // An identifier starting at `text_start`; `token_start` includes any `r#`.
    std::optional<Failure> identifier(std::size_t token_start, std::size_t text_start, bool raw) {
        // Callers have already seen an identifier start at `text_start`, so the name is not empty.
        // It is stored without `r#`, which only the `raw` flag records.
        const std::size_t end = ident_end_from(text_start);
        std::string name(text_.substr(text_start, end - text_start));
        if (raw && !can_be_raw(name)) {
            return error_at(token_start, "`" + name + "` cannot be a raw identifier");
        }
        pos_ = end;
        out().push(Ident{std::move(name), raw, span_at(token_start)});
        return std::nullopt;
    }

    // After a literal: an identifier glued to it is its suffix.
    std::size_t suffix_end(std::size_t offset) const {
        // Covers `u8` in `1u8`. The suffix becomes part of the literal's text, not a token of its
        // own.
        return ident_start_at(offset) ? ident_end_from(offset) : offset;
    }

    void push_literal(std::size_t start, std::size_t end) {
        // The source text is copied whole, with prefix, quotes, escapes and suffix. The unescaped
        // value serves only as a check here.
        out().push(Literal{std::string(text_.substr(start, end - start)), span_at(start)});
        pos_ = end;
    }

    // Literals and raw identifiers introduced by `r`, `b` or `c`; it does
    // not apply when the letter just starts an identifier.
    Attempt prefixed_literal() {
        const char c = peek();
        const char n1 = peek(1);
        const char n2 = peek(2);
        if (c == 'r') {
            // Must come before the raw string test, as both begin with `r#`. In `r#"a"#` a quote
            // follows the hash, which starts no identifier, so that text goes on to the next line.
            if (n1 == '#' && ident_start_at(pos_ + 2)) return applied(identifier(pos_, pos_ + 2, true));
            if (n1 == '"' || n1 == '#') return applied(raw_quoted(pos_, pos_ + 1, QuotedKind::Str));
            return {};
        }
        if (c == 'b') {
            if (n1 == '\'') return applied(quoted(pos_, pos_ + 1, QuotedKind::Byte));
            if (n1 == '"') return applied(quoted(pos_, pos_ + 1, QuotedKind::ByteStr));
            // Without a quote or hash after `br`, as in `break`, the letters are an ordinary
            // identifier.
            if (n1 == 'r' && (n2 == '"' || n2 == '#')) return applied(raw_quoted(pos_, pos_ + 2, QuotedKind::ByteStr));
            return {};
        }
        // Only `c` is left here, since `step` calls this for `r`, `b` and `c` alone.
        if (n1 == '"') return applied(quoted(pos_, pos_ + 1, QuotedKind::CStr));
        if (n1 == 'r' && (n2 == '"' || n2 == '#')) return applied(raw_quoted(pos_, pos_ + 2, QuotedKind::CStr));
        return {};
    }

    // A cooked quoted literal whose opening quote is at `quote`.
    std::optional<Failure> quoted(std::size_t start, std::size_t quote, QuotedKind kind) {
        const char q = text_[quote];
        std::size_t i = quote + 1;
        const bool single = q == '\'';
        while (true) {
            // A single-quoted literal may not run over a line end, so a stray quote does not
            // swallow the following lines. A newline directly before the closing quote is let
            // through, and `unescape_quoted` then gives the clearer message that it must be
            // escaped.
            if (i >= text_.size() || (single && text_[i] == '\n' && !(i + 1 < text_.size() && text_[i + 1] == '\''))) {
                return error_at(start, single ? "unterminated character literal" : "unterminated string literal");
            }
            if (text_[i] == q) break;
            // Skips the character after a backslash, so `\"` does not end the string and `\\` does
            // not hide the quote after it. A backslash at the very end moves by one, which keeps
            // `i` within the text.
            i += text_[i] == '\\' && i + 1 < text_.size() ? 2 : 1;
        }
        const std::string_view body = text_.substr(quote + 1, i - quote - 1);
        Unescaped checked = unescape_quoted(body, kind);
        if (checked.error) return error_at(start, *checked.error);
        // `i` is at the closing quote, so a suffix would start at `i + 1`.
        push_literal(start, suffix_end(i + 1));
        return std::nullopt;
    }

    // A raw quoted literal; `hashes_at` is just past its `r`.
    std::optional<Failure> raw_quoted(std::size_t start, std::size_t hashes_at, QuotedKind kind) {
        std::size_t i = hashes_at;
        while (i < text_.size() && text_[i] == '#') ++i;
        const std::size_t hashes = i - hashes_at;
        if (i >= text_.size() || text_[i] != '"') {
            return error_at(start, "found invalid character; only `#` is allowed in raw string delimitation");
        }
        if (hashes > 255) {
            return error_at(start, "too many `#` symbols: raw strings may be delimited by up to 255 `#` symbols");
        }
        const std::size_t body_start = i + 1;
        const std::string closing = "\"" + std::string(hashes, '#');
        // The first quote with enough hashes closes the string: in `r#"a"b"#` the inner quote has
        // none and is passed over. Extra hashes after the close are left for the next step.
        const std::size_t close = text_.find(closing, body_start);
        if (close == std::string_view::npos) return error_at(start, "unterminated raw string literal");
        Unescaped checked = check_raw_body(text_.substr(body_start, close - body_start), kind);
        if (checked.error) return error_at(start, *checked.error);
        push_literal(start, suffix_end(close + closing.size()));
        return std::nullopt;
    }

    // `'` starts a lifetime (`'a`, `'r#a`) or a character literal.
    std::optional<Failure> quote_or_lifetime() {
        const std::size_t start = pos_;
        std::optional<unicode::Decoded> first = code_point_at(start + 1);
        if (!first) {
            if (start + 1 < text_.size()) return error_at(start + 1, "invalid UTF-8 in input");
            return error_at(start, "unterminated character literal");
        }
        const std::size_t after_first = start + 1 + first->length;
        const bool second_is_quote = after_first < text_.size() && text_[after_first] == '\'';
        // The range test comes before the cast, which could otherwise cut U+0131 down to 0x31 and
        // take it for the digit `1`.
        const bool first_digit = first->code_point < 0x80 && is_decimal(static_cast<char>(first->code_point));
        // Settles the clear cases: `'a'` has its quote right after one character, and `'('` or
        // `'\n'` cannot be a lifetime. `''` also goes this way and fails as empty.
        if (second_is_quote || !(unicode::is_ident_start(first->code_point) || first_digit)) {
            return quoted(start, start, QuotedKind::Char);
        }
        if (first->code_point == 'r' && peek(2) == '#' && ident_start_at(start + 3)) {
            // A lifetime is two tokens, a joint quote and then an identifier whose span starts one
            // byte later.
            out().push(Punct{'\'', Spacing::Joint, span_at(start)});
            return identifier(start + 1, start + 3, true);
        }
        const std::size_t end = ident_end_from(start + 1);
        // A word closed by a quote, such as `'ab'`, is read as a character literal, so the error
        // speaks of too many characters rather than leaving a stray quote behind.
        if (end < text_.size() && text_[end] == '\'') return quoted(start, start, QuotedKind::Char);
        if (first_digit) return error_at(start, "lifetimes cannot start with a number");
        out().push(Punct{'\'', Spacing::Joint, span_at(start)});
        return identifier(start + 1, start + 1, false);
    }

    std::size_t digits_end(std::size_t i, bool hex) const {
        while (i < text_.size() && (text_[i] == '_' || (hex ? is_hex(text_[i]) : is_decimal(text_[i])))) ++i;
        return i;
    }
    // Expects text made of digits and underscores, as `digits_end` delimits it; `0x_` has no digit
    // in this sense.
    static bool has_digit(std::string_view s) {
        for (char ch : s) {
            if (ch != '_') return true;
        }
        return false;
    }

    std::optional<Failure> number() {
        const std::size_t start = pos_;
        std::size_t i = start + 1;
        int base = 10;
        if (text_[start] == '0' && i < text_.size() && (text_[i] == 'b' || text_[i] == 'o' || text_[i] == 'x')) {
            base = text_[i] == 'b' ? 2 : text_[i] == 'o' ? 8 : 16;
            const std::size_t digits_start = i + 1;
            // Binary and octal take any decimal digit here, so `0b12` fails as a whole below
            // instead of splitting into `0b1` and `2`.
            i = digits_end(digits_start, base == 16);
            const std::string_view digits = text_.substr(digits_start, i - digits_start);
            if (!has_digit(digits)) return error_at(start, "no valid digits found for number");
            for (char ch : digits) {
                if (ch != '_' && base != 16 && ch - '0' >= base) {
                    return error_at(start, "invalid digit for a base " + std::to_string(base) + " literal");
                }
            }
        } else {
            i = digits_end(i, false);
        }
        bool is_float = false;
        // The dot is left alone in `1..2`, a range, and in `1.max`, where a name follows. `1.` and
        // `1.5` are floats.
        if (i < text_.size() && text_[i] == '.' && !(i + 1 < text_.size() && text_[i + 1] == '.') &&
            !ident_start_at(i + 1)) {
            is_float = true;
            ++i;
            if (i < text_.size() && is_decimal(text_[i])) {
                i = digits_end(i, false);
                if (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E')) {
                    if (std::optional<Failure> f = exponent(start, i)) return f;
                }
            }
        } else if (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E') && base != 16) {
            // An exponent alone makes a float, as in `1e5`. In hex, `e` is a digit and has been
            // read already.
            is_float = true;
            if (std::optional<Failure> f = exponent(start, i)) return f;
        }
        // Checked after the whole number is read, so `0b1e3` and `0x1.0` are refused as one
        // literal.
        if (is_float && base != 10) {
            static const char* names[] = {"", "", "binary", "", "", "", "", "", "octal"};
            const std::string name = base == 16 ? "hexadecimal" : names[base];
            return error_at(start, name + " float literal is not supported");
        }
        // An underscore before the suffix counts with the digits: `1_u8` is read as `1_` and then
        // `u8`.
        push_literal(start, suffix_end(i));
        return std::nullopt;
    }

    // `i` is at the `e`; moves it past the exponent.
    std::optional<Failure> exponent(std::size_t start, std::size_t& i) {
        // An `e` here commits to an exponent: `1e` and `1e+` fail and are not read as `1` with a
        // suffix. Underscores may come first, so `1e_5` is accepted.
        ++i;
        if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) ++i;
        const std::size_t digits_start = i;
        i = digits_end(i, false);
        if (!has_digit(text_.substr(digits_start, i - digits_start))) {
            return error_at(start, "expected at least one digit in exponent");
        }
        return std::nullopt;
    }
};

}  // namespace

// Gives all tokens and errors the one span passed in. The text need only live through the call,
// since tokens copy what they keep.
LexResult lex(std::string_view text, Span span) { return Lexer(text, false, span).run(); }

// The empty span is a filler; with numbering on, `span_at` derives each span from its offset.
LexResult lex_numbered(std::string_view text) { return Lexer(text, true, Span{}).run(); }

}  // namespace tokens
