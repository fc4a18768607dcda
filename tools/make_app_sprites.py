#!/usr/bin/env python3
"""Draws the app's sprites (background, buttons, panels, icons, the logo) into assets/sprites/.

Every picture is computed from signed distance functions, so edges are anti-aliased without
supersampling and the files can be regenerated at any time:  python3 tools/make_app_sprites.py
The outputs are checked in; the run time never calls this tool. Standard library only.

Conventions (see docs/visual-design.md):
- Shapes that the scene tints (buttons, panels, icons, the progress track) are drawn white, so an
  Image's colour gives them their palette colour; coloured art (logo, preview, bar fill) is drawn
  in the palette itself.
- A sliced sprite gets a NAME.sprite.json beside it with its border (left, bottom, right, top).
"""
import json
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")

# The palette, shared with docs/visual-design.md and the scene's colours.
NIGHT = (0x14, 0x0F, 0x2D)
DUSK = (0x2E, 0x1D, 0x63)
VIOLET = (0x6C, 0x4C, 0xF1)
CORAL = (0xFF, 0x5D, 0x73)
AMBER = (0xFF, 0xB8, 0x4C)
TEAL = (0x2E, 0xC4, 0xB6)
INK = (0x22, 0x1A, 0x45)
WHITE = (0xFF, 0xFF, 0xFF)


# ---------------------------------------------------------------- canvas and file output

class Canvas:
    """Straight-alpha RGBA floats (0..1), row 0 at the top, as PNG stores them."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def over(self, x, y, rgb, a):
        """Composites colour `rgb` (0..255) with coverage `a` over pixel (x, y)."""
        if a <= 0:
            return
        p = self.px[y * self.w + x]
        sa = min(1.0, a)
        da = p[3]
        oa = sa + da * (1 - sa)
        if oa <= 0:
            return
        for i in range(3):
            s = rgb[i] / 255.0
            p[i] = (s * sa + p[i] * da * (1 - sa)) / oa
        p[3] = oa

    def fill(self, shape, rgb, alpha=1.0, shade=None):
        """Paints every pixel by coverage of `shape(x, y)` (a signed distance in pixels, negative
        inside). `shade(x, y)` may return a brightness factor for the colour."""
        for y in range(self.h):
            for x in range(self.w):
                d = shape(x + 0.5, y + 0.5)
                a = coverage(d) * alpha
                if a > 0:
                    c = rgb
                    if shade:
                        f = shade(x + 0.5, y + 0.5)
                        c = tuple(max(0, min(255, v * f)) for v in rgb)
                    self.over(x, y, c, a)

    def erase(self, shape):
        """Removes coverage of `shape` (cut-outs)."""
        for y in range(self.h):
            for x in range(self.w):
                a = coverage(shape(x + 0.5, y + 0.5))
                if a > 0:
                    self.px[y * self.w + x][3] *= 1 - a

    def png(self):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                p = self.px[y * self.w + x]
                raw.extend(int(round(max(0.0, min(1.0, v)) * 255)) for v in p)
        return png_bytes(self.w, self.h, bytes(raw))


def png_bytes(w, h, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def save(name, canvas, border=None, out=OUT, readable=False):
    """Writes the PNG and its settings; `readable` lets shaped buttons test the pixels."""
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, name + ".png")
    with open(path, "wb") as f:
        f.write(canvas.png())
    settings = os.path.join(out, name + ".sprite.json")
    fields = {}
    if border:
        fields["border"] = border
    if readable:
        fields["readable"] = True
    if fields:
        with open(settings, "w") as f:
            json.dump(fields, f)
            f.write("\n")
    elif os.path.exists(settings):
        os.remove(settings)
    print("wrote", os.path.relpath(path), "%dx%d" % (canvas.w, canvas.h) + (" border %s" % border if border else ""))


# ---------------------------------------------------------------- distance functions

def coverage(d):
    return max(0.0, min(1.0, 0.5 - d))


def smooth(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def sd_circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def sd_round_rect(cx, cy, hw, hh, r):
    def f(x, y):
        qx = abs(x - cx) - (hw - r)
        qy = abs(y - cy) - (hh - r)
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r
    return f


def sd_capsule(ax, ay, bx, by, r):
    def f(x, y):
        px, py = x - ax, y - ay
        dx, dy = bx - ax, by - ay
        h = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - dx * h, py - dy * h) - r
    return f


def sd_polygon(points, r=0.0):
    """Exact distance to a closed polygon, rounded by r (the polygon is shrunk by r first by the
    caller's choice of points)."""
    n = len(points)

    def f(x, y):
        d = (x - points[0][0]) ** 2 + (y - points[0][1]) ** 2
        s = 1.0
        j = n - 1
        for i in range(n):
            ex, ey = points[j][0] - points[i][0], points[j][1] - points[i][1]
            wx, wy = x - points[i][0], y - points[i][1]
            h = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            bx, by = wx - ex * h, wy - ey * h
            d = min(d, bx * bx + by * by)
            c1 = y >= points[i][1]
            c2 = y < points[j][1]
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                s = -s
            j = i
        return s * math.sqrt(d) - r
    return f


def inflate(shape, r):
    """Grows a shape by r pixels, rounding its corners."""
    return lambda x, y: shape(x, y) - r


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def mix(c0, c1, t):
    return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(3))


