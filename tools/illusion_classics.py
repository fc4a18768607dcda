"""Scene layouts of the later classics (lilac chaser, wagon wheels, kinetic-depth cylinder,
Lorenceau diamond, induced motion, scintillating grid, curvature blindness, reverse phi,
flash-lag, spinning dancer), by generator name, for
illusion_scene.LAYOUTS. Each gets the entry's picture fields and returns the illusion's parts
(drawn in order); the drivers are the entry's. Sizes and colours come from classics_geometry.py,
which the pictures (make_classics.py) share.
"""
import math

import classics_geometry as cg
import illusion_scene as scene
from illusion_scene import STAGE, bar, image, obj, picture, rect


def colour(c):
    return "#%02X%02X%02X" % c


def lilac_layout(p):
    """Blurred lilac spots on grey around the centre, one place of twelve left empty; the ring
    steps round so the gap moves on."""
    spots = []
    for k in range(1, 12):
        a = 2 * math.pi * k / 12
        spots.append(picture("Spot%d" % k, "illusions/blur", (cg.LILAC_SPOT, cg.LILAC_SPOT),
                             (cg.LILAC_RADIUS * math.cos(a), cg.LILAC_RADIUS * math.sin(a)),
                             color=colour(cg.LILAC_DISC)))
    return [obj("Grey", [rect((960, 960), (0, STAGE)), image(None, colour(cg.LILAC_GREY))]),
            obj("Ring", [rect((960, 960), (0, STAGE))], spots)]


def wagon_layout(p):
    """Three wheels in a row, of 25, 24 and 23 spokes; the drivers turn them all at one rate."""
    return [picture("Wheel%d" % n, "illusions/wheel%d" % n, (cg.WHEEL_SIZE, cg.WHEEL_SIZE),
                    ((k - 1) * 350, STAGE)) for k, n in enumerate(cg.WHEEL_SPOKES)]


def kinetic_layout(p):
    """Dots on a transparent cylinder seen from the side: the dots of one phase form a column, and
    the drivers swing each column sideways as a sine of the turn, so that together they are the
    cylinder's orthographic view."""
    columns = {}
    for phase, y in cg.kinetic_dots():
        columns.setdefault(phase, []).append(y)
    # A plain panel behind: the dots are dim (below a flash) and the screen's backdrop is textured.
    parts = [obj("Panel", [rect((2 * cg.KINETIC_RADIUS + 160, cg.KINETIC_HEIGHT + 120), (0, STAGE)),
                           image(None, scene.FRAME)])]
    for k, phase in enumerate(sorted(columns)):
        dots = [obj("D%d" % j, [rect((cg.KINETIC_DOT, cg.KINETIC_DOT), (0, round(y, 1))), image("dot", colour(cg.KINETIC_COLOR))])
                for j, y in enumerate(columns[phase])]
        parts.append(obj("Col%d" % k, [rect((cg.KINETIC_DOT, cg.KINETIC_HEIGHT), (0, STAGE))], dots))
    return parts


def diamond(name, y, cover):
    """A diamond's four edges in an orbit (an x swing holding a y swing), and four squares that hide
    its corners, in `cover` colour, on a panel of the screen's frame colour."""
    h = cg.LORENCEAU_HALF
    side = h * math.sqrt(2)
    edges = []
    for k, (sx, sy) in enumerate(((1, 1), (-1, 1), (-1, -1), (1, -1))):
        edges.append(obj("Edge%d" % k, [rect((side, 16), (sx * h / 2, sy * h / 2)),
                                         image(None, colour(cg.LORENCEAU_BAR))], rotation=-45 * sx * sy))
    covers = [obj("%sCover%d" % (name, k), [rect((110, 110), (cx, y + cy)), image(None, cover)])
              for k, (cx, cy) in enumerate(((0, h), (-h, 0), (0, -h), (h, 0)))]
    orbit = obj(name + "X", [rect((2 * h, 2 * h), (0, y))], [obj(name, [rect((2 * h, 2 * h))], edges)])
    return [obj(name + "Panel", [rect((1000, 540), (0, y)), image(None, scene.FRAME)]), orbit] + covers


def lorenceau_layout(p):
    """Two diamonds circling in step: the upper one's corners behind visible squares, the lower
    one's behind squares of the panel's own colour (invisible)."""
    return diamond("Upper", STAGE + 285, colour(cg.LORENCEAU_COVER)) + diamond("Lower", STAGE - 285, scene.FRAME)


def induced_layout(p):
    """A rectangular outline (four fills, so each slides at sub-pixel positions) around the still
    dot of the fixation mark."""
    w, h, t = 600, 400, 16
    c = colour(cg.INDUCED_FRAME)
    sides = [obj("Top", [rect((w, t), (0, (h - t) / 2)), image(None, c)]),
             obj("Bottom", [rect((w, t), (0, -(h - t) / 2)), image(None, c)]),
             obj("Left", [rect((t, h), (-(w - t) / 2, 0)), image(None, c)]),
             obj("Right", [rect((t, h), ((w - t) / 2, 0)), image(None, c)])]
    return [obj("Frame", [rect((w, h), (0, STAGE))], sides)]


