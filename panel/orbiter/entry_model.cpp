// The entry model behind the trajectory display: the nominal profile, the orbiter's
// entry state against it and the guidance values it shows.
#include <cmath>

#include "panel/gauges/panel_pass.h"
#include "panel/orbiter/orbiter.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"
#include "world/world_lists.h"

namespace {

constexpr float dis_rows[8] = {5053, 1100, 591, 378, 166, 60, 16, 4};
constexpr float vel_rows[8] = {25725, 19000, 14000, 10500, 6000, 2500, 701, 470};
constexpr float alt_rows[8] = {400000, 199450, 167270, 152000, 124500, 83000, 30000, 5800};

// The profile's energy height divides by 64.23 where the vehicle's divides by 64.34;
// the axis labels are made with these, in single precision.
constexpr float profile_enr(int k) { return vel_rows[k] * vel_rows[k] / 64.23f + alt_rows[k]; }

constexpr float vehicle_g2 = 64.34f;

// The page groups: the vertical column and the range exponent.
const float* column(int page)
{
    if (page <= 2) return nomin_vel;
    if (page <= 4) return nomin_enr;
    return nomin_alt;
}

float range_exponent(int page)
{
    if (page >= 0 && page <= 2) return 0.5f;
    if (page >= 3 && page <= 4) return 0.67f;
    if (page >= 5 && page <= 6) return 0.75f;
    return 0.0f;
}

// A fraction between two rows, 0.5 where the rows meet.
float fraction(float v, float near, float far)
{
    if (far == near) return 0.5f;
    return (v - near) / (far - near);
}

// The acting pass that last stepped the model: a second trajectory slot leaves it.
unsigned stepped_in = 0;
bool stepped_ever = false;

}  // namespace

const float nomin_dis[8] = {dis_rows[0], dis_rows[1], dis_rows[2], dis_rows[3],
                            dis_rows[4], dis_rows[5], dis_rows[6], dis_rows[7]};
const float nomin_vel[8] = {vel_rows[0], vel_rows[1], vel_rows[2], vel_rows[3],
                            vel_rows[4], vel_rows[5], vel_rows[6], vel_rows[7]};
const float nomin_alt[8] = {alt_rows[0], alt_rows[1], alt_rows[2], alt_rows[3],
                            alt_rows[4], alt_rows[5], alt_rows[6], alt_rows[7]};
const float nomin_enr[8] = {profile_enr(0), profile_enr(1), profile_enr(2), profile_enr(3),
                            profile_enr(4), profile_enr(5), profile_enr(6), profile_enr(7)};

float dis_nm = 0.0f;
float vel_fs = 0.0f;
float alt_ft = 0.0f;
float enr_ft = 0.0f;
int EFIS_mode = 0;

orb_entry_view orb_view = {};
orb_entry_memory orb_mem = {999, 0.0f, {}, {}, 0, 0.0f, 0.0f, 0};

float ORB_held(float v)
{
    if (!std::isfinite(v)) return std::isnan(v) ? 0.0f : (v > 0 ? 1e6f : -1e6f);
    return fltlim(v, -1e6f, 1e6f);
}

float ORB_held_m(float v) { return std::isfinite(v) ? fltlim(v, -1e9f, 1e9f) : 0.0f; }

void ORB_approach_points(float dx, float dz, float psi, float half_len, float* X, float* Z)
{
    const float NM = con.nmtomtrs, R = 2.3f * NM;
    const float s = std::sin(psi), c = std::cos(psi);   // down the runway (s, -c), to its right (c, s)
    X[ORB_TOUCHDOWN] = ORB_held_m(dx - half_len * s);
    Z[ORB_TOUCHDOWN] = ORB_held_m(dz + half_len * c);
    X[ORB_FINALAPP] = X[ORB_TOUCHDOWN] - 7.0f * NM * s;
    Z[ORB_FINALAPP] = Z[ORB_TOUCHDOWN] + 7.0f * NM * c;
    X[ORB_HACCNTR] = X[ORB_FINALAPP] - R * c;
    Z[ORB_HACCNTR] = Z[ORB_FINALAPP] - R * s;
    X[ORB_HACFIX1] = X[ORB_HACCNTR] - R * c;
    Z[ORB_HACFIX1] = Z[ORB_HACCNTR] - R * s;
    X[ORB_HACFIX2] = X[ORB_HACCNTR] - R * s;
    Z[ORB_HACFIX2] = Z[ORB_HACCNTR] + R * c;
}

