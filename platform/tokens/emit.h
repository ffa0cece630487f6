// The emitting protocol: any value that can append its tokens to a stream
// provides a free function `void emit_tokens(const T&, tokens::TokenStream&)`
// in its own namespace, found by argument-dependent lookup, and may add an
// rvalue overload (taking `T&&`) that moves its tokens out. Token kinds emit
// themselves; syntax nodes emit their printed tokens; the template builder
// adds strings, bools, sized integers and optionals.
#pragma once

#include <utility>

#include "platform/tokens/token.h"

namespace tokens {

inline void emit_tokens(const TokenStream& s, TokenStream& out) { out.append(s); }
inline void emit_tokens(const TokenTree& t, TokenStream& out) { out.push(t); }
inline void emit_tokens(const Group& g, TokenStream& out) { out.push(g); }
inline void emit_tokens(const Ident& i, TokenStream& out) { out.push(i); }
inline void emit_tokens(const Punct& p, TokenStream& out) { out.push(p); }
inline void emit_tokens(const Literal& l, TokenStream& out) { out.push(l); }

// The printed tokens of any emitter; one given as an rvalue may give its
// tokens away (an rvalue overload of emit_tokens moves them).
template <class T>
TokenStream tokens_of(T&& value) {
    TokenStream out;
    emit_tokens(std::forward<T>(value), out);
    return out;
}

}  // namespace tokens
