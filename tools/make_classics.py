#!/usr/bin/python3
"""Draws the pictures and card thumbnails of the later classics of the collection (lilac chaser,
wagon wheels, kinetic-depth cylinder, Lorenceau diamond, induced motion, scintillating grid,
curvature blindness, reverse phi, flash-lag, spinning dancer) into assets/sprites/illusions/, with the sampling,
shading helpers and PNG writer of make_illusions.py, which calls main() after its own pictures.
Deterministic: the same files every run. Their scene layouts are tools/illusion_classics.py; the
constructions and sources are in docs/illusions.md.
"""
import math

import numpy as np

import classics_geometry as cg
import make_illusions as art
from make_illusions import BLACK, NIGHT, WHITE, frac, pick, polar, rgb

# ---------------------------------------------------------------- luminance

def linear(c):
    """sRGB 0..1 to linear light."""
    c = np.asarray(c, dtype=float)
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


def encode(v):
    """Linear light 0..1 to sRGB 0..1."""
    v = np.clip(v, 0.0, 1.0)
    return np.where(v <= 0.0031308, v * 12.92, 1.055 * v ** (1 / 2.4) - 0.055)


def luminance(c):
    """Relative luminance of an sRGB colour (0..255), as the photosafety rule measures it."""
    r, g, b = linear(np.array(c) / 255.0)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


# ---------------------------------------------------------------- wagon wheels

def wheel(spokes):
    """A wheel of `spokes` spokes (each 40 % of its period wide) between a hub and a rim, in two
    colours whose luminance differs by less than a flash (cg.WHEEL_SPOKE, cg.WHEEL_DISC)."""
    radius = cg.WHEEL_SIZE / 2 - 4

    def shade(x, y):
        r, t = polar(x, y)
        spoke = frac(spokes * t / (2 * math.pi)) < 0.4
        solid = (r < 0.16 * radius) | (r > 0.88 * radius)
        return pick(spoke | solid, cg.WHEEL_SPOKE, cg.WHEEL_DISC, art.inside_disc(x, y, radius))
    return shade


# ---------------------------------------------------------------- scintillating grid

def scintillating(x, y):
    """Grey bars on black, every SCINT_PITCH units, with white discs on the crossings (Schrauf,
    Lingelbach & Wist 1997: discs a little wider than the bars). The screen builds the grid from
    fills; this shade draws its card."""
    half = cg.SCINT_PITCH / 2
    u = np.abs(frac((x - half) / cg.SCINT_PITCH + 0.5) - 0.5) * cg.SCINT_PITCH  # to the nearest bar
    v = np.abs(frac((y - half) / cg.SCINT_PITCH + 0.5) - 0.5) * cg.SCINT_PITCH
    inside = (np.abs(x) < cg.SCINT_EXTENT) & (np.abs(y) < cg.SCINT_EXTENT)
    bar = ((u < cg.SCINT_BAR / 2) | (v < cg.SCINT_BAR / 2)) & inside
    disc = (np.hypot(u, v) < cg.SCINT_DISC / 2) & inside
    out = pick(bar, cg.SCINT_GREY, BLACK)
    return tuple(np.where(disc, 1.0, out[i]) for i in range(3)) + (1.0,)


# ---------------------------------------------------------------- curvature blindness

def curvature(x, y):
    """Takahashi's curvature blindness: identical wavy lines on mid grey, each cut into light and
    dark half-waves; in odd rows the colour changes at the peaks and troughs, in even rows at the
    middles between them (x, y in shown units from the centre)."""
    lam, amp, thick = cg.CURVE_WAVE, cg.CURVE_AMPLITUDE, cg.CURVE_THICK
    out = [np.full_like(x, cg.CURVE_GREY / 255.0) for _ in range(3)]
    for k in range(cg.CURVE_ROWS):
        y0 = (k - (cg.CURVE_ROWS - 1) / 2) * cg.CURVE_ROW_PITCH
        phase = x / lam
        centre = y0 + amp * np.sin(2 * math.pi * phase)
        slope = amp * 2 * math.pi / lam * np.cos(2 * math.pi * phase)
        on = np.abs(y - centre) < thick / 2 * np.sqrt(1 + slope ** 2)
        at_peaks = k % 2 == 0
        half = np.floor(2 * (phase - 0.25)) if at_peaks else np.floor(2 * phase)
        light = half % 2 == 0
        for i in range(3):
            out[i] = np.where(on, np.where(light, 0.93, 0.07), out[i])
    inside = (np.abs(x) < 470) & (np.abs(y) < 470)
    return tuple(out) + (inside.astype(float),)


