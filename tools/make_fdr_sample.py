#!/usr/bin/env python3
"""Writes the sample flight data recorder file: the Larkspur 160 on the ILS to KSBD
runway 06, from the outer marker down the glide path to the touchdown and the roll-out,
one DATA record a second (300 in all), CR LF line ends. The runway comes from our airport
source, the glide-slope antenna, its angle and the markers from our navaid source, so
the flight lands where the shipped scenery puts the runway.
Usage: make_fdr_sample.py <earth_apt.txt> <earth_nav.txt> <output .FDR>"""
import math
import sys

FT = 0.3048                 # metres per foot
NM = 1852.0                 # metres per nautical mile
KT = NM / 3600.0            # metres per second per knot
EARTH_M = 6378145.0         # the simulator's sphere
MAG_VAR = 11.5              # degrees east at San Bernardino
RECORDS = 300
WIND_KT = 8.0               # straight down the runway
APPROACH_KIAS = 70.0
TOUCHDOWN_S = 262           # record of the touchdown


class Lcg:
    """The C standard's sample generator: small wobbles, the same every build."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0xFFFFFFFF
        return ((self.state >> 16) & 0x7FFF) / 32767.0 * 2.0 - 1.0


def read_runway(path):
    """Centre, true heading, length (m) and elevation (ft) of KSBD 06."""
    in_ksbd = False
    elev_ft = 0.0
    with open(path, encoding="utf-8") as f:
        for line in f:
            w = line.split()
            if not w or w[0].startswith("#"):
                continue
            if w[0] == "1":
                in_ksbd = w[4] == "KSBD"
                elev_ft = float(w[1])
            elif in_ksbd and w[0] == "10" and w[3].startswith("06"):
                return float(w[1]), float(w[2]), float(w[4]), float(w[5]) * FT, elev_ft
    raise SystemExit("no runway 06 of KSBD in " + path)


def read_navaids(path):
    """Position of the glide slope with its angle, and the three markers of KSBD 06."""
    out = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            w = line.split()
            if len(w) < 11 or not w[0].isdigit() or w[8:10] != ["KSBD", "06"]:
                continue
            kind = int(w[0])
            lat, lon = float(w[1]), float(w[2])
            if kind == 6:
                out["GS"] = (lat, lon, int(float(w[6])) // 1000 / 100.0)
            elif kind in (7, 8, 9):
                out[w[10]] = (lat, lon)
    if set(out) != {"GS", "OM", "MM", "IM"}:
        raise SystemExit("KSBD 06 lacks its glide slope or markers in " + path)
    return out


def local(lat0, lon0):
    """East and north metres from (lat0, lon0), and back, on the sphere (small offsets)."""
    k = math.pi / 180.0 * EARTH_M
    c = math.cos(math.radians(lat0))

    def to_en(lat, lon):
        return (lon - lon0) * k * c, (lat - lat0) * k

    def to_ll(e, n):
        return lat0 + n / k, lon0 + e / (k * c)

    return to_en, to_ll


def main():
    apt, nav, out = sys.argv[1:4]
    c_lat, c_lon, hdg_true, length_m, elev_ft = read_runway(apt)
    aids = read_navaids(nav)
    gs_lat, gs_lon, gs_deg = aids["GS"]
    to_en, to_ll = local(c_lat, c_lon)
    ue, un = math.sin(math.radians(hdg_true)), math.cos(math.radians(hdg_true))

    def along(lat, lon):
        e, n = to_en(lat, lon)
        return e * ue + n * un

    # The aim point lies on the centre line abeam the glide-slope antenna.
    aim = along(gs_lat, gs_lon)
    tan_gs = math.tan(math.radians(gs_deg))
    flare_h = 5.0                       # m: the flare starts here
    flare_len = 2.0 * flare_h / tan_gs  # parabola meeting the path with its slope
    s_flare = aim - flare_h / tan_gs

    # Ground speed on final: TAS a little above IAS, less the headwind; the roll-out
    # slows evenly to a taxi.
    gs_final = (APPROACH_KIAS * 1.04 - WIND_KT) * KT
    s_td = s_flare + flare_len
    t_flare = TOUCHDOWN_S - flare_len / (0.9 * gs_final)
    s_start = s_flare - gs_final * t_flare

    rnd = Lcg(62)
    lines = ["1", "COMM Larkspur 160 on the ILS to San Bernardino runway 06: outer marker to roll-out",
             "ACFT Aircraft/Rizuz Izize/Larkspur 160/Larkspur 160.acf", "TAIL N160LK", "TIME 14:20:00",
             "DATE 06/15/24", "PRES 29.92", "WIND 070,8"]
    dme_en = to_en(gs_lat, gs_lon)
    for t in range(RECORDS):
        if t <= t_flare:
            s = s_start + gs_final * t
            h = (aim - s) * tan_gs
            kias, vs = APPROACH_KIAS, gs_final * tan_gs
            pitch, thr = 0.5, 0.32
        elif t <= TOUCHDOWN_S:
            s = s_flare + (t - t_flare) * 0.9 * gs_final
            x = min((s - s_flare) / flare_len, 1.0)
            h = flare_h * (1.0 - x) ** 2
            vs = 2.0 * flare_h * (1.0 - x) / flare_len * 0.9 * gs_final
            kias = APPROACH_KIAS - 12.0 * x
            pitch, thr = 0.5 + 5.0 * x, 0.0
        else:
            dt = t - TOUCHDOWN_S
            v0 = 0.9 * gs_final
            decel = (v0 - 6.0) / (RECORDS - 1 - TOUCHDOWN_S)
            s = s_td + v0 * dt - 0.5 * decel * dt * dt
            h, vs = 0.0, 0.0
            kias = max((v0 - decel * dt) / KT + WIND_KT, 12.0)
            pitch, thr = 0.0, 0.0
        lat, lon = to_ll(s * ue, s * un)
        h_ft = h / FT
        msl_ft = elev_ft + h_ft
        tas = kias * (1.0 + 0.02 * msl_ft / 1000.0)
        on_ground = h <= 0.0
        e, n = to_en(lat, lon)
        dme = math.hypot(math.hypot(e - dme_en[0], n - dme_en[1]), h) / NM
        markers = []
        for name in ("OM", "MM", "IM"):
            me, mn = to_en(*aids[name])
            markers.append(1 if math.hypot(e - me, n - mn) < max(150.0, 0.7 * h) else 0)
        hdef = 0.05 * rnd.next() if not on_ground else 0.0
        vdef = 0.08 * rnd.next() if t <= t_flare else 0.0
        rpm = 1900.0 + 60.0 * rnd.next() if thr > 0 else 800.0
        ff = 38.0 if thr > 0 else 11.0
        torque = 175.0 if thr > 0 else 30.0
        egt = 640.0 if thr > 0 else 420.0
        cols = [t, 23.0 - 2.0 * h_ft / 1000.0, lon, lat, msl_ft, h_ft,
                0.04 * rnd.next(), -0.05 + 0.03 * rnd.next() - (0.25 * (pitch - 0.5) / 5.0), 0.02 * rnd.next(),
                pitch, 0.8 * rnd.next() if not on_ground else 0.0, hdg_true,
                kias, -vs / FT * 60.0, tas / 661.5, 4.0 + pitch if not on_ground else 0.0, 0,
                1.0, 1.0, 0.0, 0.0, 1, 1.0, 1.0, 1.0,
                hdg_true - MAG_VAR, hdg_true - MAG_VAR, dme, dme, hdef, hdef, vdef, vdef]
        cols += markers
        cols += [0, 0.0, 0.0, 0, 0, 0, 0, 0, 0, 0,
                 APPROACH_KIAS, hdg_true - MAG_VAR, 0.0, 3000.0, 29.92, 200.0, 0, 0, 0]
        cols += [thr, 0, 0, 0] + [0] * 12 + [egt, 0, 0, 0] + [ff, 0, 0, 0] + [torque, 0, 0, 0]
        cols += [rpm, 0, 0, 0] + [18.0, 0, 0, 0]
        assert len(cols) == 91, len(cols)
        lines.append("DATA " + ",".join(fmt(v) for v in cols))
    with open(out, "w", newline="\r\n", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")


def fmt(v):
    if isinstance(v, int):
        return str(v)
    text = "%.6f" % v
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("", "-0") else text


if __name__ == "__main__":
    main()
