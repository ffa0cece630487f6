//! A user crate of each edition, `editions/ser_<edition>.rs` deriving
//! Serialize and `editions/de_<edition>.rs` deriving Deserialize, is built
//! into a program with the real rustc against the built derive and
//! framework, and runs its assertions.

use std::fs;
use std::path::Path;
use std::process::Command;

use varnu_e2e::{deps_dir, newest_artifact};

fn build_and_run(derive: &str, edition: &str) -> Result<(), String> {
    let source = Path::new(env!("CARGO_MANIFEST_DIR")).join(format!("editions/{}_{}.rs", derive, edition));
    let deps = deps_dir();
    let out_dir = deps.join("../varnu-editions");
    fs::create_dir_all(&out_dir).expect("output directory");
    let program = out_dir.join(format!("{}_{}", derive, edition));
    let mut rustc = Command::new(env!("VARNU_E2E_RUSTC"));
    rustc
        .arg(format!("--edition={}", edition))
        .arg("--crate-type=bin")
        .arg("--error-format=human")
        .arg("--color=never")
        .arg("-o")
        .arg(&program)
        .arg("-L")
        .arg(format!("dependency={}", deps.display()));
    for (name, ext) in [("varnu_derive", "so"), ("varnu", "rlib"), ("varnu_test", "rlib")] {
        rustc.arg("--extern").arg(format!("{}={}", name, newest_artifact(&deps, name, ext).display()));
    }
    let built = rustc.arg(&source).output().expect("run rustc");
    if !built.status.success() {
        return Err(format!(
            "{} edition {} does not build:\n{}",
            derive,
            edition,
            String::from_utf8_lossy(&built.stderr)
        ));
    }
    let ran = Command::new(&program).output().expect("run the program");
    if !ran.status.success() {
        return Err(format!("{} edition {} fails:\n{}", derive, edition, String::from_utf8_lossy(&ran.stderr)));
    }
    Ok(())
}

#[test]
fn every_edition_builds_and_runs_a_derived_serialize() {
    let failures: Vec<String> =
        ["2015", "2018", "2021", "2024"].iter().filter_map(|edition| build_and_run("ser", edition).err()).collect();
    assert!(failures.is_empty(), "\n{}", failures.join("\n"));
}

#[test]
fn every_edition_builds_and_runs_a_derived_deserialize() {
    let failures: Vec<String> =
        ["2015", "2018", "2021", "2024"].iter().filter_map(|edition| build_and_run("de", edition).err()).collect();
    assert!(failures.is_empty(), "\n{}", failures.join("\n"));
}
