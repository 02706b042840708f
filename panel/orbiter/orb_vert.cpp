// The entry trajectory and vertical situation display (type 190): the orbiter against
// the nominal profile on the page of its range to go, with its trail, predictor and
// the guidance cues of the entry pages.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "graphics2d/draw2d.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/glass/panel_text.h"
#include "panel/orbiter/orbiter.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"

namespace {

constexpr int GREEN = 52, DARK = 64;

const char* const titles[7] = {
    "Entry Trajectory 1: Relative Velocity", "Entry Trajectory 2: Relative Velocity",
    "Entry Trajectory 3: Relative Velocity", "  Entry Trajectory 4: Total Energy   ",
    "  Entry Trajectory 5: Total Energy   ", "   Vertical Situation 1: Altitude    ",
    "   Vertical Situation 2: Altitude    "};
const char* const indicators[7] = {"ET1", "ET2", "ET3", "ET4", "ET5", "VS1", "VS2"};

// A profile number cut towards zero, then its unit.
void label(char* out, float v, const char* unit)
{
    out[0] = 0;
    int_to_str((int)v, out, 0);
    app_C(out, unit);
}

void text(float x, float y, const char* s) { TEXT_plot_string(x, y, s, 0.0f); }
void text_right(float x, float y, const char* s) { text(x - 6.0f * (float)strlen(s), y, s); }
void text_centre(float x, float y, const char* s) { text(x - 3.0f * (float)strlen(s), y, s); }

// Symbols of the layer-1 strip: vehicle, predictor, trail point; lit.
void symbol(float x, float y, float ang, int frame, bool rotated)
{
    plot_ins_overlay(x, y, ang, frame, 3, 1, rotated ? 1 : 0, 1);
}

float in_plot_x(float x) { return fltlim(x, -67.0f, 111.0f); }
float in_plot_y(float y) { return fltlim(y, -98.0f, 98.0f); }

void axis_labels(int m)
{
    char lo[500], hi[500], vlo[500], vhi[500];
    label(lo, nomin_dis[m + 1], "nm");
    label(hi, nomin_dis[m], "nm");
    if (m <= 2) {
        label(vlo, con.fpstokts * nomin_vel[m + 1], "kt");
        label(vhi, con.fpstokts * nomin_vel[m], "kt");
    } else if (m <= 4) {
        label(vlo, nomin_enr[m + 1] * 0.001f, "kft");
        label(vhi, nomin_enr[m] * 0.001f, "kft");
    } else {
        label(vlo, nomin_alt[m + 1], "ft");
        label(vhi, nomin_alt[m], "ft");
    }
    text(-64.0f, -3.0f, lo);
    text_right(111.0f, -3.0f, hi);
    text_centre(22.0f, -98.0f, vlo);
    text_centre(22.0f, 87.0f, vhi);
}

// Roll scale, dynamic pressure and the bearing of the destination off due east.
void roll_q_dest(const orb_entry_view& v)
{
    OGL_line(GREEN, 1.0f, -60.0f, 80.0f, 20.0f, 80.0f);
    for (float x : {-62.0f, -22.0f, 18.0f}) text(x, 72.0f, "|");
    text(-48.0f, 65.0f, "delta roll");

    text(-48.0f, 55.0f, "Q:");
    const int n = (int)(ORB_held(flt[0].Qstatic * con.meptoenp) * 10.0f);
    const char q[7] = {int_to_char(n / 10000 % 10), int_to_char(n / 1000 % 10), int_to_char(n / 100 % 10),
                       int_to_char(n / 10 % 10), '.', int_to_char(n % 10), 0};
    text(-36.0f, 55.0f, q);

    text(-48.0f, 45.0f, "dest:");
    const float course = ORB_held(nav.gps_crnt_course_true);
    const int d = (int)fltmin2(std::fabs(course - 90.0f), 90.0f);
    const char dd[3] = {int_to_char(d / 10 % 10), int_to_char(d % 10), 0};
    text(-18.0f, 45.0f, dd);
    text(0.0f, 45.0f, std::fabs(course) > 90.0f ? "right" : "left");

    text(v.del_roll * 40.0f / 60.0f - 20.0f - 3.0f, 80.0f, "v");
}

void energy_scale(const orb_entry_view& v)
{
    OGL_line(GREEN, 1.0f, 80.0f, -90.0f, 80.0f, -10.0f);
    text(81.0f, -16.0f, "-hi");
    text(46.0f, -56.0f, "energy -nom");
    text(81.0f, -96.0f, "-lo");
    text(76.0f, v.enr_pix - 50.0f - 6.0f, ">");
}

void alpha_decel(const orb_entry_view& v)
{
    text(-108.0f, 88.0f, "alp dec");
    OGL_line(GREEN, 1.0f, -92.0f, -95.0f, -92.0f, 80.0f);
    for (int a = 0; a <= 50; a += 5) {
        char lbl[40], n[16];
        int_to_str(intround((float)a), n, 0);
        snprintf(lbl, sizeof lbl, "%s - %s", n, n);
        text(a < 10 ? -103.0f : -109.0f, (float)a * 3.5f - 95.0f - 6.0f, lbl);
    }
    auto y = [](float value) { return fltlim(value, 0.0f, 50.0f) * 3.5f - 95.0f - 3.0f; };
    text(-98.0f, y(v.alpha_des), ">");
    text(-98.0f, y(v.alpha_act), ">");
    text(-89.0f, y(v.decel_des), "<");
    text(-89.0f, y(v.decel_act), "<");
}

}  // namespace