# ---------------------------------------------------------------- sprites

def background():
    """The app's backdrop: dusk to night from top to bottom, a violet glow behind the logo and
    faint concentric rings, the app's motif. Opaque; stretched over the whole canvas."""
    w, h = 540, 960
    c = Canvas(w, h)
    gx, gy = w * 0.5, h * 0.30
    for y in range(h):
        base = mix(DUSK, NIGHT, smooth(0.0, 1.0, y / (h - 1)))
        for x in range(w):
            r = math.hypot(x + 0.5 - gx, y + 0.5 - gy)
            glow = 0.55 * math.exp(-(r / 260.0) ** 2)
            rings = 0.5 + 0.5 * math.cos(r / 22.0 * 2 * math.pi)
            ring_fade = math.exp(-(r / 420.0) ** 2) * 0.05
            col = mix(base, VIOLET, glow * 0.6)
            col = mix(col, WHITE, rings * ring_fade)
            # Vignette keeps the edges calm and frames the content.
            vx = (x + 0.5) / w - 0.5
            vy = (y + 0.5) / h - 0.5
            v = 1 - 0.35 * smooth(0.25, 0.75, math.hypot(vx, vy * 0.9))
            p = c.px[y * w + x]
            p[0], p[1], p[2], p[3] = col[0] * v / 255, col[1] * v / 255, col[2] * v / 255, 1.0
    save("background", c)


def button():
    """A rounded button face, white with a darker lip along the bottom edge and a light rim at the
    top, drawn sliced: corners keep their radius at any size."""
    s, r, lip = 128, 44, 8
    c = Canvas(s, s)
    body = sd_round_rect(s / 2, s / 2, s / 2 - 1, s / 2 - 1, r)
    c.fill(body, (178, 178, 190))
    face = sd_round_rect(s / 2, s / 2 - lip / 2, s / 2 - 1, s / 2 - 1 - lip / 2, r)
    c.fill(face, WHITE, shade=lambda x, y: 1.0 - 0.08 * (y / s))
    save("button", c, border=[52, 56, 52, 52], readable=True)


def circle_button():
    """The face of the round icon buttons: a disc with the same lip as the wide buttons."""
    s, lip = 192, 10
    c = Canvas(s, s)
    c.fill(sd_circle(s / 2, s / 2, s / 2 - 2), (178, 178, 190))
    c.fill(sd_circle(s / 2, s / 2 - lip / 2, s / 2 - 2 - lip / 2), WHITE, shade=lambda x, y: 1.0 - 0.08 * (y / s))
    save("circle", c, readable=True)


def card():
    """Popup and card panels: a rounded rectangle with a thin light rim, tinted by the scene."""
    s, r = 160, 60
    c = Canvas(s, s)
    c.fill(sd_round_rect(s / 2, s / 2, s / 2 - 1, s / 2 - 1, r), (235, 232, 255))
    c.fill(sd_round_rect(s / 2, s / 2, s / 2 - 4, s / 2 - 4, r - 3), WHITE, shade=lambda x, y: 0.92)
    save("card", c, border=[68, 68, 68, 68])


def pill():
    """A fully rounded track (the progress bar's groove)."""
    s = 64
    c = Canvas(s, s)
    c.fill(sd_round_rect(s / 2, s / 2, s / 2 - 1, s / 2 - 1, s / 2 - 1), WHITE)
    save("pill", c, border=[31, 31, 31, 31])


def bar_fill():
    """The progress bar's fill: a pill with a coral to amber gradient, drawn filled from the left."""
    w, h = 640, 48
    c = Canvas(w, h)
    shape = sd_round_rect(w / 2, h / 2, w / 2 - 1, h / 2 - 1, h / 2 - 1)
    for y in range(h):
        for x in range(w):
            a = coverage(shape(x + 0.5, y + 0.5))
            if a > 0:
                col = mix(CORAL, AMBER, x / (w - 1))
                col = mix(col, WHITE, 0.25 * max(0.0, 1 - y / (h * 0.45)))  # soft gloss on top
                c.over(x, y, col, a)
    save("bar_fill", c)


