// The instrument functions of the panel that have not landed yet, and what the key
// commands call of the panel's controls. Weak stand-ins in gauges_standin.cpp draw
// nothing (the trims act as the panel will); the change that adds the real instrument
// deletes its stand-in and moves the declaration into its module's header. Each runs
// the instrument of the current slot (ins_index, ins_type, ins_size and the origin set
// by the panel pass) under its frame rule (panel/gauges/panel_pass.h).
#pragma once

void update_trims(int code, int held);
// steps one trim of the user's aircraft: 24 / 26 elevator up / down, 29 / 31 rudder down
// / up, 32 / 34 aileron down / up, 27 / 28 rotor up / down; 0.05 x prd_FM while held,
// else 0.0005, times the aircraft's trim speed ratio for the axis. The panel passes -1
// and mnw.delay_dragging: its slot's type picks the trim.

// ---- knobs, levers, flaps and rockets ----
void update_rhe(float x, float y, int lcl_type);   // the knob of kind lcl_type centred on (x, y)
void update_econs(int en);                          // a lever for engine en (0 for the airframe levers)
void update_flaps();
void update_rocket(int p, int joy_sel, float dt);   // joy_sel -1 from the panel; 380-385 from a button

// ---- engine gauges, airspeed and digital engine instruments ----
void update_eng_asi(int en);
void update_mini_eng(int en);

// ---- autopilot panel, clocks ----
void update_otto();
void update_clock();
void update_HM_chrono();
void update_timer();

// ---- flight and systems gauges ----
void update_Gmeter();
void update_stormscope();
void update_radalt();
void update_totenergy();
void update_suction();
void update_stall();
void update_baro_pressdig();
void update_AOA();
void update_dme_dig_disp();

// ---- fuel, temperature, cabin and water gauges ----
void update_fuel(int* fen);   // fen: the pass's fuel-gauge counter, advanced by the gauge
void update_thermo();
void update_cabin_press();
void update_water_quan();

// ---- annunciators ----
void update_annunciator(int en);

// ---- drums ----
void plot_solid_0_10_vert(float x, float y, float val, int num_dig, int mask_num, int num_masks, int lit);
// a rolling counter of num_dig drums showing |val|

// ---- flight instruments, HSI, VOR and RMI/ADF ----
void update_art_horiz();
void update_altitude();
void update_turn();
void update_needle();
void update_slip();
void update_compass();
void update_DG();
void update_VVI();
