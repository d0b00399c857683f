"""assets/scenes/scripted_levels.json: the scripted hunts ("Level1" scene).

One world (town, beach, sea and the drawn-only horizon), the HUD with its
dialogs, and the six levels under "Levels". A level is a row of LEVELS: its
objective texts, goal, timer and cut scene, and what counts towards the goal
(rings, movers, a station to hold). Add a level by adding a row.

Write it: python3 tools/gen_scenes.py scripted_levels
"""
import math

from balance_names import NAMES

from .build import (BOTTOM, BOTTOM_LEFT, CENTRE, FULL, TOP, TOP_LEFT, TOP_RIGHT, button, call, comp, image, obj,
                    set_active, text)
from .jsonfmt import DUMPED, Inline
from .settings_screen import OPEN as SETTINGS
from .scripted_common import (BLUE, CHARACTERS, GOLD, GREEN, ORANGE, SHADE, WHITE, box, heading, loading_band,
                              panel_button, sound_manager, stars, ui)

FILE = "scripted_levels.json"
LAYOUT = DUMPED

HANDLER = "GamePlay_Script_Handler"


def gp(method, *arg):
    return call("GamePlay", HANDLER, method, *arg)


# ---- the world ------------------------------------------------------------

def mesh(name, kind, position=None, scale=None, rotation=None, collider=None, **renderer):
    """A drawn piece of scenery; collider (size, centre) makes it solid."""
    fields = {k: v for k, v in (("position", position), ("scale", scale), ("rotation", rotation)) if v is not None}
    comps = [comp("MeshRenderer", mesh=kind, **renderer)]
    if collider:
        comps.append(comp("BoxCollider", size=collider[0], center=collider[1], isTrigger=False))
    return obj(name, *comps, **fields)


# Ground planes: name, mesh, position, scale.
GROUND = [
    ("Grass", "ground", [0, 0, -20], [200, 1, 160]),
    ("Beach", "beach", [0, 0.01, 67.5], [200, 1, 15]),
    ("Sea", "water", [0, 0.02, 112], [200, 1, 75]),
    ("Road", "road", [20, 0.02, -20], [8, 1, 160]),
]
# Solid props: name prefix, mesh, collider (size, centre), positions (x, z).
PROPS = [
    ("Building", "building", ([8, 12, 8], [0, 6, 0]), [(42, -25), (42, 0), (56, -12), (-45, -40)]),
    ("Tree", "tree", ([1, 5, 1], [0, 2.5, 0]), [(-30, 15), (-26, 24), (-34, 28), (-20, 34), (25, 40), (-60, 0)]),
    ("Palm", "palm", None, [(-40, 62), (-10, 63), (30, 61)]),
    ("Hut", "hut", ([3, 3, 3], [0, 1.5, 0]), [(-55, 58), (55, 58)]),
]
# Past the playable ground, drawn only.
HORIZON_GROUND = [
    ("FieldsWest", "ground", [-250, 0, -20], [300, 1, 160]),
    ("FieldsEast", "ground", [250, 0, -20], [300, 1, 160]),
    ("FieldsSouth", "ground", [0, 0, -350], [800, 1, 500]),
    ("BeachWest", "beach", [-250, 0.01, 67.5], [300, 1, 15]),
    ("BeachEast", "beach", [250, 0.01, 67.5], [300, 1, 15]),
    ("OpenSea", "water", [0, 0.02, 450], [1400, 1, 600]),
    ("SeaWest", "water", [-400, 0.02, 112], [600, 1, 75]),
    ("SeaEast", "water", [400, 0.02, 112], [600, 1, 75]),
]
# Hills: x, z, width, height (depth is 0.8 of the width; each turns 53 degrees on).
HILLS = [(-130, -150, 110, 26), (-40, -170, 130, 32), (60, -160, 120, 28), (150, -130, 100, 24),
         (-170, -60, 90, 20), (175, -40, 90, 22), (-180, 30, 70, 16), (185, 35, 70, 16),
         (-230, -170, 140, 40), (20, -240, 200, 48), (240, -160, 130, 36)]
