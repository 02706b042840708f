// Small flight and systems gauges: the G-meters, the stormscope with its ring of the
// last 30 strikes, the radio altimeters with their decision-height bug, lamp and
// "minimums" call-out, the suction gauge, the stall lamp, the barometric window, the
// angle-of-attack gauges and indexer and the DME windows. Each runs the instrument of
// the current slot under the panel's frame rule: strike capture, the lamp's latch and
// flash, the call-out and the bug knob act in the acting pass only. The total-energy
// variometer is in panel/gauges/vario_energy.h.
#pragma once

void update_Gmeter();          // 329, 330
void update_stormscope();      // 332
void update_radalt();          // 334-336; the knobs of 334 and 335 set nav.radalt_bug_ft
void update_suction();         // 338
void update_stall();           // 339
void update_baro_pressdig();   // 141
void update_AOA();             // 89, 378, 437
void update_dme_dig_disp();    // 546-549

void FG_reset();
// the stored strikes and the radio altimeter's latches back to their program-start state
