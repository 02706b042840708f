// The total-energy variometers (337 rising tone, 397 falling tone on sink): the rate of
// change of the user's aircraft's energy height, in ft/min, with the climb and sink
// tones while the pilot has them on. The rate is taken once a frame, in the acting
// pass, and every variometer of the panel shows that same rate.
#pragma once

void update_totenergy();   // 337, 397

float VARIO_rate();
// this frame's energy rate, ft/min, for any variometer of either panel: the first call of
// an acting pass takes it and runs the tones (ins_type 397 shapes the sink tone), every
// other call reads it

void VARIO_after_acting_pass();
// called by the acting pass after its slots: a frame in which no variometer ran (none on
// the panel, another aircraft) stops the tones
void VARIO_silence();
// stops the tones now: for frames the acting pass does not run in (a screen is open)
void VARIO_reseed();
// after an aircraft load: the next variometer frame takes its energy afresh (reads 0,
// no tone) and the tones stop
