// The radio control heads: NAV, COM, NAV/COM, ADF and DME heads in direct-tuning and
// flip-flop forms, and the combined head that tunes six radios through one knob. Knobs
// tune through the stepping routines (freq_step.h); the heads show what nav holds.
#pragma once

void update_NAV_COM_ADF(int w, int is_nav, int is_com, int is_adf, int is_dme, int is_ff);
// the radio head of the current slot on receiver w (0-5, held there; COM heads 0, 1) with
// the named parts; is_ff: a flip-flop head with a standby frequency. Knobs, transfers and
// selectors act on the acting pass's clicks; digits need avionics power and the shared
// mode switch off 0.

void RAD_plot_readout(float x, float y, float value, int num_dig, int dec);
// NUM_plot_number of the value to its last digit (a float's representation error of a
// frequency does not cost a channel), held to what its digits can show, NaN as 0; below 1
// the units digit and the decimals show ("0.0", "0.05", "0"), so a reading of 0 stays
// visible whatever a digit sheet draws in its lead-zero cell

void radio_heads_forget();
// the heads' own state (combined head's radio, both ADF digit cursors, the mode switch)
// as at program load: for a process that begins a new run of flights, as a test case does
