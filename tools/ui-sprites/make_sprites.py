#!/usr/bin/env python3
"""Draws the widgets' sprites into content/ui/ and writes their sprite assets into content/assets/UI/.

Standard library only (PNG written through zlib). Every shape is drawn from its signed distance, so its
edge is anti-aliased over one pixel; the soft shadow is the same rounded rectangle with its edge spread
like a blur. White-based sprites take their colour from the image that shows them; their see-through
pixels stay white so filtering does not darken the edges. A sprite with a border is drawn nine-sliced:
one reference unit per image pixel, so the corners keep the radius drawn here at any size.
Running it again rewrites the same files. Usage: tools/ui-sprites/make_sprites.py [CONTENT_DIR]
"""

import json
import math
import os
import struct
import sys
import zlib


def rounded_box(px, py, w, h, r):
    """Signed distance from a w x h rectangle with corner radius r, centred at the origin."""
    qx = abs(px) - (w / 2 - r)
    qy = abs(py) - (h / 2 - r)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def segment(px, py, ax, ay, bx, by):
    """Distance from the segment a-b."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def coverage(distance):
    return max(0.0, min(1.0, 0.5 - distance))


class Image:
    def __init__(self, width, height, background=(1.0, 1.0, 1.0)):
        self.width, self.height = width, height
        self.pixels = [[(background[0], background[1], background[2], 0.0)] * width for _ in range(height)]

    def paint(self, shade):
        """shade(x, y) -> (r, g, b, a) or None, with x, y from the centre (y up); drawn over what is there."""
        for row in range(self.height):
            y = self.height / 2 - row - 0.5
            line = self.pixels[row]
            for col in range(self.width):
                c = shade(col + 0.5 - self.width / 2, y)
                if c is None or c[3] <= 0.0:
                    continue
                r, g, b, a = line[col]
                out = c[3] + a * (1.0 - c[3])
                if a <= 0.0:
                    line[col] = c
                    continue
                mixed = tuple((c[i] * c[3] + line[col][i] * a * (1.0 - c[3])) / out for i in range(3))
                line[col] = (mixed[0], mixed[1], mixed[2], out)

    def save(self, path):
        raw = bytearray()
        for line in self.pixels:
            raw.append(0)
            for c in line:
                raw.extend(int(round(min(1.0, max(0.0, v)) * 255)) for v in c)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                      + chunk(b"IEND", b""))


def hex_color(text):
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def rounded(size, radius, top_light=1.0, bottom_light=1.0):
    """A white rounded rectangle filling the image, lighter at the top when the two lights differ."""
    w, h = size
    image = Image(w, h)

    def shade(x, y):
        a = coverage(rounded_box(x, y, w, h, radius))
        if a <= 0.0:
            return None
        light = bottom_light + (top_light - bottom_light) * (y / h + 0.5)
        return (light, light, light, a)
    image.paint(shade)
    return image


def shadow(size, radius, spread, hollow):
    """A rounded rectangle inset by `spread`, its edge spread over about `spread` pixels like a blur.
    The middle `hollow` pixels across are left empty: that part lies under the card, and a sliced sprite
    with an empty middle draws only its frame, which saves filling most of the card twice."""
    w, h = size
    sigma = spread / 2.5

    def shade(x, y):
        if abs(x) < hollow / 2 and abs(y) < hollow / 2:
            return None
        d = rounded_box(x, y, w - 2 * spread, h - 2 * spread, radius)
        a = 0.5 * math.erfc(d / (sigma * math.sqrt(2.0)))
        return (1.0, 1.0, 1.0, a) if a > 1.0 / 512 else None
    image = Image(w, h)
    image.paint(shade)
    return image


def circle(diameter):
    image = Image(diameter, diameter)
    image.paint(lambda x, y: (1.0, 1.0, 1.0, coverage(math.hypot(x, y) - diameter / 2)))
    return image


def touch(diameter):
    """A fingertip's mark for the tutorial: a dot inside a fainter ring."""
    image = Image(diameter, diameter)
    r = diameter / 2 - 2

    def shade(x, y):
        d = math.hypot(x, y)
        dot = coverage(d - r * 0.42)
        ring = 0.6 * coverage(abs(d - r * 0.82) - r * 0.09)
        return (1.0, 1.0, 1.0, max(dot, ring))
    image.paint(shade)
    return image


def strokes(size, lines, width):
    """White strokes with round ends along the given segments (coordinates from the centre)."""
    image = Image(size, size)

    def shade(x, y):
        d = min(segment(x, y, *line) for line in lines) - width / 2
        return (1.0, 1.0, 1.0, coverage(d))
    image.paint(shade)
    return image


