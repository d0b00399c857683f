"""assets/scenes/character_store.json: the character store ("CharacterStore").

The turntable with the store's animals (COATS: name, coat, price), the shop
screen's buttons (SHOP_BUTTONS) and its four yes/no dialogs (DIALOGS).

Write it: python3 tools/gen_scenes.py character_store
"""
from balance_names import NAMES

from .build import (by_touch, BOTTOM, BOTTOM_LEFT, LEFT, RIGHT, TOP, TOP_LEFT, TOP_RIGHT, call, comp, image, obj, rect,
                    text)
from .first_flow import BLUE, GOLD, GREEN, RED, dialog, labelled, menu_button, prop
from .jsonfmt import Layout

FILE = "character_store.json"
LAYOUT = Layout(2, width=160)

CANVAS = "StoreCanvas"
CHARACTERS = "StoreWorld/Showcase/Characters"

# The animals on the turntable, in browsing order: object name, coat, price in coins.
COATS = [("SandPredator", "predator_sand", 0), ("StripedPredator", "predator_striped", 300),
         ("NightPredator", "predator_night", 800)]


def purchase(method):
    return call(CANVAS, "Purchase", method)


# The shop's buttons: name, anchors, position, size, colour (or sprite), call, caption, font.
SHOP_BUTTONS = [
    ("Home", TOP_LEFT, (110, -50), (180, 64), BLUE, "HomeButton", "Home", 28),
    ("Rate", BOTTOM_LEFT, (110, 50), (160, 56), BLUE, "Rate", "Rate", 28),
    ("More", BOTTOM_LEFT, (290, 50), (180, 56), BLUE, "More", "More games", 28),
    ("Sound", TOP_RIGHT, (-100, -50), (80, 64), {"sprite": "on"}, "Volume_Button", None, 28),
    ("Quit", TOP_RIGHT, (-230, -50), (140, 64), RED, "Exit", "Exit", 28),
    ("Prev", LEFT, (90, 0), (100, 120), BLUE, "Prev", "<", 56),
    ("Next", RIGHT, (-90, 0), (100, 120), BLUE, "Next", ">", 56),
]


def shop():
    buttons = [menu_button(n, a, p, s, look, [purchase(m)], caption, font)
               for n, a, p, s, look, m, caption, font in SHOP_BUTTONS]
    tip = CANVAS + "/Shop/Tip"
    return obj("Shop", rect(), comp("Shop"), comp("EnableDisableMirror", Characters=CHARACTERS), children=[
        obj("Title", rect(TOP, (0, -50), (700, 70)), text("Choose your predator", 44)),
        # By touch a little lower: clear of the thumb-sized buttons above.
        obj("CashCaption", rect(TOP_RIGHT, (-250, -120), (180, 44)), text(NAMES["StoreCoins"], 26),
            by_touch((-250, -150))),
        obj("Cash", rect(TOP_RIGHT, (-100, -120), (140, 44)), text("0", 32, color=GOLD), by_touch((-100, -150))),
    ] + buttons + [
        obj("PriceTag", rect(BOTTOM, (0, 200), (260, 56)), image([0.95, 0.75, 0.2, 1]), children=[
            obj("Price", rect(), text("Owned", 30, color=[0.1, 0.08, 0.05, 1]))]),
        menu_button("BuyButton", BOTTOM, (0, 110), (280, 84), BLUE, [purchase("ItemShow")], "Buy", 40, active=False),
        menu_button("PlayButton", BOTTOM, (0, 110), (280, 84), GREEN, [purchase("PlayLevel")], "Play", 40),
        obj("Tip", rect(TOP, (0, -120), (620, 48)), image([0, 0, 0, 0.45]),
            comp("Animation", clip="fly_out", clipSeconds=2), comp("SOMobileFXFlyOutGUI", animatedObject=tip),
            comp("Button", onClick=[call(tip, "SOMobileFXFlyOutGUI", "FlyOutEnded")]),
            children=[labelled("Drag to turn your animal - tap to close", 24)]),
    ])


