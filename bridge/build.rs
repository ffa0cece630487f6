//! Compiles the C++ core (every .cpp under the folders that `sources.txt`
//! names) into a static archive with the host C++ compiler and links it.
//!
//! A first build compiles the core as a few unity units (each includes a
//! share of the sources, one unit per parallel job up to four), which reads the shared headers a few times instead
//! of once per source. After that the build is incremental, like make: every
//! unit has its object and a dependency file (`-MMD`) in one cache directory
//! under the target directory, keyed by the compiler, its version and the
//! flags only, so every profile (`cargo test`, `cargo build --release`,
//! `cargo bench`) shares one build of the core. A unit is compiled again only
//! when a source or a header it includes is newer than its object, and a
//! source edited after its unity unit was built becomes a unit of its own,
//! so an edit loop compiles just the edited file; the archive is then updated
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

/// The same language and warning flags as CMakeLists.txt. -O1 builds the
/// core for about a fifth less CPU than -O2, and expands within a few
/// percent of its speed; -O0 expands many times slower (bench/opt_levels.sh).
const FLAGS: &[&str] = &["-std=c++20", "-O1", "-fPIC", "-fvisibility=hidden", "-Wall", "-Wextra"];

/// A first build of the core compiles it as one unity unit per parallel job,
/// at most this many, each of about the same cost to compile. Fewer
/// units cost less CPU (each reads the shared headers once), more finish
/// sooner on many cores. (The test script compiles all sources as one unit,
/// so no grouping can clash.)
const MAX_UNITY_GROUPS: usize = 4;

/// Set to 1 to build the core with the standard library's checks
/// (`-D_GLIBCXX_ASSERTIONS`): an empty optional or an index out of range
/// then aborts instead of passing silently. The test script sets it.
const ASSERTIONS_VAR: &str = "VARNU_CORE_ASSERTIONS";

/// A cache directory of another compiler or flag set that has not been used
/// for this long is removed.
const STALE_AFTER: Duration = Duration::from_secs(24 * 60 * 60);

/// The words of the first of `<name>_<host>`, `<name>_<host with _>`,
/// `HOST_<name>` and `<name>` that is set (the names the cc crate reads);
/// cargo reruns the script when any of them changes.
fn host_variable(name: &str) -> Option<Vec<String>> {
    let host = env::var("HOST").unwrap_or_default();
    let names = vec![
        format!("{}_{}", name, host),
        format!("{}_{}", name, host.replace('-', "_")),
        format!("HOST_{}", name),
        name.to_string(),
    ];
    for name in &names {
        println!("cargo:rerun-if-env-changed={}", name);
    }
    let value = names.iter().find_map(|name| env::var(name).ok())?;
    Some(value.split_whitespace().map(String::from).collect())
}

/// The compiler command: CXX_<host>, CXX_<host with _>, HOST_CXX, CXX, or c++.
fn compiler() -> Vec<String> {
    match host_variable("CXX") {
        Some(words) if !words.is_empty() => words,
        _ => vec!["c++".to_string()],
    }
}

/// GCC's collector of its own memory runs whenever the heap has grown by a
/// share since the last run; on the core's units (a few hundred megabytes
/// each) it takes about a sixth of the compile. These settings let the heap
/// grow to the unit's size instead (about a quarter more peak memory).
const GCC_MEMORY_FLAGS: &[&str] = &["--param=ggc-min-expand=1000", "--param=ggc-min-heapsize=2097152"];

/// What `<compiler> --version` prints (empty if it cannot run).
fn compiler_version(cxx: &[String]) -> Vec<u8> {
    let version = Command::new(&cxx[0]).args(&cxx[1..]).arg("--version").output();
    version.map(|out| out.stdout).unwrap_or_default()
}

/// Whether `--version` printed this is GCC's (clang and others do not take
/// its --param).
fn is_gcc(version: &[u8]) -> bool {
    let version = String::from_utf8_lossy(version);
    version.contains("Free Software Foundation") && !version.contains("clang")
}

/// The flags of every compile: FLAGS, GCC's memory settings, what the
/// environment asks for, then CXXFLAGS (read like CXX), which come last and
/// so can override FLAGS.
fn flags(version: &[u8]) -> Vec<String> {
    println!("cargo:rerun-if-env-changed={}", ASSERTIONS_VAR);
    let mut flags: Vec<String> = FLAGS.iter().map(|f| f.to_string()).collect();
    if is_gcc(version) {
        flags.extend(GCC_MEMORY_FLAGS.iter().map(|f| f.to_string()));
    }
    if env::var(ASSERTIONS_VAR).ok().as_deref() == Some("1") {
        flags.push("-D_GLIBCXX_ASSERTIONS".to_string());
    }
    flags.extend(host_variable("CXXFLAGS").unwrap_or_default());
    flags
}

