// The radio instruments that have not landed yet, and what the key commands call of the
// GPS selector and the transponder head. Weak stand-ins in radios_standin.cpp do the
// least of each (the panel heads draw nothing); the change that adds the real instrument
// deletes its stand-in and moves the declaration.
#pragma once

void update_XPNDR(int manual_press);
// 1 starts the transponder ident (tran_ID of set) without the panel; needs avionics power

// ---- panel heads, run for the current slot by the panel pass ----
void update_audiopanel();
void update_markers();
void update_NAV_COM_ADF(int w, int is_nav, int is_com, int is_adf, int is_dme, int is_ff);
// a radio head on receiver w (0-5; COM heads 0, 1) with the named parts; is_ff: a
// flip-flop head with a standby frequency
void update_FMS();
