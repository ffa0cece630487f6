//! A user crate of each edition, `editions/de_<edition>.rs`, derives both
//! traits on enums of every representation and reads back what it wrote,
//! built and run like the Serialize edition crates.
#![deny(warnings)]

use varnu_e2e::build_and_run_edition;

#[test]
fn every_edition_builds_and_runs_derived_enums() {
    let failures: Vec<String> = ["2015", "2018", "2021", "2024"]
        .iter()
        .filter_map(|edition| build_and_run_edition("de", edition).err())
        .collect();
    assert!(failures.is_empty(), "\n{}", failures.join("\n"));
}

/// `editions/de_structs_<edition>.rs` reads derived structs of every shape.
#[test]
fn every_edition_builds_and_runs_derived_structs() {
    let failures: Vec<String> = ["2015", "2018", "2021", "2024"]
        .iter()
        .filter_map(|edition| build_and_run_edition("de_structs", edition).err())
        .collect();
    assert!(failures.is_empty(), "\n{}", failures.join("\n"));
}
