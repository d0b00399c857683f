"""assets/scenes/scripted_menu.json: the scripted hunts' menu ("ScriptedMenu").

The stage with the carousel's characters, and one canvas with the main menu,
the hunt buttons, the character carousel, the consent dialog and the loading
screen. The hunt buttons follow the levels of scripted_levels, the carousel
CHARACTERS.

Write it: python3 tools/gen_scenes.py scripted_menu
"""
from balance_names import NAMES

from .build import by_touch, BOTTOM_LEFT, BOTTOM_RIGHT, CENTRE, FULL, TOP, TOP_RIGHT, call, comp, image, obj, set_active, text
from .jsonfmt import DUMPED
from .settings_screen import OPEN as SETTINGS
from .scripted_levels import LEVELS as SCRIPTED_LEVELS
from .scripted_common import (BLUE, CHARACTERS, GOLD, GREEN, ORANGE, SHADE, WHITE, beach_backdrop, box, coin_bank,
                              heading, loading_band, panel_button, prect, readout, sound_manager, stars, ui)

FILE = "scripted_menu.json"
LAYOUT = DUMPED

CANVAS = "MenuCanvas"
PANEL = CANVAS + "/SelectionPanel"


def menu(method, *arg):
    return call(CANVAS, "MenuScript_Handler", method, *arg)


CLICK = menu("buttonClickSound")


def menu_button(name, pos, size, color, calls, caption, font=28, anchors=CENTRE, **more):
    return panel_button(name, anchors, pos, size, color, calls, caption, font, **more)


def scene_link(path, scene_name):
    """What a button needs to open another scene: the call and the link itself."""
    return call(path, "SceneLink", "open"), comp("SceneLink", sceneName=scene_name)


# The main menu's buttons, in a box left of the character on show: name,
# position, size, colour, calls, caption, font.
MENU_X = -330
MAIN_BUTTONS = [
    ("Play", (MENU_X, 150), (440, 84), GREEN, [CLICK, menu("showLevelSelection")], "Play", 40),
    ("Characters", (MENU_X, 55), (440, 70), ORANGE, [CLICK, menu("showSelectionScene")], "Characters", 28),
    ("RateUs", (MENU_X - 112, -35), (212, 56), BLUE, [CLICK, menu("rateUsButton")], "Rate us", 22),
    ("MoreGames", (MENU_X + 112, -35), (212, 56), BLUE, [CLICK, menu("moreButton")], "More games", 22),
    ("Privacy", (MENU_X - 112, -105), (212, 56), BLUE, [CLICK, menu("privacyPolicy")], "Privacy", 22),
    ("Offers", (MENU_X + 112, -105), (212, 56), BLUE, [CLICK, menu("ShowCachedInterstitial")], "Offers", 22),
    ("SoundOn", (MENU_X - 112, -190), (212, 56), BLUE, [menu("SoundOn"), CLICK], "Sound on", 22),
    ("SoundOff", (MENU_X + 112, -190), (212, 56), BLUE, [menu("SoundOff")], "Sound off", 22),
]
# By touch the rows are a thumb's control plus a gap apart (the title above
# them, the lower edge below, on every phone from 640 x 360 to 932 x 430), and
# "Main menu" goes to the lower right corner, out of the column's way.
TOUCH_ROWS = {150: 180, 55: 68, -35: -44, -105: -156, -190: -268}
TOUCH_BOX = ((MENU_X, -40), (500, 560))


# The two sound buttons are one switch: the one in force is lit and checked.
SWITCH_STATES = {"SoundOn": True, "SoundOff": False}

# One button per hunt of the level scene, left to right (its Level0, the
# training, opens from the selection menu only); a hunt opens once the one
# before it is won.
HUNTS = len(SCRIPTED_LEVELS) - 1
HUNT_SPACING = 150


def switch_look(name):
    """What makes a sound button show whether its state is the one in force."""
    if name not in SWITCH_STATES:
        return {}
    path = CANVAS + "/MainMenu/" + name
    mark = ui("Check", ([1, 0.5], [1, 0.5]), (-26, 0), (34, 34), image(sprite="check"), active=False)
    return dict(extra=[comp("SoundSwitchLook", whenHeard=SWITCH_STATES[name], mark=path + "/Check",
                            litColor=GREEN, idleColor=BLUE)], children=[mark])


