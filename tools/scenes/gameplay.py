"""assets/scenes/gameplay.json: the player, cameras, HUD, dialogs and level
controller of the "GamePlay" scene (its world and level groups are
gameplay_world.json, from gameplay_world.py).

The level controller's per-level lists come from the level table
(src/facts/level_table.def, read by tools/level_table.py). The HUD's
dialogs are rows of DIALOGS.

Write it: python3 tools/gen_scenes.py gameplay
"""
import level_table
from balance_names import NAMES

from .build import (BOTTOM_LEFT, BOTTOM_RIGHT, CENTRE, FULL, TOP, TOP_LEFT, TOP_RIGHT, call, comp, image, obj,
                    rect, set_active, text)
from .character_store import COATS
from .first_flow import BLUE, GOLD, labelled, menu_button
from .jsonfmt import Inline, Layout
from .settings_screen import OPEN as SETTINGS

FILE = "gameplay.json"
# Lines within 110 columns; the few that the file keeps on one line past that
# are marked Inline below.
LAYOUT = Layout(2, width=110, objects_inline=True, long_lists=False, spaced=True)

# The level table (src/facts/level_table.def): the controller's per-level
# lists (spawn points, goal counts, instructions) are written from its rows.
LEVELS = level_table.load()

CONTROLLER = "GamePlayz"
SHADE = [0, 0, 0, 0.7]


def level_call(method, *arg):
    return call(CONTROLLER, CONTROLLER, method, *arg)


def player():
    return obj("Predator",
               comp("PlayerHealth", startingHealth=100, currentHealth=100),
               comp("PlayerAttack", attackPoint="Predator/AttackPoint", attackTemplate="AttackBite",
                    HitTags=["Wolf", "Enemy"]),
               comp("Animator"),
               comp("CharacterController", center=[0, 1, 0], radius=0.6, height=2),
               comp("CharacterMotor", camera="Main Camera", walkSpeed=4, runSpeed=8),
               comp("PlayerMecanimAnimationC"),
               comp("Swim", SwimParticles="Predator/SwimParticles"),
               comp("WaterSplash", splash="Predator/Splash"),
               comp("AudioSource"),
               tag="Player", position=[0, 0, -10], children=[
                   obj("Body", comp("MeshRenderer", mesh="predator", color=[1, 1, 1, 1])),
                   obj("CatchZone", comp("SphereCollider", isTrigger=True, center=[0, 1, 1], radius=1.6),
                       comp("AutoAttack", BloodParticles="Blood", ExplodeParticles="Explosion", FireParticles="Fire",
                            Maincam="Main Camera", LerpCam="Predator/LerpCam", Joystick="Canvas/MobileInput/Joystick")),
                   obj("PushZone", comp("SphereCollider", isTrigger=True, center=[0, 0.8, 1.5], radius=1.4),
                       comp("Force")),
                   obj("AttackPoint", position=[0, 1, 1.2]),
                   obj("SwimParticles", comp("ParticleEffect", effect="splash", looping=True), active=False,
                       position=[0, 0.2, 0]),
                   obj("Splash", comp("ParticleEffect", effect="splash", playOnAwake=False, duration=1),
                       position=[0, 0.3, 0.8]),
                   obj("LerpCam", comp("Camera", depth=5), active=False, position=[5, 3, 5], rotation=[18, 225, 0]),
               ])


def line(name, pos, size, value, font, **fields):
    return obj(name, rect(CENTRE, pos, size), text(value, font, **fields))


def reward_lines():
    """The dialogs' points caption and amount (`SuccessReward`, `FailReward`):
    points shown for the level, which no balance receives."""
    caption = obj("RewardLabel", rect(CENTRE, (-100, 115), (200, 60)),
                  Inline(text("Points", 34, alignment=2, color=[0.85, 0.85, 0.9, 1])))
    return [caption, line("Reward", (110, 115), (200, 60), "0", 40, alignment=0, color=GOLD)]


def won_stars():
    """The three stars a won level earns, as its level icon wears them."""
    return obj("Stars", rect(CENTRE, (0, 178), (168, 48)), children=[
        obj("Star%d" % i, rect(CENTRE, ((i - 2) * 60, 0), (48, 48)), image(sprite="star")) for i in (1, 2, 3)])