WATCH = CANVAS + "/NotEnough/Box/Yes"
# The dialogs: name, message, then the yes and no buttons (name, colour, calls, caption[, components]).
DIALOGS = [
    ("BuyCanvas", "Buy this animal?", [
        ("Yes", GREEN, [purchase("Buy_item")], "Buy"),
        ("No", RED, [purchase("No_Buy")], "Not now")]),
    ("NotEnough", "Not enough %s. Watch a video for 500 %s?" % ((NAMES["StoreCoins"].lower(),) * 2), [
        ("Yes", GREEN, [purchase("WatchVideo"), call(WATCH, "RewardedVideo", "Show")], "Watch",
         [comp("RewardedVideo", onFinished=[purchase("ifVideoWatched")],
               onNotFinished=[purchase("ifVideoNotWatched")])]),
        ("No", RED, [purchase("No_Watch")], "No thanks")]),
    ("RateWind", "Enjoying Predator? Rate us before you go!", [
        ("Yes", GREEN, [purchase("RateNow")], "Rate now"),
        ("No", RED, [purchase("RateLater")], "Later")]),
    ("ExitWind", "Leave the hunt?", [
        ("Yes", GREEN, [purchase("ExitNow")], "Quit"),
        ("No", RED, [purchase("ExitLater")], "Stay")]),
]


def store_world():
    animals = [obj(name, comp("MeshRenderer", mesh="predator"), comp("ShowcaseCoat", coat=coat),
                   **({} if i == 0 else {"active": False}), rotation=[0, 200, 0])
               for i, (name, coat, _) in enumerate(COATS)]
    return obj("StoreWorld", components=[], children=[
        obj("Main Camera", comp("Camera", fieldOfView=43),
            comp("RotateController", target="StoreWorld/Showcase", rotateSpeed=5),
            tag="MainCamera", position=[0, 2, -7], rotation=[8, 0, 0]),
        prop("Sky", "sky", color=[0.95, 0.7, 0.5, 1], castShadows=False),
        prop("Ground", "beach", scale=[40, 1, 40], castShadows=False),
        prop("Turntable", "cylinder", comp("GroundRotate"), position=[0, 0.02, 0], scale=[4.5, 0.04, 4.5],
             color=[0.35, 0.3, 0.28, 1]),
        obj("Showcase", position=[0, 0.1, 0], components=[], children=[
            obj("Characters", components=[], children=animals)]),
        prop("Ball", "ball", comp("Rotator", rotationsPerMinute=15), position=[3.5, 0.3, 1.5]),
        prop("Palm", "palm", position=[-5, 0, 6]),
        prop("Umbrella", "umbrella", position=[4, 0, 5]),
    ])


def scene():
    shop_path = CANVAS + "/Shop"
    store = comp("Purchase", PlayerShow=[CHARACTERS + "/" + name for name, _, _ in COATS],
                 PlayerPrice=[price for _, _, price in COATS], BuyButton=shop_path + "/BuyButton",
                 PlayButton=shop_path + "/PlayButton", BuyCanvas=CANVAS + "/BuyCanvas", NotEnough=CANVAS + "/NotEnough",
                 Sound_Touch="button_click", Text_Price=shop_path + "/PriceTag/Price", Text_Cash=shop_path + "/Cash",
                 priceTag=shop_path + "/PriceTag", RateWind=CANVAS + "/RateWind", ExitWind=CANVAS + "/ExitWind",
                 VolumeButton=shop_path + "/Sound", VolumeOff="off", VolumeOnB="on")
    return {"objects": [
        store_world(),
        obj(CANVAS, comp("Canvas"), rect(), store, children=[shop()] + [
            dialog(name, (640, 320), message, buttons, width=250, step=280, y=-90)
            for name, message, buttons in DIALOGS]),
    ]}
