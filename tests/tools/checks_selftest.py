#!/usr/bin/env python3
"""The layering, format and stack-query checks fail on a deliberately bad file and pass on a good one."""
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
    stack = os.path.join(CHECKS, "stack_query_check.py")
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

        # Folder ranks inside a layer, from the root's own declaration.
        write(root, "cmake/Layers.txt", "base\nengine\n  low\n  mid1 mid2  # one rank\n  top\nframework\n"
              "config\nservices\n  pending: not there yet\n  a\n  b\n"
              "ui\n  shell\n  screens\n    hub\n    maps\n  router\n"
              "meta\n  rooms\n    pending: moving\n    x\n    y\n")
        ranked = [
            # file, its include, fails, what the output names
            ("engine/low/Up.h", "engine/top/T.h", True, "higher-ranked engine/top"),
            ("engine/top/Down.h", "engine/low/L.h", False, "no upward include"),
            ("engine/mid1/Peer.h", "engine/mid2/P.h", False, "no upward include"),
            ("engine/low/ToRoot.h", "engine/Shared.h", False, "no upward include"),
            ("engine/RootUp.h", "engine/low/L.h", True, "higher-ranked engine/low"),
            ("engine/extra/New.h", "engine/low/L.h", True, "engine/extra has no rank"),
            ("engine/top/ToNew.h", "engine/extra/X.h", True, "engine/extra, which has no rank"),
            ("tests/engine/ranked_test.cpp", "engine/top/T.h", False, "no upward include"),
            ("services/a/Pending.h", "services/b/B.h", False, "services are pending (not there yet): 1 include"),
            # Rooms inside a ranked folder.
            ("ui/screens/hub/Up.h", "ui/screens/maps/M.h", True, "higher-ranked ui/screens/maps"),
            ("ui/screens/maps/Down.h", "ui/screens/hub/H.h", False, "no upward include"),
            ("ui/screens/hub/ToFolderRoot.h", "ui/screens/Shared.h", False, "no upward include"),
            ("ui/screens/RootUp.h", "ui/screens/hub/H.h", True, "higher-ranked ui/screens/hub"),
            ("ui/screens/odd/New.h", "ui/screens/hub/H.h", True, "ui/screens/odd has no rank"),
            ("ui/screens/maps/ToShell.h", "ui/shell/S.h", False, "no upward include"),
            ("ui/shell/ToRoom.h", "ui/screens/hub/H.h", True, "higher-ranked ui/screens"),
            ("meta/rooms/x/Pending.h", "meta/rooms/y/Y.h", False, "meta/rooms are pending (moving): 1 include"),
        ]
        for rel, target, fails, needle in ranked:
            write(root, rel, f'#pragma once\n#include "{target}"\n')
            r = run(layering, root, rel)
            expect(r.returncode == (1 if fails else 0) and needle in r.stdout,
                   f"{rel} including {target} {'fails' if fails else 'passes'}", r)

        write(root, "base/Neat.cpp", "int f() { return 1; }\n")
        write(root, "base/Messy.cpp", "int   f( ){return 1;}\n")
        r = run(fmt, clang_format, root, "base/Neat.cpp")
        expect(r.returncode == 0, "a formatted file passes", r)
        r = run(fmt, clang_format, root, "base/Neat.cpp", "base/Messy.cpp")
        expect(r.returncode == 1 and "base/Messy.cpp" in r.stdout and "Neat" not in r.stdout,
               "an unformatted file fails, by name", r)

        asks = [
            # file, its line, fails
            ("ui/screens/Direct.cpp", "bool f() { return SocketI->GetLastLayer->Call() == x; }", True),
            ("meta/Guarded.cpp", "auto l = SocketI->GetLayer ? SocketI->GetLayer->Call(t) : nullptr;", True),
            ("ui/screens/Listed.cpp", "auto l = AskStack<StackQuery::GetLayer>(*this)->Call(t);", False),
            ("ui/screens/Owner.cpp", "SocketI->GetLayer->Register(Bind<&E::AskLayer>(this));", False),
            ("meta/Step.cpp", "auto l = c.router.SocketI->GetLayer->Call(t);", False),
            ("ui/router/Router.cpp", "auto l = SocketI->ShowLayer->Call(name);", False),
        ]
        for rel, line, fails in asks:
            write(root, rel, line + "\n")
            r = run(stack, root, rel)
            expect(r.returncode == (1 if fails else 0) and ((rel + ":1") in r.stdout) == fails,
                   f"{rel} {'fails' if fails else 'passes'} the stack-query check", r)
    print("checks self-test passed")


if __name__ == "__main__":
    main()
