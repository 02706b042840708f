// The once-a-frame world update that belongs to no one aircraft: the date, sound on and
// off, data output and motion platform, the weather's drift and limits, the wind and
// the local air at the user's aircraft, rain, snow, hail and storm levels, the radar
// image and the replay recording. The shell calls it once per frame outside the dome
// renders, except under an alert or a file dialog (top_win 996..999).
#pragma once
#include <ctime>

void WORLD_math_per_frame();

void WORLD_waves();
// the wave length (12 x the amplitude) and deep-water speed from atm.wave_amp; the
// weather screen calls it too so its read-outs follow an edit at once

void WORLD_cloud_layers(int tops_of);
// holds both cloud layers in order and gives each its type's thickness: none for the
// thin types 1 and 2, 914.4 m for cumulus 3 and 4, at least that for overcast 5. Layer
// tops_of (0 or 1) has just had its tops set: they stay and its base moves under them;
// any other value lets the bases lead, as the frame does

void WORLD_local_air();
// the local-air step alone: con's lcl_ fields at the user's aircraft, nothing else moved

void WORLD_math_reset();
// the module's memories as at program load: the next call is a first call again

void WORLD_clock_from(time_t t);
// the computer-clock step for the moment t: locl_time, locl_date_jan1 (30-day months)
// and zulu_time from the local calendar; a failed conversion changes nothing

enum { DATA_ROWS_PER_PACKET = 77 };
// "DATA" rows of 36 bytes per packet: 2,772 bytes, under the 2,800-byte payload limit
