// The legacy panel's discrete controls: two-position switches, push buttons, selector
// knobs, fuel and weapons selectors, starter keys, gear handles and lamps, and the
// rheostat knobs. Every position is a field of the shared records; the acting pass (and a
// command call) changes them, the drawing passes draw the handles from them.
#include <cmath>

#include "io/sound.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/knobs.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/gauges/toggle_fields.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

namespace {

constexpr int GEAR_SND = 38;
constexpr int SLOTS = 200;   // the legacy panel's slots

int sel;                        // the weapons selector: one position for every such slot
// It is written by an acting pass and read by the drawing passes after it, so the entry must
// outlive the call. The index is ins_index clamped to the array.
bool reset_pressed[SLOTS];      // a trim-reset cap clicked in this frame's acting pass

float mouse_dx() { return mnw.mx - mnw.win_x; }
float mouse_dy() { return mnw.my - mnw.win_y; }

}  // namespace

// Splits the box along the diagonal x + y = cx + cy and tells which side the mouse is on: 1 toward
// greater x or y, -1 toward smaller, 0 outside the box or exactly on the line. The centre is
// scaled by ins_size because the mouse offsets are pixels. With size 1, centre (0, 0) and the
// mouse at (5, -3), e is 2 and the answer is 1. The cursor is set as a side effect, whatever the
// pass.
int OLD_diagonal_side(float x1, float y1, float x2, float y2, float cx, float cy, int cur_lo, int cur_hi)
{
    if (!OLD_in_ins_box(x1, y1, x2, y2)) return 0;
    const float e = (mouse_dx() - cx * ins_size) + (mouse_dy() - cy * ins_size);
    if (e < 0.0f) {
        mnw.cursor_type = cur_lo;
        return -1;
    }
    if (e > 0.0f) {
        mnw.cursor_type = cur_hi;
        return 1;
    }
    return 0;
}

