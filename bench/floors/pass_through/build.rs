#[path = "../embed.rs"]
mod embed;

fn main() {
    embed::embed(embed::Part::Text);
}
