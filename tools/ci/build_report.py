#!/usr/bin/env python3
"""Prints where a build's time went, from the .ninja_log of a build folder: wall time, the time of
every step added up by kind (compiles by top-level folder, the benchmarks and their protobuf peers,
the fuzz targets, links, code generation), and the slowest steps; and, where the build recorded
them (compile_memory.log), the compiles' processor time by kind and the compiles that took the most
memory, marking those over the budget of one compile.

usage: build_report.py BUILD_DIR [--top N]
Only the newest entry of each output counts; ninja's times restart with each run, so the wall time
is right for a folder built once (a clean build, as in CI)."""
import os
import sys


def read_log(path):
    entries = {}
    with open(path, encoding="utf-8", errors="replace") as f:
        header = f.readline()
        if not header.startswith("# ninja log"):
            raise SystemExit(f"{path}: not a ninja log")
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) < 4:
                continue
            start, end, output = int(parts[0]), int(parts[1]), parts[3]
            entries[output] = (start, end)
    return entries


# A compile of ours may take at most this much memory (the build pools are sized from it); a unit
# over it is split or compiled with the leaner collector settings.
COMPILE_BUDGET_KB = 1536 * 1024


def is_seconds(text):
    whole, _, frac = text.partition(".")
    return whole.isdigit() and (not frac or frac.isdigit())


def read_compiles(path):
    """The last recorded peak (KB) and processor seconds (user + system, None where the line has
    none) of each object, from lines "KB user system object" or "KB object"; {} without a log."""
    compiles = {}
    if not os.path.exists(path):
        return compiles
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            parts = line.split(None, 3)
            if len(parts) < 2 or not parts[0].isdigit():
                continue
            if len(parts) == 4 and is_seconds(parts[1]) and is_seconds(parts[2]):
                compiles[parts[3].strip()] = (int(parts[0]), float(parts[1]) + float(parts[2]))
            else:
                compiles[line.split(None, 1)[1].strip()] = (int(parts[0]), None)
    return compiles


def steps_of(entries):
    return [(output, start, end) for output, (start, end) in entries.items()]


def kind_of(output):
    o = output.replace("\\", "/")
    if o.endswith((".o", ".obj")):
        if "/fuzz_obj/" in o:
            return "compile: fuzz targets (clang)"
        if o.startswith("bench/") or "/bench/" in o:
            if "_pb" in o or ".pb." in o:
                return "compile: benchmark protobuf peers"
            return "compile: benchmarks"
        if "generated/" in o or "/gen/" in o or ".gen.cpp" in o:
            return "compile: generated records"
        if o.startswith("tests/"):
            parts = o.split("/")
            target = next((p[: -len(".dir")] for p in parts if p.endswith(".dir")), "tests")
            return f"compile: tests {target}"
        top = o.split("/")[0]
        return f"compile: {top}"
    if o.endswith(".gch") or o.endswith(".pch"):
        return "compile: precompiled headers"
    base = os.path.basename(o)
    if o.endswith(".a"):
        return "archive"
    if "fuzz" in base:
        return "link: fuzz targets"
    if base.startswith("bench_"):
        return "link: benchmarks"
    if base.startswith("test_") or base.endswith("_replay"):
        return "link: test programs"
    if "." not in base:
        return "link: programs"
    return "other (generation, data)"


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    build = sys.argv[1]
    top = 12
    if "--top" in sys.argv:
        top = int(sys.argv[sys.argv.index("--top") + 1])
    steps = steps_of(read_log(os.path.join(build, ".ninja_log")))
    if not steps:
        print(f"{build}: nothing was built")
        return
    wall = (max(e for _, _, e in steps) - min(s for _, s, _ in steps)) / 1000.0
    total = sum(e - s for _, s, e in steps) / 1000.0
    by_kind = {}
    for output, start, end in steps:
        k = kind_of(output)
        n, t = by_kind.get(k, (0, 0.0))
        by_kind[k] = (n + 1, t + (end - start) / 1000.0)
    print(f"== build {build}: {len(steps)} steps, {wall:.0f} s wall, {total:.0f} s of steps "
          f"({total / wall if wall else 0:.1f} at once on average)")
    for k, (n, t) in sorted(by_kind.items(), key=lambda kv: -kv[1][1]):
        print(f"  {t:8.0f} s  {n:5d}  {k}")
    print(f"  slowest {top} steps:")
    for output, start, end in sorted(steps, key=lambda x: x[1] - x[2])[:top]:
        print(f"  {(end - start) / 1000.0:8.1f} s  {output}")
    compiles = read_compiles(os.path.join(build, "compile_memory.log"))
    cpu = {o: c for o, (_, c) in compiles.items() if c is not None}
    if cpu:
        # Processor time does not stretch with the machine's load, as the steps' wall times do.
        by_kind = {}
        for output, seconds in cpu.items():
            n, t = by_kind.get(kind_of(output), (0, 0.0))
            by_kind[kind_of(output)] = (n + 1, t + seconds)
        print(f"  compiles' processor time (user + system): {sum(cpu.values()):.0f} s")
        for k, (n, t) in sorted(by_kind.items(), key=lambda kv: -kv[1][1]):
            print(f"  {t:8.0f} s  {n:5d}  {k}")
    peaks = {o: kb for o, (kb, _) in compiles.items()}
    if peaks:
        over = [o for o, kb in peaks.items() if kb > COMPILE_BUDGET_KB]
        print(f"  largest {top} compiles by memory ({len(over)} over {COMPILE_BUDGET_KB // 1024} MB):")
        for output, kb in sorted(peaks.items(), key=lambda x: -x[1])[:top]:
            mark = "  OVER BUDGET" if kb > COMPILE_BUDGET_KB else ""
            print(f"  {kb / 1024:8.0f} MB  {output}{mark}")


if __name__ == "__main__":
    main()