def dot():
    """The loading indicator's dots: a soft white disc, brighter in the middle."""
    s = 64
    c = Canvas(s, s)
    c.fill(sd_circle(s / 2, s / 2, s / 2 - 2), WHITE,
           shade=lambda x, y: 1.0 - 0.1 * (math.hypot(x - s / 2, y - s / 2) / (s / 2)))
    save("dot", c)


def spiral_disc(c, cx, cy, radius):
    """The app's mark on canvas `c`: a two-colour logarithmic spiral in a disc, the classic rotating
    illusion, with a white rim (the start screen turns it slowly)."""
    arms, twist = 6, 3.2
    # The stripe pitch in pixels scales with the disc, so the mark looks alike at every size.
    scale = 248.0 / radius
    disc = sd_circle(cx, cy, radius)
    for y in range(c.h):
        for x in range(c.w):
            px, py = x + 0.5, y + 0.5
            a = coverage(disc(px, py))
            if a <= 0:
                continue
            r = max(1.0, math.hypot(px - cx, py - cy))
            theta = math.atan2(py - cy, px - cx)
            v = (theta * arms / (2 * math.pi) + twist * math.log(r * scale)) % 1.0
            grad = math.hypot(arms / (2 * math.pi), twist) / r  # |dv/dpixel|
            d = min(abs(v - 0.5), v, 1 - v)  # distance to the nearest stripe edge, in v
            edge = min(1.0, d / max(grad, 1e-6))  # in pixels
            stripe = v < 0.5
            t = 0.5 + 0.5 * min(1.0, edge)  # 0.5 exactly on an edge, 1 inside a stripe
            k = t if stripe else 1 - t
            warm = mix(CORAL, AMBER, min(1.0, r / radius))
            col = mix(INK, warm, k)
            # A glow in the centre draws the eye into the spiral.
            col = mix(col, WHITE, 0.85 * math.exp(-(r / (26.0 / scale)) ** 2))
            c.over(x, y, col, a)
    # An opaque rim a sixteenth of the radius wide over the stripes' ends: the disc's outline, round
    # at every angle. A thin one let the dark stripes run into the dark background, so the disc
    # looked lumpy, and more so as it turns.
    width = radius / 16.0
    rim = subtract(sd_circle(cx, cy, radius), sd_circle(cx, cy, radius - width))
    c.fill(rim, WHITE)


def logo():
    s = 512
    c = Canvas(s, s)
    spiral_disc(c, s / 2, s / 2, s / 2 - 8)
    save("logo", c)


def preview_rays():
    """The choose card's picture: radial rays crossed by three coloured rings (an Enigma-style
    figure whose rings seem to stream when you look at the centre)."""
    s = 512
    c = Canvas(s, s)
    cx = cy = s / 2
    radius = s / 2 - 6
    rays = 72
    disc = sd_circle(cx, cy, radius)
    rings = [(0.36, 0.07, VIOLET), (0.62, 0.06, CORAL), (0.86, 0.05, AMBER)]
    for y in range(s):
        for x in range(s):
            px, py = x + 0.5, y + 0.5
            a = coverage(disc(px, py))
            if a <= 0:
                continue
            r = max(1.0, math.hypot(px - cx, py - cy))
            theta = math.atan2(py - cy, px - cx)
            v = (theta * rays / (2 * math.pi)) % 1.0
            d = min(abs(v - 0.5), v, 1 - v) * 2 * math.pi * r / rays  # pixels to a ray edge
            k = 0.5 + 0.5 * min(1.0, d) if v < 0.5 else 0.5 - 0.5 * min(1.0, d)
            col = mix(NIGHT, WHITE, k)
            for frac, width, ring_col in rings:
                rd = abs(r - frac * radius) - width * radius / 2
                ca = coverage(rd)
                if ca > 0:
                    col = mix(col, ring_col, ca)
            c.over(x, y, col, a)
    c.fill(sd_circle(cx, cy, 16), WHITE)
    save("preview_rays", c)


def icon(name, shape, size=128):
    c = Canvas(size, size)
    c.fill(shape, WHITE)
    save("icon_" + name, c)


