#include "apps/hullwright/hw_defaults.h"

#include <cmath>
#include <cstring>

#include "apps/hullwright/hw_files.h"
#include "apps/hullwright/plane_specs.h"
#include "flightmodel/def_angles.h"
#include "graphics2d/texture.h"
#include "scene/scene_geo.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/mem_zero.h"
#include "shell/random.h"
#include "shell/text_helpers.h"

int f_body_s_DIM(int p, int part, int is_wpn)
{
    if (is_wpn) return 12;
    if (part < 0) return 0;
    if (part < VEH_FOIL_PARTS) return 2 * intlim(veh[intlim(p, 0, 9)].els[part], 0, 10);
    if (part == 44) return 20;
    if (part <= 60) return 12;
    if (part <= 66) return 8;
    return 0;
}

int f_body_r_DIM(int part, int is_wpn)
{
    if (is_wpn) return 18;
    if (part < 0) return 0;
    if (part < VEH_FOIL_PARTS) return 14;
    if (part <= 60) return 18;
    if (part <= 66) return 10;
    return 0;
}

// A round body of radius 2 ft, one foot between stations. The two middle points of a
// station meet at half a turn and the last closes the ring on the first.
static void round_body(veh_struct& v, int part, int stations, int n)
{
    if (stations > 0 && n > 0) v.body_r[part] = 2.0f;
    for (int s = 0; s < stations && s < 20; s++)
        for (int r = 0; r < n && r < 18; r++) {
            const int rr = r < n / 2 ? r : r - 1;
            const float a = 2.0f * (float)M_PI * (float)rr / (float)(n - 2);
            v.body_Z[part][s][r] = (float)s;
            v.body_X[part][s][r] = 2.0f * sinf(a);
            v.body_Y[part][s][r] = 2.0f * cosf(a);
        }
}

void HW_tail_number(char out[40])
{
    memset(out, 0, 40);
    out[0] = 'N';
    for (int k = 1; k <= 3; k++) out[k] = code_to_char(int_rand(1, 10));
    for (int k = 4; k <= 5; k++) out[k] = code_to_char(int_rand(11, 36));
}

void setup_base_wpn(int w)
{
    if (w < 0 || w >= WPN_SLOTS) return;
    veh_struct& v = veh[0];
    if (w == HW_BUILD_WPN) {
        set.weapn_name[0] = 0;
        set.weapn_path[0] = 0;
    }
    memset(&v.wpn[w], 0, sizeof v.wpn[w]);
    for (auto& foil : v.wpn[w].mis_afl) C_printf(foil, sizeof foil, "%s", "NACA 0009 (symmetrical).afl");
    round_body(v, w, 12, 18);
}

void HW_reload_geometry()
{
    flt[0].swdi_rat = 0;
    update_def_angles(0);
    load_plane_geo(1, 0, 0, 0);
}

void setup_base_panel()
{
    char path[500];
    for (int variant = 0; variant < 3; variant++) {
        path[0] = 0;
        panel_path(variant, 0, path);
        if (path[0] && OGL_texbmp(TEX_UPLOAD, 499, -109, path)) return;
    }
}

static void name_foils(veh_struct& v, int first, int last, const char* foil)
{
    for (int i = first; i <= last; i++)
        for (char* f : {v.Rafl0[i], v.Rafl1[i], v.Tafl0[i], v.Tafl1[i]}) C_printf(f, 40, "%s", foil);
}

void setup_base_acf()
{
    set.acf_mod = set.wpn_mod = 0;
    veh_struct& v = veh[0];
    MEM_zero(&v, sizeof v);
    C_to_C("Untitled.acf", v.name);
    C_to_C("Untitled.acf", v.path);
    v.is_APL = 0;
    HW_tail_number(v.tailnum);

    v.cockpit_M = -1;
    v.MP_max = 29.92f;
    v.asi_is_kts = 1;
    v.HUD_ctr_x = 512;
    for (int i = 0; i < 8; i++) v.HUD_ctr_y[i] = 590;
    v.HUD_del_x = 240;
    v.HUD_del_y = 120;
    v.yawstring_x = 512;
    v.yawstring_y = 431;
    v.lan_lite_the_ref = -5;
    v.roll_co = 0.025f;
    v.brake_co = 0.75f;
    v.starter_rat = v.battery_rat = 1;
    v.idle_rat[0] = 0.5f;
    v.idle_rat[1] = 1;
    v.vect_rate = 15;
    v.lan_lite_power = 1;
    v.lan_lite_width = 30;
    v.stall_warn_aoa = 10;
    v.throt_time_prop = v.throt_time_jet = v.inertia_rat_prop = v.spool_time_jet = 1;
    v.num_engines = 1;
    v.throt_max_FWD = v.throt_max_REV = 1;
    v.max_mach_eff = 0.8f;
    v.rotor_mi_rat = 1;
    v.jato_sfc = 5;
    v.con_smooth = 1;
    v.flap_detents = 3;
    v.gear_door_size = 3;
    v.elev_trim_speedrat = v.ailn_trim_speedrat = v.rudd_trim_speedrat = 1;
    v.ail1_vmax = v.ail2_vmax = v.spo1_vmax = v.spo2_vmax = 9999;
    v.part_eq[44] = 1;   // the fuselage exists
    for (int g = 67; g <= 69; g++) {
        v.gear_type[g] = 2;
        v.gear_cyctim[g] = 5;
    }
    v.flap_deftime = 5;
    v.fuel_intro_time_prop = 5;
    v.fuel_intro_time_jet = 10;
    for (int& t : v.ins_type) t = -1;
    for (int i = 0; i < 50; i++) {
        v.cus_rnd_lo_val[i] = 0;
        v.cus_rnd_hi_val[i] = 1;
        v.cus_rnd_lo_ang[i] = 0;
        v.cus_rnd_hi_ang[i] = 360;
    }
    for (int e = 0; e < 8; e++) {
        v.prop_gear_rat[e] = 1;
        v.num_blades[e] = 2;
        v.des_kts_prp[e] = 600;
        v.SFC[e] = 0.5f;
    }
    for (int i = 0; i <= 7; i++) v.els[i] = 10;   // propellers
    for (int i = 8; i <= 15; i++) v.els[i] = 6;
    v.els[16] = v.els[17] = 4;
    v.els[18] = v.els[19] = 4;
    v.dihed1[18] = v.dihed1[19] = 90;
    for (int i = 28; i <= 43; i++) {
        v.els[i] = 1;
        v.dihed1[i] = 90;
    }
    name_foils(v, 0, 7, "Clark-Y (good propeller).afl");
    name_foils(v, 8, 15, "NACA 2412 (popular).afl");
    name_foils(v, 16, 43, "NACA 0009 (symmetrical).afl");
    for (auto& door : v.gear_door_geo) {
        const float corners[4][3] = {{0, 0, -0.5f}, {0, -1, -0.5f}, {0, -1, 0.5f}, {0, 0, 0.5f}};
        memcpy(door, corners, sizeof corners);
    }
    flt[0].dob_x = flt[0].dob_y = 0;
    flt[0].dob_z = -10;
    flt[0].the = 0;
    flt[0].psi = 250;
    flt[0].phi = -30;

    for (int part = 0; part < VEH_PARTS; part++) round_body(v, part, f_body_s_DIM(0, part, 0), f_body_r_DIM(part, 0));

    HW_reload_geometry();
    for (int w = 0; w < WPN_SLOTS; w++) setup_base_wpn(w);
    setup_base_panel();
    HW_hold_file();
    HW_lost_parts_found();
}