def main_menu():
    first_flow, link = scene_link(CANVAS + "/MainMenu/FirstFlow", "MainMenu")
    buttons = []
    for b in MAIN_BUTTONS:
        look = switch_look(b[0])
        touch = by_touch((b[1][0], TOUCH_ROWS[b[1][1]]))
        look["extra"] = look.get("extra", []) + [touch]
        buttons.append(menu_button(*b, **look))
    buttons.append(menu_button("FirstFlow", (120, 60), (200, 56), BLUE, [CLICK, first_flow], "Main menu", 22,
                               anchors=BOTTOM_LEFT, extra=[link, by_touch((-120, 60), anchors=BOTTOM_RIGHT)]))
    buttons.append(menu_button("Settings", (-110, -60), (180, 64), BLUE, [CLICK, SETTINGS], "Settings", 24,
                               anchors=TOP_RIGHT))
    return ui("MainMenu", FULL, (0, 0), (0, 0), active=False, children=[
        ui("Title", TOP, (0, -60), (900, 80), text("PREDATOR  -  SCRIPTED HUNTS", 56, color=GOLD, alignment=1)),
        box("Box", (MENU_X, -20), (500, 480), by_touch(*TOUCH_BOX))] + buttons)


def hunt_button(n):
    """A hunt's icon as the first flow's level icons: its number, a padlock
    while it is shut, the stars its win earned."""
    path = CANVAS + "/LevelSelection/Levels/Level%d" % n
    lock = ui("Lock", FULL, (0, 0), (0, 0), image([0.12, 0.12, 0.16, 0.9]), children=[
        obj("Padlock", prect(([0.2, 0.2], [0.8, 0.8])), image(sprite="lock"))])
    won = stars("Stars", (0, 80), 30, 32, active=False)
    return panel_button("Level%d" % n, CENTRE, (int((n - (HUNTS + 1) / 2) * HUNT_SPACING), 30), (120, 120), BLUE,
                        [menu("levelNumber", n)], str(n), 48, interactable=False,
                        extra=[comp("HuntBadges", level=n, stars=path + "/Stars", padlock=path + "/Lock")],
                        children=[lock, won])


def level_selection():
    unlock = CANVAS + "/LevelSelection/UnlockNext"
    hunts = [hunt_button(n) for n in range(1, HUNTS + 1)]
    return ui("LevelSelection", FULL, (0, 0), (0, 0), active=False, children=[
        box("Box", (0, 0), (960, 440)),
        heading("Title", (0, 170), (800, 70), "Choose a hunt", 44),
        ui("Levels", FULL, (0, 0), (0, 0), children=hunts),
        ui("Hint", CENTRE, (0, -85), (800, 40), text("Win a hunt to open the next one.", 24, color=WHITE, alignment=1)),
        menu_button("UnlockNext", (0, -160), (360, 60), GREEN, [CLICK, call(unlock, "RewardedVideo", "Show")],
                    "Unlock next (video)", 24, extra=[
                        comp("RewardedVideo", onFinished=[call(unlock, "UnlockNextHunt", "unlockNext")]),
                        comp("UnlockNextHunt")]),
        menu_button("Back", (120, 60), (180, 56), BLUE, [CLICK, menu("backTO_MainMenu")], "Back", 24,
                    anchors=BOTTOM_LEFT),
    ])


def carousel_slot(i, shown):
    slot = PANEL + "/SelectControl/Slot%d" % i
    fields = {} if i == 0 else {"active": False}
    return ui("Slot%d" % i, FULL, (0, 0), (0, 0), comp("CarouselSlotView", carousel=PANEL, index=i), children=[
        menu_button("Select", (0, 0), (320, 70), GREEN, [CLICK, call(slot, "CarouselSlotView", "select")],
                    "Play as " + shown, **fields)])


