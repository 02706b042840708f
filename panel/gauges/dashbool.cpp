#include "panel/gauges/dashbool.h"

#include <cmath>

#include "aircraft/ins_path.h"
#include "io/sound.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/gauges/toggle_fields.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"

namespace {

int sel;   // the weapon-selector knob: every weapon selector shows it

enum { GEAR_SND = 38 };

// ---- kinds ----

int toggle_hit() { return but_mouse_region(-12, -12, 12, 12, 0); }

// A knob split along its diagonal (or, up_down, along its centre line): the hover cursor
// shows the side, and a click steps -1 or +1.
int selector_step(bool up_down)
{
    if (!in_ins_box(-12, -12, 12, 12)) return 0;
    const float dx = mnw.mx - mnw.win_x, dy = mnw.my - mnw.win_y;
    const float d = up_down ? dy : dx + dy;
    int side = 0;
    if (d < 0) {
        side = -1;
        mnw.cursor_type = up_down ? 6 : 4;
    } else if (d > 0) {
        side = 1;
        mnw.cursor_type = up_down ? 7 : 5;
    }
    return mnw.mouse_clicked ? side : 0;
}

// A field shown as one frame of n + 1: out of range it shows the nearer end and steps
// from there.
void selector(int& field, int n, bool up_down, int& val, int& val_max)
{
    const int step = selector_step(up_down);
    if (step) field = intlim(intlim(field, 0, n) + step, 0, n);
    val = intlim(field, 0, n);
    val_max = n;
}

float timeout() { return mnw.totl_time + 2.0f * mnw.prd_FM; }

struct momentary_row {
    int type;
    float box;
};
constexpr momentary_row momentary_rows[] = {
    {417, 12}, {455, 12}, {492, 12}, {493, 12}, {413, 12}, {36, 10}, {414, 10}, {377, 12}, {379, 12}, {17, 12}, {18, 12},
};

// A momentary button's action; e is a valid engine for the engine buttons.
void momentary_action(int type, int e)
{
    switch (type) {
    case 417: set.press_test_timeout = timeout(); break;
    case 455: case 492: case 493: nav.auto_test_timeout = timeout(); break;
    case 413: set.amm_is_volt_timeout[e] = timeout(); break;
    case 36: set.start_time[e] = timeout(); break;
    case 414: flt[0].prop_ospeed_test_timeout = timeout(); break;
    case 377: nav.marker_audio_working = 0; break;
    case 379: nav.gear_audio_working = 0; break;
    case 17: flt[0].rudd_trim = 0; break;
    case 18: flt[0].ailn_trim = 0; break;
    default: break;
    }
}

struct selector_row {
    int type;
    int* field;
    int n;
    bool up_down;
};

bool plain_selector(int type, int& val, int& val_max)
{
    const selector_row rows[] = {
        {5, &set.auto_brake_lvl, 5, false},   {6, &set.feather_mode, 2, false},  {24, &nav.HSIsel, 1, false},
        {25, &nav.HSIsel, 2, false},          {26, &nav.RMIsel, 1, false},       {27, &nav.RMIsel, 2, false},
        {28, &nav.map_range_sel, 6, false},   {37, &nav.mode_fdir, 2, false},    {403, &nav.mode_fdir, 2, false},
        {398, &set.fuel_tank_xfr, 3, false},  {416, &set.bleed_air_on, 1, false}, {438, &set.fire_mode, 3, false},
        {488, &nav.map_mode, 4, false},       {369, &nav.EFIS_1_sel, 2, true},   {370, &nav.EFIS_2_sel, 2, true},
    };
    for (const selector_row& r : rows) {
        if (r.type != type) continue;
        selector(*r.field, r.n, r.up_down, val, val_max);
        return true;
    }
    return false;
}

void fuel_selector(int type, int& val, int& val_max)
{
    int& v = set.fuel_tank_sel;
    const int step = selector_step(false);
    switch (type) {
    case 38:
        if (step > 0) v = 4;
        if (step < 0) v = 0;
        val = v == 0 ? 0 : 1;
        val_max = 1;
        return;
    case 393: case 395: case 396: {
        const int n = type == 393 ? 2 : (type == 395 ? 3 : 4);
        if (step) v = intlim(intlim(v, 0, n) + step, 0, n);
        val = intlim(v, 0, n);
        val_max = n;
        return;
    }
    default: {   // 394: positions 0, 1, all, 2
        if (step > 0) v = v == 0 ? 1 : (v == 1 ? 4 : (v == 4 || v == 2 ? 2 : intlim(v + 1, 0, 3)));
        if (step < 0) v = v == 2 ? 4 : (v == 4 ? 1 : (v == 1 || v == 0 ? 0 : intlim(v - 1, 0, 3)));
        val = v == 4 ? 2 : (v == 2 ? 3 : intlim(v, 0, 3));
        val_max = 3;
        return;
    }
    }
}

void gear_handle(bool by_code, int& val, int& val_max)
{
    flt_struct& f = flt[0];
    if (!veh[0].gear_retract) return;   // fixed gear: no handle, no sound
    float hx = 15, hy = 30;
    if (ins_type == 486) hx = 10, hy = 20;
    if (ins_type == 21) hx = 20, hy = 70;
    bool hit = false;
    if (!by_code && in_ins_box(-hx, -hy, hx, hy)) {
        mnw.cursor_type = 10;
        hit = mnw.mouse_clicked != 0;
    }
    if (hit || by_code) {
        f.gear_handle = f.gear_handle ? 0 : 1;
        SOUND_play_buffer(GEAR_SND, 1.0f, 1.0f);
    }
    val = f.gear_handle ? 1 : 0;
    val_max = ins_type == 21 ? 2 : 1;
}

void gear_light(int leg, int& val, int& val_max)
{
    if (leg < 67 || leg > 72 || tot_volt_avail() <= 0.1f) return;
    const float d = veh[0].gear_deploy[leg];
    const bool down = d > 0.99f, up = d < 0.01f, handle_down = flt[0].gear_handle != 0;
    val_max = ins_type == 530 || ins_type == 531 ? 1 : 2;
    if (ins_type == 530) val = !handle_down && up ? 1 : 0;
    else if (ins_type == 531) val = handle_down && down ? 1 : 0;
    else if (handle_down) val = down ? 2 : 1;
    else if (!up) val = 1;
    else val = but_mouse_region(-6, -6, 6, 6, 1) ? 2 : -1;   // press to test
}

void starter_knob(int e, int& val, int& val_max)
{
    if (e < 0 || e >= SET_ENGINES) return;
    int& pos = flt[0].CONT_ignition[e];
    const int step = selector_step(false);
    if (step && !mnw.delay_dragging) {
        pos = intlim(intlim(pos, 0, 3) + step, 0, 3);
        const int kind = veh[0].engn_type[e];
        if (kind != 0 && kind != 1) {   // not a piston engine: off or on only
            if (pos == 1) pos = 3;
            if (pos == 2) pos = 0;
        }
    }
    if (but_mouse_region(-12, -12, 12, 12, 1) && mnw.delay_dragging) set.start_time[e] = timeout();
    val = intlim(pos, 0, 3) + (set.start_time[e] > mnw.totl_time ? 1 : 0);
    val_max = 4;
}

void map_mode_knob(int& val, int& val_max)
{
    float step = but_scroll(0, 0, 0, 5, 2, 2, 0);
    if (step == 0.0f) {
        const int inner_cursor = mnw.cursor_type;
        step = but_scroll(0, 0, 0, 15, 1, 1, 0);
        if (step == 0.0f && (inner_cursor == 2 || inner_cursor == 3)) mnw.cursor_type = inner_cursor;
    }
    int& m = nav.map_mode;
    if (step == 1.0f) {
        m = (intlim(m, 0, 4) + 1) % 5;
        if (m == 3) m = 4;
    } else if (step == -1.0f) {
        m = (intlim(m, 0, 4) + 4) % 5;
        if (m == 3) m = 2;
    } else if (step == 2.0f || step == -2.0f) {
        nav.map_mode_is_HSI = nav.map_mode_is_HSI ? 0 : 1;
    }
    val = intlim(m, 0, 3);
    val_max = 3;
}

void weapon_selector(int& val, int& val_max)
{
    // Per type, the class armed at positions 1-4: g gun, r rockets, m missiles, b bombs, a all.
    static const char* const classes[] = {"a", "gr", "gm", "gb", "rm", "rb", "mb", "grm", "grb", "gmb", "rmb", "grmb"};
    const char* c = classes[ins_type - 422];
    const int n = ins_type == 422 ? 1 : (ins_type <= 428 ? 2 : (ins_type <= 432 ? 3 : 4));
    selector(sel, n, false, val, val_max);
    const char k = sel > 0 && sel <= n ? c[sel - 1] : 0;
    set.gun_armed = k == 'g' || k == 'a';
    set.roc_armed = k == 'r' || k == 'a';
    set.mis_armed = k == 'm' || k == 'a';
    set.bom_armed = k == 'b' || k == 'a';
}

void fire_rate(int& val, int& val_max)
{
    static const int rates[4] = {1, 2, 5, 10};
    int pos = 0;   // the nearest of the four rates
    for (int k = 1; k < 4; k++)
        if (std::abs(set.fire_rate - rates[k]) < std::abs(set.fire_rate - rates[pos])) pos = k;
    selector(pos, 3, false, val, val_max);
    set.fire_rate = rates[pos];
}

void clutch_lamp(int& val, int& val_max)
{
    const veh_struct& v = veh[0];
    if (!v.has_clutchswitch) return;
    for (int e = 0; e < SET_ENGINES; e++) {
        if (!v.prop_clutch_EQ[e] || (v.engn_type[e] != 0 && v.engn_type[e] != 1)) continue;
        const float r = set.clutch_rat[e];
        val = r >= 0.01f && r <= 0.99f ? 1 : 0;
        val_max = 1;
    }
}

void drop_tank(bool by_code, int& val, int& val_max)
{
    veh_struct& v = veh[0];
    const auto droppable = [&v] {
        int tank = -1;
        for (int k = 0; k < 24; k++) {
            const wpn_struct& w = v.wpn[k];
            if (w.type == 23 && !(w.free_flyer && w.action_mode)) tank = k;
        }
        return tank;
    };
    const int tank = droppable();
    if (tank >= 0 && (but_mouse_region(-12, -12, 12, 12, 1) || by_code)) v.wpn[tank].action_mode = 1;
    // the frame shows what is left after this call's release
    val = droppable() >= 0 ? 0 : 1;
    val_max = 1;
}

void knots_mach(bool by_code, int& val, int& val_max)
{
    val = but_mouse_region(-10, -10, 10, 10, 1) ? 1 : 0;
    val_max = 1;
    if (!by_code && !but_mouse_region(-10, -10, 10, 10, 0)) return;
    nav.km_is_mach = nav.km_is_mach ? 0 : 1;
    const float s = fltlim(sqrtf(con.lcl_sig), 0.01f, 1.0f);
    const float a = con.lcl_a * con.msctokts;
    // Without a speed of sound there is no conversion: the hold keeps its number.
    if (!(a * s > 0.0f)) return;
    nav.asi_hold_kts_mac = nav.km_is_mach ? nav.asi_hold_kts_mac / (a * s) : nav.asi_hold_kts_mac * (a * s);
}

bool is_momentary(int type, float& box)
{
    for (const momentary_row& r : momentary_rows)
        if (r.type == type) {
            box = r.box;
            return true;
        }
    return false;
}

}  // namespace