void update_orb_vert()
{
    ORB_entry_step();
    if (pan_acting || !orb_view.valid) return;
    const orb_entry_view& v = orb_view;
    const int m = intlim(EFIS_mode, 0, 6);
    const bool entry = m <= 4;

    text(-90.0f, 140.0f, titles[m]);
    for (int k = 0; k < 7; k++) {
        OGL_fillrect(k == m ? GREEN : DARK, 1.0f, -100.0f + 30.0f * (float)k, -112.0f, 21.0f, 10.0f);
        text(-96.0f + 30.0f * (float)k, -113.0f, indicators[k]);
    }
    OGL_framerect(DARK, 1.0f, -67.0f, -98.0f, 178.0f, 196.0f);
    axis_labels(m);

    OGL_line(DARK, 1.0f, v.x_nominlo - 20.0f, v.y_nominlo, v.x_nominhi - 20.0f, v.y_nominhi);
    OGL_line(GREEN, 1.0f, v.x_nominlo, v.y_nominlo, v.x_nominhi, v.y_nominhi);
    OGL_line(DARK, 1.0f, v.x_nominlo + 20.0f, v.y_nominlo, v.x_nominhi + 20.0f, v.y_nominhi);

    if (entry)
        for (int k = 0; k < 6; k++) symbol(in_plot_x(orb_mem.path_x[k]), in_plot_y(orb_mem.path_y[k]), 0, 2, false);

    // outside the plot the vehicle sits on its edge and blinks, half a second each way
    const bool inside = v.x_orbiter == in_plot_x(v.x_orbiter) && v.y_orbiter == in_plot_y(v.y_orbiter);
    const int time_semi_sec = (int)fltlim(ORB_held(mnw.totl_time) * 2.0f, -1e6f, 1e6f);
    if (inside || time_semi_sec % 2 == 0)
        symbol(in_plot_x(v.x_orbiter), in_plot_y(v.y_orbiter), ORB_held(flt[0].the), 0, true);

    if (entry) {
        const float xp = fltlim(orb_mem.x_predictor, -178.0f, 178.0f);
        symbol(in_plot_x(v.x_orbiter - xp), in_plot_y(v.y_orbiter), 0, 1, false);
        roll_q_dest(v);
        alpha_decel(v);
    } else {
        energy_scale(v);
    }
}