EDGE_PINES = [(-95, -60), (-92, -20), (-97, 20), (95, -70), (92, -30), (97, 10), (-50, -98), (0, -96), (50, -99)]


def world():
    kids = [obj("Sky", comp("MeshRenderer", mesh="sky", color=[0.55, 0.72, 0.92, 1]))]
    kids += [mesh(n, m, p, s) for n, m, p, s in GROUND]
    kids.append(obj("Floor", comp("BoxCollider", size=[200, 1, 300], center=[0, -0.5, 25], isTrigger=False)))
    for prefix, kind, collider, spots in PROPS:
        kids += [mesh("%s%d" % (prefix, i), kind, [x, 0, z], collider=collider) for i, (x, z) in enumerate(spots)]
    horizon = [mesh(n, m, p, s) for n, m, p, s in HORIZON_GROUND]
    horizon += [mesh("Hill%d" % i, "hill", [x, -0.3, z], [w, h, w * 0.8], [0, (53 * i) % 360, 0], castShadows=False)
                for i, (x, z, w, h) in enumerate(HILLS)]
    horizon += [mesh("EdgePine%d" % i, "tree", [x, 0, z]) for i, (x, z) in enumerate(EDGE_PINES)]
    kids.append(obj("Horizon", children=horizon))
    return obj("World", children=kids)


# ---- the HUD and its dialogs ----------------------------------------------

def hud_button(name, pos, size, color, method, caption, anchors=CENTRE, font=28, **fields):
    return panel_button(name, anchors, pos, size, color, [gp("buttonClickSound"), gp(method)], caption, font,
                        **fields)


def group(name, *kids):
    """A full-screen group the handler shows and hides as one."""
    return ui(name, FULL, (0, 0), (0, 0), children=kids)


def dialog(name, *kids, extra=(), height=440):
    """An outcome or pause panel as the first flow's: a shade over the level
    and a box holding the title, what the hunt earned and the buttons."""
    return ui(name, FULL, (0, 0), (0, 0), image(SHADE), *extra, active=False,
              children=[box("Box", (0, 0), (640, height))] + list(kids))


