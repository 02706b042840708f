// The flight plan: the filing screen (screen 24, manage_pln in screens/screens.h) and the
// conversation that flies a filed plan from the clearance to the ramp (handle_plan).
// Random choices come from RAND_next, in the order written below. Main thread only.
#pragma once
#include <string>

// The conversation's memory between calls: handle_plan writes it; set at program load.
// Tests read it and set it.
struct pln_struct {
    float handoff_time;      // s of totl_time: departure hands the aircraft to the centre then
    float time_next_trans;   // s of totl_time: the centre's next check
    int   on_random;         // 1 after the centre turned the user around traffic
};
extern pln_struct pln;

int PLN_cruise_kts();
// the true airspeed the filing call gives: Vne_kts x 0.67, x 1.1 for piston engines (type
// 0, 1), x 1.5 for turbines (2, 8), x 2.0 for jets (4, 5) of the first engine; truncated

void PLN_filing_call(std::string& s);
// s becomes the pilot's call to flight service for fpl as the screen shows it: the
// greeting by the local hour, the plan's kind, the aircraft, speed, departure time (zulu),
// altitude, destination and the fuel on board in whole hours

void PLN_clearance_alts(float field_h_m, int cruise_ft, int* init_ft, int* cruise_out_ft);
// the clearance's altitudes: the cruise (held to 0..99,999 ft) to the nearest 500 ft; the
// initial altitude the field elevation + 2,000 ft to the nearest 500, or, when that is
// above the cruise - 500, the cruise - 500 held to 1,000..10,000 ft

int PLN_dest_ok();
// 1 when plan_apt_wrl of atc names an airport of vec_apt with a runway record
