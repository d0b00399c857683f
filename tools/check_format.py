#!/usr/bin/env python3
"""Checks that every C++ file of the tree is formatted as .clang-format says.

  python3 tools/check_format.py          check (the test SourceFormat runs this)
  python3 tools/check_format.py --fix    format every file in place

The files are those git knows (or, outside a git checkout, every .h/.cpp under
the source folders), but the layer check's fixtures, which are kept as they stand. On a difference it names each file and its first lines
that differ. It takes clang-format 14, the version the test command installs,
since other versions break some lines differently; without it the check is
skipped (exit 77) with a line that says so.
"""
import os
import shutil
from concurrent.futures import ThreadPoolExecutor
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDERS = ("app", "bench", "fuzz", "src", "tests", "tools")
SUFFIXES = (".h", ".cpp")
SKIPPED = 77


def clang_format():
    for name in ("clang-format-14", "clang-format"):
        path = shutil.which(name)
        if not path:
            continue
        version = subprocess.run([path, "--version"], capture_output=True, text=True).stdout
        if "version 14." in version:
            return path
    return None


def sources():
    listed = subprocess.run(["git", "-C", ROOT, "ls-files", "--", *FOLDERS], capture_output=True, text=True)
    if listed.returncode == 0 and listed.stdout.strip():
        names = listed.stdout.splitlines()
    else:
        names = []
        for folder in FOLDERS:
            for base, _, files in os.walk(os.path.join(ROOT, folder)):
                names += [os.path.relpath(os.path.join(base, f), ROOT) for f in files]
    # The layer check's fixtures are its input as they stand: its messages name their lines.
    return sorted(n for n in names if n.endswith(SUFFIXES) and not n.startswith("tests/fixtures/")
                  and os.path.isfile(os.path.join(ROOT, n)))


def first_differences(name, formatted, limit=3):
    with open(os.path.join(ROOT, name), encoding="utf-8") as f:
        mine = f.read().split("\n")
    theirs = formatted.split("\n")
    out = []
    for i in range(max(len(mine), len(theirs))):
        a = mine[i] if i < len(mine) else ""
        b = theirs[i] if i < len(theirs) else ""
        if a != b:
            out.append(f"  line {i + 1}: {a.strip()!r} would be {b.strip()!r}")
            if len(out) == limit:
                break
    return out


def main():
    fix = "--fix" in sys.argv[1:]
    tool = clang_format()
    if not tool:
        print("SourceFormat: skipped, clang-format 14 is not installed (the test command installs it)")
        return SKIPPED
    files = sources()
    if fix:
        for i in range(0, len(files), 100):
            subprocess.run([tool, "-i", "--style=file", *files[i:i + 100]], cwd=ROOT, check=True)
        print(f"formatted {len(files)} files")
        return 0
    def run(name):
        return name, subprocess.run([tool, "--style=file", name], cwd=ROOT, capture_output=True, text=True)

    wrong = []
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        results = list(pool.map(run, files))
    for name, result in results:
        if result.returncode != 0:
            print(f"{name}: clang-format failed: {result.stderr.strip()}")
            wrong.append(name)
            continue
        with open(os.path.join(ROOT, name), encoding="utf-8") as f:
            if f.read() != result.stdout:
                wrong.append(name)
                print(f"{name}: not formatted as .clang-format says")
                print("\n".join(first_differences(name, result.stdout)))
    if wrong:
        print(f"{len(wrong)} of {len(files)} files differ; python3 tools/check_format.py --fix formats them")
        return 1
    print(f"{len(files)} files formatted as .clang-format says")
    return 0


if __name__ == "__main__":
    sys.exit(main())
