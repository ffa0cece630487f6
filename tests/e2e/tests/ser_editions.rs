//! A user crate of each edition, `editions/ser_<edition>.rs`, derives
//! Serialize, is built into a program with the real rustc against the built
//! derive and framework, and runs its assertions.
#![deny(warnings)]

use varnu_e2e::build_and_run_edition;

#[test]
fn every_edition_builds_and_runs_a_derived_serialize() {
    let failures: Vec<String> = ["2015", "2018", "2021", "2024"]
        .iter()
        .filter_map(|edition| build_and_run_edition("ser", edition).err())
        .collect();
    assert!(failures.is_empty(), "\n{}", failures.join("\n"));
}
