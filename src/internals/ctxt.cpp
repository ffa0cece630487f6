/*
 * Keeps the errors in an optional list whose absence means that they were already handed out:
 * recording needs the list, check() takes it away, and the destructor objects if it is still
 * there.
 */
#include "src/internals/ctxt.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace varnu_derive::internals {

Ctxt::Ctxt() : errors_(std::vector<tokens::SpannedError>{}) {}

Ctxt::~Ctxt() noexcept(false) {
    if (errors_.has_value() && std::uncaught_exceptions() == 0) {
        throw std::runtime_error("forgot to check for errors");
    }
}

void Ctxt::record_over(const tokens::TokenStream& stream, std::string_view message) {
    tokens::Span start = stream.empty() ? tokens::Span::call_site() : stream.trees.front().span();
    // A single tree serves as both start and end, and an empty stream uses the call site for both.
    tokens::Span end = stream.size() > 1 ? stream.trees.back().span() : start;
    syntax_error(tokens::SpannedError{std::string(message), start, end});
}

void Ctxt::syntax_error(tokens::SpannedError error) {
    if (!errors_.has_value()) {
        throw std::logic_error("error recorded after the context was checked");
    }
    errors_->push_back(std::move(error));
}

std::vector<tokens::SpannedError> Ctxt::check() {
    if (!errors_.has_value()) {
        throw std::logic_error("error context checked twice");
    }
    std::vector<tokens::SpannedError> errors = std::move(*errors_);
    // Moving out of the vector leaves the optional engaged, so only this reset marks the context
    // as checked.
    errors_.reset();
    return errors;
}

}  // namespace varnu_derive::internals
