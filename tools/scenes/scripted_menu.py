"""assets/scenes/scripted_menu.json: the scripted hunts' menu ("ScriptedMenu").

The stage with the carousel's characters, and one canvas with the main menu,
the hunt buttons, the character carousel, the consent dialog and the loading
screen. The hunt buttons follow the levels of scripted_levels, the carousel
CHARACTERS.

Write it: python3 tools/gen_scenes.py scripted_menu
"""
from .build import BOTTOM_LEFT, CENTRE, FULL, TOP_RIGHT, call, comp, image, obj, set_active, text
from .jsonfmt import DUMPED
from .scripted_levels import LEVELS as SCRIPTED_LEVELS
from .scripted_common import (CHARACTERS, GOLD, GREEN, GREY, ORANGE, SHADE, WHITE, coin_bank, heading,
                              panel_button, prect, readout, sound_manager, ui)

FILE = "scripted_menu.json"
LAYOUT = DUMPED

CANVAS = "MenuCanvas"
PANEL = CANVAS + "/SelectionPanel"


def menu(method, *arg):
    return call(CANVAS, "MenuScript_Handler", method, *arg)


CLICK = menu("buttonClickSound")


def menu_button(name, pos, size, color, calls, caption, font=28, anchors=CENTRE, **more):
    return panel_button(name, anchors, pos, size, color, calls, caption, font, **more)


# The lower left corner's button (Back, Main menu), placed from that corner:
# centred on the canvas it would fall off a wide phone's lower edge.
CORNER = dict(pos=(120, 60), anchors=BOTTOM_LEFT)


def scene_link(path, scene_name):
    """What a button needs to open another scene: the call and the link itself."""
    return call(path, "SceneLink", "open"), comp("SceneLink", sceneName=scene_name)


# The main menu's buttons: name, position, size, colour, calls, caption, font.
MAIN_BUTTONS = [
    ("Play", (0, 90), (320, 70), ORANGE, [CLICK, menu("showLevelSelection")], "Play", 28),
    ("Characters", (0, 0), (320, 70), ORANGE, [CLICK, menu("showSelectionScene")], "Characters", 28),
    ("RateUs", (-240, -110), (200, 56), GREY, [CLICK, menu("rateUsButton")], "Rate us", 22),
    ("MoreGames", (0, -110), (200, 56), GREY, [CLICK, menu("moreButton")], "More games", 22),
    ("Privacy", (240, -110), (200, 56), GREY, [CLICK, menu("privacyPolicy")], "Privacy", 22),
    ("SoundOn", (-110, -190), (200, 50), GREY, [menu("SoundOn"), CLICK], "Sound on", 22),
    ("SoundOff", (110, -190), (200, 50), GREY, [menu("SoundOff")], "Sound off", 22),
    ("Offers", (0, -260), (200, 50), GREY, [CLICK, menu("ShowCachedInterstitial")], "Offers", 22),
]

# One button per hunt of the level scene, left to right (its Level0, the
# training, opens from the selection menu only); a hunt opens once the one
# before it is won.
HUNTS = len(SCRIPTED_LEVELS) - 1
HUNT_SPACING = 150


def main_menu():
    first_flow, link = scene_link(CANVAS + "/MainMenu/FirstFlow", "MainMenu")
    buttons = [menu_button(*b) for b in MAIN_BUTTONS]
    buttons.append(menu_button("FirstFlow", size=(200, 56), color=GREY, calls=[CLICK, first_flow], caption="Main menu",
                               font=22, extra=[link], **CORNER))
    return ui("MainMenu", FULL, (0, 0), (0, 0), image(SHADE), active=False, children=[
        heading("Title", (0, 230), (900, 80), "PREDATOR  -  SCRIPTED HUNTS", 48)] + buttons)


