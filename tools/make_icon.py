#!/usr/bin/env python3
"""Draws the app's icon: the spiral mark on a rounded night-blue tile, the shape launchers expect.
Writes the desktop icon (desktop/app.illusions.Illusions.png, 256 x 256) and the web app's icons
(web/icon-192.png, web/icon-512.png, named by the site's manifest).

    python3 tools/make_icon.py

The outputs are checked in; the desktop one is installed under share/icons/hicolor/256x256/apps/.
Standard library only; the drawing helpers are the sprite generator's.
"""
import os

import make_app_sprites as art

APP_ID = "app.illusions.Illusions"
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def draw(size):
    """The icon at `size` pixels; margins and radii are those of the 256 px icon, scaled."""
    k = size / 256
    c = art.Canvas(size, size)
    half = size / 2
    tile = art.sd_round_rect(half, half, half - 8 * k, half - 8 * k, 52 * k)
    c.fill(tile, art.NIGHT, shade=lambda x, y: 1.0 + 0.9 * (1 - y / size))
    art.spiral_disc(c, half, half, half - 36 * k)
    return c


def main():
    art.save(APP_ID, draw(256), out=os.path.join(ROOT, "desktop"))
    for size in (192, 512):
        art.save("icon-%d" % size, draw(size), out=os.path.join(ROOT, "web"))


if __name__ == "__main__":
    main()
