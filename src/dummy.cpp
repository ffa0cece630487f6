/*
 * Builds the wrapper in two template passes. The first produces the import that binds `_varnu`,
 * and the second places that import, the `try` replacement and the caller's code, in this order,
 * inside the constant. The templates are function-local statics, so they are built on first use
 * and shared by later calls.
 */
#include "src/dummy.h"

#include <optional>

#include "platform/quote/template.h"
#include "platform/syntax/nodes.h"
#include "src/try.h"

namespace varnu_derive::dummy {

tokens::TokenStream wrap_in_const(const syntax::PathNode* crate_path, std::string_view, const tokens::Ident&,
                                  tokens::TokenStream code) {
    tokens::TokenStream use_varnu;
    // Both branches bind the same name, so the template below need not know which one ran.
    if (crate_path != nullptr) {
        static const quote::Template use_path{"use #path as _varnu;"};
        use_varnu = quote::code_template(use_path, {{"path", *crate_path}});
    } else {
        static const quote::Template extern_crate{R"(
            #[allow(unused_extern_crates, clippy::useless_attribute)]
            extern crate varnu as _varnu;
        )"};
        use_varnu = quote::code_template(extern_crate, {});
    }

    // `deprecated`: the generated code names the item, its variants and
    // fields, which may be deprecated themselves.
    static const quote::Template t{R"(
        #[doc(hidden)]
        #[allow(non_upper_case_globals, unused_attributes, unused_qualifications, deprecated)]
        const #dummy: () = {
            #use_varnu
            #try_replacement
            #code
        };
    )"};
    // Rust allows many constants named `_` in one module, so several derives can sit side by side
    // without a name clash.
    return quote::code_template(t, {{"dummy", quote::compose_ident("_")},
                                    {"use_varnu", std::move(use_varnu)},
                                    {"try_replacement", try_::replacement()},
                                    {"code", std::move(code)}});
}

}  // namespace varnu_derive::dummy
