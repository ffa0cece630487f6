// Tokens the bridge hands back keep their input spans: the echoed copy of
// the item reports the unknown type at the same place as the original, and
// the invisible group from the macro keeps the span of the macro argument.
use varnu_panic_probe::EchoText;

#[derive(EchoText)]
pub struct Holder {
    pub field: Missing,
}

macro_rules! holder {
    ($ty:ty) => {
        #[derive(EchoText)]
        pub struct FromMacro {
            pub field: $ty,
        }
    };
}
holder!(AlsoMissing);
