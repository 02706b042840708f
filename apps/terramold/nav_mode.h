// The navaid screen: the navaids of one type in a list, the selected one's fields, adding
// and deleting, and picking one on the map. Main thread only.
#pragma once

int NAV_add(int type);
// a new navaid of type, right after the last of that type (at the end when there is
// none), selected: its index

int NAV_pick(float lat, float lon);
// the navaid inside the tile nearest (lat, lon), selected with its type as the list's;
// -1 (nothing changed) when none lies inside

void NAV_split_glide(float psi_true, float* angle, float* heading);
float NAV_join_glide(float angle, float heading);
// a glide slope's heading field: angle (degrees, two decimals) times 100,000 plus the
// heading
