#[derive(Deserialize)] #[varnu(tag = "t", content = "c", expecting = "x")] enum A { U, N(u8), F(#[varnu(deserialize_with = "f")] u8), T(u8, u8), S { a: u8 }, #[varnu(other)] O }