namespace {

// The side is found before the pass is tested, so the cursor follows the mouse in drawing passes
// too, while a step of -1 or 1 comes only from a click in the acting pass.
int knob_step(float x1, float y1, float x2, float y2, float cx, float cy)
{
    const int side = OLD_diagonal_side(x1, y1, x2, y2, cx, cy, 4, 5);
    return pan_acting && mnw.mouse_clicked ? side : 0;
}
int knob_step() { return knob_step(-12, -12, 12, 12, 0, 0); }

// The second modulo is needed because % keeps the sign of a negative v: wrap(-1, 3) goes -1, then
// 2, then 2. n must be positive.
int wrap(int v, int n) { return ((v % n) + n) % n; }

bool engine_ok(int en) { return en >= 0 && en < SET_ENGINES; }

// ---- two-position switches ----

// The legacy panel's two-position switches are the dashboard's less two: its type 140
// is an RMI card, and it has no energy-audio switch (533).
int* toggle_field(int type, int en, bool* known)
{
    if (type == 533 || type == 140) {
        *known = false;
        // Clearing known sends OLD_update_dashbool on to the other kinds of control. Leaving it
        // true with a null field would mean a per-engine switch without an engine.
        return nullptr;
    }
    return dash_toggle_field(type, en, known);
}

// ---- push buttons ----

int clicked_hit(float x1, float y1, float x2, float y2) { return OLD_but_mouse_region(x1, y1, x2, y2, 0); }
// held buttons act in the acting pass; the drawing passes still see the drag
int held_hit(float x1, float y1, float x2, float y2) { return OLD_but_mouse_region(x1, y1, x2, y2, 1) && pan_acting; }

// A held button calls this in every acting pass. Entries that are already free flyers with an
// action_mode set are passed over, so their mode is not overwritten.
void drop_tanks()
{
    for (wpn_struct& w : veh[0].wpn) {
        const bool released = w.free_flyer && w.action_mode;
        if (w.type != 0 && !released && w.type == 23) w.action_mode = 1;
    }
}

// A water load only gets its dumping flag, and only while some of the load remains; any other load
// goes to zero at once.
void jettison()
{
    flt_struct& f = flt[0];
    if (veh[0].jett_is_water) f.is_dumping_water = f.m_jettison > 0.0f ? 1 : 0;
    else f.m_jettison = 0.0f;
}

// A push button's kind; false for another type.
bool push_button(int type, int en, bool by_code, int* handle)
{
    flt_struct& f = flt[0];
    const float now = mnw.totl_time;
    switch (type) {
    case 413:
        // A bad engine index still returns true: the type has been recognised, so the caller must
        // not try it as another kind.
        if (!engine_ok(en)) return true;
        // The test is a deadline and not a flag. Each acting pass with the button held moves it
        // on, and it lapses by itself 0.1 after the last one, so no release has to be caught.
        if (by_code || held_hit(-12, -12, 12, 12)) set.amm_is_volt_timeout[en] = now + 0.1f;
        return true;
    case 414:
        // Two panel steps ahead keeps the deadline alive until the next acting pass at any steady
        // frame rate: with pan_dt 0.05 it is 0.1 ahead.
        if (!by_code && held_hit(-10, -10, 10, 10)) f.prop_ospeed_test_timeout = now + 2.0f * pan_dt;
        return true;
    case 417:
        // One click opens a single 0.2 window here, whereas type 455 below renews its window for
        // as long as it is held.
        if (by_code || clicked_hit(-8, -13, 16, 11)) set.press_test_timeout = now + 0.2f;
        return true;
    case 455:
        if (by_code || held_hit(-8, -13, 16, 11)) nav.auto_test_timeout = now + 0.2f;
        return true;
    case 473:
        if (by_code || held_hit(-12, -12, 12, 12)) drop_tanks();
        return true;
    case 11:
        if (by_code || clicked_hit(-12, -12, 12, 12)) jettison();
        *handle = (veh[0].jett_is_water && f.is_dumping_water) || f.m_jettison == 0.0f ? 0 : -1;
        return true;
    case 19:
        if (!by_code && OLD_in_ins_box(-24, -8, 24, 8)) {
            mnw.cursor_type = 10;
            // Below 0.1 counts as released, so 0.05 goes to fully set and 0.5 goes to released. A
            // command call changes nothing here.
            if (pan_acting && mnw.mouse_clicked) f.parkbrake = f.parkbrake < 0.1f ? 1.0f : 0.0f;
        }
        *handle = f.parkbrake > 0.01f || f.l_brake_add > 0.5f || f.r_brake_add > 0.5f ? 0 : -1;
        return true;
    default: return false;
    }
}

// ---- landing gear ----

void gear_handle(int type, bool by_code, int* handle)
{
    flt_struct& f = flt[0];
    // With fixed gear the handle neither moves nor shows, since the caller's handle state stays at
    // -1.
    if (!veh[0].gear_retract) return;
    const float hx = type == 20 ? 15.0f : 20.0f, hy = type == 20 ? 30.0f : 70.0f;
    bool hit = false;
    if (!by_code && OLD_in_ins_box(-hx, -hy, hx, hy)) {
        mnw.cursor_type = 10;
        hit = pan_acting && mnw.mouse_clicked;
    }
    if (hit || by_code) {
        f.gear_handle = f.gear_handle ? 0 : 1;
        SOUND_play_buffer(GEAR_SND, 1.0f, 1.0f);
    }
    *handle = f.gear_handle ? 0 : -1;
}

// Returns the lamp's picture, or -1 for dark. Handle down with deployment above 0.99 gives 1;
// handle down at 0.5, or handle up with the gear not yet below 0.01, gives 0. Only handle up with
// the gear stowed gets as far as the press test. The range check on part also guards the
// gear_deploy index.
int gear_lamp(int part)
{
    if (part < 67 || part > 72 || tot_volt_avail() <= 0.1f) return -1;
    const float d = veh[0].gear_deploy[part];
    const bool up = d < 0.01f, down = d > 0.99f, handle_down = flt[0].gear_handle != 0;
    if (handle_down && down) return 1;
    if (handle_down || !up) return 0;
    return OLD_but_mouse_region(-6, -6, 6, 6, 1) ? 1 : -1;   // press to test
}

// Draws its own picture, so the caller's handle stays at -1. One engine with its clutch partly
// engaged, from 0.01 to 0.99, is enough to light it.
void clutch_lamp()
{
    const veh_struct& v = veh[0];
    if (!v.has_clutchswitch) return;
    for (int e = 0; e < SET_ENGINES; e++) {
        const float r = set.clutch_rat[e];
        if (v.prop_clutch_EQ[e] && (v.engn_type[e] == 0 || v.engn_type[e] == 1) && r >= 0.01f && r <= 0.99f)
            OLD_plot_INS_handle(1, 3, 0);
    }
}

// ---- selectors ----

enum knob_law { CLAMP, WRAP };

// Both lo and hi are positions the knob can take; the law says whether a step past them stops or
// comes round to the other end.
struct selector_row {
    int type;
    int* field;
    int lo, hi;
    knob_law law;
};

bool plain_selector(int type, bool by_code, int* handle)
{
    const selector_row rows[] = {
        {5, &set.auto_brake_lvl, -1, 4, CLAMP}, {6, &set.feather_mode, 0, 2, CLAMP},
        {24, &nav.HSIsel, 0, 1, WRAP},          {25, &nav.HSIsel, 0, 2, WRAP},
        {26, &nav.RMIsel, 0, 1, WRAP},          {27, &nav.RMIsel, 0, 2, WRAP},
        {28, &nav.map_range_sel, 0, 6, CLAMP},  {37, &nav.mode_fdir, 0, 2, WRAP},
        {403, &nav.mode_fdir, 0, 2, WRAP},      {369, &nav.EFIS_1_sel, 0, 2, WRAP},
        {370, &nav.EFIS_2_sel, 0, 2, WRAP},     {398, &set.fuel_tank_xfr, 0, 3, CLAMP},
        {415, &nav.map_mode_is_HSI, 0, 1, CLAMP}, {416, &set.bleed_air_on, 0, 1, CLAMP},
        {438, &set.fire_mode, 0, 3, CLAMP},
    };
    for (const selector_row& r : rows) {
        if (r.type != type) continue;
        const bool efis = type == 369 || type == 370;
        int step = by_code ? 0 : efis ? knob_step(-8, -13, 16, 11, 4, -1) : knob_step();
        // The pictures of 415 run opposite to its field, value 0 drawing picture 1, so the step is
        // reversed to make the knob turn toward the side clicked.
        if (type == 415) step = -step;
        int& v = *r.field;
        // The law is applied even when step is 0, so an out-of-range value stored elsewhere is
        // brought back by the next acting pass. In a WRAP row of 0 to 2, stepping up from 2 gives
        // 3 and then 0.
        if (pan_acting) {
            v += step;
            v = r.law == WRAP ? r.lo + wrap(v - r.lo, r.hi - r.lo + 1) : intlim(v, r.lo, r.hi);
        }
        // Value 0 becomes -1 and draws nothing; 1 and 2 draw pictures 0 and 1.
        if (efis) *handle = v - 1;
        else if (type == 415) *handle = v == 0 ? 1 : 0;
        else *handle = v;
        return true;
    }
    return false;
}

// Stored as 1, 2, 5 or 10; any other rate steps from the nearest of them.
void fire_rate(bool by_code, int* handle)
{
    static const int rates[4] = {1, 2, 5, 10};
    int k = 0;
    // A rate of 7 is 2 away from 5 and 3 away from 10, so k is 2, and a step up then gives 10.
    for (int i = 1; i < 4; i++)
        if (std::abs(set.fire_rate - rates[i]) < std::abs(set.fire_rate - rates[k])) k = i;
    k = intlim(k + (by_code ? 0 : knob_step()), 0, 3);
    if (pan_acting) set.fire_rate = rates[k];
    *handle = k;
}

void fuel_selector(int type, bool by_code, int* handle)
{
    int& v = set.fuel_tank_sel;
    const int step = by_code ? 0 : knob_step();
    if (pan_acting) {
        // The selectors share one field, so the acting pass of a type with fewer positions pulls a
        // higher value down to its own top: 4 becomes 2 under type 393.
        const int top = type == 393 ? 2 : type == 395 ? 3 : 4;
        int n = intlim(v + step, 0, top);
        // This type has only the two ends: a step either way jumps straight to 0 or 4.
        if (type == 38 && step) n = step < 0 ? 0 : 4;
        // Type 394 turns through 0, 1, 4, 2 in that order. The plain step is taken first and then
        // remapped: up from 1 gives 2, turned into 4; up from 4 is clamped to 4, turned into 2;
        // down from 2 gives 1, turned into 4.
        if (type == 394 && step > 0) n = n == 2 ? 4 : n == 4 ? 2 : n == 3 ? 2 : n;
        else if (type == 394 && step < 0) n = n == 1 ? 4 : n == 3 ? 1 : n;
        v = n;
    }
    *handle = v;
}

void weapons_selector(int type, bool by_code, int* handle)
{
    // per type, the position arming the gun, rockets, missiles and bombs (0 never)
    static const int armed_at[12][4] = {
        {1, 1, 1, 1}, {1, 2, 0, 0}, {1, 0, 2, 0}, {1, 0, 0, 2}, {0, 1, 2, 0}, {0, 1, 0, 2},
        {0, 0, 1, 2}, {1, 2, 3, 0}, {1, 2, 0, 3}, {1, 0, 2, 3}, {0, 1, 2, 3}, {1, 2, 3, 4},
    };
    // The highest position equals the largest entry in the type's row of armed_at. The caller must
    // pass only 422 to 433, because type - 422 indexes that table unchecked.
    const int top = type == 422 ? 1 : type <= 428 ? 2 : type <= 432 ? 3 : 4;
    const int step = by_code ? 0 : knob_step();
    if (pan_acting) {
        sel = intlim(sel + step, 0, top);
        const int* a = armed_at[type - 422];
        // The test for nonzero matters because position 0 arms nothing, yet would equal a table
        // entry of 0. For type 427 at position 2 the row is 0, 1, 0, 2, so only bom_armed is set.
        set.gun_armed = a[0] && sel == a[0];
        set.roc_armed = a[1] && sel == a[1];
        set.mis_armed = a[2] && sel == a[2];
        set.bom_armed = a[3] && sel == a[3];
    }
    *handle = sel;
}

void starter_key(int en, bool by_code)
{
    if (!engine_ok(en) || by_code) return;
    int& pos = flt[0].CONT_ignition[en];
    const int side = OLD_diagonal_side(-12, -12, 12, 12, 0, 0, 4, 5);
    const bool acting = pan_acting != 0;
    // A click steps the key, but not once the press has become a hold, which cranks instead.
    if (acting && mnw.mouse_clicked && side && !mnw.delay_dragging) pos = intlim(pos + side, 0, 3);
    if (held_hit(-12, -12, 12, 12) && mnw.delay_dragging && tot_volt_avail() > 0.1f)
        set.start_time[en] = mnw.totl_time + 2.0f * pan_dt;
    // While the start deadline is ahead, the key is drawn one position further than it is stored,
    // and it falls back when the deadline passes.
    OLD_plot_INS_handle(0, 0, set.start_time[en] > mnw.totl_time ? pos + 1 : pos);
    const int kind = veh[0].engn_type[en];
    if (acting && kind != 0 && kind != 1) {   // off or on only, besides cranking
        // Up from 0 lands on 1 and is pushed on to 3; down from 3 lands on 2 and drops to 0.
        if (pos == 1) pos = 3;
        if (pos == 2) pos = 0;
    }
}

// ---- rheostats ----

struct rheostat_struct {
    float* var;
    float click, rate;   // a click's step; per second once held
    float sign;          // -1: the value turns against the knob
    knob_law law;
    float lo, hi;        // CLAMP's range
};

// Fills k and returns true for a known type; otherwise k is left unset and must not be read.
bool rheostat_of(int type, rheostat_struct* k)
{
    switch (type) {
    case 39: *k = {&ren.pan_brt, 0.05f, 0.3f, 1, CLAMP, 0.1f, 1.0f}; return true;
    // the current panel's HUD knob steps the same value at its own rates
    case 40: *k = {&ren.hud_brt, 0.1f, 0.3f, 1, CLAMP, 0.1f, 1.0f}; return true;
    case 41: *k = {&nav.baro_setting_HG, 0.01f, 0.1f, 1, CLAMP, 0.0f, 35.0f}; return true;
    // The zero limits are unused under WRAP, which goes through knob_wrap360 instead.
    case 42: *k = {&nav.OBS_mag[0], 1, 30, 1, WRAP, 0, 0}; return true;
    case 43: *k = {&nav.OBS_mag[1], 1, 30, 1, WRAP, 0, 0}; return true;
    case 44: *k = {&nav.card_psi_mag[2], 1, 30, -1, WRAP, 0, 0}; return true;
    case 45: *k = {&nav.card_psi_mag[3], 1, 30, -1, WRAP, 0, 0}; return true;
    case 46: {
        // The held rate follows the present value, so the bug moves slowly below 500 and five
        // times faster from there up.
        const float rate = nav.radalt_bug_ft < 500.0f ? 100.0f : 500.0f;
        *k = {&nav.radalt_bug_ft, 10, rate, 1, CLAMP, 0.0f, 2500.0f};
        return true;
    }
    case 375: {
        const int r = nav.HSIsel == 2 ? 4 : nav.HSIsel == 1 ? 1 : 0;   // a source out of range reads NAV 1
        *k = {&nav.OBS_mag[r], 1, 30, 1, WRAP, 0, 0};
        return true;
    }
    default: return false;
    }
}

}  // namespace

