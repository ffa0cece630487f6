// A corpus of valid items, each deriving both traits (unions aside: the
// derive refuses them). Every item must get through the derive's parser and
// the code generated for it must compile: a definition it cannot read, or
// generated code that does not type-check, is a compile error here, so
// building this test is the check. The syntax layer's unit tests read the same files and check
// that every item prints back to its lexed tokens; the last test checks the
// same with the tokens exactly as rustc hands them to a derive.
#![deny(warnings)]
#![allow(dead_code, unused, non_camel_case_types, non_snake_case, non_upper_case_globals)]
#![allow(missing_abi)]
#![allow(clippy::all)]

// The corpus keeps its odd spacing and trailing commas on purpose.
#[cfg_attr(rustfmt, rustfmt::skip)]
#[allow(clippy::non_minimal_cfg)] // `cfg(all())` is part of the corpus
#[path = "../corpus/attributes.rs"]
mod attributes;
#[cfg_attr(rustfmt, rustfmt::skip)]
#[path = "../corpus/generics.rs"]
mod generics;
#[cfg_attr(rustfmt, rustfmt::skip)]
#[path = "../corpus/macros.rs"]
mod macros;
#[cfg_attr(rustfmt, rustfmt::skip)]
#[path = "../corpus/names.rs"]
mod names;
#[cfg_attr(rustfmt, rustfmt::skip)]
#[path = "../corpus/shapes.rs"]
mod shapes;
#[cfg_attr(rustfmt, rustfmt::skip)]
#[path = "../corpus/types.rs"]
mod types;
#[cfg_attr(rustfmt, rustfmt::skip)]
#[path = "../corpus/unions.rs"]
mod unions;
#[cfg_attr(rustfmt, rustfmt::skip)]
#[path = "../corpus/visibility.rs"]
mod visibility;

#[test]
fn every_corpus_item_is_accepted() {}

/// The corpus is compiled again with the round-trip probe derive in place
/// of the two derives (and on every union too): the probe parses each item
/// as rustc hands it over, invisible groups of macro fragments included,
/// prints it back, and panics unless every token, spacing and span is the
/// same.
#[test]
fn every_corpus_item_prints_back_as_rustc_hands_it_over() {
    use std::fs;
    use std::path::Path;

    let corpus = Path::new(env!("CARGO_MANIFEST_DIR")).join("corpus");
    let deps = varnu_e2e::deps_dir();
    let work = deps.join("../varnu-corpus-round-trip");
    fs::create_dir_all(&work).expect("work dir");
    let mut files: Vec<_> = fs::read_dir(&corpus)
        .expect("read the corpus")
        .map(|e| e.expect("corpus entry").path())
        .filter(|p| p.extension().map_or(false, |e| e == "rs"))
        .collect();
    files.sort();
    assert!(!files.is_empty());

    // The same crate as this file: its crate attributes and one module per
    // corpus file, each with the derives swapped for the probe.
    let mut root: String =
        include_str!("syntax_corpus.rs").lines().filter(|l| l.starts_with("#![")).map(|l| format!("{}\n", l)).collect();
    for file in &files {
        let stem = file.file_stem().and_then(|s| s.to_str()).expect("file name");
        let mut probed = String::new();
        for line in fs::read_to_string(file).expect("read corpus file").lines() {
            let line =
                line.replace("varnu_derive::Serialize, varnu_derive::Deserialize", "varnu_panic_probe::RoundTrip");
            let trimmed = line.trim_start();
            if ["union ", "pub union ", "pub(crate) union "].iter().any(|p| trimmed.starts_with(p)) {
                probed.push_str("#[derive(varnu_panic_probe::RoundTrip)]\n");
            }
            probed.push_str(&line);
            probed.push('\n');
        }
        fs::write(work.join(format!("{}.rs", stem)), probed).expect("write probed corpus file");
        root.push_str(&format!("mod {};\n", stem));
    }
    let lib = work.join("lib.rs");
    fs::write(&lib, root).expect("write the crate root");
    let output = varnu_e2e::check_crate("corpus_round_trip", &work.join("out"), &deps, &varnu_e2e::externs(&deps))
        .arg(&lib)
        .output()
        .expect("run rustc");
    assert!(output.status.success(), "items that do not print back:\n{}", String::from_utf8_lossy(&output.stderr));
}
