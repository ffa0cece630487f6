// The error context of one generator run. Everything that checks the input
// records its findings here (recording is a mutation, so it takes `Ctxt&`)
// and carries on; the generator takes the whole list out once, with check().
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/tokens/emit.h"
#include "platform/tokens/spanned_error.h"
#include "platform/tokens/token.h"

namespace varnu_derive::internals {

class Ctxt {
public:
    Ctxt();
    Ctxt(const Ctxt&) = delete;
    Ctxt& operator=(const Ctxt&) = delete;
    // An unchecked context is a bug in the generator: destroying one throws
    // "forgot to check for errors", unless an exception is already in flight.
    ~Ctxt() noexcept(false);

    // Records `message` over the tokens `node` prints: from its first token
    // tree to its last, or at the call site when it prints nothing.
    template <class N>
    void error_spanned_by(const N& node, std::string_view message) {
        record_over(tokens::tokens_of(node), message);
    }

    // Records an error the parser produced, unchanged.
    void syntax_error(tokens::SpannedError error);

    // Takes the recorded errors out, in recording order; empty means success.
    // A context is checked exactly once.
    std::vector<tokens::SpannedError> check();

private:
    void record_over(const tokens::TokenStream& stream, std::string_view message);

    std::optional<std::vector<tokens::SpannedError>> errors_;
};

}  // namespace varnu_derive::internals
