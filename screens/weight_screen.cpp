// The weight, fuel and stores screen: the load of the user's aircraft on sliders with
// the fuel endurance beside the fuel, and the stores of its stations with a lit preview
// of one of them turning slowly. Every edit lands in veh[0] and flt[0] at once.
#include "screens/weight_screen.h"

#include <GL/gl.h>
#include <cmath>
#include <cstring>

#include "aircraft/weapon_file.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_list.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/draw2d.h"
#include "panel/gauges/fuel_flow.h"
#include "scene/scene_geo.h"
#include "scene/stores.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/random.h"
#include "shell/text_helpers.h"

wgt_prv_struct wgt = {0, 90.0f, 0.0f, 90.0f, 0.0f, 0.0f};

static void (*rebuild_hook)();
void WGT_set_rebuild_hook(void (*hook)()) { rebuild_hook = hook; }

// ---- endurance ----

// The share of its maximum fuel flow an engine of this kind burns in the cruise we count.
static float cruise_share(int type)
{
    switch (type) {
    case 6: case 7: return 1.0f;               // rockets
    case 4: case 5: return 0.35f * 0.75f;      // jets
    case 0: case 1: case 2: case 8: return 0.65f;   // pistons and turbines
    default: return 0.0f;                      // electric, or a kind we do not know
    }
}

float util_hours_fuel()
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const int engines = intlim(v.num_engines, 0, VEH_ENGINES);
    float burn_kgh = 0.0f;
    for (int e = 0; e < engines; e++) burn_kgh += ret_ff_max_kgs(e) * 3600.0f * cruise_share(v.engn_type[e]);
    if (!(burn_kgh >= 0.001f)) return 999.9f;
    return (f.m_fuel[0] + f.m_fuel[1] + f.m_fuel[2]) / burn_kgh;
}

// ---- helpers ----

// v held to lo..hi, a NaN to lo
static float held(float v, float lo, float hi)
{
    if (!(v >= lo)) return lo;
    return v > hi ? hi : v;
}

static float finite_or_0(float v) { return std::isfinite(v) ? v : 0.0f; }

// The whole part of v as text; what an int cannot hold shows its limit, a NaN 0.
static void whole_text(float v, char* out)
{
    int n = 0;
    if (v >= 2.0e9f) n = 2000000000;
    else if (v <= -2.0e9f) n = -2000000000;
    else if (v == v) n = (int)v;
    int_to_str(n, out, 1);
}

static bool attached(const wpn_struct& w) { return w.type != 0 && !(w.free_flyer && w.action_mode); }

static float stores_kg()
{
    const veh_struct& v = veh[0];
    float m = 0.0f;
    for (int i = 0; i < WPN_STATIONS; i++)
        if (v.wpn_name[i][0] && attached(v.wpn[i])) m += v.wpn[i].added_mass + v.wpn[i].total_weapon_mass_now;
    return m;
}

// JATO fuel burnt per second of thrust; 0 without gravity to turn the thrust into mass
static float jato_kgs()
{
    const veh_struct& v = veh[0];
    if (!(con.g > 0.0f)) return 0.0f;
    const float k = v.jato_thrust * v.jato_sfc / 3600.0f / con.g;
    return std::isfinite(k) && k > 0.0f ? k : 0.0f;
}

static void total_mass(float jato_now_kg)
{
    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    f.m_total = v.m_empty + f.m_fixed + f.m_fuel[0] + f.m_fuel[1] + f.m_fuel[2] + f.m_jettison + jato_now_kg +
                stores_kg();
}

// ---- weight tab ----

static float scale_top_kg;   // this frame's mass scale

static int mass_line(float y, int label, int col, float* kg, int drag)
{
    char shown[16];
    whole_text(*kg * con.kgstolbs, shown);
    return BTN_slide_scale(110, y, 750, col, 0.0f, scale_top_kg, kg, drag, mnw.text[label], shown);
}

static void balance_line()
{
    const veh_struct& v = veh[0];
    float& c = flt[0].cgz_ref_to_default;
    float fwd = finite_or_0(v.cgZ_fwd), aft = finite_or_0(v.cgZ_aft);
    if (fwd > aft) {   // a file with its limits crossed: the slider takes them in order
        const float t = fwd;
        fwd = aft;
        aft = t;
    }
    const float mac = v.average_MAC > 0.0f && std::isfinite(v.average_MAC) ? v.average_MAC : 0.0f;
    const int col = c < fwd || c > aft ? 53 : (c > 0.0f ? 54 : 46);
    char shown[16];
    whole_text(c * con.mtrstoft * 12.0f, shown);
    BTN_slide_scale(110, 560, 750, col, fwd - mac, aft + mac, &c, 1, mnw.text[339], shown);
}

