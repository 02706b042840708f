// The ECAM's page buttons, its displays' frame and the rotorcraft display's warnings.
// The warning state lives in set and the page in nav, so every display, the joystick and
// plug-ins share them; the acting pass writes them, the drawing passes read them.
#include "panel/glass/ecam.h"

#include <cmath>
#include <cstring>

#include "io/speech.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/glass/ecam_pages.h"
#include "panel/glass/panel_text.h"
#include "shell/HL_TYPES.h"

namespace {

char warn_str[500];
bool rotor_display_ran;    // a powered rotorcraft display looked for warnings this acting pass
unsigned spoken_frame;     // the acting pass that last asked for speech

bool powered() { return tot_volt_avail() > 0.1f; }

void keep_warning(int code, const char* text)
{
    set.ecam_warning = code;
    const size_t n = strnlen(text, sizeof warn_str - 1);
    memcpy(warn_str, text, n);
    warn_str[n] = 0;
}

// The first rule that holds raises its warning; the rotor is thrust point 1.
void look_for_warnings()
{
    set.ecam_warning = 0;
    // a suppression time that is not a number suppresses nothing
    if (mnw.totl_time <= set.warning_suppress_timeout) return;
    const flt_struct& f = flt[0];
    const float flapping = ECAM_flapping(), rotor = f.POINT_tac_rad[1], kts = f.v_ind_kts;
    if (f.POINT_pitch_deg_use[1] > 6.0f && rotor < 250.0f * con.rpmtorsc) keep_warning(1, "Collective High");
    else if (flapping > 7.0f && rotor > 50.0f * con.rpmtorsc) keep_warning(2, "Flapping Critical");
    else if (flapping > 6.0f && rotor > 50.0f * con.rpmtorsc) keep_warning(3, "Flapping Warning");
    else if (kts >= 50.0f && kts <= 80.0f && f.gear_handle == 0) keep_warning(4, "Gear Up");
    else if (kts > 130.0f && f.gear_handle != 0) keep_warning(5, "Gear Down");
}

void rotor_display()
{
    if (pan_acting) return ECAM_rotor_warnings();
    if (set.ecam_warning > 0) TEXT_plot_string(-70, 40, warn_str, 0);
    else if (set.ecam_warning == 0) ECAM_rotor_rows(nav.mode_ecam);
}

void page_buttons()
{
    for (int k = 0; k < 5; k++) {
        const float x = -58.0f + 28.0f * (float)k;
        if (but_mouse_region(x - 10.0f, -82.0f, x + 10.0f, -62.0f, 0)) nav.mode_ecam = k;
        plot_ins_overlay(x, -72.0f, 0.0f, nav.mode_ecam == k ? 1 : 0, 2, 1, 0, 2);
    }
}

void page()
{
    switch (nav.mode_ecam) {
    case 1: ECAM_fuel_page(); break;
    case 2: ECAM_fcon_page(); break;
    case 3: ECAM_hyd_page(); break;
    case 4: ECAM_fail_page(); break;
    default: break;   // the engine page is the gauges' own; any other number shows nothing
    }
}

}  // namespace

void ECAM_rotor_warnings()
{
    rotor_display_ran = true;
    look_for_warnings();
    if (set.ecam_warning > 0) {
        if (mnw.puff05 && spoken_frame != pan_frame) {
            spoken_frame = pan_frame;
            SPEECH_speakstring(warn_str, 0);
        }
        set.master_caution_timeout = mnw.totl_time + 0.1f;
    }
}

void update_ECAM_mode()
{
    if (!powered()) return;
    const int p = ins_type - 206;
    if (but_mouse_region(-5, -8, 5, 2, 0)) nav.mode_ecam = p;
    plot_ins_overlay(0, 0, 0, nav.mode_ecam == p ? 1 : 0, 2, 1, 0, 1);
}

void update_ECAM_display()
{
    if (!powered()) return;
    if (ins_type == 195) return rotor_display();
    const float y0 = mnw.win_y;
    if (ins_type == 194) {
        page_buttons();
        mnw.win_y += 15.0f * ins_size;   // the pages stand above the buttons at any scale
    }
    if (!pan_acting) page();
    mnw.win_y = y0;
}

void ECAM_update_per_frame()
{
    if (!rotor_display_ran) set.ecam_warning = 0;
    rotor_display_ran = false;
}

const char* ECAM_warning_text() { return warn_str; }
