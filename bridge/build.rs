//! Compiles the C++ core (every .cpp under platform/ and src/) into a static
//! archive with the host C++ compiler, in parallel, and links it. The objects
//! are cached under the target directory, keyed by a hash of the sources,
//! the compiler and the flags, so each profile reuses one build of the core.

use std::collections::hash_map::DefaultHasher;
use std::env;
use std::fs;
use std::hash::{Hash, Hasher};
use std::path::{Path, PathBuf};
use std::process::Command;
use std::sync::atomic::{AtomicUsize, Ordering};
use std::sync::Mutex;
use std::thread;

const FLAGS: &[&str] = &["-std=c++20", "-O2", "-fPIC", "-fvisibility=hidden"];
const SOURCE_DIRS: &[&str] = &["platform", "src"];

/// The compiler command: CXX_<host>, CXX_<host with _>, HOST_CXX, CXX, or c++.
pub fn compiler() -> Vec<String> {
    let host = env::var("HOST").unwrap_or_default();
    let names = vec![
        format!("CXX_{}", host),
        format!("CXX_{}", host.replace('-', "_")),
        "HOST_CXX".to_string(),
        "CXX".to_string(),
    ];
    for name in &names {
        println!("cargo:rerun-if-env-changed={}", name);
    }
    for name in &names {
        if let Ok(value) = env::var(name) {
            let words: Vec<String> = value.split_whitespace().map(String::from).collect();
            if !words.is_empty() {
                return words;
            }
        }
    }
    vec!["c++".to_string()]
}

/// Every file under `dir`, sorted.
fn walk(dir: &Path, files: &mut Vec<PathBuf>) {
    let entries = match fs::read_dir(dir) {
        Ok(entries) => entries,
        Err(_) => return,
    };
    let mut paths: Vec<PathBuf> = entries.filter_map(|e| e.ok()).map(|e| e.path()).collect();
    paths.sort();
    for path in paths {
        if path.is_dir() {
            walk(&path, files);
        } else {
            files.push(path);
        }
    }
}

fn is_source(path: &Path) -> bool {
    path.extension().map_or(false, |e| e == "cpp")
}

fn is_cxx_file(path: &Path) -> bool {
    path.extension().map_or(false, |e| e == "cpp" || e == "h")
}

fn cache_root() -> PathBuf {
    let out_dir = PathBuf::from(env::var("OUT_DIR").expect("OUT_DIR"));
    // OUT_DIR is <target>/<profile>/build/<package>-<hash>/out.
    let target = out_dir.ancestors().nth(4).unwrap_or(&out_dir).to_path_buf();
    target.join("varnu-core")
}

/// One source file to one object, against the repository's headers.
fn compile_command(cxx: &[String], root: &Path, source: &Path, object: &Path) -> Command {
    let mut command = Command::new(&cxx[0]);
    command.args(&cxx[1..]).args(FLAGS).arg("-I").arg(root).arg("-c").arg(source).arg("-o").arg(object);
    command
}

/// Puts `objects` into a new static archive at `archive`.
fn make_archive(archive: &Path, objects: &[PathBuf]) {
    let status = Command::new(env::var("AR").unwrap_or_else(|_| "ar".to_string()))
        .arg("crs")
        .arg(archive)
        .args(objects)
        .status()
        .expect("run ar");
    assert!(status.success(), "ar failed to build {}", archive.display());
}

/// Compiles every source into `obj_dir`; the objects, or each failure's text.
fn compile_all(cxx: &[String], root: &Path, sources: &[PathBuf], obj_dir: &Path) -> Result<Vec<PathBuf>, Vec<String>> {
    let next = AtomicUsize::new(0);
    let failures = Mutex::new(Vec::new());
    let objects: Vec<PathBuf> = (0..sources.len()).map(|i| obj_dir.join(format!("{}.o", i))).collect();
    let jobs = env::var("NUM_JOBS")
        .ok()
        .and_then(|n| n.parse::<usize>().ok())
        .or_else(|| thread::available_parallelism().ok().map(|n| n.get()))
        .unwrap_or(4)
        .max(1)
        .min(sources.len().max(1));
    thread::scope(|scope| {
        for _ in 0..jobs {
            scope.spawn(|| loop {
                let i = next.fetch_add(1, Ordering::SeqCst);
                if i >= sources.len() {
                    break;
                }
                let output = compile_command(cxx, root, &sources[i], &objects[i]).output();
                match output {
                    Ok(ref out) if out.status.success() => {}
                    Ok(out) => failures.lock().unwrap().push(format!(
                        "{}:\n{}",
                        sources[i].display(),
                        String::from_utf8_lossy(&out.stderr)
                    )),
                    Err(e) => failures.lock().unwrap().push(format!("cannot run C++ compiler `{}`: {}", cxx[0], e)),
                }
            });
        }
    });
    let failures = failures.into_inner().unwrap();
    if failures.is_empty() {
        Ok(objects)
    } else {
        Err(failures)
    }
}

/// Keeps concurrent build scripts (the bridge and the test crates that link
/// the same core) from compiling it twice: one builds, the others wait for
/// its archive. A lock left by a process that is gone is taken over.
struct BuildLock {
    path: Option<PathBuf>,
}

