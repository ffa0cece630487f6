//! A user crate of each edition, `editions/ser_<edition>.rs`, derives
//! Serialize, is built into a program with the real rustc against the built
//! derive and framework, and runs its assertions.
#![deny(warnings)]

use varnu_e2e::assert_every_edition_builds_and_runs;

#[test]
fn every_edition_builds_and_runs_a_derived_serialize() {
    assert_every_edition_builds_and_runs("ser");
}
