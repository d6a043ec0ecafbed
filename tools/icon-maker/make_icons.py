#!/usr/bin/env python3
"""Draws every skin's store icon from the catalogue itself, into the PNG its icon sprite names.

Standard library only (PNG written through zlib). For each entry of assets/Skins/SkinCatalogue it reads
the skin, its materials and, for a shooter skin, the head templates of its male outfit, then draws at
twice the size and averages down to 128 x 128 on a rounded background:
  ball    the ball in its colour with its seams in the second colour;
  pool    deck tiles with their grout round a pool of water, shallow at the edge and deep inside;
  shooter a head and shoulders in the swimwear colour, wearing the hardpoint-1 objects, seen from the
          front (each template's shapes are sampled, projected and shaded).
Then the four zones' round thumbnails (assets/Zones/<Zone>Thumbnail): sky, ground and landmarks in the
zone's own scenery colours, in a white ring.
Running it again rewrites the same files. Usage: tools/icon-maker/make_icons.py [CONTENT_DIR]
"""

import json
import math
import os
import struct
import sys
import zlib

SIZE = 128
SUPER = 2
N = SIZE * SUPER
CORNER = 28 * SUPER
LIGHT = (-0.45, 0.6, 0.66)  # towards the light: high, front left
SKIN_TONE = (0.949, 0.78, 0.647)
HAIR = (0.227, 0.141, 0.094)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


class Canvas:
    def __init__(self):
        self.rgb = [[(1.0, 1.0, 1.0)] * N for _ in range(N)]
        self.mask = [[0.0] * N for _ in range(N)]

    def fill(self, inside, color, box=(0, 0, N, N), alpha=1.0):
        """Paints every pixel centre in the box where inside(x, y) is true; color may be a function."""
        x0, y0, x1, y1 = (max(0, int(box[0])), max(0, int(box[1])), min(N, int(box[2]) + 1), min(N, int(box[3]) + 1))
        for y in range(y0, y1):
            row = self.rgb[y]
            for x in range(x0, x1):
                px, py = x + 0.5, y + 0.5
                if inside(px, py):
                    c = color(px, py) if callable(color) else color
                    row[x] = c if alpha >= 1.0 else mix(row[x], c, alpha)

    def background(self, color):
        def inside(x, y):
            dx = max(CORNER - x, 0.0, x - (N - CORNER))
            dy = max(CORNER - y, 0.0, y - (N - CORNER))
            return dx * dx + dy * dy <= CORNER * CORNER
        for y in range(N):
            for x in range(N):
                if inside(x + 0.5, y + 0.5):
                    self.mask[y][x] = 1.0
                    self.rgb[y][x] = color

    def png(self, path):
        raw = bytearray()
        for y in range(SIZE):
            raw.append(0)
            for x in range(SIZE):
                r = g = b = a = 0.0
                for sy in range(SUPER):
                    for sx in range(SUPER):
                        m = self.mask[y * SUPER + sy][x * SUPER + sx]
                        c = self.rgb[y * SUPER + sy][x * SUPER + sx]
                        r, g, b, a = r + c[0] * m, g + c[1] * m, b + c[2] * m, a + m
                k = SUPER * SUPER
                if a > 0:
                    r, g, b = r / a, g / a, b / a
                raw.extend(int(round(min(1.0, max(0.0, v)) * 255)) for v in (r, g, b, a / k))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
        header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as file:
            file.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                       chunk(b"IEND", b""))


def rgb(material):
    return tuple(material["color"][:3]), tuple(material.get("secondaryColor", material["color"])[:3])


# --- ball ---------------------------------------------------------------------------------------------

def draw_ball(canvas, color, seams):
    canvas.background(mix(color, (1.0, 1.0, 1.0), 0.8))
    c, r, w = N / 2, N * 0.36, N * 0.022
    box = (c - r, c - r, c + r, c + r)

    def ball(x, y):
        return (x - c) ** 2 + (y - c) ** 2 <= r * r

    def shade(x, y):
        d = math.hypot(x - (c - r * 0.35), y - (c - r * 0.35)) / (r * 1.6)
        return mix(mix(color, (1.0, 1.0, 1.0), 0.25), mix(color, (0.0, 0.0, 0.0), 0.25), min(1.0, d))
    canvas.fill(ball, shade, box)
    side = r * 1.75

    def seam(x, y):
        if not ball(x, y):
            return False
        if abs(x - c) < w or abs(y - c) < w:
            return True
        return any(abs(math.hypot(x - (c + s * side), y - c) - side * 0.93) < w for s in (-1, 1))
    canvas.fill(seam, seams, box)


# --- pool ---------------------------------------------------------------------------------------------

