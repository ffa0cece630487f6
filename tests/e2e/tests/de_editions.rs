//! A user crate of each edition, `editions/de_<edition>.rs`, derives both
//! traits on enums of every representation and reads back what it wrote,
//! built and run like the Serialize edition crates.
#![deny(warnings)]

use varnu_e2e::assert_every_edition_builds_and_runs;

#[test]
fn every_edition_builds_and_runs_derived_enums() {
    assert_every_edition_builds_and_runs("de");
}

/// `editions/de_structs_<edition>.rs` reads derived structs of every shape.
#[test]
fn every_edition_builds_and_runs_derived_structs() {
    assert_every_edition_builds_and_runs("de_structs");
}