def hud():
    return obj(
        "HUD", comp("Canvas", sortOrder=5), comp("EventFeedback", flash="HUD/Flash"),
        # The cut scene shows the world alone: no counter, clock or minimap.
        comp("CutSceneHud", hide=["HUD/MapFrame"] + ["Levels/Level%d/HUD" % n for n in range(len(LEVELS))]),
        children=[
            ui("Flash", FULL, (0, 0), (0, 0), image([1, 1, 1, 0])),
            group("PauseGroup", hud_button("Pause", (-50, -50), (70, 70), BLUE, "pauseButton", "II", TOP_RIGHT, 30)),
            group("ObjectiveGroup",
                  hud_button("Objective", (-140, -50), (90, 70), BLUE, "initLevelObjectives", "Goal", TOP_RIGHT, 24)),
            group("HintGroup", ui("Hint", BOTTOM, (0, 30), (900, 40),
                                  text("Move: W A S D / arrows    Pause: Esc", 22, color=WHITE, alignment=1),
                                  comp("DeviceVariant", touchText="Drag the stick to move; II pauses"))),
            # The minimap: a see-through disc in the sky left of the corner
            # buttons, clear of the horizon where targets come into view.
            ui("MapFrame", TOP_RIGHT, (-270, -80), (140, 140), image([0, 0, 0, 0.15], sprite="round_button")),
            # Why the hunt is lost, shown the moment it is (the fail panel follows).
            ui("LossReason", CENTRE, (0, 150), (900, 70), text("", 44, color=[1, 0.35, 0.3, 1], alignment=1),
               active=False),
            hud_button("Skip", (0, 60), (200, 60), BLUE, "skipCutScene", "Skip >>", BOTTOM, active=False),
            # At the left edge between the counter and the touch stick, clear of the
            # animal and what lies ahead of it; a tap anywhere on it closes it.
            # Placed from below, just above the touch stick: from the top it would reach the stick on a wide phone.
            ui("Objective", BOTTOM_LEFT, (200, 350), (380, 160), image([0, 0, 0, 0.6]), button(gp("okButton")),
               # By touch a thumb's gap higher: clear of the stick.
               comp("DeviceVariant", touchPlaced=True, touchPosition=[200, 372]),
               active=False, children=[
                heading("Heading", (0, 56), (340, 34), "Objective", 26),
                ui("Text", CENTRE, (0, 4), (350, 72), text("", 21, color=WHITE, alignment=1)),
                hud_button("Ok", (0, -54), (220, 38), GREEN, "okButton", "OK (Enter)", font=20),
            ]),
            dialog("Pause",
                   heading("Title", (0, 170), (600, 60), "Paused", 48, WHITE),
                   hud_button("Resume", (0, 85), (300, 64), GREEN, "resumeButton", "Resume"),
                   hud_button("Restart", (0, 5), (300, 64), ORANGE, "restartButton", "Restart"),
                   panel_button("Settings", CENTRE, (0, -75), (300, 64), BLUE, [gp("buttonClickSound"), SETTINGS],
                                "Settings"),
                   hud_button("Home", (0, -155), (300, 64), BLUE, "homeButton", "Home"), height=460),
            dialog("Complete",
                   heading("Title", (0, 170), (600, 60), "Hunt complete!", 48),
                   stars("Stars", (0, 110), 56, 64),
                   heading("Won", (0, 62), (760, 34), "3 stars for this hunt; the %s is unchanged" % NAMES["CoinBank"].lower(),
                           22, WHITE),
                   hud_button("Next", (0, 0), (300, 70), GREEN, "nextButton", "Next"),
                   hud_button("Restart", (0, -75), (300, 64), ORANGE, "restartButton", "Play again"),
                   hud_button("Home", (0, -160), (300, 64), BLUE, "homeButton", "Home"),
                   extra=[comp("HuntWinUnlock")], height=460),
            dialog("Fail",
                   heading("Title", (0, 150), (600, 60), "Hunt failed", 48, [1, 0.4, 0.35, 1]),
                   heading("Reason", (0, 85), (600, 44), "", 30, [1, 0.45, 0.4, 1]),
                   hud_button("Restart", (0, -10), (300, 70), GREEN, "restartButton", "Try again"),
                   hud_button("Home", (0, -100), (300, 70), BLUE, "homeButton", "Home"), height=400),
            dialog("MissingLevel",
                   heading("Text", (0, 60), (600, 90), "", 28, WHITE),
                   hud_button("Home", (0, -60), (260, 70), GREEN, "homeButton", "Home"), height=300),
            loading_band("Loading", [comp("loadbar", lb="HUD/Loading/Bar/Fill")],
                         "Tip: the map in the corner shows what is left to hunt", shade=0.5),
        ])


def gameplay_handler():
    return obj("GamePlay", comp(
        HANDLER, loadingScreen="HUD/Loading", gp1="HUD/PauseGroup", gp2="HUD/ObjectiveGroup",
        gp3="HUD/HintGroup", pauseGame="HUD/Pause", levelFail_Dialoug="HUD/Fail",
        levelComplete_Dialoug="HUD/Complete", objectiveDialoug="HUD/Objective",
        levelObjectives="HUD/Objective/Text", levelsParentObject="Levels", skipButton="HUD/Skip",
        Players=[c.template for c in CHARACTERS], MyCam="Main Camera", MMCam="Minimap",
        missingLevelPanel="HUD/MissingLevel", missingLevelText="HUD/MissingLevel/Text",
        failReasonText="HUD/Fail/Reason", failReasonBanner="HUD/LossReason"))


# ---- the levels -----------------------------------------------------------

ENEMY_MARKER = [1, 0.2, 0.2, 1]
STATION_COLOUR = [0.3, 0.8, 1.0, 1]

