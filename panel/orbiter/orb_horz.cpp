// The orbiter's horizontal situation display (type 189): a heading-up plan of the
// approach to the destination runway (touchdown, final-approach point 7 nm out and a
// heading-alignment circle beside it), the predicted track and the load factor. Its
// acting pass flies the approach: range to go, GPS course and heading bug.
#include <cmath>

#include "graphics2d/draw2d.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/glass/panel_text.h"
#include "panel/orbiter/orbiter.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"
#include "world/apt_file.h"
#include "world/world_lists.h"

orb_horz_view orb_horz = {};
orb_horz_memory orb_horz_mem = {{}, {}, 0, 0, 0, 0, 0};

namespace {

constexpr float X2_ORB = 0.0f, Y2_ORB = -115.0f;
constexpr float PRED_T[3] = {20.0f, 40.0f, 60.0f};
constexpr int DARK = 64;

unsigned stepped_in = 0;
bool stepped_ever = false;

// The destination's position by its kind; the runway (heading, half length) only for an
// airport that has runways.
struct dest_struct {
    bool valid = false, runway = false;
    double lat = 0, lon = 0, ele = 0;
    float psi = 0, half_len = 0;
};

dest_struct destination()
{
    dest_struct d;
    const int i = nav.gps_use_index;
    switch (nav.gps_type) {
    case 1:
        if (i < 0 || i >= (int)vec_apt.size()) return d;
        d.valid = true;
        if (!vec_apt[i].rwy.empty()) {
            rwy_wrl = intlim(6, 0, (int)vec_apt[i].rwy.size() - 1);
            const vec_rwy_struct& r = vec_apt[i].rwy[rwy_wrl];
            d.runway = true;
            d.lat = r.lat, d.lon = r.lon, d.ele = vec_apt[i].h;
            d.psi = r.psi_true * con.degtorad;
            d.half_len = r.len * 0.5f;
        }
        return d;
    case 2:
    case 3:
        d.valid = i >= 0 && i < (int)vec_nav.size();
        return d;
    case 11:
        d.valid = i >= 0 && i < (int)vec_fix.size();
        return d;
    default:
        return d;
    }
}

float dist(float x, float z) { return std::sqrt(x * x + z * z); }

void step_predictors(orb_horz_memory& s)
{
    if (!(pan_dt > 0.0f)) return;   // a paused frame moves nothing
    const float dt = fltlim(pan_dt, 0.001f, 0.08f);
    const flt_struct& f = flt[0];
    const float vx = ORB_held(f.vx), vz = ORB_held(f.vz), ax = ORB_held(f.ax), az = ORB_held(f.az);
    for (int k = 0; k < 3; k++) {
        const float t = PRED_T[k];
        s.pred_x[k] = ORB_held(dt * (vx + ax * t * 0.5f) * t + (1.0f - dt) * s.pred_x[k]);
        s.pred_z[k] = ORB_held(dt * (vz + az * t * 0.5f) * t + (1.0f - dt) * s.pred_z[k]);
    }
}

// A local-frame offset from the vehicle to display units, heading up.
void to_display(float x, float z, float ppm, float* x2, float* y2)
{
    const float xr = z * flt[0].sin_psi + x * flt[0].cos_psi;
    const float zr = z * flt[0].cos_psi - x * flt[0].sin_psi;
    *x2 = xr * ppm + X2_ORB;
    *y2 = -zr * ppm + Y2_ORB;
}

void lay_out_approach(orb_horz_view& v, const dest_struct& d)
{
    const float NM = con.nmtomtrs, R = 2.3f * NM;
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, d.lat, d.lon, d.ele);
    float* X = v.x3;
    float* Z = v.z3;
    ORB_approach_points((float)(x - flt[0].dob_x), (float)(z - flt[0].dob_z), d.psi, d.half_len, X, Z);

    // the finest scale close in; far out the runway, final point and circle fit ahead and beside
    float xr[ORB_POINTS], zr[ORB_POINTS];
    for (int k = 0; k < ORB_POINTS; k++) {
        xr[k] = Z[k] * flt[0].sin_psi + X[k] * flt[0].cos_psi;
        zr[k] = Z[k] * flt[0].cos_psi - X[k] * flt[0].sin_psi;
    }
    const float zlo = fltmin2(fltmin2(zr[ORB_TOUCHDOWN], zr[ORB_FINALAPP]), zr[ORB_HACCNTR] - R);
    const float xlo = fltmin2(fltmin2(xr[ORB_TOUCHDOWN], xr[ORB_FINALAPP]), xr[ORB_HACCNTR] - R);
    const float xhi = fltmax2(fltmax2(xr[ORB_TOUCHDOWN], xr[ORB_FINALAPP]), xr[ORB_HACCNTR] + R);
    v.pix_per_meter = fltmin4(250.0f / (10.0f * NM), 250.0f / -fltlim(zlo, -9.9e9f, -1.0f),
                              115.0f / -fltlim(xlo, -9.9e9f, -1.0f), 115.0f / fltlim(xhi, 1.0f, 9.9e9f));
}

