// The other aircraft, slots 1-9: the aircraft a traffic slot flies, where it appears,
// and the reset that puts any slot in the sky as an AI aircraft.
#pragma once

extern float max_dis_traff;
// m: half the side of the square around the user's aircraft that traffic keeps to,
// the Earth's terrain visibility range (also on Mars)

void get_random_plane(int p);
// walks the aircraft folders from "Aircraft:" and loads what it finds into slot p: a
// folder's aircraft files all in turn (the last stays), else one of its sub-folders,
// slots 2-4 preferring "General Aviation...", 5-7 "Rizuz Izize...", the others at random.
// An empty folder, or a descent deeper than 64 folders (a link cycle), starts again at
// the top; the eleventh is a fatal alert. wrk_path is as before; the slot is parked far
// outside the world

void init_flt_p(int p, float the, float psi, float phi, float x, float y, float z, float v);
// clears flt[p] and puts it at (x, y, z) in the local frame with that pitch, heading
// and roll (degrees) and speed (m/s along the heading) as an AI aircraft: gear as
// flying, full throttle, a random behaviour mode 0-2

void init_flt_p_other_ai(int p);
// places traffic slot p 23,150-46,300 m out around a point ahead of the user, inside
// 0.9 of the region bounds, at a height for its slot and engine, heading roughly back

void init_flt_p_on_final(int p, int k);
// at program start, a slot drawn to fly the final (mode 2) starts on it at the start
// airport: on the extended centre line of its first runway, landed on into the wind,
// 2 + k nm before the touchdown point on the 3-degree path at 1.3 times its stall speed;
// publishes that runway as the traffic's. Nothing for an airport without runways
