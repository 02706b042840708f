// One disc by blade elements: each element at 12, 3, 6 and 9 o'clock seen from behind.
// Sections: flow at the hub and the dirty-air factor, rotor cyclic, blade strike, the
// element loop (forces, moment sums, ring wash), disc wash, the moments of a flapping
// rotor or a plain disc, coning, efficiency and side wash.
#include <cmath>
#include <cstdio>
#include <cstring>
#include "flightmodel/contact_point.h"
#include "flightmodel/cycle_dump.h"
#include "flightmodel/force_accum.h"
#include "flightmodel/force_phases.h"
#include "flightmodel/propulsion.h"
#include "flightmodel/section_coeffs.h"
#include "shell/in_line.h"
#include "shell/lanes.h"
#include "shell/random.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"
#include "world/world_lists.h"

enum { FAIL_TAIL_ROTOR = 48, FAIL_ENGINE = 50 };


struct vec3 { float x, y, z; };
// The disc's cyclic cants: the side cant, then the vertical, as disc_to_veh turns them;
// the moments below read the same sines and cosines.
struct cant_struct { float cs, ss, cv, sv; };
static vec3 to_body(float xi, float yi, float zi, const cant_struct& k)
{
    const float xs = xi * k.cs - zi * k.ss;
    const float zs = xi * k.ss + zi * k.cs;
    return {xs, yi * k.cv - zs * k.sv, yi * k.sv + zs * k.cv};
}
// Where the four blades' element at radius rc acts, in the disc's plane, side by side:
// on any disc but a flapping rotor at the blades' azimuths ({0, rc}, {rc, 0}, {0, -rc},
// {-rc, 0}); on a flapping rotor a quarter turn on in the disc's sense of turning.
static void blade_points(int flapping, int cw, float rc, f4* x, f4* y)
{
    if (!flapping) *x = f4{0.0f, rc, 0.0f, -rc}, *y = f4{rc, 0.0f, -rc, 0.0f};
    else if (cw) *x = f4{rc, 0.0f, -rc, 0.0f}, *y = f4{0.0f, -rc, 0.0f, rc};
    else *x = f4{-rc, 0.0f, rc, 0.0f}, *y = f4{0.0f, rc, 0.0f, -rc};
}

// Dump line: label, the number right-aligned in w with p digits, the unit text.
static void dl(const char* label, float value, int w, int p, const char* unit)
{
    cyc.width(0);
    cyc << label;
    cyc.width(w);
    cyc.precision(p);
    cyc << value << unit;
}

static const char* part_name(int e) { return mnw.text[820 + e]; }

// Prandtl's tip loss of B blades at radius r of R, with the ring's flow through the disc a
// and the blade's own speed t: the share of the ring's mean loading the blades carry there
// (their far wake is that much faster than the ring's mean).
static float tip_loss(float B, float R, float r, float a, float t)
{
    const float W = sqrtf(a * a + t * t);
    if (!(r > 0.0f) || !(W > 0.0f)) return 1.0f;
    const float s = fltmax2(fabsf(a) / W, 1e-3f);   // sine of the inflow angle
    const float x = fltmin2(0.5f * B * fltmax2(R - r, 0.0f) / (r * s), 20.0f);   // beyond 20 the loss is nil
    return fltmax2(2.0f / con.pi * acosf(expf(-x)), 0.1f);
}

static int over_water()
{
    const flt_struct& f = flt[0];
    if (env.over_carr || env.over_frig || env.over_obs) return 0;
    const int cells[4][2] = {{f.i, f.j}, {f.i, f.j + 1}, {f.i + 1, f.j + 1}, {f.i + 1, f.j}};
    for (const auto& c : cells) {
        if (c[0] < 0 || c[0] >= WORLD_GRID_I || c[1] < 0 || c[1] >= WORLD_GRID_J) continue;
        const int lu = landuse[c[0]][c[1]];
        if (lu == 14 || lu == 15) return 1;
    }
    return 0;
}

