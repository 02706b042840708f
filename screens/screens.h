// The in-sim screens and the pilot logbook, as the simulator's frame reaches them.
#pragma once

#include <ctime>

void logbook_read();
// replaces the logbook in memory with the file "Output:logbooks:" + log_pilot of msc:
// log_index -1 when it is missing; a file cut short keeps the entries read so far; a
// wrong version is a message. A file not read whole is copied to "<name>.bak" before
// it is next written. A log_pilot that is no plain name of at most 39 characters
// becomes "Skyvale Pilot.txt" (logged).
int logbook_write();
// writes every entry to the logbook file; 0 after the could-not-save message. Nothing
// is written before the logbook was read or started this run.
void logbook_save();
// the same write for the program's own saves (a new entry, the shut-down): a failure
// is logged once per run, without a message
void logbook_clear();
// empties the logbook and opens its entry 0 for the current aircraft and airport
void logbook_entry();
// opens the entry of a flight starting now: log_index moves on unless the current
// entry holds 0.05 h or less (then it is reused); filled with today's date, the user's
// tail number and aircraft, airport loc_apt_wrl of msc as departure and destination.
// A new entry saves the logbook, so the flight before it is on disk.
void logbook_too_many_alert(int line, const char* first);
// the message of a full logbook (source line, its first line)
void logbook_forget();
// the logbook module's memory as at program load (tests)
void logbook_set_clock(time_t (*clock)());
// test seam: the host clock the entries are dated by (nullptr: the real one)
void plot_atc_options(int enter);
// the ATC request menu (menu_up, menu_level, sel_i, sel_j of atc); 1 acts on the
// selected request as if it were picked

// Screen managers: each draws and handles its screen for one frame.
void manage_apt();  // 2 airport
void manage_wxr();  // 4 weather
void manage_tim();  // 5 date and time
void manage_wgt();  // 6 weight, balance and fuel
void manage_rel();  // 7 equipment failures
void manage_acf();  // 8 special-start aircraft
void manage_qfl();  // 9 quick flight
void manage_snd();  // 10 sound
void manage_ren();  // 11 rendering options
void manage_fdr();  // 13 flight data recorder
void manage_joy();  // 14 joystick and hardware
void JOY_assign_axis();   // its assignment tab
extern int button_sel;    // the joystick button cell selected there (0..95)
void manage_wrn();  // 15 warnings and start options
void manage_map();  // 16, 19, 23 map window
void manage_thr();  // 17 3-D flight path
void manage_wrl();  // 18 world location
void manage_log();  // 20 logbook
void manage_ins();  // 21 instructions
void manage_env();  // 22 planet environment
void manage_pln();  // 24 flight plan

// The ATC dialogue's per-cycle turn (the cockpit cues call it).
void handle_plan(int ack);
// the flight plan's conversation (screens/flight_plan.h): ack 1 when the pilot has just
// reported on a new frequency, 0 for the once-a-second check
void LSO_respond();
// the carrier landing signal officer's call