def selection_panel():
    store = lambda method, *arg: call(PANEL, "SelectionStoreHandler", method, *arg)
    back, link = scene_link(PANEL + "/Back", "ScriptedMenu")
    handler = comp("SelectionStoreHandler", objectSelected=["Stage/Character%d" % i for i in range(len(CHARACTERS))],
                   currentSelected=0, cameraLookingAtPlayer="MenuCamera", leftButton=PANEL + "/Left",
                   rightButton=PANEL + "/Right", selectPlayer=PANEL + "/SelectControl", buyPlayer=PANEL + "/Buy",
                   costOfPlayer=PANEL + "/Price", notEnoughCoins=PANEL + "/NotEnoughCoins",
                   costOfPlayerText=PANEL + "/Price/Amount")
    return obj("SelectionPanel", prect(), handler, active=False, children=[
        ui("Title", TOP, (0, -60), (800, 60), text("Pick your hunter", 40, color=GOLD, alignment=1)),
        readout("Coins", TOP_RIGHT, (-150, -45), (280, 50), NAMES["CoinBank"], 22, 30),
        menu_button("Left", (-360, 0), (90, 110), BLUE, [CLICK, store("leftRightState", False)], "<", 48),
        menu_button("Right", (360, 0), (90, 110), BLUE, [CLICK, store("leftRightState", True)], ">", 48),
        ui("SelectControl", CENTRE, (0, -230), (320, 70),
           children=[carousel_slot(i, c.shown) for i, c in enumerate(CHARACTERS)]),
        menu_button("Buy", (120, -230), (200, 70), ORANGE, [CLICK, store("buyProduct")], "Buy", active=False),
        readout("Price", CENTRE, (-120, -230), (200, 70), "Price", 22, 30, active=False),
        menu_button("Back", (120, 60), (180, 56), BLUE, [CLICK, back], "Menu", 24, anchors=BOTTOM_LEFT, extra=[link]),
        # Last, so its shade lies over every control of the panel, as the first flow's dialogs do.
        ui("NotEnoughCoins", FULL, (0, 0), (0, 0), image(SHADE), active=False, children=[
            box("Box", (0, 0), (640, 260)),
            heading("Message", (0, 40), (600, 60), "Not enough in the %s." % NAMES["CoinBank"].lower(), 34, WHITE),
            menu_button("Close", (0, -50), (180, 60), ORANGE, [CLICK, set_active(PANEL + "/NotEnoughCoins", False)],
                        "OK")]),
    ])


def consent():
    """The first flow's privacy dialog in look: a shade, a box, the message
    above its button. It stands over the loading screen, as the first flow's
    stands over its menu, so a new player reads it while the menu loads."""
    return ui("Consent", FULL, (0, 0), (0, 0), image([0, 0, 0, 0.6]), active=False, children=[
        # Above the loading screen's band, which goes on below it.
        box("Box", (0, 50), (860, 380), color=[0.08, 0.1, 0.16, 0.95]),
        heading("Title", (0, 175), (800, 60), "Before you play", 40),
        heading("Body", (0, 95), (780, 80), "This game shows adverts and keeps your progress on this device.", 30,
                WHITE),
        heading("Body2", (0, 25), (780, 50), "Tap Accept to agree. You can read the privacy policy from the menu.",
                24, WHITE),
        menu_button("Accept", (0, -70), (260, 70), GREEN, [menu("ConsentOkBtn"), CLICK], "Accept"),
    ])


def loading_screen():
    # The menu fills its own gauge (LoadingImage).
    return loading_band("LoadingScreen", [], "Tip: a caught wolf counts towards the goal - watch the timer")


def stage():
    characters = [obj("Character%d" % i, comp("MeshRenderer", mesh=c.mesh, color=c.colour), comp("GroundRotate"),
                      **({} if i == 0 else {"active": False}), rotation=[0, 200, 0])
                  for i, c in enumerate(CHARACTERS)]
    return obj("Stage", children=beach_backdrop() + characters)


def scene():
    handler = comp("MenuScript_Handler", loadingScreen=CANVAS + "/LoadingScreen", mainMenu=CANVAS + "/MainMenu",
                   unlockNextLevelRewardedButton=CANVAS + "/LevelSelection/UnlockNext",
                   levelSelection=CANVAS + "/LevelSelection", levels_Parent=CANVAS + "/LevelSelection/Levels",
                   selectionScene=PANEL, SScene=PANEL + "/Coins/Amount",
                   LoadingImage=CANVAS + "/LoadingScreen/Bar/Fill", Consent=CANVAS + "/Consent")
    return {"objects": [
        sound_manager(),
        coin_bank(SCRIPTED_LEVELS),
        obj("MenuCamera", comp("Camera", fieldOfView=50), tag="MainCamera", position=[0, 1.6, -6], rotation=[8, 0, 0]),
        obj("Sky", comp("MeshRenderer", mesh="sky", color=[0.55, 0.7, 0.9, 1])),
        stage(),
        obj(CANVAS, comp("Canvas", sortOrder=0), handler,
            children=[main_menu(), level_selection(), selection_panel(), loading_screen(), consent()]),
    ]}
