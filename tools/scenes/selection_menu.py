"""assets/scenes/selection_menu.json: the first flow's selection menu, part of
the "MainMenu" scene (over main_menu.json).

A corner box on the home screen (the coin bank, Hunt levels, Scripted hunts), the
controls panel, a button per scripted level (LEVELS), settings and the
loading overlay. Its buttons click through their own SoundPlay.

Write it: python3 tools/gen_scenes.py selection_menu
"""
from balance_names import NAMES

from .build import by_touch, BOTTOM_LEFT, BOTTOM_RIGHT, CENTRE, FULL, TOP_RIGHT, call, comp, image, obj, set_active, text
from .jsonfmt import DUMPED
from .scripted_levels import LEVELS as SCRIPTED_LEVELS
from .scripted_common import (BLUE, GOLD, GREEN, ORANGE, WHITE, box, coin_bank, heading, label, loading_band,
                              panel_button, prect, readout, stars, ui)

FILE = "selection_menu.json"
LAYOUT = DUMPED

MENU = "SelectionMenu"
# The first flow's main panel, hidden while this menu's panels stand over the beach.
FIRST_FLOW_PANEL = "MainMenuCanvas/MainPanel"

# One button per level of the scripted level scene, left to right (selectLevel's
# argument is its index): the training, then the hunts.
LEVELS = ["Training"] + ["Hunt %d" % n for n in range(1, len(SCRIPTED_LEVELS))]
LEVEL_SPACING = 150


def handler(method, *arg):
    return call(MENU, "MainMenuScriptHandler", method, *arg)


def sounding(path, *actions):
    """The components of a button at path that clicks, then makes the calls actions."""
    return [comp("Button", onClick=[call(path, "SoundPlay", "OnClick"), *actions]),
            comp("AudioSource", clip="button_click"), comp("SoundPlay")]


def sound_button(parent, name, pos, size, color, action, caption, font, extra=(), children=(), also=(),
                 anchors=CENTRE):
    path = "%s/%s" % (parent, name)
    return ui(name, anchors, pos, size, image(color), *sounding(path, action, *also), *extra,
              children=[label(caption, font)] + list(children))


def tick(name, **fields):
    """The check mark on the chosen control scheme."""
    return ui(name, CENTRE, (150, 36), (48, 48), image(sprite="check"), **fields)


def home():
    parent = MENU + "/Home"
    scripted = parent + "/Scripted"
    # By touch the panel is taller: its two rows a thumb's control plus a gap apart.
    return ui("Home", BOTTOM_RIGHT, (-250, 90), (460, 150), image([0, 0, 0, 0.6]), by_touch((-250, 136), (460, 240)),
              children=[
        readout("Coins", CENTRE, (-120, 30), (200, 44), NAMES["CoinBank"], 18, 26, extra=[by_touch((-120, 56))]),
        sound_button(parent, "Hunts", (110, 30), (220, 50), ORANGE, handler("showSelectionScene"), "Hunt levels", 24,
                     also=[set_active(FIRST_FLOW_PANEL, False)], extra=[by_touch((110, 56))]),
        sound_button(parent, "Scripted", (0, -30), (440, 50), GREEN, call(scripted, "SceneLink", "open"),
                     "Scripted hunts", 24, extra=[comp("SceneLink", sceneName="ScriptedMenu"), by_touch((0, -56))]),
        getting_ready(),
    ])


def back(parent, also=()):
    return sound_button(parent, "Back", (120, 60), (180, 56), BLUE, handler("backFromLevelSelection"), "Back", 24,
                        also=also, anchors=BOTTOM_LEFT)