static void fuel_lines()
{
    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    const int tanks = intlim(v.num_tanks, 1, VEH_TANKS);
    float share[VEH_TANKS];
    for (int i = 0; i < VEH_TANKS; i++) share[i] = v.tank_rat[i] > 0.0f && std::isfinite(v.tank_rat[i]) ? v.tank_rat[i] : 0.0f;
    const float cap = fltmax2(finite_or_0(v.m_fuel_tot), 0.0f);

    float total = f.m_fuel[0] + f.m_fuel[1] + f.m_fuel[2];
    const int spread = mass_line(410, 11, 46, &total, 1);
    total = held(total, 0.0f, cap);
    if (spread)
        for (int i = 0; i < tanks; i++) f.m_fuel[i] = total * share[i];
    // Tanks beyond the count keep their value held too: a peer or an old flight may have filled them.
    for (int i = 0; i < VEH_TANKS; i++) {
        if (i < tanks) mass_line(360.0f - 50.0f * (float)i, 342, 46, &f.m_fuel[i], 1);
        f.m_fuel[i] = held(f.m_fuel[i], 0.0f, cap * share[i]);
    }
    BTN_display_number(900, 410, util_hours_fuel(), 4, 1, "|-(hr)");
}

// The JATO fuel on its line, turned back into burn time; the fuel now is returned.
static float jato_line()
{
    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    const float dur = v.jato_dur > 0.0f && std::isfinite(v.jato_dur) ? v.jato_dur : 0.0f;
    const float full = dur * jato_kgs();
    float now = f.jato_left * jato_kgs();
    if (full > 0.1f) mass_line(210, 343, 46, &now, 1);
    now = held(now, 0.0f, full);
    f.jato_left = held(interp(0.0f, 0.0f, full, dur, now), 0.0f, dur);
    return now;
}

static void jettison_lines()
{
    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    const float cap = fltmax2(finite_or_0(v.m_jettison), 0.0f);
    if (cap > 0.1f) mass_line(160, 344, 46, &f.m_jettison, 1);
    f.m_jettison = held(f.m_jettison, 0.0f, cap);
    if (!v.jett_is_slung) return;
    // Written back only when the field changed it, so an untouched length keeps its bits.
    float ft = f.jett_len * con.mtrstoft;
    const float was = ft;
    if (BTN_flt_range(580, 142, &ft, 3, 0, 5, 500, mnw.text[189]) || !(ft == was)) f.jett_len = ft * con.fttomtrs;
}

static void weight_tab()
{
    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    scale_top_kg = v.m_max > 0.0f && std::isfinite(v.m_max) ? v.m_max * 1.5f : 1.0f;
    balance_line();
    float empty = v.m_empty;
    mass_line(510, 340, 46, &empty, 0);
    mass_line(460, 341, 46, &f.m_fixed, 1);
    fuel_lines();
    const float jato_now = jato_line();
    jettison_lines();
    total_mass(jato_now);
    const int col = f.m_total > v.m_max ? 53 : 46;
    float total = f.m_total, max = v.m_max;
    mass_line(110, 345, col, &total, 0);
    mass_line(60, 346, col, &max, 0);
}

// ---- stores tab ----

// Reads station i's file into its slot; counts a file that left the slot empty.
static void read_station(int i, int* failed, int* first_failed)
{
    veh_struct& v = veh[0];
    v.wpn_name[i][sizeof v.wpn_name[i] - 1] = 0;
    char path[500];
    IO_wpn(0, 0, i, v.wpn_name[i], path, 0);
    if (v.wpn[i].type == 0 && (*failed)++ == 0) *first_failed = i;
}

static void after_reads(int failed, int first_failed)
{
    load_plane_geo(1, 0, 0, 0);
    if (rebuild_hook) rebuild_hook();
    if (failed)
        MACIBM_alert(6, "This weapon file could not be read, so its station stays empty:", veh[0].wpn_name[first_failed],
                     failed > 1 ? "The files of other stations could not be read either." : "", "", ALERT_MESSAGE);
}

static void station_row(int i)
{
    veh_struct& v = veh[0];
    const float x = i % 2 == 0 ? 0.0f : 451.0f, y = -25.0f * (float)(i / 2);
    int read = 0;
    if (attached(v.wpn[i])) {
        if (BTN_action(x + 72, y + 303, 0, 0, mnw.text[615])) v.wpn[i].type = 0;
    } else {
        read = BTN_action(x + 72, y + 303, 0, 0, mnw.text[616]);
    }
    // Only a pick writes the path; the name alone is kept and the file is found from it,
    // so a pick from another folder cannot make us read outside the weapon folders.
    char picked[500] = "";
    v.wpn_name[i][sizeof v.wpn_name[i] - 1] = 0;
    if (BTN_select_file(x + 159, y + 299, v.wpn_name[i], picked, WPN_FILE_TYPE, 998, mnw.text[617]) && picked[0])
        read = 1;
    if (!read) return;
    wgt.en_disp = i;
    int failed = 0, first_failed = i;
    read_station(i, &failed, &first_failed);
    after_reads(failed, first_failed);
}