def dialog_button(name, pos, size, calls, caption):
    return menu_button(name, CENTRE, pos, size, BLUE, calls, caption, 26)


# Both revive buttons first close the fail dialog and resume.
REVIVE = [set_active("Canvas/WinFailed", False), level_call("OnResume")]
# The dialogs: name, title, lines between title and buttons, buttons (name, position, size, calls, caption).
DIALOGS = [
    ("WinLevelUp", "Level Complete", [won_stars()] + reward_lines() + [
        line("TotalSuccess", (0, 55), (900, 50), "", 26, color=[0.85, 0.85, 0.9, 1])], [
        ("Next", (0, -40), (220, 64), [level_call("nextLevel")], "Next"),
        ("Replay", (-250, -40), (220, 64), [level_call("OnReplay")], "Replay"),
        ("Home", (250, -40), (220, 64), Inline([level_call("HomeButtonSuccess")]), "Home")]),
    ("WinFailed", "Level Failed", reward_lines() + [
        line("Reason", (0, 172), (760, 44), "", 30, color=[1, 0.45, 0.4, 1]),
        line("TotalFail", (0, 60), (400, 50), "", 28)], [
        ("ReviveVideo", (-180, -30), (300, 64), REVIVE + [level_call("videoWatched")], "Revive (video)"),
        ("ReviveCash", (180, -30), (300, 64), REVIVE + [level_call("RevivePlayer", True)], "Revive (1000 %s)" % NAMES["LevelScore"].lower()),
        ("Replay", (-180, -120), (220, 64), [level_call("OnReplay")], "Replay"),
        ("Home", (180, -120), (220, 64), [level_call("HomeButton")], "Home")]),
    ("WinPause", "Paused", [], [
        ("Resume", (0, 60), (220, 64), [level_call("OnResume")], "Resume"),
        ("Replay", (0, -20), (220, 64), [level_call("OnReplay")], "Replay"),
        ("Settings", (0, -100), (220, 64), [SETTINGS], "Settings"),
        ("Home", (0, -180), (220, 64), [level_call("HomeButton")], "Home")]),
]


def dialog(name, title, lines, buttons):
    row = [dialog_button(*b) for b in buttons]
    return obj(name, rect(), image(SHADE), active=False, children=[
        line("Title", (0, 240), (700, 80), title, 48)] + lines + row)


def hud():
    low_hp = obj("LowHp", rect(TOP, (0, -210), (800, 50)),
                 Inline(text("Low health! Eat someone to heal.", 30, color=[1, 0.3, 0.25, 1])),
                 comp("Blink", rate=2.5, lowAlpha=0.2))
    low_hp["active"] = False  # the file has it after the components
    return obj("Canvas", comp("Canvas", sortOrder=1), rect(),
               comp("EventFeedback", counter="Canvas/Goal/Count", flash="Canvas/Flash", swipe="Canvas/Swipe"),
               comp("ButtonClickSounds"),
               children=[
                   obj("Flash", rect(), image([1, 1, 1, 0])),
                   obj("Swipe", rect(CENTRE, (0, 40), (300, 8)), image([1, 1, 1, 0])),
                   # Where a bite on the animal came from: a bar at the screen
                   # edge toward the attacker (the component places it).
                   obj("HitMarker", rect(), comp("HitMarker", edge="Canvas/HitMarker/Edge",
                                                 arrow="Canvas/HitMarker/Edge/Arrow"), children=[
                       obj("Edge", rect(CENTRE, (0, 0), (190, 30)), image([1, 0.12, 0.08, 0]), active=False,
                           children=[obj("Arrow", rect(), text("v", 30, color=[1, 1, 1, 1]))])]),
                   obj("Health", rect(TOP_LEFT, (180, -112), (320, 34)), image([0.05, 0.05, 0.07, 0.65]), children=[
                       obj("HealthBar", rect(FULL, (0, 0), (-8, -8)),
                           image([0.85, 0.15, 0.12, 1], filled=True, fillMethod=0)),
                       obj("Label", rect(FULL, (0, 0), (-24, 0)), text("Health", 22, alignment=0))]),
                   obj("Goal", rect(TOP_LEFT, (130, -50), (220, 70)), children=[
                       obj("Label", rect(([0, 0], [0.5, 1])), text("Left", 26)),
                       obj("Count", rect(([0.5, 0], [1, 1])), text("0", 40))]),
                   obj("LevelInstruction", rect(TOP, (0, -130), (760, 70)), text("", 34)),
                   low_hp,
                   obj("MobileInput", rect(), children=[
                       obj("Joystick", rect(BOTTOM_LEFT, (170, 170), (220, 220)),
                           image(sprite="stick_pad", color=[1, 1, 1, 0.8])),
                       menu_button("Pause", TOP_RIGHT, (-70, -60), (90, 90), BLUE, [level_call("OnPause")], "II", 36)]),
                   obj("AttackBtn", rect(BOTTOM_RIGHT, (-150, 150), (160, 160)),
                       image(sprite="round_button", color=[0.85, 0.2, 0.15, 0.85]), comp("Button", onClick=[]),
                       active=False, children=[labelled("Attack", 30)]),
               ] + [dialog(*d) for d in DIALOGS])


