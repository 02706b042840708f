// The two glass 3-D views: the highway-in-the-sky view (191), synthetic vision of the
// terrain ahead of the aircraft, and the guided-weapon TV view (435), the same picture
// from a TV-guided store, steered by dragging about the view's mark.
#pragma once

void update_HITS();
// the view of the current slot. In the acting pass it only picks the store and writes
// its steering from a drag within 15 px of the mark; the drawing passes draw: a sky
// backdrop, the terrain window ahead in land and water textures under a fixed sun and
// fog, and the region's runways, in the slot's box. The fog, light 0 and depth function
// are left as found; the 2-D panel projection is in force on return.

int HITS_store();
// the station (0-23) the TV view follows now, or -1: bombs not armed, or no type-14 or
// -21 store attached or in guided flight (one in guided flight wins)
