/*
 * Yields a local Rust `try!` macro that evaluates to the Ok value or returns early; the error goes
 * into a new `Err`, since the two Ok types may differ.
 */
#include "src/try.h"

#include "platform/quote/template.h"

namespace varnu_derive::try_ {

tokens::TokenStream replacement() {
    static const quote::Template t{R"(
        #[allow(unused_macros)]
        macro_rules! try {
            ($__expr:expr) => {
                match $__expr {
                    _varnu::__private::Ok(__val) => __val,
                    _varnu::__private::Err(__err) => {
                        return _varnu::__private::Err(__err);
                    }
                }
            }
        }
    )"};
    return quote::code_template(t, {});
}

}  // namespace varnu_derive::try_
