"""assets/scenes/settings_screen.json: the settings screen, a part of every
scene a player can open it from (the menus, both kinds of level).

Two pages on one canvas above everything else: the settings (a row per
setting: its caption, then its value between - and + or on a button that
steps through the choices) and the key bindings (a row per action with two
key buttons). The SettingsScreen component drives both; the game opens the
first with SettingsScreen.open, the window's F1 the second.

Write it: python3 tools/gen_scenes.py settings_screen
"""
from .build import by_touch, CENTRE, FULL, call, comp, image, obj, text

# The call that opens the settings page, for the scenes' own buttons.
OPEN = call("SettingsScreen", "SettingsScreen", "open")
from .jsonfmt import DUMPED
from .scripted_common import BLUE, GOLD, GREEN, ORANGE, WHITE, box, heading, panel_button, prect, ui

FILE = "settings_screen.json"
LAYOUT = DUMPED

ROOT = "SettingsScreen"
MAIN = ROOT + "/Main"
KEYS = ROOT + "/Keys"
# One row per action of the key bindings, in their order.
ACTIONS = 8
SHADE = [0, 0, 0, 0.6]
# Nearly opaque: what the screen opened over (a pause panel) must not read through.
SOLID_BOX = [0.08, 0.1, 0.16, 0.97]


def touch_y(y):
    """A row's height by touch: the rows a thumb's control plus a gap apart,
    under the title and clear of the screen's lower edge on a 640 x 360 phone."""
    return TOUCH_ROWS[[r[3] for r in ROWS].index(y)]


def screen(method, *arg):
    return call(ROOT, "SettingsScreen", method, *arg)


def caption(name, y, value):
    return ui(name, CENTRE, (-190, y), (360, 50), text(value, 28, color=WHITE, alignment=0), by_touch((-190, touch_y(y))))


def stepper(name, y, method):
    """A setting stepped by - and +: its value between the two."""
    return [
        panel_button(name + "Less", CENTRE, (100, y), (64, 56), BLUE, [screen(method, -1)], "-", 34,
                     extra=(by_touch((100, touch_y(y))),)),
        ui(name + "Value", CENTRE, (205, y), (130, 50), text("", 28, color=GOLD, alignment=1), by_touch((205, touch_y(y)))),
        panel_button(name + "More", CENTRE, (310, y), (64, 56), BLUE, [screen(method, 1)], "+", 34,
                     extra=(by_touch((310, touch_y(y))),)),
    ]


def chooser(name, y, method):
    """A setting whose button steps through its choices; the button shows the one in force."""
    return [panel_button(name, CENTRE, (205, y), (274, 56), BLUE, [screen(method)], "", 26,
                         extra=(by_touch((205, touch_y(y))),))]


# The settings: caption, name, how it is changed, y.
ROWS = [
    ("Music", "Music", "music", 160),
    ("Effects", "Effects", "effects", 90),
    ("Touch controls", "Touch", "touchMode", 20),
    ("Touch size", "Size", "touchSize", -50),
    ("Picture quality", "Quality", "quality", -120),
]
CHOOSERS = {"touchMode", "quality"}
# By touch: the rows' heights, and Done at the right beside them (the key
# bindings are hidden then).
TOUCH_ROWS = [202, 90, -22, -134, -246]
TOUCH_DONE = ((500, -22), (200, 96))


def row_marks():
    """Behind each row, the mark a key or gamepad player sees on the row in focus."""
    spots = [((0, y), (780, 66), ((0, touch_y(y)), (800, 104))) for _, _, _, y in ROWS] + [
        ((-150, -215), (300, 82), ((-150, -215), (300, 82))),
        ((150, -215), (300, 82), (TOUCH_DONE[0], (TOUCH_DONE[1][0] + 20, TOUCH_DONE[1][1] + 20)))]
    return [ui("Row%dMark" % i, CENTRE, pos, size, image([1, 0.78, 0.25, 0.22]), by_touch(*touch), active=False)
            for i, (pos, size, touch) in enumerate(spots)]


def main_page():
    kids = [box("Box", (0, 0), (820, 600), by_touch((0, 0), (1220, 640)), color=SOLID_BOX)] + row_marks() + [
        ui("Title", CENTRE, (0, 250), (600, 70), text("Settings", 48, color=GOLD, alignment=1), by_touch((0, 292)))]
    for shown, name, method, y in ROWS:
        kids.append(caption(name + "Caption", y, shown))
        kids += chooser(name, y, method) if method in CHOOSERS else stepper(name, y, method)
    kids += [
        # Keys are of no use to a thumb: the button goes once the player plays by touch.
        panel_button("Keys", CENTRE, (-150, -215), (280, 64), BLUE, [screen("showKeys")], "Key bindings", 26,
                     extra=(comp("DeviceVariant", hideOnTouch=True),)),
        panel_button("Done", CENTRE, (150, -215), (280, 64), GREEN, [screen("close")], "Done", 28,
                     extra=(by_touch(*TOUCH_DONE),)),
    ]
    return ui("Main", FULL, (0, 0), (0, 0), image(SHADE), active=False, children=kids)


def key_row(i):
    y = 220 - 52 * i
    slots = [panel_button("Slot%d_%d" % (i, s), CENTRE, (90 + 220 * s, y), (200, 46), BLUE,
                          [screen("listenSlot", 2 * i + s)], "", 24) for s in (0, 1)]
    return [ui("Action%d" % i, CENTRE, (-240, y), (300, 46), text("", 26, color=WHITE, alignment=0))] + slots


def keys_page():
    kids = [box("Box", (0, 0), (900, 660), color=SOLID_BOX), heading("Title", (0, 285), (600, 60), "Key bindings", 44)]
    for i in range(ACTIONS):
        kids += key_row(i)
    kids += [
        ui("Message", CENTRE, (0, -205), (840, 36), text("", 22, color=WHITE, alignment=1)),
        panel_button("Reset", CENTRE, (-160, -270), (300, 56), ORANGE, [screen("resetKeys")], "Reset to defaults", 24),
        panel_button("Back", CENTRE, (160, -270), (240, 56), BLUE, [screen("hideKeys")], "Back", 26),
    ]
    return ui("Keys", FULL, (0, 0), (0, 0), image(SHADE), active=False, children=kids)


def scene():
    value = lambda name: MAIN + "/" + name
    handler = comp(
        "SettingsScreen", main=MAIN, keys=KEYS, musicValue=value("MusicValue"), effectsValue=value("EffectsValue"),
        touchValue=value("Touch/Label"), sizeValue=value("SizeValue"), qualityValue=value("Quality/Label"),
        rowMarks=[MAIN + "/Row%dMark" % i for i in range(len(ROWS) + 2)],
        actionLabels=[KEYS + "/Action%d" % i for i in range(ACTIONS)],
        slots=[KEYS + "/Slot%d_%d" % (i, s) for i in range(ACTIONS) for s in (0, 1)],
        message=KEYS + "/Message", slotColor=BLUE, focusColor=ORANGE, listeningColor=GREEN)
    return {"objects": [obj(ROOT, comp("Canvas", sortOrder=40), prect(), handler, children=[main_page(), keys_page()])]}
