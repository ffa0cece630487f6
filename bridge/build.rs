//! Compiles the C++ core (every .cpp under the folders that `sources.txt`
//! names) into a static archive with the host C++ compiler and links it.
//!
//! The build is incremental, like make: every translation unit has its object
//! and a dependency file (`-MMD`) in one cache directory under the target
//! directory, keyed by the compiler, its version and the flags only, so every
//! profile (`cargo test`, `cargo build --release`, `cargo bench`) shares one
//! build of the core. A unit is compiled again only when its source or a
//! header it includes is newer than its object; the archive is then updated
//! with just the new objects. Cache directories of other compilers or flags
//! that have not been used for a while are removed.

use std::collections::hash_map::DefaultHasher;
use std::collections::BTreeSet;
use std::env;
use std::fs;
use std::hash::{Hash, Hasher};
use std::path::{Path, PathBuf};
use std::process::Command;
use std::sync::atomic::{AtomicUsize, Ordering};
use std::sync::Mutex;
use std::thread;
use std::time::{Duration, SystemTime};

/// The same language and warning flags as CMakeLists.txt.
const FLAGS: &[&str] = &["-std=c++20", "-O2", "-fPIC", "-fvisibility=hidden", "-Wall", "-Wextra"];

/// Set to 1 to build the core with the standard library's checks
/// (`-D_GLIBCXX_ASSERTIONS`): an empty optional or an index out of range
/// then aborts instead of passing silently. The test script sets it.
const ASSERTIONS_VAR: &str = "VARNU_CORE_ASSERTIONS";

/// A cache directory of another compiler or flag set that has not been used
/// for this long is removed.
const STALE_AFTER: Duration = Duration::from_secs(24 * 60 * 60);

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

/// The flags of every compile, FLAGS plus what the environment asks for.
fn flags() -> Vec<String> {
    println!("cargo:rerun-if-env-changed={}", ASSERTIONS_VAR);
    let mut flags: Vec<String> = FLAGS.iter().map(|f| f.to_string()).collect();
    if env::var(ASSERTIONS_VAR).ok().as_deref() == Some("1") {
        flags.push("-D_GLIBCXX_ASSERTIONS".to_string());
    }
    flags
}

