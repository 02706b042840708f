#include "apps/hullwright/plane_specs.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include "aircraft/acf.h"
#include "aircraft/acf_parts.h"
#include "aircraft/plane_build.h"
#include "apps/hullwright/hw_files.h"
#include "flightmodel/gear_nodes.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"

namespace {

constexpr int first_leg = 67, last_leg = 72;
constexpr float far_out = 9.9e9f;
constexpr float settled = 1e-4f;   // feet or degrees: the resting height and attitude stop moving

bool there(int part) { return have_this_part(0, part, 6) != 0; }
float sind(float a) { return sinf(a * con.degtorad); }
float cosd(float a) { return cosf(a * con.degtorad); }

// Pylon and nacelle instances taken off because their thrust point went (bit i: part
// 28 + i), until they are set again or another aircraft is opened: their windows say so.
uint64_t lost;

bool follows_point(int part) { return (part >= 28 && part <= 43) || (part >= 53 && part <= 60); }

// an instance that is on stays found while its point is there and is lost with it
void note_point(const veh_struct& v, int part, bool point)
{
    const uint64_t bit = 1ull << (part - 28);
    if (v.part_eq[part]) lost = point ? lost & ~bit : lost | bit;
}

void part_existence(veh_struct& v)
{
    for (int i = 0; i < 8; i++) v.part_eq[i] = i < v.num_engines && (en_is_prop(0, i) || v.engn_type[i] == 7);
    for (int i = 8; i <= 27; i++) v.part_eq[i] = v.semilen_SEG[i] > 0.05f;
    for (int k = 0; k < 8; k++) {
        const bool point = v.num_thrustpoints >= k + 1;
        for (int i : {28 + k, 36 + k}) {
            note_point(v, i, point);
            v.part_eq[i] = v.part_eq[i] && point && v.semilen_SEG[i] > 0.05f;
        }
        note_point(v, 53 + k, point);
        v.part_eq[53 + k] = v.part_eq[53 + k] && point;
    }
    for (int g = first_leg; g <= last_leg; g++) v.part_eq[g] = v.gear_type[g] != 0;
}

bool four_skids(const veh_struct& v)
{
    for (int g = 67; g <= 70; g++)
        if (v.gear_type[g] != 1) return false;
    return true;
}

void reset_if_wild(float& x)
{
    if (!(x >= -100.0f && x <= 100.0f)) x = 0.0f;
}

// Springs from the weight, then the attitude and height at which the legs' deflections
// carry it, one bounded step a run.
void gear_contact(veh_struct& v)
{
    const float K = fltlim(0.1f + 0.9f * (v.m_max - 1.0f) / 99999.0f, 0.1f, 1.0f);
    int n = 0;
    float R_sum = 0.0f;
    for (int i = 0; i < VEH_PARTS; i++) {
        if (!there(i)) continue;
        v.gearcon[i] = v.m_max / K / 3.0f;
        v.geardmp[i] = 0.1f * v.m_max / K / 3.0f;
        if (i >= first_leg) n++, R_sum += v.tire_radius[i];
    }
    if (n == 0) return;
    const float R_mean = R_sum / (float)n;
    float zmin = far_out, zmax = -far_out, ymin = far_out, ymax = -far_out;
    for (int g = first_leg; g <= last_leg; g++) {
        if (!there(g)) continue;
        v.gear_latN[g] = v.gear_latE[g];
        v.gear_lonN[g] = v.gear_lonE[g];
        v.gear_axiN[g] = v.gear_axiE[g];
        v.gear_deploy[g] = 1.0f;
        const float z = ret_gear_znodef(0, g);
        zmin = fltmin2(zmin, z), zmax = fltmax2(zmax, z);
        ymin = fltmin2(ymin, v.Yarm[g]), ymax = fltmax2(ymax, v.Yarm[g]);
    }
    if (ymax - ymin > zmax - zmin) {   // standing on its tail: no legs fore and aft to rest on
        v.h_eqlbm = zmax - v.cgZ;
        v.the_eqlbm = 90.0f;
        return;
    }
    float R_max = 0.0f, D = 0.0f;
    for (int g = first_leg; g <= last_leg; g++) {
        if (!there(g)) continue;
        R_max = fltmax2(R_max, v.tire_radius[g]);
        D += fabsf(ret_gear_znodef(0, g) - v.cgZ);
    }
    D /= (float)n;
    for (int i = 0; i < first_leg; i++) {
        if (!there(i)) continue;
        v.gearcon[i] *= 0.2f;
        v.geardmp[i] *= 0.2f;
    }
    for (int g = first_leg; g <= last_leg; g++) {
        if (!there(g)) continue;
        const bool skid = v.gear_type[g] == 1;
        const float dz = ret_gear_znodef(0, g) - v.cgZ;
        float k = 1.0f;
        if (!skid && fabsf(v.Xarm[g]) > 0.1f && v.tire_radius[g] < 0.99f * R_mean) k *= 0.25f;
        if (!skid && fabsf(v.Xarm[g]) < 0.1f && dz > D) k *= 0.5f;
        if (skid) k *= 0.5f;
        v.gearcon[g] *= k;
        v.geardmp[g] *= k;
        if (!skid) v.gearcon[g] *= fltlim(v.tire_radius[g] / R_max, 0.0f, 1.0f);
    }

    reset_if_wild(v.h_eqlbm);   // a wild start gives no wild deflection
    reset_if_wild(v.the_eqlbm);
    const float th = v.the_eqlbm, h = v.h_eqlbm;
    float F = 0.0f, M = 0.0f;
    for (int g = first_leg; g <= last_leg; g++) {
        if (!there(g)) continue;
        const float dy = ret_gear_ynodef(0, g) - v.cgY, dz = ret_gear_znodef(0, g) - v.cgZ;
        const float c = h + dy * cosd(th) - dz * sind(th) - v.tire_radius[g];
        v.gearstatdef[g] = fltlim(-c, 0.0f, far_out);
        F += v.gearstatdef[g] * v.gearcon[g];
        M += v.gearstatdef[g] * v.gearcon[g] * (dz * cosd(th) + dy * sind(th));
    }
    // A step this small is the rounding of the sums, not a force: taken, it walks the rest
    // by a few ulps every frame, and a file opened and saved unedited would change.
    const float dh = fltlim(0.05f * (F - v.m_max) / v.m_max, -0.05f, 0.05f);
    const float dth = fltlim(0.05f * M / v.m_max, -0.05f, 0.05f);
    if (fabsf(dh) >= settled) v.h_eqlbm += dh;
    if (fabsf(dth) >= settled) v.the_eqlbm -= dth;
    v.the_eqlbm = fltlim(v.the_eqlbm, -30.0f, 30.0f);
    if (fabsf(v.the_eqlbm) > 29.9f) v.the_eqlbm = 0.0f;
    reset_if_wild(v.h_eqlbm);
    reset_if_wild(v.the_eqlbm);
    if (four_skids(v))
        for (int g = 67; g <= 70; g++) v.gearstatdef[g] = 0.0f;
}

// Without gear it rests on its lowest body point at the attitude the designer gave.
void rest_on_body(veh_struct& v)
{
    const float s = sind(v.the_eqlbm), c = cosd(v.the_eqlbm);
    float h = 0.0f;
    for (int i = 0; i < VEH_PARTS; i++) {
        if (!there(i)) continue;
        for (int st = 0; st < 20; st++)
            for (int r = 0; r < 18; r++) h = fltmax2(h, s * v.body_Z[i][st][r] - c * v.body_Y[i][st][r]);
    }
    v.h_eqlbm = h + c * v.cgY - s * v.cgZ;
}

// Each blade element sweeps until it meets the air at the design speed, and takes the
// incidence of the air it meets.
void propellers(veh_struct& v)
{
    // Held in the walk of the re-save so a file does not depend on the machine's pace,
    // and held short so a stalled frame does not swing the blades.
    const float dt = HW_batch_running() ? 1.0f / 30.0f : fltlim(mnw.prd_FM, 0.0f, 0.1f);
    for (int i = 0; i < VEH_ENGINES; i++) {
        if (!there(i)) continue;
        if (v.prop_type[i] == 0 || v.prop_type[i] == 6) v.min_pitch[i] = v.max_pitch[i] = 0.0f;
        const float w = v.des_rpm_prp[i] * con.rpmtorsc, Vp = v.des_kts_prp[i] * con.ktstomsc,
                    Va = v.des_kts_acf[i] * con.ktstomsc;
        v.els[i] = VEH_ELS;
        v.element_len[i] = v.semilen_SEG[i] / (float)VEH_ELS;   // the blade's elements as cut now
        for (int j = 0; j < VEH_ELS; j++) {
            const float x = get_el_base_loc(0, i, (float)j + 0.5f, 'X') * con.fttomtrs;
            const float z = get_el_base_loc(0, i, (float)j + 0.5f, 'Z') * con.fttomtrs;
            float& s = v.bladesweep[i][j];
            const float u = w * (x * cosd(s) + z * sind(s));
            const float speed = sqrtf(u * u + Va * Va);
            if (speed > Vp) s += 5.0f * dt;
            else if (speed < Vp) s -= 5.0f * dt;
            s = std::isfinite(s) ? fltlim(s, 0.0f, 90.0f) : 0.0f;
            v.incidence[i][j] = atan2f(Va, u) * con.radtodeg;   // u 0 (the hub) meets the air edge-on
        }
        if (v.prop_type[i] != 0 && v.prop_type[i] != 6)
            for (int j = 0; j < VEH_ELS; j++) v.incidence[i][j] -= v.incidence[i][VEH_ELS - 1];
    }
}

void speed_marks(veh_struct& v)
{
    if (v.RSC_maxgreen_ENGN < v.RSC_mingreen_ENGN + 1.0f) v.RSC_maxgreen_ENGN = v.RSC_mingreen_ENGN + 1.0f;
    if (v.RSC_redline_ENGN < v.RSC_maxgreen_ENGN) v.RSC_redline_ENGN = v.RSC_maxgreen_ENGN;
    if (v.RSC_redline_ENGN < v.RSC_idlespeed_ENGN + 1.0f) v.RSC_redline_ENGN = v.RSC_idlespeed_ENGN + 1.0f;
}

// Every pylon of a family takes the shape of the first and sits at its thrust point as
// the first sits at thrust point 0, mirrored across the centre line.
void pylons(veh_struct& v)
{
    for (int base : {28, 36})
        for (int k = 1; k < 8; k++) copy_foil(base, base + k, sign(v.Xarm[k]) != sign(v.Xarm[0]));
    for (int base : {28, 36}) {
        const float dX = v.Xarm[base] - v.Xarm[0], dY = v.Yarm[base] - v.Yarm[0], dZ = v.Zarm[base] - v.Zarm[0];
        for (int k = 1; k < 8; k++) {
            if (!there(base + k)) continue;
            v.Xarm[base + k] = v.Xarm[k] + dX * (sign(v.Xarm[k]) == sign(v.Xarm[0]) ? 1.0f : -1.0f);
            v.Yarm[base + k] = v.Yarm[k] + dY;
            v.Zarm[base + k] = v.Zarm[k] + dZ;
        }
    }
    for (int k = 0; k < 8; k++) {
        v.Xarm[53 + k] = v.Xarm[k];
        v.Yarm[53 + k] = v.Yarm[k];
        v.Zarm[53 + k] = v.Zarm[k];
    }
}

void fairings(veh_struct& v)
{
    for (int g = first_leg; g <= last_leg; g++) {
        v.gear_latN[g] = v.gear_latE[g];
        v.gear_lonN[g] = v.gear_lonE[g];
        v.gear_deploy[g] = 1.0f;
        v.Xarm[g - 6] = ret_gear_xnodef(0, g);
        v.Yarm[g - 6] = ret_gear_ynodef(0, g) + v.gearstatdef[g];
        v.Zarm[g - 6] = ret_gear_znodef(0, g);
    }
}

}  // namespace

