//! A value serialized to tokens and read back.
//!
//!     cargo run --offline -p varnu_test --example round_trip
//!
//! Both `Serialize` and `Deserialize` are derived.
#![deny(warnings)]

use varnu::{Deserialize, Serialize};
use varnu_test::{to_tokens, Token};

#[derive(Debug, PartialEq, Serialize, Deserialize)]
struct Config {
    name: String,
    retries: u8,
    #[varnu(default)]
    tags: Vec<String>,
}

// The README's example.
#[derive(Debug, PartialEq, Serialize, Deserialize)]
#[varnu(rename_all = "camelCase")]
struct Point {
    x_pos: i32,
    y_pos: i32,
}

fn main() {
    let config = Config { name: "cache".to_owned(), retries: 3, tags: vec!["fast".to_owned(), "local".to_owned()] };
    println!("value:  {:?}", config);

    let tokens = to_tokens(&config).expect("serializes");
    println!("tokens:");
    for token in &tokens {
        println!("    {:?}", token);
    }

    let back = Config::deserialize(&mut varnu_test::Deserializer::new(&tokens)).expect("deserializes");
    println!("back:   {:?}", back);
    assert_eq!(back, config);

    let incomplete =
        [Token::Struct { name: "Config", len: 1 }, Token::Str("name"), Token::Str("cache"), Token::StructEnd];
    let error = Config::deserialize(&mut varnu_test::Deserializer::new(&incomplete)).unwrap_err();
    println!("from {} tokens without `retries`: error: {}", incomplete.len(), error);

    let point = Point { x_pos: 1, y_pos: -2 };
    let tokens = to_tokens(&point).expect("serializes");
    println!("{:?} as tokens: {:?}", point, tokens);
    let back = Point::deserialize(&mut varnu_test::Deserializer::new(&tokens)).expect("deserializes");
    assert_eq!(back, point);
}
