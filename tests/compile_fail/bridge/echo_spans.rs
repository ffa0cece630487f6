// Tokens the bridge hands back keep their input spans: the echoed copy of
// `Holder` is named `HolderEcho` at the span of `Holder`, so the clash with
// the struct below is reported there.
use varnu_panic_probe::EchoText;

#[derive(EchoText)]
pub struct Holder {
    pub field: u8,
}

pub struct HolderEcho;
