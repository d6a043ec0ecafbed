#!/usr/bin/env python3
"""Makes every clip the game's sound library names, from our own synthesis, into content/audio/clips.

Standard library only. The output is deterministic (seeded noise), so running it again rewrites the
same files. Usage: tools/sound-maker/make_sounds.py [CONTENT_DIR]
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def seconds(s):
    return int(s * RATE)


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def tone(n, f0, f1=None, shape="sine"):
    """A tone sweeping exponentially from f0 to f1 Hz."""
    f1 = f0 if f1 is None else f1
    out, phase = [], 0.0
    for i in range(n):
        f = f0 * (f1 / f0) ** (i / max(1, n - 1))
        phase += 2 * math.pi * f / RATE
        if shape == "square":
            out.append(1.0 if math.sin(phase) >= 0 else -1.0)
        elif shape == "saw":
            out.append(((phase / math.pi) % 2.0) - 1.0)
        else:
            out.append(math.sin(phase))
    return out


def lowpass(x, cutoff):
    a = 1.0 - math.exp(-2 * math.pi * cutoff / RATE)
    y, out = 0.0, []
    for v in x:
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [v - l for v, l in zip(x, low)]


def bandpass(x, low, high):
    return lowpass(highpass(x, low), high)


def envelope(x, attack, decay, sustain=0.0, release=0.0):
    """Attack and decay in seconds; the sustain level holds until the release at the end."""
    n = len(x)
    a, d, r = seconds(attack), seconds(decay), seconds(release)
    out = []
    for i, v in enumerate(x):
        if i < a:
            g = i / max(1, a)
        elif i < a + d:
            g = 1.0 - (1.0 - sustain) * (i - a) / max(1, d)
        else:
            g = sustain
        if r and i > n - r:
            g *= (n - i) / r
        out.append(v * g)
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def gain(x, g):
    return [v * g for v in x]


def then(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def silence(s):
    return [0.0] * seconds(s)


def loopable(x, fade=0.05):
    """Crossfades the tail into the head so the loop has no click."""
    f = seconds(fade)
    head, body, tail = x[:f], x[f:-f], x[-f:]
    joined = [t * (1 - i / f) + h * (i / f) for i, (h, t) in enumerate(zip(head, tail))]
    return joined + body


def normalise(x, peak=0.8):
    top = max(1e-9, max(abs(v) for v in x))
    return [v * peak / top for v in x]


def write(path, x):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in x))


# One function per clip; each gets its own seeded generator.
def thump(rng, f=120, length=0.18):
    body = envelope(tone(seconds(length), f, f * 0.5), 0.002, length)
    click = envelope(lowpass(noise(seconds(0.03), rng), 3000), 0.001, 0.03)
    return mix(body, gain(click, 0.5))


def whoosh(rng, length=0.25, low=400, high=2500):
    return envelope(bandpass(noise(seconds(length), rng), low, high), length * 0.4, length * 0.6)


def blip(f0, f1, length=0.08, shape="sine"):
    return envelope(tone(seconds(length), f0, f1, shape), 0.003, length)


def chord(freqs, length, shape="sine"):
    return envelope(mix(*[gain(tone(seconds(length), f, shape=shape), 1 / len(freqs)) for f in freqs]), 0.01, length)


def crowd(rng, length, brightness=1200, swell=0.0):
    base = bandpass(noise(seconds(length), rng), 250, brightness)
    wobble = [1.0 + 0.3 * math.sin(2 * math.pi * 1.7 * i / RATE) + swell * i / max(1, len(base)) for i in range(len(base))]
    return [v * w for v, w in zip(base, wobble)]


def birds(rng, length):
    out = silence(length)
    for _ in range(int(length * 4)):
        start = rng.randrange(0, len(out) - seconds(0.12))
        f = rng.uniform(2500, 4200)
        chirp = blip(f, f * rng.uniform(1.2, 1.6), 0.1)
        for i, v in enumerate(chirp):
            out[start + i] += v * 0.5
    return mix(out, gain(lowpass(noise(len(out), rng), 500), 0.05))


def waves(rng, length, period=3.0):
    base = lowpass(noise(seconds(length), rng), 900)
    return [v * (0.3 + 0.7 * (0.5 - 0.5 * math.cos(2 * math.pi * i / (period * RATE)))) for i, v in enumerate(base)]


def laugh(rng):
    out = []
    for k in range(5):
        f = 260 - 15 * k
        out += envelope(mix(tone(seconds(0.11), f, f * 0.9, "saw"), gain(noise(seconds(0.11), rng), 0.2)), 0.01, 0.1)
        out += silence(0.05)
    return lowpass(out, 2000)


def whistle(length=0.5):
    vib = tone(seconds(length), 2800)
    trill = [0.6 + 0.4 * math.sin(2 * math.pi * 30 * i / RATE) for i in range(len(vib))]
    return envelope([v * t for v, t in zip(vib, trill)], 0.01, 0.05, 0.8, 0.05)


CLIPS = {
    # The ball.
    "pass": lambda r: whoosh(r, 0.22, 500, 3000),
    "perfect_pass": lambda r: mix(chord([880, 1320], 0.3), gain(whoosh(r, 0.2), 0.5)),
    "hold": lambda r: thump(r, 180, 0.12),
    "hit_wood": lambda r: thump(r, 140, 0.2),
    "hit_concrete": lambda r: thump(r, 220, 0.12),
    "hit_plastic": lambda r: thump(r, 320, 0.1),
    "splash": lambda r: envelope(bandpass(noise(seconds(0.6), r), 300, 5000), 0.005, 0.6),
    "hoop_rim": lambda r: mix(envelope(tone(seconds(0.4), 620), 0.001, 0.4), gain(thump(r, 200, 0.1), 0.6)),
    "hoop_loop": lambda r: loopable(gain(bandpass(noise(seconds(1.0), r), 1500, 4000), 0.3)),
    "net": lambda r: envelope(bandpass(noise(seconds(0.35), r), 2000, 6000), 0.02, 0.33),
    "success": lambda r: then(blip(660, 660, 0.1), blip(880, 880, 0.1), blip(1320, 1320, 0.25)),
    "ball_blocked": lambda r: mix(thump(r, 90, 0.25), gain(whoosh(r, 0.15, 200, 1000), 0.5)),
    "blocker_laughing": laugh,
    "slide_loop": lambda r: loopable(gain(lowpass(noise(seconds(1.5), r), 1200), 0.6)),
    "backboard_break": lambda r: envelope(mix(highpass(noise(seconds(0.9), r), 2500), thump(r, 80, 0.4)), 0.001, 0.9),
    # The dunk.
    "tick_loop": lambda r: loopable(then(blip(1800, 1800, 0.02), silence(0.23)), 0.005),
    "dunk_start": lambda r: blip(300, 900, 0.3, "saw"),
    "dunk_loop": lambda r: loopable(gain(tone(seconds(1.0), 110, shape="saw"), 0.3)),
    "dunk_tap": lambda r: blip(700, 700, 0.06),
    "dunk": lambda r: mix(thump(r, 70, 0.45), gain(whoosh(r, 0.3), 0.5)),
    "dunk_end": lambda r: blip(200, 1200, 2.85, "saw"),
    "crowd_dunk_excitement": lambda r: envelope(crowd(r, 2.0, 2500, 1.0), 0.1, 0.2, 0.8, 0.6),
    # The crowd and the places.
    "crowd_applause_loop": lambda r: loopable(crowd(r, 2.0, 3500)),
    "crowd_disappointed": lambda r: mix(envelope(crowd(r, 1.5, 800), 0.1, 1.4), gain(tone(seconds(1.5), 220, 150), 0.2)),
    "crowd_success": lambda r: envelope(crowd(r, 1.8, 3000, 0.5), 0.05, 0.3, 0.7, 0.8),
    "birds_loop": lambda r: loopable(birds(r, 3.0)),
    "city_loop": lambda r: loopable(mix(lowpass(noise(seconds(3.0), r), 300), gain(tone(seconds(3.0), 60), 0.05))),
    "morning_song": lambda r: loopable(mix(birds(r, 3.0), gain(chord([523, 659, 784], 3.0), 0.15))),
    "ocean_loop": lambda r: loopable(waves(r, 3.0, 3.0)),
    "waves_loop": lambda r: loopable(highpass(waves(r, 3.0, 1.5), 400)),
    "pool_loop": lambda r: loopable(gain(bandpass(noise(seconds(2.0), r), 600, 2500), 0.3)),
    "indoor_pool_loop": lambda r: loopable(mix(gain(bandpass(noise(seconds(2.0), r), 400, 1800), 0.4), gain(tone(seconds(2.0), 100), 0.05))),
    # The shooters.
    "jump_female": lambda r: blip(500, 800, 0.15, "saw"),
    "jump_male": lambda r: blip(250, 400, 0.15, "saw"),
    "shoot": lambda r: whoosh(r, 0.3, 300, 2000),
    # Fever.
    "fever_start": lambda r: then(blip(440, 880, 0.15, "square"), blip(880, 1760, 0.2, "square")),
    "fever_end": lambda r: blip(880, 330, 0.35, "square"),
    # The interface.
    "button": lambda r: blip(1000, 800, 0.05),
    "fail": lambda r: then(blip(400, 380, 0.2, "square"), blip(300, 280, 0.35, "square")),
    "ui_fever_start": lambda r: chord([660, 990, 1320], 0.4, "square"),
    "ui_tick_achieved": lambda r: blip(1200, 1200, 0.08),
    "ui_tick_failed": lambda r: blip(300, 250, 0.12, "square"),
    "ui_keypad": lambda r: blip(1500, 1500, 0.04),
    "ui_close_window": lambda r: blip(900, 500, 0.08),
    "ui_popup": lambda r: blip(500, 900, 0.08),
    "ui_new_skin_unlocked": lambda r: then(blip(660, 660, 0.08), blip(990, 990, 0.08), chord([1320, 1980], 0.4)),
    "ui_random_selection": lambda r: blip(1100, 1100, 0.03, "square"),
    "ui_random_unlock_button": lambda r: blip(600, 1200, 0.12),
    "ui_scroll_snap": lambda r: thump(r, 600, 0.05),
    "ui_select_skin": lambda r: blip(800, 1000, 0.07),
    "ui_skin_paint": lambda r: whoosh(r, 0.35, 1500, 6000),
    "ui_zone_unlock": lambda r: chord([523, 659, 784, 1046], 0.7),
    "ui_mission_complete": lambda r: then(blip(784, 784, 0.1), chord([1046, 1318], 0.3)),
    "ui_partial_skin_fill": lambda r: blip(700, 900, 0.06),
    "ui_unlock_partial_skin": lambda r: chord([880, 1108, 1318], 0.5),
}


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    folder = os.path.join(content, "audio", "clips")
    os.makedirs(folder, exist_ok=True)
    for name, make in sorted(CLIPS.items()):
        write(os.path.join(folder, name + ".wav"), normalise(make(random.Random(name))))


if __name__ == "__main__":
    main()
