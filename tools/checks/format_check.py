#!/usr/bin/env python3
"""Fails when a source file differs from what the pinned clang-format makes of it.

Usage: format_check.py CLANG_FORMAT ROOT [FILE...]   (no FILE: every tracked C++ file under ROOT)
"""
import concurrent.futures
import os
import subprocess
import sys

from sources import tracked_sources


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    clang_format, root = argv[1], argv[2]
    files = argv[3:] or tracked_sources(root)
    style = "--style=file:" + os.path.join(root, ".clang-format")

    def unformatted(rel):
        path = os.path.join(root, rel)
        with open(path, "rb") as f:
            original = f.read()
        formatted = subprocess.run([clang_format, style, "--assume-filename=" + path], input=original,
                                   check=True, capture_output=True).stdout
        return formatted != original

    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        flags = list(pool.map(unformatted, files))
    bad = [rel for rel, flag in zip(files, flags) if flag]
    for rel in bad:
        print(f"{rel}: not formatted (run: {clang_format} -i {rel})")
    if bad:
        print(f"format: {len(bad)} of {len(files)} files not formatted")
        return 1
    print(f"format: {len(files)} files formatted")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
