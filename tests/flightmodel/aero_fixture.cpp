/*
 * Builds a 400 kg glider directly in slot 0 of the global vehicle and flight records, then steps
 * it through the flight model. AERO_glider resets the world first, lays out each surface half
 * through one helper, adds controls and body, and finishes with a speed and the air values that
 * match it. AERO_fly advances that same global state, so it needs a set-up beforehand, and
 * successive calls continue one flight.
 */
#include "tests/flightmodel/aero_fixture.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include "aircraft/airfoil.h"
#include "flightmodel/def_angles.h"
#include "flightmodel/physics_step.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "tests/flightmodel/fm_fixture.h"

void AERO_linear_airfoil(int part, float clB, float clM)
{
    airfoil_struct& a = veh[0].afl[part];
    for (int RT = 0; RT < 2; RT++)
        for (int Re = 0; Re < 2; Re++) {
            // Both Reynolds tables get identical curves, so the choice between them cannot change
            // lift or drag.
            a.re_num[RT][Re] = Re ? 3.0f : 1.0f;
            a.clM[RT][Re] = clM;
            a.clB[RT][Re] = clB;
            a.almax[RT][Re] = 14.0f;
            a.almin[RT][Re] = -14.0f;
            for (int i = 0; i < AFL_ROWS; i++) {
                const float al = ret_alpha(i), r = al * 3.14159265f / 180.0f;
                const float plate = 1.1f * sinf(2.0f * r), plate_cd = 0.02f + 1.2f * sinf(r) * sinf(r);
                float cl, cd;
                if (fabsf(al) <= 14.0f) {
                    cl = clB + clM * al;
                    cd = 0.008f + 0.0001f * al * al;
                } else {
                    const float edge = al > 0 ? 14.0f : -14.0f;
                    // k runs from 0 at the stall to 1 at 25 deg, which keeps both curves
                    // continuous at the edge. For the wing at 19.5 deg k is 0.5, so cl lies
                    // halfway between 1.6 and the plate's 0.69, about 1.15.
                    const float k = fminf((fabsf(al) - 14.0f) / 11.0f, 1.0f);
                    cl = (1.0f - k) * (clB + clM * edge) + k * plate;
                    cd = (1.0f - k) * (0.008f + 0.0001f * 196.0f) + k * plate_cd;
                }
                a.cl[RT][Re][i] = cl;
                a.cd[RT][Re][i] = cd;
                a.cm[RT][Re][i] = 0.0f;
            }
        }
    for (int RT = 0; RT < 2; RT++) {
        a.t_rat[RT] = 0.12f;
        a.mach_div[RT] = 0.75f;
    }
    veh_struct& v = veh[0];
    // name is a plain pointer here, so the buffer size has to come from the array itself.
    for (auto* name : {v.Rafl0[part], v.Rafl1[part], v.Tafl0[part], v.Tafl1[part]}) snprintf(name, sizeof v.Rafl0[part], "%s", "fixture.afl");
}

// One surface half: geometry, the finite-wing ratios and the element table.
static void surface(int part, int els, float len, float chord, float X, float Y, float Z, float dihed, bool left,
                    float AR, float al_ratio, float inc)
{
    veh_struct& v = veh[0];
    v.part_eq[part] = 1;
    v.els[part] = els;
    v.element_len[part] = len;
    v.Xarm[part] = X;
    v.Yarm[part] = Y;
    v.Zarm[part] = Z;
    v.is_left[part] = left;
    v.lat_sign[part] = left ? -1.0f : 1.0f;
    v.dihed1[part] = v.dihednow[part] = dihed;
    v.Croot[part] = v.Ctip[part] = chord;
    v.semilen_SEG[part] = v.semilen_JND[part] = els * len;
    v.AR[part] = AR;
    v.e[part] = 0.9f;
    v.al_D_al0[part] = al_ratio;
    v.cl_D_cl0[part] = 1.0f;
    v.cm_D_cm0[part] = 1.0f;
    v.alpha_max[part] = 14.0f;
    for (int j = 0; j < els; j++) {
        v.mac[part][j] = chord;
        v.s[part][j] = chord * len;
        v.incidence[part][j] = inc;
    }
    // Each surface starts with the wing section, zero lift at -0.2 / 0.1 = -2 deg; one that needs
    // another section must replace it after this call.
    AERO_linear_airfoil(part, 0.2f, 0.1f);
}

