// The orbiter entry displays (types 188-190) and the entry model the trajectory
// display holds the orbiter against: a fixed nominal profile of eight points from
// 5053 nm to 4 nm out, seven pages between them chosen by the range to go.
#pragma once

void update_orb_prim();
void update_orb_horz();
void update_orb_vert();

// ---- the nominal profile, rows by decreasing range
extern const float nomin_dis[8];   // nm
extern const float nomin_vel[8];   // ft/s
extern const float nomin_alt[8];   // ft
extern const float nomin_enr[8];   // ft: energy height, filled before the first frame

// ---- the entry state: written by the acting pass of the trajectory display
extern float dis_nm;      // nm to go: the situation display alone writes it, 0 at start
extern float vel_fs;      // ft/s relative velocity
extern float alt_ft;      // ft over the destination
extern float enr_ft;      // ft energy height
extern int EFIS_mode;     // page 0..6

// Page for a range to go: the largest k whose row range exceeds it (NaN: 0).
int ORB_page(float dis);
// x of a range on page EFIS_mode: -47 at the near end, 91 at the far end; ranges
// inside the near end stay at -47.
float TAEM_disX(float dis);
// y of a value of page's vertical column: -78 at the near end, +78 at the far end.
float ORB_map_y(float v, int page);

// A value from outside (pressures, loads, speeds) held finite and to +-1e6 before it
// is scaled or converted: NaN reads 0.
float ORB_held(float v);
// An offset in metres held finite and to +-1e9: an entry starts thousands of miles out.
float ORB_held_m(float v);
void ORB_approach_points(float dx, float dz, float psi, float half_len, float* X, float* Z);
// the approach's points in ORB_TOUCHDOWN ... ORB_HACFIX2 order, m from the vehicle (x east,
// z south): from the runway's reference (dx, dz) m away, its true heading psi (radians) and
// half its length; touchdown, 7 nm out the final point, the heading-alignment circle
// (2.3 nm) beside it and its two fixes

// The guidance laws, pure so the tables test them.
float ORB_roll_amp(float energy_rat);              // degrees of bank, 0..80
int ORB_roll_latch(int roll_dir, float course);    // 0 left, 2 right, 4 degrees of hysteresis about 90
float ORB_alpha_des(float vel);                    // degrees
float ORB_decel_des(float vel);                    // ft/s^2
float ORB_energy_pix(float d);                     // display units of an energy deviation in ft
// One step of the predictor filter: the rate the vehicle leaves the nominal line,
// scaled to the trail interval.
float ORB_predictor_step(float x_predictor, float offset, float old_offset, float time_step, float dt);

// The trajectory display's picture of this frame, made by the acting pass; the drawing
// passes read it. valid is false while no destination is selected.
struct orb_entry_view {
    bool valid;
    float x_nominlo, y_nominlo, x_nominhi, y_nominhi, x_orbiter, y_orbiter;
    float energy_ref_pix, energy_ref, energy_rat;
    float roll_amp, roll_ang, del_roll;
    float alpha_des, decel_des, alpha_act, decel_act;
    float enr_pix;
};
// What the display keeps from frame to frame, one set for every slot.
struct orb_entry_memory {
    int old_mode;            // page of the last trail reset, 999 at start
    float last_time;         // s: the last trail sample
    float path_x[6], path_y[6];
    int index;               // trail point the next sample takes
    float x_predictor, o_energy_offset;
    int roll_dir;
};
extern orb_entry_view orb_view;
extern orb_entry_memory orb_mem;

// Elevation in m of the GPS destination by its kind (airports, navaids, fixes at 0);
// false with none selected or an index outside its list.
bool ORB_destination_elev(float* elev_m);
// Steps the model once per acting pass however many trajectory slots show it;
// elsewhere it leaves everything as it stands.
void ORB_entry_step();

// ---- the horizontal situation display's approach, made by its acting pass
enum { ORB_TOUCHDOWN, ORB_FINALAPP, ORB_HACCNTR, ORB_HACFIX1, ORB_HACFIX2, ORB_POINTS };
struct orb_horz_view {
    bool valid;      // a destination is selected: title, predictions, vehicle and load draw
    bool approach;   // it is an airport with runways: the approach draws and steers
    float x3[ORB_POINTS], z3[ORB_POINTS];   // m from the vehicle, local frame (x east, z south)
    float x2[ORB_POINTS], y2[ORB_POINTS];   // display units
    float x2_pred[3], y2_pred[3];
    float pix_per_meter;
};
struct orb_horz_memory {
    float pred_x[3], pred_z[3];   // m: filtered displacements in 20, 40 and 60 s
    int has_HACfix1, has_HACfix2, has_finalapp;
    int dest_type, dest_index;    // the destination the flags belong to
};
extern orb_horz_view orb_horz;
extern orb_horz_memory orb_horz_mem;

// Steps the approach once per acting pass however many situation slots show it: the
// predictors, the passage flags, and the range to go, GPS course and heading bug.
void ORB_horz_step();
