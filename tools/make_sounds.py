#!/usr/bin/env python3
"""Synthesises the app's UI sounds into assets/sound/ as 16-bit mono WAV files (44.1 kHz).

Each clip is a few bell-like notes (a sine with two soft overtones, a 4 ms attack and an exponential
decay) tuned to one pentatonic scale, so the sounds are short, pleasant together and easy to tell
apart:
  click       a bright single tick, 60 ms               (every tap)
  back        a short falling pair                      (going back, a "no")
  Back        a softer, lower single note               (switch buttons turning a setting off)
  popupOpen   a quick rising three-note arpeggio        (a panel or popup opens)
  popupClose  a falling two-note figure                 (a panel or popup closes)

The outputs are checked in; the run time never calls this tool. Standard library only:
  python3 tools/make_sounds.py
"""
import math
import os
import struct
import wave

RATE = 44100
PEAK = 0.5  # -6 dBFS: loud enough to hear, quiet enough to sit under anything else
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sound")


def note_hz(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12.0)


# Notes of C major pentatonic used below (semitones from A4).
C5, D5, E5, G5, A5, C6, E6, G6 = 3, 5, 7, 10, 12, 15, 19, 22


def bell(freq, seconds, decay, overtones=((2.0, 0.30), (3.0, 0.12)), glide=0.0):
    """One note: a sine with overtones, 4 ms attack, exponential decay over `seconds`. `glide`
    bends the pitch by that fraction over the note (negative: downwards)."""
    n = int(RATE * seconds)
    out = [0.0] * n
    for ratio, gain in ((1.0, 1.0),) + tuple(overtones):
        phase = 0.0
        for i in range(n):
            t = i / RATE
            f = freq * ratio * (1 + glide * i / n)
            phase += 2 * math.pi * f / RATE
            # Overtones fade faster, so the note mellows as it rings.
            env = math.exp(-decay * ratio * t)
            out[i] += gain * env * math.sin(phase)
    attack = int(RATE * 0.004)
    for i in range(min(attack, n)):
        out[i] *= i / attack
    release = int(RATE * 0.006)  # a last fade keeps the end click-free
    for i in range(min(release, n)):
        out[n - 1 - i] *= i / release
    return out


def sequence(notes):
    """Mixes (start_seconds, samples) pairs into one clip."""
    length = max(int(RATE * start) + len(s) for start, s in notes)
    out = [0.0] * length
    for start, s in notes:
        offset = int(RATE * start)
        for i, v in enumerate(s):
            out[offset + i] += v
    return out


def normalise(samples, peak=PEAK):
    top = max(abs(v) for v in samples) or 1.0
    return [v * peak / top for v in samples]


def write(name, samples):
    samples = normalise(samples)
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(samples), *(int(round(v * 32767)) for v in samples)))
    print("wrote", os.path.relpath(path), "%.3f s" % (len(samples) / RATE))


def main():
    os.makedirs(OUT, exist_ok=True)
    write("click", bell(note_hz(E6), 0.06, 60, overtones=((2.0, 0.25), (4.1, 0.08))))
    write("back", sequence([(0.0, bell(note_hz(A5), 0.07, 45)), (0.055, bell(note_hz(E5), 0.10, 35))]))
    write("Back", bell(note_hz(D5), 0.12, 30, overtones=((2.0, 0.15),), glide=-0.04))
    write("popupOpen", sequence([(0.0, bell(note_hz(C6), 0.09, 30)), (0.05, bell(note_hz(E6), 0.09, 30)),
                                 (0.10, bell(note_hz(G6), 0.16, 22))]))
    write("popupClose", sequence([(0.0, bell(note_hz(G5), 0.09, 32)), (0.06, bell(note_hz(C5), 0.15, 24))]))


if __name__ == "__main__":
    main()