def star(size, points=5, inner=0.45):
    image = Image(size, size)
    outer = size / 2 - 2
    corners = []
    for i in range(points * 2):
        angle = math.pi / 2 + i * math.pi / points
        radius = outer if i % 2 == 0 else outer * inner
        corners.append((radius * math.cos(angle), radius * math.sin(angle)))
    edges = list(zip(corners, corners[1:] + corners[:1]))

    def shade(x, y):
        d = min(segment(x, y, ax, ay, bx, by) for (ax, ay), (bx, by) in edges)
        crossings = sum(1 for (ax, ay), (bx, by) in edges
                        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay))
        signed = -d if crossings % 2 else d
        return (1.0, 1.0, 1.0, coverage(signed))
    image.paint(shade)
    return image


def gear(size, teeth=8):
    """A cog: a ring of square teeth round a disc with a hole; tooth sides measured along the arc."""
    image = Image(size, size)
    outer = size / 2 - 2
    body, hole = outer * 0.74, outer * 0.34
    sector = 2 * math.pi / teeth

    def shade(x, y):
        d = math.hypot(x, y)
        local = (math.atan2(y, x) % sector) - sector / 2
        tooth = max((abs(local) - sector * 0.26) * d, d - outer)
        shape = max(min(d - body, tooth), hole - d)
        return (1.0, 1.0, 1.0, coverage(shape))
    image.paint(shade)
    return image


def coin(diameter, face, rim):
    """A gold disc: a darker rim, a face lit from the top left, an embossed inner ring."""
    image = Image(diameter, diameter, rim)
    r = diameter / 2
    light = (-0.5, 0.6)

    def shade(x, y):
        d = math.hypot(x, y)
        a = coverage(d - r)
        if a <= 0.0:
            return None
        if d > r * 0.84:
            return rim + (a,)
        # The face: brighter towards the light; a thin raised ring near its edge.
        t = (x * light[0] + y * light[1]) / r
        c = tuple(min(1.0, v * (1.0 + 0.18 * t)) for v in face)
        ring = abs(d - r * 0.66)
        if ring < r * 0.05:
            edge = 1.0 + 0.25 * (1 if y * light[1] + x * light[0] > 0 else -1)
            c = tuple(min(1.0, v * edge) for v in c)
        inner = coverage(d - r * 0.84)
        return tuple(c[i] * inner + rim[i] * (1 - inner) for i in range(3)) + (a,)
    image.paint(shade)
    return image


# name -> (image, border as left, bottom, right, top)
def sprites():
    face, rim = hex_color("#FFC93C"), hex_color("#E39B00")
    return {
        # Cards: corner radius 36.
        "Panel": (rounded((96, 96), 36), (40, 40, 40, 40)),
        # Buttons: a little lighter at the top; tinted by the button's colours.
        "Button": (rounded((96, 96), 32, 1.0, 0.86), (36, 36, 36, 36)),
        # Bars and primary buttons: round ends at any height up to 160.
        "Pill": (rounded((164, 164), 80), (81, 81, 81, 81)),
        "Circle": (circle(128), (0, 0, 0, 0)),
        # Under a card: radius 36 plus 24 of blur on every side; the middle between the borders is empty.
        "Shadow": (shadow((160, 160), 36, 24, 16), (72, 72, 72, 72)),
        "Coin": (coin(128, face, rim), (0, 0, 0, 0)),
        "Tick": (strokes(96, [(-28, 2, -8, -20), (-8, -20, 30, 24)], 16), (0, 0, 0, 0)),
        "Cross": (strokes(96, [(-26, -26, 26, 26), (-26, 26, 26, -26)], 16), (0, 0, 0, 0)),
        "Star": (star(128), (0, 0, 0, 0)),
        "Gear": (gear(128), (0, 0, 0, 0)),
        "Touch": (touch(128), (0, 0, 0, 0)),
    }


def main():
    content = os.path.normpath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content"))
    for name, (image, border) in sprites().items():
        image.save(os.path.join(content, "ui", name + ".png"))
        fields = {"image": "ui/" + name + ".png"}
        if any(border):
            fields["border"] = dict(zip(("left", "bottom", "right", "top"), border))
        asset = os.path.join(content, "assets", "UI", name + ".asset.json")
        os.makedirs(os.path.dirname(asset), exist_ok=True)
        with open(asset, "w") as out:
            json.dump({"type": "eng.Sprite", "fields": fields}, out)
            out.write("\n")
        print(asset)


if __name__ == "__main__":
    main()