int OLD_but_mouse_region(float x1, float y1, float x2, float y2, int constant_drag)
{
    return but_mouse_region(x1, y1, x2, y2, constant_drag);
}

// A manual_type of -1 serves the current slot in a panel pass; any other value is a command call,
// which operates that control without the mouse, draws nothing and leaves ins_type changed. The
// kinds are tried in turn until one claims the type.
void OLD_update_dashbool(int manual_type, int en)
{
    const bool by_code = manual_type != -1;
    if (by_code) ins_type = manual_type;
    const int type = ins_type;
    int handle = -1;   // the state to draw, -1 none

    bool known;
    if (int* field = toggle_field(type, en, &known)) {
        if (by_code || clicked_hit(-12, -12, 12, 12)) *field = *field ? 0 : 1;
        if (*field) handle = 0;
    } else if (known) {
        // a per-engine switch given no engine
    } else if (push_button(type, en, by_code, &handle)) {
    } else if (plain_selector(type, by_code, &handle)) {
    } else if (type == 38 || (type >= 393 && type <= 396)) {
        fuel_selector(type, by_code, &handle);
    } else if (type >= 422 && type <= 433) {
        weapons_selector(type, by_code, &handle);
    } else {
        switch (type) {
        case 14: {
            // A click can start the burn but not stop it: the switch goes to 0 only when no more
            // than 0.01 is left.
            if (by_code || clicked_hit(-12, -12, 12, 12)) set.jato_on = flt[0].jato_left > 0.01f ? 1 : 0;
            if (veh[0].jato_dur - flt[0].jato_left > 0.01f) handle = 0;
            break;
        }
        case 17: case 18: {
            const bool hit = !by_code && clicked_hit(-12, -12, 12, 12);
            if (hit || by_code) (type == 17 ? flt[0].rudd_trim : flt[0].ailn_trim) = 0.0f;
            // the acting pass saw the click; the drawing passes show the cap pressed
            const int slot = intlim(ins_index, 0, SLOTS - 1);
            // A command call skips this, so it cannot alter the pressed state that the slot's last
            // acting pass recorded.
            if (pan_acting && !by_code) reset_pressed[slot] = hit;
            if (reset_pressed[slot]) handle = 0;
            break;
        }
        case 20: case 21: gear_handle(type, by_code, &handle); break;
        case 22: case 23:
            // Here en is the gear part's index, 67 to 72, and not an engine.
            if (!by_code) handle = gear_lamp(en);
            break;
        case 34: case 35: starter_key(en, by_code); break;
        case 439: fire_rate(by_code, &handle); break;
        case 457:
            if (!by_code) clutch_lamp();
            break;
        default: return;   // not one of these controls
        }
    }
    if (by_code || handle < 0) return;
    if (type == 369 || type == 370) OLD_plot_INS_handle(4, -1, handle);
    else OLD_plot_INS_handle(0, 0, handle);
}

// Returns the signed change for this pass: one click's worth on the click, then rate times pan_dt
// while held. At 30 a second and pan_dt 0.02 that is 0.6 a pass. Drawing passes get 0 but still
// set the cursor.
float OLD_knob_step(float cx, float cy, float click, float rate)
{
    const int side = OLD_diagonal_side(cx - 10, cy - 10, cx + 10, cy + 10, cx, cy, 2, 3);
    if (!pan_acting) return 0.0f;
    float step = 0.0f;
    if (mnw.mouse_clicked) step = click;
    else if (mnw.delay_dragging) step = rate * pan_dt;
    return (float)side * step;
}

void OLD_update_rhe()
{
    rheostat_struct k;
    if (!rheostat_of(ins_type, &k)) return;
    const float step = OLD_knob_step(0, 0, k.click, k.rate);
    if (!pan_acting) return;
    float v = *k.var + k.sign * step;
    // A NaN under CLAMP restarts at the low limit, so a lost brightness comes back as 0.1 and does
    // not stay lost.
    if (k.law == WRAP) v = knob_wrap360(v);
    else v = std::isnan(v) ? k.lo : fltlim(v, k.lo, k.hi);
    *k.var = v;
}