# How near the player must come to catch a mover, by its mesh.
MOVERS = {"wolf": 1.2, "person": 1.2, "jetski": 1.8, "bike": 1.5}


def ring(name, x, z):
    return dict(kind="ring", name=name, at=(x, z))


def mover(name, kind, a, b, speed, color, active=True, then=()):
    """Walks from a to b and back; counted when the player touches it. then:
    more calls made when it is caught."""
    return dict(kind=kind, name=name, a=a, b=b, speed=speed, color=color, active=active, then=then)


def station(name, x, z, gauge, caption, then=()):
    """A place to hold until its gauge fills; counts once, then makes the calls in then."""
    return dict(kind="station", name=name, at=(x, z), gauge=gauge, caption=caption, then=then)


def tip_call(level, tip):
    return call("Levels/%s/%s" % (level, tip), "DisplaySecondaryObjectiveDialoug", "displaySecondaryObjectives")


# The six levels. Everything in targets counts once towards the goal. label:
# what the goal counter calls them; tip: the object that shows the next
# secondary objective; cut: (from, to, lookAt, seconds) of the opening shot;
# sea: falling into the sea fails the level; reward: the coins a win pays.
LEVELS = [
    dict(goal="Training: walk into the three glowing rings. Move with W A S D or the arrow keys.",
         tips=["Good! Two more rings to go.", "One more ring to go!"], label="Rings",
         tip_per_count=True, feedback="step", seconds=120, reward=50, spawn=[0, 0, 0], tip="FirstRingTip",
         targets=[ring("Ring0", 0, 10), ring("Ring1", 10, 16), ring("Ring2", -8, 22)]),
    dict(goal="Wolf pack: catch the three wolves before the time runs out.",
         tips=["One wolf down. Hunt the rest!", "Two down, one to go!"], label="Wolves",
         tip_per_count=True, feedback="kill", seconds=150, reward=75, spawn=[0, 0, -10], tip="HalfwayTip",
         cut=([-24, 9, -4], [22, 8, 2], [0, 0, 22], 6),
         targets=[mover("Wolf0", "wolf", (-15, 10), (-5, 22), 2.0, [0.5, 0.5, 0.53, 1]),
                  mover("Wolf1", "wolf", (15, 10), (5, 26), 2.2, [0.5, 0.5, 0.53, 1]),
                  mover("Wolf2", "wolf", (-10, 32), (10, 32), 2.4, [0.5, 0.5, 0.53, 1])]),
    dict(goal="Den: hold still in your den until the gauge fills. Keep out of the sea!",
         tips=["Rested. Now catch the hiker by the trees."], label="Tasks",
         feedback="step", seconds=150, reward=100, spawn=[0, 0, -20], tip="HikerTip", sea=True,
         targets=[station("Den", -20, -5, "DenGauge", "Den",
                          then=[tip_call("Level2", "HikerTip"), set_active("Levels/Level2/Hiker", True)]),
                  mover("Hiker", "person", (-26, 18), (-6, 26), 1.6, [0.2, 0.5, 0.9, 1], active=False)]),
    dict(goal="Jet-skis: wreck the two jet-skis racing along the beach. Do not swim out!",
         tips=["One down, one to go!"], label="Jet-skis",
         tip_per_count=True, feedback="wreck", seconds=120, reward=125, spawn=[0, 0, 50], tip="OneDownTip", sea=True,
         cut=([0, 6, 38], [0, 11, 58], [0, 0, 68], 5),
         targets=[mover("JetSki0", "jetski", (-30, 66), (-6, 66), 3.0, [0.9, 0.2, 0.2, 1]),
                  mover("JetSki1", "jetski", (6, 68), (30, 68), 3.2, [0.2, 0.3, 0.9, 1])]),
    dict(goal="Bike chase: catch both bikers on the road.",
         tips=["Stay by the road: the bikes come back."], label="Bikers",
         feedback="catch", seconds=120, reward=150, spawn=[12, 0, -40], tip="RoadTip",
         targets=[mover("Bike0", "bike", (20, -70), (20, 20), 3.5, [0.9, 0.7, 0.1, 1],
                        then=[tip_call("Level4", "RoadTip")]),
                  mover("Bike1", "bike", (18, 15), (18, -65), 3.0, [0.2, 0.8, 0.3, 1])]),
    dict(goal="Town raid: hold the ambush point, then catch two townsfolk and the stray wolf.",
         tips=["Ambush point held. Strike now!"], label="Catches",
         feedback="catch", seconds=180, reward=200, spawn=[0, 0, -30], tip="StrikeTip", sea=True,
         cut=([0, 14, -50], [20, 10, -20], [40, 0, -10], 6),
         targets=[station("Ambush", 30, -12, "AmbushGauge", "Ambush point",
                          then=[tip_call("Level5", "StrikeTip")]),
                  mover("Walker0", "person", (32, -35), (32, 8), 1.5, [0.8, 0.3, 0.3, 1]),
                  mover("Walker1", "person", (50, 10), (28, 12), 1.4, [0.3, 0.7, 0.4, 1]),
                  mover("StrayWolf", "wolf", (10, -5), (25, -30), 2.2, [0.45, 0.4, 0.35, 1])]),
]


