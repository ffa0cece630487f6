// The echo output generator, then the same C++ core as the bridge (one
// cached build serves both).
#[path = "../../../bridge/build.rs"]
mod core_build;

use std::env;
use std::path::PathBuf;

fn main() {
    let manifest = PathBuf::from(env::var("CARGO_MANIFEST_DIR").unwrap());
    core_build::build_extra(&manifest.join("../../.."), &manifest.join("echo.cpp"), "varnu_probe_echo");
}
