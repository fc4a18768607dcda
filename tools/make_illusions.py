#!/usr/bin/python3
"""Draws the illusion collection's pictures and card thumbnails into assets/sprites/illusions/,
then makes the collection's scene objects, cards, locks, tour visits, docs and tests' list from its
source, assets/illusions/collection.json (tools/illusion_collection.py).

Procedural and deterministic: every picture is a function of the pixel position, sampled on a
4 x 4 grid per pixel for anti-aliased edges, so the files can be regenerated at any time:
    /usr/bin/python3 tools/make_illusions.py               # pictures, then the generated files
    tools/illusion_collection.py                           # the generated files alone
The outputs are checked in; the run time never calls this tool. Needs numpy (Debian python3-numpy,
installed by scripts/setup); PNG writing is the standard library's, as in make_app_sprites.py.

Texture memory is kept small (every texture is held twice at run time, once by the app and once by
the renderer):
- Pictures with four-fold rotational symmetry are drawn as one quarter (the upper-right quadrant of a
  disc, its centre near the quarter's lower-left corner); the scene shows it four times, turned by
  0, 90, 180 and 270 degrees.
- Gratings that are constant along one axis are a strip one or two pixels thick that the scene
  stretches.
- Pictures the scene scales up are drawn at a fraction of their shown size where their edges are
  soft anyway.
See docs/illusions.md for the construction of each picture and the motion the scene gives it.
"""
import math
import os
import struct
import sys
import zlib

import numpy as np

import illusion_geometry as geo

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites", "illusions")
SS = 4  # samples per pixel along each axis

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
NIGHT = (0x14, 0x0F, 0x2D)
VIOLET = (0x6C, 0x4C, 0xF1)


# ---------------------------------------------------------------- sampling and output

def sample(w, h, shade, origin=(0.0, 0.0), scale=1.0):
    """Renders `shade(x, y) -> (r, g, b, a)` (arrays 0..1) over a w x h picture. x grows to the right
    and y upwards, in pixels of the picture times `scale`, measured from `origin` (a point in pixels
    from the picture's lower-left corner). Returns straight-alpha RGBA floats, row 0 at the top."""
    offs = (np.arange(SS) + 0.5) / SS
    xs = (np.arange(w)[:, None] + offs[None, :]).reshape(-1)
    ys = (np.arange(h)[:, None] + offs[None, :]).reshape(-1)
    acc = np.zeros((h, w, 4))
    # One row of samples at a time keeps memory flat for large pictures.
    for sy in range(SS):
        y = (ys.reshape(h, SS)[:, sy] - origin[1]) * scale
        for sx in range(SS):
            x = (xs.reshape(w, SS)[:, sx] - origin[0]) * scale
            X, Y = np.meshgrid(x, y)
            r, g, b, a = shade(X, Y)
            a = np.broadcast_to(a, X.shape)
            acc[..., 0] += r * a
            acc[..., 1] += g * a
            acc[..., 2] += b * a
            acc[..., 3] += a
    out = np.zeros_like(acc)
    alpha = acc[..., 3] / (SS * SS)
    covered = acc[..., 3] > 0
    for i in range(3):
        out[..., i][covered] = acc[..., i][covered] / acc[..., 3][covered]
    out[..., 3] = alpha
    return out[::-1]  # y up -> PNG rows top first


def png_bytes(rgba):
    h, w, _ = rgba.shape
    data = np.clip(np.round(rgba * 255), 0, 255).astype(np.uint8)
    raw = b"".join(b"\x00" + data[y].tobytes() for y in range(h))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def save(name, rgba):
    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, name + ".png")
    with open(path, "wb") as f:
        f.write(png_bytes(rgba))
    h, w, _ = rgba.shape
    print("wrote", os.path.relpath(path), "%dx%d" % (w, h))


# ---------------------------------------------------------------- shading helpers

def rgb(c):
    return tuple(v / 255.0 for v in c)


def pick(mask, c1, c0, alpha=1.0):
    """Colour c1 where mask holds, c0 elsewhere (all opaque unless alpha says otherwise)."""
    a, b = rgb(c1), rgb(c0)
    return tuple(np.where(mask, a[i], b[i]) for i in range(3)) + (alpha,)


def frac(v):
    return v - np.floor(v)


def polar(x, y):
    return np.hypot(x, y), np.arctan2(y, x)


def inside_disc(x, y, radius):
    return (np.hypot(x, y) <= radius).astype(float)