int ORB_page(float dis)
{
    int page = 0;
    for (int k = 1; k <= 6; k++)
        if (dis < nomin_dis[k]) page = k;
    return page;
}

float TAEM_disX(float dis)
{
    const int m = EFIS_mode;
    const float e = range_exponent(m);
    if (e == 0.0f) return 0.0f;
    float r = fraction(dis, nomin_dis[m + 1], nomin_dis[m]);
    // inside the near end the power has no real value; NaN and huge ranges stay on the plot's scale
    r = (r >= 0.0f) ? fltlim(r, 0.0f, 1e6f) : 0.0f;
    return std::pow(r, e) * 138.0f - 47.0f;
}

float ORB_map_y(float v, int page)
{
    page = intlim(page, 0, 6);
    const float* t = column(page);
    return fraction(v, t[page + 1], t[page]) * 156.0f - 78.0f;
}

float ORB_roll_amp(float energy_rat) { return fltlim((energy_rat - 0.97f) * 1000.0f, 0.0f, 80.0f); }

int ORB_roll_latch(int roll_dir, float course)
{
    if (roll_dir == 0 && course > 92.0f) roll_dir = 2;
    if (roll_dir == 2 && course < 88.0f) roll_dir = 0;
    return roll_dir;
}

float ORB_alpha_des(float v)
{
    if (v >= 14000.0f) return 40.0f;
    return -1.0907e-07f * v * v + 0.0041f * v + 4.177f;
}

float ORB_decel_des(float v)
{
    if (v < 2500.0f) return 20.5f;
    if (v < 10500.0f) return 20.5f + (v - 2500.0f) * 0.0015625f;
    if (v < 15000.0f) return 33.0f;
    if (v < 22000.0f) return 33.0f - (v - 15000.0f) * 0.003142857f;
    if (v < 25000.0f) return 11.0f - (v - 22000.0f) * 0.0018333333f;
    if (v < 26000.0f) return 5.5f - (v - 25000.0f) * 0.0005f;
    return 5.0f;
}

float ORB_energy_pix(float d)
{
    d = fltlim(d, -4000.0f, 8000.0f);
    return d < 0.0f ? d * 0.01f : d * 0.005f;
}

float ORB_predictor_step(float x_predictor, float offset, float old_offset, float time_step, float dt)
{
    if (!(dt > 0.0f)) return x_predictor;   // a paused frame moves nothing
    dt = fltlim(dt, 0.001f, 0.08f);
    const float del_time = dt * 0.5f;
    return del_time * (time_step * (offset - old_offset) / dt) + (1.0f - del_time) * x_predictor;
}

bool ORB_destination_elev(float* elev_m)
{
    const int i = nav.gps_use_index;
    switch (nav.gps_type) {
    case 1:
        if (i < 0 || i >= (int)vec_apt.size()) return false;
        *elev_m = vec_apt[i].h;
        return true;
    case 2:
    case 3:
        if (i < 0 || i >= (int)vec_nav.size()) return false;
        *elev_m = vec_nav[i].h;
        return true;
    case 11:
        if (i < 0 || i >= (int)vec_fix.size()) return false;
        *elev_m = 0.0f;
        return true;
    default:
        return false;
    }
}

