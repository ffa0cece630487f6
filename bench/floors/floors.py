#!/usr/bin/env python3
"""The floors benchmark's measuring half; bench/floors.sh builds what it
needs and runs it. See that script for what is measured."""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))

# (key, label) of the four rebuilds, the baseline first.
VARIANTS = [
    ("plain", "no derive (baseline)"),
    ("pass", "pass-through floor"),
    ("syn", "syn-based floor"),
    ("derive", "varnu derive"),
]


def fail(message):
    print(f"floors: {message}", file=sys.stderr)
    sys.exit(1)


# Tokens of printed Rust, to compare expansions: the printer lays out macro
# bodies by how their tokens were made (parsed from text or built one by
# one), so the texts differ in spacing where the tokens are the same.
TOKEN = re.compile(r"""br?(#*)"[\s\S]*?"\1|r(#*)"[\s\S]*?"\2|b?"(?:[^"\\]|\\.)*"|b?'(?:[^'\\]|\\.)'"""
                   r"""|'[A-Za-z_][A-Za-z0-9_]*|[A-Za-z0-9_]+|\S""")


def printed_tokens(text):
    return [m.group(0) for m in TOKEN.finditer(text.decode())]


def run(cmd, env=None, cwd=None, capture=False):
    """Runs cmd; returns (cpu seconds of the child, wall seconds, stdout)."""
    with tempfile.TemporaryFile() as err, tempfile.TemporaryFile() as out:
        start = time.perf_counter()
        child = subprocess.Popen(cmd, env=env, cwd=cwd, stdout=out if capture else subprocess.DEVNULL, stderr=err)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
        child.returncode = os.waitstatus_to_exitcode(status)
        if child.returncode != 0:
            err.seek(0)
            sys.stderr.write(err.read().decode(errors="replace")[-4000:])
            fail(f"failed: {' '.join(cmd)}")
        out.seek(0)
        return usage.ru_utime + usage.ru_stime, wall, out.read()


class Bench:
    def __init__(self, args):
        self.args = args
        self.target = args.target
        self.floors_target = os.path.join(args.target, "floors")
        self.derive = os.path.join(args.target, "debug", "libvarnu_derive.so")
        self.recorder = os.path.join(self.floors_target, "debug", "libfloors_record.so")
        for path in (self.derive, self.recorder):
            if not os.path.exists(path):
                fail(f"missing {path} (run bench/floors.sh)")

    def rustc(self, source, out_dir, macro, emit="dep-info"):
        cmd = ["rustc", "--edition", "2021", "--crate-type", "lib", "--crate-name", "floors_input"]
        cmd += ["-L", f"dependency={os.path.join(self.target, 'debug', 'deps')}"]
        cmd += ["--extern", f"varnu={os.path.join(self.target, 'debug', 'libvarnu.rlib')}"]
        if macro:
            cmd += ["--extern", f"under_test={macro}"]
        if emit == "expanded":
            cmd += ["-Zunpretty=expanded"]
        else:
            cmd += ["--emit", emit, "--out-dir", out_dir]
        return cmd + [source]

    def prepare(self, n):
        """Generates the crates, records the derive and builds the floors for size n."""
        work = os.path.join(self.floors_target, "work", str(n))
        shutil.rmtree(work, ignore_errors=True)
        record = os.path.join(work, "record")
        os.makedirs(record)
        gen = os.path.join(HERE, "gen_crate.py")
        crate = os.path.join(work, "input.rs")
        plain = os.path.join(work, "plain.rs")
        run([sys.executable, gen, str(n), crate])
        run([sys.executable, gen, str(n), plain, "--plain"])

        env = dict(os.environ, VARNU_FLOORS_RECORD=record)
        run(self.rustc(crate, work, self.recorder), env=env)
        cargo_env = dict(env, CARGO_TARGET_DIR=self.floors_target)
        run(["cargo", "build", "--offline", "-q", "-p", "floors_pass_through", "-p", "floors_syn"],
            env=cargo_env, cwd=HERE)
        macros = {"plain": None, "derive": self.derive}
        for key, name in (("pass", "floors_pass_through"), ("syn", "floors_syn")):
            macros[key] = os.path.join(work, f"lib{name}.so")
            shutil.copy(os.path.join(self.floors_target, "debug", f"lib{name}.so"), macros[key])
        sources = {key: plain if key == "plain" else crate for key, _ in VARIANTS}
        return work, record, sources, macros

    def check_same_expansion(self, work, sources, macros):
        env = dict(os.environ, RUSTC_BOOTSTRAP="1")
        expanded = {}
        for key in ("derive", "pass", "syn"):
            expanded[key] = run(self.rustc(sources[key], work, macros[key], "expanded"), env=env, capture=True)[2]
        for key in ("pass", "syn"):
            if printed_tokens(expanded[key]) != printed_tokens(expanded["derive"]):
                for name in (key, "derive"):
                    with open(os.path.join(work, f"expanded-{name}.rs"), "wb") as f:
                        f.write(expanded[name])
                fail(f"the {key} floor expands differently from the derive: compare {work}/expanded-*.rs")
        return expanded["derive"].count(b"\n")

    def time_rebuilds(self, work, sources, macros):
        cpu = {key: [] for key, _ in VARIANTS}
        wall = {key: [] for key, _ in VARIANTS}
        keys = [key for key, _ in VARIANTS]
        for r in range(self.args.runs):
            # A different order each round, so a burst of load on the machine
            # does not always fall on the same rebuild.
            for key in keys[r % len(keys):] + keys[:r % len(keys)]:
                out = os.path.join(work, f"out-{key}")
                os.makedirs(out, exist_ok=True)
                c, w, _ = run(self.rustc(sources[key], out, macros[key]))
                cpu[key].append(c)
                wall[key].append(w)
        return ({key: statistics.median(v) for key, v in cpu.items()},
                {key: statistics.median(v) for key, v in wall.items()})


