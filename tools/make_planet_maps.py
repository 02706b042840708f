#!/usr/bin/env python3
"""The planet map halves of the globe seen from afar (textures 386 and 387).

earth1.bmp covers longitudes -180..0, earth2.bmp 0..180, latitudes -90..90, one
equirectangular 512 x 512 half each: land and water from the GSHHG shorelines through
`gmt grdlandmask` (Debian's gmt and gmt-gshhg-high), land coloured by latitude band.
mars1.bmp and mars2.bmp are procedural: rust plains, dark basins, craters and polar caps
from a fixed hash, the same on every run.

    make_planet_maps.py <output folder>
"""
import functools
import math
import os
import struct
import subprocess
import sys
import tempfile

SIZE = 512


def write_bmp(path, rows):
    """rows: bottom row first, each a bytes object of SIZE * 3 in B, G, R order."""
    pad = (4 - (SIZE * 3) % 4) % 4
    data = b"".join(r + b"\0" * pad for r in rows)
    head = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path + ".tmp", "wb") as f:
        f.write(head + info + data)
    os.replace(path + ".tmp", path)


def land_colour(lat):
    a = abs(lat)
    if a > 66:
        return (235, 238, 240)     # ice and tundra
    if a > 50:
        return (70, 105, 60)       # boreal forest
    if 15 < a < 32:
        return (190, 165, 115)     # the desert belts
    if a <= 15:
        return (45, 110, 45)       # tropical forest
    return (95, 135, 70)           # temperate


def ocean_colour(lat):
    k = 1.0 - 0.35 * abs(lat) / 90.0
    return (int(20 * k), int(60 * k), int(135 + 25 * (1 - k)))


def earth_half(folder, west, out):
    step = 180.0 / SIZE
    with tempfile.TemporaryDirectory() as tmp:
        grid = os.path.join(tmp, "mask.nc")
        # 1 land, 0 ocean, 2 lake; islands in lakes are land, ponds on them water.
        subprocess.run(["gmt", "grdlandmask", "-R%g/%g/-90/90" % (west, west + 180), "-I%.10g" % step, "-r", "-Dh",
                        "-A100", "-N0/1/2/1/2", "-G" + grid], check=True, cwd=tmp)
        cells = subprocess.run(["gmt", "grd2xyz", grid, "-ZBLc"], check=True, capture_output=True, cwd=tmp).stdout
    if len(cells) != SIZE * SIZE:
        sys.exit("make_planet_maps: gmt gave %d cells, not %d" % (len(cells), SIZE * SIZE))
    rows = []
    for j in range(SIZE):
        lat = -90.0 + (j + 0.5) * step
        land, sea = land_colour(lat), ocean_colour(lat)
        lake = (40, 90, 150)
        pick = {0: sea, 1: land, 2: lake}
        row = bytearray()
        for v in cells[j * SIZE:(j + 1) * SIZE]:
            r, g, b = pick.get(v, sea)
            row += bytes((b, g, r))
        rows.append(bytes(row))
    write_bmp(os.path.join(folder, out), rows)


# A pure function of a few thousand lattice points, asked for millions of times.
@functools.lru_cache(maxsize=None)
def hash01(i, j, seed):
    h = (i * 374761393 + j * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def value_noise(x, y, seed):
    i, j = int(math.floor(x)), int(math.floor(y))
    fx, fy = x - i, y - j
    sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a, b = hash01(i, j, seed), hash01(i + 1, j, seed)
    c, d = hash01(i, j + 1, seed), hash01(i + 1, j + 1, seed)
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy


def mars_half(folder, half, out):
    # Craters: fixed centres (longitude, latitude, radius in degrees) from the hash.
    craters = []
    for k in range(160):
        craters.append((-180 + 360 * hash01(k, 1, 7), -80 + 160 * hash01(k, 2, 7), 0.6 + 5.0 * hash01(k, 3, 7) ** 3))
    rows = []
    for j in range(SIZE):
        lat = -90.0 + (j + 0.5) * 180.0 / SIZE
        # A crater no nearer in latitude than its radius cannot reach this row (d >= 1
        # whatever the longitude): skipping them leaves every pixel as it was, in a
        # fraction of the time.
        near = [c for c in craters if abs(lat - c[1]) < c[2]]
        coslat = math.cos(math.radians(lat))
        row = bytearray()
        for i in range(SIZE):
            lon = -180.0 + 180.0 * half + (i + 0.5) * 180.0 / SIZE
            # wrap the noise in longitude so the halves meet without a seam
            x, y = (lon + 180.0) / 360.0 * 24.0, (lat + 90.0) / 180.0 * 12.0
            n = 0.0
            for octave in range(4):
                f = 2 ** octave
                n += value_noise((x * f) % (24 * f), y * f, 11 + octave) / f
            n /= 1.875
            shade = 0.75 + 0.5 * n
            if n < 0.42:                      # dark basins
                shade *= 0.7
            for (clon, clat, rad) in near:
                dx = (lon - clon + 180.0) % 360.0 - 180.0
                d = math.hypot(dx * coslat, lat - clat) / rad
                if d < 1.0:
                    shade *= 0.8 if d < 0.85 else 1.15
            r, g, b = 185 * shade, 95 * shade, 55 * shade
            if abs(lat) > 80 - 4 * n:          # polar caps
                r, g, b = 235, 230, 225
            row += bytes((min(255, int(b)), min(255, int(g)), min(255, int(r))))
        rows.append(bytes(row))
    write_bmp(os.path.join(folder, out), rows)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_planet_maps.py <output folder>")
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    earth_half(folder, -180, "earth1.bmp")
    earth_half(folder, 0, "earth2.bmp")
    mars_half(folder, 0, "mars1.bmp")
    mars_half(folder, 1, "mars2.bmp")


if __name__ == "__main__":
    main()
