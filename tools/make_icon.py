#!/usr/bin/env python3
"""Draws the desktop icon (desktop/app.illusions.Illusions.png, 256 x 256): the app's spiral mark
on a rounded night-blue tile, the shape desktop launchers expect.

    python3 tools/make_icon.py

The output is checked in and installed under share/icons/hicolor/256x256/apps/. Standard library
only; the drawing helpers are the sprite generator's.
"""
import os

import make_app_sprites as art

APP_ID = "app.illusions.Illusions"
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop")
SIZE = 256


def main():
    c = art.Canvas(SIZE, SIZE)
    half = SIZE / 2
    tile = art.sd_round_rect(half, half, half - 8, half - 8, 52)
    c.fill(tile, art.NIGHT, shade=lambda x, y: 1.0 + 0.9 * (1 - y / SIZE))
    art.spiral_disc(c, half, half, half - 36)
    art.save(APP_ID, c, out=OUT)


if __name__ == "__main__":
    main()
