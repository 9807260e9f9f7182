#!/usr/bin/env python3
"""Draws the game's sprite collections and writes them under content/Images/.

Each collection is a PNG sheet and a JSON index of named rectangles, the
form SpriteAtlas reads:

    Images/SpriteAtlas    area, building and upgrade-row pictures, boost
                          thumbnails and the general widget pictures
    Images/SpriteAtlas2   the nine big-upgrade pictures, in upgrade order
    Images/SpriteAtlas5   the six boost thumbnails

The art is drawn here from circles, boxes, polygons and a small block font,
so it is ours to ship. Python's standard library only; the output is
committed and CI does not run this. Run from anywhere:

    python3 tools/make_sprite_atlases.py

Sections: drawing · block font · pictures · sheets · output.
"""

import json
import math
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "content" / "Images"

CELL = 128  # pixels of one sprite
PAD = 4     # transparent pixels around each sprite on the sheet, against bleeding
SAMPLES = 3  # per axis, for anti-aliased edges

# --- drawing ----------------------------------------------------------------
#
# A picture is a list of layers (shape, colour). A shape is a function from
# a point (x, y in 0..1, y down) to True when the point is inside. Each pixel
# takes SAMPLES x SAMPLES samples and blends the layers in order.


def hexcolour(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255, int(text[2:4], 16) / 255, int(text[4:6], 16) / 255, alpha)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1, gap_from=None, gap_to=None):
    def inside(x, y):
        d = (x - cx) ** 2 + (y - cy) ** 2
        if not r0 * r0 <= d <= r1 * r1:
            return False
        if gap_from is None:
            return True
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return not gap_from <= a <= gap_to
    return inside


def box(x0, y0, x1, y1, radius=0.0):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        if radius <= 0:
            return True
        qx = min(x - x0, x1 - x) - radius
        qy = min(y - y0, y1 - y) - radius
        if qx >= 0 or qy >= 0:
            return True
        return qx * qx + qy * qy <= radius * radius
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def segment(x0, y0, x1, y1, width):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        px, py = x0 + t * dx - x, y0 + t * dy - y
        return px * px + py * py <= (width / 2) ** 2
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def render(layers, size=CELL):
    """RGBA bytes of one size x size picture, rows from the top."""
    pixels = bytearray(size * size * 4)
    step = 1.0 / (size * SAMPLES)
    n = SAMPLES * SAMPLES
    for py in range(size):
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                y = (py * SAMPLES + sy + 0.5) * step
                for sx in range(SAMPLES):
                    x = (px * SAMPLES + sx + 0.5) * step
                    cr = cg = cb = ca = 0.0
                    for shape, (lr, lg, lb, la) in layers:
                        if shape(x, y):
                            # "over" blending, premultiplied
                            cr = lr * la + cr * (1 - la)
                            cg = lg * la + cg * (1 - la)
                            cb = lb * la + cb * (1 - la)
                            ca = la + ca * (1 - la)
                    r += cr
                    g += cg
                    b += cb
                    a += ca
            i = (py * size + px) * 4
            if a > 0:
                pixels[i] = round(255 * min(1.0, r / a))
                pixels[i + 1] = round(255 * min(1.0, g / a))
                pixels[i + 2] = round(255 * min(1.0, b / a))
                pixels[i + 3] = round(255 * a / n)
    return pixels


# --- block font -------------------------------------------------------------
#
# Five by seven blocks for the few characters the pictures carry.

GLYPHS = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "$": ["00100", "01111", "10100", "01110", "00101", "11110", "00100"],
    "+": ["00000", "00100", "00100", "11111", "00100", "00100", "00000"],
    "x": ["00000", "00000", "10001", "01010", "00100", "01010", "10001"],
    "%": ["11001", "11010", "00010", "00100", "01000", "01011", "10011"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
}


