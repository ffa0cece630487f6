/*
 * Walks down nested groups in a loop and returns a reference into the caller's tree, valid only as
 * long as that tree.
 */
#include "src/internals/ungroup.h"

namespace varnu_derive::internals {

const syntax::TypeNode& ungroup(const syntax::TypeNode& ty) {
    const syntax::TypeNode* current = &ty;
    while (const auto* group = syntax::get_if<syntax::TypeGroup>(&current->kind)) {
        current = &*group->elem;
    }
    return *current;
}

}  // namespace varnu_derive::internals
