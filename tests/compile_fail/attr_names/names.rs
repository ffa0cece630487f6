// Names: case rules by name, and what an unknown rule name looks like.
#![allow(dead_code)]
use varnu_derive::Serialize;

#[derive(Serialize)]
#[varnu(rename_all = "SnakeCase")]
pub struct WrongCase {
    a: u8,
}

#[derive(Serialize)]
#[varnu(rename_all = " camelCase")]
pub struct Untrimmed {
    a: u8,
}

#[derive(Serialize)]
#[varnu(rename_all = "qu\"ote\\tab\té")]
pub struct Escaped {
    a: u8,
}

#[derive(Serialize)]
pub enum OnVariant {
    #[varnu(rename_all(deserialize = "none"))]
    A { a: u8 },
}

#[derive(Serialize)]
#[varnu(rename = 1, rename(serialize = 'x'))]
pub struct NotStrings {
    #[varnu(rename(deserialize = b"x"), alias = 2)]
    a: u8,
}

// Every rule name, raw strings and repeated aliases are accepted.
#[derive(Serialize)]
#[varnu(rename_all(serialize = "lowercase", deserialize = "UPPERCASE"))]
pub enum Accepted {
    #[varnu(rename_all = "PascalCase")]
    A { a_b: u8 },
    #[varnu(rename_all = "camelCase", alias = "x", alias = "x")]
    B { a_b: u8 },
    #[varnu(rename_all = r#"snake_case"#)]
    C { a_b: u8 },
    #[varnu(rename_all = "SCREAMING_SNAKE_CASE")]
    D { a_b: u8 },
    #[varnu(rename_all(serialize = "kebab-case", deserialize = "SCREAMING-KEBAB-CASE"))]
    E { a_b: u8 },
}
