"""What the first flow's menus (main_menu, character_store) share: colours,
captioned buttons, yes/no dialogs and the props of their 3D backdrops. Their
RectTransforms carry no pivot and their captions no colour."""
from .build import CENTRE, comp, image, obj, rect, text

GOLD = [1, 0.85, 0.3, 1]
GREEN = [0.2, 0.65, 0.3, 1]
BLUE = [0.15, 0.45, 0.8, 1]
RED = [0.75, 0.25, 0.2, 1]


def labelled(caption, font):
    return obj("Label", rect(), text(caption, font))


def menu_button(name, anchors, pos, size, look, calls, caption=None, font=28, extra=(), **fields):
    """look: a colour, or {"sprite": name}. calls: the onClick list (a
    jsonfmt.Inline list keeps it on one line). caption None: no Label.
    extra: components after the Button."""
    fill = image(**look) if isinstance(look, dict) else image(look)
    kids = None if caption is None else [labelled(caption, font)]
    return obj(name, rect(anchors, pos, size), fill, comp("Button", onClick=calls), *extra, children=kids, **fields)


def dialog(name, box, message, buttons, width, step, y, hidden=True):
    """A shaded screen with a box: its message above a row of buttons
    (name, colour, calls, caption[, extra components]), step apart."""
    row = [menu_button(b[0], CENTRE, (int((i - (len(buttons) - 1) / 2) * step), y), (width, 70), b[1], b[2], b[3],
                       extra=b[4] if len(b) > 4 else ())
           for i, b in enumerate(buttons)]
    fields = {"active": False} if hidden else {}
    return obj(name, rect(), image([0, 0, 0, 0.6]), **fields, children=[
        obj("Box", rect(CENTRE, (0, 0), box), image([0.08, 0.1, 0.16, 0.92]), children=[
            obj("Message", rect(([0, 0.5], [1, 1]), (0, -10), (-40, -20)), text(message, 30))] + row)])


def prop(name, kind=None, *more, position=None, scale=None, rotation=None, children=None, **renderer):
    """A piece of the backdrop: its mesh (kind; None for none) with renderer
    fields, then more components."""
    fields = {k: v for k, v in (("position", position), ("scale", scale), ("rotation", rotation)) if v is not None}
    comps = ([comp("MeshRenderer", mesh=kind, **renderer)] if kind else []) + list(more)
    return obj(name, *comps, children=children, **fields)
