#!/usr/bin/env python3
"""The layering and format checks fail on a deliberately bad file and pass on a good one."""
import os
import subprocess
import sys
import tempfile

CHECKS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "checks")


def run(*args):
    return subprocess.run([sys.executable, *args], capture_output=True, text=True)


def write(root, rel, text):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def expect(cond, what, result):
    if not cond:
        print(f"FAILED: {what}\n{result.stdout}{result.stderr}")
        sys.exit(1)


def main():
    clang_format = sys.argv[1]
    layering = os.path.join(CHECKS, "layering_check.py")
    fmt = os.path.join(CHECKS, "format_check.py")
    with tempfile.TemporaryDirectory() as root:
        write(root, ".clang-format", "BasedOnStyle: Google\nColumnLimit: 120\n")
        write(root, "base/Good.h", '#pragma once\n#include "base/Other.h"\n')
        write(root, "engine/Up.h", '#pragma once\n#include "framework/Delegate.h"\n')
        write(root, "config/serializer/Wire.h", '#pragma once\n#include "engine/core/Object.h"\n')
        write(root, "tests/engine/t.cpp", '#include "engine/Up.h"\n#include "services/X.h"\n')

        r = run(layering, root, "base/Good.h")
        expect(r.returncode == 0, "a downward include passes", r)
        r = run(layering, root, "engine/Up.h")
        expect(r.returncode == 1 and "engine/Up.h:2" in r.stdout, "engine including framework fails", r)
        r = run(layering, root, "config/serializer/Wire.h")
        expect(r.returncode == 1 and "serializer" in r.stdout, "the serializer including engine fails", r)
        r = run(layering, root, "tests/engine/t.cpp")
        expect(r.returncode == 1 and "t.cpp:2" in r.stdout and "t.cpp:1" not in r.stdout,
               "an engine test may include engine but not services", r)

        write(root, "base/Neat.cpp", "int f() { return 1; }\n")
        write(root, "base/Messy.cpp", "int   f( ){return 1;}\n")
        r = run(fmt, clang_format, root, "base/Neat.cpp")
        expect(r.returncode == 0, "a formatted file passes", r)
        r = run(fmt, clang_format, root, "base/Neat.cpp", "base/Messy.cpp")
        expect(r.returncode == 1 and "base/Messy.cpp" in r.stdout and "Neat" not in r.stdout,
               "an unformatted file fails, by name", r)
    print("checks self-test passed")


if __name__ == "__main__":
    main()
