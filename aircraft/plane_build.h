// The derivations of the aircraft build that run inside load_plane between its own
// steps, on a record already in working units with CG-relative positions, and the
// geometry queries the flight model, the drawing and the weapon reader share with it.
// The build report of slot 0 goes to cyc ("Skyvale.out").
#pragma once

void PLN_build_wing_elements(int p);
// wing elements, joining, efficiencies and lift-slope reduction of parts 0-43; writes
// the dihedral and sweep caches of flt[p] and the wing part of the build report (p 0)

void PLN_build_masses(int p);
// prop-wash rings and disc areas, propeller and engine masses and inertias, the mass
// distribution with the body areas, the moments of inertia per unit mass, slats and the
// stall-speed estimate, the downwash map, and the centroid and static margin. Runs
// after PLN_build_wing_elements (it uses the joined planforms and the caches of flt).

float PLN_read_weapons(int p);
// reads the weapons named by stations 0-23 (an unnamed station gets type 0; station 24
// is left alone); returns the mass of the named stations, kg (added plus weapon mass)

int PLN_bodies_have_area(int p, int fatal);
// the frontal-area test of the user's aircraft, on the record as read (file units):
// 1 when every existing body 44-66 of slot 0 has a frontal area of at least 0.0001 m^2
// (other slots always pass). Otherwise the alert naming the body goes through
// ACF_alert_sink (a plain message, fatal when fatal is non-zero) and 0 is returned:
// the load refuses the aircraft as it refuses one that fails validation.

float get_el_base_loc(int p, int part, float x, char axis);
// one coordinate (m) of the point at element position x along the span of part of
// slot p: x 0 the root, els the tip, e + 0.5 the middle of element e. axis 'X', 'Y',
// anything else Z. Parts 8-72 use the current sweep and dihedral caches of flt[p] and
// the part's root point; parts 0-7 are blades measured from the hub in the disc's own
// frame along their swept elements (Y is always 0).

void get_MI_S_body(int p, int part, int kind, float Xref, float Yref, float Zref, float* frontal, float* side,
                   float* top, float* Xc, float* Yc, float* Zc, float* Atot, float* Ipitch, float* Iyaw,
                   float* Iroll);
// measures the body grid of part (kind 0: an aircraft part; any other kind: the weapon
// body at station index part, 12 x 18 points). frontal, side and top are accumulated
// (the caller zeroes them), Xc/Yc/Zc written (the reference point for a body without
// surface), Atot and the three squared-distance sums carried across calls. Writes the
// body's report lines for slot 0, kind 0; raises no alert (see PLN_bodies_have_area).

float control_crat(int p, int en, float el, int control);
// chord fraction of surface kind control on part en of aircraft p at span position el
// (elements from the root, fractional allowed): the surface's end chords interpolated
// over its span, extrapolating, over the local chord; 0 for an unknown kind or a part
// without chord. Kinds: 0 aileron 1, 1 aileron 2, 2 spoiler 1, 3 spoiler 2, 4 yaw
// brake, 5 elevator, 6 rudder, 7 flap, 8 speed brake