void ORB_entry_step()
{
    if (!pan_acting) return;
    if (stepped_ever && stepped_in == pan_frame) return;
    stepped_ever = true;
    stepped_in = pan_frame;

    float elev = 0.0f;
    if (!ORB_destination_elev(&elev)) {
        orb_view.valid = false;
        return;
    }
    const flt_struct& f = flt[0];
    alt_ft = ORB_held((float)(f.dob_y - elev) * con.mtrstoft);
    vel_fs = ORB_held(ORB_held(f.V_msc) * con.mtrstoft);
    enr_ft = vel_fs * vel_fs / vehicle_g2 + alt_ft;
    const int m = EFIS_mode = ORB_page(dis_nm);
    const float* t = column(m);

    orb_entry_view& v = orb_view;
    v.valid = true;
    v.x_nominlo = TAEM_disX(nomin_dis[m + 1]);
    v.x_nominhi = TAEM_disX(nomin_dis[m]);
    v.x_orbiter = TAEM_disX(dis_nm);
    v.y_nominlo = ORB_map_y(t[m + 1], m);
    v.y_nominhi = ORB_map_y(t[m], m);
    v.y_orbiter = ORB_map_y(m <= 2 ? vel_fs : (m <= 4 ? enr_ft : alt_ft), m);

    v.energy_ref_pix = v.x_nominlo == v.x_nominhi
        ? (v.y_nominlo + v.y_nominhi) * 0.5f
        : v.y_nominlo + (v.y_nominhi - v.y_nominlo) / (v.x_nominhi - v.x_nominlo) * (v.x_orbiter - v.x_nominlo);
    // back into a value: the energy column also on the altitude pages
    const float* rt = m <= 2 ? nomin_vel : nomin_enr;
    const float lo = rt[m + 1], hi = rt[m];
    const float ylo = fraction(lo, lo, hi) * 156.0f - 78.0f, yhi = fraction(hi, lo, hi) * 156.0f - 78.0f;
    v.energy_ref = ylo == yhi ? (lo + hi) * 0.5f : lo + (hi - lo) / (yhi - ylo) * (v.energy_ref_pix - ylo);
    const float d = v.energy_ref > 1.0f ? v.energy_ref : 1.0f;
    v.energy_rat = (m <= 2 ? vel_fs : enr_ft) / d;

    orb_entry_memory& s = orb_mem;
    if (m <= 4) {
        if (s.old_mode != m) {
            s.old_mode = m;
            s.last_time = -999.0f;
            for (int k = 0; k < 6; k++) s.path_x[k] = v.x_orbiter, s.path_y[k] = v.y_orbiter;
        }
        const float time_step = m <= 2 ? 30.0f : 15.0f;
        if (s.last_time + time_step < mnw.totl_time) {
            s.last_time = mnw.totl_time;
            s.path_x[s.index] = v.x_orbiter;
            s.path_y[s.index] = v.y_orbiter;
            s.index = (s.index + 1) % 6;
        }
        const float offset = v.y_orbiter - v.energy_ref_pix;
        s.x_predictor = ORB_predictor_step(s.x_predictor, offset, s.o_energy_offset, time_step, pan_dt);
        s.o_energy_offset = offset;

        v.roll_amp = ORB_roll_amp(v.energy_rat);
        s.roll_dir = ORB_roll_latch(s.roll_dir, nav.gps_crnt_course_true);
        v.roll_ang = s.roll_dir == 2 ? v.roll_amp : -v.roll_amp;
        v.del_roll = fltlim(v.roll_ang - ORB_held(f.phi), -60.0f, 60.0f);
        v.alpha_des = ORB_alpha_des(vel_fs);
        v.decel_des = ORB_decel_des(vel_fs);
        v.alpha_act = ORB_held(f.alpha);
        v.decel_act = ORB_held(-ORB_held(f.g_axil) * con.g * con.mtrstoft);
    } else {
        v.enr_pix = ORB_energy_pix(enr_ft - v.energy_ref);
    }
}