def soft_disc(x, y, radius, edge=24.0):
    """Coverage of a disc whose rim fades over `edge` pixels: a turning picture's sharp rim would
    shimmer where its pixel steps pass."""
    return np.clip((radius - np.hypot(x, y)) / edge, 0.0, 1.0)




def quarter(size, shade):
    """The upper-right quadrant of a disc picture whose centre lies QUARTER_MARGIN pixels inside the
    quarter's lower-left corner. The margin strips, which the neighbouring quarters cover too, keep
    only their opaque pixels: a translucent pixel drawn twice (at a soft rim) would show as a tick."""
    m = geo.QUARTER_MARGIN
    img = sample(size + m, size + m, shade, origin=(m, m))
    margin = np.zeros(img.shape[:2], dtype=bool)
    margin[-m:, :] = True  # the bottom rows (y < 0)
    margin[:, :m] = True  # the left columns (x < 0)
    img[..., 3] = np.where(margin & (img[..., 3] < 1), 0.0, img[..., 3])
    return img


def whole(size, shade, shown=None):
    """A square picture centred on the origin; `shown` is the size the shade is designed for (the
    picture is drawn at `size` pixels and shown at `shown` canvas units)."""
    shown = shown or size
    return sample(size, size, shade, origin=(size / 2, size / 2), scale=shown / size)


# ---------------------------------------------------------------- the pictures



def spiral(x, y):
    """Four-armed Archimedean spiral: black where frac(4 theta / 2 pi - r / 160) < 1/2."""
    r, t = polar(x, y)
    black = frac(4 * t / (2 * math.pi) - r / 160.0) < 0.5
    return pick(black, BLACK, WHITE, soft_disc(x, y, geo.Q))


def vortex(x, y):
    """Eight-armed logarithmic spiral (arms cross each ring of radius ratio e^0.5 once): turning it
    looks like an endless zoom, because a turn maps the spiral onto itself scaled."""
    r, t = polar(x, y)
    u = np.log(np.maximum(r, 1e-3)) / 0.5
    black = frac(8 * t / (2 * math.pi) + u) < 0.5
    return pick(black, NIGHT, VIOLET_LIGHT, soft_disc(x, y, geo.Q))


VIOLET_LIGHT = (0xD9, 0xD0, 0xFF)



def tunnel_pattern(r, t):
    inner = geo.TUNNEL_SIZE / 2 / geo.TUNNEL_BAND
    u = np.log(np.maximum(r, 1e-3) / inner) / math.log(geo.TUNNEL_BAND) * geo.TUNNEL_RINGS
    return (frac(u) < 0.5) ^ (frac(16 * t / (2 * math.pi)) < 0.5)


def tunnel_whole(x, y):
    """The whole tunnel, every band at once (for the thumbnail)."""
    r, t = polar(x, y)
    return pick(tunnel_pattern(r, t) | (r < 8), NIGHT, VIOLET_LIGHT)


def tunnel_band(x, y):
    """One band of a checkered tunnel: log-spaced rings crossed by 16 sectors. Eight bands scaled by
    TUNNEL_BAND from each other make a seamless tunnel, so a band grown from 0.01 to 120 and
    wrapped back is never seen to jump."""
    r, t = polar(x, y)
    outer = geo.TUNNEL_SIZE / 2
    inner = outer / geo.TUNNEL_BAND
    a = ((r >= inner) & (r <= outer)).astype(float)
    return pick(tunnel_pattern(r, t), NIGHT, VIOLET_LIGHT, a)




def waterfall(x, y):
    """Horizontal sine grating, one period every 96 pixels (y); constant along x."""
    v = 0.5 + 0.5 * np.sin(2 * math.pi * y / geo.WATERFALL_PERIOD)
    c0, c1 = np.array(rgb((0x10, 0x30, 0x60))), np.array(rgb((0xE8, 0xF4, 0xFF)))
    return tuple(c0[i] + (c1[i] - c0[i]) * v for i in range(3)) + (1.0,)


SNAKE_COLORS = [BLACK, (0x24, 0x4C, 0xC8), WHITE, (0xF0, 0xD2, 0x30)]  # black, dark, white, light
SNAKE_WIDTHS = [0.14, 0.36, 0.14, 0.36]  # shares of one period along the ring


