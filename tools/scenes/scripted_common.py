"""What the scripted flow's scenes (scripted_menu, selection_menu,
scripted_levels) share: the character list, the sound manager, colours and
the interface pieces they are laid out with (every RectTransform there
carries a centred pivot)."""
from collections import namedtuple

from .build import CENTRE, FULL, button, comp, image, obj, rect, text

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

WHITE = [1, 1, 1, 1]
GOLD = [1.0, 0.82, 0.25, 1]
GREEN = [0.2, 0.6, 0.25, 1]
ORANGE = [0.9, 0.45, 0.1, 1]
GREY = [0.35, 0.35, 0.38, 1]
SHADE = [0.05, 0.07, 0.1, 0.88]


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


def readout(name, anchors, pos, size, caption, caption_font, amount_font, **fields):
    """A dark box with a caption on the left and an amount (text "0") on the right."""
    inset = lambda kid, *comps: obj(kid, rect(FULL, (0, 0), (-24, 0), pivot=[0.5, 0.5]), *comps)
    return ui(name, anchors, pos, size, image([0, 0, 0, 0.6]), **fields, children=[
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
