// The navigation indicators that are not HSIs: the VOR and localizer heads (sliding bars
// or pivoting needles over an OBS card) and the ADF and RMI indicators, whose needles
// swing towards their stations with a lag shared by every indicator of the same radio.
#pragma once

void update_VOR(int w);
// the VOR head of the current slot for NAV receiver w (0 or 1); keeps no state

void update_RMI_ADF();
// the ADF or RMI indicator of the current slot: slaves its card, parks the bearings of
// NAV receivers that receive nothing, steps the needles it shows (each radio's once per
// acting pass) and draws them

extern float vis_def[5];
// needle angle per radio, 0-360 clockwise from up: 0 NAV 1, 1 NAV 2, 2 ADF 1, 3 ADF 2,
// 4 GPS; kept for the whole run

float RMI_needle_step(float v, float bearing, float dt);
// one step of a needle at v towards bearing: the difference the shorter way, held to
// 45 degrees, times dt, wrapped into 0-360
