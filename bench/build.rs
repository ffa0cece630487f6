// The benchmark's output generator, then the shared C++ core (the generator
// calls into the core, so its archive must come first on the link line).
#[path = "../bridge/build.rs"]
mod core_build;

use std::env;
use std::path::PathBuf;
use std::process::Command;

fn main() {
    let manifest = PathBuf::from(env::var("CARGO_MANIFEST_DIR").unwrap());
    let root = manifest.join("..");
    let out = PathBuf::from(env::var("OUT_DIR").unwrap());
    let source = manifest.join("bench_output.cpp");
    println!("cargo:rerun-if-changed={}", source.display());
    let cxx = core_build::compiler();
    let object = out.join("bench_output.o");
    let status = Command::new(&cxx[0])
        .args(&cxx[1..])
        .args(&["-std=c++20", "-O2", "-fPIC", "-fvisibility=hidden", "-I"])
        .arg(&root)
        .arg("-c")
        .arg(&source)
        .arg("-o")
        .arg(&object)
        .status()
        .expect("run the C++ compiler");
    assert!(status.success(), "compiling bench_output.cpp failed");
    let archive = out.join("libvarnu_bench_output.a");
    let _ = std::fs::remove_file(&archive);
    let status = Command::new("ar").arg("crs").arg(&archive).arg(&object).status().expect("run ar");
    assert!(status.success());
    println!("cargo:rustc-link-search=native={}", out.display());
    println!("cargo:rustc-link-lib=static=varnu_bench_output");
    core_build::build_core(&root);
}
