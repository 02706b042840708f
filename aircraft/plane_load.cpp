// The aircraft load. Sections: the file read with its fall-back, the unit conversion,
// the centre-of-gravity shift and the engine figures, the starting loads, then for the
// user's aircraft the panel images, instrument textures and sounds.
#include "aircraft/plane_load.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include "aircraft/acf.h"
#include "aircraft/acf_parts.h"
#include "aircraft/plane_build.h"
#include "flightmodel/cycle_dump.h"
#include "flightmodel/fm_services.h"
#include "graphics2d/texture.h"
#include "io/sound.h"
#include "panel/gauges/ins_specs.h"
#include "panel/gauges/vario_energy.h"
#include "panel/glass/glass_hsi.h"
#include "render/atmosphere.h"
#include "scene/scene_geo.h"
#include "scene/weapons.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"
#include "shell/mem_zero.h"
#include "shell/text_helpers.h"

// A divisor that an aircraft file can make zero (a glider's redline, a missing gear
// ratio, an empty range) keeps its sign and at least this size.
static float floor_div(float d)
{
    if (!(fabsf(d) >= 0.01f)) return d < 0.0f ? -0.01f : 0.01f;   // a NaN too
    return d;
}

// Load codes of OGL_texbmp: upload as a texture, or paint into the scratch image as a
// panel background, an instrument's background at slot index - 7942, or the lit overlay.
enum { PLN_TEX_UPLOAD = -100, PLN_TEX_PANEL = -102, PLN_TEX_SLOT = -103, PLN_TEX_LIT = -104 };

// ---- file name and the read with its fall-back ----

static void name_from_path(veh_struct& v)
{
    const int n = (int)strnlen(v.path, sizeof v.path);
    for (int i = n - 1; i >= 1; i--) {
        const char c = v.path[i];
        if (c == '\\' || c == ':' || c == '/') {
            C_to_C(v.path + i + 1, v.name);
            return;
        }
    }
}

template <class S> static int read_or_default(S& s, int p)
{
    veh_struct& v = veh[p];
    acf_refusal_struct why{};
    if (IO_acf(0, p, 0)) {
        if (PLN_bodies_have_area(p, 0)) return 1;   // a body without area is refused like a broken rule
        snprintf(why.why, sizeof why.why, "A body has no frontal area.");
        why.shown = p == 0;
    } else {
        why = ACF_refusal(p);
    }
    char refused[500];
    snprintf(refused, sizeof refused, "%s", v.path);
    xer << "The aircraft " << refused << " could not be loaded into slot " << p
        << "; the default aircraft takes its place. The reason: " << why.why << "\n";
    xer.flush();
    char def[500];
    const int n = snprintf(def, sizeof def, "%s%s", app_path, s.def_pln_path);
    if (n >= 0 && n < (int)sizeof def) {
        snprintf(v.path, sizeof v.path, "%s", def);
        snprintf(v.name, sizeof v.name, "%s", s.def_pln_file);
        if (IO_acf(0, p, 1)) {   // only a failing default is fatal
            if (!PLN_bodies_have_area(p, 1)) return 0;
            // The user hears of their own aircraft once: here, unless the refusal's alert said why.
            if (p == 0 && !why.shown)
                ACF_alert_sink(0, "Your aircraft could not be loaded, so the default aircraft flies instead.", refused,
                               why.why, "", ALERT_MESSAGE, "INITPLN", __LINE__);
            return 1;
        }
    }
    char last[500];
    snprintf(last, sizeof last,
             "That (default) airplane is required to start up. Re-Install the 'Planes' folder from the CD or %s if needed.",
             ACF_WEB_ADDRESS);
    ACF_alert_sink(0, "I could not find the plane requested, and I could also not find the following:", def,
                   "Be sure that default plane is in the 'Rizuz Izize' folder in the 'Airplanes' folder.", last,
                   ALERT_FATAL, "INITPLN", 937);
    return 0;
}

// ---- unit conversion: the designer's units to SI, angles stay in degrees ----

static void scale(float* a, int n, float k)
{
    for (int i = 0; i < n; i++) a[i] *= k;
}

