#include "src/de/expand.h"

namespace varnu_derive::de {

// Generation is not built yet: the derive adds nothing.
ExpandResult expand_derive_deserialize(syntax::DefinitionNode&) { return tokens::TokenStream{}; }

}  // namespace varnu_derive::de
