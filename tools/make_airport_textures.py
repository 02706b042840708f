#!/usr/bin/env python3
"""Writes the airport images, all our own procedural art, as 24-bit BMP files:

  runways/skids.bmp            tyre marks: s across the runway, t along it; white where
                               clean, so it darkens the pavement it modulates
  world/overlays/fence.bmp     one fence bay 4 m high (t 0..1): post, rails, chain-link
                               mesh and barbed wire, bright on black (brightness is alpha)
  world/overlays/snow.bmp      blowing-snow wisps, tiling, bright on black
  world/buildings/surfaces.bmp the shared atlas of small structures, in (s, t) with t 0 at
                               the bottom row:
      s 0-0.25,    t 0-0.5   walls of huts and masts, ring bands of navaid buildings
      s 0-0.25,    t 0.5-1   region A: steel walls, ship hulls' upper works, stacks
      s 0.25-0.5,  t 0.5-1   region B: module walls with window rows
      s 0.25-0.5,  t 0-0.5   region C: buoys and edges in safety orange with a white band
      s 0.5-0.75,  t 0-0.5   sign glyphs, cell g at s 0.5 + (g mod 4) 0.0625, t (g div 4)
                             0.125: 0-9 digits and 10 L, 11 R white on red; 12-14 the
                             distance digits 1-3 white on black; 15 blank red
      s 0.75-1,    t 0-0.25  sign backs
      s 0.75-1,    t 0.25-0.5  windsock: orange and white bands from mouth (s 0.75) to tail
      s 0.5-0.75,  t 0.5-1   ships' hulls from keel (t 0.5) to deck edge (t 1), the waterline
                             midway (t 0.75): red below it, a black boot-top, grey above
      s 0.75-1,    t 0.5-1   island walls, a window row in each storey of the island's
                             storey shares 0.234, 0.398, 0.914 of its height

  world/buildings/buildings.bmp and buildings_LIT.bmp  the built structures by day and
                             their lit windows at night (black elsewhere), t 0 at the bottom:
      s 0-0.25,    t 0-0.39  control tower shaft; t 0.39-0.48 the glazed cab; 0.48-0.5 its cap
      s 0.25-0.5,  t 0-0.5   the building under a helipad, and one tall building
      s 0.5-0.875, t 0-0.5   three tall buildings' facades, s 0.125 each
      s 0.875-1,   t 0-0.5   blocks
      s 0-0.5,     t 0.5-1   a roof with a helipad (tall buildings over 150 m, helipad buildings)
      s 0.5-1,     t 0.5-1   a plain roof with its plant

Usage: make_airport_textures.py <bitmaps folder> <bold font .ttf> <stamp file>"""
import os
import random
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont


