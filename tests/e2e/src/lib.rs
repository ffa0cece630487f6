//! Helpers for the tests that run the real rustc on generated crates (the
//! compile-fail fixtures, the syntax corpus and the edition crates), and
//! tables of values read from the token format.

use std::env;
use std::fmt::Debug;
use std::fs;
use std::path::{Path, PathBuf};
use std::process::Command;

/// The directory of the running test binary: target/<profile>/deps, where
/// cargo also put the libraries this crate depends on.
pub fn deps_dir() -> PathBuf {
    let exe = env::current_exe().expect("test binary path");
    exe.parent().expect("deps directory").to_path_buf()
}

/// The newest `lib<name>-*.<ext>` in `deps`.
pub fn newest_artifact(deps: &Path, name: &str, ext: &str) -> PathBuf {
    let prefix = format!("lib{}-", name);
    let mut best: Option<(std::time::SystemTime, PathBuf)> = None;
    for entry in fs::read_dir(deps).expect("read deps directory") {
        let path = entry.expect("deps entry").path();
        let file = path.file_name().and_then(|f| f.to_str()).unwrap_or("");
        if !file.starts_with(&prefix) || path.extension().and_then(|e| e.to_str()) != Some(ext) {
            continue;
        }
        let modified = fs::metadata(&path).and_then(|m| m.modified()).expect("artifact time");
        let newer = match best {
            Some((time, _)) => modified > time,
            None => true,
        };
        if newer {
            best = Some((modified, path));
        }
    }
    match best {
        Some((_, path)) => path,
        None => panic!("no lib{}-*.{} in {}", name, ext, deps.display()),
    }
}

/// The libraries a test crate may name: the derive, the framework and the
/// test-only probe derives.
pub fn externs(deps: &Path) -> Vec<(String, PathBuf)> {
    vec![
        ("varnu_derive".to_string(), newest_artifact(deps, "varnu_derive", "so")),
        ("varnu".to_string(), newest_artifact(deps, "varnu", "rlib")),
        ("varnu_panic_probe".to_string(), newest_artifact(deps, "varnu_panic_probe", "so")),
    ]
}

/// rustc checking one edition-2021 library crate `name` against `externs`,
/// with plain human diagnostics; the caller adds the source file.
pub fn check_crate(name: &str, out_dir: &Path, deps: &Path, externs: &[(String, PathBuf)]) -> Command {
    fs::create_dir_all(out_dir).expect("crate output dir");
    let mut rustc = Command::new(env!("VARNU_E2E_RUSTC"));
    rustc
        .arg("--edition=2021")
        .arg("--crate-type=lib")
        .arg(format!("--crate-name={}", name))
        .arg("--emit=metadata")
        .arg("--error-format=human")
        .arg("--color=never")
        .arg("--out-dir")
        .arg(out_dir)
        .arg("-L")
        .arg(format!("dependency={}", deps.display()));
    for (name, path) in externs {
        rustc.arg("--extern").arg(format!("{}={}", name, path.display()));
    }
    rustc
}

/// Builds and runs `editions/<stem>_<edition>.rs` for every edition (see
/// build_and_run_edition); fails with what each failing one printed.
pub fn assert_every_edition_builds_and_runs(stem: &str) {
    let failures: Vec<String> = ["2015", "2018", "2021", "2024"]
        .iter()
        .filter_map(|edition| build_and_run_edition(stem, edition).err())
        .collect();
    assert!(failures.is_empty(), "\n{}", failures.join("\n"));
}

/// Builds `editions/<stem>_<edition>.rs` as a program of that edition with
/// the real rustc against the built derive, framework and test format, and
/// runs it; the error holds rustc's or the program's output.
fn build_and_run_edition(stem: &str, edition: &str) -> Result<(), String> {
    let source = Path::new(env!("CARGO_MANIFEST_DIR")).join(format!("editions/{}_{}.rs", stem, edition));
    let deps = deps_dir();
    let out_dir = deps.join("../varnu-editions");
    fs::create_dir_all(&out_dir).expect("output directory");
    let program = out_dir.join(format!("{}_{}", stem, edition));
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
        return Err(format!("{}_{} does not build:\n{}", stem, edition, String::from_utf8_lossy(&built.stderr)));
    }
    let ran = Command::new(&program).output().expect("run the program");
    if !ran.status.success() {
        return Err(format!("{}_{} fails:\n{}", stem, edition, String::from_utf8_lossy(&ran.stderr)));
    }
    Ok(())
}

/// Each value reads back from its tokens, and every token is read.
#[track_caller]
pub fn reads<'de, T: varnu::Deserialize<'de> + PartialEq + Debug>(cases: &[(T, &'de [varnu_test::Token])]) {
    for (value, tokens) in cases {
        varnu_test::assert_de_tokens(value, tokens);
    }
}

/// Each token list fails to read as `T`, with its message.
#[track_caller]
pub fn fails<'de, T: varnu::Deserialize<'de> + Debug>(cases: &[(&'de [varnu_test::Token], &str)]) {
    for (tokens, message) in cases {
        varnu_test::assert_de_tokens_error::<T>(tokens, message);
    }
}

/// What `T` reads from `tokens`, or the text of the error.
pub fn read<'de, T: varnu::Deserialize<'de>>(tokens: &'de [varnu_test::Token]) -> Result<T, String> {
    T::deserialize(&mut varnu_test::Deserializer::new(tokens)).map_err(|e| e.to_string())
}