def text(chars, cx, cy, height):
    """The characters centred on (cx, cy), `height` tall."""
    cell = height / 7
    width = len(chars) * 6 * cell - cell
    left = cx - width / 2
    top = cy - height / 2
    blocks = []
    for k, ch in enumerate(chars):
        for row, bits in enumerate(GLYPHS[ch]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    x = left + (k * 6 + col) * cell
                    y = top + row * cell
                    blocks.append(box(x, y, x + cell * 1.02, y + cell * 1.02))
    return union(*blocks)


# --- pictures ---------------------------------------------------------------

WHITE = (1, 1, 1, 1)
INK = hexcolour("#263238")
GOLD = hexcolour("#f2c230")
GOLD_DARK = hexcolour("#b8860b")
GREEN = hexcolour("#5bbf5f")
OLIVE = hexcolour("#5b6b35")
RED = hexcolour("#e0483e")
SKY = hexcolour("#7fb8e6")
SAND = hexcolour("#e8d3a0")
SHADOW = (0, 0, 0, 0.22)


def badge(colour):
    """A rounded tile with a soft shadow: the ground of every thumbnail."""
    return [(box(0.07, 0.09, 0.95, 0.97, 0.16), SHADOW), (box(0.05, 0.05, 0.93, 0.93, 0.16), colour)]


def coin(cx, cy, r):
    return [(circle(cx, cy, r), GOLD_DARK), (circle(cx, cy - r * 0.06, r * 0.9), GOLD),
            (text("$", cx, cy - r * 0.06, r * 1.05), GOLD_DARK)]


def person(cx, cy, s, colour):
    """A standing figure: head and shoulders."""
    return [(circle(cx, cy - 0.16 * s, 0.09 * s), colour),
            (box(cx - 0.15 * s, cy - 0.05 * s, cx + 0.15 * s, cy + 0.2 * s, 0.07 * s), colour)]


def house(x0, y0, x1, y1, wall, roof):
    peak = y0 - (x1 - x0) * 0.45
    return [(box(x0, y0, x1, y1), wall), (polygon([(x0 - 0.03, y0 + 0.01), ((x0 + x1) / 2, peak), (x1 + 0.03, y0 + 0.01)]), roof),
            (box((x0 + x1) / 2 - 0.05, y1 - 0.14, (x0 + x1) / 2 + 0.05, y1), INK)]


def block(label, colour):
    windows = [(box(0.3 + c * 0.14, 0.3 + r * 0.13, 0.38 + c * 0.14, 0.38 + r * 0.13), hexcolour("#fff3b0"))
               for r in range(3) for c in range(3)]
    return badge(colour) + [(box(0.24, 0.22, 0.76, 0.8), hexcolour("#cfd8dc"))] + windows + [
        (box(0.28, 0.68, 0.72, 0.86, 0.04), INK), (text(label, 0.5, 0.77, 0.12), WHITE)]


def villa(colour, roof):
    return badge(colour) + house(0.2, 0.45, 0.8, 0.8, hexcolour("#fafafa"), roof) + [
        (circle(0.82, 0.4, 0.09), hexcolour("#3f8f3f")), (box(0.8, 0.45, 0.84, 0.8), hexcolour("#6d4c41"))]


def area_pictures():
    p = {}
    p["Oil Station"] = badge(hexcolour("#d9a441")) + [
        (box(0.18, 0.5, 0.5, 0.82, 0.05), hexcolour("#90a4ae")), (box(0.18, 0.46, 0.5, 0.54, 0.04), hexcolour("#b0bec5")),
        (polygon([(0.6, 0.82), (0.68, 0.25), (0.76, 0.82)]), INK),
        (segment(0.55, 0.3, 0.86, 0.38, 0.05), INK), (circle(0.34, 0.34, 0.07), hexcolour("#263238", 0.8))]
    p["Fuel Pump"] = badge(hexcolour("#e57373")) + [
        (box(0.3, 0.25, 0.62, 0.82, 0.06), hexcolour("#fafafa")), (box(0.36, 0.32, 0.56, 0.48, 0.03), SKY),
        (segment(0.62, 0.45, 0.75, 0.55, 0.05), INK), (segment(0.75, 0.55, 0.75, 0.75, 0.05), INK),
        (box(0.25, 0.78, 0.67, 0.86, 0.03), INK)]
    p["Suburban Area"] = badge(hexcolour("#81c784")) + house(0.14, 0.52, 0.46, 0.8, SAND, hexcolour("#c0392b")) + \
        house(0.54, 0.46, 0.86, 0.8, hexcolour("#fafafa"), hexcolour("#8d6e63"))
    p["Villa Palmera"] = villa(hexcolour("#4fc3f7"), hexcolour("#ef6c00"))
    p["Town Hall"] = badge(hexcolour("#9575cd")) + [
        (box(0.18, 0.48, 0.82, 0.82), hexcolour("#eceff1")), (circle(0.5, 0.46, 0.16), hexcolour("#ffd54f")),
        (box(0.15, 0.44, 0.85, 0.5), hexcolour("#b0bec5"))] + [
        (box(0.24 + i * 0.12, 0.54, 0.29 + i * 0.12, 0.8), hexcolour("#b0bec5")) for i in range(5)] + [
        (segment(0.5, 0.3, 0.5, 0.16, 0.02), INK), (polygon([(0.5, 0.16), (0.62, 0.2), (0.5, 0.24)]), RED)]
    p["Block 1A"] = block("1A", hexcolour("#4db6ac"))
    p["Central Mosque"] = badge(hexcolour("#26a69a")) + [
        (box(0.22, 0.52, 0.7, 0.82), hexcolour("#fafafa")), (circle(0.46, 0.52, 0.17), hexcolour("#ffca28")),
        (box(0.74, 0.26, 0.82, 0.82), hexcolour("#fafafa")), (polygon([(0.72, 0.27), (0.78, 0.14), (0.84, 0.27)]), hexcolour("#ffca28")),
        (box(0.4, 0.64, 0.52, 0.82, 0.05), INK)]
    p["Villa Agata"] = villa(hexcolour("#f06292"), hexcolour("#6d4c41"))
    p["Block 1B"] = block("1B", hexcolour("#7986cb"))
    p["Block 3C"] = block("3C", hexcolour("#ff8a65"))
    p["Block 2C"] = block("2C", hexcolour("#a1887f"))
    p["Block 1C"] = block("1C", hexcolour("#90a4ae"))
    p["Block 3D"] = block("3D", hexcolour("#ba68c8"))
    p["Villa Rockledge"] = villa(hexcolour("#8d6e63"), hexcolour("#37474f"))
    p["Block 2D"] = block("2D", hexcolour("#dce775"))
    p["Block 1D"] = block("1D", hexcolour("#ffb74d"))
    return {name + "_thumb": layers for name, layers in p.items()}


def building_pictures():
    tower = badge(SKY) + [
        (box(0.44, 0.36, 0.56, 0.84), hexcolour("#eceff1")), (box(0.3, 0.24, 0.7, 0.38, 0.04), hexcolour("#37474f")),
        (box(0.34, 0.27, 0.66, 0.34), hexcolour("#80deea")), (polygon([(0.28, 0.24), (0.5, 0.12), (0.72, 0.24)]), RED),
        (polygon([(0.06, 0.7), (0.24, 0.62), (0.34, 0.64), (0.14, 0.74)]), WHITE)]
    camp = badge(hexcolour("#a5d6a7")) + [
        (polygon([(0.14, 0.8), (0.5, 0.26), (0.86, 0.8)]), OLIVE), (polygon([(0.42, 0.8), (0.5, 0.54), (0.58, 0.8)]), INK),
        (segment(0.5, 0.26, 0.5, 0.14, 0.02), INK), (polygon([(0.5, 0.14), (0.64, 0.18), (0.5, 0.22)]), RED)]
    command = badge(hexcolour("#546e7a")) + [
        (box(0.18, 0.44, 0.82, 0.82, 0.03), hexcolour("#cfd8dc")), (box(0.4, 0.6, 0.6, 0.82), INK),
        (polygon(star_points(0.5, 0.3, 0.14, 0.06)), GOLD)]
    return {"Airport Tower_thumb": tower, "Base Camp_thumb": camp, "Command Center_thumb": command}


def star_points(cx, cy, outer, inner, points=5):
    out = []
    for k in range(points * 2):
        a = -math.pi / 2 + k * math.pi / points
        r = outer if k % 2 == 0 else inner
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def row_pictures():
    people = person(0.32, 0.55, 0.9, hexcolour("#455a64")) + person(0.68, 0.55, 0.9, hexcolour("#455a64")) + \
        person(0.5, 0.6, 1.2, INK)
    return {
        "ScenarioEarnings": badge(hexcolour("#fff8e1")) + coin(0.5, 0.5, 0.3),
        "ScenarioCapacity": badge(hexcolour("#e3f2fd")) + people,
        "ScenarioQueue": badge(hexcolour("#f3e5f5")) + person(0.25, 0.55, 0.8, INK) + person(0.5, 0.55, 0.8, INK) +
        person(0.75, 0.55, 0.8, INK) + [(segment(0.14, 0.8, 0.86, 0.8, 0.04), hexcolour("#7e57c2"))],
        "ReceptionIcon": badge(hexcolour("#e0f2f1")) + person(0.5, 0.42, 1.0, INK) + [
            (box(0.16, 0.58, 0.84, 0.82, 0.04), hexcolour("#00897b")), (box(0.16, 0.56, 0.84, 0.62, 0.03), hexcolour("#4db6ac"))],
        "AddReception": badge(hexcolour("#e8f5e9")) + [(circle(0.5, 0.5, 0.3), GREEN),
                                                      (box(0.46, 0.32, 0.54, 0.68, 0.02), WHITE), (box(0.32, 0.46, 0.68, 0.54, 0.02), WHITE)],
    }


def boost_pictures():
    def tile(colour):
        return badge(hexcolour(colour))
    moon = minus(circle(0.42, 0.42, 0.2), circle(0.52, 0.36, 0.17))
    return {
        "0OfflineEarning": tile("#ff79a7") + [(moon, hexcolour("#fff59d"))] + coin(0.66, 0.66, 0.17) +
        [(text("Z", 0.74, 0.26, 0.12), WHITE)],
        "1MoneyBox": tile("#61ffc2") + [
            (box(0.2, 0.42, 0.8, 0.82, 0.04), hexcolour("#8d6e63")), (box(0.16, 0.34, 0.84, 0.46, 0.03), hexcolour("#a1887f")),
            (box(0.45, 0.34, 0.55, 0.82), GOLD), (polygon([(0.5, 0.34), (0.32, 0.18), (0.3, 0.32)]), GOLD),
            (polygon([(0.5, 0.34), (0.68, 0.18), (0.7, 0.32)]), GOLD)],
        "2InstaEntry": tile("#ff9879") + [
            (polygon([(0.56, 0.12), (0.26, 0.56), (0.48, 0.56), (0.42, 0.88), (0.74, 0.42), (0.52, 0.42)]), GOLD)],
        "3MorePeople": tile("#c9e6ff") + person(0.36, 0.56, 1.0, INK) + person(0.6, 0.6, 1.0, hexcolour("#455a64")) + [
            (circle(0.76, 0.3, 0.12), GREEN), (box(0.745, 0.22, 0.775, 0.38), WHITE), (box(0.68, 0.285, 0.84, 0.315), WHITE)],
        "4DoubleTraining": tile("#92ffaa") + [(circle(0.5, 0.5, 0.3), hexcolour("#2e7d32")),
                                             (text("x2", 0.5, 0.5, 0.22), WHITE)],
        "5Investment": tile("#ffdd49") + [
            (box(0.18, 0.36, 0.82, 0.8, 0.06), hexcolour("#5d4037")), (minus(box(0.38, 0.24, 0.62, 0.4, 0.04), box(0.43, 0.29, 0.57, 0.4)), hexcolour("#5d4037")),
            (box(0.18, 0.52, 0.82, 0.56), hexcolour("#3e2723")), (box(0.44, 0.48, 0.56, 0.6, 0.02), GOLD)],
    }


def widget_pictures():
    gear_teeth = [box(0.46, 0.12, 0.54, 0.88), box(0.12, 0.46, 0.88, 0.54),
                  polygon([(0.22, 0.28), (0.28, 0.22), (0.78, 0.72), (0.72, 0.78)]),
                  polygon([(0.72, 0.22), (0.78, 0.28), (0.28, 0.78), (0.22, 0.72)])]
    return {
        "Coin": coin(0.5, 0.5, 0.42),
        "Gem": [(polygon([(0.5, 0.9), (0.1, 0.38), (0.26, 0.14), (0.74, 0.14), (0.9, 0.38)]), hexcolour("#1e88e5")),
                (polygon([(0.5, 0.9), (0.3, 0.38), (0.5, 0.14), (0.7, 0.38)]), hexcolour("#64b5f6")),
                (polygon([(0.1, 0.38), (0.9, 0.38), (0.74, 0.14), (0.26, 0.14)]), hexcolour("#90caf9", 0.6))],
        "Panel": [(box(0.02, 0.02, 0.98, 0.98, 0.12), WHITE)],
        "Button": [(box(0.02, 0.06, 0.98, 0.98, 0.2), (0, 0, 0, 0.25)), (box(0.02, 0.02, 0.98, 0.92, 0.2), WHITE)],
        "Bar": [(box(0.0, 0.0, 1.0, 1.0), WHITE)],
        "Check": [(circle(0.5, 0.5, 0.42), GREEN), (segment(0.3, 0.52, 0.44, 0.66, 0.1), WHITE),
                  (segment(0.44, 0.66, 0.72, 0.36, 0.1), WHITE)],
        "Lock": [(ring(0.5, 0.42, 0.13, 0.21), hexcolour("#78909c")), (box(0.24, 0.42, 0.76, 0.86, 0.08), hexcolour("#ffb300")),
                 (circle(0.5, 0.6, 0.06), INK), (box(0.48, 0.6, 0.52, 0.74), INK)],
        "ArrowLeft": [(polygon([(0.7, 0.14), (0.26, 0.5), (0.7, 0.86)]), WHITE)],
        "ArrowRight": [(polygon([(0.3, 0.14), (0.74, 0.5), (0.3, 0.86)]), WHITE)],
        "ArrowUp": [(polygon([(0.14, 0.62), (0.5, 0.16), (0.86, 0.62)]), GREEN), (box(0.38, 0.56, 0.62, 0.86, 0.03), GREEN)],
        "Close": [(circle(0.5, 0.5, 0.42), RED), (segment(0.34, 0.34, 0.66, 0.66, 0.1), WHITE),
                  (segment(0.66, 0.34, 0.34, 0.66, 0.1), WHITE)],
        "Spinner": [(ring(0.5, 0.5, 0.3, 0.42, 300, 360), GOLD), (circle(0.5 + 0.36, 0.5, 0.06), GOLD)],
        "Satellite": [(box(0.4, 0.4, 0.6, 0.6, 0.03), hexcolour("#cfd8dc")), (box(0.06, 0.44, 0.38, 0.56), hexcolour("#1565c0")),
                      (box(0.62, 0.44, 0.94, 0.56), hexcolour("#1565c0")), (segment(0.5, 0.4, 0.5, 0.24, 0.03), hexcolour("#cfd8dc")),
                      (circle(0.5, 0.22, 0.05), RED)],
        "Star": [(polygon(star_points(0.5, 0.53, 0.44, 0.19)), GOLD)],
        "Trophy": [(box(0.3, 0.16, 0.7, 0.5, 0.12), GOLD), (ring(0.3, 0.3, 0.08, 0.13), GOLD), (ring(0.7, 0.3, 0.08, 0.13), GOLD),
                   (box(0.45, 0.48, 0.55, 0.7), GOLD_DARK), (box(0.3, 0.7, 0.7, 0.84, 0.03), GOLD_DARK)],
        "Settings": [(union(*gear_teeth), hexcolour("#90a4ae")), (circle(0.5, 0.5, 0.28), hexcolour("#90a4ae")),
                     (circle(0.5, 0.5, 0.12), WHITE)],
        "SoundOn": [(polygon([(0.14, 0.4), (0.3, 0.4), (0.5, 0.2), (0.5, 0.8), (0.3, 0.6), (0.14, 0.6)]), WHITE),
                    (ring(0.5, 0.5, 0.18, 0.24, 60, 300), WHITE), (ring(0.5, 0.5, 0.32, 0.38, 60, 300), WHITE)],
        "SoundOff": [(polygon([(0.14, 0.4), (0.3, 0.4), (0.5, 0.2), (0.5, 0.8), (0.3, 0.6), (0.14, 0.6)]), WHITE),
                     (segment(0.6, 0.36, 0.86, 0.64, 0.07), RED), (segment(0.86, 0.36, 0.6, 0.64, 0.07), RED)],
        "Vibration": [(box(0.36, 0.16, 0.64, 0.84, 0.06), WHITE), (box(0.4, 0.24, 0.6, 0.72), INK),
                      (segment(0.24, 0.36, 0.24, 0.64, 0.05), WHITE), (segment(0.76, 0.36, 0.76, 0.64, 0.05), WHITE)],
        "EmojiNoPlace": [(circle(0.5, 0.5, 0.44), RED), (box(0.22, 0.44, 0.78, 0.56, 0.04), WHITE)],
        "EmojiGraduation": [(polygon([(0.06, 0.4), (0.5, 0.2), (0.94, 0.4), (0.5, 0.6)]), INK),
                            (box(0.3, 0.46, 0.7, 0.7, 0.08), INK), (segment(0.82, 0.44, 0.82, 0.7, 0.03), GOLD),
                            (circle(0.82, 0.72, 0.05), GOLD)],
        "Money": coin(0.5, 0.5, 0.42),
        "Upgrade": [(circle(0.5, 0.5, 0.44), hexcolour("#7e57c2"))] + [
            (polygon([(0.26, 0.56), (0.5, 0.28), (0.74, 0.56)]), WHITE), (box(0.42, 0.52, 0.58, 0.76, 0.02), WHITE)],
        "Rate": [(polygon(star_points(0.5, 0.53, 0.44, 0.19)), GOLD), (polygon(star_points(0.5, 0.53, 0.3, 0.13)), hexcolour("#ffe082"))],
    }


def big_upgrade_pictures():
    """In the order of the big upgrades (TrainingValue first, BonusBox last)."""
    def tile(colour):
        return badge(hexcolour(colour))
    up = [(circle(0.76, 0.26, 0.13), GREEN), (polygon([(0.68, 0.3), (0.76, 0.18), (0.84, 0.3)]), WHITE)]
    return [
        ("TrainingValue", tile("#ffe082") + coin(0.46, 0.54, 0.28) + up),
        ("TrainingSpeed", tile("#80cbc4") + [(ring(0.46, 0.54, 0.22, 0.28), INK), (segment(0.46, 0.54, 0.46, 0.38, 0.05), INK),
                                             (segment(0.46, 0.54, 0.58, 0.6, 0.05), INK)] + up),
        ("HumanoidSpeed", tile("#90caf9") + person(0.46, 0.56, 1.4, INK) + [
            (segment(0.14, 0.5, 0.26, 0.5, 0.04), WHITE), (segment(0.1, 0.62, 0.26, 0.62, 0.04), WHITE)] + up),
        ("BusSpeed", tile("#b3e5fc") + [(polygon([(0.12, 0.56), (0.3, 0.5), (0.8, 0.5), (0.88, 0.56), (0.8, 0.62), (0.3, 0.62)]), WHITE),
                                         (polygon([(0.44, 0.5), (0.6, 0.28), (0.66, 0.28), (0.6, 0.5)]), WHITE),
                                         (polygon([(0.44, 0.62), (0.6, 0.8), (0.66, 0.8), (0.6, 0.62)]), WHITE)] + up),
        ("ReceptionSpeed", tile("#c5e1a5") + person(0.46, 0.46, 1.0, INK) + [(box(0.16, 0.6, 0.76, 0.82, 0.04), hexcolour("#00897b"))] + up),
        ("GraduationBonus", tile("#ce93d8") + [(polygon([(0.1, 0.46), (0.46, 0.3), (0.82, 0.46), (0.46, 0.62)]), INK),
                                                (box(0.3, 0.5, 0.62, 0.7, 0.06), INK)] + coin(0.72, 0.72, 0.13) + up),
        ("InvestorBonus", tile("#ffcc80") + [(box(0.16, 0.4, 0.76, 0.8, 0.06), hexcolour("#5d4037")),
                                              (box(0.38, 0.3, 0.54, 0.42, 0.03), hexcolour("#5d4037"))] + up),
        ("BusSeats", tile("#b39ddb") + [(box(0.2, 0.3, 0.4, 0.66, 0.06), INK), (box(0.2, 0.58, 0.62, 0.72, 0.04), INK),
                                         (box(0.5, 0.72, 0.56, 0.84), INK)] + up),
        ("BonusBox", tile("#a5d6a7") + [(box(0.18, 0.44, 0.74, 0.82, 0.04), hexcolour("#8d6e63")),
                                         (box(0.42, 0.44, 0.5, 0.82), GOLD), (box(0.14, 0.36, 0.78, 0.48, 0.03), hexcolour("#a1887f"))] + up),
    ]


# --- sheets -----------------------------------------------------------------


def sheet(entries, columns):
    """(png bytes, index) of named pictures laid out in rows, in the given order."""
    rows = (len(entries) + columns - 1) // columns
    stride = CELL + 2 * PAD
    width, height = columns * stride, rows * stride
    canvas = bytearray(width * height * 4)
    sprites = []
    for k, (name, layers) in enumerate(entries):
        x = (k % columns) * stride + PAD
        y = (k // columns) * stride + PAD
        pixels = render(layers)
        for row in range(CELL):
            start = ((y + row) * width + x) * 4
            canvas[start:start + CELL * 4] = pixels[row * CELL * 4:(row + 1) * CELL * 4]
        sprites.append({"name": name, "rect": [x, y, CELL, CELL]})
    return png(width, height, canvas), width, height, sprites


def png(width, height, rgba):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(rgba[r * width * 4:(r + 1) * width * 4]) for r in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# --- output -----------------------------------------------------------------


def write(name, entries, columns):
    data, width, height, sprites = sheet(entries, columns)
    (OUT / (name + ".png")).write_bytes(data)
    index = {"image": name + ".png", "width": width, "height": height, "sprites": sprites}
    (OUT / (name + ".json")).write_text(json.dumps(index, indent=1) + "\n")
    print(f"{name}: {len(sprites)} sprites, {width}x{height}")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    boosts = boost_pictures()
    main_sheet = {}
    for group in (area_pictures(), building_pictures(), row_pictures(), boosts, widget_pictures()):
        main_sheet.update(group)
    write("SpriteAtlas", list(main_sheet.items()), 8)
    write("SpriteAtlas2", big_upgrade_pictures(), 3)
    write("SpriteAtlas5", list(boosts.items()), 3)


if __name__ == "__main__":
    main()
