#include "src/de/expand.h"

#include <optional>
#include <variant>

#include "platform/syntax/nodes.h"
#include "src/internals/receiver.h"
#include "src/internals/ungroup.h"

namespace varnu_derive::de {

using internals::Ctxt;

BorrowedLifetimes borrowed_lifetimes(const internals::ast::Container& cont) {
    BorrowedLifetimes out;
    for (const internals::ast::Field* field : cont.data.all_fields()) {
        if (field->attrs.skip_deserializing()) continue;
        for (const syntax::LifetimeNode& lifetime : field->attrs.borrowed_lifetimes()) {
            out.lifetimes.insert(lifetime);
        }
    }
    for (const syntax::LifetimeNode& lifetime : out.lifetimes) {
        if (lifetime.text() == "'static") {
            return BorrowedLifetimes{BorrowedLifetimes::Kind::Static, {}};
        }
    }
    return out;
}

void precondition_sized(Ctxt& cx, const internals::ast::Container& cont) {
    const internals::ast::StructData* s = cont.data.as_struct();
    if (s == nullptr || s->fields.empty()) return;
    if (std::holds_alternative<syntax::TypeSlice>(internals::ungroup(*s->fields.back().ty).kind)) {
        cx.error_spanned_by(*cont.source, "cannot deserialize a dynamically sized struct");
    }
}

void precondition_no_de_lifetime(Ctxt& cx, const internals::ast::Container& cont) {
    if (borrowed_lifetimes(cont).kind == BorrowedLifetimes::Kind::Static) return;
    for (const syntax::GenericParamNode& param : cont.generics->params) {
        const auto* lifetime_param = std::get_if<syntax::LifetimeParamNode>(&param.kind);
        if (lifetime_param == nullptr) continue;
        const syntax::LifetimeNode& lifetime = lifetime_param->lifetime;
        if (!lifetime.ident.raw && lifetime.text() == "'de") {
            cx.error_spanned_by(lifetime, "cannot deserialize when there is a lifetime parameter called 'de");
            return;
        }
    }
}

void precondition(Ctxt& cx, const internals::ast::Container& cont) {
    precondition_sized(cx, cont);
    precondition_no_de_lifetime(cx, cont);
}

ExpandResult expand_derive_deserialize(syntax::DefinitionNode& input) {
    internals::receiver::replace_receiver(input);

    Ctxt cx;
    std::optional<internals::ast::Container> cont =
        internals::ast::Container::from_ast(cx, input, internals::DeriveKind::Deserialize);
    if (!cont.has_value()) return cx.check();
    precondition(cx, *cont);
    std::vector<tokens::SpannedError> errors = cx.check();
    if (!errors.empty()) return errors;

    // Generation is not built yet: the derive adds nothing.
    return tokens::TokenStream{};
}

}  // namespace varnu_derive::de
