// The scripted 200-s flight the trace test and the flight-model benchmark share: the
// take-off from rest on a paved runway, the climb, turns both ways and a level-off,
// flown by simple pilot loops at a period of 1/60 s in the simulator's frame order.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

struct trace_row_struct {
    float t_s;
    double x_m, y_m, z_m;
    float psi_deg, the_deg, phi_deg, vx_mps, vy_mps, vz_mps, P_dps, Q_dps, R_dps, AV_msc, alpha_deg;
};

enum { TRACE_COLUMNS = 15 };

void TRACE_load(const char* app_dir, const char* acf_below_app);
// clears the shared records, sets the constants, the tables, the paths at app_dir (with
// its trailing '/') and loads the aircraft at acf_below_app (':' separated) into slot 0;
// a flat region at sea level

void TRACE_start();
// slot 0 at rest on its gear at the local origin on a paved runway, heading north, the
// parking brake set, engines running at idle: the start of the script. Call after TRACE_load.

double TRACE_fly(std::vector<trace_row_struct>* rows, int frames = 200 * 60);
// flies the script from TRACE_start for that many frames: one row at the start and one
// per simulated second into rows (when given); returns the thread CPU seconds of the
// whole flight: the flight model's own calls (control mixing, surface angles, physics
// step) and the script's pilot, air and rows, under a percent of it. One clock pair
// for the flight: a thread clock read is a system call, over a microsecond on some
// virtual machines, and a pair a frame put that much into every frame's figure.

constexpr float TRACE_PERIOD_S = 1.0f / 60.0f;
constexpr int TRACE_FRAMES = 200 * 60;   // the whole script

void TRACE_write(FILE* out, const std::vector<trace_row_struct>& rows);
// the rows as CSV with a header line, every value to its last bit

bool TRACE_read(const std::string& path, std::vector<trace_row_struct>* rows);
// the rows of a file TRACE_write made; false for a missing or malformed file