def draw_pool(canvas, grout, tiles, floor, deep, shallow):
    canvas.background(tiles)
    tile, line = N / 8, N * 0.016
    canvas.fill(lambda x, y: min(x % tile, y % tile) < line, grout)
    inset, radius = N * 0.17, N * 0.07

    def rounded(margin):
        lo, hi, rad = inset + margin, N - inset - margin, max(1.0, radius - margin)

        def inside(x, y):
            dx = max(lo + rad - x, 0.0, x - (hi - rad))
            dy = max(lo + rad - y, 0.0, y - (hi - rad))
            return dx * dx + dy * dy <= rad * rad
        return inside
    canvas.fill(rounded(-N * 0.03), (1.0, 1.0, 1.0))  # the pool's coping
    canvas.fill(rounded(0), floor)
    edge = N * 0.03

    def water(x, y):
        d = min(x - inset, y - inset, N - inset - x, N - inset - y) - edge
        return mix(shallow, deep, min(1.0, max(0.0, d / (N * 0.16))))
    canvas.fill(rounded(edge), water)
    for k, (y0, amp) in enumerate(((0.42, 0.025), (0.6, 0.02))):
        def sheen(x, y, y0=y0, amp=amp, k=k):
            wave = N * y0 + N * amp * math.sin((x / N) * math.tau * 2.0 + k)
            return abs(y - wave) < N * 0.012 and inset + N * 0.1 < x < N - inset - N * 0.1
        canvas.fill(sheen, (1.0, 1.0, 1.0), alpha=0.55)


# --- shooter ------------------------------------------------------------------------------------------

def euler(rotation):
    """The rotation of Euler degrees (x, y, z) as applied to a point: z, then x, then y."""
    x, y, z = (math.radians(v) for v in rotation)

    def apply(p):
        px, py, pz = p
        px, py = px * math.cos(z) - py * math.sin(z), px * math.sin(z) + py * math.cos(z)
        py, pz = py * math.cos(x) - pz * math.sin(x), py * math.sin(x) + pz * math.cos(x)
        px, pz = px * math.cos(y) + pz * math.sin(y), -px * math.sin(y) + pz * math.cos(y)
        return px, py, pz
    return apply