def on_player(**events):
    return comp("SimpleTriggerHandler", isInRoot=True, withTag=True, collisionTag="Player", **events)


def counted(level):
    """The calls that count one towards the level's goal."""
    path = "Levels/" + level
    return [call(path, "KillCounter", "countKill"), call(path, "LevelMode_Handler", "CheckWinStatus")]


def target(level, t):
    path = "Levels/%s/%s" % (level, t["name"])
    if t["kind"] == "ring":
        x, z = t["at"]
        return obj(t["name"], comp("MeshRenderer", mesh="target", color=GOLD),
                   comp("BoxCollider", size=[2.5, 2, 2.5], center=[0, 1, 0], isTrigger=True),
                   on_player(onVolumeEnter=counted(level) + [set_active(path, False)]),
                   comp("MinimapMarker", color=[1, 0.85, 0.2, 1]), position=[x, 0, z])
    if t["kind"] == "station":
        x, z = t["at"]
        fill = lambda method, *arg: call(path, "SimpleFillAmount_Handler", method, *arg)
        return obj(t["name"], comp("MeshRenderer", mesh="target", color=STATION_COLOUR),
                   comp("BoxCollider", size=[4, 2, 4], center=[0, 1, 0], isTrigger=True),
                   comp("SimpleFillAmount_Handler", parkingImage="Levels/%s/HUD/%s" % (level, t["gauge"]),
                        parkingComplete=counted(level) + list(t["then"])),
                   on_player(onVolumeEnter=[fill("disableFillAmountVar", True), fill("callingFillAmount")],
                             onVolumeStay=[fill("simpleParkingAdder")],
                             onVolumeExit=[fill("disableFillAmountVar", False)]),
                   comp("MinimapMarker", color=STATION_COLOUR), position=[x, 0, z], scale=[2, 1, 2])
    (ax, az), (bx, bz) = t["a"], t["b"]
    fields = {} if t["active"] else {"active": False}
    return obj(t["name"], comp("MeshRenderer", mesh=t["kind"], color=t["color"]),
               comp("PatrolMover", pointA=[ax, 0, az], pointB=[bx, 0, bz], speed=t["speed"]),
               comp("SphereCollider", isTrigger=True, radius=MOVERS[t["kind"]], center=[0, 0.8, 0]),
               on_player(onVolumeEnter=counted(level) + [set_active(path, False)] + list(t["then"])),
               comp("MinimapMarker", color=ENEMY_MARKER),
               **fields, position=[ax, 0, az], rotation=[0, math.degrees(math.atan2(bx - ax, bz - az)), 0])


def gauge(level, name, caption):
    return ui(name, BOTTOM, (0, 120), (400, 24), image(GOLD, filled=True, fillMethod=0, fillAmount=0), children=[
        ui("Label", CENTRE, (0, 30), (400, 30), text(caption, 22, color=WHITE))])