def scintillating_layout(p):
    """Grey bars on black with white discs on their crossings, each an axis-aligned fill or dot, so
    that every bar stays straight and sharp (a picture drawn as turned quarters would jog)."""
    pitch, extent = cg.SCINT_PITCH, cg.SCINT_EXTENT
    lines = [pitch / 2 + pitch * k for k in range(int((extent - pitch / 2) // pitch) + 1)]
    lines = sorted([-v for v in lines] + lines)
    grey = colour(cg.SCINT_GREY)
    parts = [obj("Black", [rect((2 * extent + 40, 2 * extent + 40), (0, STAGE)), image(None, "#000000")])]
    parts += [obj("Row%d" % k, [rect((2 * extent, cg.SCINT_BAR), (0, STAGE + v)), image(None, grey)])
              for k, v in enumerate(lines)]
    parts += [obj("Column%d" % k, [rect((cg.SCINT_BAR, 2 * extent), (v, STAGE)), image(None, grey)])
              for k, v in enumerate(lines)]
    parts += [obj("Disc%d_%d" % (i, j), [rect((cg.SCINT_DISC, cg.SCINT_DISC), (u, STAGE + v)), image("dot", "#FFFFFF")])
              for i, v in enumerate(lines) for j, u in enumerate(lines)]
    return parts


def curvature_layout(p):
    """The curvature-blindness picture, drawn at a fraction of its shown 960 units."""
    return [picture("Picture", "illusions/curvature", (960, 960))]


def phi_layout(p):
    """Two low-contrast gratings one period wider than their window; the lower one carries its
    negative, which its driver shows on every other step. Bars hide the strips' ends."""
    h, gap = 280, 60
    x0 = -(cg.PHI_WIDTH - cg.PHI_WINDOW) / 2 + 8  # covers the window through the seven steps of a cycle
    size = (cg.PHI_WIDTH, h)
    upper = obj("Upper", [rect(size, (x0, STAGE + (h + gap) / 2))], [picture("Pos", "illusions/phi_pos", size, (0, 0))])
    lower = obj("Lower", [rect(size, (x0, STAGE - (h + gap) / 2))],
                [picture("Pos", "illusions/phi_pos", size, (0, 0)),
                 picture("Neg", "illusions/phi_neg", size, (0, 0), active=False)])
    side = 200
    return [scene.frame("Frame", (cg.PHI_WINDOW + 80, 2 * h + gap + 80)), upper, lower,
            bar("Left", (side, 2 * h + gap + 40), (-cg.PHI_WINDOW / 2 - side / 2, STAGE)),
            bar("Right", (side, 2 * h + gap + 40), (cg.PHI_WINDOW / 2 + side / 2, STAGE))]


def flashlag_layout(p):
    """A bar turning about the centre, and two segments in line with its ends that one driver
    shows for one step of each turn, placed where the bar is at the middle of that step."""
    turn_seconds = 12 * p["turnSpeedK"]  # the bar's turn at speed 1 (GRotation: 30 degrees per speedK s)
    step = turn_seconds / cg.FLASH_STEPS
    angle = -360 * (step / 2) / turn_seconds  # clockwise: where the bar is half a step after its start
    segments = [obj("Out%d" % k, [rect((170, 24), (s * 385, 0)), image(None, colour(cg.FLASH_COLOR))])
                for k, s in enumerate((1, -1))]
    return [obj("Bar", [rect((560, 24), (0, STAGE)), image(None, "#F4F1FF")]),
            obj("Flash", [rect((960, 24), (0, STAGE))], segments, rotation=round(angle, 3), active=False)]


def dancer_layout(p):
    """The dancer's views of one turn on a plain panel, all but the first hidden: its driver shows
    them one at a time."""
    views = [picture("F%02d" % k, "illusions/dancer%02d" % k, cg.DANCER_SHOWN, (0, 0), active=None if k == 0 else False)
             for k in range(cg.DANCER_FRAMES)]
    return [obj("Panel", [rect((cg.DANCER_SHOWN[0] + 80, cg.DANCER_SHOWN[1] + 60), (0, STAGE)),
                          image(None, colour(cg.DANCER_BACK))]),
            obj("Dancer", [rect(cg.DANCER_SHOWN, (0, STAGE))], views)]


LAYOUTS = {
    "lilac": lilac_layout, "wagon": wagon_layout, "kinetic": kinetic_layout, "lorenceau": lorenceau_layout,
    "induced": induced_layout, "scintillating": scintillating_layout,
    "curvature": curvature_layout, "dancer": dancer_layout, "phi": phi_layout, "flashlag": flashlag_layout,
}
