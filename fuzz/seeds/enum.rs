#[derive(Clone)] #[varnu(rename_all = "camelCase", tag = "t")] enum E<T> { A, B(T), C { x: u8, #[varnu(default)] y: Vec<T> } = 3, D = -1 + (2 * 3) }
