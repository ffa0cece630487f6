// Links the same C++ core as the bridge (one cached build serves both).
#[path = "../../../bridge/build.rs"]
mod core_build;

fn main() {
    let manifest = std::path::PathBuf::from(std::env::var("CARGO_MANIFEST_DIR").unwrap());
    core_build::build_core(&manifest.join("../../.."));
}
