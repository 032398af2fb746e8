#!/usr/bin/env python3
"""Fails when a screen asks a layer-stack query straight from its incoming set.

Every screen's incoming set inherits the layer stack's queries (GetLayer, GetLastLayer, ...). A
screen asks them through AskStack, which only takes the ones its class lists in StackAsks; the
route test holds each route to answering what the screen lists. A direct ask bypasses the list, so
the route test could not see it. The layer stack (ui/shell/C_LayerManager), the router and its
route steps (ui/router, and any `router.SocketI`), the headless front end (ui/headless, which
drives the menus as a player's hand does), tests and benchmarks ask their own sets and may ask
directly; so may a file's own lines marked `// stack-query: <why>`.

Usage: stack_query_check.py ROOT [FILE...]   (no FILE: every tracked C++ file under ROOT)
"""
import os
import re
import sys

from sources import tracked_sources

QUERIES = ("GetLayer", "GetLastLayer", "GetPreLayer", "GetCurrentLayer", "ShowLayer", "ShowTopbar")
# An ask of one of them (a call, or the presence test that guards a call), not an owner's Register.
DIRECT = re.compile(r"(?<!router\.)\bSocketI\s*->\s*(" + "|".join(QUERIES) + r")\b\s*(->\s*Call\b|&&|\?|\))")
EXEMPT = ("ui/shell/C_LayerManager.", "ui/router/", "ui/headless/", "tests/", "bench/")


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = argv[1]
    files = argv[2:] or tracked_sources(root)
    bad = 0
    for rel in files:
        if rel.startswith(EXEMPT):
            continue
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = DIRECT.search(line)
                if m:
                    print(f"{rel}:{number}: asks {m.group(1)} directly; use AskStack<StackQuery::{m.group(1)}> "
                          "and list it in the class's StackAsks")
                    bad += 1
    if bad:
        print(f"stack queries: {bad} direct asks")
        return 1
    print(f"stack queries: {len(files)} files checked")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
