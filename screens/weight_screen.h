// The weight, fuel and stores screen (screen 6, manage_wgt in screens/screens.h): its
// fuel endurance, which the flight-plan screen shows too, and the store preview's state.
#pragma once

float util_hours_fuel();
// hours the fuel of the user's three tanks lasts with every engine at a fixed fraction
// of its maximum fuel flow (rockets 1, jets 0.35 x 0.75, piston and turbine engines
// 0.65, electric engines none); 999.9 when less than 0.001 kg/h burns

// The preview's slow tumble and its store. Lasts for the run; only the preview writes it.
struct wgt_prv_struct {
    int   en_disp;             // store slot shown, 0 at program load; anything outside 0..23 shows nothing
    float psi, phi;            // degrees: heading 0..360 and roll -180..180 the store is drawn at
    float targ_psi, targ_phi;  // degrees: where heading and roll are going
    float next_time;           // s of REAL_time from which a new target may be drawn
};
extern wgt_prv_struct wgt;

void WGT_tumble(wgt_prv_struct* t, float now_s, float prd_s);
// one frame of the tumble: heading and roll move a tenth of the way to their targets,
// each step held to 30 deg/s x prd_s; one second after both arrived (within 0.01 deg) a
// new target: heading +-180 or roll +-90, half and half. Draws only from RAND_draw.

void WGT_set_rebuild_hook(void (*hook)());
// test seam: hook runs after every rebuild of the user's drawable geometry the screen
// asks for (nullptr stops it)