static void dump_head(int e, const vec3& right, const vec3& up, const vec3& aft, const vec3& vh, float vxd, float vyd,
                      float vzd, float Vt, float Vs, float D, float A)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    char title[600];
    snprintf(title, sizeof title, "%s", part_name(e));
    cyc << "\n";
    CYC_banner();
    CYC_banner();
    cyc << "\xA5\xA5\xA5" << title;
    for (int k = 0; k < 86; k++) cyc << '\xA5';
    cyc << "\n";
    CYC_banner();
    CYC_banner();
    cyc << "   The prop is turning " << (v.prop_dir[e] > 0.0f ? "clockwise" : "counter-clockwise");
    dl(" at ", f.POINT_tac_rad[e], 7, 2, " rad per sec.\n\n");
    dl("   X location of the pivot-point of the thrust vector  :", v.Xarm[e], 7, 2, " m.\n");
    dl("   Y location of the pivot-point of the thrust vector  :", v.Yarm[e], 7, 2, " m.\n");
    dl("   Z location of the pivot-point of the thrust vector  :", v.Zarm[e], 7, 2, " m.\n\n");
    dl("   X location of the prop hub                          :", f.POINT_XYZ[e][0], 7, 2, " m.\n");
    dl("   Y location of the prop hub                          :", f.POINT_XYZ[e][1], 7, 2, " m.\n");
    dl("   Z location of the prop hub                          :", f.POINT_XYZ[e][2], 7, 2, " m.\n\n");
    dl("   flt[0].vx_air_on_acf                                :", f.vx_air_on_acf, 7, 2, " m/s.\n");
    dl("   flt[0].vy_air_on_acf                                :", f.vy_air_on_acf, 7, 2, " m/s.\n");
    dl("   flt[0].vz_air_on_acf                                :", f.vz_air_on_acf, 7, 2, " m/s.\n\n");
    const char* axis_label[3] = {"   X/Y/Z prop orientation ratio right                  :",
                                 "   X/Y/Z prop orientation ratio up                     :",
                                 "   X/Y/Z prop orientation ratio aft                    :"};
    const vec3* axes[3] = {&right, &up, &aft};
    for (int k = 0; k < 3; k++) {
        dl(axis_label[k], axes[k]->x, 7, 4, " ");
        dl("", axes[k]->y, 7, 4, " ");
        dl("", axes[k]->z, 7, 4, ".\n");
    }
    cyc << "\n";
    dl("   vx air acting on prop in prop coord sys             :", vh.x, 7, 2, " m/s.\n");
    dl("   vy air acting on prop in prop coord sys             :", vh.y, 7, 2, " m/s.\n");
    dl("   vz air acting on prop in prop coord sys             :", vh.z, 7, 2, " m/s.\n\n");
    dl("   flt[0].Prad                                         :", f.Prad, 7, 2, " deg/s/s.\n");
    dl("   flt[0].Qrad                                         :", f.Qrad, 7, 2, " deg/s/s.\n");
    dl("   flt[0].Rrad                                         :", f.Rrad, 7, 2, " deg/s/s.\n\n");
    dl("   Total airflow thru the disc                         :", Vt, 7, 4, " m/s.\n");
    dl("   Airflow sideways into disc                          :", Vs, 7, 4, " m/s.\n");
    dl("   Dirty air factor                                    :", D, 7, 4, "\n");
    dl("   Randomization in propwash from settling with power  :", A, 7, 4, "\n\n");
    dl("   Geometric Vz (air into the disc, pure geo)          :", vzd, 7, 2, " m/s.\n");
    dl("   Geometric Vz (air into the disc, including wash)    :", vzd + 0.5f * f.POINT_DVinc[e], 7, 2, " m/s.\n");
    dl("   Geometric Vx (air attacking to the right)           :", vxd, 7, 2, " m/s.\n");
    dl("   Geometric Vy (air attacking up from below)          :", vyd, 7, 2, " m/s.\n\n");
    dl("   Total 'mixed' propwash INCREASE in speed behind prop:", f.POINT_DVinc[e], 7, 2, " m/s, pos in from ahead.\n");
}

static void dump_element(int e, int i)
{
    CYC_banner();
    cyc << "\xA5\xA5\xA5" << part_name(e) << " BLADES ALL 4 LOCATIONS (12/3/6/9 O-CLOCK), RADIAL ELEMENT ";
    cyc.width(2);
    cyc << i + 1 << " of ";
    cyc.width(2);
    cyc << veh[0].els[e];
    for (int k = 0; k < 19; k++) cyc << '\xA5';
    cyc << "\n";
    CYC_banner();
}

