// Water: the force build-up's phase for floats and hulls on the water, the water rudder,
// the splash and the anchor, and for water bombers the scooped and dumped load.
#include <cmath>
#include "aircraft/acf_parts.h"
#include "flightmodel/body_grid.h"
#include "flightmodel/cycle_dump.h"
#include "flightmodel/force_accum.h"
#include "flightmodel/force_phases.h"
#include "flightmodel/water_float.h"
#include "io/sound.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

// Module state, for the user's aircraft only; zero at program load.
static float time_last_play;        // totl_time of the last splash sound
static float anchor_x, anchor_z;    // m: where the anchor holds while afloat with the brake set

// ---- the water steps ----

void FM_reset_water()
{
    anchor_x = (float)flt[0].dob_x;
    anchor_z = (float)flt[0].dob_z;
}

static void floats_and_hulls(flt_struct& f, const veh_struct& v)
{
    const char A5 = (char)0xA5;
    for (int k = 44; k <= 66; k++) {
        if (!have_this_part(0, k, 6)) continue;
        if (mnw.cyc_out) {
            cyc << "\n";
            CYC_banner();
            for (int n = 0; n < 3; n++) cyc.put(A5);
            cyc << mnw.text[820 + k] << " WATER-CONTACT";
            for (int n = 0; n < 72; n++) cyc.put(A5);
            cyc << "\n";
            CYC_banner();
        }
        int ns, nr;
        FM_body_grid_size(k, &ns, &nr);
        for (int a = 0; a < ns - 1; a++)
            for (int r = nr / 2 - 3; r <= nr / 2 + 2; r++) {
                const float x = v.Xarm[k] + 0.5f * (v.body_X[k][a][r] + v.body_X[k][a + 1][r]);
                const float y = v.Yarm[k] + 0.5f * (v.body_Y[k][a][r] + v.body_Y[k][a + 1][r]);
                const float z = v.Zarm[k] + 0.5f * (v.body_Z[k][a][r] + v.body_Z[k][a + 1][r]);
                if (handle_float_point(k, a, r, x, y, z)) f.onground_any = f.onground_all = 1;
            }
    }
}

static void afloat(const flt_struct& f, const veh_struct& v)
{
    const float drift = fltwrap(f.psi - f.h_path, -180.0f, 180.0f);
    const float q_w = con.planet_rho_water * f.V_msc * f.V_msc * 0.5f;
    const float input = mnw.eq_ped_nobrk || mnw.eq_ped_wibrk ? mnw.YK_hdng : mnw.YK_roll;
    const float r = fltlim((v.water_rud_maxdef * input - drift) * 0.05f, -1.0f, 1.0f);
    const float F = fltlim(r * v.water_rud_area * q_w, -v.m_empty, v.m_empty);
    addFsgear(0, -F, 0.0f, v.water_rud_longarm);

    if (mnw.totl_time > time_last_play + 1.5f) {
        time_last_play = mnw.totl_time;
        SOUND_play_buffer(39, fltlim(f.V_msc * 0.05f, 0.0f, 1.0f), fltlim(f.V_msc * 0.02f, 0.0f, 1.0f));
    }
}

static void anchor(const flt_struct& f)
{
    if (f.onground_any && f.parkbrake > 0.5f) {
        const float side = f.m_total * fltlim(-f.vx_acf_axis - ((float)f.dob_x - anchor_x) * 0.1f, -2.0f, 2.0f);
        const float axial = f.m_total * fltlim(-f.vz_acf_axis - ((float)f.dob_z - anchor_z) * 0.1f, -2.0f, 2.0f);
        addFsgear(0, side, 0.0f, 0.0f);
        addFagear(0, axial, 0.0f, 0.0f);
    } else {
        anchor_x = (float)f.dob_x;
        anchor_z = (float)f.dob_z;
    }
}

// The water bomber's load: scooped in 12 s while skimming, dumped in 4 s.
static void water_load(flt_struct& f, const veh_struct& v)
{
    if (!v.jett_is_water) return;
    if (set.water_scoop && f.onground_any && FM_cell_is_wet(f) && f.m_jettison < v.m_jettison) {
        const float rate = v.m_jettison / 12.0f;
        f.faxil_aero_acf += rate * f.V_msc;
        f.m_jettison += rate * mnw.prd_FM;
    }
    if (f.is_dumping_water) {
        f.m_jettison -= v.m_jettison / 4.0f * mnw.prd_FM;
        if (f.m_jettison <= 0.0f) f.is_dumping_water = 0;
    }
    f.m_jettison = fltlim(f.m_jettison, 0.0f, v.m_jettison);
}

void update_water_forces()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    if (FM_water_chosen()) {
        floats_and_hulls(f, v);
        if (f.onground_any) afloat(f, v);
        anchor(f);
    } else {
        // off the water the anchor follows the aircraft, so it drops where the brake is set
        anchor_x = (float)f.dob_x;
        anchor_z = (float)f.dob_z;
    }
    water_load(f, v);
}
