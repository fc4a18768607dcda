"""Sizes and periods shared by the pictures (make_illusions.py) and the scene that shows and moves
them (illusion_scene.py), so that a slide's tile or a zoom's wrap always matches its picture.
Standard library only: the collection's check runs without numpy."""
import math

Q = 480  # radius of the quarter-drawn discs, in pixels and canvas units (a 960-unit picture)
QUARTER_MARGIN = 2  # pixels each quarter reaches past the centre lines, so the four overlap seamlessly

TUNNEL_SIZE = 768
TUNNEL_BANDS = 8
TUNNEL_RANGE = 12000  # a growing band wraps from 120 to 0.01 (the zoom driver's extremes)
TUNNEL_BAND = TUNNEL_RANGE ** (1 / TUNNEL_BANDS)  # outer / inner radius of one band
TUNNEL_RINGS = 4  # dark-light ring pairs per band

WATERFALL_PERIOD = 96
WATERFALL_PERIODS = 11  # the picture: a 960-unit window and one period to slide by
WATERFALL_FLOW = 640  # width of the falling stripes' window
ROCKS_SIZE = (160, 960)  # each column of still rocks beside the waterfall, canvas units

BREATHING_SQUARE = 500  # the turning square's side: its corners run on a circle of radius 354
BREATHING_ARM = 60  # half the width of the window's arms, the gaps between the four covers
# The arms end here: no point of the window is farther than 296 from the centre, so the corners
# never show, and 354 - 60 = 294 > 290 keeps even the two edges that meet at a corner from showing
# together when the square is turned 45 degrees.
BREATHING_WINDOW = 290

SNAKE_SIZE = 450
OUCHI_SIZE = 640  # drawn at 640 px, shown at 960 units

BARBER_WINDOW = (240, 960)  # shown window, canvas units
BARBER_PERIOD = 120  # across the stripes
BARBER_TILE = BARBER_PERIOD * math.sqrt(2)  # the same stripes again along x

MOIRE_PERIOD = 32
MOIRE_SHIFT = 48  # the circling layer's distance from the centre
