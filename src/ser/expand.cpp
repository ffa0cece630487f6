#include "src/ser/expand.h"

#include <optional>

#include "platform/syntax/nodes.h"
#include "src/internals/receiver.h"

namespace varnu_derive::ser {

using internals::Ctxt;
using internals::attr::IdentifierKind;

void precondition(Ctxt& cx, const internals::ast::Container& cont) {
    switch (cont.attrs.identifier()) {
        case IdentifierKind::FieldIdentifier:
            cx.error_spanned_by(*cont.source, "field identifiers cannot be serialized");
            break;
        case IdentifierKind::VariantIdentifier:
            cx.error_spanned_by(*cont.source, "variant identifiers cannot be serialized");
            break;
        case IdentifierKind::NotIdentifier: break;
    }
}

ExpandResult expand_derive_serialize(syntax::DefinitionNode& input) {
    internals::receiver::replace_receiver(input);

    Ctxt cx;
    std::optional<internals::ast::Container> cont =
        internals::ast::Container::from_ast(cx, input, internals::DeriveKind::Serialize);
    if (!cont.has_value()) return cx.check();
    precondition(cx, *cont);
    std::vector<tokens::SpannedError> errors = cx.check();
    if (!errors.empty()) return errors;

    // Generation is not built yet: the derive adds nothing.
    return tokens::TokenStream{};
}

}  // namespace varnu_derive::ser
