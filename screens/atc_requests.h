// ATC requests: the controller's answers to the pilot's requests, radar vectoring onto an
// ILS, localizer or precision-radar final, and the invented traffic that fills the
// frequency between instructions. Every answer is spoken with its text on the message
// line. Random choices come from RAND_next (r = RAND_next() / 32767), in the order
// written below. Main thread only.
#pragma once
#include <cstdint>
#include <string>

void controller_respond(const char* request);
// answers request (cut at 499 characters; null counts as ""). The long forms "request VEC",
// "LAN", "TAX", "TAK" (an airport of vec_apt) and "request ILS", "LOC", "PAR" (a navaid of
// vec_nav) carry the exact name from the twelfth character on; the short codes "WIN",
// "ALT", "MIS", "DEC", "CAR", "FRI", "TAN", "BRI", "DIM" are read from the first three.
// Every answer opens with the user's call sign and tail number. A name no entry carries
// gets "say again please", a line in "Error.out" and stops vectoring in progress.
// An approach request starts vectoring: command_string of atc keeps it and the aircraft
// cycle calls again once a second; a check draws r for its pacing (20-40 s, PAR 15-20 s)
// and stays silent until then. Established on an ILS or localizer it hands the aircraft
// to the tower (plan_phase 7, waiting_new_frq 1, plan_apt_wrl the local airport nearest
// the navaid); a PAR talks it down the glide path and ends on the ground (plan_phase 8,
// one more draw for the closing words). A check with nothing new to say hands the
// frequency to make_random_call(0, 0).
// "TAN" loads set.acf_path_ref_airforce into slot 1 when slot 1 holds another aircraft (a
// path inside the "Aircraft" folder that loads, else "unable."), then places it with
// three draws (heading, x and z offsets) 25,000 ft up within 10 nm.

int make_random_call(int can_be_us, int can_change_frq);
// one call to invented traffic, unless the speech service is still talking (totl_time
// below verbal_timeout of mnw: nothing drawn, 0). Draws the kind 1..8 first; kinds 4-6
// (a turn around traffic) only below 20,000 ft, addressed to the user when can_be_us and
// a draw of r < 0.1; kinds 7-8 (a new centre frequency) to the user when both flags and
// r < 0.1, which sets waiting_new_frq. 1 when it turned the user's aircraft, else 0.

void app_rand_plane(std::string& input, float z);
// appends a traffic type (one draw): below 10,000 ft (z, feet) one of the first 18 of the
// table, at or above one of the last 15

// The vectoring's memory between checks: controller_respond writes it; zero at program
// load. Tests read it and clear it.
struct atv_struct {
    float   time_next_vec;          // s of totl_time before which a vectoring check stays silent
    int32_t old_hdg_des_ma;         // deg magnetic: the heading last instructed
    int32_t old_alt_des_ft;         // ft: the altitude last instructed
};
extern atv_struct atv;

double ATC_turn_radius_nm(float sig_kts);
// the vectoring's turning circle: 1.5 nm at 100 kt growing 0.025 nm per knot, held to
// 1.5..4.0 nm; a non-finite speed gives 1.5

int ATC_turn_off_deg(double R, double dc);
// degrees off the bearing to the circle's centre to steer, the centre dc from the
// aircraft (same unit as the radius R): asin(R / dc) outside the circle, 180 - 90 dc / R
// inside (180 at the centre, 90 on the edge), 135 for a circle of no size
