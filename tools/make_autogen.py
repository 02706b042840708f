#!/usr/bin/env python3
"""Writes the autogen art, all our own: the buildings the land-use specs place, and the
tree and forest sheets.

- Custom Scenery/AutoGen/custom objects/<name>.obj: version-700 object files, x east,
  y up, z south, metres, faces clockwise seen from outside (the programs' front face).
  Each has two levels of detail (a walled body with its roof near, a plain box far)
  and night lights; texture word "W".
- Custom Scenery/AutoGen/custom object textures/W.bmp: the atlas the objects share, in
  quarters: walls with windows (s 0..0.5, t 0..0.5), roof tiles (0.5..1, 0..0.5),
  concrete (0..0.5, 0.5..1), sheet metal (0.5..1, 0.5..1); WLIT.bmp the same layout
  with the windows lit and everything else black.
- Resources/bitmaps/world/trees/tree_side.bmp: 8 x 8 trees on black (brightness is
  alpha), picture p at column p mod 8, row p div 8 from the bottom, each using the
  lower 0.12 of its eighth of the height.
- Resources/bitmaps/world/trees/tree1_0_0.bmp .. tree1_5_0.bmp: the forest layers, each
  a 2 x 2 sheet of four forest kinds (deciduous, conifer, mixed, dry): layer 0 the soft
  shadow (brightness is alpha; drawn in black, it darkens the ground by it), layers 1..5
  canopy from the dense low crowns to the
  sparse tops on magenta (the colour key).

Usage: make_autogen.py <application folder> <stamp file>"""
import math
import os
import random
import sys

from PIL import Image, ImageDraw, ImageFilter

MAGENTA = (255, 0, 255)


