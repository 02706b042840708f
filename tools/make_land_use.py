#!/usr/bin/env python3
"""Writes the land-use table and the terrain textures it names, all our own procedural
art: for every land texture its picture (256 pixels high, one or two times as wide;
grass and crop rows, canopy, sand ripples, rock, urban blocks), a PNG the texture loader
prefers, and its four border masks "_C1" to "_C4" (brightness is the mask's alpha),
small 24-bit BMP files, in the world box folder. A regional set for the dry south-west
of North America holds drier variants of a few classes with their masks; the world box
stays the fall-back for every other class.

Beside each picture of the textures that grow autogen (houses, farms, trees and forests,
lights, cars, road loops) goes its version-1 autogen spec "<name>0_000.txt".

Usage: make_land_use.py <bitmaps folder> <stamp file>

The table is text version 3: five lines the reader skips, then 80 lines of a class word,
a land-use code (0..96) and a texture name; the water codes 14 and 15 come first, and no
more than 49 distinct textures are named."""
import math
import os
import random
import struct
import sys
import zlib
from multiprocessing import Pool

BOX = "-90+90 -180+180"      # the world box: every texture applies everywhere
SIZE = 64                    # border masks; each quarter is 32 x 32
HIGH = 256                   # texture height; the width is 1 or 2 times it (tex_tiles)
REGION = "+32+36 -120-114"   # the dry south-west: Southern California and Arizona

# (texture, colour (r, g, b), [(class word, code), ...]) in table order: water first.
TEXTURES = [
    ("water", (30, 70, 120), [("ocean", 14), ("lake", 15)]),
    ("grass", (96, 140, 60), [("grassland", 0), ("meadow", 16), ("lawn", 17)]),
    ("crops", (150, 150, 70), [("dryfarm", 18), ("irrigated", 19)]),
    ("pasture", (120, 150, 80), [("pasture", 2), ("rangeland", 20)]),
    ("deciduous", (60, 110, 40), [("deciduous", 3), ("broadleaf", 21), ("woodland", 22)]),
    ("conifer", (40, 80, 40), [("conifer", 4), ("evergreen", 23), ("taiga", 24)]),
    ("mixed_forest", (55, 95, 45), [("mixedforest", 5), ("forestedge", 25)]),
    ("shrub", (120, 120, 70), [("shrubland", 6), ("chaparral", 26)]),
    ("savanna", (160, 150, 80), [("savanna", 7), ("woodedgrass", 27)]),
    ("desert_sand", (210, 190, 140), [("sand", 8), ("dunes", 28)]),
    ("desert_rock", (170, 140, 110), [("barren", 9), ("stony", 29)]),
    ("tundra", (130, 130, 110), [("tundra", 10), ("woodedtundra", 30)]),
    ("snow", (235, 235, 240), [("snow", 11), ("permanentsnow", 31)]),
    ("ice", (210, 225, 240), [("ice", 12), ("glacier", 32)]),
    ("swamp", (70, 90, 60), [("swamp", 13), ("bog", 33)]),
    ("marsh", (90, 110, 70), [("marsh", 34), ("wetland", 35)]),
    ("rice", (110, 150, 90), [("paddy", 36)]),
    ("orchard", (90, 130, 60), [("orchard", 37), ("grove", 38)]),
    ("vineyard", (130, 120, 70), [("vineyard", 39)]),
    ("scrub", (140, 130, 90), [("scrub", 40), ("heath", 41)]),
    ("rock", (120, 115, 110), [("rock", 42), ("cliff", 43), ("scree", 44)]),
    ("beach", (220, 205, 160), [("beach", 45), ("shore", 46)]),
    ("mud", (110, 95, 70), [("mudflat", 47), ("tidalflat", 48)]),
    ("lava", (50, 45, 45), [("lava", 49), ("basalt", 50)]),
    ("salt", (225, 220, 210), [("saltpan", 51), ("playa", 52)]),
    ("steppe", (160, 155, 100), [("steppe", 53), ("prairie", 54)]),
    ("jungle", (30, 90, 30), [("rainforest", 55), ("jungle", 56)]),
    ("mangrove", (50, 90, 60), [("mangrove", 57)]),
    ("park", (90, 150, 70), [("park", 58), ("golf", 59)]),
    ("quarry", (160, 150, 130), [("quarry", 60), ("mine", 61)]),
    ("airfield_grass", (100, 145, 65), [("airfield", 62)]),
    ("mars_dust", (190, 110, 60), [("marsdust", 63), ("marsplain", 64)]),
    ("mars_rock", (140, 80, 50), [("marsrock", 65), ("marshighland", 66)]),
    ("mars_ice", (220, 200, 190), [("marsice", 67), ("marspolar", 68)]),
    ("mars_sand", (200, 130, 80), [("marssand", 69), ("marsdune", 70)]),
    ("burnt", (60, 55, 45), [("burnt", 71), ("ash", 72)]),
    ("farm_mixed", (130, 140, 70), [("farmmixed", 73), ("hedgerow", 74)]),
    ("suburb", (150, 145, 135), [("town", 1), ("suburb", 80), ("village", 81)]),
    ("city", (130, 125, 120), [("city", 82), ("downtown", 83)]),
    ("industrial", (120, 115, 100), [("industrial", 84)]),
]