// The blade sweep's turns, kept by the bits of the sweep angles they were taken from.
enum { SWEEP_DISCS = 8, SWEEP_RINGS = 10 };
struct sweep_struct {
    float deg[SWEEP_RINGS];
    float degtorad;
    float c[SWEEP_RINGS], s[SWEEP_RINGS];
    bool  valid;
};
static const sweep_struct& sweep_of(int e)
{
    static sweep_struct kept[SWEEP_DISCS];
    sweep_struct& k = kept[e];
    const float* deg = veh[0].bladesweep[e];
    if (k.valid && memcmp(k.deg, deg, sizeof k.deg) == 0 && memcmp(&k.degtorad, &con.degtorad, sizeof(float)) == 0)
        return k;
    memcpy(k.deg, deg, sizeof k.deg);
    k.degtorad = con.degtorad;
    for (int i = 0; i < SWEEP_RINGS; i++) {
        const float si = deg[i] * con.degtorad;
        k.c[i] = cosf(si);
        k.s[i] = sinf(si);
    }
    k.valid = true;
    return k;
}
static_assert(sizeof(veh[0].bladesweep) / sizeof(veh[0].bladesweep[0]) == SWEEP_DISCS &&
              sizeof(veh[0].bladesweep[0]) / sizeof(float) == SWEEP_RINGS, "sweep cache shape");

