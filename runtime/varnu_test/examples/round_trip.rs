//! A value serialized to tokens and read back.
//!
//!     cargo run --offline -p varnu_test --example round_trip
//!
//! `Serialize` is derived. The `Deserialize` impl is written by hand, in
//! plain style, until the derive generates it; then
//! `#[derive(Serialize, Deserialize)]` replaces both.

use std::fmt;

use varnu::de::{self, Deserialize, Deserializer, MapAccess, Visitor};
use varnu::Serialize;
use varnu_test::{to_tokens, Token};

#[derive(Debug, PartialEq, Serialize)]
struct Config {
    name: String,
    retries: u8,
    #[varnu(default)]
    tags: Vec<String>,
}

const FIELDS: &[&str] = &["name", "retries", "tags"];

impl<'de> Deserialize<'de> for Config {
    fn deserialize<D: Deserializer<'de>>(deserializer: D) -> Result<Config, D::Error> {
        struct ConfigVisitor;

        impl<'de> Visitor<'de> for ConfigVisitor {
            type Value = Config;

            fn expecting(&self, f: &mut fmt::Formatter) -> fmt::Result {
                f.write_str("struct Config")
            }

            fn visit_map<A: MapAccess<'de>>(self, mut map: A) -> Result<Config, A::Error> {
                let (mut name, mut retries, mut tags) = (None, None, None);
                while let Some(key) = map.next_key::<String>()? {
                    match key.as_str() {
                        "name" => name = Some(map.next_value()?),
                        "retries" => retries = Some(map.next_value()?),
                        "tags" => tags = Some(map.next_value()?),
                        other => return Err(de::Error::unknown_field(other, FIELDS)),
                    }
                }
                Ok(Config {
                    name: name.ok_or_else(|| de::Error::missing_field("name"))?,
                    retries: retries.ok_or_else(|| de::Error::missing_field("retries"))?,
                    tags: tags.unwrap_or_default(),
                })
            }
        }

        deserializer.deserialize_struct("Config", FIELDS, ConfigVisitor)
    }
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
}
