// Links the shared C++ core, as the bridge does.
#[path = "../../../bridge/build.rs"]
mod core_build;

use std::env;
use std::path::PathBuf;

fn main() {
    let manifest = PathBuf::from(env::var("CARGO_MANIFEST_DIR").unwrap());
    core_build::build_core(&manifest.join("../../.."));
}
