#!/usr/bin/env python3
"""Follows recipes of ARCHITECTURE.md ("Where a new piece goes") on a copy of
the tree, so that a recipe that stops working fails a test instead of the
next engineer who reads it.

  python3 tools/check_recipes.py RECIPE --predator BIN --cxx COMPILER

RECIPE is one of the rows followed here:

  level           a LEVEL(...) row like level 1's, then python3 tools/gen_scenes.py
  scene           a module in tools/scenes/ listed in gen_scenes.py and a
                  build list entry, then python3 tools/gen_scenes.py
  stored_setting  a Setting constant like "Policy" and its kStoredSettings row
  balance_name    a constant in src/facts/balance_names.h

Each copies what the row touches into a temporary folder (removed at the
end), makes the edit as the row says, runs what it says to run and checks
the outcome: the generated files agree with their sources and with the
table, the C++ header takes the new row (a syntax-only compile), and the
already built predator program loads the changed scenes from the copy
(--assets). Rebuilding the game is left to the normal build. Each step is
printed, so a failure shows how far the recipe got.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The checks run from the source tree: leave no bytecode there.
sys.dont_write_bytecode = True

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class RecipeFailed(Exception):
    pass


def step(text):
    print("--", text, flush=True)


def check(ok, why):
    if not ok:
        raise RecipeFailed(why)
    print("   ok:", why)


def copy_tree(dest, parts):
    for part in parts:
        src, dst = os.path.join(ROOT, part), os.path.join(dest, part)
        if os.path.isdir(src):
            shutil.copytree(src, dst, ignore=shutil.ignore_patterns("__pycache__", "*.pyc"))
        else:
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            shutil.copy2(src, dst)
    step("copied %s into %s" % (", ".join(parts), dest))


def run(args, cwd, expect_ok=True, env=None):
    def short(a):
        if a == sys.executable:
            return "python3"
        if os.path.isabs(a) and a.startswith(cwd):
            return os.path.relpath(a, cwd)
        return os.path.basename(a) if a == args[0] else a
    shown = " ".join(short(a) for a in args)
    step("run " + shown)
    done = subprocess.run(args, cwd=cwd, capture_output=True, text=True, timeout=120, env=env)
    if expect_ok and done.returncode != 0:
        raise RecipeFailed("%s failed (exit %d):\n%s%s" % (shown, done.returncode, done.stdout, done.stderr))
    return done


def python(tree, script, *args, expect_ok=True):
    return run([sys.executable, os.path.join(tree, script)] + list(args), tree, expect_ok)


def edit(path, old, new, tree):
    """Replaces the one occurrence of `old` in `path` (a file of the copy)."""
    with open(path) as f:
        text = f.read()
    if text.count(old) != 1:
        raise RecipeFailed("%s: the recipe's anchor %r is not there once" % (os.path.relpath(path, tree), old.strip()))
    with open(path, "w", newline="\n") as f:
        f.write(text.replace(old, new))
    step("edited %s" % os.path.relpath(path, tree))


def compiles(cxx, tree, source, what):
    step("compile (syntax only) against the copy's src/: " + what)
    done = subprocess.run([cxx, "-std=c++20", "-fsyntax-only", "-I", os.path.join(tree, "src"), "-x", "c++", "-"],
                          input=source, capture_output=True, text=True, timeout=120)
    check(done.returncode == 0, what + ("" if done.returncode == 0 else ":\n" + done.stderr))


def play(predator, tree, work, scene, lines):
    """Runs the built program headless on the copy's assets with a script,
    its home, runtime and temporary folders inside the work folder."""
    script = os.path.join(work, "recipe.txt")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    env = dict(os.environ)
    for var, name in (("HOME", "home"), ("XDG_RUNTIME_DIR", "runtime"), ("TMPDIR", "tmp")):
        env[var] = os.path.join(work, name)
        os.makedirs(env[var], mode=0o700, exist_ok=True)
    done = run([predator, "--headless", "--assets", os.path.join(tree, "assets"), "--data-dir",
                os.path.join(work, "data"), "--scene", scene, "--script", script], work, expect_ok=False, env=env)
    check(done.returncode == 0, "predator --assets <copy> --scene %s: %s" % (scene, "; ".join(lines))
          + ("" if done.returncode == 0 else "\n" + done.stdout + done.stderr))


def components(doc, type_):
    found = []

    def walk(o):
        if isinstance(o, dict):
            if o.get("type") == type_:
                found.append(o)
            for v in o.values():
                walk(v)
        elif isinstance(o, list):
            for v in o:
                walk(v)
    walk(doc)
    return found


def load_json(tree, name):
    with open(os.path.join(tree, "assets", "scenes", name)) as f:
        return json.load(f)


# ---- level of "GamePlay" -----------------------------------------------------

def level(tree, work, opts):
    copy_tree(tree, ["tools", "src/facts", "assets"])
    table = os.path.join(tree, "src", "facts", "level_table.def")
    with open(table) as f:
        rows = [line for line in f if line.startswith("LEVEL(")]
    count = len(rows)
    new = count + 1
    row = re.sub(r"^LEVEL\(\s*1,", "LEVEL(%2d," % new, rows[0])
    check(row != rows[0], "the table has %d rows; the new row copies level 1's as level %d" % (count, new))
    with open(table, "a", newline="\n") as f:
        f.write(row if row.endswith("\n") else row + "\n")
    step("added to src/facts/level_table.def: " + row.strip())

    python(tree, "tools/gen_scenes.py")
    python(tree, "tools/check_scenes.py")
    check(True, "every generated scene file agrees with its source (what the test SceneGenerators checks)")

    sys.path.insert(0, os.path.join(tree, "tools"))
    import level_table  # the copy's reader, on the copy's table
    levels = level_table.load(table)
    check(len(levels) == new and levels[-1]["number"] == new, "the generators' reader sees %d levels" % new)
    selection = components(load_json(tree, "level_selection.json"), "LevelManger")
    check(len(selection) == 1 and selection[0]["TotalLevels"] == new, "level_selection.json: TotalLevels = %d" % new)
    controller = components(load_json(tree, "gameplay.json"), "GamePlayz")
    check(len(controller) == 1, "gameplay.json has one level controller")
    c = controller[0]
    check([len(c[k]) for k in ("pos", "Level", "targets", "LevelInstruction")] == [new] * 4,
          "gameplay.json: pos, Level, targets and LevelInstruction hold %d entries" % new)
    check(c["pos"][-1] == "Level%d/Spawn" % new and c["targets"][-1] == levels[-1]["goal"]
          and c["LevelInstruction"][-1] == levels[-1]["goal_text"],
          "gameplay.json: the last entries are the new row's spawn, goal and goal text")
    groups = [o for o in load_json(tree, "gameplay_world.json")["objects"] if o.get("name") == "Level%d" % new]
    check(len(groups) == 1 and any(ch.get("name") == "Spawn" for ch in groups[0].get("children", [])),
          "gameplay_world.json: a group Level%d with its Spawn" % new)

    compiles(opts.cxx, tree, '#include "facts/level_table.h"\n'
             "static_assert(game::level_table::kLevelCount == %d);\n"
             "static_assert(game::level_table::levelNumbered(%d)->goal == game::level_table::levelNumbered(1)->goal);\n"
             "static_assert(!game::level_table::levelNumbered(%d));\n" % (new, new, new + 1),
             "level_table.h takes the row: kLevelCount = %d, level %d outside" % (new, new + 1))

    place = ("First/" if new % 2 else "Second/") + str(new)
    play(opts.predator, tree, work, "LevelSelection",
         ["frames 2", "assert scene == LevelSelection", "assert LevelManger.LevelManger.TotalLevels == %d" % new,
          "assert exists Canvas/Levels/%s" % place])
    play(opts.predator, tree, work, "GamePlay",
         ["frames 2", "assert scene == GamePlay", "assert exists Level%d/Spawn" % new])


# ---- scene -------------------------------------------------------------------

PROBE_MODULE = '''"""assets/scenes/recipe_probe.json: a scene the recipe check adds.