def snake_disc(x, y):
    """A rotating-snakes disc: rings of segments whose luminance steps black, dark (about 20 %), white,
    light (about 60 %) along the ring; the disc seems to turn from black towards dark."""
    r, t = polar(x, y)
    radius = geo.SNAKE_SIZE / 2
    ring = np.floor(np.log(np.maximum(r, 1.0) / radius) / math.log(0.7))  # 0 at the rim, inwards
    counts = 24 - 4 * np.clip(ring, 0, 4)
    phase = frac(counts * t / (2 * math.pi) + 0.5 * ring)
    edges = np.cumsum([0] + SNAKE_WIDTHS)
    out = [np.zeros_like(x) for _ in range(3)]
    for k, c in enumerate(SNAKE_COLORS):
        m = (phase >= edges[k]) & (phase < edges[k + 1])
        for i in range(3):
            out[i] = np.where(m, c[i] / 255.0, out[i])
    hub = r < radius * 0.7 ** 5
    out = [np.where(hub, 0.0, out[i]) for i in range(3)]
    return tuple(out) + (inside_disc(x, y, radius),)


FRASER_RADII = [60 * 1.32 ** k for k in range(8)]  # the circles the cords are drawn on


def fraser(x, y):
    """Fraser spiral: concentric circles drawn as a twisted cord (black and white segments tilted
    about 20 degrees to the tangent) over a checker of one logarithmic spiral family crossed by
    rings, whose cells lean the same way as the cords' segments."""
    r, t = polar(x, y)
    u = np.log(np.maximum(r, 1e-3)) / 0.35
    # A checker of one twist: spiral arms crossed by rings, so every cell leans the way the cords do.
    arms = frac(8 * t / (2 * math.pi) + u) < 0.5
    rings = frac(u) < 0.5
    green, blue = (0x4F, 0xB0, 0x8A), (0x2F, 0x7E, 0xB8)
    base = pick(arms ^ rings, green, blue)
    out = [np.array(base[i], dtype=float) * np.ones_like(x) for i in range(3)]
    for rc in FRASER_RADII:
        w = 0.07 * rc
        band = np.abs(r - rc) < w / 2
        n = max(4, int(round(2 * math.pi * rc / (2.2 * w) / 4)) * 4)
        tilt = 2.75 * w * n / (2 * math.pi * rc)
        cord = frac(n * t / (2 * math.pi) + tilt * (r - rc) / w) < 0.5
        for i in range(3):
            out[i] = np.where(band, np.where(cord, 1.0, 0.0), out[i])
    return tuple(out) + (inside_disc(x, y, geo.Q),)


def enigma(x, y):
    """Enigma: 192 alternating black and white rays with three violet-blue annuli on top and a
    small disc at the centre, where the rays would be finer than a pixel."""
    r, t = polar(x, y)
    ray = frac(96 * t / (2 * math.pi)) < 0.5
    base = pick(ray, BLACK, WHITE)
    ring = (np.abs(r - 150) < 22) | (np.abs(r - 280) < 22) | (np.abs(r - 410) < 22) | (r < 40)
    ring_col = rgb((0x5B, 0x3F, 0xE0))
    out = tuple(np.where(ring, ring_col[i], base[i]) for i in range(3))
    return out + (inside_disc(x, y, geo.Q),)


def pinna(x, y):
    """Pinna-Brelstaff rings on grey: squares outlined by two adjacent black sides and two adjacent
    white sides; the inner ring's squares are tilted and shaded the opposite way to the outer's."""
    return pinna_rings(x, y, tilted=True)


def pinna_rings(x, y, tilted):
    """The Pinna rings; untilted, the truth behind them: the same squares square to their ring,
    every outline black, so nothing but their positions is left to see."""
    r, t = polar(x, y)
    out = [np.full_like(x, 0.55) for _ in range(3)]
    for radius, count, side, tilt in ((250, 32, 30.0, -1), (400, 48, 34.0, 1)):
        step = 2 * math.pi / count
        k = np.round(t / step)
        cx, cy = radius * np.cos(k * step), radius * np.sin(k * step)
        ang = k * step + math.pi / 4 + (tilt * math.radians(12) if tilted else 0)
        dx, dy = x - cx, y - cy
        u = dx * np.cos(ang) + dy * np.sin(ang)
        v = -dx * np.sin(ang) + dy * np.cos(ang)
        half, line = side / 2, 4.0
        outer = (np.abs(u) < half) & (np.abs(v) < half)
        innerbox = (np.abs(u) < half - line) & (np.abs(v) < half - line)
        edge = outer & ~innerbox
        # Which pair of adjacent sides is dark: those facing +u and +v for one ring, -u and -v for the other.
        dark = (tilt * u > np.abs(v)) | (tilt * v > np.abs(u)) if tilted else np.ones_like(edge)
        for i in range(3):
            out[i] = np.where(edge, np.where(dark, 0.0, 1.0), out[i])
    return tuple(out) + (inside_disc(x, y, geo.Q),)


