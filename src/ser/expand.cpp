#include "src/ser/expand.h"

namespace varnu_derive::ser {

// Generation is not built yet: the derive adds nothing.
ExpandResult expand_derive_serialize(syntax::DefinitionNode&) { return tokens::TokenStream{}; }

}  // namespace varnu_derive::ser
