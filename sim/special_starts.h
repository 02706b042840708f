// The special starts of the Location menus (codes 4200-4207, 4500-4503, 4800-4810):
// what each does inside the flight start of the user's aircraft. A start whose target
// is not in the loaded region shows its message and goes on as a runway start (608, 601).
#pragma once

void SPC_prepare(int start_type);
// before the launch flags are cleared: ships or fires switched on for the starts that
// need them, the orbiter loaded into slot 0, and slot 1's aircraft loaded with its message

void SPC_after_flags(int* start_type, int* start_location);
// after the launch flags are cleared, while the user's record still holds the old
// flight: the tow, winch and drop flags, the runway-surface search, and slot 1 placed
// for the formation, refuelling and drop starts

void SPC_place(int* start_type, int* start_location);
// after the user's record is reset: the user placed by ship, coastline, join, drop,
// forest fire, helipad or orbiter start; a failed search becomes 608 with 601

void SPC_tow_plane();
// after a runway start with a tow pending: the tow plane 55 m ahead on the same heading

int SPC_coast_point(int* i, int* j);
// the coastline start's scan of the land-use grid: 1 and the last qualifying node, or 0

int SPC_helipad(float x, float z, float* pad);
// the helipad start's scan: 1 and the instance position (x, y, z) of the rooftop helipad
// nearest to (x, z), or 0
