#!/usr/bin/env python3
"""Draws the app's icon at every size of the hicolor theme: the app's spiral mark on a rounded
night-blue tile, the shape launchers expect, into
desktop/icons/hicolor/<N>x<N>/apps/app.illusions.Illusions.png, and the web app's icons
(web/icon-192.png, web/icon-512.png, named by the site's manifest).

    python3 tools/make_icon.py

The outputs are checked in and installed under share/icons/hicolor/. Standard library only; the
drawing helpers are the sprite generator's. Each size is drawn at that size (never scaled down
from a bigger picture), so the small ones stay sharp.
"""
import os

import make_app_sprites as art

APP_ID = "app.illusions.Illusions"
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "desktop", "icons", "hicolor")
SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
WEB_SIZES = (192, 512)


def draw(size):
    # The 256-pixel design: an 8-pixel margin, corners of 52, the disc 36 inside the tile's edge.
    unit = size / 256
    c = art.Canvas(size, size)
    half = size / 2
    tile = art.sd_round_rect(half, half, half - 8 * unit, half - 8 * unit, 52 * unit)
    c.fill(tile, art.NIGHT, shade=lambda x, y: 1.0 + 0.9 * (1 - y / size))
    art.spiral_disc(c, half, half, half - 36 * unit)
    return c


def main():
    for size in SIZES:
        art.save(APP_ID, draw(size), out=os.path.join(OUT, f"{size}x{size}", "apps"))
    for size in WEB_SIZES:
        art.save(f"icon-{size}", draw(size), out=os.path.join(ROOT, "web"))


if __name__ == "__main__":
    main()