def unit_surface(shape, steps=90):
    """Points and normals on the renderer's unit shapes."""
    points = []
    if shape == "Box":
        for axis in range(3):
            for sign in (-0.5, 0.5):
                for i in range(steps):
                    for j in range(steps):
                        u, v = (i + 0.5) / steps - 0.5, (j + 0.5) / steps - 0.5
                        p = [u, v]
                        p.insert(axis, sign)
                        n = [0.0, 0.0]
                        n.insert(axis, 1.0 if sign > 0 else -1.0)
                        points.append((tuple(p), tuple(n)))
    elif shape == "Sphere":
        for i in range(steps):
            for j in range(2 * steps):
                t, f = math.pi * (i + 0.5) / steps, math.tau * j / (2 * steps)
                n = (math.sin(t) * math.cos(f), math.cos(t), math.sin(t) * math.sin(f))
                points.append((tuple(0.5 * v for v in n), n))
    elif shape in ("Cylinder", "Cone"):
        bottom, top = (0.5, 0.5) if shape == "Cylinder" else (0.5, 0.25)
        for i in range(steps):
            for j in range(2 * steps):
                h, f = (i + 0.5) / steps, math.tau * j / (2 * steps)
                r = bottom + (top - bottom) * h
                n = (math.cos(f), bottom - top, math.sin(f))
                points.append(((r * math.cos(f), h - 0.5, r * math.sin(f)), n))
        if shape == "Cylinder":
            for y in (-0.5, 0.5):
                for i in range(steps // 2):
                    for j in range(2 * steps):
                        r, f = 0.5 * (i + 0.5) / (steps // 2), math.tau * j / (2 * steps)
                        points.append(((r * math.cos(f), y, r * math.sin(f)), (0.0, 1.0 if y > 0 else -1.0, 0.0)))
    elif shape == "Torus":
        ring, tube = 0.46, 0.04
        for i in range(4 * steps):
            for j in range(steps // 3):
                u, v = math.tau * i / (4 * steps), math.tau * j / (steps // 3)
                n = (math.cos(v) * math.cos(u), math.sin(v), math.cos(v) * math.sin(u))
                points.append(((ring * math.cos(u) + tube * n[0], tube * n[1], ring * math.sin(u) + tube * n[2]), n))
    return points


def parts_of(template):
    """(shape, colour, position, rotation, scale) of each renderer in a template, root frame."""
    found = []

    def walk(entry, parent):
        transform = entry.get("transform", {})
        position = transform.get("position", [0, 0, 0])
        rotation = transform.get("rotation", [0, 0, 0])
        scale = transform.get("scale", [1, 1, 1])
        frame = parent + [(position, rotation, scale)]
        for component in entry.get("components", []):
            if component["type"] == "eng.MeshRenderer":
                fields = component.get("fields", {})
                found.append((fields.get("shape", "Box"), fields["material"], frame))
        for child in entry.get("children", []):
            walk(child, frame)
    walk(template["root"], [])
    return found


def draw_shooter(canvas, swim, heads, materials):
    canvas.background(mix(swim, (1.0, 1.0, 1.0), 0.78))
    scale, cx, cy = N * 0.7, N / 2, N * 0.43
    body = [("Sphere", SKIN_TONE, [([0, -0.5, 0], [0, 0, 0], [0.8, 0.46, 0.42])]),  # shoulders
            ("Sphere", swim, [([0, -0.74, 0.01], [0, 0, 0], [0.78, 0.5, 0.42])]),  # swimwear
            ("Cylinder", SKIN_TONE, [([0, -0.22, 0], [0, 0, 0], [0.14, 0.14, 0.14])]),  # neck
            ("Sphere", HAIR, [([0, 0.05, -0.035], [0, 0, 0], [0.39, 0.34, 0.38])]),
            ("Sphere", SKIN_TONE, [([0, 0, 0], [0, 0, 0], [0.4, 0.4, 0.4])])]
    for shape, material, frame in heads:
        body.append((shape, materials(material), frame))
    splats = []
    for shape, color, frame in body:
        for point, normal in unit_surface(shape):
            p, n = point, normal
            for position, rotation, size in reversed(frame):
                turn = euler(rotation)
                p = turn(tuple(a * s for a, s in zip(p, size)))
                p = tuple(a + b for a, b in zip(p, position))
                n = turn(tuple(a / s if s else 0.0 for a, s in zip(n, size)))
            length = math.sqrt(sum(v * v for v in n)) or 1.0
            light = max(0.0, sum(a * b for a, b in zip(n, LIGHT)) / length)
            splats.append((p[2], cx + p[0] * scale, cy - p[1] * scale, mix(color, (0, 0, 0), 0.35 * (1.0 - light))))
    splats.sort(key=lambda s: s[0])
    for _, x, y, color in splats:
        for yy in (int(y) - 1, int(y), int(y) + 1):
            if 0 <= yy < N:
                row = canvas.rgb[yy]
                for xx in (int(x) - 1, int(x), int(x) + 1):
                    if 0 <= xx < N:
                        row[xx] = color


# --- zones --------------------------------------------------------------------------------------------

def draw_zone(canvas, zone, color):
    """A round badge: a deep sky (a wall indoors) over the zone's ground and landmarks, in a white ring."""
    c, r = N / 2, N * 0.48
    ring = N * 0.045

    def disc(x, y):
        return (x - c) ** 2 + (y - c) ** 2 <= r * r
    for y in range(N):
        for x in range(N):
            if disc(x + 0.5, y + 0.5):
                canvas.mask[y][x] = 1.0
    top, horizon = ((0.18, 0.42, 0.85), (0.5, 0.76, 0.98)) if zone != "Indoor" else (
        mix(color("Indoor/Wall"), (0.2, 0.16, 0.38), 0.8), mix(color("Indoor/Wall"), (0.3, 0.24, 0.5), 0.45))
    canvas.fill(lambda x, y: True, lambda x, y: mix(top, horizon, y / N))
    ground = N * 0.7
    if zone == "City":
        towers = [(0.12, 0.30, 0.42, "City/TowerSteel"), (0.30, 0.50, 0.28, "City/TowerBlue"),
                  (0.50, 0.66, 0.36, "City/TowerPale"), (0.66, 0.90, 0.46, "City/TowerNavy")]
        for x0, x1, height, material in towers:
            shade = color(material)
            canvas.fill(lambda x, y: True, shade, (x0 * N, height * N, x1 * N, ground))
            window = mix(shade, (1, 1, 1), 0.55)
            canvas.fill(lambda x, y: (x - x0 * N) % (N * 0.06) < N * 0.03 and (y - height * N) % (N * 0.07) > N * 0.035,
                        window, ((x0 + 0.025) * N, (height + 0.03) * N, (x1 - 0.025) * N, ground - N * 0.03))
        canvas.fill(lambda x, y: True, color("City/Sidewalk"), (0, ground, N, N))
        canvas.fill(lambda x, y: True, color("City/Asphalt"), (0, ground + N * 0.08, N, N))
    elif zone == "Beach":
        canvas.fill(lambda x, y: (x - N * 0.7) ** 2 + (y - N * 0.3) ** 2 <= (N * 0.1) ** 2, (1.0, 0.86, 0.3))
        canvas.fill(lambda x, y: True, color("Beach/Sea"), (0, N * 0.6, N, N))
        canvas.fill(lambda x, y: y > N * 0.74 + N * 0.02 * math.sin(x / N * 9), color("Beach/Sand"), (0, N * 0.7, N, N))
        canvas.fill(lambda x, y: abs(x - (N * 0.3 + (ground - y) * 0.25)) < N * 0.025, color("Beach/PalmTrunk"),
                    (0, N * 0.34, N, N * 0.8))
        for dx in (-1, 1):
            canvas.fill(lambda x, y: ((x - N * (0.36 + dx * 0.1)) / 0.12) ** 2 + ((y - N * 0.34) / 0.04) ** 2 <= (N) ** 2 * 1.0,
                        color("Beach/PalmLeaves"))
    elif zone == "Forest":
        canvas.fill(lambda x, y: True, color("Forest/Grass"), (0, ground, N, N))
        trees = [(0.28, 0.30, "Forest/LeavesDark"), (0.52, 0.20, "Forest/LeavesMid"), (0.74, 0.34, "Forest/LeavesLight")]
        for cx, peak, material in trees:
            canvas.fill(lambda x, y: True, color("Forest/Trunk"), ((cx - 0.025) * N, ground - N * 0.1, (cx + 0.025) * N, ground))
            canvas.fill(lambda x, y: abs(x - cx * N) <= (y - peak * N) * 0.45, color(material),
                        ((cx - 0.2) * N, peak * N, (cx + 0.2) * N, ground - N * 0.08))
    else:
        canvas.fill(lambda x, y: True, color("Indoor/Floor"), (0, ground, N, N))
        banners = [(0.24, "Indoor/BannerRed"), (0.42, "Indoor/BannerYellow"), (0.6, "Indoor/BannerGreen"),
                   (0.78, "Indoor/BannerPurple")]
        canvas.fill(lambda x, y: True, color("Indoor/Beam"), (0, N * 0.18, N, N * 0.22))
        for cx, material in banners:
            canvas.fill(lambda x, y: abs(x - cx * N) < N * 0.06 and y - N * 0.22 < N * 0.3 - abs(x - cx * N) * 0.8,
                        color(material), ((cx - 0.06) * N, N * 0.22, (cx + 0.06) * N, N * 0.55))
    canvas.fill(lambda x, y: (x - c) ** 2 + (y - c) ** 2 >= (r - ring) ** 2, (1.0, 1.0, 1.0))


# --- the catalogue ------------------------------------------------------------------------------------

def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")

    def asset(name):
        with open(os.path.join(root, "assets", name + ".asset.json"), encoding="utf-8") as file:
            return json.load(file)

    def template(name):
        with open(os.path.join(root, "templates", name + ".template.json"), encoding="utf-8") as file:
            return json.load(file)

    def resource(path):
        """A stored prefab path as its resource name: after "Resources/", without the extension."""
        return path[path.rindex("Resources") + 10:].rsplit(".", 1)[0]

    made = 0
    for name in asset("Skins/SkinCatalogue")["fields"]["record"]:
        skin = asset(name)
        kind = skin["type"].rsplit(".", 1)[1]
        fields = skin["fields"]
        canvas = Canvas()
        if kind == "BallSkinData":
            draw_ball(canvas, *rgb(asset(fields["material"])["fields"]))
        elif kind == "PoolSkinData":
            grout = rgb(asset(fields["gridMaterial"])["fields"])[0]
            tiles = rgb(asset(fields["tileMaterial"])["fields"])[0]
            floor = rgb(asset(fields["poolFloorMaterial"])["fields"])[0]
            deep, shallow = rgb(asset(fields["waterMaterial"])["fields"])
            draw_pool(canvas, grout, tiles, floor, deep, shallow)
        else:
            outfit = fields["male"]
            swim = rgb(asset(outfit["principalMaterial"])["fields"])[0]
            hardpoints = outfit["attachmentHardpoints"]
            heads = [part for path in (hardpoints[1]["objectPrefabPaths"] if len(hardpoints) > 1 else [])
                     for part in parts_of(template(resource(path)))]
            draw_shooter(canvas, swim, heads, lambda material: rgb(asset(material)["fields"])[0])
        image = asset(fields["icon"])["fields"]["image"]
        canvas.png(os.path.join(root, image))
        made += 1
    for zone in ("City", "Beach", "Forest", "Indoor"):
        canvas = Canvas()
        draw_zone(canvas, zone, lambda material: rgb(asset("Zones/" + material)["fields"])[0])
        canvas.png(os.path.join(root, asset(f"Zones/{zone}Thumbnail")["fields"]["image"]))
        made += 1
    print(f"{made} icons")


if __name__ == "__main__":
    main()
