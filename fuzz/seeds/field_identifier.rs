#[derive(Deserialize)] #[varnu(field_identifier)] enum K<'a> { A, #[varnu(alias = "bee")] B, Other(&'a str) }
