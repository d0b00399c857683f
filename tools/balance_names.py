"""Reads src/facts/balance_names.h, the names of the game's balances that
the game's C++ includes as it stands, so that the scene generators caption
each balance with the same words.

  import balance_names
  balance_names.NAMES["CoinBank"]   # "Coin bank"

Each constant is one line `inline constexpr char Name[] = "text";`; every
other line must be blank, a comment, `#pragma once`, the namespace or a
clang-format switch. Anything else stops the reader with the file and line.
"""
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HEADER = os.path.join(ROOT, "src", "facts", "balance_names.h")

_NAME = re.compile(r'inline constexpr char (\w+)\[\]\s*= "([^"\\]*)";(?:\s*//.*)?$')
_OTHER = re.compile(r"^(?://.*|#pragma once|namespace game::balance_names \{|\}  // namespace game::balance_names)$")


def load(path=HEADER):
    """The names by constant, in file order."""
    names = {}
    with open(path) as f:
        for line_no, line in enumerate(f, 1):
            line = line.strip()
            if not line or _OTHER.match(line):
                continue
            m = _NAME.match(line)
            if not m:
                raise SystemExit("%s:%d: not a balance name: %s" % (os.path.relpath(path, ROOT), line_no, line))
            names[m.group(1)] = m.group(2)
    return names


NAMES = load()
