// The in-sim screens and the pilot logbook, as the simulator's frame reaches them.
#pragma once

void logbook_read();
// reads the pilot logbook (log_pilot of msc) into the msc arrays
void logbook_write();
// writes the pilot logbook file
void logbook_entry();
// opens the entry of a flight starting now: log_index moves on unless the current
// entry holds 0.05 h or less (then it is reused); filled with today's date, the user's
// tail number and aircraft, airport loc_apt_wrl of msc as departure and destination
void plot_atc_options(int enter);
// the ATC request menu (menu_up, menu_level, sel_i, sel_j of atc); 1 acts on the
// selected request as if it were picked

// Screen managers: each draws and handles its screen for one frame.
void manage_apt();  // 2 airport
void manage_wxr();  // 4 weather
void manage_tim();  // 5 date and time
void manage_wgt();  // 6 weight, balance and fuel
void manage_rel();  // 7 equipment failures
void manage_acf();  // 8 aircraft
void manage_qfl();  // 9 quick flight
void manage_snd();  // 10 sound
void manage_ren();  // 11 rendering options
void manage_fdr();  // 13 flight data recorder
void manage_joy();  // 14 joystick and hardware
void manage_wrn();  // 15 warnings
void manage_map();  // 16, 19, 23 map window
void manage_thr();  // 17 3-D flight path
void manage_wrl();  // 18 world location
void manage_log();  // 20 logbook
void manage_ins();  // 21 instructor
void manage_env();  // 22 planet environment
void manage_pln();  // 24 flight plan

// The ATC dialogue's per-cycle turn (the cockpit cues call it).
void handle_plan(int p);
// the filed flight plan's check for aircraft p
void controller_respond(const char* text);
// the controller's answer to the vectors command text
void LSO_respond();
// the carrier landing signal officer's call
