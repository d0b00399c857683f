"""The scene files' JSON layout.

Every scene file is written by one Layout: the indent, and which containers
stay on one line. json.dumps(indent=N) is the Layout with no one-line rule;
the hand-laid files keep a container on one line when it holds no object and
the line stays within a width. A builder may force a container either way by
wrapping it in Inline or Expanded (they are a dict or a list as well), or
hand a part of the file to another Layout with laid_out.
"""
import json


class InlineDict(dict):
    pass


class InlineList(list):
    pass


class ExpandedDict(dict):
    pass


class ExpandedList(list):
    pass


def Inline(value):
    return InlineDict(value) if isinstance(value, dict) else InlineList(value)


def Expanded(value):
    return ExpandedDict(value) if isinstance(value, dict) else ExpandedList(value)


class _LaidOutDict(dict):
    pass


class _LaidOutList(list):
    pass


def laid_out(value, layout):
    """value (and all it holds) written by layout, whatever the file's own."""
    wrapped = _LaidOutDict(value) if isinstance(value, dict) else _LaidOutList(value)
    wrapped.layout = layout
    return wrapped


def scalar(value):
    return json.dumps(value)


def holds_object(value):
    items = value.values() if isinstance(value, dict) else value
    for v in items:
        if isinstance(v, dict):
            return True
        if isinstance(v, list) and holds_object(v):
            return True
    return False


def one_line(value, spaced=False):
    if isinstance(value, dict):
        if not value:
            return "{}"
        pad = " " if spaced else ""
        return "{" + pad + ", ".join(scalar(k) + ": " + one_line(v, spaced) for k, v in value.items()) + pad + "}"
    if isinstance(value, list):
        return "[" + ", ".join(one_line(v, spaced) for v in value) + "]"
    return scalar(value)


class Layout:
    """indent: spaces per level. width: None writes every non-empty container
    over several lines unless forced inline (json.dumps' layout); a number
    keeps a container on one line when its line fits. objects_inline: a
    container holding objects may be on one line too (else never).
    long_lists: a list without objects stays on one line however long.
    spaced: one-line objects have a space inside their braces."""

    def __init__(self, indent, width=None, objects_inline=False, long_lists=True, spaced=False):
        self.indent = indent
        self.width = width
        self.objects_inline = objects_inline
        self.long_lists = long_lists
        self.spaced = spaced

    def inline(self, value, column):
        if isinstance(value, (InlineDict, InlineList)):
            return True
        if isinstance(value, (ExpandedDict, ExpandedList)) or self.width is None:
            return False
        if holds_object(value) and not self.objects_inline:
            return False
        if isinstance(value, list) and self.long_lists and not holds_object(value):
            return True
        return column + len(one_line(value, self.spaced)) <= self.width

    def write(self, value, level=0, column=0, tail=0):
        """value as text at nesting level; column: where it starts on its
        line; tail: characters that follow it on the line (a comma)."""
        if not isinstance(value, (dict, list)):
            return scalar(value)
        if getattr(value, "layout", self) is not self:
            return value.layout.write(value, level, column, tail)
        if not value:
            return "{}" if isinstance(value, dict) else "[]"
        if self.inline(value, column + tail):
            return one_line(value, self.spaced)
        inner = " " * (self.indent * (level + 1))
        items = list(value.items()) if isinstance(value, dict) else [(None, v) for v in value]
        lines = []
        for i, (k, v) in enumerate(items):
            head = inner + (scalar(k) + ": " if k is not None else "")
            comma = 1 if i + 1 < len(items) else 0
            lines.append(head + self.write(v, level + 1, len(head), comma) + ("," if comma else ""))
        open_, close = ("{", "}") if isinstance(value, dict) else ("[", "]")
        return open_ + "\n" + "\n".join(lines) + "\n" + " " * (self.indent * level) + close

    def dumps(self, value):
        return self.write(value) + "\n"


# The layout json.dumps(indent=1) gives, as the generated files use.
DUMPED = Layout(1)
