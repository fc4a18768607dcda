#!/usr/bin/env python3
"""Draws the desktop icon (desktop/app.illusions.Illusions.png, 256 x 256): the app's spiral mark
on a rounded night-blue tile, the shape desktop launchers expect; and the same at 64 x 64 as the
window's own icon (assets/icon.png, which the program sets on its window).

    python3 tools/make_icon.py

The output is checked in and installed under share/icons/hicolor/256x256/apps/. Standard library
only; the drawing helpers are the sprite generator's.
"""
import os

import make_app_sprites as art

APP_ID = "app.illusions.Illusions"
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "desktop")
SIZE = 256
WINDOW_SIZE = 64


def icon(size):
    c = art.Canvas(size, size)
    k = size / SIZE
    half = size / 2
    tile = art.sd_round_rect(half, half, half - 8 * k, half - 8 * k, 52 * k)
    c.fill(tile, art.NIGHT, shade=lambda x, y: 1.0 + 0.9 * (1 - y / size))
    art.spiral_disc(c, half, half, half - 36 * k)
    return c


def main():
    art.save(APP_ID, icon(SIZE), out=OUT)
    art.save("icon", icon(WINDOW_SIZE), out=os.path.join(ROOT, "assets"))


if __name__ == "__main__":
    main()
