// A getter needs a remote struct; an enum never takes one.
#![allow(dead_code)]
use varnu_derive::Serialize;

#[derive(Serialize)]
pub enum InEnum {
    A {
        #[varnu(getter = "InEnum::a")]
        a: u8,
    },
}

/// Two getters, one error.
#[derive(Serialize)]
pub struct NotRemote {
    #[varnu(getter = "NotRemote::a")]
    a: u8,
    #[varnu(getter = "NotRemote::b")]
    b: u8,
}

#[derive(Serialize)]
#[varnu(remote = "Other")]
pub struct Remote {
    #[varnu(getter = "Other::a")]
    a: u8,
}
