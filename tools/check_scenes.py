#!/usr/bin/env python3
"""Checks that every generated scene file is what its source writes.

Runs each scene generator with its output in a temporary directory and
compares every file it writes with assets/scenes/<file> byte for byte. A
shipped scene over 8 KiB that no generator writes is an error too: large
scenes are kept as sources, not as hand-edited JSON.

  python3 tools/check_scenes.py     (the test SceneGenerators runs this)

On a difference it names the file and the first line that differs; rerun
the generator (python3 tools/gen_scenes.py) after changing a source, or
change the source to match a hand edit.
"""
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "assets", "scenes")
GENERATORS = ["tools/gen_scenes.py"]
LARGE = 8 * 1024


def first_difference(shipped, generated):
    a, b = shipped.split(b"\n"), generated.split(b"\n")
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return i + 1, x, y
    n = min(len(a), len(b))
    return n + 1, (a[n] if n < len(a) else b"<end of file>"), (b[n] if n < len(b) else b"<end of file>")


def main():
    failures = []
    with tempfile.TemporaryDirectory() as out:
        for script in GENERATORS:
            run = subprocess.run([sys.executable, os.path.join(ROOT, script), "--out", out],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                failures.append("%s failed (exit %d):\n%s" % (script, run.returncode, run.stderr))
        written = sorted(os.listdir(out))
        for name in written:
            shipped_path = os.path.join(SCENES, name)
            with open(os.path.join(out, name), "rb") as f:
                generated = f.read()
            if not os.path.exists(shipped_path):
                failures.append("%s: generated, but there is no assets/scenes/%s" % (name, name))
                continue
            with open(shipped_path, "rb") as f:
                shipped = f.read()
            if shipped != generated:
                line, x, y = first_difference(shipped, generated)
                failures.append("assets/scenes/%s differs from its source at line %d:\n  shipped:   %s\n  generated: %s"
                                % (name, line, x.decode(errors="replace"), y.decode(errors="replace")))
    for name in sorted(os.listdir(SCENES)):
        if (name.endswith(".json") and name not in written
                and os.path.getsize(os.path.join(SCENES, name)) > LARGE):
            failures.append("assets/scenes/%s is over %d bytes and no generator writes it" % (name, LARGE))
    for f in failures:
        print(f, file=sys.stderr)
    if not failures:
        print("%d scene files match their sources" % len(written))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
