// Reading the attribute model of an item written as Rust text, for the
// attribute tests. Token spans are byte offsets + 1 into the text.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/syntax/parse.h"
#include "platform/tokens/lexer.h"
#include "src/internals/attr.h"
#include "src/internals/ctxt.h"
#include "tests/unit/core/item_test_support.h"

namespace attr_test {

namespace attr = varnu_derive::internals::attr;
using varnu_derive::internals::Ctxt;

using item_test::parse_item;

// The attribute models the input model builds, in its order: the container,
// then for each variant its attributes and its fields' (for a struct, one
// field list).
struct Model {
    std::optional<attr::Container> container;
    std::vector<attr::Variant> variants;
    std::vector<std::vector<attr::Field>> fields;
    std::vector<tokens::SpannedError> errors;
};

inline std::vector<attr::Field> read_fields(Ctxt& cx, const syntax::FieldList& list, const attr::Variant* variant,
                                            const attr::Default& container_default) {
    std::vector<attr::Field> fields;
    if (const auto* nodes = list.fields()) {
        std::size_t index = 0;
        for (const syntax::FieldNode& field : *nodes) {
            fields.push_back(attr::Field::from_ast(cx, index++, field, variant, container_default));
        }
    }
    return fields;
}

inline Model read_model(const syntax::DefinitionNode& item) {
    Model model;
    Ctxt cx;
    model.container = attr::Container::from_ast(cx, item);
    if (const auto* body = syntax::get_if<syntax::EnumBody>(&item.body)) {
        for (const syntax::VariantNode& variant : body->variants) {
            model.variants.push_back(attr::Variant::from_ast(cx, variant));
            model.fields.push_back(
                read_fields(cx, variant.fields, &model.variants.back(), model.container->default_()));
        }
    } else if (const auto* body = syntax::get_if<syntax::StructBody>(&item.body)) {
        model.fields.push_back(read_fields(cx, body->fields, nullptr, model.container->default_()));
    }
    model.errors = cx.check();
    return model;
}

// The span of the n-th occurrence of `needle` in `source`.
inline tokens::Span at(std::string_view source, std::string_view needle, int nth = 0) {
    std::size_t pos = std::string_view::npos;
    std::size_t from = 0;
    for (int i = 0; i <= nth; ++i) {
        pos = source.find(needle, from);
        if (pos == std::string_view::npos) {
            ADD_FAILURE() << "no occurrence " << nth << " of " << needle;
            return tokens::Span{};
        }
        from = pos + 1;
    }
    return tokens::Span{static_cast<std::uint32_t>(pos + 1)};
}

// An expected error: its message and where it starts and ends, as the n-th
// occurrence of a piece of the source. An empty end is the start; the start
// "<call site>" is the call-site span; the message "*" is any message.
struct Expected {
    std::string message;
    std::string start;
    int start_nth = 0;
    std::string end = {};
    int end_nth = 0;
};

inline void expect_errors(std::string_view source, const std::vector<tokens::SpannedError>& actual,
                          const std::vector<Expected>& expected) {
    ASSERT_EQ(actual.size(), expected.size()) << source << [&] {
        std::string all;
        for (const auto& e : actual) all += "\n  " + e.message + " @" + std::to_string(e.start.handle);
        return all;
    }();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Expected& e = expected[i];
        if (e.message == "*") {
            // Wording left to the parser: any message will do.
            EXPECT_FALSE(actual[i].message.empty()) << source;
        } else {
            EXPECT_EQ(actual[i].message, e.message) << source;
        }
        tokens::Span start = e.start == "<call site>" ? tokens::Span{} : at(source, e.start, e.start_nth);
        tokens::Span end = e.end.empty() ? start : at(source, e.end, e.end_nth);
        EXPECT_EQ(actual[i].start.handle, start.handle) << source << "\n  " << e.message << " start";
        EXPECT_EQ(actual[i].end.handle, end.handle) << source << "\n  " << e.message << " end";
    }
}

// The path's segments joined by `::`.
inline std::string printed(const syntax::PathExprNode& path) {
    std::string text = path.path.leading_colon ? "::" : "";
    for (const syntax::PathSegmentNode& segment : path.path.segments) {
        if (&segment != path.path.segments.first()) text += "::";
        text += segment.ident.text;
    }
    return text;
}

struct ErrorCase {
    std::string source;
    std::vector<Expected> errors;
};

inline void run_error_cases(const std::vector<ErrorCase>& cases) {
    for (const ErrorCase& c : cases) {
        syntax::DefinitionNode item = parse_item(c.source);
        Model model = read_model(item);
        expect_errors(c.source, model.errors, c.errors);
    }
}

}  // namespace attr_test
