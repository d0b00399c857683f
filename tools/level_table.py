"""Reads src/facts/level_table.def, the level table of "GamePlay" that the
game's C++ includes as it stands (see src/facts/level_table.h).

Each row is one line

  LEVEL(n, goal, shown|hidden, count|heal, x, z, "goal text", .kind = N, ...)

with the content in the order of CONTENT. Every other line must be
blank or a // comment; anything else stops the reader with the file and line,
so the table cannot hold a row the generator would misread.
"""
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "src", "facts", "level_table.def")

# What a level group holds, in the order of game::level_table::Content: counts by
# kind, then the enemies' tuning where it differs from the usual.
COUNTS = ("people", "bystanders", "wolves", "enemies", "jetskis", "bikes", "crates", "fences", "balls")
TUNINGS = ("enemySightRadius", "enemyAttackCooldown")
CONTENT = COUNTS + TUNINGS

_NUMBER = r"-?\d+(?:\.\d+)?"
_ROW = re.compile(r"LEVEL\(\s*(\d+),\s*(\d+),\s*(shown|hidden),\s*(count|heal),\s*(%s),\s*(%s),"
                  r"\s*\"([^\"\\]*)\"((?:,\s*\.\w+ = %s)*)\)$" % (_NUMBER, _NUMBER, _NUMBER))
_KIND = re.compile(r",\s*\.(\w+) = (%s)" % _NUMBER)


def _number(text):
    return float(text) if "." in text else int(text)


def _fail(path, line_no, why):
    raise SystemExit("%s:%d: %s" % (os.path.relpath(path, ROOT), line_no, why))


def load(path=TABLE):
    """The rows in level order, each a dict: number, goal, goal_text,
    attack_button (bool), people_count (bool), spawn (x, z), content
    (kind -> count or tuning, only what the row names)."""
    levels = []
    with open(path) as f:
        for line_no, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("//"):
                continue
            m = _ROW.match(line)
            if not m:
                _fail(path, line_no, "not a LEVEL(...) row: " + line)
            number, goal, attack, people, x, z, text, kinds = m.groups()
            content = {}
            for kind, value in _KIND.findall(kinds):
                if kind not in CONTENT:
                    _fail(path, line_no, "unknown content kind ." + kind)
                if content and CONTENT.index(kind) <= CONTENT.index(list(content)[-1]):
                    _fail(path, line_no, "content kinds out of order at ." + kind)
                if kind in COUNTS and not value.isdigit():
                    _fail(path, line_no, "count .%s = %s is not a whole number" % (kind, value))
                content[kind] = _number(value)
            if int(number) != len(levels) + 1:
                _fail(path, line_no, "level %s where level %d belongs" % (number, len(levels) + 1))
            levels.append({"number": int(number), "goal": int(goal), "goal_text": text,
                           "attack_button": attack == "shown", "people_count": people == "count",
                           "spawn": (_number(x), _number(z)), "content": content})
    if not levels:
        _fail(path, 0, "no levels")
    return levels
