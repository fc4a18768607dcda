"""Sizes, periods and colours of the later classics, shared by their pictures (make_classics.py)
and the scene that shows and drives them (illusion_classics.py). Standard library only."""
import random

LILAC_DISC = (0xDB, 0x59, 0xDB)  # relative luminance 0.27
LILAC_GREY = (0x9E, 0x9E, 0x9E)  # 0.34: a disc's coming and going is no flash
LILAC_RADIUS = 330
LILAC_SPOT = 150  # the blurred spot's picture (its Gaussian sigma is a sixth of it)

WHEEL_SIZE = 320
WHEEL_SPOKES = (25, 24, 23)  # at one rate: forward, still, backward on a 60 Hz screen
WHEEL_STEP = 15.0  # degrees per 1/60 s: exactly one period of the 24-spoke wheel
WHEEL_DISC = (0x46, 0x50, 0x7A)
WHEEL_SPOKE = (0x64, 0x6E, 0x96)  # 0.08 above the disc: a passing spoke is no flash

KINETIC_COLUMNS = 48  # dots of one phase on the cylinder form a column
KINETIC_PER_COLUMN = 4
KINETIC_RADIUS = 300
KINETIC_HEIGHT = 720
KINETIC_DOT = 18
KINETIC_COLOR = (0x52, 0x50, 0x8A)  # 0.09 above the panel behind: a passing dot is no flash


def kinetic_dots():
    """The cylinder's dots as (phase 0..1 round the cylinder, height) pairs, seeded: every run the same."""
    rng = random.Random(7)
    return [(k / KINETIC_COLUMNS, rng.uniform(-KINETIC_HEIGHT / 2, KINETIC_HEIGHT / 2))
            for k in range(KINETIC_COLUMNS) for _ in range(KINETIC_PER_COLUMN)]

LORENCEAU_HALF = 170  # half-diagonal of each diamond
LORENCEAU_BAR = (0xFF, 0xD0, 0x5C)
LORENCEAU_COVER = (0x6C, 0x4C, 0xF1)
LORENCEAU_ORBIT = 30  # radius of the diamonds' circular path

INDUCED_FRAME = (0xC9, 0xC2, 0xF0)
INDUCED_SWING = 150

SCINT_PITCH = 80
SCINT_BAR = 12
SCINT_DISC = 20
SCINT_GREY = (0x80, 0x80, 0x80)
SCINT_EXTENT = 460

CURVE_SIZE = 640  # drawn at 640 px, shown at 960 units
CURVE_WAVE = 120
CURVE_AMPLITUDE = 22
CURVE_THICK = 12
CURVE_ROWS = 8
CURVE_ROW_PITCH = 110
CURVE_GREY = 0x80

PHI_PERIOD = 128
PHI_STEP = 16  # an eighth of a period a step
PHI_WINDOW = 800
PHI_WIDTH = PHI_WINDOW + PHI_PERIOD  # a strip one period wider than its window
PHI_MEAN = 0.25  # linear light
PHI_SWING = 0.045  # inverting changes a point by at most 0.09

FLASH_COLOR = (0xFF, 0xB8, 0x4C)
FLASH_STEPS = 40  # a turn of the bar is this many steps; the flash shows for one

DANCER_FRAMES = 36  # views a turn
DANCER_STEP = 0.05  # seconds a view at speed 1: a turn in 1.8 s
DANCER_PIXELS = (128, 168)  # drawn small: a silhouette's edge is soft anyway
DANCER_SHOWN = (640, 840)
DANCER_BACK = (0x56, 0x52, 0x76)  # 0.09 above the black figure: a passing limb is no flash
DANCER_FIGURE = (0x00, 0x00, 0x00)
