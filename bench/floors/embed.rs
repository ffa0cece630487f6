//! Build-script half of the floors: copies one part of the recorded outputs
//! (see record/src/lib.rs) of `$VARNU_FLOORS_RECORD/outputs.bin` into
//! OUT_DIR as `recorded.bin`, and writes `recorded.rs` with the tables
//! `SERIALIZE` and `DESERIALIZE`: for each type index, the byte range of its
//! output in `RECORDED`. Without a recording the tables are empty.

use std::env;
use std::fs;
use std::path::PathBuf;

#[allow(dead_code)]
pub enum Part {
    Text,
    Tokens,
}

fn u32_at(bytes: &[u8], pos: &mut usize) -> usize {
    let b = &bytes[*pos..*pos + 4];
    *pos += 4;
    (b[0] as usize) | (b[1] as usize) << 8 | (b[2] as usize) << 16 | (b[3] as usize) << 24
}

fn table(name: &str, ranges: &[(usize, usize)]) -> String {
    let mut out = format!("static {}: &[(usize, usize)] = &[\n", name);
    for &(start, end) in ranges {
        out.push_str(&format!("({}, {}),\n", start, end));
    }
    out + "];\n"
}

pub fn embed(part: Part) {
    println!("cargo:rerun-if-env-changed=VARNU_FLOORS_RECORD");
    let out_dir = PathBuf::from(env::var("OUT_DIR").unwrap());
    let recorded = env::var("VARNU_FLOORS_RECORD").ok().map(|dir| PathBuf::from(dir).join("outputs.bin"));
    let bytes = match recorded {
        Some(ref path) => {
            println!("cargo:rerun-if-changed={}", path.display());
            fs::read(path).unwrap_or_default()
        }
        None => Vec::new(),
    };
    let mut data = Vec::new();
    let mut ranges = [Vec::new(), Vec::new()];
    let mut pos = 0;
    while pos < bytes.len() {
        let kind = u32_at(&bytes, &mut pos);
        let index = u32_at(&bytes, &mut pos);
        let text_len = u32_at(&bytes, &mut pos);
        let text = (pos, pos + text_len);
        pos += text_len;
        let tokens_len = u32_at(&bytes, &mut pos);
        let tokens = (pos, pos + tokens_len);
        pos += tokens_len;
        let (start, end) = match part {
            Part::Text => text,
            Part::Tokens => tokens,
        };
        let table = &mut ranges[kind.min(1)];
        if table.len() <= index {
            table.resize(index + 1, (0, 0));
        }
        table[index] = (data.len(), data.len() + end - start);
        data.extend_from_slice(&bytes[start..end]);
    }
    fs::write(out_dir.join("recorded.bin"), &data).unwrap();
    let source = format!(
        "static RECORDED: &[u8] = include_bytes!(concat!(env!(\"OUT_DIR\"), \"/recorded.bin\"));\n{}{}",
        table("SERIALIZE", &ranges[0]),
        table("DESERIALIZE", &ranges[1])
    );
    fs::write(out_dir.join("recorded.rs"), source).unwrap();
}