Write it: python3 tools/gen_scenes.py recipe_probe
"""
from .build import FULL, TOP, comp, obj, rect, text
from .jsonfmt import Layout

FILE = "recipe_probe.json"
LAYOUT = Layout(2, width=110, objects_inline=True, long_lists=False, spaced=True)


def scene():
    return {"objects": [obj("Canvas", comp("Canvas"), rect(FULL), children=[
        obj("Title", rect(TOP, (0, -60), (800, 80)), text("Recipe probe", 48))])]}
'''


def scene(tree, work, opts):
    copy_tree(tree, ["tools", "src/facts", "assets"])
    with open(os.path.join(tree, "tools", "scenes", "recipe_probe.py"), "w", newline="\n") as f:
        f.write(PROBE_MODULE)
    step("wrote tools/scenes/recipe_probe.py (FILE, LAYOUT, scene() as in level_selection.py)")
    edit(os.path.join(tree, "tools", "gen_scenes.py"), "SCENES = [\n", 'SCENES = [\n    "recipe_probe",\n', tree)
    build = os.path.join(tree, "assets", "scenes", "build.json")
    with open(build) as f:
        doc = json.load(f)
    doc["scenes"].append({"name": "RecipeProbe", "files": ["settings_screen.json", "recipe_probe.json"]})
    with open(build, "w") as f:
        json.dump(doc, f, indent=2)
    step("added RecipeProbe to assets/scenes/build.json")

    before = python(tree, "tools/check_scenes.py", expect_ok=False)
    check(before.returncode != 0 and "recipe_probe.json" in before.stderr,
          "before gen_scenes.py runs, the scene check names the missing recipe_probe.json")
    python(tree, "tools/gen_scenes.py")
    python(tree, "tools/check_scenes.py")
    check(True, "after it, every generated scene file agrees with its source")
    play(opts.predator, tree, work, "RecipeProbe",
         ["frames 2", "assert scene == RecipeProbe", "assert Canvas/Title.Text.text == \"Recipe probe\""])


# ---- stored setting ------------------------------------------------------------

def stored_setting(tree, work, opts):
    copy_tree(tree, ["src/level/stored_settings.h"])
    header = os.path.join(tree, "src", "level", "stored_settings.h")
    with open(header) as f:
        rows = [line for line in f if re.match(r'inline constexpr Setting \w+\s*\{', line)]
    policy = next((line for line in rows if re.match(r'inline constexpr Setting Policy\b', line)), None)
    check(policy is not None, 'stored_settings.h has the "Policy" row to copy')
    probe = re.sub(r'Policy(\s*)\{"Policy",(\s*)\d+, "[^"]*"\}', r'RecipeProbe \1{"RecipeProbe",\2 0, "a key the recipe check adds"}',
                   policy, count=1)
    # A key of the game's own goes after the given ones, that is after the last row.
    edit(header, rows[-1], rows[-1] + probe, tree)
    edit(header, "inline constexpr Setting kStoredSettings[] = {\n",
         "inline constexpr Setting kStoredSettings[] = {\n    RecipeProbe,\n", tree)
    compiles(opts.cxx, tree, '#include "level/stored_settings.h"\n'
             "constexpr bool listedOnce() {\n"
             "  int n = 0;\n"
             '  for (const auto& s : game::stored_settings::kStoredSettings) n += s.key == "RecipeProbe";\n'
             "  return n == 1 && game::stored_settings::RecipeProbe.defaultValue == 0;\n"
             "}\n"
             "static_assert(listedOnce());\n",
             "the new key is a Setting listed once in kStoredSettings (every test over the table takes it)")


# ---- balance name --------------------------------------------------------------

def balance_name(tree, work, opts):
    copy_tree(tree, ["tools", "src/facts"])
    header = os.path.join(tree, "src", "facts", "balance_names.h")
    edit(header, "// clang-format on\n",
         'inline constexpr char RecipeProbe[] = "Recipe probe";  // a balance the recipe check adds\n'
         "// clang-format on\n", tree)
    done = run([sys.executable, "-c", "import balance_names; print(balance_names.NAMES['RecipeProbe'])"],
               os.path.join(tree, "tools"), expect_ok=False)
    check(done.returncode == 0 and done.stdout.strip() == "Recipe probe",
          "tools/balance_names.py reads the new constant for the scene generators"
          + ("" if done.returncode == 0 else "\n" + done.stderr))
    compiles(opts.cxx, tree, '#include "facts/balance_names.h"\n#include <string_view>\n'
             'static_assert(std::string_view(game::balance_names::RecipeProbe) == "Recipe probe");\n',
             "the game's C++ sees the same words")


RECIPES = {"level": level, "scene": scene, "stored_setting": stored_setting, "balance_name": balance_name}


def main():
    parser = argparse.ArgumentParser(description="Follows a recipe of ARCHITECTURE.md on a copy of the tree.")
    parser.add_argument("recipe", choices=sorted(RECIPES))
    parser.add_argument("--predator", required=True, help="the built predator program")
    parser.add_argument("--cxx", required=True, help="a C++ compiler for the syntax-only checks")
    opts = parser.parse_args()
    opts.predator = os.path.abspath(opts.predator)
    with tempfile.TemporaryDirectory(prefix="predator-recipe-") as work:
        tree = os.path.join(work, "tree")
        try:
            RECIPES[opts.recipe](tree, work, opts)
        except RecipeFailed as e:
            print("recipe %r of ARCHITECTURE.md no longer works: %s" % (opts.recipe, e), file=sys.stderr)
            return 1
    print("recipe %r followed" % opts.recipe)
    return 0


if __name__ == "__main__":
    sys.exit(main())