void AERO_glider(double h, float speed)
{
    FM_setup(h);
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.m_empty = 400.0f;
    v.Jxx_unitmass = 2.0f;   // pitch
    v.Jyy_unitmass = 6.0f;   // yaw
    v.Jzz_unitmass = 5.0f;   // roll
    v.Vne_kts = 200.0f;

    // Two halves of 5 x 1.5 m span 15 m at 1 m chord, hence the aspect ratio of 15. The 0.88 is 15
    // / (15 + 2), and the stabiliser's 0.71 is 5 / (5 + 2).
    surface(8, 5, 1.5f, 1.0f, -0.5f, 0.0f, 0.1f, 3.0f, true, 15.0f, 0.88f, 1.0f);
    surface(9, 5, 1.5f, 1.0f, 0.5f, 0.0f, 0.1f, 3.0f, false, 15.0f, 0.88f, 1.0f);
    surface(16, 3, 0.7f, 0.8f, -0.1f, 0.3f, 4.5f, 0.0f, true, 5.0f, 0.71f, -2.5f);
    surface(17, 3, 0.7f, 0.8f, 0.1f, 0.3f, 4.5f, 0.0f, false, 5.0f, 0.71f, -2.5f);
    surface(18, 3, 0.45f, 0.9f, 0.0f, 0.2f, 4.4f, 90.0f, false, 1.5f, 0.6f, 0.0f);
    for (int part : {16, 17, 18}) AERO_linear_airfoil(part, 0.0f, 0.1f);   // symmetric tail sections

    // Downwash: the wing sheds about 2 CL / (pi AR) rad onto the tail.
    v.spec_wash[8] = v.spec_wash[9] = 1.2f;
    for (int t : {16, 17})
        for (int j = 0; j < 3; j++) v.in_downwash[t][8][j] = v.in_downwash[t][9][j] = 1;

    // These flags and the root and tip bounds below must describe the same span: elements 3 and 4
    // run from 3.0 to 5.0.
    for (int j = 3; j < 5; j++) v.ail1[8][j] = v.ail1[9][j] = 1;
    v.ail1_elR[8] = v.ail1_elR[9] = 3.0f;
    v.ail1_elT[8] = v.ail1_elT[9] = 5.0f;
    v.ail1_cratR = v.ail1_cratT = 0.25f;
    v.ail1_up = v.ail1_dn = 15.0f;
    for (int t : {16, 17}) {
        for (int j = 0; j < 3; j++) v.elev[t][j] = 1;
        v.elev_elR[t] = 0.0f;
        v.elev_elT[t] = 3.0f;
    }
    v.elev_cratR = v.elev_cratT = 0.35f;
    v.elev_up = 20.0f;
    v.elev_dn = 15.0f;
    for (int j = 0; j < 3; j++) v.rudd[18][j] = 1;
    v.rudd_elR[18] = 0.0f;
    v.rudd_elT[18] = 3.0f;
    v.rudd_cratR = v.rudd_cratT = 0.35f;
    v.rudd_lr = 20.0f;
    v.ail1_vmax = v.ail2_vmax = v.spo1_vmax = v.spo2_vmax = 9999.0f;
    v.con_smooth = 2;
    v.flap_detents = 1;
    v.flap_dn[1] = 30.0f;

    v.part_eq[44] = 1;
    v.s[44][0] = 0.4f;
    v.s[44][1] = 2.5f;
    v.s[44][2] = 2.0f;
    v.Z_body_aero[44] = 0.8f;
    v.fuse_cd = 0.15f;

    for (auto& part : f.Q_centroid_MULT)
        for (float& m : part) m = 1.0f;
    for (int i = 0; i < VEH_PARTS; i++) f.CL_grndeffect[i] = f.CD_grndeffect[i] = 1.0f;
    // North is negative z, and the air meets the glider from the opposite direction, so the two
    // signs differ.
    f.vz = -speed;
    f.vz_air_on_acf = speed;
    f.AV_msc = speed;
    // Density and speed of sound are only read here, so con must already hold the air at h.
    f.Qstatic = 0.5f * con.lcl_r_met * speed * speed;
    f.Mach = speed / con.lcl_a;
    update_def_angles(0);
}

void AERO_fly(int frames)
{
    for (int i = 0; i < frames; i++) {
        mnw.prd_FM = 0.02f;
        update_def_angles(0);
        update_with_fullsim2(0);
    }
}
