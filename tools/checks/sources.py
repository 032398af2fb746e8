"""The C++ files the checks read: the repository's tracked ones, by their endings."""
import subprocess

SOURCE_EXT = (".h", ".hpp", ".cpp", ".inl")


def tracked_sources(root):
    out = subprocess.run(["git", "-C", root, "ls-files", "-z"], check=True, capture_output=True).stdout
    return sorted(p for p in out.decode().split("\0") if p.endswith(SOURCE_EXT))
