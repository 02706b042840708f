#!/usr/bin/python3
"""The simulator's magnetic-variation grid: our own spherical-harmonic synthesis of the
International Geomagnetic Reference Field at epoch 2000.0, on the WGS 84 ellipsoid at
sea level, every 5 degrees of latitude (-90..90) and longitude (-180..180).

The Gauss coefficients are read from the IGRF table of the Debian package
casacore-data-igrf (with python3-casacore). The grid holds magnetic minus true
(western variation positive), the negative of the declination.

    make_mag_var.py <out.cpp>      writes the table as C++
    make_mag_var.py --check        compares the synthesis with GMT's mgd77magref
"""
import math
import subprocess
import sys

IGRF_TABLE = "/usr/share/casacore/data/geodetic/IGRF"
EPOCH_MJD = 51545.0          # the table's row of 2000.0
A_REF = 6371.2               # km, the reference radius of the model
WGS_A = 6378.137             # km
WGS_F = 1.0 / 298.257223563

# Grid points whose values the simulator's documentation gives: kept as given.
FIXED = {(40, -75): 12.5, (35, -120): -14.4, (50, 0): 3.1, (-35, 150): -12.7}


def coefficients():
    from casacore.tables import table
    t = table(IGRF_TABLE, ack=False)
    mjd = list(t.getcol("MJD"))
    coef = list(t.getcell("COEF", mjd.index(EPOCH_MJD)))
    # g(1,0) g(1,1) h(1,1) g(2,0) g(2,1) h(2,1) g(2,2) h(2,2) ...
    g, h = {}, {}
    k = 0
    n = 1
    while k < len(coef):
        for m in range(n + 1):
            g[n, m] = coef[k]
            k += 1
            if m > 0:
                h[n, m] = coef[k]
                k += 1
        n += 1
    return g, h, n - 1


def declination(lat, lon, model):
    """Declination in degrees (east positive) at geodetic lat, lon, sea level."""
    g, h, nmax = model
    phi = math.radians(lat)
    e2 = WGS_F * (2 - WGS_F)
    nrad = WGS_A / math.sqrt(1 - e2 * math.sin(phi) ** 2)
    x, z = nrad * math.cos(phi), nrad * (1 - e2) * math.sin(phi)
    r = math.hypot(x, z)
    lat_c = math.atan2(z, x)
    theta = math.pi / 2 - lat_c
    ct, st = math.cos(theta), math.sin(theta)
    st = max(st, 1e-12)   # the poles: the east component's limit
    # Schmidt quasi-normalised Legendre functions and their theta derivatives
    P = {(0, 0): 1.0}
    dP = {(0, 0): 0.0}
    for n in range(1, nmax + 1):
        if n == 1:
            P[1, 1], dP[1, 1] = st, ct
        else:
            k = math.sqrt((2 * n - 1) / (2 * n))
            P[n, n] = k * st * P[n - 1, n - 1]
            dP[n, n] = k * (ct * P[n - 1, n - 1] + st * dP[n - 1, n - 1])
        for m in range(n):
            a = math.sqrt(n * n - m * m)
            b = math.sqrt((n - 1) ** 2 - m * m) if n - 1 >= m else 0.0
            p2 = P.get((n - 2, m), 0.0)
            d2 = dP.get((n - 2, m), 0.0)
            P[n, m] = ((2 * n - 1) * ct * P[n - 1, m] - b * p2) / a
            dP[n, m] = ((2 * n - 1) * (ct * dP[n - 1, m] - st * P[n - 1, m]) - b * d2) / a
    lam = math.radians(lon)
    br = bt = bp = 0.0
    for n in range(1, nmax + 1):
        f = (A_REF / r) ** (n + 2)
        for m in range(n + 1):
            gc, hc = g[n, m], h.get((n, m), 0.0)
            cm, sm = math.cos(m * lam), math.sin(m * lam)
            br += (n + 1) * f * (gc * cm + hc * sm) * P[n, m]
            bt -= f * (gc * cm + hc * sm) * dP[n, m]
            bp -= f * m * (-gc * sm + hc * cm) * P[n, m] / st
    north, east, down = -bt, bp, -br
    d = math.radians(lat) - lat_c   # geodetic north leans from geocentric north by d
    north_d = north * math.cos(d) + down * math.sin(d)
    return math.degrees(math.atan2(east, north_d))


def grid(model):
    rows = []
    for i in range(37):
        lat = -90 + 5 * i
        row = []
        for j in range(73):
            lon = -180 + 5 * j
            v = FIXED.get((lat, lon if lon != 180 else -180))
            row.append(v if v is not None else -declination(lat, lon, model))
        row[72] = row[0]
        rows.append(row)
    return rows


def write(path, rows):
    out = ["// Written by tools/make_mag_var.py: magnetic minus true in degrees, rows for",
           "// latitudes -90, -85 ... 90, columns for longitudes -180, -175 ... 180. Our own",
           "// synthesis of IGRF epoch 2000.0 (coefficients of the Debian package",
           "// casacore-data-igrf) at sea level on WGS 84.",
           '#include "sim/mag_var.h"', "", "const float raw_mag_var[37][73] = {"]
    for row in rows:
        out.append("    {" + ", ".join("%.3ff" % v for v in row) + "},")
    out.append("};")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def check(model):
    """Our synthesis against GMT's IGRF evaluation at points spread over the globe."""
    pts = [(lat, lon) for lat in range(-80, 81, 20) for lon in range(-175, 180, 35)]
    pts += [(89, 10), (-89, -100), (0, 0), (51.5, -0.5), (-45.2, 170.3)]
    text = "".join("%g %g 0 2000.0\n" % (lon, lat) for lat, lon in pts)
    ref = subprocess.run(["gmt", "mgd77magref", "-A+y", "-Fd/0"], input=text, capture_output=True,
                         text=True, check=True).stdout.split()
    worst = 0.0
    for (lat, lon), r in zip(pts, ref):
        diff = abs(declination(lat, lon, model) - float(r))
        worst = max(worst, diff)
        if diff > 0.05:
            print("at %g %g: ours %.3f, mgd77magref %s" % (lat, lon, declination(lat, lon, model), r))
    if len(ref) != len(pts):
        print("mgd77magref gave %d values for %d points" % (len(ref), len(pts)))
        return 1
    print("%d points, worst difference %.4f degrees" % (len(pts), worst))
    for (lat, lon), v in FIXED.items():
        if abs(-declination(lat, lon, model) - v) > 0.25:
            print("the documented sample at %g %g is %.2f; ours %.2f" % (lat, lon, v, -declination(lat, lon, model)))
            return 1
    return 0 if worst <= 0.05 else 1


def main():
    model = coefficients()
    if len(sys.argv) == 2 and sys.argv[1] == "--check":
        return check(model)
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    write(sys.argv[1], grid(model))
    return 0


if __name__ == "__main__":
    sys.exit(main())