def save(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    img.convert("RGB").save(tmp, "BMP")
    os.replace(tmp, path)


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        f.write(text)
    os.replace(tmp, path)


# ---- buildings ----

WALL, ROOF, CONCRETE, METAL = (0.0, 0.0), (0.5, 0.0), (0.0, 0.5), (0.5, 0.5)


def quad(corners, region, reps=(1.0, 1.0)):
    """corners clockwise seen from outside, starting top-left; the region's quarter
    repeated reps times is not possible in an atlas, so reps only scales within it"""
    s0, t0 = region
    st = [(s0, t0 + 0.5 * reps[1]), (s0 + 0.5 * reps[0], t0 + 0.5 * reps[1]), (s0 + 0.5 * reps[0], t0), (s0, t0)]
    lines = ["quad"]
    for (x, y, z), (s, t) in zip(corners, st):
        lines.append(f"{x:.2f} {y:.2f} {z:.2f} {s:.4f} {t:.4f}")
    return lines


def tri(corners, region):
    s0, t0 = region
    st = [(s0 + 0.25, t0 + 0.5), (s0 + 0.5, t0), (s0, t0)]
    lines = ["tri"]
    for (x, y, z), (s, t) in zip(corners, st):
        lines.append(f"{x:.2f} {y:.2f} {z:.2f} {s:.4f} {t:.4f}")
    return lines


def walls(w, d, h, region):
    """four walls of a w (x) by d (z) body h high, centred on the origin"""
    x, z = w / 2, d / 2
    out = []
    out += quad([(-x, h, z), (x, h, z), (x, 0, z), (-x, 0, z)], region)        # south, facing +z
    out += quad([(x, h, -z), (-x, h, -z), (-x, 0, -z), (x, 0, -z)], region)    # north
    out += quad([(x, h, z), (x, h, -z), (x, 0, -z), (x, 0, z)], region)        # east
    out += quad([(-x, h, -z), (-x, h, z), (-x, 0, z), (-x, 0, -z)], region)    # west
    return out


def flat_top(w, d, h, region):
    x, z = w / 2, d / 2
    return quad([(-x, h, -z), (x, h, -z), (x, h, z), (-x, h, z)], region)


def gable(w, d, h, rise, region, wall_region):
    """a ridge along x at height h + rise"""
    x, z, top = w / 2, d / 2, h + rise
    out = []
    out += quad([(-x, top, 0), (x, top, 0), (x, h, z), (-x, h, z)], region)    # south slope
    out += quad([(x, top, 0), (-x, top, 0), (-x, h, -z), (x, h, -z)], region)  # north slope
    out += tri([(x, top, 0), (x, h, -z), (x, h, z)], wall_region)              # east gable
    out += tri([(-x, top, 0), (-x, h, z), (-x, h, -z)], wall_region)           # west gable
    return out


def lights(points):
    out = []
    for (x, y, z), (r, g, b) in points:
        out += ["light", f"{x:.2f} {y:.2f} {z:.2f} {r:.1f} {g:.1f} {b:.1f}"]
    return out


def building(w, d, h, roof, body_region, far_region, lamp_colour=(10, 9, 6)):
    """roof: ("gable", rise), ("flat",), ("none",)"""
    near = ["ATTR_LOD 0 1500"] + walls(w, d, h, body_region)
    if roof[0] == "gable":
        near += gable(w, d, h, roof[1], ROOF, body_region)
    else:
        near += flat_top(w, d, h, roof[1] if len(roof) > 1 else CONCRETE)
    # night: a lamp over the door and one at a corner
    near += lights([((0, min(h, 3.0) * 0.8, d / 2 + 0.3), lamp_colour),
                    ((w / 2 + 0.3, h * 0.5, -d / 2 + 0.5), lamp_colour)])
    far = ["ATTR_LOD 1500 8000"] + walls(w, d, h + (roof[1] * 0.5 if roof[0] == "gable" else 0), far_region)
    far += flat_top(w, d, h + (roof[1] * 0.5 if roof[0] == "gable" else 0), far_region)
    return ["I", "700", "OBJ", "W"] + near + far + ["end"]


def round_tower(radius, h, legs_h, region, top_region):
    """a cylinder of eight faces on legs (water tower) or from the ground (silo, tanks)"""
    n = 8
    out = ["ATTR_LOD 0 2000"]
    pts = [(radius * math.cos(2 * math.pi * k / n), radius * math.sin(2 * math.pi * k / n)) for k in range(n)]
    for k in range(n):
        (x0, z0), (x1, z1) = pts[k], pts[(k + 1) % n]
        # clockwise from outside: seen from outside the face runs from point k+1 to k
        out += quad([(x1, legs_h + h, z1), (x0, legs_h + h, z0), (x0, legs_h, z0), (x1, legs_h, z1)], region)
    for k in range(1, n - 1):
        a, b, c = pts[0], pts[k], pts[k + 1]
        out += tri([(a[0], legs_h + h, a[1]), (b[0], legs_h + h, b[1]), (c[0], legs_h + h, c[1])], top_region)
    if legs_h > 0:
        leg = 0.4
        for sx, sz in ((1, 1), (1, -1), (-1, -1), (-1, 1)):
            cx, cz = sx * radius * 0.7, sz * radius * 0.7
            out += walls_at(cx, cz, leg, leg, legs_h, METAL)
    out += lights([((0, legs_h + h + 0.5, 0), (10, 1, 1))])   # an obstruction light
    far = ["ATTR_LOD 2000 8000"] + walls(2 * radius, 2 * radius, legs_h + h, region)
    far += flat_top(2 * radius, 2 * radius, legs_h + h, top_region)
    return ["I", "700", "OBJ", "W"] + out + far + ["end"]


def walls_at(cx, cz, w, d, h, region):
    out = []
    for line in walls(w, d, h, region):
        if line in ("quad", "tri"):
            out.append(line)
            continue
        x, y, z, s, t = (float(v) for v in line.split())
        out.append(f"{x + cx:.2f} {y:.2f} {z + cz:.2f} {s:.4f} {t:.4f}")
    return out


def fuel_tanks():
    body = round_tower(6.0, 8.0, 0.0, METAL, METAL)
    # a second tank beside the first, near level only
    lod_far = body.index("ATTR_LOD 2000 8000")
    second = []
    for line in body[5:lod_far]:
        if line in ("quad", "tri", "light"):
            second.append(line)
            continue
        v = line.split()
        second.append(" ".join([f"{float(v[0]) + 15:.2f}"] + v[1:]))
    return body[:lod_far] + second + body[lod_far:]


OBJECTS = {
    "house_small": building(8, 7, 3.0, ("gable", 2.5), WALL, WALL),
    "house_medium": building(11, 9, 5.5, ("gable", 3.0), WALL, WALL),
    "house_large": building(15, 11, 6.0, ("gable", 3.5), WALL, WALL),
    "barn": building(20, 12, 6.0, ("gable", 5.0), METAL, METAL, (10, 8, 5)),
    "shed_a": building(5, 4, 2.5, ("gable", 1.0), METAL, METAL),
    "shed_b": building(6, 6, 3.0, ("flat", METAL), METAL, METAL),
    "block_a": building(20, 16, 18.0, ("flat", CONCRETE), WALL, CONCRETE, (10, 10, 9)),
    "block_b": building(16, 16, 30.0, ("flat", CONCRETE), WALL, CONCRETE, (10, 10, 9)),
    "warehouse": building(40, 25, 9.0, ("flat", METAL), METAL, METAL, (10, 9, 7)),
    "silo": round_tower(3.5, 18.0, 0.0, CONCRETE, METAL),
    "water_tower": round_tower(5.0, 6.0, 20.0, METAL, METAL),
    "fuel_tanks": fuel_tanks(),
}


def atlas(lit):
    """256 x 256 in quarters; y of the image runs down, t up"""
    size, half = 256, 128
    img = Image.new("RGB", (size, size), (0, 0, 0))
    d = ImageDraw.Draw(img)
    rnd = random.Random(7 if lit else 3)

    def box(s0, t0, s1, t1):          # atlas coordinates 0..1 to image pixels
        return (int(s0 * size), int(size - t1 * size), int(s1 * size) - 1, int(size - t0 * size) - 1)

    if not lit:
        d.rectangle(box(0.0, 0.0, 0.5, 0.5), fill=(196, 180, 160))            # wall plaster
        d.rectangle(box(0.5, 0.0, 1.0, 0.5), fill=(140, 60, 45))              # roof tiles
        for k in range(16):
            y = size - half + k * 8
            d.line([(half, y), (size, y)], fill=(110, 45, 35))
        d.rectangle(box(0.0, 0.5, 0.5, 1.0), fill=(170, 170, 165))            # concrete
        for k in range(0, half, 16):
            d.line([(0, k), (half, k)], fill=(150, 150, 146))
        d.rectangle(box(0.5, 0.5, 1.0, 1.0), fill=(150, 160, 168))            # sheet metal
        for k in range(half, size, 6):
            d.line([(k, 0), (k, half)], fill=(120, 130, 140))
    # windows: three rows by four in the wall quarter
    for row in range(3):
        for col in range(4):
            x0 = 10 + col * 30
            y0 = size - half + 14 + row * 38
            on = rnd.random() < 0.6
            colour = ((255, 226, 140) if on else (0, 0, 0)) if lit else (60, 80, 110)
            d.rectangle((x0, y0, x0 + 16, y0 + 20), fill=colour)
    return img


# ---- trees ----

TREE_CELL = 64                        # pixels per eighth of the 512 sheet
PIC_H = int(0.12 * 8 * TREE_CELL)     # 0.12 of the sheet: 61 pixels


def tree_picture(d, x0, y_base, kind, rnd):
    """one tree standing on y_base (image rows run down), inside 64 x 61 pixels"""
    cx = x0 + TREE_CELL // 2
    trunk = (92, 66, 40)
    if kind == 0:        # broadleaf: a round crown
        d.rectangle((cx - 2, y_base - 18, cx + 2, y_base), fill=trunk)
        r = rnd.randint(16, 22)
        g = rnd.randint(95, 130)
        d.ellipse((cx - r, y_base - 18 - 2 * r + 6, cx + r, y_base - 12), fill=(50, g, 35))
        d.ellipse((cx - r + 6, y_base - 18 - 2 * r + 10, cx + r - 10, y_base - 24), fill=(70, g + 25, 45))
    elif kind == 1:      # conifer: stacked triangles
        d.rectangle((cx - 2, y_base - 8, cx + 2, y_base), fill=trunk)
        w = rnd.randint(14, 20)
        g = rnd.randint(70, 95)
        for k in range(3):
            top = y_base - PIC_H + 2 + k * 12
            d.polygon([(cx, top), (cx + w - 3 * (2 - k), top + 26), (cx - w + 3 * (2 - k), top + 26)],
                      fill=(30, g + 8 * k, 35))
    elif kind == 2:      # birch: a narrow crown on a pale trunk
        d.rectangle((cx - 2, y_base - 30, cx + 1, y_base), fill=(200, 200, 190))
        r = rnd.randint(11, 15)
        d.ellipse((cx - r, y_base - PIC_H + 2, cx + r, y_base - 22), fill=(90, rnd.randint(135, 160), 50))
    else:                # dry-country tree: a wide flat crown
        d.line([(cx, y_base), (cx, y_base - 22)], fill=trunk, width=4)
        w = rnd.randint(22, 28)
        d.ellipse((cx - w, y_base - 40, cx + w, y_base - 20), fill=(100, rnd.randint(110, 130), 55))


def tree_sheet():
    size = 8 * TREE_CELL
    img = Image.new("RGB", (size, size), (0, 0, 0))
    d = ImageDraw.Draw(img)
    rnd = random.Random(11)
    for p in range(64):
        row, col = p // 8, p % 8
        y_base = size - row * TREE_CELL - 1          # the picture's t0 at the cell's bottom
        tree_picture(d, col * TREE_CELL, y_base, (p // 16) % 4, rnd)
    return img


FOREST_KINDS = [  # crown colour low, high; crown radius in pixels
    ((34, 80, 30), (80, 140, 55), 7),     # deciduous
    ((22, 58, 30), (50, 105, 50), 5),     # conifer
    ((30, 70, 30), (70, 125, 50), 6),     # mixed
    ((70, 80, 40), (130, 130, 70), 6),    # dry
]


def forest_layer(layer):
    """256 x 256, four 128-pixel quadrants: kind k at s 0.5 (k mod 2), t 0.5 (k div 2)"""
    size, q = 256, 128
    shadow = layer == 0
    img = Image.new("RGB", (size, size), (0, 0, 0) if shadow else MAGENTA)
    d = ImageDraw.Draw(img)
    for k, (low, high, r) in enumerate(FOREST_KINDS):
        rnd = random.Random(100 + k)           # the same crowns in every layer
        x0, y0 = (k % 2) * q, size - (k // 2 + 1) * q
        crowns = [(rnd.uniform(4, q - 4), rnd.uniform(4, q - 4), rnd.uniform(0.7, 1.3)) for _ in range(170)]
        # higher layers keep fewer, smaller crowns: the tops of the tallest trees
        keep = 1.0 if shadow else [0.95, 0.75, 0.55, 0.35, 0.18][layer - 1]
        shrink = 1.0 if shadow else 1.0 - 0.12 * (layer - 1)
        f = 0.0 if shadow else (layer - 1) / 4.0
        colour = tuple(int(low[c] + (high[c] - low[c]) * f) for c in range(3))
        for n, (cx, cy, s) in enumerate(crowns):
            if n / len(crowns) >= keep:
                break
            rr = r * s * shrink
            fill = (40, 40, 40) if shadow else colour
            d.ellipse((x0 + cx - rr, y0 + cy - rr, x0 + cx + rr, y0 + cy + rr), fill=fill)
    if shadow:
        img = img.filter(ImageFilter.GaussianBlur(3))
    return img


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    app, stamp = sys.argv[1], sys.argv[2]
    auto = os.path.join(app, "Custom Scenery", "AutoGen")
    for name, lines in OBJECTS.items():
        write_text(os.path.join(auto, "custom objects", name + ".obj"), "\n".join(lines) + "\n")
    save(atlas(False), os.path.join(auto, "custom object textures", "W.bmp"))
    save(atlas(True), os.path.join(auto, "custom object textures", "WLIT.bmp"))
    trees = os.path.join(app, "Resources", "bitmaps", "world", "trees")
    save(tree_sheet(), os.path.join(trees, "tree_side.bmp"))
    for layer in range(6):
        save(forest_layer(layer), os.path.join(trees, f"tree1_{layer}_0.bmp"))
    with open(stamp, "w") as f:
        f.write("autogen\n")


if __name__ == "__main__":
    main()