def bmp(path, w, h, pixel):
    """24-bit BMP; pixel(x, y) takes y from the bottom row, the order a BMP stores."""
    pad = (4 - (w * 3) % 4) % 4
    body = b"".join(b"".join(pixel(x, y) for x in range(w)) + b"\x00" * pad for y in range(h))
    head = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    write(path, head + info + body)


def write(path, data):
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


# Corners in cell coordinates: A south-west, B north-west, C north-east, D south-east.
A, B, C, D = (0, 0), (0, 1), (1, 1), (1, 0)
EDGE = 1.0 / 16   # the outer texels keep the corner's own value, also once scaled down


def ramp(u):
    """0 to 1 across the cell, flat at both sides so the corner texels are exact."""
    v = max(0.0, min(1.0, (u - EDGE) / (1.0 - 2.0 * EDGE)))
    return v * v * (3.0 - 2.0 * v)


def corners(*on):
    """The mask of a corner pattern: 1 at its corners, 0 at the others, blended between
    (the terrain draws a layer's texture at exactly the corners that carry it)."""
    def f(s, t):
        u, v = ramp(s), ramp(t)
        weight = {A: (1 - u) * (1 - v), B: (1 - u) * v, C: u * v, D: u * (1 - v)}
        return sum(weight[c] for c in on)
    return f


# Pieces in the order the terrain cuts them: quarters (0,0), (0,1), (1,1), (1,0).
BORDERS = {
    "_C3": [corners(A, D), corners(A, B), corners(B, C), corners(C, D)],                   # patterns 1..4
    "_C2": [corners(C), corners(D), corners(A), corners(B)],                               # patterns 5..8
    "_C1": [corners(A, B, D), corners(A, B, C), corners(B, C, D), corners(A, C, D)],       # patterns 9..12
}
QUARTERS = [(0, 0), (0, 1), (1, 1), (1, 0)]


def mask_pixel(name):
    half = SIZE // 2
    def pixel(x, y):
        # A piece's first and last texels sit on its cell's corners.
        if name == "_C4":   # halves: patterns 13 (B, D) and 14 (A, C), full height
            f = corners(B, D) if x < half else corners(A, C)
            s, t = (x % half) / (half - 1), y / (SIZE - 1)
        else:
            qx, qy = x // half, y // half
            f = BORDERS[name][QUARTERS.index((qx, qy))]
            s, t = (x % half) / (half - 1), (y % half) / (half - 1)
        v = int(round(255 * f(s, t)))
        return bytes((v, v, v))
    return pixel


# ---- procedural texture art ----

# How each texture is drawn: (style, width in texture heights). Styles: see draw_texture.
STYLE = {
    "water": ("flat", 1), "grass": ("grass", 1), "crops": ("fields", 2), "pasture": ("grass", 1),
    "deciduous": ("canopy", 1), "conifer": ("canopy", 1), "mixed_forest": ("canopy", 1),
    "shrub": ("shrub", 1), "savanna": ("shrub", 1), "desert_sand": ("ripples", 1),
    "desert_rock": ("rock", 1), "tundra": ("grass", 1), "snow": ("smooth", 1), "ice": ("smooth", 1),
    "swamp": ("wet", 1), "marsh": ("wet", 1), "rice": ("fields", 2), "orchard": ("orchard", 1),
    "vineyard": ("orchard", 1), "scrub": ("shrub", 1), "rock": ("rock", 1), "beach": ("ripples", 1),
    "mud": ("wet", 1), "lava": ("rock", 1), "salt": ("smooth", 1), "steppe": ("grass", 1),
    "jungle": ("canopy", 1), "mangrove": ("canopy", 1), "park": ("grass", 1), "quarry": ("rock", 1),
    "airfield_grass": ("grass", 1), "mars_dust": ("smooth", 1), "mars_rock": ("rock", 1),
    "mars_ice": ("smooth", 1), "mars_sand": ("ripples", 1), "burnt": ("rock", 1),
    "farm_mixed": ("fields", 2), "suburb": ("suburb", 2), "city": ("city", 2), "industrial": ("city", 1),
}