# ---------------------------------------------------------------- reverse phi

def phi_grating(sign):
    """A vertical sine grating of period PHI_PERIOD around grey, its luminance within
    +-PHI_SWING of PHI_MEAN (linear light), so that inverting it changes no point by a flash's
    0.1; sign -1 is the inverted (negative) grating."""
    def shade(x, y):
        v = cg.PHI_MEAN + sign * cg.PHI_SWING * np.sin(2 * math.pi * x / cg.PHI_PERIOD)
        g = encode(v)
        return (g, g, g, 1.0)
    return shade


# ---------------------------------------------------------------- spinning silhouette

# A dancer on her left foot as capsules (x right, y up, z towards the viewer, in head heights / 2):
# (from, to, radius); a sphere is a capsule of zero length. She turns about her standing foot.
DANCER = [
    ((0.0, 6.3, 0.0), (0.0, 6.3, 0.0), 0.45),      # head
    ((0.0, 5.8, 0.0), (0.0, 5.5, 0.0), 0.2),       # neck
    ((0.0, 5.3, 0.0), (0.0, 4.5, 0.05), 0.55),     # chest
    ((0.0, 4.5, 0.05), (0.0, 3.8, 0.0), 0.42),     # waist
    ((-0.3, 3.6, 0.0), (0.3, 3.6, 0.0), 0.42),     # hips
    ((-0.25, 3.5, 0.0), (-0.2, 1.9, 0.05), 0.3),   # standing thigh
    ((-0.2, 1.9, 0.05), (-0.15, 0.35, 0.0), 0.22), # standing shin
    ((-0.15, 0.3, 0.0), (-0.15, 0.15, 0.45), 0.14),  # foot
    ((0.3, 3.5, 0.0), (0.7, 3.4, -1.5), 0.28),     # raised thigh, behind
    ((0.7, 3.4, -1.5), (0.85, 3.65, -2.7), 0.2),    # raised shin
    ((-0.65, 5.35, 0.0), (0.65, 5.35, 0.0), 0.25),  # shoulders
    ((-0.7, 5.4, 0.0), (-0.9, 6.4, 0.35), 0.17),   # left arm, raised
    ((-0.9, 6.4, 0.35), (-0.7, 7.4, 0.45), 0.14),
    ((0.7, 5.4, 0.0), (1.5, 5.5, 0.7), 0.17),      # right arm, forward and out
    ((1.5, 5.5, 0.7), (2.3, 5.7, 1.2), 0.14),
]


def dancer_view(angle):
    """The dancer's orthographic silhouette turned by `angle` radians about the vertical through
    her standing foot: coverage 0..1 over x, y in figure units."""
    axis = -0.15
    c, s = math.cos(angle), math.sin(angle)

    def shade(x, y):
        inside = np.zeros_like(x, dtype=bool)
        for (ax, ay, az), (bx, by, bz), r in DANCER:
            # only the turned x of each end shows: orthographic, seen from the front
            pax = axis + (ax - axis) * c + az * s
            pbx = axis + (bx - axis) * c + bz * s
            dx, dy = pbx - pax, by - ay
            length2 = dx * dx + dy * dy
            t = np.clip(((x - pax) * dx + (y - ay) * dy) / length2, 0, 1) if length2 > 0 else 0
            inside |= np.hypot(x - pax - t * dx, y - ay - t * dy) < r
        return pick(inside, cg.DANCER_FIGURE, cg.DANCER_BACK, inside.astype(float))
    return shade


