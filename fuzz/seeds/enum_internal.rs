#[derive(Deserialize)] #[varnu(tag = "t", deny_unknown_fields)] enum I<'a> { U, N(Inner), S { #[varnu(borrow)] c: Cow<'a, str> }, K(#[varnu(skip_deserializing)] u8) }