def save(img, folder, rel):
    path = os.path.join(folder, *rel.split("/"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    img.convert("RGB").save(tmp, "BMP")
    os.replace(tmp, path)


class Atlas:
    """Draws into an image by texture coordinates (t 0 at the bottom row)."""

    def __init__(self, size):
        self.w = self.h = size
        self.img = Image.new("RGB", (size, size), (128, 128, 128))
        self.d = ImageDraw.Draw(self.img)

    def box(self, s1, t1, s2, t2):
        return (round(s1 * self.w), round((1 - t2) * self.h), round(s2 * self.w) - 1, round((1 - t1) * self.h) - 1)

    def fill(self, s1, t1, s2, t2, colour):
        self.d.rectangle(self.box(s1, t1, s2, t2), fill=colour)


def skids(rng):
    w, h = 128, 256
    img = Image.new("L", (w, h), 255)
    px = img.load()
    # Main-gear tracks either side of the centre line, a faint nose-wheel track between.
    tracks = [(0.36, 0.06, 70), (0.64, 0.06, 70), (0.5, 0.02, 30), (0.27, 0.03, 35), (0.73, 0.03, 35)]
    for centre, half, depth in tracks:
        for _ in range(int(60 * half / 0.06)):
            x0 = (centre + rng.uniform(-half, half)) * w
            y0 = rng.uniform(0, h)
            length = rng.uniform(20, 120)
            dark = depth * rng.uniform(0.3, 1.0)
            width = rng.uniform(0.6, 2.2)
            for k in range(int(length)):
                y = int(y0 + k) % h
                fade = 1 - abs(2 * k / length - 1)
                for dx in range(-2, 3):
                    x = int(x0 + dx)
                    if 0 <= x < w:
                        a = max(0.0, 1 - abs(dx) / width) * fade
                        px[x, y] = max(110, int(px[x, y] - dark * a))
    return img.filter(ImageFilter.GaussianBlur(0.6))


def fence():
    w, h = 128, 128
    img = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(img)
    mesh_top = int(h * 0.18)          # the top 0.7 m carries barbed wire
    step = 12
    for x in range(-h, w + h, step):  # chain-link diamonds
        d.line([(x, mesh_top), (x + (h - mesh_top), h)], fill=150, width=1)
        d.line([(x, h), (x + (h - mesh_top), mesh_top)], fill=150, width=1)
    d.rectangle([0, 0, 5, h], fill=210)               # post
    d.rectangle([0, mesh_top - 2, w, mesh_top + 1], fill=200)   # top rail
    d.rectangle([0, h - 3, w, h], fill=170)           # bottom rail
    for k in range(3):                                # barbed strands
        y = 3 + k * (mesh_top - 6) // 2
        d.line([(0, y), (w, y)], fill=170, width=1)
        for x in range(4, w, 10):
            d.line([(x - 2, y - 2), (x + 2, y + 2)], fill=170)
    return img


def snow(rng):
    n = 256
    base = Image.new("L", (n, n), 0)
    px = base.load()
    for _ in range(700):
        x, y = rng.randrange(n), rng.randrange(n)
        v = rng.randrange(90, 256)
        for k in range(rng.randrange(6, 40)):    # wisps drawn out along s, the wind
            xx = (x + k) % n
            px[xx, y] = max(px[xx, y], int(v * (1 - k / 40)))
    tiled = Image.new("L", (3 * n, 3 * n))
    for i in range(3):
        for j in range(3):
            tiled.paste(base, (i * n, j * n))
    tiled = tiled.filter(ImageFilter.GaussianBlur(1.6))
    return tiled.crop((n, n, 2 * n, 2 * n)).point(lambda v: min(255, int(v * 1.8)))


def seams(a, s1, t1, s2, t2, base, rows, cols, rng):
    a.fill(s1, t1, s2, t2, base)
    for k in range(1, rows):
        t = t1 + (t2 - t1) * k / rows
        a.fill(s1, t, s2, t + 1.0 / a.h, tuple(max(0, c - 28) for c in base))
    for k in range(1, cols):
        s = s1 + (s2 - s1) * k / cols
        a.fill(s, t1, s + 1.0 / a.w, t2, tuple(max(0, c - 18) for c in base))
    # weathering
    for _ in range(int(600 * (s2 - s1) * (t2 - t1) * 16)):
        s, t = rng.uniform(s1, s2), rng.uniform(t1, t2)
        v = rng.randint(-14, 10)
        a.fill(s, t, s + 1.0 / a.w, t + 1.0 / a.h, tuple(min(255, max(0, c + v)) for c in base))


def windows(a, s1, s2, t1, t2, frame, glass, per_row):
    a.fill(s1, t1, s2, t2, frame)
    cw = (s2 - s1) / per_row
    for k in range(per_row):
        a.fill(s1 + k * cw + cw * 0.18, t1 + (t2 - t1) * 0.2, s1 + (k + 1) * cw - cw * 0.18, t2 - (t2 - t1) * 0.2, glass)


def glyph_text(a, font, g, text, fg, bg):
    s1, t1 = 0.5 + (g % 4) * 0.0625, (g // 4) * 0.125
    a.fill(s1, t1, s1 + 0.0625, t1 + 0.125, bg)
    x1, y1, x2, y2 = a.box(s1, t1, s1 + 0.0625, t1 + 0.125)
    # a thin border, then the character centred in the cell
    a.d.rectangle((x1, y1, x2, y2), outline=(230, 230, 230) if bg != (0, 0, 0) else (250, 210, 40))
    if text:
        bb = a.d.textbbox((0, 0), text, font=font)
        cx, cy = (x1 + x2 + 1) / 2, (y1 + y2 + 1) / 2
        a.d.text((cx - (bb[0] + bb[2]) / 2, cy - (bb[1] + bb[3]) / 2), text, font=font, fill=fg)


def surfaces(rng, font_path):
    a = Atlas(512)
    seams(a, 0.0, 0.0, 0.25, 0.5, (196, 194, 186), 8, 4, rng)        # huts, masts, navaid bands
    seams(a, 0.0, 0.5, 0.25, 1.0, (142, 146, 150), 10, 2, rng)       # region A: steel, hull upper works
    seams(a, 0.25, 0.5, 0.5, 1.0, (178, 180, 176), 6, 3, rng)        # region B: module walls
    for k in range(6):
        t = 0.5 + (k + 0.5) / 6 * 0.5
        windows(a, 0.27, 0.48, t - 0.02, t + 0.02, (150, 152, 150), (40, 55, 70), 6)
    # region C: safety orange with a white band
    a.fill(0.25, 0.0, 0.5, 0.5, (226, 92, 28))
    a.fill(0.25, 0.2, 0.5, 0.3, (238, 238, 232))

    font = ImageFont.truetype(font_path, int(a.h * 0.125 * 0.72))
    red, white, black = (196, 24, 30), (250, 250, 250), (0, 0, 0)
    for g in range(10):
        glyph_text(a, font, g, str(g), white, red)
    glyph_text(a, font, 10, "L", white, red)
    glyph_text(a, font, 11, "R", white, red)
    for k in range(1, 4):
        glyph_text(a, font, 11 + k, str(k), white, black)
    glyph_text(a, font, 15, "", white, red)

    a.fill(0.75, 0.0, 1.0, 0.25, (34, 34, 36))                         # sign backs
    for k in range(5):                                                 # windsock bands
        a.fill(0.75 + k * 0.05, 0.25, 0.8 + k * 0.05, 0.5, (240, 110, 20) if k % 2 == 0 else (245, 245, 240))

    seams(a, 0.5, 0.5, 0.75, 1.0, (118, 124, 130), 12, 3, rng)        # lower hull
    a.fill(0.5, 0.5, 0.75, 0.75, (120, 30, 28))                        # below the waterline: the
    a.fill(0.5, 0.75, 0.75, 0.765, (30, 30, 30))                       # hulls span 10 m either side

    seams(a, 0.75, 0.5, 1.0, 1.0, (140, 144, 148), 1, 4, rng)         # island walls
    shares = [0.0, 0.234, 0.398, 0.914, 1.0]
    for lo, hi in zip(shares, shares[1:]):
        t1, t2 = 0.5 + 0.5 * lo, 0.5 + 0.5 * hi
        height = t2 - t1
        windows(a, 0.75, 1.0, t2 - height * 0.45, t2 - height * 0.15, (120, 124, 128), (30, 44, 58), 8)
        a.fill(0.75, t1, 1.0, t1 + 1.0 / a.h, (90, 92, 96))
    return a.img


def facade(day, lit, s1, s2, t1, t2, wall, glass, floors, per_row, rng, share_lit):
    """Storeys of windows: dark glass by day; at night a share of them lit, the rest black."""
    day.fill(s1, t1, s2, t2, wall)
    lit.fill(s1, t1, s2, t2, (0, 0, 0))
    fh = (t2 - t1) / floors
    cw = (s2 - s1) / per_row
    for f in range(floors):
        for k in range(per_row):
            ws1, ws2 = s1 + k * cw + cw * 0.2, s1 + (k + 1) * cw - cw * 0.2
            wt1, wt2 = t1 + f * fh + fh * 0.3, t1 + (f + 1) * fh - fh * 0.2
            day.fill(ws1, wt1, ws2, wt2, glass)
            if rng.random() < share_lit:
                warm = rng.randint(0, 40)
                lit.fill(ws1, wt1, ws2, wt2, (255, 225 - warm, 150 - warm))


def roof(day, s1, t1, s2, t2, rng, pad):
    seams(day, s1, t1, s2, t2, (104, 104, 100), 4, 4, rng)
    d = day.d
    x1, y1, x2, y2 = day.box(s1, t1, s2, t2)
    d.rectangle((x1, y1, x2, y2), outline=(160, 160, 152), width=3)         # parapet
    if pad:
        cx, cy, r = (x1 + x2) / 2, (y1 + y2) / 2, (x2 - x1) * 0.36
        d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(70, 74, 70), outline=(236, 236, 230), width=4)
        hw, hh = r * 0.4, r * 0.55                                          # the H
        d.rectangle((cx - hw, cy - hh, cx - hw + r * 0.16, cy + hh), fill=(236, 236, 230))
        d.rectangle((cx + hw - r * 0.16, cy - hh, cx + hw, cy + hh), fill=(236, 236, 230))
        d.rectangle((cx - hw, cy - r * 0.07, cx + hw, cy + r * 0.07), fill=(236, 236, 230))
    else:
        for k in range(3):                                                  # plant on the roof
            bx = x1 + (x2 - x1) * (0.15 + 0.28 * k)
            by = y1 + (y2 - y1) * (0.2 + 0.2 * (k % 2))
            d.rectangle((bx, by, bx + (x2 - x1) * 0.16, by + (y2 - y1) * 0.12), fill=(140, 142, 140), outline=(80, 80, 80))


def buildings(rng):
    day, lit = Atlas(1024), Atlas(1024)
    lit.fill(0, 0, 1, 1, (0, 0, 0))
    # control tower: concrete shaft with a slit column, the glazed cab, the cap
    seams(day, 0.0, 0.0, 0.25, 0.39, (200, 198, 190), 10, 2, rng)
    day.fill(0.115, 0.0, 0.135, 0.39, (60, 70, 80))
    day.fill(0.0, 0.39, 0.25, 0.48, (40, 62, 74))
    for k in range(8):
        day.fill(k * 0.03125, 0.39, k * 0.03125 + 0.003, 0.48, (170, 170, 170))
    lit.fill(0.0, 0.40, 0.25, 0.47, (120, 150, 130))
    day.fill(0.0, 0.48, 0.25, 0.5, (220, 220, 214))
    facade(day, lit, 0.25, 0.5, 0.0, 0.5, (150, 146, 138), (46, 58, 70), 24, 8, rng, 0.45)   # helipad building
    facade(day, lit, 0.5, 0.625, 0.0, 0.5, (120, 130, 140), (30, 44, 62), 40, 5, rng, 0.4)
    facade(day, lit, 0.625, 0.75, 0.0, 0.5, (176, 160, 132), (52, 50, 46), 36, 4, rng, 0.35)
    facade(day, lit, 0.75, 0.875, 0.0, 0.5, (90, 96, 104), (24, 34, 46), 44, 6, rng, 0.5)
    facade(day, lit, 0.875, 1.0, 0.0, 0.5, (168, 120, 96), (50, 44, 40), 12, 4, rng, 0.3)   # blocks
    roof(day, 0.0, 0.5, 0.5, 1.0, rng, True)
    roof(day, 0.5, 0.5, 1.0, 1.0, rng, False)
    return day.img, lit.img


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    folder, font_path, stamp = sys.argv[1:]
    rng = random.Random(1952)
    save(skids(rng), folder, "runways/skids.bmp")
    save(fence(), folder, "world/overlays/fence.bmp")
    save(snow(rng), folder, "world/overlays/snow.bmp")
    save(surfaces(rng, font_path), folder, "world/buildings/surfaces.bmp")
    day, lit = buildings(rng)
    save(day, folder, "world/buildings/buildings.bmp")
    save(lit, folder, "world/buildings/buildings_LIT.bmp")
    with open(stamp, "w") as f:
        f.write("airport textures\n")


if __name__ == "__main__":
    main()