void WGT_tumble(wgt_prv_struct* t, float now_s, float prd_s)
{
    if (fabsf(t->psi - t->targ_psi) < 0.01f && fabsf(t->phi - t->targ_phi) < 0.01f) {
        if (now_s > t->next_time) {
            const float pick = (float)RAND_draw() / (float)SV_RAND_MAX;
            const float sign = (float)RAND_draw() / (float)SV_RAND_MAX < 0.5f ? -1.0f : 1.0f;
            if (pick < 0.5f) t->targ_psi = fltwrap(t->targ_psi + 180.0f * sign, 0.0f, 360.0f);
            else t->targ_phi = fltwrap(t->targ_phi + 90.0f * sign, -180.0f, 180.0f);
        }
    } else {
        t->next_time = now_s + 1.0f;
    }
    const float most = 30.0f * prd_s;
    t->psi = fltwrap(t->psi + fltlim(0.1f * (t->targ_psi - t->psi), -most, most), 0.0f, 360.0f);
    t->phi = fltwrap(t->phi + fltlim(0.1f * (t->targ_phi - t->phi), -most, most), -180.0f, 180.0f);
}

static void preview()
{
    const int en = wgt.en_disp;
    if (!intrange(en, 0, WPN_STATIONS - 1) || !veh[0].wpn_name[en][0]) return;
    OGL_setstate(1, 1, 2, 4, 8, 10);
    OGL_setcolorINDEX(45, 1.0f);
    OGL_viewport(3, -1.5f, -1.5f, 1.5f, 1.5f, mnw.win_x + 10.0f, mnw.win_y + 366.0f, mnw.win_x + mnw.win_dx - 10.0f,
                 mnw.win_y + mnw.win_dy - 62.0f, 1, 100, 1);
    // Only the panel's depth: the rest of the window has none to clear.
    OGL_scissors(10, 366, mnw.win_dx - 20.0f, mnw.win_dy - 428.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    OGL_scissors_end();
    const GLfloat amb[4] = {0.3f, 0.3f, 0.3f, 1.0f}, dif[4] = {0.7f, 0.7f, 0.7f, 1.0f}, pos[4] = {0, 0, 1, 0};
    glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    WGT_tumble(&wgt, mnw.REAL_time, mnw.prd_UI);

    // The store's own placement is the flight's: it is lent to the preview and given back.
    wpn_struct& w = veh[0].wpn[en];
    if (w.type != 0) {
        const float keep[6] = {w.x, w.y, w.z, w.the, w.psi, w.phi};
        w.x = 0.0f;
        w.y = 0.0f;
        w.z = -5.0f;
        w.the = 0.0f;
        w.psi = wgt.psi;
        w.phi = wgt.phi;
        plot_weapon(0, en, 0);
        w.x = keep[0];
        w.y = keep[1];
        w.z = keep[2];
        w.the = keep[3];
        w.psi = keep[4];
        w.phi = keep[5];
    }
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    OGL_setstate(1, 1, 3, 5, 9, 11);
}

static void stores_tab()
{
    veh_struct& v = veh[0];
    BTN_frame2(15, 10, 366, mnw.win_dx - 20.0f, mnw.win_dy - 428.0f, mnw.text[613]);
    if (BTN_action(mnw.win_dx / 2.0f, 338, 0, 1, mnw.text[614])) {
        int failed = 0, first_failed = 0;
        for (int i = 0; i < WPN_STATIONS; i++)
            if (v.wpn_name[i][0]) read_station(i, &failed, &first_failed);
        after_reads(failed, first_failed);
    }
    for (int i = 0; i < WPN_STATIONS; i++)
        if (v.wpn_name[i][0]) station_row(i);
    preview();
    total_mass(flt[0].jato_left * jato_kgs());
}

void manage_wgt()
{
    BTN_fillwin(1, 1);
    set.wgtW_tab = intlim(set.wgtW_tab, 0, 1);
    BTN_tab(0, 0, &set.wgtW_tab, mnw.text[532]);
    BTN_tab(1, 0, &set.wgtW_tab, mnw.text[543]);
    if (set.wgtW_tab == 0) weight_tab();
    else stores_tab();
}
