#!/usr/bin/env python3
"""Writes the app's short UI sounds into assets/sound/ as 16-bit mono WAV files.

The clips are synthesised (decaying sine blips and sweeps), so they carry no third-party content
and can be regenerated at any time: python3 tools/make_sounds.py
"""
import math
import os
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sound")


def blip(freq_start, freq_end, seconds, decay, volume=0.5):
    n = int(RATE * seconds)
    phase = 0.0
    samples = []
    for i in range(n):
        t = i / n
        freq = freq_start + (freq_end - freq_start) * t
        phase += 2 * math.pi * freq / RATE
        attack = min(1.0, i / (RATE * 0.003))  # 3 ms attack keeps the start click-free
        env = attack * math.exp(-decay * t)
        samples.append(int(32767 * volume * env * math.sin(phase)))
    return samples


def write(name, samples):
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(samples), *samples))
    print("wrote", os.path.relpath(path), "%.3f s" % (len(samples) / RATE))


def main():
    os.makedirs(OUT, exist_ok=True)
    write("click", blip(1800, 1400, 0.06, 6))
    write("back", blip(900, 600, 0.09, 5))
    write("Back", blip(900, 600, 0.09, 5))
    write("popupOpen", blip(500, 1100, 0.16, 3))
    write("popupClose", blip(1100, 500, 0.16, 3))


if __name__ == "__main__":
    main()
