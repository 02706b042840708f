#!/usr/bin/env python3
"""Writes the scene's own overlay and flame pictures, our procedural art, as 24-bit BMP
files under the bitmaps folder. The loader takes their brightness as alpha, so black is
clear and light is solid.

- world/overlays/prop_disc.bmp: blurred blades turning round the centre (0.5, 0.5),
  drawn black at a fifth of its brightness over whatever lies behind the disc;
- world/fire/flame_burner_fast.bmp, flame_burner_slow.bmp, flame_rocket_liq.bmp,
  flame_rocket_sol.bmp: one flame each. s runs along the flame: 0 the nozzle's centre,
  0.1 its rim (the disc), then the plume from the nozzle (0.1) to its end (1). t runs
  round the flame 0 -> 1 -> 0, so every row reads as one side of the plume.
- world/overlays/ice.bmp: frost feathers growing in from the edges, drawn three times
  across the windshield;
- world/overlays/scratches.bmp: fine arcs of wiper and cleaning scratches, lit by the sun's
  glare, repeated 15 x 10 times across the window;
- world/overlays/win_damage.bmp: one hail mark, a star crack round a chipped centre on
  black;
- world/overlays/static.bmp: grain noise for the night-vision static.
- world/movie.bmp: the drive-in screen's film at night, 35 frames of 204 x 146 pixels,
  five across, frame f at s (f mod 5) 204 / 1024, t (f div 5) 146 / 1024 (t 0 at the
  bottom row): a red kite looping over hills at dusk.
- world/person.bmp: the standing person's boxes (t from the bottom): face and hair at s
  0..0.75, t 0.8..1; neck 0.75..0.8; shirt 0.35..0.75; trousers and shoes 0..0.35; the
  arms' sleeves and hands at s 0.75..1, t 0.75 (shoulder) down to 0.35 (hand).
- world/buildings/deck.bmp: the carrier's flight deck, one copy over the whole deck by
  s = (x + 35) / 71 (port to starboard) and t = (160 - z) / 314 (stern to bow) in the
  ship's frame: the angled landing area's edge and centre lines along its three rows of
  lights, the wire zone with its four wires, the catapult spot and track, the island's
  shadow. Drawn opaque (not an overlay).
- world/fire/fire.bmp: a ground fire's flames, brightness as alpha, twelve animation
  frames stacked along t (frame f in t f/12 to (f + 1)/12, the base at the lower edge),
  64 x 512.
- world/chute.bmp: the drag chute's canopy, opaque: s 0-1 across a band from its upper
  to its lower edge (dark seams at both), t = azimuth / 90 round the canopy, so four
  alternating orange and white gores fill each quarter; the crown reads the picture as a
  circle round (0.5, 0.5), with the vent dark at its centre.
- world/balloons/balloon1.bmp to balloon4.bmp: the hot-air balloons, opaque. The
  envelope fills t 0.08 (the mouth) to 1 (the crown), s = 1 - azimuth / 360 round it in
  twelve gores: each picture its own colours and bands. Below t 0.07 the wicker basket
  (its sides at s 0.1-1), and at s 0-0.07, t 0-0.07 the burner's steel.
- world/HITS1.bmp, HITS2.bmp: the glass 3-D views' land and water, 128 x 128, one terrain
  cell each and tiled cell by cell: olive-brown land and deep blue water with faint grain,
  a two-pixel line along the left and bottom edges drawing the grid (light on the land,
  fainter on the water). Opaque.
- world/overlays/wake.bmp: foam, brightness as alpha. s 0-0.5 the centre ribbon across,
  s 0.5-1 the side ribbons across; t runs along a ribbon and tiles.

- world/roads/highway.bmp, trail.bmp, railroad.bmp: the ground strips of a 36 m road, an
  8 m trail and a 6 m railway, magenta (clear) beside them. s runs across from the right
  edge (0) to the left (1), t along the way, one picture per four half widths (72, 16 and
  12 m). The road is a dual carriageway: two lanes a side, 6.3 and 9.5 m from the centre
  line, split by a grass median.
- world/roads/highway_bridge.bmp, trail_bridge.bmp, railroad_bridge.bmp: the bridges, the
  deck across s 0.25-0.75 and the sides, 3 m deep, in the outer quarters; opaque.
- runways/taxiline.bmp: the 0.4 m taxiway centre line, yellow.
- world/roads/riverbank.png: the river's banks as alpha (the loader takes only alpha):
  t 0 the right bank to 1 the left, clear at the banks and solid mid-stream; s runs along
  the river and tiles.
- world/roads/cars.bmp: 256 x 256, the vehicles seen from the side, s 0 the front to 1 the
  rear. Row r (t 34 r / 256 to (34 r + 33) / 256, t 0 at the bottom) is, from the ground at
  its bottom to the roof at its top: 0-3 four car liveries, 4 the police car, 5 the fire
  truck, 6 the tractor. The boat takes the whole picture, keel (t 0) to deck (t 1).

- <weapons folder>/<name>.bmp: the image of each of our weapons, in the store layout: the
  body in s 0-0.5078 (one side in t 0.515625-1, the other in 0-0.484375, nose at s 0),
  fin set f in s 0.5137 + 0.082 f to 0.5898 + 0.082 f.

Usage: make_scene_textures.py <bitmaps folder> <stamp file> [<weapons folder>]"""
import math
import os
import random
import sys