/// The compiler, its version and the flags of every compile, found once a
/// run of the build script.
struct Toolchain {
    cxx: Vec<String>,
    version: Vec<u8>,
    flags: Vec<String>,
}

fn toolchain() -> Toolchain {
    let cxx = compiler();
    let version = compiler_version(&cxx);
    let flags = flags(&version);
    Toolchain { cxx, version, flags }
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

/// Whether `path` changed after `time` (or cannot be read).
fn changed_after(path: &Path, time: SystemTime) -> bool {
    match modified(path) {
        Some(changed) => changed > time,
        None => true,
    }
}

/// The paths, for messages and the unit list.
fn joined(paths: &[PathBuf], separator: &str) -> String {
    paths.iter().map(|p| p.display().to_string()).collect::<Vec<_>>().join(separator)
}

/// One translation unit: the object it makes, the file it compiles and the
/// sources in it. A unit of several sources compiles a generated file that
/// includes them all (a unity build): the headers they share are read and
/// their templates instantiated once instead of once per source.
struct Unit {
    object: PathBuf,
    source: PathBuf,
    members: Vec<PathBuf>,
}

/// The unit of one source: its path below `root`, `/` turned into `__`.
/// The unit of several: `unity-<hash of their paths>`.
fn unit_for(root: &Path, members: Vec<PathBuf>, obj_dir: &Path) -> Unit {
    let relative = |source: &Path| source.strip_prefix(root).unwrap_or(source).to_path_buf();
    if members.len() == 1 {
        let name: Vec<String> = relative(&members[0]).iter().map(|part| part.to_string_lossy().into_owned()).collect();
        let object = obj_dir.join(format!("{}.o", name.join("__")));
        return Unit { object, source: members[0].clone(), members };
    }
    let mut hasher = DefaultHasher::new();
    for member in &members {
        relative(member).hash(&mut hasher);
    }
    let name = format!("unity-{:016x}", hasher.finish());
    Unit { object: obj_dir.join(format!("{}.o", name)), source: obj_dir.join(format!("{}.cpp", name)), members }
}

/// What each source costs to compile in a unity unit, in milliseconds: the
/// measured figures of `source_costs.txt` at the repository root (written by
/// bench/source_costs.sh; `<CPU seconds> <path below the root>` a line, `#`
/// starts a comment), and for a source not listed there its size at the
/// listed sources' average cost per byte (1 ms per 100 bytes if none is).
fn source_costs(root: &Path, sources: &[PathBuf]) -> Vec<u64> {
    let list = root.join("source_costs.txt");
    println!("cargo:rerun-if-changed={}", list.display());
    let mut measured = std::collections::HashMap::new();
    for line in fs::read_to_string(&list).unwrap_or_default().lines() {
        let mut words = line.split('#').next().unwrap_or("").split_whitespace();
        if let (Some(cost), Some(path)) = (words.next(), words.next()) {
            if let Ok(seconds) = cost.parse::<f64>() {
                measured.insert(root.join(path), (seconds * 1000.0).max(1.0) as u64);
            }
        }
    }
    let size = |s: &PathBuf| fs::metadata(s).map(|m| m.len()).unwrap_or(0);
    let (mut cost_sum, mut size_sum) = (0u64, 0u64);
    for source in sources {
        if let Some(cost) = measured.get(source) {
            cost_sum += cost;
            size_sum += size(source);
        }
    }
    sources
        .iter()
        .map(|s| match measured.get(s) {
            Some(cost) => *cost,
            None if cost_sum > 0 && size_sum > 0 => (size(s) * cost_sum / size_sum).max(1),
            None => (size(s) / 100).max(1),
        })
        .collect()
}

/// Splits `sources` into `groups` lists of about the same cost to compile
/// (see source_costs), costliest first into the cheapest list; each list
/// keeps path order.
fn partition(root: &Path, sources: &[PathBuf], groups: usize) -> Vec<Vec<PathBuf>> {
    let mut by_cost: Vec<(u64, &PathBuf)> = source_costs(root, sources).into_iter().zip(sources).collect();
    by_cost.sort_by(|a, b| b.0.cmp(&a.0).then_with(|| a.1.cmp(b.1)));
    let mut lists: Vec<(u64, Vec<PathBuf>)> = vec![(0, Vec::new()); groups.max(1)];
    for (cost, source) in by_cost {
        let cheapest = lists.iter_mut().min_by_key(|(total, _)| *total).expect("at least one group");
        cheapest.0 += cost;
        cheapest.1.push(source.clone());
    }
    let mut lists: Vec<Vec<PathBuf>> = lists.into_iter().map(|(_, l)| l).filter(|l| !l.is_empty()).collect();
    for list in &mut lists {
        list.sort();
    }
    lists
}

/// The units of the last build in `dir`: one line each, its sources
/// separated by tabs.
fn read_plan(dir: &Path) -> Option<Vec<Vec<PathBuf>>> {
    let text = fs::read_to_string(dir.join("units")).ok()?;
    Some(text.lines().filter(|l| !l.is_empty()).map(|l| l.split('\t').map(PathBuf::from).collect()).collect())
}

fn write_plan(dir: &Path, units: &[Unit]) {
    let lines: Vec<String> = units.iter().map(|u| joined(&u.members, "\t")).collect();
    fs::write(dir.join("units"), lines.join("\n")).expect("write the unit list");
}

/// The units to build `sources` with. A first build groups them into
/// `groups` unity units (0: one unit each). Later builds keep the units of
/// the last one, with every source that was edited since its group's object
/// was built split off into a unit of its own, so an edit loop compiles the
/// edited file alone from its second edit on; a new source is a unit of its
/// own, a removed one leaves its group.
fn plan_units(root: &Path, sources: &[PathBuf], dir: &Path, groups: usize) -> Vec<Unit> {
    let current: BTreeSet<&PathBuf> = sources.iter().collect();
    let mut lists = match read_plan(dir) {
        Some(previous) if groups > 0 => {
            let mut lists: Vec<Vec<PathBuf>> = previous
                .into_iter()
                .map(|list| list.into_iter().filter(|s| current.contains(s)).collect::<Vec<_>>())
                .filter(|list| !list.is_empty())
                .collect();
            let known: BTreeSet<PathBuf> = lists.iter().flatten().cloned().collect();
            lists.extend(sources.iter().filter(|s| !known.contains(*s)).map(|s| vec![s.clone()]));
            lists
        }
        _ if groups > 0 => partition(root, sources, groups),
        _ => sources.iter().map(|s| vec![s.clone()]).collect(),
    };
    let mut split_off = Vec::new();
    for list in lists.iter_mut().filter(|list| list.len() > 1) {
        let built = match modified(&unit_for(root, list.clone(), dir).object) {
            Some(time) => time,
            None => continue,
        };
        let (edited, kept): (Vec<PathBuf>, Vec<PathBuf>) = list.drain(..).partition(|s| changed_after(s, built));
        if kept.is_empty() {
            *list = edited;
        } else {
            *list = kept;
            split_off.extend(edited.into_iter().map(|s| vec![s]));
        }
    }
    lists.extend(split_off);
    lists.into_iter().map(|members| unit_for(root, members, dir)).collect()
}

/// Writes the file that a unity unit compiles, unless it is there already
/// (rewriting it would make the unit look edited).
fn write_unity_source(unit: &Unit) {
    if unit.source == unit.members[0] {
        return;
    }
    let mut text = String::from("// Generated by bridge/build.rs: one translation unit for these sources.\n");
    for member in &unit.members {
        text.push_str(&format!("#include \"{}\"\n", member.display()));
    }
    if fs::read_to_string(&unit.source).ok().as_deref() != Some(text.as_str()) {
        fs::write(&unit.source, text).expect("write a unity source");
    }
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
    deps.iter().any(|dep| changed_after(dep, built))
}

/// One unit to its object and dependency file, against the repository's
/// headers.
fn compile_command(toolchain: &Toolchain, root: &Path, unit: &Unit) -> Command {
    let cxx = &toolchain.cxx;
    let mut command = Command::new(&cxx[0]);
    command
        .args(&cxx[1..])
        .args(&toolchain.flags)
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

/// How many compiles may run at once: cargo's job count.
fn parallel_jobs() -> usize {
    env::var("NUM_JOBS")
        .ok()
        .and_then(|n| n.parse::<usize>().ok())
        .or_else(|| thread::available_parallelism().ok().map(|n| n.get()))
        .unwrap_or(4)
        .max(1)
}

/// Compiles `units` in parallel. Warnings are passed on to cargo; the
/// result is each failure's text.
fn compile_all(toolchain: &Toolchain, root: &Path, units: &[&Unit]) -> Result<(), Vec<(usize, String)>> {
    let next = AtomicUsize::new(0);
    let failures = Mutex::new(Vec::new());
    let jobs = parallel_jobs().min(units.len().max(1));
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
                match compile_command(toolchain, root, unit).output() {
                    Ok(out) if out.status.success() => {
                        for line in String::from_utf8_lossy(&out.stderr).lines() {
                            println!("cargo:warning={}", line);
                        }
                    }
                    Ok(out) => failures.lock().unwrap().push((
                        i,
                        format!("{}:\n{}", joined(&unit.members, ", "), String::from_utf8_lossy(&out.stderr)),
                    )),
                    Err(e) => failures
                        .lock()
                        .unwrap()
                        .push((i, format!("cannot run C++ compiler `{}`: {}", toolchain.cxx[0], e))),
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

/// Compiles what is stale of `sources` into objects in `dir` (in `groups`
/// unity units on a first build, see plan_units) and brings
/// `dir/lib<name>.a` up to date. Files of units that are gone are removed.
fn build_archive(toolchain: &Toolchain, root: &Path, sources: &[PathBuf], dir: &Path, name: &str, groups: usize) {
    fs::create_dir_all(dir).expect("create the object directory");
    let mut units = plan_units(root, sources, dir, groups);
    for unit in &units {
        write_unity_source(unit);
    }
    let stale: Vec<&Unit> = units.iter().filter(|u| is_stale(u)).collect();
    let mut compiled: BTreeSet<PathBuf> = stale.iter().map(|u| u.object.clone()).collect();
    let mut failures = compile_all(toolchain, root, &stale).err();
    // A unity unit can fail where its sources compile alone (two of them
    // define the same helper in anonymous namespaces): those sources are
    // compiled one by one instead, and the clash is reported as a warning.
    let failed_groups: BTreeSet<PathBuf> = match failures {
        Some(ref list) if list.iter().all(|(i, _)| stale[*i].members.len() > 1) => {
            list.iter().map(|(i, _)| stale[*i].object.clone()).collect()
        }
        _ => BTreeSet::new(),
    };
    if !failed_groups.is_empty() {
        let (failed, kept): (Vec<Unit>, Vec<Unit>) = units.into_iter().partition(|u| failed_groups.contains(&u.object));
        units = kept;
        for group in failed {
            println!(
                "cargo:warning=these sources do not compile as one unit (a name defined twice?), compiled one by one: {}",
                joined(&group.members, ", ")
            );
            units.extend(group.members.into_iter().map(|m| unit_for(root, vec![m], dir)));
        }
        let stale: Vec<&Unit> = units.iter().filter(|u| is_stale(u)).collect();
        compiled.extend(stale.iter().map(|u| u.object.clone()));
        failures = compile_all(toolchain, root, &stale).err();
    }
    if let Some(failures) = failures {
        for (_, failure) in &failures {
            eprintln!("{}", failure);
        }
        panic!("compiling the C++ core failed ({} units)", failures.len());
    }
    write_plan(dir, &units);
    let changed: Vec<&Unit> = units.iter().filter(|u| compiled.contains(&u.object)).collect();
    update_archive(&dir.join(format!("lib{}.a", name)), &units, &changed);
    let wanted: BTreeSet<PathBuf> =
        units.iter().flat_map(|u| vec![u.object.clone(), depfile(&u.object), u.source.clone()]).collect();
    for entry in fs::read_dir(dir).into_iter().flatten().filter_map(|e| e.ok()) {
        let path = entry.path();
        if has_extension(&path, &["o", "d", "cpp"]) && !wanted.contains(&path) {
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

/// The cache directory for this compiler, its version and these flags,
/// marked as used now; siblings unused for STALE_AFTER and not locked are
/// removed.
fn cache_dir(toolchain: &Toolchain) -> PathBuf {
    let mut hasher = DefaultHasher::new();
    toolchain.cxx.hash(&mut hasher);
    toolchain.flags.hash(&mut hasher);
    toolchain.version.hash(&mut hasher);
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
    let toolchain = toolchain();
    let dir = cache_dir(&toolchain);
    build_core_in(&toolchain, &canonical(root), dir)
}

/// build_core with the toolchain and cache directory already found.
fn build_core_in(toolchain: &Toolchain, root: &Path, dir: PathBuf) -> PathBuf {
    let sources = core_sources(root);
    {
        let _lock = BuildLock::acquire(&dir);
        let groups = parallel_jobs().min(MAX_UNITY_GROUPS);
        build_archive(toolchain, root, &sources, &dir.join("core"), "varnu_core", groups);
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
    let toolchain = toolchain();
    for source in &sources {
        println!("cargo:rerun-if-changed={}", source.display());
    }
    let cache = cache_dir(&toolchain);
    let dir = cache.join(name);
    {
        let _lock = BuildLock::acquire(&cache);
        build_archive(&toolchain, root, &sources, &dir, name, 0);
    }
    println!("cargo:rustc-link-search=native={}", dir.display());
    println!("cargo:rustc-link-lib=static={}", name);
    build_core_in(&toolchain, root, cache);
}

#[allow(dead_code)]
fn main() {
    let manifest = PathBuf::from(env::var("CARGO_MANIFEST_DIR").expect("CARGO_MANIFEST_DIR"));
    build_core(manifest.parent().expect("the bridge sits in the repository"));
}
