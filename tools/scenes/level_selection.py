"""assets/scenes/level_selection.json: the level list ("LevelSelection" and
"LevelSelect" scenes).

LevelManger lays out TotalLevels copies of the LevelIcon template in two
zigzag rows (First, Second); the canvas adds the title and three buttons,
and the question "Reset progress" asks before it wipes every star.
The template part of the file is laid out as the menus are, the rest with
every line within 110 columns.

Write it: python3 tools/gen_scenes.py level_selection
"""
import level_table

from .build import (BOTTOM, BOTTOM_RIGHT, FULL, TOP, TOP_LEFT, TOP_RIGHT, call, comp, image, obj, rect, set_active,
                    text)
from .first_flow import BLUE, GREEN, RED, dialog, menu_button
from .jsonfmt import Expanded, Layout, laid_out

FILE = "level_selection.json"
LAYOUT = Layout(2, width=110, objects_inline=True, long_lists=False, spaced=True)
TEMPLATE_LAYOUT = Layout(2, width=160)

# One icon per level of the level table (src/facts/level_table.def).
TOTAL_LEVELS = len(level_table.load())
ICON = "LevelIcon"


def buttons(method):
    return [call("Canvas", "LevelSelectionButtons", method)]


def row(name, anchors, origin_x):
    return obj(name, rect(anchors), comp("GridLayout", origin=[origin_x, 0], cellStep=[105, 0]))


def star(i, x):
    return obj("Star%d" % i, rect(TOP, (x, 14), (28, 28)), image(sprite="star"), active=False)


def level_icon():
    levels = comp("Levels", btn=ICON, LevelNo=ICON + "/Number", CurrentLevel=ICON + "/Marker", LockIcon=ICON + "/Lock",
                  Stars=[ICON + "/Star%d" % i for i in (1, 2, 3)])
    return obj(ICON, rect(([0, 0.5], [0, 0.5]), (0, 0), (92, 92)), image(BLUE),
               comp("Button", interactable=False, onClick=[call(ICON, "Levels", "Play")]), levels, children=[
                   obj("Number", rect(), text("", 40), active=False),
                   obj("Lock", rect(), image([0.12, 0.12, 0.16, 0.9]), children=[
                       obj("Padlock", rect(([0.2, 0.2], [0.8, 0.8])), image(sprite="lock"))]),
                   obj("Marker", rect(BOTTOM, (0, -20), (100, 26)), image([0.95, 0.75, 0.2, 1]), active=False,
                       children=[obj("Label", rect(), text("Next", 18, color=[0.1, 0.08, 0.05, 1]))]),
               ] + [star(i, x) for i, x in ((1, -28), (2, 0), (3, 28))])


def scene():
    return {
        "objects": [
            obj("LevelManger", comp("LevelManger", TotalLevels=TOTAL_LEVELS, parentFirst="Canvas/Levels/First",
                                    parentSecond="Canvas/Levels/Second", IconTemplate=ICON, zigzag=True, icons=False)),
            obj("Canvas", comp("Canvas"), comp("ButtonClickSounds"), rect(), comp("LevelSelectionButtons"), children=[
                obj("Title", rect(TOP, (0, -60), (800, 80)), text("Select a level", 48)),
                obj("Levels", rect(FULL, (0, -20), (-160, -240)), children=[
                    row("First", ([0, 0.5], [1, 1]), 60), row("Second", ([0, 0], [1, 0.5]), 112)]),
                menu_button("Home", TOP_LEFT, (130, -60), (200, 64), BLUE, buttons("MainMenu"), "Home", 26),
                # This call is written over several lines though it would fit on one.
                menu_button("MoreGames", TOP_RIGHT, (-130, -60), (200, 64), BLUE,
                            [Expanded(call("Canvas", "LevelSelectionButtons", "ShowCachedInterstitial"))],
                            "More games", 26),
                menu_button("Reset", BOTTOM_RIGHT, (-150, 60), (260, 64), BLUE,
                            [set_active("Canvas/ResetAsk", True)], "Reset progress", 26),
                dialog("ResetAsk", (640, 320), "Reset progress? Every star goes, and only level 1 stays open.", [
                    ("Yes", RED, buttons("Reset") + [set_active("Canvas/ResetAsk", False)], "Reset"),
                    ("No", GREEN, [set_active("Canvas/ResetAsk", False)], "Keep")], width=240, step=280, y=-90),
            ]),
        ],
        "templates": laid_out({ICON: level_icon()}, TEMPLATE_LAYOUT),
    }
