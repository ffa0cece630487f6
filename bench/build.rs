// The benchmark's output generator, then the shared C++ core.
#[path = "../bridge/build.rs"]
mod core_build;

use std::env;
use std::path::PathBuf;

fn main() {
    let manifest = PathBuf::from(env::var("CARGO_MANIFEST_DIR").unwrap());
    core_build::build_extra(&manifest.join(".."), &[manifest.join("bench_output.cpp")], "varnu_bench_output");
}