def fraser_truth(x, y):
    """The Fraser spiral's truth: its circles traced in red on a clear ground, laid over it."""
    r, _ = polar(x, y)
    red = rgb((0xFF, 0x3B, 0x3B))
    near = np.min(np.stack([np.abs(r - rc) for rc in FRASER_RADII]), axis=0)
    alpha = np.clip(4.0 - near, 0.0, 1.0) * (r < geo.Q)
    return red + (alpha,)


def ouchi(x, y):
    """Ouchi: a checkerboard of bricks four times wider than tall, and a central disc of the same
    bricks turned by 90 degrees (x, y in shown units from the centre)."""
    bw, bh = 48.0, 12.0
    bg = (np.floor(x / bw) + np.floor(y / bh)) % 2 == 0
    disc = (np.floor(x / bh) + np.floor(y / bw)) % 2 == 0
    inside = np.hypot(x, y) < 200
    return pick(np.where(inside, disc, bg), BLACK, WHITE)




def barber(x, y):
    """45-degree stripes red, white, blue, white (x, y in canvas units from the lower-left)."""
    p = frac((x + y) / geo.BARBER_TILE)
    colours = [(0xE5, 0x2B, 0x3A), WHITE, (0x27, 0x46, 0xC4), WHITE]
    out = [np.zeros_like(x) for _ in range(3)]
    for k, c in enumerate(colours):
        m = (p >= k / 4) & (p < (k + 1) / 4)
        for i in range(3):
            out[i] = np.where(m, c[i] / 255.0, out[i])
    return tuple(out) + (1.0,)


def vertical_stripes(period):
    def shade(x, y):
        return pick(frac(x / period) < 0.5, BLACK, WHITE)
    return shade


def lattice(x, y):
    """Motion-induced blindness: blue crosses every 80 units on black, in a disc. The blue is dark
    enough that a cross passing a point changes its luminance by less than a flash."""
    cx = x - 80 * np.round(x / 80)
    cy = y - 80 * np.round(y / 80)
    arm, thick = 16, 3.5
    cross = ((np.abs(cx) < arm) & (np.abs(cy) < thick)) | ((np.abs(cy) < arm) & (np.abs(cx) < thick))
    return pick(cross, (0x10, 0x20, 0xFF), BLACK, soft_disc(x, y, geo.Q))






def rocks(x, y):
    """Still cobbles for the waterfall's aftereffect test: a jittered grid of stones (the nearest of
    one random point per 40-unit cell), each a grey-brown of its own, darker towards its rim."""
    cell = 40.0
    rng = np.random.default_rng(1834)
    cols, rows = int(geo.ROCKS_SIZE[0] / cell) + 3, int(geo.ROCKS_SIZE[1] / cell) + 3
    px = (np.arange(cols)[:, None] - 1 + rng.uniform(0.15, 0.85, (cols, rows))) * cell
    py = (np.arange(rows)[None, :] - 1 + rng.uniform(0.15, 0.85, (cols, rows))) * cell
    tone = rng.uniform(0.55, 1.0, (cols, rows))
    ci, cj = np.floor(x / cell).astype(int) + 1, np.floor(y / cell).astype(int) + 1
    best = np.full(x.shape, np.inf)
    second = np.full(x.shape, np.inf)
    shade = np.zeros(x.shape)
    for di in (-1, 0, 1):
        for dj in (-1, 0, 1):
            i, j = np.clip(ci + di, 0, cols - 1), np.clip(cj + dj, 0, rows - 1)
            d = np.hypot(x - px[i, j], y - py[i, j])
            nearer = d < best
            second = np.where(nearer, best, np.minimum(second, d))
            shade = np.where(nearer, tone[i, j], shade)
            best = np.where(nearer, d, best)
    rim = np.clip((second - best) / 8.0, 0.0, 1.0)  # the dark seams between stones
    v = shade * (0.35 + 0.65 * rim)
    base = np.array(rgb((0x8C, 0x7A, 0x66)))
    return tuple(base[i] * v for i in range(3)) + (1.0,)


