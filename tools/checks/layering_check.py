#!/usr/bin/env python3
"""Fails when a source file includes a header from a layer above its own, or from a folder ranked
above its own inside a layer.

Layers, lowest first, are the top-level folders in link order, read from cmake/Layers.txt. A file may
include from its own layer and from the layers below it. The serializer (config/serializer) sits
below the rest of the config layer: it may include only base/ and itself. Tests and benchmarks of a
folder count as that folder; app/ may include everything but the developer demos.

The indented lines under a layer in cmake/Layers.txt rank its folders, lowest first; lines indented
deeper under a folder's line rank that folder's rooms (its subfolders) the same way, with the files
at the folder's root below every room. A file in a
ranked layer may include from its own folder, from folders of lower rank and from the files at the
layer's root, which rank below every folder; folders named on one line share a rank and may include
each other. Every folder of a ranked layer must have a rank. A "pending:" line keeps a layer's ranks
reported but not enforced, until its folders obey them. Tests and benchmarks may include from every
folder of their layer.

Usage: layering_check.py [--pending] ROOT [FILE...]   (no FILE: every source file under ROOT;
       --pending also lists the includes against pending ranks)
"""
import os
import re
import sys

from sources import SOURCE_EXT

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# What the serializer may reach: the value model and its own folder.
SERIALIZER = "config/serializer"
SERIALIZER_ALLOWED = ("base/", SERIALIZER + "/")
# The developer demos: above every layer, yet never part of the programs in app/.
DEMOS = "demos"
# The rank of the files at a layer's root.
ROOT_RANK = -1


class Declaration:
    """The layer order and the folder ranks of cmake/Layers.txt."""

    def __init__(self, text):
        self.layers = []
        self.ranks = {}  # layer -> {folder: rank}, and "layer/folder" -> {room: rank}
        self.pending = {}  # layer (or layer/folder) -> why its ranks are not enforced yet
        last_folder = None  # (layer, folder) of the last single-folder rank line
        for number, raw in enumerate(text.splitlines(), 1):
            line = raw.split("#", 1)[0].rstrip()
            if not line.strip():
                continue
            if not line[0].isspace():
                self.layers.append(line.strip())
                continue
            if not self.layers:
                raise ValueError(f"Layers.txt:{number}: a rank line before the first layer")
            layer = self.layers[-1]
            entry = line.strip()
            depth = len(line) - len(line.lstrip())
            if depth > 2:
                # A deeper line ranks the rooms of the folder on the last folder line.
                if last_folder is None or last_folder[0] != layer:
                    raise ValueError(f"Layers.txt:{number}: a room line before its folder's line")
                key = (layer, last_folder[1])
                if entry.startswith("pending:"):
                    self.pending["/".join(key)] = entry[len("pending:"):].strip()
                    continue
                rooms = self.ranks.setdefault("/".join(key), {})
                rank = len(set(rooms.values()))
                for room in entry.split():
                    if room in rooms:
                        raise ValueError(f"Layers.txt:{number}: {key[0]}/{key[1]}/{room} is ranked twice")
                    rooms[room] = rank
                continue
            if entry.startswith("pending:"):
                self.pending[layer] = entry[len("pending:"):].strip()
                continue
            folders = self.ranks.setdefault(layer, {})
            rank = len(set(folders.values()))
            for folder in entry.split():
                if folder in folders:
                    raise ValueError(f"Layers.txt:{number}: {layer}/{folder} is ranked twice")
                folders[folder] = rank
            last_folder = (layer, entry.split()[-1]) if len(entry.split()) == 1 else None
        self.layers.append("app")
        self.order = {name: i for i, name in enumerate(self.layers)}


def read_declaration(root):
    """ROOT/cmake/Layers.txt, or the one of this checkout when ROOT has none."""
    here = os.path.dirname(os.path.abspath(__file__))
    for path in (os.path.join(root, "cmake", "Layers.txt"), os.path.join(here, "..", "..", "cmake", "Layers.txt")):
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                return Declaration(f.read())
    raise FileNotFoundError("cmake/Layers.txt")


def layer_of(decl, rel):
    """The layer a project file belongs to, or None for files outside any layer."""
    parts = rel.split("/")
    if parts[0] in ("tests", "bench") and len(parts) > 2:
        return parts[1] if parts[1] in decl.order else "app"
    if parts[0] in ("tests", "bench"):
        return "app"
    return parts[0] if parts[0] in decl.order else None


