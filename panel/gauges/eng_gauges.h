// The analogue engine gauges and the airspeed, Mach and adaptive vertical-speed dials
// (one instrument with one scale machinery), and the small digital and square engine
// instruments. Both draw the current slot (ins_index, ins_type, ins_size, the origin)
// and change no simulation state.
#pragma once

void update_eng_asi(int en);
// the slot's engine gauge for engine en (0-7), or its airspeed, Mach or vertical-speed
// dial (en 0): the scale generated from the aircraft's limits, arcs, needles, drums and
// tape bars. ECAM gauges draw only on the engine page and with avionics power; tapes
// draw their bar, cover and readout only with bus power.

void update_mini_eng(int en);
// the slot's digital engine number (avionics and bus power) or square gauge for
// engine en: needle behind the cover, at its low end without bus power. The linear fuel
// gauge reads crt_fuel_rat through entry crt_fuel_en, the thermometers con.lcl_T_cel.

float val_to_ang(int cus_sel, float lo_val, float lo_ang, float hi_val, float hi_ang, int en, float val);
// the needle angle (or tape offset) of val by the gauge's ends, with custom entry
// cus_sel (0-49, -1 none) of the user's aircraft replacing the law where it is used

struct label_step {
    float range, step, modnum, units;
};
label_step eng_label_step(float range);
// the tick spacing, numbered spacing and printed divisor of a scale spanning range
