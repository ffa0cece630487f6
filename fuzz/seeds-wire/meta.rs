#[derive(Deserialize)]
#[varnu($(bogus))]
enum E { #[varnu(rename = $(1 + 1))] A, #[varnu($(skip))] B($(u8)), C { $(x): $(i32) } }
