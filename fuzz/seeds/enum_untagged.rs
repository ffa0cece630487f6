#[derive(Deserialize)] #[varnu(untagged)] enum V<'a> { U, N(&'a str), T(u8, u8), S { a: u8 }, #[varnu(deserialize_with = "f")] W { b: u8 } }
