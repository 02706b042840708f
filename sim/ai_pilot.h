// The AI pilot: the mover of traffic slots 1-9 (update type 1). A kinematic point mass
// with an attitude, flying en route (mode 0), to the approach fix 6 nm out (mode 1) or
// down final to the traffic runway (mode 2); slot 1 may instead be a glider's tow
// plane or an aircraft a special start placed, which only coasts.
#pragma once

extern int ai_tow_dir;
// the tow plane's turn once airborne: nonzero right; drawn while it rolls, kept
// between frames and flights

void update_with_AI(int p);
// one frame of slot p (1-9; 0 is a fatal alert). Traffic that leaves the square of
// max_dis_traff around the user, or stops, is placed anew first
