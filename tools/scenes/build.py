"""Builders for scene objects: the pieces every scene file is made of.

An object is {"name", then its own fields in the order given, then
"components" and "children"}; a component is {"type", then its fields}. The
helpers below only save typing: each returns plain dicts and lists, so a
description may always spell a piece out where no helper fits.
"""


def obj(name, *components, children=None, **fields):
    """A scene object. Fields (active, tag, position, ...) keep the order they
    are given in; components and children follow them."""
    o = {"name": name}
    o.update(fields)
    if components:
        o["components"] = list(components)
    if children is not None:
        o["children"] = list(children)
    return o


def comp(type_, **fields):
    """A component; fields keep their order. Names Python reserves (from)
    go through a dict: comp("CutSceneShot", **{"from": ...})."""
    c = {"type": type_}
    c.update(fields)
    return c


def by_touch(pos, size=None, anchors=None):
    """Where a thumb's layout puts an interface element instead of where a
    mouse's has it (DeviceVariant): its position, optionally its size and
    anchors (another corner)."""
    fields = dict(touchPlaced=True, touchPosition=list(pos))
    if size:
        fields["touchRectSize"] = list(size)
    if anchors:
        fields.update(touchAnchored=True, touchAnchorMin=anchors[0], touchAnchorMax=anchors[1])
    return comp("DeviceVariant", **fields)


_NO_ARG = object()


def call(target, component, method, arg=_NO_ARG):
    """One entry of an event list: call method on target's component."""
    e = {"target": target, "component": component, "call": method}
    if arg is not _NO_ARG:
        e["arg"] = arg
    return e


def set_active(target, on):
    return call(target, "GameObject", "SetActive", on)


# Anchor pairs of a RectTransform (anchorMin, anchorMax).
FULL = ([0, 0], [1, 1])
CENTRE = ([0.5, 0.5], [0.5, 0.5])
TOP_LEFT = ([0, 1], [0, 1])
TOP = ([0.5, 1], [0.5, 1])
TOP_RIGHT = ([1, 1], [1, 1])
LEFT = ([0, 0.5], [0, 0.5])
RIGHT = ([1, 0.5], [1, 0.5])
BOTTOM_LEFT = ([0, 0], [0, 0])
BOTTOM = ([0.5, 0], [0.5, 0])
BOTTOM_RIGHT = ([1, 0], [1, 0])


def rect(anchors=FULL, pos=(0, 0), size=(0, 0), pivot=None):
    """A RectTransform; pivot is written only when given (after the anchors)."""
    c = {"type": "RectTransform", "anchorMin": list(anchors[0]), "anchorMax": list(anchors[1])}
    if pivot is not None:
        c["pivot"] = list(pivot)
    c["anchoredPosition"] = list(pos)
    c["sizeDelta"] = list(size)
    return c


def image(color=None, sprite=None, **fields):
    """An Image: a sprite (drawn first), a colour (its tint, or a plain fill)."""
    c = {"type": "Image"}
    if sprite is not None:
        c["sprite"] = sprite
    if color is not None:
        c["color"] = color
    c.update(fields)
    return c


def text(value, size, **fields):
    c = {"type": "Text", "text": value, "fontSize": size}
    c.update(fields)
    return c


def button(*on_click, **fields):
    """A Button whose onClick runs the given calls in order; fields follow."""
    c = {"type": "Button", "onClick": list(on_click)}
    c.update(fields)
    return c