from PIL import Image, ImageChops, ImageFilter

DISC = 128              # prop disc, square
FLAME_W, FLAME_H = 128, 32


def power_of_two_sides(img, path):
    for side in img.size:
        if side < 1 or side > 1024 or side & (side - 1):
            sys.exit("%s: %d x %d is not a texture: sides must be powers of two up to 1024" % ((path,) + img.size))


def save(img, path):
    power_of_two_sides(img, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    img.convert("RGB").save(tmp, "BMP")
    os.replace(tmp, path)


def clamp(v):
    return max(0, min(255, int(round(v))))


def prop_disc():
    """Four blades smeared into streaks, a solid hub, a faint rim: bright where a blade
    is most often seen."""
    img = Image.new("L", (DISC, DISC), 0)
    px = img.load()
    c = (DISC - 1) / 2.0
    for y in range(DISC):
        for x in range(DISC):
            dx, dy = (x - c) / c, (y - c) / c
            r = math.hypot(dx, dy)
            if r > 1.0:
                continue
            a = math.atan2(dy, dx)
            blades = 0.55 + 0.45 * math.cos(4 * a) ** 2    # four blurred blades
            body = 0.6 * (1.0 - r * r) + 0.25               # blades thin toward the tips
            v = 255 * body * blades
            if r < 0.12:
                v = 255                                    # the hub
            if r > 0.93:
                v *= 1.3                                   # the tips' track
            px[x, y] = clamp(v)
    img = img.filter(ImageFilter.GaussianBlur(1.5))
    return Image.merge("RGB", (img, img, img))


def flame(core, mid, tail, diamonds, smoke):
    """core, mid, tail: colours (0..1) at the nozzle, a third along and at the end of
    the plume; diamonds: shock diamonds along the plume (fast burners); smoke: a grey
    body that stays visible to the end (solid rockets)."""
    img = Image.new("RGB", (FLAME_W, FLAME_H), (0, 0, 0))
    px = img.load()
    for y in range(FLAME_H):
        t = y / (FLAME_H - 1)
        streak = 0.85 + 0.15 * math.cos(2 * math.pi * 3 * t)    # three faint streaks round
        for x in range(FLAME_W):
            s = x / (FLAME_W - 1)
            if s <= 0.1:
                # the nozzle disc: a white-hot centre fading to the rim colour
                f = s / 0.1
                col = [core[i] * (1 - f) + mid[i] * f for i in range(3)]
                k = 1.0 - 0.2 * f
            else:
                f = (s - 0.1) / 0.9
                if f < 1 / 3:
                    g = f * 3
                    col = [core[i] * (1 - g) + mid[i] * g for i in range(3)]
                else:
                    g = (f - 1 / 3) * 1.5
                    col = [mid[i] * (1 - g) + tail[i] * g for i in range(3)]
                k = (1.0 - f) ** (1.2 if not smoke else 0.6) * streak
                if diamonds:
                    k *= 0.7 + 0.3 * max(0.0, math.cos(2 * math.pi * 5 * f)) ** 4
                if smoke:
                    k = max(k, 0.25 * (1.0 - f))
            px[x, y] = tuple(clamp(255 * col[i] * k) for i in range(3))
    # y in the image runs down; the BMP's first row is t = 0, so flip before saving
    return img.transpose(Image.FLIP_TOP_BOTTOM)


DECK_W, DECK_H = 256, 1024
WAKE_W, WAKE_H = 128, 128


def deck():
    """The flight deck in the ship's frame (x to starboard, z aft), mapped so that the
    picture's bottom row is the stern."""
    import random
    from PIL import ImageDraw
    rng = random.Random(192)
    img = Image.new("RGB", (DECK_W, DECK_H), (70, 72, 76))
    px = img.load()
    for y in range(DECK_H):                                   # non-skid coating, a little mottled
        for x in range(DECK_W):
            v = rng.randint(-6, 6)
            px[x, y] = (70 + v, 72 + v, 76 + v)
    d = ImageDraw.Draw(img)

    def at(x, z):
        return ((x + 35.0) / 71.0 * DECK_W, (1.0 - (160.0 - z) / 314.0) * DECK_H)

    def line(a, b, colour, width, dash=0.0):
        (x1, z1), (x2, z2) = a, b
        if dash <= 0:
            d.line([at(x1, z1), at(x2, z2)], fill=colour, width=width)
            return
        length = math.hypot(x2 - x1, z2 - z1)
        n = int(length / dash)
        for k in range(0, n, 2):
            f1, f2 = k / n, min(1.0, (k + 1) / n)
            d.line([at(x1 + (x2 - x1) * f1, z1 + (z2 - z1) * f1), at(x1 + (x2 - x1) * f2, z1 + (z2 - z1) * f2)],
                   fill=colour, width=width)

    # the island's shadow, to port and aft of it (the island stands at x 22-34, z 1-21)
    d.polygon([at(20, 3), at(20, 25), at(32, 25), at(32, 3)], fill=(48, 50, 53))
    # the catapult track up the bow, and its spot
    line((-12.5, -51), (-12.5, -150), (40, 40, 42), 3)
    d.polygon([at(-16.5, -51), at(-16.5, -59), at(-8.5, -59), at(-8.5, -51)], outline=(236, 206, 40))
    d.polygon([at(-15.5, -52), at(-15.5, -58), at(-9.5, -58), at(-9.5, -52)], outline=(236, 206, 40))
    # the angled landing area: its two edge lines and dashed centre line along the light rows
    white, yellow = (232, 232, 226), (236, 206, 40)
    line((-10.5, 158.73), (-35, -46), white, 3)
    line((13, 154.94), (-18.39, -71), white, 3)
    line((1.25, 156.835), (-26.695, -58.5), white, 2, dash=6.0)
    # the wire zone and its four wires across the landing area
    zone = [(-16, 136), (-23, 80), (5, 76), (13, 131)]
    d.polygon([at(x, z) for x, z in zone], outline=yellow)
    for k in range(4):
        f = (k + 0.5) / 4
        a = (-16 + (-23 + 16) * f, 136 + (80 - 136) * f)
        b = (13 + (5 - 13) * f, 131 + (76 - 131) * f)
        line(a, b, (24, 24, 24), 2)
    # the ship's own centre line forward of the landing area, and the bow's foul line
    line((0, -60), (0, -150), white, 2, dash=5.0)
    line((-15, -140), (15, -140), yellow, 2)
    return img


def wake():
    """Foam streaks: brightest along the middle of each ribbon, clear at its edges,
    broken up along t so the ribbons do not read as bands."""
    import random
    rng = random.Random(221)
    img = Image.new("L", (WAKE_W, WAKE_H), 0)
    px = img.load()
    # tiling noise along t: a sum of whole-period waves
    waves = [(rng.randint(1, 6), rng.uniform(0, 2 * math.pi), rng.uniform(0.2, 0.5)) for _ in range(6)]
    half = WAKE_W // 2
    for y in range(WAKE_H):
        t = y / WAKE_H
        for x in range(WAKE_W):
            u = (x % half + 0.5) / half                          # 0..1 across its ribbon
            across = math.sin(math.pi * u) ** (1.5 if x < half else 2.5)
            n = sum(a * math.sin(2 * math.pi * (k * t + 3 * u * k / 6.0) + ph) for k, ph, a in waves)
            foam = across * (0.65 + 0.35 * math.tanh(n))
            px[x, y] = clamp(255 * foam * (0.95 if x < half else 0.8))
    img = img.filter(ImageFilter.GaussianBlur(1.0))
    return Image.merge("RGB", (img, img, img))


FIRE_W, FIRE_H, FIRE_FRAMES = 64, 512, 12


def ground_fire():
    """Tongues of flame licking up from a burning base, white-yellow at the core and red
    at the tips; the tongues sway through whole periods so frame 11 runs into frame 0."""
    rng = random.Random(207)
    tongues = [(rng.uniform(0.15, 0.85), rng.uniform(0.08, 0.16), rng.uniform(0.55, 0.95),
                rng.uniform(0, 2 * math.pi), rng.randint(1, 3)) for _ in range(7)]
    img = Image.new("RGB", (FIRE_W, FIRE_H), (0, 0, 0))
    px = img.load()
    # A frame is 512 / 12 rows high: each row belongs to the frame its middle's t falls in.
    for row in range(FIRE_H):                                    # t = row / height (t 0 at the bottom)
        f, v = divmod((row + 0.5) * FIRE_FRAMES / FIRE_H, 1.0)   # v 0 at the base, 1 at the top
        f = int(f)
        ph = 2 * math.pi * f / FIRE_FRAMES
        for x in range(FIRE_W):
            u = (x + 0.5) / FIRE_W
            heat = 0.0
            for cx, w, tall, p0, k in tongues:
                top = tall * (0.8 + 0.2 * math.sin(k * ph + p0))
                sway = 0.05 * v * math.sin(k * ph + p0 + 3 * v)
                if v < top:
                    d = (u - cx - sway) / (w * (1 - v / top) + 0.01)
                    heat = max(heat, math.exp(-d * d) * (1 - (v / top) ** 2))
            heat *= min(1.0, 4 * (1 - abs(2 * u - 1)))     # clear at the sprite's sides
            r, g, b = 255 * min(1, 1.6 * heat), 255 * heat ** 1.5, 200 * heat ** 4
            px[x, img.height - 1 - row] = (clamp(r), clamp(g), clamp(b))
    return img


MOVIE_W, MOVIE_H, MOVIE_FRAMES = 204, 146, 35


OVERLAY = 256


def ice():
    """Feathered frost: branching needles from seeds all over, denser toward the bottom,
    on clear glass. Tiles both ways (the edges wrap), three across the windshield."""
    from PIL import ImageDraw
    rnd = random.Random(217)
    img = Image.new("L", (OVERLAY, OVERLAY), 0)
    d = ImageDraw.Draw(img)

    def needle(x, y, a, length, depth):
        if depth > 3 or length < 3:
            return
        x2, y2 = x + length * math.cos(a), y + length * math.sin(a)
        v = int(255 - 20 * depth)
        for dx in (-OVERLAY, 0, OVERLAY):                  # wrap both ways
            for dy in (-OVERLAY, 0, OVERLAY):
                d.line([(x + dx, y + dy), (x2 + dx, y2 + dy)], fill=v, width=1)
        for k in range(1, 4):                              # side feathers at 60 degrees
            f = k / 4.0
            px, py = x + f * (x2 - x), y + f * (y2 - y)
            for side in (-1, 1):
                needle(px, py, a + side * math.pi / 3, length * 0.4, depth + 1)

    for _ in range(80):
        x = rnd.uniform(0, OVERLAY)
        y = OVERLAY * (1.0 - rnd.random() ** 1.5)          # more frost low on the glass
        needle(x, y, rnd.uniform(0, 2 * math.pi), rnd.uniform(20, 60), 0)
    img = img.filter(ImageFilter.GaussianBlur(0.4))
    return Image.merge("RGB", (img, img, img))


def scratches():
    """Thin arcs round centres below the picture, as a wiper or a cloth leaves them,
    mostly faint, a few brighter; black elsewhere so only the glare shows them."""
    from PIL import ImageDraw
    rnd = random.Random(219)
    img = Image.new("L", (OVERLAY, OVERLAY), 0)
    d = ImageDraw.Draw(img)
    for _ in range(45):
        cx, cy = rnd.uniform(0, OVERLAY), rnd.uniform(OVERLAY, 3 * OVERLAY)
        r = math.hypot(cx - rnd.uniform(0, OVERLAY), cy - rnd.uniform(0, OVERLAY))
        a0 = rnd.uniform(0, 360)
        v = int(rnd.choice((60, 80, 100, 200)))
        for dx in (-OVERLAY, 0, OVERLAY):
            for dy in (-OVERLAY, 0, OVERLAY):
                box = [cx + dx - r, cy + dy - r, cx + dx + r, cy + dy + r]
                d.arc(box, a0, a0 + rnd.uniform(4, 18), fill=v)
    return Image.merge("RGB", (img, img, img))


def win_damage():
    """A hail strike: a chipped white centre, radial cracks forking outward and two
    broken rings, on black (clear)."""
    from PIL import ImageDraw
    rnd = random.Random(222)
    n = 128
    img = Image.new("L", (n, n), 0)
    d = ImageDraw.Draw(img)
    c = n / 2.0
    for _ in range(11):
        a = rnd.uniform(0, 2 * math.pi)
        x, y, r = c, c, 0.0
        while r < c * 0.95:
            step = rnd.uniform(4, 9)
            a += rnd.uniform(-0.25, 0.25)
            x2, y2 = x + step * math.cos(a), y + step * math.sin(a)
            d.line([(x, y), (x2, y2)], fill=clamp(255 - 140 * r / c), width=1)
            if rnd.random() < 0.2:                            # a fork
                b = a + rnd.choice((-1, 1)) * rnd.uniform(0.3, 0.7)
                d.line([(x2, y2), (x2 + 10 * math.cos(b), y2 + 10 * math.sin(b))], fill=clamp(200 - 120 * r / c))
            x, y, r = x2, y2, math.hypot(x2 - c, y2 - c)
    for rr in (c * 0.35, c * 0.6):                          # concentric breaks
        for _ in range(6):
            a0 = rnd.uniform(0, 360)
            d.arc([c - rr, c - rr, c + rr, c + rr], a0, a0 + rnd.uniform(15, 35), fill=150)
    d.ellipse([c - 6, c - 6, c + 6, c + 6], fill=235)       # the chipped centre
    return Image.merge("RGB", (img, img, img))


def static():
    """Grain noise, even over the tile so it repeats without a seam."""
    rnd = random.Random(223)
    n = 128
    img = Image.new("L", (n, n))
    img.putdata([clamp(rnd.gauss(128, 60)) for _ in range(n * n)])
    return Image.merge("RGB", (img, img, img))


def grid_cell(base, line, seed):
    """One cell of the synthetic-vision grid: base colour with grain that tiles (each
    pixel on its own), the line colour along the left and bottom two pixels."""
    rnd = random.Random(seed)
    n = 128
    img = Image.new("RGB", (n, n))
    px = []
    for y in range(n):
        for x in range(n):
            if x < 2 or y >= n - 2:
                px.append(tuple(clamp(c * 255) for c in line))
            else:
                g = rnd.uniform(-0.04, 0.04)
                px.append(tuple(clamp((c + g) * 255) for c in base))
    img.putdata(px)
    return img


def movie():
    from PIL import ImageDraw
    img = Image.new("RGB", (1024, 1024), (0, 0, 0))
    for f in range(MOVIE_FRAMES):
        fr = Image.new("RGB", (MOVIE_W, MOVIE_H))
        d = ImageDraw.Draw(fr)
        for y in range(MOVIE_H):                               # dusk sky
            k = y / MOVIE_H
            d.line([(0, y), (MOVIE_W, y)], fill=(int(40 + 180 * k), int(50 + 90 * k), int(120 - 40 * k)))
        for x in range(MOVIE_W):                               # two rows of hills
            h1 = 100 + 14 * math.sin(x / 23.0 + 1.3)
            h2 = 116 + 10 * math.sin(x / 15.0 + f * 0.05)
            d.line([(x, h1), (x, MOVIE_H)], fill=(44, 70, 52))
            d.line([(x, h2), (x, MOVIE_H)], fill=(30, 52, 36))
        a = 2 * math.pi * f / MOVIE_FRAMES                     # the kite's loop
        kx, ky = 102 + 60 * math.cos(a), 58 + 30 * math.sin(2 * a)
        r = 11
        d.polygon([(kx, ky - r), (kx + r * 0.7, ky), (kx, ky + r * 1.3), (kx - r * 0.7, ky)], fill=(214, 40, 36))
        d.line([(kx, ky + r * 1.3), (60, MOVIE_H)], fill=(230, 230, 220))
        for k in range(3):                                     # tail bows
            tx, ty = kx - 4 * k * math.cos(a), ky + r * 1.3 + 6 * (k + 1)
            d.polygon([(tx - 3, ty), (tx + 3, ty - 2), (tx + 3, ty + 2)], fill=(250, 210, 40))
        x0 = (f % 5) * MOVIE_W
        y0 = 1024 - ((f // 5) * MOVIE_H + MOVIE_H)
        img.paste(fr, (x0, y0))
    return img


STORE_W, STORE_H = 256, 128
# name: body colour, nose or band colour, fin colour
STORES = {
    "beam_pod": ((0.35, 0.37, 0.40), (0.8, 0.1, 0.1), (0.25, 0.25, 0.28)),
    "gun_pod": ((0.30, 0.33, 0.28), (0.12, 0.12, 0.12), (0.25, 0.27, 0.22)),
    "rocket_pod": ((0.55, 0.57, 0.55), (0.15, 0.15, 0.15), (0.45, 0.45, 0.45)),
    "aam": ((0.85, 0.85, 0.82), (0.95, 0.85, 0.2), (0.7, 0.7, 0.68)),
    "tv_missile": ((0.50, 0.52, 0.45), (0.15, 0.15, 0.2), (0.42, 0.44, 0.38)),
    "guided_bomb": ((0.38, 0.42, 0.30), (0.95, 0.85, 0.2), (0.33, 0.36, 0.26)),
    "bomb_500": ((0.33, 0.37, 0.25), (0.95, 0.85, 0.2), (0.28, 0.31, 0.21)),
    "drop_tank": ((0.72, 0.74, 0.76), (0.45, 0.47, 0.5), (0.6, 0.62, 0.64)),
}


def store(body, band, fin):
    """A store's image: the body's two sides with a band behind the nose and a darker
    belly, and the four fin sets plain with a darker edge."""
    img = Image.new("RGB", (STORE_W, STORE_H))
    px = img.load()
    col = lambda c, k=1.0: tuple(clamp(255 * v * k) for v in c)
    body_w = int(0.5078 * STORE_W)
    for x in range(body_w):
        s = x / body_w
        for y in range(STORE_H):
            t = 1.0 - (y + 0.5) / STORE_H    # t 0 at the bottom row
            if 0.484375 < t < 0.515625:
                continue
            k = 1.0 - 0.35 * abs(t - 0.5) * 2   # darker towards the belly on both sides
            c = band if 0.08 < s < 0.13 else body
            px[x, y] = col(c, k)
    for f in range(4):
        x0, x1 = int((0.5137 + 0.082 * f) * STORE_W), int((0.5898 + 0.082 * f) * STORE_W)
        for x in range(x0, min(x1, STORE_W)):
            for y in range(STORE_H):
                edge = x < x0 + 2 or x >= x1 - 2
                px[x, y] = col(fin, 0.7 if edge else 1.0)
    return img


CHUTE = 128


def chute():
    img = Image.new("RGB", (CHUTE, CHUTE))
    px = img.load()
    orange, white, seam = (235, 96, 24), (240, 240, 236), (90, 70, 60)
    for y in range(CHUTE):
        t = 1 - (y + 0.5) / CHUTE                  # t 0 at the bottom row
        for x in range(CHUTE):
            s = (x + 0.5) / CHUTE
            gore = int(t * 4) % 2                  # four gores a quarter: the band
            c = orange if gore == 0 else white
            if s < 0.04 or s > 0.96:               # the band's seams
                c = seam
            if math.hypot(s - 0.5, t - 0.5) < 0.08:   # the crown's vent, at the fan's centre
                c = seam
            px[x, y] = c
    return img


BALLOON = 256
BALLOON_STYLES = [
    # gore colours round the envelope, band colour, band t range
    ([(220, 40, 40), (250, 210, 40)], (30, 60, 160), (0.55, 0.62)),
    ([(40, 120, 220), (245, 245, 245)], (230, 60, 30), (0.30, 0.36)),
    ([(60, 170, 70), (250, 230, 60), (230, 120, 30)], (250, 250, 250), (0.70, 0.74)),
    ([(140, 60, 170), (240, 150, 200)], (250, 220, 40), (0.45, 0.52)),
]


def balloon(style):
    gores, band, (b0, b1) = BALLOON_STYLES[style]
    img = Image.new("RGB", (BALLOON, BALLOON))
    px = img.load()
    for y in range(BALLOON):
        t = 1 - (y + 0.5) / BALLOON
        for x in range(BALLOON):
            s = (x + 0.5) / BALLOON
            if t < 0.07:
                if s < 0.07:
                    c = (150, 152, 156) if (x + y) % 6 else (110, 112, 116)   # burner steel
                else:
                    weave = (x // 3 + y // 3) % 2
                    c = (150, 104, 52) if weave else (120, 80, 40)            # wicker
            elif t < 0.08:
                c = (70, 50, 30)                                              # the mouth's rim
            else:
                g = int(s * 12) % len(gores)
                c = gores[g]
                if b0 <= t <= b1:
                    c = band
                if (s * 12) % 1 < 0.03:                                       # load tapes
                    c = tuple(int(v * 0.6) for v in c)
            px[x, y] = c
    return img


PERSON = 128


def person():
    from PIL import ImageDraw
    img = Image.new("RGB", (PERSON, PERSON), (0, 0, 0))
    d = ImageDraw.Draw(img)

    def box(s0, t0, s1, t1, fill):   # picture coordinates 0..1, t up
        d.rectangle((int(s0 * PERSON), int((1 - t1) * PERSON), int(s1 * PERSON) - 1, int((1 - t0) * PERSON) - 1),
                    fill=fill)

    skin, hair, shirt, vest = (224, 180, 146), (70, 48, 30), (60, 90, 160), (250, 140, 20)
    box(0, 0.8, 0.75, 1.0, skin)                       # face
    box(0, 0.95, 0.75, 1.0, hair)
    for e in (0.28, 0.47):                              # eyes
        box(e, 0.88, e + 0.04, 0.9, (30, 30, 40))
    box(0.3, 0.83, 0.45, 0.845, (170, 90, 80))          # mouth
    box(0, 0.75, 0.75, 0.8, skin)                      # neck
    box(0, 0.35, 0.75, 0.75, shirt)                    # shirt under a bright vest
    box(0.1, 0.35, 0.65, 0.72, vest)
    box(0.1, 0.5, 0.65, 0.53, (230, 230, 230))          # the vest's reflective band
    box(0, 0.04, 0.75, 0.35, (50, 50, 60))              # trousers
    box(0, 0, 0.75, 0.04, (25, 20, 20))                 # shoes
    box(0.75, 0.42, 1.0, 0.75, shirt)                  # sleeve from the shoulder
    box(0.75, 0.35, 1.0, 0.42, skin)                   # the hand
    return img

KEY = (255, 0, 255)     # the colour key: clear


def strip(w, h, bands, seed):
    """A strip picture from bands (s1, s2, colour, grain) across s, t along; s 0 is the
    right edge (the picture's left column)."""
    rng = random.Random(seed)
    img = Image.new("RGB", (w, h), KEY)
    px = img.load()
    for s1, s2, colour, grain in bands:
        for x in range(int(s1 * w), int(s2 * w)):
            for y in range(h):
                v = rng.randint(-grain, grain) if grain else 0
                px[x, y] = tuple(clamp(c + v) for c in colour)
    return img


def paint(img, s1, s2, t1, t2, colour):
    """A rectangle in (s, t), t up from the bottom row."""
    w, h = img.size
    px = img.load()
    for x in range(int(s1 * w), max(int(s1 * w) + 1, int(s2 * w))):
        for y in range(int((1 - t2) * h), max(int((1 - t2) * h) + 1, int((1 - t1) * h))):
            if 0 <= x < w and 0 <= y < h:
                px[x, y] = colour


ASPHALT, LINE, GRASS, CONCRETE = (74, 76, 80), (236, 236, 228), (78, 112, 52), (168, 166, 158)


def highway():
    # metres from the right edge over 36: verge, shoulder, two lanes, shoulder, median, ...
    def s(m):
        return m / 36.0
    img = strip(256, 512, [(s(5.5), s(15), ASPHALT, 6), (s(15), s(21), GRASS, 10), (s(21), s(30.5), ASPHALT, 6)], 364)
    for a, b in ((5.5, 6.9), (13.6, 15), (21, 22.4), (29.1, 30.5)):
        paint(img, s(a), s(b), 0, 1, (92, 92, 94))            # shoulders
    for m in (6.9, 13.4, 22.4, 28.9):                          # edge lines
        paint(img, s(m), s(m + 0.2), 0, 1, LINE)
    for m in (10.05, 25.75):                                   # dashes between the lanes: 3 m in 12
        for k in range(6):
            paint(img, s(m), s(m + 0.15), k / 6.0, k / 6.0 + 3 / 72.0, LINE)
    return img


def trail():
    def s(m):
        return m / 8.0
    img = strip(64, 128, [(s(1), s(7), (128, 104, 72), 14)], 366)
    for m in (2.3, 5.0):                                       # wheel ruts
        paint(img, s(m), s(m + 0.7), 0, 1, (100, 80, 56))
    paint(img, s(3.6), s(4.4), 0, 1, (104, 122, 62))           # grass on the crown
    return img


def railroad():
    def s(m):
        return m / 6.0
    img = strip(64, 128, [(s(0.6), s(5.4), (120, 112, 100), 22)], 368)
    for k in range(20):                                        # sleepers every 0.6 m
        paint(img, s(1.6), s(4.4), k / 20.0, k / 20.0 + 0.25 / 12.0, (92, 70, 52))
    for m in (2.22, 3.65):                                     # the rails, 1.435 m apart
        paint(img, s(m), s(m + 0.13), 0, 1, (190, 190, 196))
    return img


def bridge(deck, side_colour, joints, seed):
    """The ground picture squeezed into the middle half as the deck, with parapets; the
    sides' girders in the outer quarters."""
    w, h = deck.size
    img = strip(w, h, [(0, 0.25, side_colour, 8), (0.75, 1, side_colour, 8)], seed)
    core = deck.resize((w // 2, h))
    core_px, img_px = core.load(), img.load()
    for x in range(w // 2):
        for y in range(h):
            c = core_px[x, y]
            img_px[w // 4 + x, y] = CONCRETE if c == KEY else c
    paint(img, 0.25, 0.265, 0, 1, (200, 198, 190))             # parapets
    paint(img, 0.735, 0.75, 0, 1, (200, 198, 190))
    for q in (0.0, 0.75):
        paint(img, q, q + 0.25, 0, 1, side_colour)
        paint(img, q + (0.0 if q else 0.2), q + (0.05 if not q else 0.25), 0, 1,
              tuple(max(0, c - 40) for c in side_colour))     # the girder's flange at the deck
        for k in range(joints):
            paint(img, q, q + 0.25, k / joints, k / joints + 0.01, tuple(max(0, c - 30) for c in side_colour))
    return img


def taxiline():
    return Image.new("RGB", (16, 64), (238, 196, 24))


def riverbank():
    rng = random.Random(371)
    img = Image.new("RGBA", (128, 64), (255, 255, 255, 0))
    px = img.load()
    for x in range(128):
        edge = 0.12 + 0.05 * math.sin(x / 128 * 2 * math.pi * 3) + rng.uniform(-0.02, 0.02)
        for y in range(64):
            t = 1 - (y + 0.5) / 64
            a = min(t, 1 - t) / edge
            px[x, y] = (255, 255, 255, clamp(255 * min(1.0, max(0.0, a - 0.15))))
    return img


def save_rgba_png(img, path):
    power_of_two_sides(img, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    img.save(tmp, "PNG")
    os.replace(tmp, path)


def vehicles():
    img = Image.new("RGB", (256, 256), (0, 0, 0))
    glass, tyre, lamp, tail = (40, 52, 66), (24, 24, 26), (240, 236, 200), (200, 20, 20)

    def row_box(r, s1, s2, h1, h2, colour):   # h: share of the row from its ground to its top
        t0 = 34 * r / 256.0
        paint(img, s1, s2, t0 + h1 * 33 / 256.0, t0 + h2 * 33 / 256.0, colour)

    def car(r, body, band=None):
        row_box(r, 0, 1, 0, 1, body)
        row_box(r, 0.32, 0.76, 0.62, 0.95, glass)              # side windows under the roof
        row_box(r, 0.53, 0.56, 0.62, 0.95, body)               # the pillar between them
        row_box(r, 0.24, 0.32, 0.58, 0.9, glass)               # windscreen rake
        row_box(r, 0.76, 0.84, 0.58, 0.88, glass)              # rear screen
        for c in (0.21, 0.79):                                 # wheels in the arches
            row_box(r, c - 0.06, c + 0.06, 0, 0.28, tyre)
            row_box(r, c - 0.025, c + 0.025, 0.08, 0.2, (150, 150, 156))
        row_box(r, 0, 0.025, 0.3, 0.45, lamp)
        row_box(r, 0.975, 1, 0.3, 0.45, tail)
        if band:
            row_box(r, 0.05, 0.95, 0.38, 0.5, band)

    for r, body in enumerate([(176, 28, 30), (34, 64, 150), (228, 228, 222), (34, 88, 52)]):
        car(r, body)
    car(4, (240, 240, 240), (20, 40, 140))                     # police: white, a blue band
    row_box(4, 0.35, 0.7, 0.96, 1, (20, 20, 24))
    # fire truck: a cab with its windscreen at the front, lockers along the body
    row_box(5, 0, 1, 0, 1, (196, 20, 22))
    row_box(5, 0.02, 0.2, 0.62, 0.92, glass)
    for k in range(4):
        row_box(5, 0.27 + k * 0.17, 0.41 + k * 0.17, 0.3, 0.8, (168, 16, 18))
    row_box(5, 0, 1, 0.28, 0.33, (236, 236, 230))
    for c in (0.12, 0.68, 0.84):
        row_box(5, c - 0.05, c + 0.05, 0, 0.24, tyre)
    # tractor: green body, a small front wheel and a big rear one, a cab's glass
    row_box(6, 0, 1, 0, 1, (46, 120, 46))
    row_box(6, 0.45, 0.9, 0.6, 0.95, glass)
    row_box(6, 0.08, 0.3, 0, 0.35, tyre)
    row_box(6, 0.55, 0.95, 0, 0.55, tyre)
    row_box(6, 0.7, 0.8, 0.2, 0.35, (230, 190, 30))
    return img


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    out, stamp = sys.argv[1], sys.argv[2]
    if len(sys.argv) == 4:
        for name, colours in STORES.items():
            save(store(*colours), os.path.join(sys.argv[3], name + ".bmp"))
    save(prop_disc(), os.path.join(out, "world", "overlays", "prop_disc.bmp"))
    save(movie(), os.path.join(out, "world", "movie.bmp"))
    overlays = os.path.join(out, "world", "overlays")
    save(ice(), os.path.join(overlays, "ice.bmp"))
    save(scratches(), os.path.join(overlays, "scratches.bmp"))
    save(win_damage(), os.path.join(overlays, "win_damage.bmp"))
    save(static(), os.path.join(overlays, "static.bmp"))
    save(person(), os.path.join(out, "world", "person.bmp"))
    save(deck(), os.path.join(out, "world", "buildings", "deck.bmp"))
    save(wake(), os.path.join(out, "world", "overlays", "wake.bmp"))
    save(chute(), os.path.join(out, "world", "chute.bmp"))
    save(grid_cell((0.42, 0.40, 0.22), (0.78, 0.76, 0.58), 229), os.path.join(out, "world", "HITS1.bmp"))
    save(grid_cell((0.06, 0.16, 0.42), (0.20, 0.32, 0.60), 233), os.path.join(out, "world", "HITS2.bmp"))
    for b in range(4):
        save(balloon(b), os.path.join(out, "world", "balloons", "balloon%d.bmp" % (b + 1)))
    fire = os.path.join(out, "world", "fire")
    save(ground_fire(), os.path.join(fire, "fire.bmp"))
    save(flame((1.0, 1.0, 1.0), (0.55, 0.6, 1.0), (0.9, 0.45, 0.6), True, False),
         os.path.join(fire, "flame_burner_fast.bmp"))
    save(flame((1.0, 1.0, 0.85), (1.0, 0.6, 0.2), (0.8, 0.25, 0.1), False, False),
         os.path.join(fire, "flame_burner_slow.bmp"))
    save(flame((1.0, 1.0, 1.0), (1.0, 0.9, 0.6), (1.0, 0.5, 0.2), True, False),
         os.path.join(fire, "flame_rocket_liq.bmp"))
    save(flame((1.0, 0.95, 0.8), (1.0, 0.55, 0.15), (0.7, 0.65, 0.6), False, True),
         os.path.join(fire, "flame_rocket_sol.bmp"))
    roads = os.path.join(out, "world", "roads")
    for name, ground, side, joints, seed in (("highway", highway(), (150, 148, 140), 6, 365),
                                             ("trail", trail(), (112, 84, 56), 8, 367),
                                             ("railroad", railroad(), (96, 100, 108), 10, 369)):
        save(ground, os.path.join(roads, name + ".bmp"))
        save(bridge(ground, side, joints, seed), os.path.join(roads, name + "_bridge.bmp"))
    save(taxiline(), os.path.join(out, "runways", "taxiline.bmp"))
    save_rgba_png(riverbank(), os.path.join(roads, "riverbank.png"))
    save(vehicles(), os.path.join(roads, "cars.bmp"))
    with open(stamp, "w") as f:
        f.write("scene textures\n")


if __name__ == "__main__":
    main()