# The dry south-west's variants: sun-cured grass, dry-farmed fields, chaparral (dark grey-green
# from the air, as the scrub is: the pale concrete of the airports among it reads in haze).
REGIONAL = {
    "grass": (176, 158, 96), "pasture": (168, 150, 92), "crops": (172, 152, 98),
    "shrub": (90, 88, 58), "savanna": (186, 164, 108),
}


def noise(w, h, cells, rnd, octaves=4, gain=0.5):
    """Tileable fractal value noise 0..1 over w x h: cells lattice steps per texture
    height at the first octave, doubling each octave."""
    total = [0.0] * (w * h)
    amp, norm = 1.0, 0.0
    for o in range(octaves):
        cy = cells << o
        cx = cy * w // h
        lat = [[rnd.random() for _ in range(cx)] for _ in range(cy)]
        i0 = [(x * cx // w) % cx for x in range(w)]
        i1 = [(i + 1) % cx for i in i0]
        fx = [x * cx / w - (x * cx // w) for x in range(w)]
        sx = [f * f * (3 - 2 * f) for f in fx]
        # The rows of one lattice step share their top and bottom edges: made once a step.
        edges = {}
        for y in range(h):
            j = y * cy // h
            f = y * cy / h - j
            sy = f * f * (3 - 2 * f)
            if j not in edges:
                a, b = lat[j % cy], lat[(j + 1) % cy]
                top = [a[p] + (a[q] - a[p]) * t for p, q, t in zip(i0, i1, sx)]
                bot = [b[p] + (b[q] - b[p]) * t for p, q, t in zip(i0, i1, sx)]
                edges[j] = (top, [u - v for u, v in zip(bot, top)])
            top, rise = edges[j]
            base = y * w
            total[base:base + w] = [s + amp * (t + d * sy) for s, t, d in zip(total[base:base + w], top, rise)]
        norm += amp
        amp *= gain
    return [v / norm for v in total]


def clamp(v):
    return 0 if v < 0 else (255 if v > 255 else int(v))


def draw_texture(name, colour, style, wide, seed):
    """Rows of (r, g, b) tuples, bottom row first; tileable across and up."""
    w, h = HIGH * wide, HIGH
    rnd = random.Random(seed)
    r0, g0, b0 = colour
    n = noise(w, h, 4, rnd)
    fine = noise(w, h, 32, rnd, octaves=2)
    shade = [1.0] * (w * h)
    tint = [(0.0, 0.0, 0.0)] * (w * h)

    if style == "flat":
        shade = [0.95 + 0.1 * v for v in n]
    elif style == "smooth":
        shade = [0.88 + 0.2 * a + 0.06 * b for a, b in zip(n, fine)]
    elif style == "grass":
        streak = noise(w, h, 64, rnd, octaves=1)
        shade = [0.72 + 0.4 * a + 0.12 * b + 0.08 * c for a, b, c in zip(n, fine, streak)]
        tint = [(12 * (a - 0.5), 8 * (0.5 - a), 0.0) for a in n]
    elif style == "canopy":
        crowns = noise(w, h, 24, rnd, octaves=2)
        shade = []
        for a, c, f in zip(n, crowns, fine):
            k = 0.55 + 0.7 * max(0.0, c - 0.35)   # gaps between crowns fall into shadow
            shade.append(k * (0.85 + 0.3 * a) + 0.06 * f)
    elif style == "shrub":
        bush = noise(w, h, 40, rnd, octaves=1)
        shade = []
        for a, c, f in zip(n, bush, fine):
            k = 0.7 if c > 0.62 else 1.05           # dark bushes on pale ground
            shade.append(k * (0.85 + 0.25 * a) + 0.05 * f)
    elif style == "ripples":
        shade = []
        for y in range(h):
            for x in range(w):
                a = n[y * w + x]
                # 24 ripples a texture height, bent by the noise: tileable as the noise is
                wave = math.sin(2 * math.pi * (24 * y / h + 3.0 * a))
                shade.append(0.9 + 0.07 * wave + 0.15 * (a - 0.5) + 0.04 * fine[y * w + x])
    elif style == "rock":
        ridge = noise(w, h, 8, rnd, octaves=4)
        shade = [0.7 + 0.5 * (1 - abs(2 * r - 1)) ** 3 + 0.25 * (a - 0.5) + 0.1 * f
                 for r, a, f in zip(ridge, n, fine)]
    elif style == "wet":
        shade, tint = [], []
        for a, f in zip(n, fine):
            pool = a < 0.42                          # standing water in the hollows
            shade.append((0.55 if pool else 0.95 + 0.2 * (a - 0.5)) + 0.06 * f)
            tint.append((-10.0, -5.0, 20.0) if pool else (0.0, 0.0, 0.0))
    elif style in ("fields", "orchard"):
        # A patchwork of fields, 4 across a texture height and 2 up, each with its own
        # hue and row direction; rows repeat a whole number of times in a field.
        fw, fh = HIGH // 4, HIGH // 2
        fields = {}
        for fy in range(h // fh):
            for fx in range(w // fw):
                fields[(fx, fy)] = (rnd.uniform(0.75, 1.2), rnd.uniform(-18, 18), rnd.randrange(3),
                                    rnd.choice((4, 8, 16)))
        shade, tint = [], []
        for y in range(h):
            for x in range(w):
                k, hue, kind, period = fields[(x // fw, y // fh)]
                lx, ly = x % fw, y % fh
                edge = lx < 2 or ly < 2                 # hedges and tracks between fields
                if style == "orchard":
                    row = 1.0 if (lx % 8 < 4 and ly % 8 < 4) else 0.7
                elif kind == 0:
                    row = 0.85 + 0.15 * math.cos(2 * math.pi * lx / period)
                elif kind == 1:
                    row = 0.85 + 0.15 * math.cos(2 * math.pi * ly / period)
                else:
                    row = 1.0
                v = k * row * (0.9 + 0.2 * n[y * w + x]) + 0.05 * fine[y * w + x]
                shade.append(0.6 if edge else v)
                tint.append((0.0, 0.0, 0.0) if edge else (hue, hue * 0.6, -hue * 0.4))
    elif style in ("suburb", "city"):
        block = 32 if style == "city" else 64       # street spacing, pixels
        lots = {}
        shade, tint = [], []
        for y in range(h):
            for x in range(w):
                bx, by = x // block, y // block
                lx, ly = x % block, y % block
                street = lx < 3 or ly < 3
                if street:
                    shade.append(0.55 + 0.05 * fine[y * w + x])
                    tint.append((0.0, 0.0, 0.0))
                    continue
                cell = 8 if style == "suburb" else 14    # houses or buildings along the block
                key = (bx, by, (lx - 3) // cell, (ly - 3) // cell)
                if key not in lots:
                    lots[key] = (rnd.random() < (0.55 if style == "suburb" else 0.85), rnd.uniform(0.7, 1.3),
                                 rnd.choice(((30, -10, -20), (0, 0, 0), (10, 5, 0), (-5, -5, 5))))
                built, k, roof = lots[key]
                inner = 1 <= (lx - 3) % cell < cell - 1 and 1 <= (ly - 3) % cell < cell - 1
                if built and inner:
                    shade.append(k)
                    tint.append(roof)
                elif style == "suburb":
                    shade.append(0.9 + 0.2 * n[y * w + x])          # yards and trees
                    tint.append((-40.0, 10.0, -30.0))
                else:
                    shade.append(0.8 + 0.1 * fine[y * w + x])
                    tint.append((0.0, 0.0, 0.0))
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            k = shade[y * w + x]
            dr, dg, db = tint[y * w + x]
            row.append((clamp(r0 * k + dr), clamp(g0 * k + dg), clamp(b0 * k + db)))
        rows.append(row)
    return rows


def png(path, rows):
    """8-bit RGB PNG of rows given bottom first (the order the BMP masks use)."""
    h, w = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in reversed(rows))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    write(path, data)


# ---- autogen specs ----
# Version-1 autogen specs beside the pictures: what every cell of a texture grows. Each
# profile: objects as (name, alternatives), counts of trees (with their picture range),
# forest patches (kind 0..3 of the 2 x 2 sheet), lights and parked cars, and road loops
# (their point counts). Object names are the autogen objects of tools/make_autogen.py.
HOUSES = [("house_small", ["house_medium", "house_large"]), ("house_medium", ["house_small"]),
          ("shed_a", ["shed_b"])]
FARM = [("barn", []), ("silo", []), ("shed_a", ["shed_b"]), ("house_small", ["house_medium"])]
AUTOGEN = {
    "suburb": dict(objs=HOUSES, n_obj=196, trees=(16, 32, 63), forests=(1, 0), lights=16, cars=4, loops=(4, 3)),
    "city": dict(objs=[("block_a", ["block_b"]), ("block_b", ["block_a"]), ("warehouse", [])], n_obj=100,
                 trees=(6, 32, 47), forests=(1, 2), lights=24, cars=6, loops=(5, 4)),
    "industrial": dict(objs=[("warehouse", []), ("fuel_tanks", []), ("water_tower", []), ("block_a", [])],
                       n_obj=49, trees=(6, 0, 31), forests=(1, 3), lights=14, cars=4, loops=(4, 4)),
    "crops": dict(objs=FARM, n_obj=9, trees=(8, 32, 63), forests=(1, 0), lights=3, cars=1, loops=(3, 3)),
    "farm_mixed": dict(objs=FARM, n_obj=16, trees=(12, 32, 63), forests=(2, 2), lights=4, cars=2, loops=(3, 4)),
    "orchard": dict(objs=[("shed_a", ["shed_b"]), ("barn", [])], n_obj=2, trees=(24, 48, 63), forests=(1, 0),
                    lights=2, cars=1, loops=(3, 3)),
    "park": dict(objs=[("shed_b", [])], n_obj=2, trees=(20, 32, 63), forests=(3, 2), lights=8, cars=2, loops=(4, 3)),
    "airfield_grass": dict(objs=[("shed_b", ["shed_a"]), ("fuel_tanks", [])], n_obj=3, trees=(4, 0, 15),
                           forests=(1, 3), lights=6, cars=2, loops=(3, 3)),
    "deciduous": dict(objs=[("shed_a", [])], n_obj=1, trees=(10, 32, 63), forests=(9, 0), lights=1, cars=1,
                      loops=(3, 3)),
    "conifer": dict(objs=[("shed_a", [])], n_obj=1, trees=(10, 16, 31), forests=(9, 1), lights=1, cars=1,
                    loops=(3, 3)),
    "mixed_forest": dict(objs=[("shed_a", [])], n_obj=1, trees=(10, 16, 47), forests=(9, 2), lights=1, cars=1,
                         loops=(3, 3)),
}
REGIONAL_AUTOGEN = {"crops": dict(AUTOGEN["crops"], trees=(4, 0, 15), forests=(1, 3))}


def spec_text(name, prof, seed):
    rnd = random.Random(seed)
    out = ["I", "1 version", f"com autogen of {name}: objects, trees, forests, lights, cars and road loops"]

    def spot(ran):
        return rnd.uniform(ran, 1 - ran), rnd.uniform(ran, 1 - ran)

    out.append("com objects, each with the buildings it may be instead")
    # On a grid of lots over the cell, each building near its lot's middle: as many as
    # the land use holds without two standing on one lot.
    lots = max(1, math.ceil(math.sqrt(prof["n_obj"])))
    for k in range(prof["n_obj"]):
        obj, alts = prof["objs"][k % len(prof["objs"])]
        x = (k % lots + rnd.uniform(0.35, 0.65)) / lots
        z = (k // lots + rnd.uniform(0.35, 0.65)) / lots
        jitter = min(0.05, 0.2 / lots)
        out.append(f"obj {x:.3f} {z:.3f} {jitter:.3f} {rnd.uniform(0.5, 1.0):.2f} {rnd.choice((0, 90, 180, 270))} {obj}")
        out += [f"ran {a}" for a in alts]
    n, lo, hi = prof["trees"]
    out.append("com single trees")
    for _ in range(n):
        x, z = spot(0.09)
        out.append(f"tre {x:.3f} {z:.3f} 0.08 {rnd.uniform(0.4, 1.0):.2f} {rnd.randint(lo, hi)}")
    n, kind = prof["forests"]
    out.append("com forest patches, 200 m across")
    side = max(1, int(round(math.sqrt(n))))
    for k in range(n):
        x = (k % side + 0.5) / side if n > 1 else 0.5
        z = (k // side % side + 0.5) / side if n > 1 else 0.5
        out.append(f"for {x:.3f} {z:.3f} 0.02 {0.9 if n > 1 else 0.35:.2f} {kind}")
    out.append("com street lights: height m, colour 0..10")
    for _ in range(prof["lights"]):
        x, z = spot(0.05)
        warm = rnd.random() < 0.7
        colour = "10 8 5" if warm else "9 9 10"
        out.append(f"lit {x:.3f} {z:.3f} 0.04 {rnd.uniform(0.6, 1.0):.2f} {rnd.uniform(4, 8):.1f} {colour}")
    out.append("com parked cars")
    for _ in range(prof["cars"]):
        x, z = spot(0.03)
        out.append(f"car {x:.3f} {z:.3f} 0.02 {rnd.uniform(0.5, 1.0):.2f} {rnd.choice((0, 90, 180, 270))}")
    for loop, points in enumerate(prof["loops"]):
        out.append(f"com road loop {loop + 1}: one car per point, driving on round the loop")
        cx, cz = (0.3, 0.35) if loop == 0 else (0.7, 0.65)
        for k in range(points):
            a = 2 * math.pi * k / points + 0.3 * loop
            x, z = cx + 0.2 * math.cos(a), cz + 0.2 * math.sin(a)
            out.append(f"{'ret' if k == points - 1 else 'roa'} {x:.3f} {z:.3f} 0.01 1")
    out.append("end")
    return "\n".join(out) + "\n"


def make_texture(job):
    folder, name, colour, seed = job
    style, wide = STYLE[name]
    png(os.path.join(folder, name + "0_000.png"), draw_texture(name, colour, style, wide, seed))
    if name == "water":
        return
    for c in ("_C1", "_C2", "_C3", "_C4"):
        bmp(os.path.join(folder, name + "0_000" + c + ".bmp"), SIZE, SIZE, mask_pixel(c))


def main():
    bitmaps, stamp = sys.argv[1], sys.argv[2]
    folder = os.path.join(bitmaps, "terrain", BOX)
    regional = os.path.join(bitmaps, "terrain", REGION)
    os.makedirs(folder, exist_ok=True)
    os.makedirs(regional, exist_ok=True)

    lines = ["I\n", "3 version\n",
             "Land-use table: class word, land-use code, texture (below terrain:).\n",
             "Water classes (14 and 15) come first, as the terrain draws water under land.\n",
             "Every land texture has four border masks beside it (_C1 to _C4).\n",
             "Codes that no line names use texture 0.\n",
             "class code texture\n"]
    rows = 0
    for name, colour, classes in TEXTURES:
        for word, code in classes:
            lines.append(f"{word}\t{code}\t{BOX}:{name}\n")
            rows += 1
    assert rows == 80, rows
    assert len(TEXTURES) <= 49
    write(os.path.join(bitmaps, "terrain", "land_use.txt"), "".join(lines).encode())

    jobs = [(folder, name, colour, 1000 + k) for k, (name, colour, _) in enumerate(TEXTURES)]
    jobs += [(regional, name, colour, 2000 + k) for k, (name, colour) in enumerate(sorted(REGIONAL.items()))]
    with Pool(2) as pool:   # the build machine is shared: two workers
        pool.map(make_texture, jobs)
    for k, (name, prof) in enumerate(sorted(AUTOGEN.items())):
        write(os.path.join(folder, name + "0_000.txt"), spec_text(name, prof, 3000 + k).encode())
    for k, (name, prof) in enumerate(sorted(REGIONAL_AUTOGEN.items())):
        write(os.path.join(regional, name + "0_000.txt"), spec_text(name, prof, 4000 + k).encode())

    with open(stamp, "w") as f:
        f.write("land use\n")


if __name__ == "__main__":
    main()