void copy_foil(int from, int to, int mirror)
{
    if (from < 0 || from >= VEH_PARTS || to < 0 || to >= VEH_PARTS || from == to) return;
    veh_struct& v = veh[0];
    memcpy(v.Rafl0[to], v.Rafl0[from], sizeof v.Rafl0[to]);
    memcpy(v.Rafl1[to], v.Rafl1[from], sizeof v.Rafl1[to]);
    memcpy(v.Tafl0[to], v.Tafl0[from], sizeof v.Tafl0[to]);
    memcpy(v.Tafl1[to], v.Tafl1[from], sizeof v.Tafl1[to]);
    v.els[to] = v.els[from];
    v.Xarm[to] = mirror ? -v.Xarm[from] : v.Xarm[from];
    v.Yarm[to] = v.Yarm[from];
    v.Zarm[to] = v.Zarm[from];
    v.Croot[to] = v.Croot[from];
    v.Ctip[to] = v.Ctip[from];
    v.vardihed[to] = v.vardihed[from];
    v.dihed1[to] = v.dihed1[from];
    v.dihed2[to] = v.dihed2[from];
    v.varsweep[to] = v.varsweep[from];
    v.sweep1[to] = v.sweep1[from];
    v.sweep2[to] = v.sweep2[from];
    v.semilen_SEG[to] = v.semilen_SEG[from];
    v.varinc[to] = v.varinc[from];
    v.inc2[to] = v.inc2[from];
    if (from < VEH_FOIL_PARTS && to < VEH_FOIL_PARTS) {
        v.afl[to].t_rat[0] = v.afl[from].t_rat[0];
        v.afl[to].t_rat[1] = v.afl[from].t_rat[1];
    }
    const int els = intlim(v.els[from], 0, VEH_ELS);
    for (int j = 0; j < els; j++) {
        v.incidence[to][j] = v.incidence[from][j];
        v.ail1[to][j] = v.ail1[from][j];
        v.ail2[to][j] = v.ail2[from][j];
        v.spo1[to][j] = v.spo1[from][j];
        v.spo2[to][j] = v.spo2[from][j];
        v.yawb[to][j] = v.yawb[from][j];
        v.elev[to][j] = v.elev[from][j];
        v.rudd[to][j] = v.rudd[from][j];
        v.flap[to][j] = v.flap[from][j];
        v.slat[to][j] = v.slat[from][j];
        v.sbrk[to][j] = v.sbrk[from][j];
        v.inc_ail1[to][j] = v.inc_ail1[from][j];
        v.inc_ail2[to][j] = v.inc_ail2[from][j];
        v.inc_elev[to][j] = v.inc_elev[from][j];
        v.inc_rudd[to][j] = v.inc_rudd[from][j];
        v.inc_vect[to][j] = v.inc_vect[from][j];
        v.inc_trim[to][j] = v.inc_trim[from][j];
    }
}

int HW_lost_with_point(int part) { return follows_point(part) && (lost >> (part - 28) & 1u); }
void HW_lost_parts_found() { lost = 0; }

void update_plane_specs()
{
    veh_struct& v = veh[0];
    part_existence(v);
    ACF_autoset(0);
    if (v.has_gear) gear_contact(v);
    v.is_skid_gear = four_skids(v) ? 1 : 0;
    if (!v.has_gear) rest_on_body(v);
    propellers(v);
    speed_marks(v);
    for (int right = 9; right <= 17; right += 2) copy_foil(right, right - 1, 1);
    pylons(v);
    fairings(v);
}
