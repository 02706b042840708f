#!/usr/bin/env python3
"""Writes the star catalogue "astro.dat" (version 740) into both nav-data folders: the
bright stars of resources/astro/bright_stars.txt, then faint stars placed by a seeded
generator, uniform on the sphere, as many per half magnitude as the star-count law
log10 N(<m) = 0.48 m + 0.82 gives down to 7.5 (minus the table's own). Brightest first;
closed by a record with a right ascension above 24 h, then "99".
Usage: make_astro.py <bright_stars.txt> <output folder>..."""
import math
import os
import sys


class Lcg:
    """The C standard's sample generator, our seeded source."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0xFFFFFFFF
        return ((self.state >> 16) & 0x7FFF) / 32767.0


def count_brighter(m):
    return 10.0 ** (0.48 * m + 0.82)


def main():
    src, outs = sys.argv[1], sys.argv[2:]
    stars = []
    with open(src, encoding="ascii") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            ra, dec, mag, name = line.split(None, 3)
            stars.append((float(mag), float(ra), float(dec), name))
    faintest = max(s[0] for s in stars)
    rng = Lcg(740)
    lo = math.floor(faintest * 2) / 2
    m = lo
    while m < 7.5 - 1e-9:
        hi = m + 0.5
        want = int(round(count_brighter(hi) - count_brighter(m)))
        have = sum(1 for s in stars if m <= s[0] < hi)
        for _ in range(max(0, want - have)):
            mag = m + 0.5 * rng.next()
            if mag < faintest:
                mag = faintest + (hi - faintest) * rng.next()
            ra = 24.0 * rng.next()
            dec = math.degrees(math.asin(2.0 * rng.next() - 1.0))
            stars.append((mag, ra, dec, "field star"))
        m = hi
    stars.sort(key=lambda s: (s[0], s[1]))
    lines = ["I", "740 Version - star catalogue of Aerodeck (our own, from public star positions)"]
    lines += ["%.4f %.3f %.2f %s" % (ra, dec, mag, name) for mag, ra, dec, name in stars]
    lines += ["99.0000 0.000 99.00 end of the catalogue", "99", ""]
    data = "\n".join(lines).encode("ascii")
    for out in outs:
        os.makedirs(out, exist_ok=True)
        path = os.path.join(out, "astro.dat")
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, path)


if __name__ == "__main__":
    main()