static void convert_units(veh_struct& v)
{
    const float ft = con.fttomtrs, sf = con.sftosmtr, lbf = con.lbstontn, lb = con.lbstokgs;

    v.power_max *= con.hptowatt;
    v.crit_alt *= ft;
    v.RSC_idlespeed_ENGN *= con.rpmtorsc;
    v.RSC_redline_ENGN *= con.rpmtorsc;
    v.RSC_mingreen_ENGN *= con.rpmtorsc;
    v.RSC_maxgreen_ENGN *= con.rpmtorsc;
    const float gear = floor_div(v.prop_gear_rat[0]);
    v.RSC_idlespeed_PROP = v.RSC_idlespeed_ENGN / gear;
    v.RSC_redline_PROP = v.RSC_redline_ENGN / gear;
    v.RSC_mingreen_PROP = v.RSC_mingreen_ENGN / gear;
    v.RSC_maxgreen_PROP = v.RSC_maxgreen_ENGN / gear;
    v.thrust_max *= lbf;
    v.rock_max_sl *= lbf;
    v.rock_max_opt *= lbf;
    v.rock_max_vac *= lbf;
    v.burner_inc *= lbf;
    v.face_jet *= sf;
    v.face_rocket *= sf;
    v.rock_h_opt *= ft;
    v.trq_max_eng = v.power_max / floor_div(v.RSC_redline_ENGN);

    for (float* xyz : {v.pe_xyz, v.lanlite1_xyz, v.lanlite2_xyz, v.lanlite3_xyz, v.fuserb1_xyz, v.fuserb2_xyz,
                       v.taillite_xyz, v.refuel_xyz})
        scale(xyz, 3, ft);
    scale(v.puff_xyz, 3, lbf);
    scale(v.puff_LMN, 3, con.ftlbtonm);
    scale(v.tank_X, VEH_TANKS, ft);
    scale(v.tank_Y, VEH_TANKS, ft);
    scale(v.tank_Z, VEH_TANKS, ft);
    scale(v.jett_xyz, 3, ft);
    v.jett_len *= ft;
    scale(v.cockpit_xyz, 3, ft);

    const float spring = lb * con.g / ft;   // lb/ft to N/m (and lb s/ft to N s/m)
    for (int k = 0; k < VEH_PARTS; k++) {
        v.body_r[k] *= ft;
        v.Xarm[k] *= ft;
        v.Yarm[k] *= ft;
        v.Zarm[k] *= ft;
        v.Croot[k] *= ft;
        v.Ctip[k] *= ft;
        v.semilen_SEG[k] *= ft;
        v.semilen_JND[k] *= ft;
        v.sweep1[k] = fltwrap(v.sweep1[k], -180.0f, 180.0f);
        v.sweep2[k] = fltwrap(v.sweep2[k], -180.0f, 180.0f);
        v.dihed1[k] = fltwrap(v.dihed1[k], -180.0f, 180.0f);
        v.dihed2[k] = fltwrap(v.dihed2[k], -180.0f, 180.0f);
        scale(&v.body_X[k][0][0], 20 * 18, ft);
        scale(&v.body_Y[k][0][0], 20 * 18, ft);
        scale(&v.body_Z[k][0][0], 20 * 18, ft);
        v.gear_leglen[k] *= ft;
        v.strut_comp[k] *= ft;
        v.tire_radius[k] *= ft;
        v.tire_swidth[k] *= ft;
        v.gearcon[k] *= spring;
        v.geardmp[k] *= spring;
        v.gearstatdef[k] *= ft;
        const float r2 = v.tire_radius[k] * v.tire_radius[k];
        v.tire_mi[k] = 5000.0f * v.tire_swidth[k] * r2 * r2;   // 2500 x 2 x width x r^2 kg at radius r
        const int els = intlim(v.els[k], 0, VEH_ELS);
        for (int e = 0; e < els; e++) {
            v.s[k][e] *= sf;
            v.mac[k][e] *= ft;
        }
    }
    scale(&v.gear_door_geo[0][0][0], 10 * 4 * 3, ft);
    scale(&v.gear_door_loc[0][0], 10 * 3, ft);

    for (float* x : {&v.cgZ_fwd, &v.cgZ_aft, &v.cgY, &v.cgZ, &v.jato_Y, &v.jato_Z, &v.brake_Y, &v.brake_Z,
                     &v.chute_Y, &v.chute_Z, &v.tow_hook_Y, &v.tow_hook_Z, &v.win_hook_Y, &v.win_hook_Z,
                     &v.mass_shift_dx, &v.mass_shift_dz, &v.flap_arm})
        *x *= ft;
    for (float* m : {&v.m_empty, &v.m_displaced, &v.m_max, &v.m_fuel_tot, &v.m_jettison, &v.mass_shift, &v.tip_weight})
        *m *= lb;
    v.water_rud_longarm *= ft;
    v.water_rud_area *= sf;
    v.h_eqlbm *= ft;
    v.jato_thrust *= lbf;
    v.brake_area *= sf;
    v.chute_area *= sf;
    v.vectarmY *= ft;
    v.vectarmZ *= ft;
    v.blown_flap_add_speed *= con.ktstomsc;
    v.max_press_diff *= con.enptomep * 144.0f;   // lb/in^2 to Pa
    v.nw_side_k *= lbf;
    v.nw_cutoff_omega *= con.ktstomsc / floor_div(v.tire_radius[intlim(v.steer_gear, 67, 72)]);
    scale(v.x_wpn_att, 24, ft);
    scale(v.y_wpn_att, 24, ft);
    scale(v.z_wpn_att, 24, ft);
}

