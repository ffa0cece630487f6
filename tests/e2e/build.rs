// The compile-fail harness runs the same rustc that builds this crate.
fn main() {
    let rustc = std::env::var("RUSTC").unwrap_or_else(|_| "rustc".to_string());
    println!("cargo:rustc-env=VARNU_E2E_RUSTC={}", rustc);
    println!("cargo:rerun-if-env-changed=RUSTC");
}
