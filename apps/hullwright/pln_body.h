// The body shaper: a body part's grid of nodes (stations along the body, each a ring
// of radial nodes whose first half is edited and whose second half mirrors it) shaped
// in a strip of station cells or in plan, profile, underside and end views; whole
// bodies and stations copied, nodes locked against smoothing, the body smoothed. Every
// change is a command of the undo history (undo.h). Main thread only.
#pragma once

void BODY_update(int en, int sdim, int rdim);
// the shaper's widgets for part en (sdim stations of rdim nodes) in this frame; a
// negative part shows the view tabs only

void smoothit_main(int en, int full, int is_wpn);
// smooths part en as one command, leaving locked nodes alone: the rings pulled toward
// ellipses and the station offsets evened out; full adds the pull of each node toward
// its neighbours along the body and puts the body's mean radius back

float smoothit_ret_y_center(int en, int s, int rdim);
// the mean height of station s's nodes
float smoothit_ret_ave_rad(int en, int sdim, int rdim);
// the mean distance of the inner stations' nodes from their station's centre, at least 0.01

void copy_body(int e1, int e2);
// the radius and every node of part e1 onto part e2, in e1's sizes; locks stay
void copy_station(int en, int s_src, int s_dst, int rdim);
// station s_src's shape onto station s_dst, which keeps its mean place along the body

float BODY_volume(int en, int sdim, int rdim);
// cubic feet between the first and the last station

float BODY_view_radius(int en, int sdim, int rdim);
// the feet the station strip's half-width shows: the body's radius, or where that is
// not positive its largest node offset (at least 0.01)

char* body_lock(int part, int station, int radial);
// the lock byte of a node: the settings table for twelve stations a part, the
// fuselage's stations 12 to 19 in a table of their own (hw_set_struct.h)