// ---- engine figures and the centre-of-gravity shift ----

static void engine_figures(veh_struct& v)
{
    for (int e = 0; e < VEH_ENGINES; e++) {
        const int t = v.engn_type[e];
        if (t == 6 || t == 7 || t == 4 || t == 5) v.SFC[e] /= con.g;                       // per newton of thrust
        else if (t == 0 || t == 1 || t == 2 || t == 8 || t == 3) v.SFC[e] *= con.lbstokgs * con.watttohp;  // per watt
        v.SFC[e] /= 3600.0f;
    }
    v.vect_rate /= floor_div(v.vect_max_disc - v.vect_min_disc);
    const float face = con.sl_P_pas * v.face_jet;
    v.EPR_max = v.thrust_max / (face > 1.0f ? face : 1.0f) + 1.0f;
    v.idle_rat[0] *= 0.75f;
}

void PLN_working_units(veh_struct& v)
{
    convert_units(v);
    engine_figures(v);
}

static void shift_to_cg(veh_struct& v)
{
    const float cy = v.cgY, cz = v.cgZ;
    v.m_displaced_y = -cy;
    for (int k = 0; k < VEH_PARTS; k++) {
        v.Yarm[k] -= cy;
        v.Zarm[k] -= cz;
    }
    for (auto& d : v.gear_door_loc) {
        d[1] -= cy;
        d[2] -= cz;
    }
    scale(v.des_rpm_prp, VEH_ENGINES, con.rpmtorsc);
    for (int w = 0; w < 24; w++) {
        v.y_wpn_att[w] -= cy;
        v.z_wpn_att[w] -= cz;
    }
    for (float* xyz : {v.pe_xyz, v.lanlite1_xyz, v.lanlite2_xyz, v.lanlite3_xyz, v.fuserb1_xyz, v.fuserb2_xyz,
                       v.taillite_xyz, v.refuel_xyz, v.jett_xyz, v.cockpit_xyz}) {
        xyz[1] -= cy;
        xyz[2] -= cz;
    }
    for (auto yz : {std::pair{&v.tow_hook_Y, &v.tow_hook_Z}, {&v.win_hook_Y, &v.win_hook_Z}, {&v.chute_Y, &v.chute_Z},
                    {&v.brake_Y, &v.brake_Z}, {&v.jato_Y, &v.jato_Z}}) {
        *yz.first -= cy;
        *yz.second -= cz;
    }
    for (int t = 0; t < VEH_TANKS; t++) {
        v.tank_Y[t] -= cy;
        v.tank_Z[t] -= cz;
    }
    v.cgZ_fwd -= cz;
    v.cgZ_aft -= cz;
    v.cgY = 0.0f;
    v.cgZ = 0.0f;
    v.cgZ_fwd = fltmin2(v.cgZ_fwd, -0.01f);
    v.cgZ_aft = fltmax2(v.cgZ_aft, 0.01f);
}

// ---- starting loads: half the fuel shared over the tanks, half the jettison load ----