def dancer_frames():
    """The views of one turn, clockwise seen from above, each picture DANCER_PIXELS with the
    figure's 8.4 units of height over its height."""
    w, h = cg.DANCER_PIXELS
    scale = 8.4 / h  # figure units per pixel
    frames = []
    for k in range(cg.DANCER_FRAMES):
        shade = dancer_view(2 * math.pi * k / cg.DANCER_FRAMES)
        frames.append(art.sample(w, h, shade, origin=(w / 2 + 0.15 / scale, 0.2 / scale), scale=scale))
    return frames


# ---------------------------------------------------------------- thumbnails

def lilac_thumb(x, y):
    """Eleven lilac spots around a cross, and the green one that seems to run round the gap."""
    out = [np.full_like(x, cg.LILAC_GREY[i] / 255.0) for i in range(3)]
    lilac = rgb(cg.LILAC_DISC)
    green = (0.55, 0.85, 0.55)
    for k in range(12):
        a = 2 * math.pi * k / 12
        r = np.hypot(x - 330 * math.cos(a), y - 330 * math.sin(a))
        w = np.exp(-0.5 * (r / 40.0) ** 2)
        col = green if k == 3 else lilac
        for i in range(3):
            out[i] = out[i] * (1 - w) + col[i] * w
    cross = ((np.abs(x) < 30) & (np.abs(y) < 5)) | ((np.abs(y) < 30) & (np.abs(x) < 5))
    return tuple(np.where(cross, 0.0, out[i]) for i in range(3)) + (1.0,)


def wagon_thumb(x, y):
    out = [np.full_like(x, NIGHT[i] / 255.0) for i in range(3)]
    for cx, cy, n in ((-250, 260, 23), (250, 260, 24), (0, -220, 25)):
        r, t = polar(x - cx, y - cy)
        wheel_on = r < 200
        spoke = (frac(n * t / (2 * math.pi)) < 0.4) | (r < 34) | (r > 176)
        # the thumbnail shows the spokes with more contrast than the screen, to read at card size
        col = np.where(spoke, 0.75, 0.3)
        for i in range(3):
            out[i] = np.where(wheel_on, col * (0.8, 0.85, 1.0)[i], out[i])
    return tuple(out) + (1.0,)


def kinetic_thumb(x, y):
    v = np.zeros_like(x)
    for phase, dy in cg.kinetic_dots():
        dx = cg.KINETIC_RADIUS * math.sin(2 * math.pi * (phase + 0.1))
        v = np.maximum(v, (np.hypot(x - dx * 1.2, y - dy * 1.2) < 12).astype(float))
    return (v, v, v * 0.9 + 0.1 * (v == 0), 1.0)


def diamond_parts(x, y, cx, cy, half, thick):
    """The four edges of a diamond centred at (cx, cy) with half-diagonal `half`."""
    u, w = np.abs(x - cx), np.abs(y - cy)
    return np.abs(u + w - half) < thick / 2 * math.sqrt(2)


def lorenceau_thumb(x, y):
    out = [np.full_like(x, NIGHT[i] / 255.0) for i in range(3)]
    edge = diamond_parts(x, y, 30, 20, 300, 26)
    occ = np.zeros_like(x, dtype=bool)
    for ox, oy in ((0, 300), (0, -300), (300, 0), (-300, 0)):
        occ |= (np.abs(x - ox) < 110) & (np.abs(y - oy) < 110)
    for i in range(3):
        out[i] = np.where(edge, rgb(cg.LORENCEAU_BAR)[i], out[i])
        out[i] = np.where(occ, rgb(cg.LORENCEAU_COVER)[i], out[i])
    return tuple(out) + (1.0,)


def induced_thumb(x, y):
    out = [np.full_like(x, NIGHT[i] / 255.0) for i in range(3)]
    fx = x - 120
    frame = ((np.abs(fx) < 330) & (np.abs(y) < 230)) & ~((np.abs(fx) < 300) & (np.abs(y) < 200))
    dot = np.hypot(x, y) < 34
    for i in range(3):
        out[i] = np.where(frame, rgb(cg.INDUCED_FRAME)[i], out[i])
        out[i] = np.where(dot, (1.0, 0.25, 0.25)[i], out[i])
    return tuple(out) + (1.0,)