def level(n, row):
    name = "Level%d" % n
    path = "Levels/" + name
    cut = row.get("cut")
    mode = comp("LevelMode_Handler", levelPrimaryObjectives=row["goal"], levelSecondaryObjectives=row["tips"],
                hasCutScene=cut is not None, cutSceneTime=cut[3] if cut else 0, TotalEnemies=len(row["targets"]),
                EnemiesToBeKilled=0, SpawnPoint=path + "/SpawnPoint")
    if cut:
        mode["cutSceneObject"] = path + "/CutScene"
    counter = comp("KillCounter", levelMode=path, progressText=path + "/HUD/Goal", progressLabel=row["label"],
                   onAllCounted=[call(path, "LevelTimer", "stopTimer")])
    if row.get("tip_per_count"):
        counter["tipPerCount"] = True
    counter["feedback"] = row["feedback"]
    timer = comp("LevelTimer", seconds=row["seconds"], timerText=path + "/HUD/Timer",
                 onTimeUp=[gp("setFailReason", "Time is up"), gp("callingDelayLevelFail")])

    hud_kids = [ui("Goal", TOP_LEFT, (140, -40), (260, 44),
                   text("%s 0/%d" % (row["label"], len(row["targets"])), 28, color=GOLD, alignment=0)),
                ui("Timer", TOP, (0, -40), (200, 44), text("", 30, color=WHITE, alignment=1))]
    hud_kids += [gauge(name, t["gauge"], t["caption"]) for t in row["targets"] if t["kind"] == "station"]
    kids = [obj("SpawnPoint", position=row["spawn"]), obj("HUD", comp("Canvas", sortOrder=1), children=hud_kids)]
    if cut:
        start, end, look, seconds = cut
        kids.append(obj("CutScene", comp("Camera", depth=5, fieldOfView=55),
                        comp("CutSceneShot", **{"from": start, "to": end, "lookAt": look, "duration": seconds,
                                                "levelMode": path}),
                        active=False, position=start))
    kids.append(obj(row["tip"], comp("DisplaySecondaryObjectiveDialoug", secondaryObjectiveToDisplay=0)))
    if row.get("sea"):
        kids.append(obj("SeaHazard", comp("BoxCollider", size=[200, 3, 70], center=[0, 1, 0], isTrigger=True),
                        on_player(onVolumeEnter=[gp("setFailReason", "You fell into the sea"),
                                                 gp("callingDelayLevelFail")]),
                        tag="SwimTrigger", position=[0, 0, 115]))
    kids += [target(name, t) for t in row["targets"]]
    return obj(name, mode, counter, timer, active=False, children=kids)


def player_template(name, kind, color):
    return obj(name, comp("MeshRenderer", mesh=kind, color=color),
               comp("CharacterController", radius=0.7, height=1.6, center=[0, 0.8, 0]),
               comp("StickMotor", speed=6), comp("MinimapMarker", color=[0.2, 1, 0.3, 1]), comp("WaterSplash"),
               tag="Player", children=[
                   obj("Splash", comp("ParticleEffect", effect="splash", playOnAwake=False, duration=1),
                       position=[0, 0.3, 0.8])])


def scene():
    return {
        "objects": [
            sound_manager(),
            obj("Main Camera", comp("Camera", fieldOfView=60),
                comp("FollowCamera", offset=[0, 4, -8], lookHeight=1, smoothing=5, turnSmoothing=4),
                tag="MainCamera", position=[0, 5, -10]),
            obj("Minimap", comp("MinimapController", zoom=50, rotateWithTarget=True)),
            world(),
            hud(),
            gameplay_handler(),
            obj("Levels", children=[level(n, row) for n, row in enumerate(LEVELS)]),
            obj("PlayArea", comp("PlayArea", min=Inline([-100, 0, -125]), max=Inline([100, 0, 175]))),
        ],
        "templates": {c.template: player_template(c.template, c.mesh, c.colour) for c in CHARACTERS},
    }