static void starting_loads(int p, float stores_kg)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    for (float& m : f.m_fuel) m = 0.0f;
    const int tanks = intlim(v.num_tanks, 0, VEH_TANKS);
    for (int t = 0; t < tanks; t++) f.m_fuel[t] = v.m_fuel_tot * fltlim(0.5f / (float)tanks, 0.0f, v.tank_rat[t]);
    f.m_jettison = v.jett_is_slung ? 0.0f : 0.5f * v.m_jettison;
    const float rest = v.m_fuel_tot + f.m_jettison + v.m_empty + stores_kg;
    f.m_fixed = v.m_displaced > 0.5f * v.m_max ? fltmax2(0.0f, v.m_displaced - rest)   // lighter than air
                                               : fltmax2(0.0f, 0.5f * (v.m_max - rest));
}

// ---- the user's panel images, instrument textures and sounds ----

static void folder_of(const char* path, char* dir)
{
    int n = (int)strnlen(path, 499);
    while (n > 0 && path[n - 1] != ':' && path[n - 1] != '/' && path[n - 1] != '\\') n--;
    snprintf(dir, 500, "%.*s", n, path);
}

// Panel types whose instruments draw themselves: no background image goes under them.
static bool draws_itself(int t)
{
    return (t >= 166 && t <= 184) || (t >= 196 && t <= 205) || (t >= 404 && t <= 410) || t == 445 ||
           t == 451 || t == 452 || t == 465 || t == 484 || (t >= 553 && t <= 572) || (t >= 573 && t <= 582) ||
           t == 584 || t == 586;
}

// a + b into out (500 bytes); false, and nothing to load, when it would not fit
static bool join(const char* a, const char* b, char* out)
{
    const int n = snprintf(out, 500, "%s%s", a, b);
    return n >= 0 && n < 500;
}

// path with its last four characters (the extension) replaced by tail
static void swap_ext(const char* path, const char* tail, char* out)
{
    const int n = (int)strnlen(path, 499);
    snprintf(out, 500, "%.*s%s", n > 4 ? n - 4 : 0, path, tail);
}

// Cockpit images that may hold something other than zeros. Their storage starts zeroed
// and untouched: a view without any panel art leaves its pages alone.
static bool cockpit_written[9];

// Each byte equal to the next and the first zero: all zero, at memcmp's speed.
static bool all_zero(const unsigned char* b, size_t n)
{
    return n == 0 || (b[0] == 0 && memcmp(b, b + 1, n - 1) == 0);
}

static void panel_images(int p)
{
    veh_struct& v = veh[p];
    char dir[500], buf[500], img[500];
    folder_of(v.path, dir);
    if (!scratch_array) TEX_align_buffers();
    const float xy = mnw.xy_scale > 0.0f ? mnw.xy_scale : 1.0f;
    bool scratch_clear = false;
    for (int view = 0; view < 9; view++) {
        if (!scratch_clear) MEM_zero(scratch_array, SCRATCH_BYTES);   // a page never painted stays untouched
        panel_path(0, view, buf);
        ren.view_bmp_avail[view] = OGL_texbmp(PLN_TEX_PANEL, 0, -109, buf);
        if (view == 0 && !ren.view_bmp_avail[0]) {
            panel_path(1, 0, buf);
            if (!OGL_texbmp(PLN_TEX_PANEL, 0, -109, buf)) {
                panel_path(2, 0, buf);
                if (!OGL_texbmp(PLN_TEX_PANEL, 0, -109, buf))
                    xer << "No panel image for " << v.path << " (the panel stays blank).\n";
            }
        }
        const float t = fltmax2(ren.tex_dy_vis[0] - 768.0f, 0.0f);
        const float a = fltmax2(ren.tex_dy_vis[0] - (float)mnw.y_res_now / xy, 0.0f);
        mnw.look_up_DN[view] = 0.0f;
        mnw.look_up_CTR[view] = fltlim(a - v.big_panel_pix_default, 0.0f, a);
        mnw.look_up_UP[view] = a;
        v.HUD_ctr_y[view] += t;
        if (view == 0) {
            v.yawstring_y += t;
            for (int i = 0; i < VEH_PANEL_SLOTS; i++) {
                const int type = v.ins_type[i];
                if (type < 0 || type >= 1200) continue;
                v.ins_y[i] += t;
                if (ren.view_bmp_avail[0] || draws_itself(type) || !ins_path[type][0]) continue;
                if (join(dir, ins_path[type], img) && OGL_texbmp(PLN_TEX_SLOT, 7942 + i, -109, img)) continue;
                if (join(bmp_path, ins_path[type], img)) OGL_texbmp(PLN_TEX_SLOT, 7942 + i, -109, img);
            }
            swap_ext(buf, "-1.png", img);
            OGL_texbmp(PLN_TEX_LIT, 7942, -109, img);
        }
        // A view that got no art needs no copy of a clear scratch image, and the next view
        // no clearing of it.
        scratch_clear = all_zero(scratch_array, SCRATCH_BYTES);
        if (!scratch_clear) {
            memcpy(cockpit_array[view], scratch_array, SCRATCH_BYTES);
            cockpit_written[view] = true;
        } else if (cockpit_written[view]) {
            memset(cockpit_array[view], 0, SCRATCH_BYTES);
            cockpit_written[view] = false;
        }
    }
}

