"""assets/scenes/main_menu.json: the main menu ("MainMenu" scene, under the
selection menu): its panel of buttons, the rate / exit / privacy dialogs and
the beach backdrop the camera circles.

A main-panel button is a row of MAIN_BUTTONS; a dialog is a row of DIALOGS
(its message and its buttons, laid out left to right).

Write it: python3 tools/gen_scenes.py main_menu
"""
from balance_names import NAMES

from .build import BOTTOM, BOTTOM_LEFT, TOP, TOP_LEFT, TOP_RIGHT, call, comp, obj, rect, set_active, text
from .first_flow import BLUE, GOLD, GREEN, RED, dialog, menu_button, prop
from .jsonfmt import Layout
from .settings_screen import OPEN as SETTINGS

FILE = "main_menu.json"
LAYOUT = Layout(2, width=160)

CANVAS = "MainMenuCanvas"
DIALOGS_CANVAS = "MainMenuDialogs"


def menu(method):
    return call(CANVAS, "MainMenu", method)


def privacy(method):
    return call(CANVAS, "privacy", method)


# The main panel's buttons: name, anchors, position, size, colour (or sprite), calls, caption, font.
MAIN_BUTTONS = [
    ("Play", BOTTOM, (-15, 196), (340, 96), GREEN,
     [menu("play"), call(CANVAS, "MenuNavigation", "LoadScene", "CharacterStore")], "Play", 44),
    ("Bonus", BOTTOM, (-15, 92), (340, 64), BLUE,
     [call(CANVAS + "/MainPanel/Bonus", "RewardedVideo", "Show")], "Video: +500 %s" % NAMES["BonusScore"].lower(), 28),
    ("Rate", BOTTOM_LEFT, (130, 60), (200, 64), BLUE, [menu("rate")], "Rate us", 28),
    ("MoreGames", BOTTOM_LEFT, (350, 60), (200, 64), BLUE, [menu("moregames")], "More games", 28),
    ("Settings", BOTTOM_LEFT, (130, 140), (200, 64), BLUE, [SETTINGS], "Settings", 28),
    ("Sound", TOP_RIGHT, (-60, -50), (80, 64), {"sprite": "on"}, [menu("triggerAudio")], None, 28),
    ("Exit", TOP_RIGHT, (-190, -50), (150, 64), RED, [menu("ExitWindow")], "Exit", 28),
]
# Components a button carries after its Button.
# A page cannot quit: the buttons that would are hidden in the browser.
IN_APP_ONLY = comp("DeviceVariant", hideInBrowser=True)
EXTRAS = {"Bonus": [comp("RewardedVideo", onFinished=[menu("ifVideoWatched")])], "Exit": [IN_APP_ONLY]}


def main_panel():
    buttons = [menu_button(*row, extra=EXTRAS.get(row[0], ())) for row in MAIN_BUTTONS]
    texts = [
        obj("ScoreCaption", rect(TOP_LEFT, (120, -50), (180, 44)), text(NAMES["BonusScore"], 24, alignment=2)),
        obj("Score", rect(TOP_LEFT, (280, -50), (120, 44)), text("", 28, color=GOLD, alignment=0)),
    ]
    # The score texts sit between the first two buttons and the rest.
    return obj("MainPanel", rect(), children=[
        obj("Title", rect(TOP, (0, -110), (900, 110)), text("PREDATOR", 88, color=GOLD)),
        obj("Subtitle", rect(TOP, (0, -190), (900, 50)), text("Hunt the shore, rule the town", 30)),
    ] + buttons[:2] + texts + buttons[2:])


# The dialogs: name, box size, message, buttons (name, colour, calls, caption).
DIALOGS = [
    ("Rate", (640, 320), "Enjoying Predator? Rate it in the store!", [
        ("RateNow", GREEN, [menu("RateNow")], "Rate now"),
        ("Later", BLUE, [menu("Ratelater")], "Later")]),
    ("Exit", (640, 320), "Leave the hunt?", [
        ("Yes", RED, [menu("Exityes")], "Quit", [IN_APP_ONLY]),
        ("No", GREEN, [menu("ExitNo")], "Stay")]),
]
PRIVACY = ("PrivacyPanel", (760, 380),
           "Predator shows adverts and keeps your progress on this device. Please read our privacy policy and "
           "agree to play.", [
               ("Agree", GREEN, [privacy("Agree"), set_active(DIALOGS_CANVAS + "/PrivacyPanel", False)], "Agree"),
               ("Policy", BLUE, [privacy("link")], "Privacy policy"),
               ("Quit", RED, [privacy("Exit")], "Quit", [IN_APP_ONLY])])


def backdrop():
    spin = comp("GroundRotate")
    return obj("MainMenuBackdrop", components=[], children=[
        obj("Main Camera", comp("Camera", fieldOfView=50), tag="MainCamera", position=[0, 3, -10], rotation=[10, 0, 0]),
        prop("Sky", "sky", color=[0.55, 0.75, 0.95, 1], castShadows=False),
        prop("Ground", "beach", scale=[60, 1, 60], castShadows=False),
        prop("Sea", "water", position=[0, -0.05, 40], scale=[120, 1, 40], castShadows=False),
        prop("Plinth", "cylinder", comp("RotateCameraAround", speed=10), spin, position=[0, 0.05, 0],
             scale=[4, 0.05, 4], color=[0.45, 0.4, 0.35, 1]),
        prop("Hero", "predator", comp("ShowcaseCoat", coat="predator_sand"), spin, position=[0, 0.1, 0]),
        prop("Palm1", "palm", position=[-9, 0, 12]),
        prop("Palm2", "palm", position=[10, 0, 11]),
        prop("Hut", "hut", position=[-10, 0, 12], rotation=[0, 30, 0], color=[0.8, 0.6, 0.4, 1]),
        prop("Ball", "ball", comp("Rotator", rotationsPerMinute=20), position=[4, 0.3, -2]),
        prop("Umbrella", "umbrella", position=[5, 0, 3]),
        prop("WindmillPole", "cylinder", position=[-6, 1.5, 13], scale=[0.2, 1.5, 0.2], color=[0.9, 0.9, 0.85, 1]),
        prop("WindmillBlades", None, comp("rotator"), position=[-6, 3.1, 12.8], children=[
            prop("BladeA", "box", scale=[3, 0.25, 0.05], color=[0.85, 0.3, 0.25, 1]),
            prop("BladeB", "box", scale=[0.25, 3, 0.05], color=[0.95, 0.95, 0.9, 1])]),
    ])


def canvas_base(sort_order):
    return [comp("Canvas", sortOrder=sort_order), comp("ButtonClickSounds"), rect()]


def scene():
    main_menu = comp("MainMenu", MainPanel=CANVAS + "/MainPanel", Rate=DIALOGS_CANVAS + "/Rate",
                     Exit=DIALOGS_CANVAS + "/Exit", volumeBtn=CANVAS + "/MainPanel/Sound",
                     Score=CANVAS + "/MainPanel/Score")
    return {"objects": [
        obj(CANVAS, *canvas_base(0), main_menu, comp("privacy", priv_Policy=DIALOGS_CANVAS + "/PrivacyPanel"),
            comp("MenuNavigation"), children=[main_panel()]),
        obj(DIALOGS_CANVAS, *canvas_base(20), children=[dialog(*d, width=240, step=280, y=-90) for d in DIALOGS] +
            [dialog(*PRIVACY, width=200, step=200, y=-100, hidden=False)]),
        backdrop(),
    ]}