def rustc_instructions(bench, work, sources, macros):
    """Instructions of rustc (callgrind, all four rebuilds at once) for each
    rebuild: counts that load on the machine does not move."""
    sysroot = run(["rustc", "--print", "sysroot"], capture=True)[2].decode().strip()
    real_rustc = os.path.join(sysroot, "bin", "rustc")
    children = {}
    for key, _ in VARIANTS:
        out_dir = os.path.join(work, f"out-{key}-callgrind")
        os.makedirs(out_dir, exist_ok=True)
        cmd = bench.rustc(sources[key], out_dir, macros[key])
        cmd[0] = real_rustc
        out = os.path.join(work, f"rustc-{key}.callgrind")
        children[key] = (subprocess.Popen(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}"] + cmd,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL), out)
    counts = {}
    for key, (child, out) in children.items():
        if child.wait() != 0:
            fail(f"rustc under callgrind failed for the {key} rebuild")
        with open(out) as f:
            for line in f:
                if line.startswith("summary:") or line.startswith("totals:"):
                    counts[key] = int(line.split()[1])
                    break
    return counts


def stages(record):
    """Per derive means from the recorder's run: flatten, core and rebuild
    in µs, input and output tokens."""
    rows = []
    with open(os.path.join(record, "stages.txt")) as f:
        for line in f:
            rows.append([float(x) for x in line.split()[1:]])
    mean = [sum(col) / len(rows) for col in zip(*rows)]
    return mean[0] / 1e3, mean[1] / 1e3, mean[2] / 1e3, mean[3], mean[4]


def callgrind(core, inputs, work):
    """The core's instructions per derive over the recorded inputs, and the
    inclusive share of its stages."""
    if not shutil.which("valgrind"):
        return None
    out = os.path.join(work, "callgrind.out")
    run(["valgrind", "--tool=callgrind", "--toggle-collect=replay_all", f"--callgrind-out-file={out}", core,
         "replay", inputs])
    total = None
    with open(out) as f:
        for line in f:
            if line.startswith("summary:") or line.startswith("totals:"):
                total = int(line.split()[1])
                break
    derives = 0
    with open(inputs, "rb") as f:
        data = f.read()
    pos = 0
    while pos + 12 <= len(data):
        pos += 12 + int.from_bytes(data[pos + 8:pos + 12], "little")
        derives += 1
    annotate = run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", out], capture=True)[2].decode()
    inclusive = {}
    for needle in ("tokens::wire::decode", "syntax::parse_definition(", "varnu_derive::derive_serialize(",
                   "varnu_derive::derive_deserialize(", "tokens::wire::encode"):
        for line in annotate.splitlines():
            if needle in line:
                inclusive[needle] = int(line.split()[0].replace(",", ""))
                break
    shares = {
        "decode": inclusive.get("tokens::wire::decode", 0),
        "parse": inclusive.get("syntax::parse_definition(", 0),
        "model and generation": inclusive.get("varnu_derive::derive_serialize(", 0)
        + inclusive.get("varnu_derive::derive_deserialize(", 0) - inclusive.get("syntax::parse_definition(", 0),
        "encode": inclusive.get("tokens::wire::encode", 0),
    }
    return total / derives, derives, {k: v / total for k, v in shares.items()}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--target", required=True)
    parser.add_argument("--core", required=True)
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("sizes", nargs="*", type=int)
    args = parser.parse_args()
    sizes = args.sizes or [500, 2000, 8000]
    bench = Bench(args)

    per_type = {}
    ratios = {}
    counted = os.environ.get("VARNU_FLOORS_INSTRUCTIONS") == "1" and shutil.which("valgrind")
    profiled = None
    print(f"Rebuilds stop after expansion and name resolution (rustc --emit dep-info): the type check of the "
          f"generated code, the same for every derive emitting these tokens, is left out. Medians of "
          f"{args.runs} runs, CPU time (user + sys) of rustc; wall time in brackets. Machine load (1, 5, 15 min): "
          + " ".join(f"{x:.1f}" for x in os.getloadavg()))
    for n in sizes:
        work, record, sources, macros = bench.prepare(n)
        lines = bench.check_same_expansion(work, sources, macros)
        cpu, wall = bench.time_rebuilds(work, sources, macros)
        derives = 2 * n
        cost = {key: (cpu[key] - cpu["plain"]) / derives * 1e6 for key in cpu}
        wall_cost = {key: (wall[key] - wall["plain"]) / derives * 1e6 for key in wall}
        print()
        print(f"N = {n} types, {derives} derives; the three expand identically ({lines} lines of expanded code)")
        print(f"  {'':24} {'rebuild ms':>12} {'µs per derive':>16}")
        for key, label in VARIANTS:
            figure = "" if key == "plain" else f"{cost[key]:8.1f} [{wall_cost[key]:6.1f}]"
            print(f"  {label:24} {cpu[key] * 1e3:7.0f} [{wall[key] * 1e3:5.0f}] {figure:>18}")
        ratios[n] = (cost["derive"] / cost["syn"], cost["derive"] / cost["pass"])
        print(f"  derive/syn-floor {ratios[n][0]:.2f}   derive/pass-through-floor {ratios[n][1]:.2f}")
        flatten, core, rebuild, tokens_in, tokens_out = stages(record)
        print(f"  inside the derive (one recording run, wall): flatten {flatten:.1f} µs, core {core:.1f} µs, "
              f"rebuild {rebuild:.1f} µs; {tokens_in:.0f} input and {tokens_out:.0f} output tokens per derive")
        if counted and n == min(sizes):
            counts = rustc_instructions(bench, work, sources, macros)
            extra = {key: (counts[key] - counts["plain"]) / derives for key in counts}
            print(f"  rustc's instructions per derive (callgrind): pass-through {extra['pass'] / 1e6:.2f}M, "
                  f"syn {extra['syn'] / 1e6:.2f}M, derive {extra['derive'] / 1e6:.2f}M; derive/syn-floor "
                  f"{extra['derive'] / extra['syn']:.2f}   derive/pass-through-floor {extra['derive'] / extra['pass']:.2f}")
        per_type[n] = 2 * cost["derive"]
        if profiled is None or n == 2000:
            profiled = (n, os.path.join(record, "inputs.bin"), work)

    print()
    print("Cost per type (both derives): " + ", ".join(f"N = {n}: {c:.1f} µs" for n, c in per_type.items()))
    if len(per_type) > 1:
        low, high = min(per_type), max(per_type)
        print(f"  N = {high} against N = {low}: {per_type[high] / per_type[low]:.2f} (flat: 1.00)")
    if 2000 in ratios:
        syn_ratio, pass_ratio = ratios[2000]
        print(f"Targets at N = 2000: derive/syn-floor {syn_ratio:.2f} (at most 0.5), "
              f"derive/pass-through-floor {pass_ratio:.2f} (at most 1.3)")

    figures = callgrind(args.core, profiled[1], profiled[2]) if profiled else None
    if figures:
        per_derive, derives, shares = figures
        split = ", ".join(f"{stage} {share * 100:.0f} %" for stage, share in shares.items())
        print(f"The core under callgrind (N = {profiled[0]}, {derives} derives): {per_derive:,.0f} instructions "
              f"per derive ({split})")
    memory = run([args.core, "memory", "100000"], capture=True)[2].decode()
    print("The core's peak memory on one struct of 100,000 attributed fields:")
    for line in memory.splitlines():
        print(f"  {line}")


if __name__ == "__main__":
    main()
