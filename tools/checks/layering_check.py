#!/usr/bin/env python3
"""Fails when a source file includes a header from a layer above its own.

Layers, lowest first, are the top-level folders in link order, read from cmake/Layers.txt. A file may include from its own
layer and from the layers below it. The serializer (config/serializer) sits below the rest of the
config layer: it may include only base/ and itself. Tests and benchmarks of a folder count as that
folder; app/ may include everything.

Usage: layering_check.py ROOT [FILE...]   (no FILE: every source file under ROOT)
"""
import os
import re
import sys



def read_layers():
    """The layer list the build uses (cmake/Layers.txt next to this checkout), then app/."""
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, "..", "..", "cmake", "Layers.txt")
    with open(path, encoding="utf-8") as f:
        names = [line.strip() for line in f if line.strip() and not line.lstrip().startswith("#")]
    return names + ["app"]


LAYERS = read_layers()
RANK = {name: i for i, name in enumerate(LAYERS)}
SOURCE_EXT = (".h", ".hpp", ".cpp", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# What the serializer may reach: the value model and its own folder.
SERIALIZER = "config/serializer"
SERIALIZER_ALLOWED = ("base/", SERIALIZER + "/")


def layer_of(rel):
    """The layer a project file belongs to, or None for files outside any layer."""
    parts = rel.split("/")
    if parts[0] in ("tests", "bench") and len(parts) > 2:
        return parts[1] if parts[1] in RANK else "app"
    if parts[0] in ("tests", "bench"):
        return "app"
    return parts[0] if parts[0] in RANK else None


def check_file(root, rel):
    problems = []
    own = layer_of(rel)
    if own is None:
        return problems
    in_serializer = rel.startswith(SERIALIZER + "/")
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(1)
            top = target.split("/")[0]
            if top not in RANK:
                continue  # a header next to the file, generated, or third-party
            if in_serializer and not target.startswith(SERIALIZER_ALLOWED):
                problems.append(f"{rel}:{number}: the serializer includes \"{target}\" (only base/ and itself)")
            elif RANK[top] > RANK[own]:
                problems.append(f"{rel}:{number}: layer {own} includes \"{target}\" from the higher layer {top}")
    return problems


def all_sources(root):
    for top in LAYERS + ["tests", "bench"]:
        base = os.path.join(root, top)
        for dirpath, _, files in os.walk(base):
            for name in files:
                if name.endswith(SOURCE_EXT):
                    yield os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = argv[1]
    files = argv[2:] or sorted(all_sources(root))
    problems = [p for rel in files for p in check_file(root, rel)]
    for p in problems:
        print(p)
    if problems:
        print(f"layering: {len(problems)} upward include(s)")
        return 1
    print(f"layering: {len(files)} files checked, no upward include")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
