//! Builds and runs the package `edition_2015/`, whose reference shapes are
//! compiled in edition 2015 as the derive's tokens are: there the local
//! macro is spelled `try` and must shadow the standard one. A package has a
//! single edition, so it is its own workspace, built by a nested cargo into
//! a directory of its own under this build's target directory.
#![deny(warnings)]

use std::env;
use std::path::{Path, PathBuf};
use std::process::Command;

/// target/<profile>/deps of this test binary, up to target/.
fn target_dir() -> PathBuf {
    let exe = env::current_exe().expect("test binary path");
    exe.ancestors().nth(3).expect("target directory").to_path_buf()
}

#[test]
fn reference_shapes_compile_and_pass_in_edition_2015() {
    let manifest = Path::new(env!("CARGO_MANIFEST_DIR")).join("edition_2015/Cargo.toml");
    let cargo = env::var("CARGO").unwrap_or_else(|_| "cargo".to_owned());
    let output = Command::new(cargo)
        .args(["test", "--offline", "--locked", "--quiet", "-j", "4", "--manifest-path"])
        .arg(&manifest)
        .arg("--target-dir")
        .arg(target_dir().join("edition_2015"))
        .env_remove("CARGO_TARGET_DIR")
        .output()
        .expect("run cargo");
    assert!(
        output.status.success(),
        "edition 2015 shapes failed:\n--- stdout\n{}\n--- stderr\n{}",
        String::from_utf8_lossy(&output.stdout),
        String::from_utf8_lossy(&output.stderr)
    );
}