def icons():
    s = 128
    m = s / 2
    # Play: a rounded triangle, optically centred (shifted right of the box centre).
    icon("play", inflate(sd_polygon([(50, 38), (50, 90), (94, 64)]), 7))
    # Info: a dot over a stem.
    icon("info", union(sd_circle(m, 34, 10), sd_round_rect(m, 78, 9, 26, 6)))
    # Back: an arrow pointing left.
    icon("back", union(sd_capsule(34, m, 98, m, 8), sd_capsule(34, m, 62, 36, 8), sd_capsule(34, m, 62, 92, 8)))
    # Close: a cross.
    icon("close", union(sd_capsule(38, 38, 90, 90, 9), sd_capsule(90, 38, 38, 90, 9)))
    # More apps: four rounded tiles.
    tiles = [sd_round_rect(m + dx, m + dy, 19, 19, 7) for dx in (-24, 24) for dy in (-24, 24)]
    icon("more", union(*tiles))
    # Policy: a document with three lines cut out and a folded corner.
    page = sd_polygon([(32, 18), (78, 18), (98, 38), (98, 110), (32, 110)])
    page = inflate(page, 2)
    lines = union(sd_capsule(48, 58, 82, 58, 4), sd_capsule(48, 74, 82, 74, 4), sd_capsule(48, 90, 70, 90, 4))
    fold = sd_polygon([(76, 16), (100, 40), (76, 40)])
    icon("policy", subtract(subtract(page, lines), inflate(fold, 1)))
    # Eye: an almond with a pupil ring, for "look at this illusion".
    almond = intersect(sd_circle(m, m + 46, 74), sd_circle(m, m - 46, 74))
    icon("eye", subtract(almond, subtract(sd_circle(m, m, 24), sd_circle(m, m, 11))))
    # Lock: a body with a shackle.
    shackle = intersect(subtract(sd_circle(m, 52, 28), sd_circle(m, 52, 16)), lambda x, y: y - 60)
    posts = union(sd_round_rect(m - 22, 62, 6, 8, 2), sd_round_rect(m + 22, 62, 6, 8, 2))
    body = sd_round_rect(m, 84, 36, 28, 10)
    icon("lock", subtract(union(shackle, posts, body), sd_round_rect(m, 84, 5, 11, 4)))
    sound_icons()


def sound_icons():
    """The play screen's sound switch: a speaker with sound waves (on) and crossed out (off)."""
    m = 64
    speaker = inflate(sd_polygon([(24, 50), (44, 50), (68, 28), (68, 100), (44, 78), (24, 78)]), 4)
    arc = lambda r: intersect(subtract(sd_circle(56, m, r + 5), sd_circle(56, m, r - 5)), lambda x, y: abs(y - m) * 1.1 - (x - 56))
    icon("sound_on", union(speaker, arc(32), arc(50)))
    icon("sound_off", union(speaker, sd_capsule(82, 46, 112, 82, 7), sd_capsule(112, 46, 82, 82, 7)))


def play_icons():
    """The play screen's controls: previous and next (chevrons), slower and faster (minus and plus),
    why it works (a question mark), stop the motion (a square), share (three joined dots)."""
    m = 64
    icon("prev", union(sd_capsule(50, m, 80, 32, 10), sd_capsule(50, m, 80, 96, 10)))
    icon("next", union(sd_capsule(78, m, 48, 32, 10), sd_capsule(78, m, 48, 96, 10)))
    icon("minus", sd_capsule(32, m, 96, m, 9))
    icon("plus", union(sd_capsule(32, m, 96, m, 9), sd_capsule(m, 32, m, 96, 9)))
    lower_left = lambda x, y: max(x - m, 46 - y)  # inside: negative
    hook = subtract(subtract(sd_circle(m, 46, 30), sd_circle(m, 46, 16)), lower_left)
    question = union(hook, sd_capsule(m, 70, m, 82, 8), sd_circle(m, 104, 9))
    icon("why", question)
    icon("stop", sd_round_rect(m, m, 30, 30, 8))
    joints = union(sd_capsule(40, m, 88, 36, 5), sd_capsule(40, m, 88, 92, 5))
    icon("share", union(joints, sd_circle(40, m, 14), sd_circle(88, 36, 14), sd_circle(88, 92, 14)))


def coin():
    """The coin: an amber disc with a lighter inner ring."""
    s = 96
    c = Canvas(s, s)
    m = s / 2
    c.fill(sd_circle(m, m, m - 2), (0xE8, 0x92, 0x2A))
    c.fill(sd_circle(m, m - 2, m - 6), AMBER)
    c.fill(subtract(sd_circle(m, m - 2, m - 16), sd_circle(m, m - 2, m - 22)), (0xFF, 0xE0, 0xA0))
    save("coin", c)


def main():
    background()
    button()
    circle_button()
    card()
    pill()
    bar_fill()
    dot()
    icons()
    play_icons()
    coin()
    logo()
    preview_rays()


if __name__ == "__main__":
    main()