// Passage flags, then range to go and the course to the next point.
void fly_approach(orb_horz_view& v, orb_horz_memory& s)
{
    const float NM = con.nmtomtrs;
    if (mnw.first_miss_cycle || s.dest_type != nav.gps_type || s.dest_index != nav.gps_use_index) {
        s.has_HACfix1 = s.has_HACfix2 = s.has_finalapp = 0;
        s.dest_type = nav.gps_type;
        s.dest_index = nav.gps_use_index;
    }
    const float* X = v.x3;
    const float* Z = v.z3;
    if (dist(X[ORB_FINALAPP], Z[ORB_FINALAPP]) < NM) s.has_HACfix1 = s.has_HACfix2 = s.has_finalapp = 1;
    if (dist(X[ORB_HACFIX2], Z[ORB_HACFIX2]) < NM) s.has_HACfix1 = s.has_HACfix2 = 1;
    if (dist(X[ORB_HACFIX1], Z[ORB_HACFIX1]) < NM) s.has_HACfix1 = 1;

    const int next = !s.has_HACfix1 ? ORB_HACFIX1 : !s.has_HACfix2 ? ORB_HACFIX2 : !s.has_finalapp ? ORB_FINALAPP : ORB_TOUCHDOWN;
    float to_add = 0.0f;
    if (!s.has_finalapp) to_add += dist(X[ORB_FINALAPP] - X[ORB_TOUCHDOWN], Z[ORB_FINALAPP] - Z[ORB_TOUCHDOWN]);
    if (!s.has_HACfix2) to_add += dist(X[ORB_HACFIX2] - X[ORB_FINALAPP], Z[ORB_HACFIX2] - Z[ORB_FINALAPP]);
    if (!s.has_HACfix1) to_add += dist(X[ORB_HACFIX1] - X[ORB_HACFIX2], Z[ORB_HACFIX1] - Z[ORB_HACFIX2]);
    dis_nm = (dist(X[next], Z[next]) + to_add) * con.mtrstonm;

    const float course = fltwrap(std::atan2(X[next], -Z[next]) * con.radtodeg + ORB_held(env.mag_var), 0.0f, 360.0f);
    nav.OBS_mag[4] = course;
    nav.hdg_hold_mag = course;
}

void draw_approach(const orb_horz_view& v, const orb_horz_memory& s)
{
    OGL_framecircle(DARK, v.x2[ORB_HACCNTR], v.y2[ORB_HACCNTR], 2.3f * con.nmtomtrs * v.pix_per_meter);
    OGL_line(DARK, 1.0f, v.x2[ORB_FINALAPP], v.y2[ORB_FINALAPP], v.x2[ORB_TOUCHDOWN], v.y2[ORB_TOUCHDOWN]);
    const struct { int point, flag; const char* num; } marks[3] = {
        {ORB_HACFIX1, s.has_HACfix1, "1"}, {ORB_HACFIX2, s.has_HACfix2, "2"}, {ORB_FINALAPP, s.has_finalapp, "3"}};
    for (const auto& m : marks) {
        TEXT_plot_string(v.x2[m.point] - 2.0f, v.y2[m.point] - 3.0f, m.flag ? "x" : "o", 0.0f);
        TEXT_plot_string(v.x2[m.point] - 2.0f, v.y2[m.point] - 12.0f, m.flag ? " " : m.num, 0.0f);
    }
    TEXT_plot_string(v.x2[ORB_TOUCHDOWN] - 2.0f, v.y2[ORB_TOUCHDOWN] - 3.0f, "o", 0.0f);
    TEXT_plot_string(v.x2[ORB_TOUCHDOWN] - 11.0f, v.y2[ORB_TOUCHDOWN] - 12.0f, nav.nav_id[4], 0.0f);
}

}  // namespace

void ORB_horz_step()
{
    if (!pan_acting) return;
    if (stepped_ever && stepped_in == pan_frame) return;
    stepped_ever = true;
    stepped_in = pan_frame;

    orb_horz_view& v = orb_horz;
    orb_horz_memory& s = orb_horz_mem;
    const dest_struct d = destination();
    v.valid = d.valid;
    v.approach = d.runway;
    if (!d.valid) return;
    step_predictors(s);
    // without a runway the plan keeps the finest scale and steers nothing
    v.pix_per_meter = 250.0f / (10.0f * con.nmtomtrs);
    if (d.runway) {
        lay_out_approach(v, d);
        fly_approach(v, s);
        for (int k = 0; k < ORB_POINTS; k++) to_display(v.x3[k], v.z3[k], v.pix_per_meter, &v.x2[k], &v.y2[k]);
    }
    for (int k = 0; k < 3; k++) to_display(s.pred_x[k], s.pred_z[k], v.pix_per_meter, &v.x2_pred[k], &v.y2_pred[k]);
}

void update_orb_horz()
{
    ORB_horz_step();
    const orb_horz_view& v = orb_horz;
    if (pan_acting || !v.valid) return;
    const float sz = ins_size;
    TEXT_plot_string(-55.0f, 140.0f, "Horizontal Situation 1", 0.0f);
    OGL_scissors(-115.0f * sz, -130.0f * sz, 230.0f * sz, 280.0f * sz);
    if (v.approach) draw_approach(v, orb_horz_mem);
    for (int k = 0; k < 3; k++) plot_ins_overlay(v.x2_pred[k], v.y2_pred[k], 0.0f, 1, 2, 1, 0, 1);
    plot_ins_overlay(X2_ORB, Y2_ORB, 0.0f, 0, 2, 1, 0, 1);
    OGL_scissors_end();

    TEXT_plot_string(X2_ORB - 30.0f, Y2_ORB - 18.0f, "G-Load:", 0.0f);
    const int k = (int)(ORB_held(flt[0].g_nrml) * 10.0f);
    const char load[4] = {int_to_char(k / 10 % 10), '.', int_to_char(k % 10), 0};
    TEXT_plot_string(X2_ORB + 6.0f, Y2_ORB - 18.0f, load, 0.0f);
}
