#!/usr/bin/env python3
"""Synthesises the game's music loop and sound effects into content/Sounds.

Everything is made here from sine, square and noise waves (standard library
only), written as WAV and compressed with oggenc (Debian's vorbis-tools).
The music is a bright, busy loop in C major at 150 beats a minute: 36 bars,
36 * 4 * 60 / 150 = 57.6 seconds, ending where it starts so it loops
seamlessly. The random generator is seeded, so a run gives the same files.
"""

import argparse
import array
import math
import pathlib
import random
import shutil
import subprocess
import sys
import tempfile
import wave

ROOT = pathlib.Path(__file__).resolve().parent.parent
RATE = 22050
BPM = 150
BEAT = 60.0 / BPM
BARS = 36


def note_hz(n):
    """MIDI note number to frequency."""
    return 440.0 * 2 ** ((n - 69) / 12)


class Track:
    def __init__(self, seconds):
        self.samples = array.array("f", [0.0]) * int(seconds * RATE)

    def add(self, start, length, hz, volume, shape="sine", decay=6.0):
        begin = int(start * RATE)
        count = min(int(length * RATE), len(self.samples) - begin)
        phase_step = hz / RATE
        attack = max(1, int(0.005 * RATE))
        release = max(1, int(0.02 * RATE))
        for i in range(count):
            t = i / RATE
            p = (i * phase_step) % 1.0
            if shape == "square":
                v = 1.0 if p < 0.5 else -1.0
            elif shape == "triangle":
                v = 4.0 * abs(p - 0.5) - 1.0
            else:
                v = math.sin(2 * math.pi * p)
            env = math.exp(-decay * t) * min(1.0, i / attack) * min(1.0, (count - i) / release)
            self.samples[begin + i] += v * env * volume

    def noise(self, start, length, volume, decay, rng):
        begin = int(start * RATE)
        count = min(int(length * RATE), len(self.samples) - begin)
        last = 0.0
        for i in range(count):
            white = rng.uniform(-1.0, 1.0)
            high = white - last  # a crude high-pass: brighter, like a hi-hat
            last = white
            self.samples[begin + i] += high * math.exp(-decay * i / RATE) * volume

    def kick(self, start, volume):
        begin = int(start * RATE)
        count = min(int(0.18 * RATE), len(self.samples) - begin)
        phase = 0.0
        for i in range(count):
            t = i / RATE
            phase += (50.0 + 110.0 * math.exp(-30 * t)) / RATE
            self.samples[begin + i] += math.sin(2 * math.pi * phase) * math.exp(-14 * t) * volume

    def write(self, path):
        peak = max(1e-9, max(abs(v) for v in self.samples))
        gain = 0.89 / peak
        pcm = array.array("h", (int(v * gain * 32767) for v in self.samples))
        with wave.open(str(path), "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(pcm.tobytes())


# I - vi - IV - V and a lift to ii - V, as (root note, chord notes).
CHORDS = {"C": (48, [60, 64, 67]), "Am": (45, [57, 60, 64]), "F": (41, [57, 60, 65]), "G": (43, [59, 62, 67]),
          "Dm": (50, [62, 65, 69])}
PROGRESSION = ["C", "Am", "F", "G"] * 3 + ["F", "G", "Am", "G"] + ["Dm", "G", "C", "C"]
SCALE = [60, 62, 64, 65, 67, 69, 71, 72, 74, 76]


def music():
    rng = random.Random(1944)
    track = Track(BARS * 4 * BEAT)
    # A four-bar melody per section, made once and varied, so the tune repeats
    # like a chorus rather than wandering.
    motifs = []
    for _ in range(3):
        motif = []
        step = 4
        for _ in range(16):
            step = max(0, min(len(SCALE) - 1, step + rng.choice([-2, -1, -1, 0, 1, 1, 2])))
            motif.append(SCALE[step] if rng.random() > 0.15 else None)
        motifs.append(motif)
    sections = [0, 1, 0, 2, 1, 0, 2, 0, 0]  # nine four-bar sections
    for bar in range(BARS):
        chord = CHORDS[PROGRESSION[bar % len(PROGRESSION)]]
        start = bar * 4 * BEAT
        root, notes = chord
        busy = bar >= 4  # the first four bars build up
        for beat in range(4):
            t = start + beat * BEAT
            track.kick(t, 0.55)
            track.add(t, BEAT * 0.9, note_hz(root), 0.32, "triangle", 4.0)
            track.add(t + BEAT / 2, BEAT * 0.45, note_hz(root + 12), 0.2, "triangle", 6.0)
            for half in range(2):
                track.noise(t + half * BEAT / 2, 0.06, 0.12 if half else 0.07, 60.0, rng)
            if beat in (1, 3):
                track.noise(t, 0.16, 0.22, 22.0, rng)  # the snare's rattle
        for k in range(8):  # a quick arpeggio in eighths
            track.add(start + k * BEAT / 2, BEAT / 2, note_hz(notes[k % 3] + 12), 0.07, "square", 9.0)
        if busy:
            motif = motifs[sections[bar // 4]]
            for k in range(4):
                n = motif[(bar % 4) * 4 + k]
                if n is not None:
                    track.add(start + k * BEAT, BEAT * 0.95, note_hz(n + 12), 0.2, "square", 3.0)
                    track.add(start + k * BEAT, BEAT * 0.95, note_hz(n + 24), 0.06, "sine", 3.0)
    return track


def effect(parts, seconds):
    track = Track(seconds)
    for start, length, n, volume, shape, decay in parts:
        track.add(start, length, note_hz(n), volume, shape, decay)
    return track


def effects():
    rng = random.Random(7)
    refused = effect([(0.0, 0.14, 50, 0.6, "square", 8.0), (0.13, 0.22, 45, 0.6, "square", 8.0)], 0.4)
    whoosh = Track(0.3)
    whoosh.noise(0.0, 0.3, 0.5, 9.0, rng)
    for k, n in enumerate([72, 76, 79]):
        whoosh.add(0.05 + 0.05 * k, 0.12, note_hz(n), 0.12, "sine", 14.0)
    return {
        "Purchase": effect([(0.0, 0.08, 84, 0.5, "square", 12.0), (0.07, 0.25, 91, 0.5, "square", 9.0)], 0.35),
        "RefusedPurchase": refused,
        "AreaOpened": effect([(0.12 * k, 0.5, n, 0.45, "square", 4.0) for k, n in enumerate([60, 64, 67, 72])] +
                             [(0.36, 0.7, 76, 0.3, "sine", 3.0)], 1.1),
        "PopUpShown": whoosh,
        "BoostGranted": effect([(0.06 * k, 0.3, n, 0.35, "square", 8.0)
                                for k, n in enumerate([72, 76, 79, 84, 88, 91])], 0.7),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", type=pathlib.Path, default=ROOT / "content" / "Sounds")
    parser.add_argument("--quality", type=float, default=2.0, help="oggenc quality, -1 to 10")
    args = parser.parse_args()
    if shutil.which("oggenc") is None:
        print("make_sounds: needs oggenc (apt-get install vorbis-tools)", file=sys.stderr)
        return 1
    args.out.mkdir(parents=True, exist_ok=True)
    clips = {"Music": music(), **effects()}
    with tempfile.TemporaryDirectory() as tmp:
        for name, track in clips.items():
            wav = pathlib.Path(tmp) / (name + ".wav")
            track.write(wav)
            subprocess.run(["oggenc", "-Q", "-q", str(args.quality), "-o", str(args.out / (name + ".ogg")), str(wav)],
                           check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