def level_selection():
    unlock = CANVAS + "/LevelSelection/UnlockNext"
    hunts = [panel_button("Level%d" % n, CENTRE, (int((n - (HUNTS + 1) / 2) * HUNT_SPACING), 40), (120, 120), ORANGE,
                          [menu("levelNumber", n)], str(n), 44, interactable=False)
             for n in range(1, HUNTS + 1)]
    return ui("LevelSelection", FULL, (0, 0), (0, 0), image(SHADE), active=False, children=[
        heading("Title", (0, 230), (800, 70), "Choose a hunt", 44),
        ui("Levels", FULL, (0, 0), (0, 0), children=hunts),
        ui("Hint", CENTRE, (0, -80), (800, 40), text("Win a hunt to open the next one.", 24, color=WHITE, alignment=1)),
        menu_button("UnlockNext", (0, -170), (360, 60), GREEN, [CLICK, call(unlock, "RewardedVideo", "Show")],
                    "Unlock next (video)", 24, extra=[
                        comp("RewardedVideo", onFinished=[call(unlock, "UnlockNextHunt", "unlockNext")]),
                        comp("UnlockNextHunt")]),
        menu_button("Back", size=(180, 56), color=GREY, calls=[CLICK, menu("backTO_MainMenu")], caption="Back", font=24,
                    **CORNER),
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
        heading("Title", (0, 300), (800, 60), "Pick your hunter", 40),
        readout("Coins", TOP_RIGHT, (-150, -45), (260, 50), "Coins", 22, 30),
        menu_button("Left", (-360, 0), (90, 110), GREY, [CLICK, store("leftRightState", False)], "<", 48),
        menu_button("Right", (360, 0), (90, 110), GREY, [CLICK, store("leftRightState", True)], ">", 48),
        ui("SelectControl", CENTRE, (0, -230), (320, 70),
           children=[carousel_slot(i, c.shown) for i, c in enumerate(CHARACTERS)]),
        menu_button("Buy", (120, -230), (200, 70), ORANGE, [CLICK, store("buyProduct")], "Buy", active=False),
        readout("Price", CENTRE, (-120, -230), (200, 70), "Price", 22, 30, active=False),
        ui("NotEnoughCoins", CENTRE, (0, 0), (640, 260), image([0, 0, 0, 0.6]), active=False, children=[
            heading("Message", (0, 40), (600, 60), "Not enough coins.", 34, WHITE),
            menu_button("Close", (0, -50), (180, 60), ORANGE, [CLICK, set_active(PANEL + "/NotEnoughCoins", False)],
                        "OK")]),
        menu_button("Back", size=(180, 56), color=GREY, calls=[CLICK, back], caption="Menu", font=24, extra=[link],
                    **CORNER),
    ])


def consent():
    return ui("Consent", FULL, (0, 0), (0, 0), image([0.02, 0.03, 0.05, 0.95]), active=False, children=[
        heading("Title", (0, 140), (800, 60), "Before you play", 40),
        heading("Body", (0, 50), (1000, 50), "This game shows adverts and keeps your progress on this device.", 26,
                WHITE),
        heading("Body2", (0, 0), (1000, 50), "Tap Accept to agree. You can read the privacy policy from the menu.",
                24, WHITE),
        menu_button("Accept", (0, -120), (260, 70), GREEN, [menu("ConsentOkBtn"), CLICK], "Accept"),
    ])


def loading_screen():
    return ui("LoadingScreen", FULL, (0, 0), (0, 0), image([0.02, 0.03, 0.05, 1]), children=[
        heading("Title", (0, 40), (600, 60), "Loading...", 40, WHITE),
        ui("GaugeFrame", CENTRE, (0, -40), (604, 24), image(GREY)),
        ui("Gauge", CENTRE, (0, -40), (600, 20), image(GOLD, filled=True, fillMethod=0, fillAmount=0)),
    ])


def stage():
    characters = [obj("Character%d" % i, comp("MeshRenderer", mesh=c.mesh, color=c.colour), comp("GroundRotate"),
                      **({} if i == 0 else {"active": False}), rotation=[0, 200, 0])
                  for i, c in enumerate(CHARACTERS)]
    return obj("Stage", children=[obj("Floor", comp("MeshRenderer", mesh="ground"), scale=[120, 1, 120])] + characters)


def scene():
    handler = comp("MenuScript_Handler", loadingScreen=CANVAS + "/LoadingScreen", mainMenu=CANVAS + "/MainMenu",
                   unlockNextLevelRewardedButton=CANVAS + "/LevelSelection/UnlockNext",
                   levelSelection=CANVAS + "/LevelSelection", levels_Parent=CANVAS + "/LevelSelection/Levels",
                   selectionScene=PANEL, SScene=PANEL + "/Coins/Amount",
                   LoadingImage=CANVAS + "/LoadingScreen/Gauge", Consent=CANVAS + "/Consent")
    return {"objects": [
        sound_manager(),
        coin_bank(SCRIPTED_LEVELS),
        obj("MenuCamera", comp("Camera", fieldOfView=50), tag="MainCamera", position=[0, 1.6, -6], rotation=[8, 0, 0]),
        obj("Sky", comp("MeshRenderer", mesh="sky", color=[0.55, 0.7, 0.9, 1])),
        stage(),
        obj(CANVAS, comp("Canvas", sortOrder=0), handler,
            children=[main_menu(), level_selection(), selection_panel(), consent(), loading_screen()]),
    ]}
