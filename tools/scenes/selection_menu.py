"""assets/scenes/selection_menu.json: the first flow's selection menu, part of
the "MainMenu" scene (over main_menu.json).

A corner box on the home screen (coins, Hunt levels, Scripted hunts), the
controls panel, a button per scripted level (LEVELS), settings and the
loading overlay. Its buttons click through their own SoundPlay.

Write it: python3 tools/gen_scenes.py selection_menu
"""
from .build import BOTTOM_LEFT, BOTTOM_RIGHT, CENTRE, FULL, TOP_RIGHT, call, comp, image, obj, set_active, text
from .jsonfmt import DUMPED
from .scripted_levels import LEVELS as SCRIPTED_LEVELS
from .scripted_common import (GOLD, GREEN, GREY, ORANGE, WHITE, coin_bank, heading, label, panel_button,
                              prect, readout, ui)

FILE = "selection_menu.json"
LAYOUT = DUMPED

MENU = "SelectionMenu"
SOLID = [0.05, 0.07, 0.1, 1]

# One button per level of the scripted level scene, left to right (selectLevel's
# argument is its index): the training, then the hunts.
LEVELS = ["Training"] + ["Hunt %d" % n for n in range(1, len(SCRIPTED_LEVELS))]
LEVEL_SPACING = 150


def handler(method, *arg):
    return call(MENU, "MainMenuScriptHandler", method, *arg)


def sounding(path, action):
    """The components of a button at path that clicks, then makes the call action."""
    return [comp("Button", onClick=[call(path, "SoundPlay", "OnClick"), action]),
            comp("AudioSource", clip="button_click"), comp("SoundPlay")]


def sound_button(parent, name, pos, size, color, action, caption, font, extra=(), children=(), anchors=CENTRE):
    path = "%s/%s" % (parent, name)
    return ui(name, anchors, pos, size, image(color), *sounding(path, action), *extra,
              children=[label(caption, font)] + list(children))


def tick(name, **fields):
    return ui(name, CENTRE, (150, 30), (40, 40), image(GREEN), **fields)


def home():
    parent = MENU + "/Home"
    scripted = parent + "/Scripted"
    return ui("Home", BOTTOM_RIGHT, (-250, 90), (460, 150), image([0, 0, 0, 0.6]), children=[
        readout("Coins", CENTRE, (-120, 30), (200, 44), "Coins", 18, 26),
        sound_button(parent, "Hunts", (110, 30), (220, 50), ORANGE, handler("showSelectionScene"), "Hunt levels", 24),
        sound_button(parent, "Scripted", (0, -30), (440, 50), GREEN, call(scripted, "SceneLink", "open"),
                     "Scripted hunts", 24, extra=[comp("SceneLink", sceneName="ScriptedMenu")]),
    ])


def back(parent):
    # From the lower left corner: centred on the canvas it would fall off a wide phone's lower edge.
    return sound_button(parent, "Back", (120, 60), (180, 56), GREY, handler("backFromLevelSelection"), "Back", 24,
                        anchors=BOTTOM_LEFT)


def selection_panel():
    parent = MENU + "/SelectionPanel"
    return ui("SelectionPanel", FULL, (0, 0), (0, 0), image(SOLID), active=False, children=[
        heading("Title", (0, 260), (800, 60), "Choose your controls", 42),
        readout("Coins", TOP_RIGHT, (-140, -45), (240, 50), "Coins", 20, 28),
        sound_button(parent, "Stick", (-200, 80), (340, 90), GREY, handler("ControllerSel", 0), "On-screen stick", 28,
                     children=[tick("Tick1")]),
        sound_button(parent, "Buttons", (200, 80), (340, 90), GREY, handler("ControllerSel", 1), "Arrow buttons", 28,
                     children=[tick("Tick2", active=False)]),
        sound_button(parent, "Levels", (0, -60), (320, 70), ORANGE, handler("showLevelSelection"), "Choose level", 28),
        sound_button(parent, "Settings", (0, -150), (240, 56), GREY, handler("GotoSettings"), "Settings", 24),
        back(parent),
    ])


def level_button(i, caption):
    path = MENU + "/LevelSelection/Levels/Level%d" % i
    x = (i - (len(LEVELS) - 1) / 2) * LEVEL_SPACING
    lock = ui("Lock", FULL, (0, 0), (0, 0), image([0, 0, 0, 0.7]), children=[
        obj("Padlock", prect(([0.3, 0.06], [0.7, 0.5])), image(sprite="lock"))])
    name_line = obj("Label", prect(([0, 0.5], [1, 1])), text(caption, 26, color=WHITE))
    return ui("Level%d" % i, CENTRE, (int(x), 40), (130, 130), image(ORANGE),
              *sounding(path, handler("selectLevel", i)), children=[lock, name_line])


def level_selection():
    parent = MENU + "/LevelSelection"
    return ui("LevelSelection", FULL, (0, 0), (0, 0), image(SOLID), active=False, children=[
        heading("Title", (0, 260), (800, 60), "Choose a level", 42),
        readout("Coins", TOP_RIGHT, (-140, -45), (240, 50), "Coins", 20, 28),
        ui("Levels", FULL, (0, 0), (0, 0), children=[level_button(i, c) for i, c in enumerate(LEVELS)]),
        back(parent),
    ])


def settings():
    line = lambda name, y, value: heading(name, (0, y), (1000, 40), value, 24, WHITE)
    return ui("Settings", CENTRE, (0, 0), (1100, 360), image([0, 0, 0, 0.6]), active=False, children=[
        heading("Title", (0, 120), (600, 60), "Settings", 40),
        line("Move", 40, "Move: W A S D or the arrow keys, or the on-screen stick."),
        line("Pause", 0, "Pause: Escape or the back button."),
        panel_button("Close", CENTRE, (0, -100), (200, 56), GREY, [set_active(MENU + "/Settings", False)], "Close"),
    ])


def loading():
    return [
        ui("LoadingOverlay", FULL, (0, 0), (0, 0), image([0.02, 0.03, 0.05, 1]), active=False, children=[
            heading("Title", (0, 40), (600, 60), "Loading...", 40, WHITE)]),
        ui("LoadingBar", BOTTOM_RIGHT, (-250, 178), (460, 8), image(GOLD, filled=True, fillMethod=0, fillAmount=0),
           children=[obj("Caption", prect(([0, 1], [1, 1]), (0, 16), (0, 24)),
                         text("Getting the hunts ready", 18, alignment=0, color=[1, 1, 1, 0.85]))]),
    ]


def scene():
    paths = dict(
        loadingImage=MENU + "/LoadingOverlay", loadingDelayTime=2, mainMenu=MENU + "/Home",
        levelSelection=MENU + "/LevelSelection", levelsParent=MENU + "/LevelSelection/Levels",
        selectionScene=MENU + "/SelectionPanel", MMScene=MENU + "/Home/Coins/Amount",
        LS_Scene=MENU + "/LevelSelection/Coins/Amount", SScene=MENU + "/SelectionPanel/Coins/Amount",
        Settings=MENU + "/Settings", Fillbar=MENU + "/LoadingBar", tick1=MENU + "/SelectionPanel/Stick/Tick1",
        tick2=MENU + "/SelectionPanel/Buttons/Tick2", settingsDialoug=MENU + "/Settings")
    return {"objects": [
        coin_bank(SCRIPTED_LEVELS),
        obj(MENU, comp("Canvas", sortOrder=10), comp("MainMenuScriptHandler", **paths),
            children=[home(), selection_panel(), level_selection(), settings()] + loading()),
    ]}