void update_dashbool(int manual_type, int en)
{
    int val = -1, val_max = -1;
    if (manual_type != -1) ins_type = manual_type;
    const bool by_code = manual_type != -1 && manual_type == ins_type;
    const int type = ins_type;
    flt_struct& f = flt[0];
    float box = 0;

    if (int* field = dash_toggle_field(type, en)) {
        if (toggle_hit() || by_code) *field = *field ? 0 : 1;
        val = *field ? 1 : 0;
        val_max = 1;
        if (type == 12) val = *field ? 2 : 0, val_max = 2;
    } else if (dash_toggle_field(type, 0)) {
        // a per-engine switch given no engine
    } else if (is_momentary(type, box)) {
        const bool engine_button = type == 413 || type == 36;
        if (!engine_button || (en >= 0 && en < SET_ENGINES)) {
            const int hit = but_mouse_region(-box, -box, box, box, 1);
            if (hit || by_code) momentary_action(type, en);
            val = hit;
            val_max = 1;
        }
    } else if (plain_selector(type, val, val_max)) {
    } else if (type == 38 || (type >= 393 && type <= 396)) {
        fuel_selector(type, val, val_max);
    } else if (type >= 422 && type <= 433) {
        weapon_selector(val, val_max);
    } else {
        switch (type) {
        case 11: {
            const bool act = by_code || toggle_hit();
            if (veh[0].jett_is_water) {
                if (act) f.is_dumping_water = f.m_jettison > 0 ? 1 : 0;
                val = f.is_dumping_water ? 1 : 0;
            } else {
                if (act) f.m_jettison = 0;
                val = f.m_jettison == 0 ? 1 : 0;
            }
            val_max = 2;
            break;
        }
        case 14:
            if (by_code || toggle_hit()) set.jato_on = f.jato_left > 0.01f ? 1 : 0;
            val = f.jato_left < veh[0].jato_dur ? 2 : 0;
            val_max = 2;
            break;
        case 19:
            if (in_ins_box(-24, -8, 24, 8)) {
                mnw.cursor_type = 10;
                if (mnw.mouse_clicked) f.parkbrake = f.parkbrake < 0.1f ? 1.0f : 0.0f;
            }
            val = f.parkbrake > 0.01f || f.l_brake_add > 0.5f || f.r_brake_add > 0.5f ? 1 : 0;
            val_max = 1;
            break;
        case 20: case 21: case 486: gear_handle(by_code, val, val_max); break;
        case 22: case 23: case 487: case 530: case 531: gear_light(en, val, val_max); break;
        case 34: case 35: if (!by_code) starter_knob(en, val, val_max); break;
        case 415: map_mode_knob(val, val_max); break;
        case 439: fire_rate(val, val_max); break;
        case 457: clutch_lamp(val, val_max); break;
        case 473: drop_tank(by_code, val, val_max); break;
        case 476: knots_mach(by_code, val, val_max); break;
        default:
            __MACIBM_alert(0, "Bad update_dashbool type!", "", "", ins_row(type), ALERT_FATAL, "p_update", __LINE__);
            return;
        }
    }
    if (manual_type == -1 && val >= 0 && val_max >= 0) plot_ins_overlay(0, 0, 0, val, (float)(val_max + 1), 0, 0, 1);
}