void do_a_prop(int e)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float dt = mnw.prd_FM;
    const int pt = v.prop_type[e];
    const int rotor = pt == 3 || pt == 7;
    const int has_cyclic = rotor && (v.cyclic_def_elev > 0.0f || v.cyclic_def_ailn > 0.0f);
    const int has_tilt = rotor && (v.disc_tilt_elev > 0.0f || v.disc_tilt_ailn > 0.0f);
    const int flapping = has_cyclic || has_tilt;
    const float dir = v.prop_dir[e];
    const int cw = dir > 0.0f;
    const int els = intlim(v.els[e], 0, VEH_ELS);
    const float blades4 = v.num_blades[e] / 4.0f;   // four azimuths stand for all the blades
    f.force_XYZ[e][0][0] = f.force_XYZ[e][0][1] = f.force_XYZ[e][0][2] = 0.0f;

    // 2-3. Disc axes and the air at the hub, in disc components (vzd > 0: air coming
    //      through from the front).
    const float cant_s = f.side_disc_cant_cyclic[e] * con.degtorad, cant_v = f.vert_disc_cant_cyclic[e] * con.degtorad;
    const cant_struct cant = {cosf(cant_s), sinf(cant_s), cosf(cant_v), sinf(cant_v)};
    const vec3 right = to_body(1, 0, 0, cant), up = to_body(0, 1, 0, cant), aft = to_body(0, 0, 1, cant);
    const float* hub = f.POINT_XYZ[e];
    const vec3 vh = {f.vx_air_on_acf - f.Prad * hub[1] + f.Rrad * hub[2],
                     f.vy_air_on_acf + f.Qrad * hub[2] + f.Prad * hub[0],
                     f.vz_air_on_acf - f.Qrad * hub[1] - f.Rrad * hub[0]};
    float vxd = vh.x * right.x + vh.y * right.y + vh.z * right.z;
    float vyd = vh.x * up.x + vh.y * up.y + vh.z * up.z;
    float vzd = vh.x * aft.x + vh.y * aft.y + vh.z * aft.z;
    if (pt == 6) {
        vxd = vyd = 0.0f;
        if (f.vect_rat < 0.01f) vzd = 0.0f;
    }

    // 4-6. Through-flow and side flow in knots, the dirty-air factor, settling with power.
    const float thru = 0.5f * f.POINT_DVinc[e] + vzd;
    const float Vt = con.msctokts * sqrtf(thru * thru + vxd * vxd + vyd * vyd);
    const float Vs = con.msctokts * sqrtf(vxd * vxd + vyd * vyd);
    const float ge = ret_ge_hgt_rat(e);
    const float g = ge > 0.0f ? fltlim(ge, 0.0f, 1.0f) : 1.0f;
    const float b = 0.75f * g + 0.75f;
    float D = Vt < 20.0f ? interp(15.0f, b, 20.0f, 1.25f, Vt, 0)
                         : fltlim(1.25f - (Vt - 20.0f) * 0.00714285718f, 1.0f, 1.25f);
    D *= fltlim(1.0f - 0.02f * (Vs - 20.0f), 0.3f, 1.0f);
    float A = 0.0f;
    const float u_rev = -vzd, w_set = 0.6f * f.POINT_DVinc[e];
    if (flapping && Vs < 10.0f && u_rev > 0.0f && w_set > 0.0f) {
        float s = 0.0f;
        const float x = u_rev / w_set;
        if (x > 0.9f && x < 2.1f) s = x < 1.1f ? (x - 0.9f) / 0.2f : (x <= 1.9f ? 1.0f : (2.1f - x) / 0.2f);
        D *= 1.0f + 2.0f * s;
        A = 2.0f * s;
    }

    // 7-8.
    f.POINT_drag_TRQ[e] = 0.0f;
    f.POINT_thrust[e] = 0.0f;
    if (mnw.cyc_out) dump_head(e, right, up, aft, vh, vxd, vyd, vzd, Vt, Vs, D, A);

    // 9. Cyclic commands and the delta-3 coupling of the blade pitch.
    float fv = 1.0f;
    if (v.vect_EQ) {
        const float sv = sinf(f.vert_disc_cant_vector[e] * con.degtorad);
        fv = sv < 0.0f ? -sqrtf(-sv) : sqrtf(sv);
    }
    if (flapping) {
        const float sz = v.Zarm[e] < 0.0f ? -1.0f : 1.0f, sx = v.Xarm[e] < 0.0f ? -1.0f : 1.0f;
        f.cyclic_ailn_command[e] = v.cyclic_def_ailn * f.FC_roll * fv - v.diff_cycl_with_hdng_lat * f.FC_hdng * fv * sz;
        f.cyclic_elev_command[e] = v.cyclic_def_elev * f.FC_ptch * fv + v.diff_cycl_with_hdng_lon * f.FC_hdng * fv * sx +
                                   f.rotr_trim * (v.rotor_trim_max_fwd + (v.rotor_trim_max_aft - v.rotor_trim_max_fwd) * f.FC_ptch);
        const float ee = (f.cyclic_elev_command[e] - f.cyclic_elev_disc_tilt[e]) * con.degtorad;
        const float ae = (f.cyclic_ailn_command[e] - f.cyclic_ailn_disc_tilt[e]) * con.degtorad;
        const float sd3 = sinf(v.delta3 * con.degtorad);
        f.cyclic_elev_blad_alph[e] = (ee - atanf(sd3 * tanf(ae))) * con.radtodeg;
        f.cyclic_ailn_blad_alph[e] = (ae + atanf(sd3 * tanf(ee))) * con.radtodeg;
    }

    const float l = v.element_len[e];

    // 10. The elements.
    const float rho = fltmax2(con.lcl_r_met, 0.001f);
    const int n_draw = intround(2.0f * mnw.totl_time);   // the random draw moves on twice a second
    const float pitch = f.POINT_pitch_deg_use[e];
    const float rocket = v.engn_type[e] == 7 ? get_rocket_thrust(e) * blades4 : 0.0f;
    float sin_p = 0.0f, cos_p = 0.0f;   // only the tip rockets turn by the blade pitch
    if (rocket != 0.0f) {
        sin_p = sinf(pitch * con.degtorad);
        cos_p = cosf(pitch * con.degtorad);
    }
    const float fe_k = con.radtodeg / 90.0f;
    const float sin_elev = sinf(f.cyclic_elev_blad_alph[e] * con.degtorad);
    const float sin_ailn = sinf(f.cyclic_ailn_blad_alph[e] * con.degtorad);
    float Lh = 0, Mh = 0, Nh = 0, L1 = 0, M1 = 0, N1 = 0, L2 = 0, M2 = 0, N2 = 0;
    float sum_s = 0.0f, sum_c = 0.0f;
    sec_part_struct pc;
    SEC_prepare_part(e, &pc);
    // Momentum: the air passes an open disc at the free stream plus half its far wake's
    // gain; a duct holds the wake at the disc's speed and keeps the tips from spilling.
    const int open = !v.is_ducted[e];
    const float at_disc = open ? 0.5f : 1.0f;
    // Sweep turns, the random draw, side flow and cyclic pitch by azimuth do not change
    // within the sub-step; the sums kept in locals add in the same order as in place.
    const sweep_struct& sw = sweep_of(e);
    const float* sw_c = sw.c;
    const float* sw_s = sw.s;
    // The blade's radius, and the half radius of the coning: element k weighed by how
    // much of it lies inboard of mid-blade.
    float R = 0.0f, half_R = 0.0f, R_s = 0.0f;
    for (int i = 0; i < els; i++) {
        R += l * sw_c[i];
        R_s += l * sw_s[i];
        half_R += l * sw_c[i] * fltlim((float)els / 2.0f - (float)i, 0.0f, 1.0f);
    }
    // Blade strike, before the elements turn: the tips sweep a circle about the hub in the
    // disc's plane, and its lowest point is the first to meet the ground, in any attitude.
    if (els > 0) {
        // the world's up in body axes, as a body point's height above the world reads it
        const vec3 w = {-f.sin_phi * f.cos_the, f.cos_phi * f.cos_the, -f.sin_the};
        const float a = w.x * right.x + w.y * right.y + w.z * right.z, b = w.x * up.x + w.y * up.y + w.z * up.z;
        const float s = sqrtf(a * a + b * b);
        // a level disc's tips keep its height (within a millionth of the radius)
        const float r = s > 1e-6f ? sqrtf(R * R + R_s * R_s) / s : 0.0f;
        const float px = hub[0] - r * (a * right.x + b * up.x), py = hub[1] - r * (a * right.y + b * up.y),
                    pz = hub[2] - r * (a * right.z + b * up.z);
        const float h = w.x * px + w.y * py + w.z * pz + (float)f.dob_y;
        if (h < f.terrain_y_cg && !over_water()) {
            f.ENGN_tacrad[e] = 0.0f;
            f.POINT_tac_rad[e] = 0.0f;
            f.fail_stat[pt == 5 ? FAIL_TAIL_ROTOR : FAIL_ENGINE + e] = FLT_FAILED;
            CP_blade_strike(px, py, pz);
        }
    }
    float draw[4];
    for (int j = 0; j < 4; j++) draw[j] = randrat[((j + n_draw) % 10000 + 10000) % 10000];
    const float side[4] = {cw ? -vxd : vxd, cw ? vyd : -vyd, cw ? vxd : -vxd, cw ? -vyd : vyd};
    float cyc_p[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (has_cyclic) {
        cyc_p[0] = -f.cyclic_ailn_blad_alph[e] * dir;
        cyc_p[1] = f.cyclic_elev_blad_alph[e] * dir;
        cyc_p[2] = f.cyclic_ailn_blad_alph[e] * dir;
        cyc_p[3] = -f.cyclic_elev_blad_alph[e] * dir;
    }
    const int hub_sums = flapping || mnw.cyc_out;   // the hub moments are used or printed only then
    const float tac = f.POINT_tac_rad[e];
    float thrust = f.POINT_thrust[e], drag_trq = f.POINT_drag_TRQ[e];
    float fside = f.fside_prop_acf, fnrml = f.fnrml_prop_acf, faxil = f.faxil_prop_acf;
    float fx = f.force_XYZ[e][0][0], fy = f.force_XYZ[e][0][1], fz = f.force_XYZ[e][0][2];
    for (int i = 0; i < els; i++) {
        const float cs = sw_c[i], sn = sw_s[i];
        const float rc = l * (sum_c + 0.5f * cs), rs = l * (sum_s + 0.5f * sn);
        sum_c += cs;
        sum_s += sn;
        const float r_tan = sqrtf(rc * cs * rc * cs + rs * sn * rs * sn);
        const float r_arm = sqrtf(rc * rc + rs * rs);
        const float w_i = 0.5f * f.RING_DVinc[e][i] * D;
        const float a_ring = vzd + w_i, w_A = w_i * A;
        const float alpha_ring = pitch + v.incidence[e][i];
        const float t_rot = tac * r_tan;
        float T_i = 0.0f;
        if (mnw.cyc_out) dump_element(e, i);
        const float fe = rc * sin_elev * tac * fe_k;
        const float fa = rc * sin_ailn * tac * fe_k;
        const float flap[4] = {fa * dir, -fe * dir, -fa * dir, fe * dir};
        // The blades' points of action, in disc axes and as offsets from the hub in body axes.
        f4 pdx, pdy;
        blade_points(flapping, cw, rc, &pdx, &pdy);
        const f4 ox = pdx * right.x + pdy * up.x, oy = pdx * right.y + pdy * up.y, oz = pdx * right.z + pdy * up.z;
        // The flows first, then the four sections side by side, then the sums: no value
        // of the sums lives across the section call.
        auto flow = [&](int j) {
            float a = a_ring + w_A * draw[j];
            const float t = t_rot + side[j];
            a += flap[j];
            f.del_dir[e][i][j] = fltatan2(-a, t) * con.radtodeg;
            f.v_el[e][i][j] = sqrtf(a * a + t * t);
            f.alpha_el[e][i][j] = alpha_ring + cyc_p[j] + f.del_dir[e][i][j];
        };
        for (int j = 0; j < 4; j++) flow(j);
        sec_lanes_struct l;
        l.n = 4;
        for (int j = 0; j < 4; j++) {
            l.el[j] = i, l.bld[j] = j;
            l.modcl[j] = l.modcd[j] = l.modcm[j] = 0.0f;
        }
        SEC_el_forces(pc, e, &l);
        // The four blades' forces and arms side by side, each lane the blade's own
        // arithmetic; the sums then take the blades in order.
        f4 ftv = f4_load(l.drag), faxv = f4_load(l.lift);
        ftv *= blades4;
        faxv = -faxv * blades4;   // negative is thrust
        const f4 ft_plane = ftv;
        if (rocket != 0.0f && i == els - 1) {   // tip rockets push thrust and torque, not the in-plane force
            faxv -= rocket * sin_p;
            ftv -= rocket * cos_p;
        }
        // In the disc's plane: blades 0 and 2 push along x, 1 and 3 along y, their signs
        // by the turning sense (sign bits flipped, the other axis an exact zero).
        const int32_t S = INT32_MIN;
        const i4 flip_x = cw ? i4{S, 0, 0, 0} : i4{0, 0, S, 0}, flip_y = cw ? i4{0, 0, 0, S} : i4{0, S, 0, 0};
        const f4 xv = (f4)(((i4)ft_plane ^ flip_x) & i4{-1, 0, -1, 0});
        const f4 yv = (f4)(((i4)ft_plane ^ flip_y) & i4{0, -1, 0, -1});
        const f4 trq = ftv * r_arm;
        const f4 Fx = xv * right.x + yv * up.x + faxv * aft.x;
        const f4 Fy = xv * right.y + yv * up.y + faxv * aft.y;
        const f4 Fz = xv * right.z + yv * up.z + faxv * aft.z;
        for (int j = 0; j < 4; j++) {
            T_i -= faxv[j];
            thrust -= faxv[j];
            drag_trq += trq[j];
            fside += Fx[j];
            fnrml += Fy[j];
            faxil += Fz[j];
            fx += Fx[j];
            fy += Fy[j];
            fz += Fz[j];
        }
        if (hub_sums || flapping) {
            for (int j = 0; j < 4; j++) {
                if (hub_sums) {   // the points lie in the disc's plane
                    addFsprop_MOMENT_ONLY(xv[j], pdy[j], 0.0f, &Lh, &Nh);
                    addFnprop_MOMENT_ONLY(yv[j], pdx[j], 0.0f, &Lh, &Mh);
                    addFaprop_MOMENT_ONLY(faxv[j], pdx[j], pdy[j], &Mh, &Nh);
                }
                if (flapping) {
                    addFsprop_MOMENT_ONLY(Fx[j], hub[1], hub[2], &L1, &N1);
                    addFnprop_MOMENT_ONLY(Fy[j], hub[0], hub[2], &L1, &M1);
                    addFaprop_MOMENT_ONLY(Fz[j], hub[0], hub[1], &M1, &N1);
                }
            }
        }
        if (!flapping) {
            // The thrust's moments about the reference point, from the blades' points.
            const f4 px = hub[0] + ox, py = hub[1] + oy, pz = hub[2] + oz;
            const f4 Fax = faxv * aft.x, Fay = faxv * aft.y, Faz = faxv * aft.z;
            const f4 l_s = Fax * py, n_s = Fax * pz, l_n = Fay * px, m_n = Fay * pz, m_a = Faz * py, n_a = Faz * px;
            for (int j = 0; j < 4; j++) {
                L2 += l_s[j];
                N2 -= n_s[j];
                L2 -= l_n[j];
                M2 -= m_n[j];
                M2 += m_a[j];
                N2 += n_a[j];
            }
        }
        const float ring = v.ringarea[e][i];
        const float u = fltfloor(vzd + at_disc * f.RING_DVinc[e][i], 1.0f);
        const float F = open ? tip_loss(v.num_blades[e], R, r_arm, a_ring, tac * r_tan) : 1.0f;
        const float target = ring > 0.0f ? T_i / (ring * rho * fabsf(u) * F) : 0.0f;
        f.RING_DVinc[e][i] = fltlag(f.RING_DVinc[e][i], target, fltmin2(dt, 1.0f));
    }
    f.POINT_thrust[e] = thrust;
    f.POINT_drag_TRQ[e] = drag_trq;
    f.fside_prop_acf = fside;
    f.fnrml_prop_acf = fnrml;
    f.faxil_prop_acf = faxil;
    f.force_XYZ[e][0][0] = fx;
    f.force_XYZ[e][0][1] = fy;
    f.force_XYZ[e][0][2] = fz;
    if (mnw.cyc_out) prop_forcerep("Before torque applications:");

    // 11.
    {
        const float u = fltfloor(vzd + at_disc * f.POINT_DVinc[e], 1.0f);
        const float target = v.discarea[e] > 0.0f ? f.POINT_thrust[e] / (v.discarea[e] * rho * fabsf(u)) : 0.0f;
        f.POINT_DVinc[e] = fltlag(f.POINT_DVinc[e], target, fltmin2(dt, 1.0f));
    }

    // 12. Moments.
    const float mi = v.mi_prop_rpm[e];
    const float mi_f = fltfloor(mi, 0.01f);
    const float w = f.POINT_tac_rad[e];
    if (flapping) {
        const float gq = f.Qrad * sqrtf(aft.y * aft.y + aft.z * aft.z);
        const float gr = f.Rrad * sqrtf(aft.x * aft.x + aft.z * aft.z) + f.Prad * sqrtf(aft.x * aft.x + aft.y * aft.y);
        Mh -= (f.Q_rotor_rad[e] + gq) * mi * w;
        Nh -= (f.R_rotor_rad[e] + gr) * mi * w;
        Mh -= v.prop_mass[e] * R * 0.01f * f.cyclic_elev_disc_tilt[e];
        Nh -= v.prop_mass[e] * R * 0.01f * f.cyclic_ailn_disc_tilt[e];
        if (has_cyclic) {
            const float W = fltmax2(fabsf(w), 1.0f);
            const float qt = Mh / (mi_f * W) - gq, rt = Nh / (mi_f * W) - gr;
            float qs = f.Q_rotor_rad[e] + Mh / mi_f * dt, rs = f.R_rotor_rad[e] + Nh / mi_f * dt;
            if (qt >= 0.0f) qs = fltmin2(qs, qt);
            if (qt <= 0.0f) qs = fltmax2(qs, qt);
            if (rt >= 0.0f) rs = fltmin2(rs, rt);
            if (rt <= 0.0f) rs = fltmax2(rs, rt);
            f.Q_rotor_rad[e] = 0.5f * (f.Q_rotor_rad[e] + qs);
            f.R_rotor_rad[e] = 0.5f * (f.R_rotor_rad[e] + rs);
        }
        if (has_tilt) {   // the disc follows the stick within one sub-step
            f.Q_rotor_rad[e] = (v.disc_tilt_elev * f.FC_ptch * fv - f.cyclic_elev_disc_tilt[e]) * con.degtorad / dt;
            f.R_rotor_rad[e] = (v.disc_tilt_ailn * f.FC_roll * fv - f.cyclic_ailn_disc_tilt[e]) * con.degtorad / dt;
        }
        f.cyclic_elev_disc_tilt[e] += f.Q_rotor_rad[e] * con.radtodeg * dt;
        f.cyclic_ailn_disc_tilt[e] += f.R_rotor_rad[e] * con.radtodeg * dt;

        // Mast bumping: past twice the cyclic range the hub moment reaches the airframe.
        const float elim = 2.0f * v.cyclic_def_elev * fv, alim = 2.0f * v.cyclic_def_ailn * fv;
        const float et = f.cyclic_elev_disc_tilt[e], at = f.cyclic_ailn_disc_tilt[e];
        if ((et > elim && Mh > 0.0f) || (et < -elim && Mh < 0.0f) || has_tilt) f.M += Mh;
        if ((at > alim && Nh > 0.0f) || (at < -alim && Nh < 0.0f) || has_tilt) {
            f.N += Nh * cant.cv;
            f.L += Nh * cant.sv;
        }
        if (mnw.cyc_out) {
            dl("M_PRP_on_HUB_prp_coord=", Mh, 10, 2, "\n");
            dl("N_PRP_on_HUB_prp_coord=", Nh, 10, 2, "\n");
            prop_forcerep("After mast-bumping:");
        }
        if (has_cyclic) {
            f.cyclic_elev_disc_tilt[e] = fltlim(f.cyclic_elev_disc_tilt[e], -fabsf(elim), fabsf(elim));
            f.cyclic_ailn_disc_tilt[e] = fltlim(f.cyclic_ailn_disc_tilt[e], -fabsf(alim), fabsf(alim));
            const float C = w * w * R * 0.7071f * v.prop_mass[e];
            const float Mc = C * 0.7071f * sinf(f.cyclic_elev_disc_tilt[e] * con.degtorad) * v.flap_arm;
            const float Nc = C * 0.7071f * sinf(f.cyclic_ailn_disc_tilt[e] * con.degtorad) * v.flap_arm;
            f.M += Mc;
            f.N += Nc * cant.cv;
            f.L += Nc * cant.sv;
            if (mnw.cyc_out) {
                dl("L_f_centrifugal=", Nc * cant.sv, 10, 2, "\n");
                dl("M_f_centrifugal=", Mc, 10, 2, "\n");
                dl("N_f_centrifugal=", Nc * cant.cv, 10, 2, "\n\n");
                prop_forcerep("After centrifugal force:");
            }
        }
        f.L += L1;
        f.M += M1;
        f.N += N1;
        if (mnw.cyc_out) {
            dl("L_HUB_on_COG_acf_coord=", L1, 10, 2, "\n");
            dl("M_HUB_on_COG_acf_coord=", M1, 10, 2, "\n");
            dl("N_HUB_on_COG_acf_coord=", N1, 10, 2, "\n\n");
        }
    } else {
        const float Gp = f.Prad * mi * w * sqrtf(aft.x * aft.x + aft.y * aft.y);
        const float Gq = f.Qrad * mi * w * sqrtf(aft.y * aft.y + aft.z * aft.z);
        const float Gr = f.Rrad * mi * w * sqrtf(aft.x * aft.x + aft.z * aft.z);
        f.L += L2 - Gp - Gr * dir * cant.ss + Gq * dir * cant.sv;
        f.M += M2 - Gq - Gr * dir * cant.cs;
        f.N += N2 - Gr + Gq * dir * cant.cv;
        if (mnw.cyc_out) {
            dl("   pitch-moment of prop on aircraft, as seen looking along axis of prop from behind: ", Mh, 10, 2,
               " n-m, positive pitch up.\n");
            dl("   yaw  -moment of prop on aircraft, as seen looking along axis of prop from behind: ", Nh, 10, 2,
               " n-m, positive yaw right.\n");
            dl("   pitch-rate   of prop on aircraft: ", f.Q_rotor_rad[e], 7, 2,
               " rad/sec, plus any rotation rates of the aircraft.\n");
            dl("   yaw  -rate   of prop on aircraft: ", f.R_rotor_rad[e], 7, 2,
               " rad/sec, plus any rotation rates of the aircraft.\n");
            dl("   new resultant cyclic tilt of prop for pitch: ", f.cyclic_elev_disc_tilt[e], 7, 2,
               " deg, positive pitch up.\n");
            dl("   new resultant cyclic tilt of prop for roll:  ", f.cyclic_ailn_disc_tilt[e], 7, 2,
               " deg, positive yaw or roll right.\n\n");
            dl("L_prop_gyro=", Gp, 10, 2, "\n");
            dl("M_prop_gyro=", Gq, 10, 2, "\n");
            dl("N_prop_gyro=", Gr, 10, 2, "\n");
            dl("L_PRP_on_COG_acf_coord=", L2, 10, 2, "\n");
            dl("M_PRP_on_COG_acf_coord=", M2, 10, 2, "\n");
            dl("N_PRP_on_COG_acf_coord=", N2, 10, 2, "\n\n");
        }
    }
    if (mnw.cyc_out) prop_forcerep("After torque applications:");

    // 13. Coning of the rotors.
    if (rotor) {
        const float net = fltfloor(f.POINT_thrust[e] - v.prop_mass[e], 0.01f);
        const float K = fltfloor(w * w * half_R * v.prop_mass[e], 0.01f);
        const float cone = fltlim(atanf(net / K), -8.0f * con.degtorad, 8.0f * con.degtorad);
        f.POINT_cone_rad[e] = fltlag(f.POINT_cone_rad[e], cone, fltmin2(dt, 1.0f));
    } else {
        f.POINT_cone_rad[e] = 0.0f;
    }

    // 14.
    const float P = fltfloor(f.ENGN_power[e], 0.1f);
    f.POINT_prop_eff[e] = f.POINT_thrust[e] * f.AV_msc / P;
    const float eta = fltlim(f.POINT_prop_eff[e], 0.5f, 1.0f);
    f.POINT_side_wash[e] = fltlim((1.0f - eta) * f.POINT_DVinc[e] / 4.0f, 0.0f, fltmax2(f.POINT_DVinc[e] / 2.0f, 0.0f));
}
