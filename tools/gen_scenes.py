#!/usr/bin/env python3
"""Writes the scene files described in tools/scenes/ (one module per file).

  python3 tools/gen_scenes.py                 rewrites them in assets/scenes/
  python3 tools/gen_scenes.py --out DIR       writes them into DIR instead
  python3 tools/gen_scenes.py NAME...         only these (e.g. scripted_menu)

Change a scene by changing its module, run this, and commit both; the test
SceneGenerators fails while a shipped file and its source disagree.
Without names it writes every file, so that one run follows a change to
what several scenes read: the level table (src/facts/level_table.def)
feeds gameplay_world, gameplay and level_selection.
"""
import argparse
import importlib
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
# The test runs this from the source tree: leave no bytecode there.
sys.dont_write_bytecode = True

# One module of tools/scenes/ a line; a new scene adds its line.
SCENES = [
    "scripted_levels",
    "scripted_menu",
    "selection_menu",
    "gameplay_world",
    "gameplay",
    "character_store",
    "main_menu",
    "level_selection",
    "settings_screen",
]


def main():
    parser = argparse.ArgumentParser(description="Writes the scene files described in tools/scenes/.")
    parser.add_argument("--out", default=os.path.join(ROOT, "assets", "scenes"), help="output directory")
    parser.add_argument("names", nargs="*", help="scenes to write (default: all)")
    args = parser.parse_args()
    for name in args.names or SCENES:
        if name not in SCENES:
            parser.error("no scene %r (known: %s)" % (name, ", ".join(SCENES)))
        module = importlib.import_module("scenes." + name)
        # The whole text first, and in place in one step: a description that
        # fails leaves the file as it was.
        content = module.LAYOUT.dumps(module.scene())
        path = os.path.join(args.out, module.FILE)
        with open(path + ".tmp", "w", newline="\n") as f:
            f.write(content)
        os.replace(path + ".tmp", path)
        print("wrote", path)


if __name__ == "__main__":
    main()
