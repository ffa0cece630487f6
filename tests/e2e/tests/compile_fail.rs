//! Compiles every fixture `tests/compile_fail/<group>/<case>.rs` with the real
//! rustc against the built derive and compares its diagnostics (human form,
//! with carets, so spans are checked) with `<case>.stderr` beside it. A
//! fixture without a `.stderr`, or with an empty one, must compile cleanly.
//! `VARNU_BLESS=1` rewrites the expectations from the actual output;
//! `VARNU_FIXTURES=<text>` runs only the fixtures whose `<group>/<case>`
//! contains the text.
#![deny(warnings)]

use std::env;
use std::fs;
use std::path::{Path, PathBuf};
use std::sync::Mutex;
use std::thread;

use varnu_e2e::{check_crate, deps_dir, externs};

fn fixtures_root() -> PathBuf {
    Path::new(env!("CARGO_MANIFEST_DIR")).join("../compile_fail")
}

fn fixtures() -> Vec<PathBuf> {
    let mut cases = Vec::new();
    let mut groups: Vec<PathBuf> = fs::read_dir(fixtures_root())
        .expect("read tests/compile_fail")
        .map(|e| e.expect("fixture group").path())
        .filter(|p| p.is_dir())
        .collect();
    groups.sort();
    for group in groups {
        let mut files: Vec<PathBuf> = fs::read_dir(&group)
            .expect("read fixture group")
            .map(|e| e.expect("fixture").path())
            .filter(|p| p.extension().and_then(|e| e.to_str()) == Some("rs"))
            .collect();
        files.sort();
        cases.extend(files);
    }
    if let Ok(filter) = env::var("VARNU_FIXTURES") {
        cases.retain(|case| {
            let group = case.parent().and_then(|d| d.file_name()).and_then(|n| n.to_str()).unwrap_or("");
            let name = case.file_name().and_then(|n| n.to_str()).unwrap_or("");
            format!("{}/{}", group, name).contains(&filter)
        });
    }
    cases
}

/// Paths in the output that differ between machines become `$DIR`.
fn normalize(output: &str, fixture_dir: &Path) -> String {
    let dir = fixture_dir.display().to_string();
    let canonical = fs::canonicalize(fixture_dir).map(|p| p.display().to_string()).unwrap_or_else(|_| dir.clone());
    let mut text = output.replace(&canonical, "$DIR").replace(&dir, "$DIR");
    text = text.replace("\r\n", "\n");
    let trimmed = text.trim_end();
    if trimmed.is_empty() {
        String::new()
    } else {
        format!("{}\n", trimmed)
    }
}

struct Outcome {
    case: PathBuf,
    problem: Option<String>,
}

fn check(case: &Path, externs: &[(String, PathBuf)], deps: &Path, out_dir: &Path, bless: bool) -> Outcome {
    let dir = case.parent().expect("fixture dir");
    let stem = case.file_stem().and_then(|s| s.to_str()).expect("fixture name");
    let group = dir.file_name().and_then(|s| s.to_str()).unwrap_or("group");
    let crate_out = out_dir.join(format!("{}-{}", group, stem));
    let mut rustc = check_crate(stem, &crate_out, deps, externs);
    let output = rustc.arg(case).output().expect("run rustc");
    let actual = normalize(&String::from_utf8_lossy(&output.stderr), dir);
    let expected_path = case.with_extension("stderr");
    let expected = fs::read_to_string(&expected_path).unwrap_or_default();
    let problem = if bless {
        if !actual.is_empty() || expected_path.exists() {
            fs::write(&expected_path, &actual).expect("write expectation");
        }
        None
    } else if actual != expected {
        Some(format!(
            "diagnostics differ\n--- expected ({})\n{}--- actual\n{}",
            expected_path.display(),
            expected,
            actual
        ))
    } else if expected.is_empty() && !output.status.success() {
        Some("rustc failed without diagnostics".to_string())
    } else if !expected.is_empty() && output.status.success() && expected.contains("error") {
        Some("rustc succeeded but errors were expected".to_string())
    } else {
        None
    };
    Outcome { case: case.to_path_buf(), problem }
}

#[test]
fn compile_fail_fixtures() {
    let deps = deps_dir();
    let externs = externs(&deps);
    let bless = env::var("VARNU_BLESS").ok().as_deref() == Some("1");
    let out_dir = deps.join("../varnu-compile-fail");
    let cases = fixtures();
    assert!(!cases.is_empty(), "no fixtures under {} (or none match VARNU_FIXTURES)", fixtures_root().display());

    let queue = Mutex::new(cases.clone());
    let outcomes = Mutex::new(Vec::new());
    let workers = thread::available_parallelism().map_or(4, |n| n.get()).min(cases.len());
    thread::scope(|scope| {
        for _ in 0..workers {
            scope.spawn(|| loop {
                let case = match queue.lock().unwrap().pop() {
                    Some(case) => case,
                    None => break,
                };
                let outcome = check(&case, &externs, &deps, &out_dir, bless);
                outcomes.lock().unwrap().push(outcome);
            });
        }
    });

    let mut outcomes = outcomes.into_inner().unwrap();
    outcomes.sort_by(|a, b| a.case.cmp(&b.case));
    let failed: Vec<&Outcome> = outcomes.iter().filter(|o| o.problem.is_some()).collect();
    for outcome in &failed {
        eprintln!("\n=== {}\n{}", outcome.case.display(), outcome.problem.as_ref().unwrap());
    }
    assert!(
        failed.is_empty(),
        "{} of {} compile-fail fixtures failed (VARNU_BLESS=1 rewrites the expectations)",
        failed.len(),
        outcomes.len()
    );
}
