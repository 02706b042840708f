// Two small drawing routines of the aircraft drawing, in the aircraft's axes (x right,
// y up, z aft, metres): exhaust flames and deflected wing panels. Main thread only.
#pragma once

void draw_flame(int tex, int p, int en, float x, float y, float z, float vert, float side, float proprot,
                float len, float rad, float brt);
// one flickering flame of slot p at the nozzle (x, y, z): a disc of radius rad and a plume
// len m aft, canted by vert and side degrees. tex 0 binds no image. en 0-7 an engine (a
// rotor-tip rocket sits at the tip of the blade at azimuth proprot degrees), -1 none.
// brt 0..1; sets its own blended state without depth writes and leaves culling on.

void draw_sbrk(int p, int en, int s, float fr_1, int dir, float ang);
// one deflected panel of wing-like part en (0-43) on the element of stations s and s + 1:
// hinged at radial position fr_1 (fractional allowed; 11 turns about the leading edge),
// cut toward higher (dir 1) or lower (dir -1) points, turned ang degrees (positive: aft
// edge down on either side). Emits geometry in the caller's state; restores the model-view.