static void instrument_textures(int p)
{
    const veh_struct& v = veh[p];
    static const char* const layer[4] = {"-1.png", "-2.png", "-3.png", "-4.png"};
    static const int first_tex[4] = {7942, 8242, 8542, 8842};
    char dir[500], rel[500], img[500];
    folder_of(v.path, dir);
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) {
        const int type = v.ins_type[i];
        if (type < 0 || type >= 1200 || !ins_path[type][0]) continue;
        for (int l = 0; l < 4; l++) {
            swap_ext(ins_path[type], layer[l], rel);
            const int tex = first_tex[l] + i;
            if (join(dir, rel, img) && OGL_texbmp(PLN_TEX_UPLOAD, tex, -110, img)) continue;
            if (join(bmp_path, rel, img) && OGL_texbmp(PLN_TEX_UPLOAD, tex, -110, img)) continue;
            // Found nowhere: nothing shows, not the image an earlier aircraft left there.
            ren.tex_dx_vis[tex] = ren.tex_dy_vis[tex] = 0.0f;
        }
    }
}

static void load_sounds(int p)
{
    const veh_struct& v = veh[p];
    SOUND_start_stop(0);
    for (int i = 0; i < VEH_ENGINES; i++) {
        const char* engine = "";
        const char* prop = "";
        const char* starter = "";
        if (have_this_part(p, i, 0)) {
            switch (v.engn_type[i]) {
            case 0: case 1: engine = "ENGINE_RECIPROCATING.wav"; starter = "STARTER_RECIP.WAV"; break;
            case 2: case 8: engine = "ENGINE_TURBOPROP.wav"; starter = "STARTER_TURBOPROP.WAV"; break;
            case 3: engine = "ENGINE_ELECTRIC.wav"; break;
            case 4: engine = "ENGINE_LO_BYPASS_JET.wav"; starter = "STARTER_JET.WAV"; break;
            case 5: engine = "ENGINE_HI_BYPASS_JET.wav"; starter = "STARTER_JET.WAV"; break;
            case 6: case 7: engine = "ENGINE_ROCKET.wav"; break;
            default: break;
            }
        }
        if (have_this_part(p, i, 6)) {
            switch (v.prop_type[i]) {
            case 3: prop = "PROPELLER_OF_GYRO.wav"; break;
            case 6: prop = "PROPELLER_OF_LIFTFAN.wav"; break;
            case 7: prop = "PROPELLER_OF_HELO.wav"; break;
            default: prop = "PROPELLER_OF_AIRPLANE.wav"; break;
            }
        }
        if (engine[0]) SOUND_fill_buffer(i, "engine:", engine);
        if (prop[0]) SOUND_fill_buffer(8 + i, "engine:", prop);
        if (starter[0]) SOUND_fill_buffer(16 + i, "engine:", starter);
    }
    struct fixed_sound { int slot; const char* folder; const char* file; };
    static const fixed_sound fixed[] = {
        {24, "engine:", "AFTERBURNER.WAV"}, {25, "engine:", "REVERSE_THRUST.WAV"},
        {62, "alert:", "10ft.wav"}, {61, "alert:", "20ft.wav"}, {60, "alert:", "30ft.wav"},
        {59, "alert:", "40ft.wav"}, {58, "alert:", "50ft.wav"}, {57, "alert:", "100ft.wav"},
        {56, "alert:", "200ft.wav"}, {55, "alert:", "300ft.wav"}, {54, "alert:", "400ft.wav"},
        {53, "alert:", "500ft.wav"}, {52, "alert:", "1000ft.wav"}, {51, "alert:", "caut.wav"},
        {48, "alert:", "glid.wav"}, {47, "alert:", "gwrn.wav"}, {49, "alert:", "mini.wav"},
        {46, "alert:", "pull.wav"}, {45, "alert:", "sink.wav"}, {69, "alert:", "tcas.wav"},
        {50, "alert:", "wshr.wav"},
        {40, "contact:", "BOOM1.WAV"}, {41, "contact:", "BOOM2.WAV"}, {42, "contact:", "BOOM3.WAV"},
        {43, "contact:", "BOOM4.WAV"}, {39, "contact:", "LAND_WATER.WAV"}, {31, "contact:", "ROLL_GROUND.WAV"},
        {30, "contact:", "ROLL_RUNWAY.WAV"}, {32, "contact:", "skid_dry.wav"}, {33, "contact:", "skid_wet.wav"},
        {37, "systems:", "climb.wav"}, {36, "systems:", "descend.wav"}, {67, "systems:", "dash_MIDDLE.WAV"},
        {65, "systems:", "dash_OUTER.WAV"}, {68, "systems:", "dot_INNER.WAV"}, {66, "systems:", "dot_MIDDLE.WAV"},
        {64, "systems:", "mdas.wav"}, {63, "systems:", "mdot.wav"}, {34, "systems:", "stall.wav"},
        {35, "systems:", "flap.wav"}, {38, "systems:", "gear.wav"}, {220, "systems:", "click.wav"},
        {44, "weather:", "hail_impact.wav"}, {28, "weather:", "hail.wav"}, {27, "weather:", "rain.wav"},
        {29, "weather:", "thunder.wav"}, {26, "weather:", "wind.wav"}};
    for (const fixed_sound& s : fixed) SOUND_fill_buffer(s.slot, s.folder, s.file);
    SOUND_start_stop(1);
}

