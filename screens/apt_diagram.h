// The runway diagram of one airport, scaled and centred to fit a box of a screen.
#pragma once

void util_any_apt_plot(int apt_wrl, float x1, float y1, float x2, float y2);
// draws airport apt_wrl of vec_apt (nothing for an index outside it, or an airport
// without runways) in colour 42 so that its runways, blast pads included, fill 90 %
// of the box's tighter direction, centred in the box (window units, x1 < x2, y1 < y2).
// Borrows the map view of mnw (map_zoom, map_os_x, map_os_z, map_x1_pix, map_y1_pix,
// map_pix_per_meter) and the region reference (lat_sou, lon_wes of env) for the
// drawing: all are as they were after it.