/// The folders of the core, from `sources.txt` at the repository root: one
/// per line, `#` starts a comment.
pub fn source_dirs(root: &Path) -> Vec<PathBuf> {
    let list = root.join("sources.txt");
    println!("cargo:rerun-if-changed={}", list.display());
    let text = fs::read_to_string(&list).unwrap_or_else(|e| panic!("read {}: {}", list.display(), e));
    text.lines()
        .map(|line| line.split('#').next().unwrap_or("").trim())
        .filter(|line| !line.is_empty())
        .map(|line| root.join(line))
        .collect()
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

fn has_extension(path: &Path, extensions: &[&str]) -> bool {
    match path.extension().and_then(|e| e.to_str()) {
        Some(extension) => extensions.contains(&extension),
        None => false,
    }
}

fn canonical(path: &Path) -> PathBuf {
    fs::canonicalize(path).unwrap_or_else(|e| panic!("{}: {}", path.display(), e))
}

fn target_dir() -> PathBuf {
    let out_dir = PathBuf::from(env::var("OUT_DIR").expect("OUT_DIR"));
    // OUT_DIR is <target>/<profile>/build/<package>-<hash>/out.
    out_dir.ancestors().nth(4).unwrap_or(&out_dir).to_path_buf()
}

fn modified(path: &Path) -> Option<SystemTime> {
    fs::metadata(path).and_then(|m| m.modified()).ok()
}

/// One translation unit: the object it makes and the source it compiles.
struct Unit {
    object: PathBuf,
    source: PathBuf,
}

/// The object's name: the source's path below `root`, `/` turned into `__`.
fn unit_for(root: &Path, source: &Path, obj_dir: &Path) -> Unit {
    let relative = source.strip_prefix(root).unwrap_or(source);
    let name: Vec<String> = relative.iter().map(|part| part.to_string_lossy().into_owned()).collect();
    Unit { object: obj_dir.join(format!("{}.o", name.join("__"))), source: source.to_path_buf() }
}

fn depfile(object: &Path) -> PathBuf {
    object.with_extension("d")
}

/// The files a make-style dependency file lists after its target's colon.
fn parse_depfile(text: &str) -> Vec<PathBuf> {
    let joined = text.replace("\\\n", " ");
    let after_target = match joined.find(": ") {
        Some(colon) => &joined[colon + 2..],
        None => return Vec::new(),
    };
    let mut files = Vec::new();
    let mut current = String::new();
    let mut chars = after_target.chars().peekable();
    while let Some(c) = chars.next() {
        match c {
            '\\' if chars.peek() == Some(&' ') => {
                current.push(' ');
                chars.next();
            }
            ' ' | '\t' | '\n' | '\r' => {
                if !current.is_empty() {
                    files.push(PathBuf::from(std::mem::take(&mut current)));
                }
            }
            _ => current.push(c),
        }
    }
    if !current.is_empty() {
        files.push(PathBuf::from(current));
    }
    files
}

/// Whether the unit's object is older than its source or anything it
/// included (or missing, or of unknown dependencies).
fn is_stale(unit: &Unit) -> bool {
    let built = match modified(&unit.object) {
        Some(time) => time,
        None => return true,
    };
    let deps = match fs::read_to_string(depfile(&unit.object)) {
        Ok(text) => parse_depfile(&text),
        Err(_) => return true,
    };
    if deps.is_empty() {
        return true;
    }
    deps.iter().any(|dep| match modified(dep) {
        Some(time) => time > built,
        None => true,
    })
}

/// One unit to its object and dependency file, against the repository's
/// headers.
fn compile_command(cxx: &[String], flags: &[String], root: &Path, unit: &Unit) -> Command {
    let mut command = Command::new(&cxx[0]);
    command
        .args(&cxx[1..])
        .args(flags)
        .arg("-I")
        .arg(root)
        .arg("-MMD")
        .arg("-MF")
        .arg(depfile(&unit.object))
        .arg("-c")
        .arg(&unit.source)
        .arg("-o")
        .arg(&unit.object);
    command
}

/// Compiles `units` in parallel. Warnings are passed on to cargo; the
/// result is each failure's text.
fn compile_all(cxx: &[String], flags: &[String], root: &Path, units: &[&Unit]) -> Result<(), Vec<String>> {
    let next = AtomicUsize::new(0);
    let failures = Mutex::new(Vec::new());
    let jobs = env::var("NUM_JOBS")
        .ok()
        .and_then(|n| n.parse::<usize>().ok())
        .or_else(|| thread::available_parallelism().ok().map(|n| n.get()))
        .unwrap_or(4)
        .max(1)
        .min(units.len().max(1));
    thread::scope(|scope| {
        for _ in 0..jobs {
            scope.spawn(|| loop {
                let i = next.fetch_add(1, Ordering::SeqCst);
                if i >= units.len() {
                    break;
                }
                let unit = units[i];
                // A cut-off compile must not leave an object that looks new.
                let _ = fs::remove_file(&unit.object);
                match compile_command(cxx, flags, root, unit).output() {
                    Ok(out) if out.status.success() => {
                        for line in String::from_utf8_lossy(&out.stderr).lines() {
                            println!("cargo:warning={}", line);
                        }
                    }
                    Ok(out) => failures.lock().unwrap().push(format!(
                        "{}:\n{}",
                        unit.source.display(),
                        String::from_utf8_lossy(&out.stderr)
                    )),
                    Err(e) => failures.lock().unwrap().push(format!("cannot run C++ compiler `{}`: {}", cxx[0], e)),
                }
            });
        }
    });
    let failures = failures.into_inner().unwrap();
    if failures.is_empty() {
        Ok(())
    } else {
        Err(failures)
    }
}

fn run_ar(args: &[&std::ffi::OsStr]) {
    let ar = env::var("AR").unwrap_or_else(|_| "ar".to_string());
    let status = Command::new(&ar).args(args).status().unwrap_or_else(|e| panic!("cannot run `{}`: {}", ar, e));
    assert!(status.success(), "`{}` failed", ar);
}

/// Brings the archive at `archive` up to `units`: when it holds the same
/// objects, only the `changed` ones are replaced in it, otherwise it is
/// written afresh. A list of its members is kept beside it. The new archive
/// is renamed into place, so a linker never sees a half-written one.
fn update_archive(archive: &Path, units: &[Unit], changed: &[&Unit]) {
    let members_file = archive.with_extension("members");
    let members: Vec<String> = units.iter().map(|u| u.object.display().to_string()).collect();
    let listed = members.join("\n");
    let same_members = archive.exists() && fs::read_to_string(&members_file).ok().as_deref() == Some(listed.as_str());
    if same_members && changed.is_empty() {
        return;
    }
    let partial = archive.with_extension(format!("tmp-{}", std::process::id()));
    let _ = fs::remove_file(&partial);
    if same_members {
        fs::copy(archive, &partial).expect("copy the archive");
        let mut args: Vec<&std::ffi::OsStr> = vec!["rs".as_ref(), partial.as_os_str()];
        args.extend(changed.iter().map(|u| u.object.as_os_str()));
        run_ar(&args);
    } else {
        let mut args: Vec<&std::ffi::OsStr> = vec!["crs".as_ref(), partial.as_os_str()];
        args.extend(units.iter().map(|u| u.object.as_os_str()));
        run_ar(&args);
    }
    fs::rename(&partial, archive).expect("move the archive into place");
    fs::write(&members_file, listed).expect("write the archive's member list");
}

/// Compiles what is stale of `sources` into objects in `dir` and brings
/// `dir/lib<name>.a` up to date. Objects of sources that are gone are
/// removed.
fn build_archive(cxx: &[String], flags: &[String], root: &Path, sources: &[PathBuf], dir: &Path, name: &str) {
    fs::create_dir_all(dir).expect("create the object directory");
    let units: Vec<Unit> = sources.iter().map(|s| unit_for(root, s, dir)).collect();
    let stale: Vec<&Unit> = units.iter().filter(|u| is_stale(u)).collect();
    if let Err(failures) = compile_all(cxx, flags, root, &stale) {
        for failure in &failures {
            eprintln!("{}", failure);
        }
        panic!("compiling the C++ core failed ({} files)", failures.len());
    }
    update_archive(&dir.join(format!("lib{}.a", name)), &units, &stale);
    let wanted: BTreeSet<PathBuf> = units.iter().flat_map(|u| vec![u.object.clone(), depfile(&u.object)]).collect();
    for entry in fs::read_dir(dir).into_iter().flatten().filter_map(|e| e.ok()) {
        let path = entry.path();
        if has_extension(&path, &["o", "d"]) && !wanted.contains(&path) {
            let _ = fs::remove_file(&path);
        }
    }
}

/// Keeps concurrent build scripts (the bridge and the test crates that link
/// the same core) from compiling it at the same time: one builds, the others
/// wait and then find it up to date. A lock left by a process that is gone
/// is taken over.
struct BuildLock {
    path: PathBuf,
}

impl BuildLock {
    fn acquire(dir: &Path) -> BuildLock {
        let path = dir.join("lock");
        let started = std::time::Instant::now();
        loop {
            if fs::create_dir(&path).is_ok() {
                let _ = fs::write(path.join("pid"), std::process::id().to_string());
                return BuildLock { path };
            }
            if is_abandoned(&path) || started.elapsed() > Duration::from_secs(900) {
                let _ = fs::remove_dir_all(&path);
                continue;
            }
            thread::sleep(Duration::from_millis(50));
        }
    }
}

impl Drop for BuildLock {
    fn drop(&mut self) {
        let _ = fs::remove_dir_all(&self.path);
    }
}

/// Whether the lock at `path` belongs to a process that is gone. Where
/// there is no /proc, only the time limit frees a lock.
fn is_abandoned(path: &Path) -> bool {
    let owner = fs::read_to_string(path.join("pid")).unwrap_or_default();
    let proc_fs = Path::new("/proc/self").exists();
    proc_fs && !owner.trim().is_empty() && !Path::new("/proc").join(owner.trim()).exists()
}

/// The cache directory for this compiler and these flags, marked as used
/// now; siblings unused for STALE_AFTER and not locked are removed.
fn cache_dir(cxx: &[String], flags: &[String]) -> PathBuf {
    let mut hasher = DefaultHasher::new();
    cxx.hash(&mut hasher);
    flags.hash(&mut hasher);
    let version = Command::new(&cxx[0]).args(&cxx[1..]).arg("--version").output();
    version.map(|out| out.stdout).unwrap_or_default().hash(&mut hasher);
    let root = target_dir().join("varnu-core");
    let dir = root.join(format!("{:016x}", hasher.finish()));
    fs::create_dir_all(&dir).expect("create the core's cache directory");
    let _ = fs::write(dir.join("used"), "");
    let now = SystemTime::now();
    for entry in fs::read_dir(&root).into_iter().flatten().filter_map(|e| e.ok()) {
        let other = entry.path();
        if other == dir || !other.is_dir() || other.join("lock").exists() {
            continue;
        }
        let age = modified(&other.join("used")).map(|used| now.duration_since(used).unwrap_or_default());
        if age.unwrap_or(Duration::MAX) > STALE_AFTER {
            let _ = fs::remove_dir_all(&other);
        }
    }
    dir
}

/// The core's sources under `root`: every .cpp of the folders in
/// sources.txt. Every C++ file there is watched.
pub fn core_sources(root: &Path) -> Vec<PathBuf> {
    let mut files = Vec::new();
    for dir in source_dirs(root) {
        walk(&dir, &mut files);
    }
    // Only the C++ files are watched: cargo watches a directory by every
    // file in it, so naming the folders would rerun this script (and relink
    // the crate) for scripts and notes too. A new file takes effect once a
    // watched file that uses it changes, or a watched file is removed.
    let mut sources = Vec::new();
    for file in files.iter().filter(|f| has_extension(f, &["cpp", "h"])) {
        println!("cargo:rerun-if-changed={}", file.display());
        if has_extension(file, &["cpp"]) {
            sources.push(file.clone());
        }
    }
    sources
}

/// Builds (or brings up to date) the core archive for the sources under
/// `root` and tells cargo to link it. Returns the directory holding
/// libvarnu_core.a.
pub fn build_core(root: &Path) -> PathBuf {
    let root = &canonical(root);
    let cxx = compiler();
    let flags = flags();
    let sources = core_sources(root);
    let dir = cache_dir(&cxx, &flags);
    {
        let _lock = BuildLock::acquire(&dir);
        build_archive(&cxx, &flags, root, &sources, &dir.join("core"), "varnu_core");
    }
    println!("cargo:rerun-if-env-changed=AR");
    println!("cargo:rustc-link-search=native={}", dir.join("core").display());
    println!("cargo:rustc-link-lib=static=varnu_core");
    println!("cargo:rustc-link-lib=dylib=stdc++");
    dir
}

/// Compiles the extra C++ files of a test or benchmark crate against the
/// repository's headers into `lib<name>.a`, cached like the core, and links
/// it ahead of the core, which they call into.
#[allow(dead_code)]
pub fn build_extra(root: &Path, sources: &[PathBuf], name: &str) {
    let root = &canonical(root);
    let sources: Vec<PathBuf> = sources.iter().map(|s| canonical(s)).collect();
    let cxx = compiler();
    let flags = flags();
    for source in &sources {
        println!("cargo:rerun-if-changed={}", source.display());
    }
    let dir = cache_dir(&cxx, &flags).join(name);
    {
        let _lock = BuildLock::acquire(dir.parent().expect("the cache directory"));
        build_archive(&cxx, &flags, root, &sources, &dir, name);
    }
    println!("cargo:rustc-link-search=native={}", dir.display());
    println!("cargo:rustc-link-lib=static={}", name);
    build_core(root);
}

#[allow(dead_code)]
fn main() {
    let manifest = PathBuf::from(env::var("CARGO_MANIFEST_DIR").expect("CARGO_MANIFEST_DIR"));
    build_core(manifest.parent().expect("the bridge sits in the repository"));
}
