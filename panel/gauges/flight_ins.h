// The primary flight instruments: horizons (flat, glass, globe and attitude ball),
// altimeters with their baro knobs, slip ball, turn needle and turn coordinator,
// directional gyros, vertical-speed indicators with their bug and the magnetic compass.
// Each runs the instrument of the current slot (ins_index, ins_type, ins_size and the
// slot origin of the panel pass) under the panel's frame rule: the director bars, the
// gyro flags and the compass card lag with pan_dt in the acting pass only.
#pragma once

void update_art_horiz();   // 90-93, 448, 460, 477, 520-524, 532; 166 and 484 from the glass displays
void update_altitude();    // 94-100, 137, 525, 526
void update_slip();        // 103-105: the ball alone
void update_needle();      // 102: ball and turn needle
void update_turn();        // 101: ball and turn coordinator
void update_DG();          // 109, 479, 528
void update_VVI();         // 122-130, 529; 172 from the glass displays
void update_compass();     // 106-108

void FI_reset();
// the lags back to their program-start state (director bars, gyro flags, compass card)
