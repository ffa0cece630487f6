#[varnu($(transparent))]
pub(crate) struct T($($(pub) $(u8)), #[varnu($(default))] $(Vec<$(T)>));