MOIRE_LAYER = 480  # pixels of the ring layers, shown at 960 units (the sinusoid is smooth at 16 px a period)
MOIRE_INNER = geo.Q - geo.MOIRE_SHIFT  # the circling layer's radius: it stays on the paper


def ring_layer(radius):
    """Dark sinusoidal rings every MOIRE_PERIOD units on transparent, fading out over 24 units
    inside `radius`: one whole layer, so no two copies overlap into a dark seam."""
    def shade(x, y):
        dark = 0.5 + 0.5 * np.cos(2 * math.pi * np.hypot(x, y) / geo.MOIRE_PERIOD)
        return (np.zeros_like(x),) * 3 + (dark * soft_disc(x, y, radius),)
    return shade


def blink_shade(x, y):
    """A dark disc laid over a fixation dot to dim it in the off phase of its blink."""
    return (np.zeros_like(x),) * 3 + (0.8 * inside_disc(x, y, 31),)


def clear(x, y):
    return (np.zeros_like(x),) * 4


def disc(size):
    def shade(x, y):
        return (np.ones_like(x),) * 3 + (inside_disc(x, y, size / 2),)
    return shade


def blurred_disc(size):
    """A white disc with a Gaussian edge, for Troxler fading (blurred edges fade fastest)."""
    def shade(x, y):
        r = np.hypot(x, y)
        sigma = size / 6.0
        return (np.ones_like(x),) * 3 + (np.exp(-0.5 * (r / sigma) ** 2) * (r < size / 2),)
    return shade


# ---------------------------------------------------------------- thumbnails

THUMB = 320


def from_quarter(q):
    """Assembles a whole disc picture from its upper-right quarter (four-fold symmetry)."""
    q = q[:-geo.QUARTER_MARGIN, geo.QUARTER_MARGIN:]
    top = np.concatenate([np.rot90(q, 1), q], axis=1)
    return np.concatenate([top, np.rot90(top, 2)], axis=0)


def over(dst, src, x0, y0):
    """Composites `src` over `dst` with src's top-left at (x0, y0) (row, column order, clipped)."""
    h, w, _ = src.shape
    H, W, _ = dst.shape
    xa, ya, xb, yb = max(0, x0), max(0, y0), min(W, x0 + w), min(H, y0 + h)
    if xa >= xb or ya >= yb:
        return
    s = src[ya - y0:yb - y0, xa - x0:xb - x0]
    d = dst[ya:yb, xa:xb]
    sa = s[..., 3:4]
    oa = sa + d[..., 3:4] * (1 - sa)
    rgb_ = np.where(oa > 0, (s[..., :3] * sa + d[..., :3] * d[..., 3:4] * (1 - sa)) / np.maximum(oa, 1e-9), 0)
    dst[ya:yb, xa:xb, :3] = rgb_
    dst[ya:yb, xa:xb, 3:4] = oa


def resize(img, size):
    """Box-filtered downscale of a square picture to size x size (size divides nothing in general:
    each output pixel averages the premultiplied input pixels it covers)."""
    n = img.shape[0]
    edges = np.linspace(0, n, size + 1)
    pre = img.copy()
    pre[..., :3] *= pre[..., 3:4]
    csum = np.cumsum(np.cumsum(np.pad(pre, ((1, 0), (1, 0), (0, 0))), axis=0), axis=1)

    def area(i0, i1, j0, j1):
        return csum[i1, j1] - csum[i0, j1] - csum[i1, j0] + csum[i0, j0]

    idx = np.round(edges).astype(int)
    out = np.zeros((size, size, 4))
    for i in range(size):
        for j in range(size):
            a, b, c, d = idx[i], max(idx[i + 1], idx[i] + 1), idx[j], max(idx[j + 1], idx[j] + 1)
            out[i, j] = area(a, b, c, d) / ((b - a) * (d - c))
    res = out.copy()
    res[..., :3] = np.where(out[..., 3:4] > 0, out[..., :3] / np.maximum(out[..., 3:4], 1e-9), 0)
    return res


def thumb_of(shade, shown):
    """A thumbnail drawn straight from a shade at the thumbnail's resolution."""
    return sample(THUMB, THUMB, shade, origin=(THUMB / 2, THUMB / 2), scale=shown / THUMB)


