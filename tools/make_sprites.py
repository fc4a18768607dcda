#!/usr/bin/env python3
"""Writes the demo scene's sprites into assets/sprites/ as RGBA PNG files.

Everything is drawn here from simple shapes (with 4x4 supersampling at the edges), so the pictures
carry no third-party content and can be regenerated at any time: python3 tools/make_sprites.py
"""
import json
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")


def write_png(name, width, height, pixel, settings=None):
    """pixel(x, y) -> (r, g, b, a) in 0..255, for pixel centres; rows from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # filter: none
        for x in range(width):
            rows.extend(bytes(max(0, min(255, int(round(c)))) for c in pixel(x + 0.5, y + 0.5)))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    path = os.path.join(OUT, name + ".png")
    with open(path, "wb") as f:
        f.write(png)
    if settings is not None:
        with open(os.path.join(OUT, name + ".sprite.json"), "w") as f:
            json.dump(settings, f)
            f.write("\n")
    print("wrote", os.path.relpath(path), width, "x", height)


def coverage(inside, x, y, n=4):
    """Fraction of an n x n grid of samples around the pixel centre (x, y) for which inside() holds."""
    hits = 0
    for i in range(n):
        for j in range(n):
            if inside(x - 0.5 + (i + 0.5) / n, y - 0.5 + (j + 0.5) / n):
                hits += 1
    return hits / (n * n)


def rounded_rect(w, h, r):
    def inside(x, y):
        cx = min(max(x, r), w - r)
        cy = min(max(y, r), h - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def panel():
    # A white rounded rectangle with a soft grey rim: the centre stretches, the 24 px corners keep.
    outer = rounded_rect(64, 64, 20)
    inner = lambda x, y: rounded_rect(56, 56, 16)(x - 4, y - 4)

    def px(x, y):
        a = coverage(outer, x, y)
        rim = 1 - coverage(inner, x, y)
        shade = 255 - 70 * rim
        return (shade, shade, shade, 255 * a)
    write_png("panel", 64, 64, px, {"border": [24, 24, 24, 24]})


def disc():
    def px(x, y):
        return (255, 255, 255, 255 * coverage(lambda u, v: (u - 64) ** 2 + (v - 64) ** 2 <= 62 ** 2, x, y))
    write_png("disc", 128, 128, px)


def rings():
    # Concentric rings whose phase shifts with the angle: turning, they seem to pulse.
    def px(x, y):
        def dark(u, v):
            dx, dy = u - 128, v - 128
            d = math.hypot(dx, dy)
            return math.sin(d / 7 + 3 * math.atan2(dy, dx)) > 0
        inside = coverage(lambda u, v: (u - 128) ** 2 + (v - 128) ** 2 <= 126 ** 2, x, y)
        k = coverage(dark, x, y)
        level = 255 * (1 - k) + 20 * k
        return (level, level, 40 + 0.8 * level, 255 * inside)
    write_png("rings", 256, 256, px)


def cafe_wall():
    # The cafe wall: rows of black and white tiles shifted by half a tile look tilted.
    tile, mortar = 32, 2

    def px(x, y):
        row = int(y // (tile + mortar))
        in_row = y % (tile + mortar)
        if in_row >= tile:
            return (128, 128, 128, 255)
        shift = (tile // 2) * (row % 4 in (1, 3)) * (1 if row % 4 == 1 else -1)
        col = int((x + shift) // tile)
        v = 20 if col % 2 == 0 else 235
        return (v, v, v, 255)
    write_png("cafewall", 256, 4 * (tile + mortar), px)


def check():
    def inside(x, y):
        # Two thick strokes of a tick.
        def seg(ax, ay, bx, by, r):
            vx, vy = bx - ax, by - ay
            t = max(0, min(1, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
            return (x - ax - t * vx) ** 2 + (y - ay - t * vy) ** 2 <= r * r
        return seg(12, 34, 26, 48, 6) or seg(26, 48, 52, 16, 6)

    def px(x, y):
        return (255, 255, 255, 255 * coverage(inside, x, y))
    write_png("check", 64, 64, px)


def main():
    os.makedirs(OUT, exist_ok=True)
    panel()
    disc()
    rings()
    cafe_wall()
    check()


if __name__ == "__main__":
    main()