def folder_of(path):
    """The folder inside its layer of a layer file ("" for a file at the layer's root)."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 else ""


def room_of(path):
    """The room inside its folder of a layer file ("" for a file at the folder's root)."""
    parts = path.split("/")
    return parts[2] if len(parts) > 3 else ""


def check_file(decl, root, rel, notes):
    """Upward includes of one file; those against pending ranks go to `notes` (layer -> list)."""
    problems = []
    own = layer_of(decl, rel)
    if own is None:
        return problems
    in_serializer = rel.startswith(SERIALIZER + "/")
    ranks = decl.ranks.get(own)
    ranked = ranks is not None and not rel.startswith(("tests/", "bench/"))
    if ranked:
        own_folder = folder_of(rel)
        own_rank = ranks.get(own_folder, ROOT_RANK if own_folder == "" else None)
        if own_rank is None:
            message = f"{rel}: folder {own}/{own_folder} has no rank in cmake/Layers.txt"
            (notes.setdefault(own, []) if own in decl.pending else problems).append(message)
            ranked = False
    room_key = f"{own}/{folder_of(rel)}"
    rooms = decl.ranks.get(room_key) if ranked else None
    if rooms is not None:
        own_room = room_of(rel)
        own_room_rank = rooms.get(own_room, ROOT_RANK if own_room == "" else None)
        if own_room_rank is None:
            message = f"{rel}: room {room_key}/{own_room} has no rank in cmake/Layers.txt"
            (notes.setdefault(room_key, []) if room_key in decl.pending else problems).append(message)
            rooms = None
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(1)
            top = target.split("/")[0]
            if top not in decl.order:
                continue  # a header next to the file, generated, or third-party
            if rel.startswith("app/") and top == DEMOS:
                problems.append(f"{rel}:{number}: the programs include \"{target}\"; the developer demos stay out of them")
            elif in_serializer and not target.startswith(SERIALIZER_ALLOWED):
                problems.append(f"{rel}:{number}: the serializer includes \"{target}\" (only base/ and itself)")
            elif decl.order[top] > decl.order[own]:
                problems.append(f"{rel}:{number}: layer {own} includes \"{target}\" from the higher layer {top}")
            elif ranked and top == own:
                folder = folder_of(target)
                rank = ranks.get(folder, ROOT_RANK if folder == "" else None)
                if rank is None:
                    message = f"{rel}:{number}: \"{target}\" is in {own}/{folder}, which has no rank in cmake/Layers.txt"
                elif rank > own_rank:
                    message = f"{rel}:{number}: {own}/{own_folder} includes \"{target}\" from the higher-ranked {own}/{folder}"
                elif rooms is not None and folder == own_folder:
                    room = room_of(target)
                    room_rank = rooms.get(room, ROOT_RANK if room == "" else None)
                    if room_rank is None:
                        message = f"{rel}:{number}: \"{target}\" is in {room_key}/{room}, which has no rank in cmake/Layers.txt"
                    elif room_rank > own_room_rank:
                        message = (f"{rel}:{number}: {room_key}/{own_room} includes \"{target}\" from the "
                                   f"higher-ranked {room_key}/{room}")
                    else:
                        continue
                    (notes.setdefault(room_key, []) if room_key in decl.pending else problems).append(message)
                    continue
                else:
                    continue
                (notes.setdefault(own, []) if own in decl.pending else problems).append(message)
    return problems


def all_sources(decl, root):
    for top in decl.layers + ["tests", "bench"]:
        base = os.path.join(root, top)
        for dirpath, _, files in os.walk(base):
            for name in files:
                if name.endswith(SOURCE_EXT):
                    yield os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")


def main(argv):
    args = argv[1:]
    show_pending = bool(args) and args[0] == "--pending"
    if show_pending:
        args = args[1:]
    if not args:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = args[0]
    decl = read_declaration(root)
    files = args[1:] or sorted(set(all_sources(decl, root)))
    notes = {}
    problems = [p for rel in files for p in check_file(decl, root, rel, notes)]
    for layer, why in decl.pending.items():
        against = notes.get(layer, [])
        print(f"layering: the folder ranks of {layer} are pending ({why}): {len(against)} include(s) against them")
        if show_pending:
            for n in against:
                print("  " + n)
    for p in problems:
        print(p)
    if problems:
        print(f"layering: {len(problems)} upward include(s)")
        return 1
    print(f"layering: {len(files)} files checked, no upward include")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