def phi_thumb(x, y):
    """The two gratings, their contrast raised for the card."""
    s = np.sin(2 * math.pi * x / 160)
    band = np.abs(np.abs(y) - 200) < 150
    g = np.where(band, 0.5 + 0.35 * np.where(y > 0, s, -s), 0.08)
    dot = np.hypot(x, y) < 20
    return (np.where(dot, 1.0, g), np.where(dot, 0.3, g), np.where(dot, 0.3, g), 1.0)


def dancer_thumb(x, y):
    """A view of the dancer on her panel, nearly side-on, where the turn is most ambiguous."""
    scale = 8.4 / 860
    view = dancer_view(2 * math.pi * 5 / cg.DANCER_FRAMES)(x * scale - 0.15 + 0.4, (y + 430) * scale + 0.2)
    panel = (np.abs(x) < 340) & (np.abs(y) < 470)
    return tuple(np.where(panel, view[i], NIGHT[i] / 255.0) for i in range(3)) + (1.0,)


def flashlag_thumb(x, y):
    out = [np.full_like(x, NIGHT[i] / 255.0) for i in range(3)]
    r, t = polar(x, y)

    def along(angle, lo, hi, width):
        u = x * math.cos(angle) + y * math.sin(angle)
        w = -x * math.sin(angle) + y * math.cos(angle)
        return (np.abs(u) > lo) & (np.abs(u) < hi) & (np.abs(w) < width / 2)
    bar = along(math.radians(20), 0, 260, 28)
    flash = along(math.radians(34), 290, 460, 28)
    for i in range(3):
        out[i] = np.where(bar, 0.95, out[i])
        out[i] = np.where(flash, rgb(cg.FLASH_COLOR)[i], out[i])
    return tuple(out) + (1.0,)


# ---------------------------------------------------------------- writing

def main():
    # The lilac chaser's, the wheels' and the cylinder's colours stay below a flash (0.1 luminance).
    for a, b in ((cg.LILAC_DISC, cg.LILAC_GREY), (cg.WHEEL_SPOKE, cg.WHEEL_DISC), (cg.KINETIC_COLOR, (0x0B, 0x08, 0x20)),
                 (cg.DANCER_FIGURE, cg.DANCER_BACK)):
        assert abs(luminance(a) - luminance(b)) < 0.1, (a, b)
    assert 2 * cg.PHI_SWING < 0.1
    pictures = {
        "curvature": art.whole(cg.CURVE_SIZE, curvature, shown=960),
        "phi_pos": art.sample(cg.PHI_WIDTH, 2, phi_grating(1)),
        "phi_neg": art.sample(cg.PHI_WIDTH, 2, phi_grating(-1)),
    }
    for k, frame in enumerate(dancer_frames()):
        pictures["dancer%02d" % k] = frame
    for n in cg.WHEEL_SPOKES:
        pictures["wheel%d" % n] = art.whole(cg.WHEEL_SIZE, wheel(n))
    for name, img in pictures.items():
        art.save(name, img)
    thumbs = {
        "lilac": art.thumb_of(lilac_thumb, 960),
        "wagon": art.thumb_of(wagon_thumb, 960),
        "kinetic": art.thumb_of(kinetic_thumb, 960),
        "lorenceau": art.thumb_of(lorenceau_thumb, 960),
        "induced": art.thumb_of(induced_thumb, 960),
        "scintillating": art.thumb_of(scintillating, 960),
        "curvature": art.resize(pictures["curvature"], art.THUMB),
        "phi": art.thumb_of(phi_thumb, 960),
        "flashlag": art.thumb_of(flashlag_thumb, 960),
        "dancer": art.thumb_of(dancer_thumb, 960),
    }
    for name, img in thumbs.items():
        art.save("thumb_" + name, img)


if __name__ == "__main__":
    main()