def selection_panel():
    parent = MENU + "/SelectionPanel"
    return ui("SelectionPanel", FULL, (0, 0), (0, 0), active=False, children=[
        box("Box", (0, 10), (860, 470)),
        heading("Title", (0, 190), (800, 60), "Choose your controls", 42),
        readout("Coins", TOP_RIGHT, (-140, -45), (260, 50), NAMES["CoinBank"], 20, 28),
        sound_button(parent, "Stick", (-200, 80), (340, 90), BLUE, handler("ControllerSel", 0), "On-screen stick", 28,
                     children=[tick("Tick1")]),
        sound_button(parent, "Buttons", (200, 80), (340, 90), BLUE, handler("ControllerSel", 1), "Arrow buttons", 28,
                     children=[tick("Tick2", active=False)]),
        sound_button(parent, "Levels", (0, -50), (360, 80), GREEN, handler("showLevelSelection"), "Choose level", 30),
        sound_button(parent, "Settings", (0, -150), (240, 56), BLUE, handler("GotoSettings"), "Settings", 24),
        back(parent, also=[set_active(FIRST_FLOW_PANEL, True)]),
    ])


def level_button(i, caption):
    """A level icon as the first flow's: the lock overlay (its first child,
    which the handler hides once the level is open), the name, the stars a
    win earned."""
    path = MENU + "/LevelSelection/Levels/Level%d" % i
    x = (i - (len(LEVELS) - 1) / 2) * LEVEL_SPACING
    lock = ui("Lock", FULL, (0, 0), (0, 0), image([0.12, 0.12, 0.16, 0.9]), children=[
        obj("Padlock", prect(([0.28, 0.08], [0.72, 0.52])), image(sprite="lock"))])
    name_line = obj("Label", prect(([0, 0.5], [1, 1])), text(caption, 26, color=WHITE))
    won = stars("Stars", (0, 86), 30, 32, active=False)
    return ui("Level%d" % i, CENTRE, (int(x), 0), (130, 130), image(BLUE),
              *sounding(path, handler("selectLevel", i)), comp("HuntBadges", level=i, stars=path + "/Stars"),
              children=[lock, name_line, won])


def level_selection():
    parent = MENU + "/LevelSelection"
    return ui("LevelSelection", FULL, (0, 0), (0, 0), active=False, children=[
        box("Box", (0, 20), (1000, 380)),
        heading("Title", (0, 160), (800, 60), "Choose a level", 44),
        readout("Coins", TOP_RIGHT, (-140, -45), (260, 50), NAMES["CoinBank"], 20, 28),
        ui("Levels", FULL, (0, 0), (0, 0), children=[level_button(i, c) for i, c in enumerate(LEVELS)]),
        back(parent),
    ])


def loading():
    gauge = [comp("loadbar", lb=MENU + "/LoadingOverlay/Bar/Fill")]
    return [
        loading_band("LoadingOverlay", gauge, "Tip: win a hunt to open the next one", shade=0.6,
                     active=False),
    ]


def getting_ready():
    """The handler's start-up bar along the top of the home box: part of the
    box, so it goes with it when another panel opens."""
    return ui("LoadingBar", CENTRE, (0, 88), (460, 8), image(GOLD, filled=True, fillMethod=0, fillAmount=0),
              children=[obj("Caption", prect(([0, 1], [1, 1]), (0, 16), (0, 24)),
                            text("Getting the hunts ready", 18, alignment=0, color=[1, 1, 1, 0.85]))])


def scene():
    paths = dict(
        loadingImage=MENU + "/LoadingOverlay", loadingDelayTime=2, mainMenu=MENU + "/Home",
        levelSelection=MENU + "/LevelSelection", levelsParent=MENU + "/LevelSelection/Levels",
        selectionScene=MENU + "/SelectionPanel", MMScene=MENU + "/Home/Coins/Amount",
        LS_Scene=MENU + "/LevelSelection/Coins/Amount", SScene=MENU + "/SelectionPanel/Coins/Amount",
        Settings="SettingsScreen/Main", Fillbar=MENU + "/Home/LoadingBar", tick1=MENU + "/SelectionPanel/Stick/Tick1",
        tick2=MENU + "/SelectionPanel/Buttons/Tick2", settingsDialoug="SettingsScreen/Main")
    return {"objects": [
        coin_bank(SCRIPTED_LEVELS),
        obj(MENU, comp("Canvas", sortOrder=10), comp("MainMenuScriptHandler", **paths),
            children=[home(), selection_panel(), level_selection()] + loading()),
    ]}