def controller():
    coats = [coat for _, coat, _ in COATS]
    return obj(CONTROLLER, comp(
        CONTROLLER, Beach="Environment/Beach", Villagejungle="Environment/Villagejungle",
        countenemiesText="Canvas/Goal/Count", currentScore=1000,
        pos=["Level%d/Spawn" % level["number"] for level in LEVELS],
        players=["Predator"] * len(coats), playersTextures=coats,
        Level=["Level%d" % level["number"] for level in LEVELS],
        targets=[level["goal"] for level in LEVELS],
        WinLevelUp="Canvas/WinLevelUp", WinFailed="Canvas/WinFailed", WinPause="Canvas/WinPause", map="MapCanvas",
        mobileInput="Canvas/MobileInput", Lowhpinstructions="Canvas/LowHp", AttackBtn="Canvas/AttackBtn",
        LevelInstruction=[level["goal_text"] for level in LEVELS], LevelInstructionText="Canvas/LevelInstruction",
        txt_totalSuccess="Canvas/WinLevelUp/TotalSuccess", txt_LvlUp="Canvas/WinLevelUp/Reward",
        txt_totalFail="Canvas/WinFailed/TotalFail", txt_LvlFail="Canvas/WinFailed/Reward",
        txt_FailReason="Canvas/WinFailed/Reason", MarrowjawMesh="Predator/Body", MarrowjawTextures=coats,
        mmap="Minimap", Camera="Main Camera"),
        comp("AudioSource", clip="gameplay_music", loop=True, playOnAwake=True))


def effect(kind, **fields):
    return comp("ParticleEffect", effect=kind, **fields)


def scene():
    return {
        "objects": [
            player(),
            obj("Main Camera", comp("Camera", depth=0), comp("OrbitCamera", distance=7, height=1.5, pitch=18, recenterSpeed=150),
                position=[0, 4, -18]),
            obj("Minimap", comp("MinimapController", zoom=60)),
            # The minimap: a translucent disc in the sky beside the pause
            # button, clear of the horizon where far people walk.
            obj("MapCanvas", comp("Canvas", sortOrder=0), rect(), children=[
                obj("Frame", rect(TOP_RIGHT, (-195, -88), (150, 150)),
                    image(sprite="round_button", color=[0.05, 0.08, 0.06, 0.2]))]),
            hud(),
            controller(),
        ],
        "templates": {
            "Blood": obj("Blood", effect("blood", duration=1.5), comp("DestroyObjectC", duration=3)),
            "Explosion": obj("Explosion", effect("explosion", duration=1),
                             comp("DestroyObjectC", duration=3)),
            "Fire": obj("Fire", effect("fire", looping=True)),
            "AttackBite": obj("AttackBite", comp("SphereCollider", isTrigger=True, radius=0.7),
                              comp("ApplyDamage", Speed=20, hitOtherEffect="Blood"),
                              comp("DestroyObjectC", duration=0.6)),
        },
    }
