"""What the scripted flow's scenes (scripted_menu, selection_menu,
scripted_levels) share: the character list, the sound manager, colours and
the interface pieces they are laid out with (every RectTransform there
carries a centred pivot)."""
from collections import namedtuple

from .build import BOTTOM, CENTRE, FULL, button, comp, image, obj, rect, text
from .first_flow import BLUE, GREEN, RED, prop

# A playable character: the level scene's template for it, its mesh and
# colour, the name the carousel shows, its price in coins.
Character = namedtuple("Character", "template mesh colour shown price")
# In carousel order.
CHARACTERS = [
    Character("Predator", "predator", [0.78, 0.55, 0.3, 1], "Tawny", 0),
    Character("ShadowPredator", "predator", [0.18, 0.18, 0.22, 1], "Shadow", 60),
    Character("GreyWolf", "wolf", [0.55, 0.55, 0.58, 1], "Grey wolf", 100),
    Character("SnowPredator", "predator", [0.93, 0.93, 0.97, 1], "Snow", 150),
]

# The first flow's colours (BLUE, GREEN, RED from first_flow), so both flows
# read as one game; ORANGE marks the hunts, as on the main menu's corner box.
WHITE = [1, 1, 1, 1]
GOLD = [1.0, 0.82, 0.25, 1]
ORANGE = [0.9, 0.45, 0.1, 1]
# A dialog's shade over the scene, as the first flow's level dialogs.
SHADE = [0, 0, 0, 0.7]
# A box that holds a panel's content over the backdrop.
BOX = [0.08, 0.1, 0.16, 0.85]


def prect(anchors=FULL, pos=(0, 0), size=(0, 0)):
    return rect(anchors, pos, size, pivot=[0.5, 0.5])


def ui(name, anchors, pos, size, *components, children=None, **fields):
    """An interface object: its RectTransform, then the given components."""
    return obj(name, prect(anchors, pos, size), *components, children=children, **fields)


def heading(name, pos, size, value, font, color=GOLD):
    """A centred line of text, gold unless told otherwise."""
    return ui(name, CENTRE, pos, size, text(value, font, color=color, alignment=1))


def label(value, size, **fields):
    """The caption filling its button."""
    return obj("Label", prect(), text(value, size, color=WHITE, **fields))


def panel_button(name, anchors, pos, size, color, calls, caption, font=28, extra=(), children=(),
                 interactable=None, **fields):
    """A coloured button whose onClick runs calls, captioned by a Label child;
    extra components follow the Button, extra children the Label.
    interactable=False: it starts locked."""
    press = button(*calls) if interactable is None else button(*calls, interactable=interactable)
    return ui(name, anchors, pos, size, image(color), press, *extra,
              children=[label(caption, font)] + list(children), **fields)


def readout(name, anchors, pos, size, caption, caption_font, amount_font, extra=(), **fields):
    """A dark box with a caption on the left and an amount (text "0") on the right."""
    inset = lambda kid, *comps: obj(kid, rect(FULL, (0, 0), (-24, 0), pivot=[0.5, 0.5]), *comps)
    return ui(name, anchors, pos, size, image([0, 0, 0, 0.6]), *extra, **fields, children=[
        inset("Caption", text(caption, caption_font, alignment=0, color=[0.9, 0.9, 0.92, 1])),
        inset("Amount", text("0", amount_font, color=GOLD, alignment=2))])


def coin_bank(levels):
    """The coin store: what each character costs, what each of the scripted
    levels (rows of scripted_levels.LEVELS) pays when won."""
    return obj("CoinBank", comp("StoreScriptHandler", costOfProduct=[c.price for c in CHARACTERS],
                                rewardPerLevels=[level["reward"] for level in levels]))


def sound_manager():
    return obj(
        "SoundManager",
        comp("SoundManager_Handler", mainMenuSound="menu_music", gamePlaySound="gameplay_music",
             buttonClicksSound="button_click", levelCompleteSound="level_complete",
             levelFailedSound="level_fail", musicAudioSource="SoundManager/Music",
             buttonClickAudioSource="SoundManager/ButtonClick",
             levelComplete_FailAudioSource="SoundManager/LevelCompleteFail"),
        children=[obj("Music", comp("AudioSource", loop=True)),
                  obj("ButtonClick", comp("AudioSource")),
                  obj("LevelCompleteFail", comp("AudioSource"))])


def box(name, pos, size, *components, children=None, color=BOX, **fields):
    """A panel's dark box over the backdrop, as the first flow's dialogs."""
    return ui(name, CENTRE, pos, size, image(color), *components, children=children, **fields)


def stars(name, pos, size, spacing, **fields):
    """Three stars in a row, as the first flow's level icons wear them."""
    return ui(name, CENTRE, pos, (2 * spacing + size, size), **fields, children=[
        obj("Star%d" % i, prect(CENTRE, ((i - 2) * spacing, 0), (size, size)), image(sprite="star"))
        for i in (1, 2, 3)])


def loading_band(name, gauge_components, tip, shade=0.2, **fields):
    """The first flow's loading screen: the scene behind is its picture (under
    a shade of that alpha, which also keeps the pointer off what lies under
    it), a band along the bottom holds "Loading...", a bar whose Fill carries
    gauge_components (its filler) and a tip."""
    fill = obj("Fill", prect(FULL, (0, 0), (-8, -8)),
               image([1, 0.75, 0.2, 1], filled=True, fillMethod=0, fillAmount=0), *gauge_components)
    return ui(name, FULL, (0, 0), (0, 0), image([0.02, 0.05, 0.1, shade]), **fields, children=[
        ui("Band", ([0, 0], [1, 0]), (0, 120), (0, 240), image([0, 0, 0, 0.55])),
        ui("Title", BOTTOM, (0, 170), (600, 70), text("Loading...", 48, color=WHITE, alignment=1)),
        ui("Bar", BOTTOM, (0, 110), (700, 34), image([0.1, 0.1, 0.12, 0.85]), children=[fill]),
        ui("Tip", BOTTOM, (0, 60), (900, 40), text(tip, 24, color=WHITE, alignment=1)),
    ])


def beach_backdrop():
    """The beach the first flow's menus stand on: sand, sea, palms, a hut."""
    return [
        prop("Beach", "beach", scale=[60, 1, 60], castShadows=False),
        prop("Sea", "water", position=[0, -0.05, 40], scale=[120, 1, 40], castShadows=False),
        prop("Plinth", "cylinder", position=[0, 0.05, 0], scale=[2.2, 0.05, 2.2], color=[0.45, 0.4, 0.35, 1]),
        prop("Palm1", "palm", position=[-7, 0, 10]),
        prop("Palm2", "palm", position=[8, 0, 9]),
        prop("Hut", "hut", position=[-9, 0, 13], rotation=[0, 30, 0], color=[0.8, 0.6, 0.4, 1]),
        prop("Umbrella", "umbrella", position=[4.5, 0, 4]),
        prop("Ball", "ball", comp("Rotator", rotationsPerMinute=20), position=[-3, 0.3, 2]),
    ]