def backdrop(colour):
    img = np.zeros((THUMB, THUMB, 4))
    img[..., :3] = rgb(colour)
    img[..., 3] = 1
    return img


def main():
    pictures = {
        "spiral": quarter(geo.Q, spiral),
        "vortex": quarter(geo.Q, vortex),
        "tunnel": whole(geo.TUNNEL_SIZE, tunnel_band),
        "waterfall": sample(2, geo.WATERFALL_PERIOD * geo.WATERFALL_PERIODS, waterfall),
        "snake": whole(geo.SNAKE_SIZE, snake_disc),
        "fraser": quarter(geo.Q, fraser),
        "enigma": quarter(geo.Q, enigma),
        "pinna": quarter(geo.Q, pinna),
        "pinna_truth": quarter(geo.Q, lambda x, y: pinna_rings(x, y, tilted=False)),
        "fraser_truth": quarter(geo.Q, fraser_truth),
        "ouchi": whole(geo.OUCHI_SIZE, ouchi, shown=960),
        "barber": sample(int((geo.BARBER_WINDOW[0] + 180) / 2), geo.BARBER_WINDOW[1] // 2, barber, scale=2.0),
        "feet_stripes": sample(1000, 2, vertical_stripes(60)),
        "cafe_row": sample(1200, 2, vertical_stripes(200)),
        "lattice": quarter(geo.Q, lattice),
        "rings": whole(MOIRE_LAYER, ring_layer(geo.Q), shown=960),
        "rings_inner": whole(MOIRE_LAYER, ring_layer(MOIRE_INNER), shown=960),
        "rocks": sample(geo.ROCKS_SIZE[0] // 2, geo.ROCKS_SIZE[1] // 2, rocks, scale=2.0),
        "shade": whole(64, blink_shade),
        "clear": whole(4, clear),
        "disc": whole(512, disc(512)),
        "blur": whole(128, blurred_disc(128)),
    }
    for name, img in pictures.items():
        save(name, img)

    thumbs = make_thumbs(pictures)
    for name, img in thumbs.items():
        save("thumb_" + name, img)


def make_thumbs(p):
    """Card pictures, THUMB pixels square, composed from the same shades or pictures."""
    t = {}
    for name in ("spiral", "vortex", "fraser", "enigma", "pinna", "lattice"):
        t[name] = resize(from_quarter(p[name]), THUMB)
    t["tunnel"] = thumb_of(tunnel_whole, 960)
    t["waterfall"] = thumb_of(waterfall_thumb, 960)
    img = backdrop((0x3A, 0x6B, 0x4E))
    disc_t = resize(p["snake"], THUMB // 2 - 8)
    for i in range(2):
        for j in range(2):
            d = disc_t[:, ::-1] if (i + j) % 2 else disc_t
            over(img, d, 4 + j * THUMB // 2, 4 + i * THUMB // 2)
    t["snakes"] = img
    t["ouchi"] = resize(p["ouchi"], THUMB)
    img = backdrop(NIGHT)
    pole = thumb_of(barber, 960)
    img[:, THUMB // 2 - 40:THUMB // 2 + 40] = pole[:, :80]
    t["barber"] = img
    t["feet"] = thumb_of(feet_thumb, 960)
    t["cafe"] = thumb_of(cafe_thumb, 960)
    t["breathing"] = thumb_of(breathing_thumb, 960)
    t["mib"] = thumb_of(mib_thumb, 960)
    t["cone"] = thumb_of(cone_thumb, 960)
    t["moire"] = thumb_of(moire_thumb, 960)
    t["troxler"] = thumb_of(troxler_thumb, 960)
    return t


def waterfall_thumb(x, y):
    """The falling stripes between the two columns of still rocks."""
    flow = waterfall(x, y)
    stone = rocks(np.abs(x) - geo.WATERFALL_FLOW / 2, y + 480)
    side = np.abs(x) >= geo.WATERFALL_FLOW / 2
    return tuple(np.where(side, stone[i], flow[i]) for i in range(3)) + (1.0,)


def feet_thumb(x, y):
    base = pick(frac(x / 60) < 0.5, BLACK, WHITE)
    blue = (np.abs(x + 120) < 30) & (np.abs(y - 100) < 20)
    yellow = (np.abs(x + 120) < 30) & (np.abs(y + 100) < 20)
    out = tuple(np.where(blue, 0x1A / 255, np.where(yellow, 1.0, base[i])) for i in range(2))
    out += (np.where(blue, 0x7E / 255, np.where(yellow, 0x3B / 255, base[2])),)
    return out + (1.0,)


def cafe_thumb(x, y):
    row = np.floor((y + 480) / 100)
    shift = np.where(row % 2 == 1, 50.0, 0.0)
    black = frac((x + shift) / 200) < 0.5
    mortar = frac((y + 480) / 100) < 0.06
    out = pick(black, BLACK, WHITE)
    return tuple(np.where(mortar, 0.5, out[i]) for i in range(3)) + (1.0,)




def breathing_thumb(x, y):
    c = math.cos(math.radians(20)), math.sin(math.radians(20))
    u, v = x * c[0] + y * c[1], -x * c[1] + y * c[0]
    half = geo.BREATHING_SQUARE / 2
    square = (np.abs(u) < half) & (np.abs(v) < half)
    arm, reach, outer = geo.BREATHING_ARM, geo.BREATHING_WINDOW, geo.BREATHING_ARM + 400
    occ = (np.abs(x) > arm) & (np.abs(y) > arm) & (np.abs(x) < outer) & (np.abs(y) < outer)
    occ |= (np.abs(x) <= arm) & (np.abs(y) > reach) & (np.abs(y) < outer)
    occ |= (np.abs(y) <= arm) & (np.abs(x) > reach) & (np.abs(x) < outer)
    col = pick(square, (0x3A, 0x5B, 0xF0), NIGHT)
    o = rgb((0xFF, 0xB8, 0x4C))
    return tuple(np.where(occ, o[i], col[i]) for i in range(3)) + (1.0,)


def mib_thumb(x, y):
    c = math.cos(0.3), math.sin(0.3)
    u, v = x * c[0] + y * c[1], -x * c[1] + y * c[0]
    base = lattice(u, v)
    dots = np.zeros_like(x, dtype=bool)
    for dx, dy in ((0, 240), (-210, -120), (210, -120)):
        dots |= np.hypot(x - dx, y - dy) < 22
    fix = np.hypot(x, y) < 14
    out = [np.where(base[3] > 0, base[i], 0.0) for i in range(3)]
    out = [np.where(dots, (1.0, 0.9, 0.1)[i], out[i]) for i in range(3)]
    out = [np.where(fix, (0.2, 1.0, 0.3)[i], out[i]) for i in range(3)]
    return tuple(out) + (1.0,)


CONE_COLORS = [(0x2E, 0x1D, 0x63), (0x6C, 0x4C, 0xF1)]


def cone_thumb(x, y):
    out = [np.full_like(x, NIGHT[i] / 255.0) for i in range(3)]
    for i in range(8):
        rad = 450 * (1 - i / 8)
        ex = 200 * i / 8
        m = np.hypot(x - ex, y) < rad
        col = rgb(CONE_COLORS[i % 2])
        for k in range(3):
            out[k] = np.where(m, col[k], out[k])
    return tuple(out) + (1.0,)


def moire_thumb(x, y):
    a = 0.5 + 0.5 * np.cos(2 * math.pi * np.hypot(x, y) / geo.MOIRE_PERIOD)
    rb = np.hypot(x - geo.MOIRE_SHIFT, y)
    b = (0.5 + 0.5 * np.cos(2 * math.pi * rb / geo.MOIRE_PERIOD)) * np.clip((MOIRE_INNER - rb) / 24, 0, 1)
    v = np.where(np.hypot(x, y) < 470, (1 - a) * (1 - b), 0.08)
    return (v, v, v, 1.0)



def troxler_thumb(x, y):
    out = [np.full_like(x, 0.62) for _ in range(3)]
    lilac = (0.86, 0.35, 0.86)
    for k in range(12):
        a = 2 * math.pi * k / 12
        r = np.hypot(x - 330 * math.cos(a), y - 330 * math.sin(a))
        w = np.exp(-0.5 * (r / 24.0) ** 2)
        for i in range(3):
            out[i] = out[i] * (1 - w) + lilac[i] * w
    cross = ((np.abs(x) < 24) & (np.abs(y) < 4)) | ((np.abs(y) < 24) & (np.abs(x) < 4))
    return tuple(np.where(cross, 0.0, out[i]) for i in range(3)) + (1.0,)


if __name__ == "__main__":
    main()
    import make_classics
    make_classics.main()
    import illusion_collection
    sys.exit(illusion_collection.main(sys.argv[:1]))
