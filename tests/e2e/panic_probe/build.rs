// The echo and round-trip probes, then the same C++ core as the bridge (one
// cached build serves both).
#[path = "../../../bridge/build.rs"]
mod core_build;

use std::env;
use std::path::PathBuf;

fn main() {
    let manifest = PathBuf::from(env::var("CARGO_MANIFEST_DIR").unwrap());
    let sources = [manifest.join("echo.cpp"), manifest.join("roundtrip.cpp"), manifest.join("throw.cpp")];
    core_build::build_extra(&manifest.join("../../.."), &sources, "varnu_probes");
}