impl BuildLock {
    fn acquire(dir: &Path, archive: &Path) -> BuildLock {
        let path = dir.join("lock");
        let started = std::time::Instant::now();
        loop {
            if archive.exists() {
                return BuildLock { path: None };
            }
            if fs::create_dir(&path).is_ok() {
                let _ = fs::write(path.join("pid"), std::process::id().to_string());
                return BuildLock { path: Some(path) };
            }
            let owner = fs::read_to_string(path.join("pid")).unwrap_or_default();
            // Where there is no /proc, only the time limit frees a lock.
            let proc_fs = Path::new("/proc/self").exists();
            let owner_gone = proc_fs && !owner.is_empty() && !Path::new("/proc").join(owner.trim()).exists();
            if owner_gone || started.elapsed() > std::time::Duration::from_secs(900) {
                let _ = fs::remove_dir_all(&path);
                continue;
            }
            thread::sleep(std::time::Duration::from_millis(100));
        }
    }
}

impl Drop for BuildLock {
    fn drop(&mut self) {
        if let Some(ref path) = self.path {
            let _ = fs::remove_dir_all(path);
        }
    }
}

/// Builds (or reuses) the core archive for the sources under `root` and
/// tells cargo to link it. Returns the directory holding libvarnu_core.a.
pub fn build_core(root: &Path) -> PathBuf {
    let cxx = compiler();
    let mut files = Vec::new();
    for dir in SOURCE_DIRS {
        walk(&root.join(dir), &mut files);
    }
    // Only the C++ files are watched: cargo watches a directory by every
    // file in it, so naming the folders would rerun this script (and relink
    // the crate) for scripts and notes too. A new file takes effect once a
    // watched file that uses it changes, or a watched file is removed.
    let mut hasher = DefaultHasher::new();
    cxx.hash(&mut hasher);
    FLAGS.hash(&mut hasher);
    let mut sources = Vec::new();
    for file in files.iter().filter(|f| is_cxx_file(f)) {
        println!("cargo:rerun-if-changed={}", file.display());
        file.strip_prefix(root).unwrap_or(file).hash(&mut hasher);
        fs::read(file).unwrap_or_default().hash(&mut hasher);
        if is_source(file) {
            sources.push(file.clone());
        }
    }
    let dir = cache_root().join(format!("{:016x}", hasher.finish()));
    let archive = dir.join("libvarnu_core.a");
    fs::create_dir_all(&dir).expect("create the core's cache directory");
    let _lock = BuildLock::acquire(&dir, &archive);
    if !archive.exists() {
        // Built beside the final place and renamed into it, so a cut-off or
        // concurrent build never leaves a half archive there.
        let work = dir.join(format!("tmp-{}", std::process::id()));
        fs::create_dir_all(&work).expect("create the core's build directory");
        let objects = match compile_all(&cxx, root, &sources, &work) {
            Ok(objects) => objects,
            Err(failures) => {
                let _ = fs::remove_dir_all(&work);
                for failure in &failures {
                    eprintln!("{}", failure);
                }
                panic!("compiling the C++ core failed ({} files)", failures.len());
            }
        };
        let partial = work.join("libvarnu_core.a");
        make_archive(&partial, &objects);
        fs::rename(&partial, &archive).expect("move the core archive into place");
        let _ = fs::remove_dir_all(&work);
    }
    println!("cargo:rerun-if-env-changed=AR");
    println!("cargo:rustc-link-search=native={}", dir.display());
    println!("cargo:rustc-link-lib=static=varnu_core");
    println!("cargo:rustc-link-lib=dylib=stdc++");
    dir
}

/// Compiles the extra C++ files of a test or benchmark crate against the
/// repository's headers into `lib<name>.a` in OUT_DIR and links it ahead of
/// the core, which they call into.
#[allow(dead_code)]
pub fn build_extra(root: &Path, sources: &[PathBuf], name: &str) {
    let out = PathBuf::from(env::var("OUT_DIR").expect("OUT_DIR"));
    let cxx = compiler();
    let mut objects = Vec::new();
    for source in sources {
        println!("cargo:rerun-if-changed={}", source.display());
        let stem = source.file_stem().and_then(|s| s.to_str()).expect("source file name");
        let object = out.join(format!("{}-{}.o", name, stem));
        let status = compile_command(&cxx, root, source, &object).status().expect("run the C++ compiler");
        assert!(status.success(), "compiling {} failed", source.display());
        objects.push(object);
    }
    let archive = out.join(format!("lib{}.a", name));
    let _ = fs::remove_file(&archive);
    make_archive(&archive, &objects);
    println!("cargo:rustc-link-search=native={}", out.display());
    println!("cargo:rustc-link-lib=static={}", name);
    build_core(root);
}

#[allow(dead_code)]
fn main() {
    let manifest = PathBuf::from(env::var("CARGO_MANIFEST_DIR").expect("CARGO_MANIFEST_DIR"));
    build_core(manifest.parent().expect("the bridge sits in the repository"));
}