// ---- the load ----

template <class S> static void load_plane_for(S& s, int p)
{
    if constexpr (is_sim_set<S>) {
        veh_struct& v = veh[p];
        flt_struct& f = flt[p];
        if (s.numacf < p + 1) s.numacf = p + 1;
        memset(f.fail_stat, 0, sizeof f.fail_stat);

        name_from_path(v);
        SVPUpdatePlaneNameAndPath(p, v.name, v.path);
        if (!read_or_default(s, p)) return;

        const size_t pre = strnlen(acf_path, sizeof acf_path);
        if (strncmp(v.path, acf_path, pre) == 0) {
            if (strncmp(v.path + pre, "General Aviation", 16) == 0) v.is_ga = 1;
            if (strncmp(v.path + pre, "Rizuz Izize", 11) == 0) v.is_hm = 1;
        }
        if (p == 0) {
            CYC_section("AIRCRAFT BUILD REPORT");
            cyc << "aircraft file: " << v.path << "\n\n";
        }
        f.over_g = f.over_vne = f.over_vfe = f.over_vle = 0;

        PLN_working_units(v);
        shift_to_cg(v);

        v.tire_s_contact = 0.0f;
        for (int g = 67; g <= 72; g++)
            if (have_this_part(p, g, 6)) v.tire_s_contact += sinf(4.0f * con.degtorad) * v.tire_radius[g] * v.tire_swidth[g];

        PLN_build_wing_elements(p);
        v.max_boost_pas = 101325.0f * (1.0f - find_standard_rho(0, v.crit_alt) / 1.225f);
        PLN_build_masses(p);
        starting_loads(p, PLN_read_weapons(p));
        load_plane_geo(1, 0, 0, p);
        WPN_seat_stores(p);

        if (p == 0) {
            panel_images(p);
            instrument_textures(p);
            init_tapes_specs();
            VARIO_reseed();   // the energy of the aircraft flown before is no rate of this one
            GLASS_trend_restart();   // nor is its airspeed a change of this one's
            scn.vis_scale = 2.0f * sqrtf(v.size_x * v.size_x + v.size_z * v.size_z) /
                            fltmax2(con.g * v.m_max, 0.01f);
            load_sounds(p);
            cyc.flush();
        }
        SVPEventHook(3, mnw.REAL_time, 0.0f, p, 0);
    }
}

void load_plane(int p)
{
    if (p < 0 || p >= ACF_SLOTS) return;
    load_plane_for(set, p);
}
