// Stand-ins for the legacy panel loop and its instrument families: the loop walks the
// slots as the real one will; the families report their calls and draw nothing.
#include "panel/legacy/legacy.h"
#include "panel/legacy/legacy_services.h"

#include "panel/gauges/panel_pass.h"
#include "panel/gauges/standin_calls.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

#define SV_STANDIN __attribute__((weak))

// The dials are drawn already; the tapes wait for their family.
SV_STANDIN void OLD_update_airspeed()
{
    PAN_standin("OLD_update_airspeed");
    if (ins_type >= 74 && ins_type <= 86) OLD_update_eng_asi(ins_type, 0, 0, 0, 0);
}
SV_STANDIN void OLD_update_arthoriz() { PAN_standin("OLD_update_arthoriz"); }
SV_STANDIN void OLD_update_altitude() { PAN_standin("OLD_update_altitude"); }
SV_STANDIN void OLD_update_ECAM_display() { PAN_standin("OLD_update_ECAM_display"); }
SV_STANDIN void OLD_update_ECAM_mode() { PAN_standin("OLD_update_ECAM_mode"); }
SV_STANDIN void OLD_update_loc_gls(float psi_mag) { PAN_standin("OLD_update_loc_gls", psi_mag); }

namespace {

constexpr int LEGACY_SLOTS = 200;   // the legacy panel never reaches the upper 100 slots

// Engine counters handed out in slot order, each starting at 0 every pass.
enum { C_FADEC, C_GEN, C_INV, C_PUMP, C_IDLE, C_IGN, C_CLUTCH, C_START,   // switches
       C_THRO, C_PROP, C_MIXT, C_HEAT, C_COWL,                             // levers
       NUM_CTR };

struct loop_struct {
    int ctr[NUM_CTR] = {};
    int lamp = 67;        // gear lamps cycle 67-72
    int next_eng[8];      // get_next_eng's, one per engine quantity
    loop_struct() { for (int& c : next_eng) c = -1; }
};

int take(int* c)
{
    const int n = intlim(veh[0].num_engines, 0, 8);
    const int en = n > 0 ? *c % n : 0;
    *c = n > 0 ? (en + 1) % n : 0;
    return en;
}

bool in(int type, int lo, int hi) { return type >= lo && type <= hi; }

bool dashbool_type(int t)
{
    if (in(t, 1, 35) || t == 37 || t == 38 || t == 369 || t == 370 || in(t, 387, 389) || in(t, 393, 396)) return true;
    if (t == 398 || t == 403 || t == 411 || in(t, 413, 417) || in(t, 422, 433) || t == 436 || t == 438 || t == 439)
        return true;
    return t == 446 || t == 447 || t == 450 || in(t, 455, 457) || t == 459 || in(t, 466, 473);
}

int dashbool_counter(int t)
{
    switch (t) {
    case 9: return C_FADEC;
    case 31: return C_GEN;
    case 32: return C_INV;
    case 33: return C_PUMP;
    case 411: return C_IDLE;
    case 413: return C_CLUTCH;
    case 447: return C_IGN;
    case 34: case 35: return C_START;
    default: return -1;
    }
}

void dispatch(int t, loop_struct& L)
{
    if (dashbool_type(t)) {
        int en = 0;
        if (t == 22 || t == 23) {
            en = L.lamp;
            L.lamp = L.lamp == 72 ? 67 : L.lamp + 1;
        } else if (const int c = dashbool_counter(t); c >= 0) {
            en = take(&L.ctr[c]);
        }
        OLD_update_dashbool(-1, en);
    } else if (in(t, 39, 46) || t == 375) {
        OLD_update_rhe();
    } else if (in(t, 47, 61) || t == 458) {
        static const int family[9] = {C_THRO, C_THRO, C_PROP, C_PROP, C_MIXT, C_MIXT, C_HEAT, C_HEAT, C_COWL};
        const int en = in(t, 47, 55) ? take(&L.ctr[family[t - 47]]) : 0;
        OLD_update_econs(en, t == 55 ? 49 : 76);
    } else if (in(t, 62, 65) || t == 453) {
        OLD_update_flaps();
    } else if (in(t, 66, 73)) {
        OLD_update_trims(-1, mnw.delay_dragging);
    } else if (in(t, 74, 88)) {
        OLD_update_airspeed();
    } else if (in(t, 90, 93) || t == 448 || t == 460) {
        OLD_update_arthoriz();
    } else if (in(t, 94, 100)) {
        OLD_update_altitude();
    } else if (in(t, 106, 108)) {
        OLD_update_compass();
    } else if (in(t, 109, 121) || t == 479) {
        OLD_update_DG_HSI();
    } else if (in(t, 122, 130) || t == 440) {
        OLD_update_VVI();
    } else if (t == 131 || t == 480 || t == 482) {
        OLD_update_VOR_GS(0);
    } else if (t == 132 || t == 481 || t == 483) {
        OLD_update_VOR_GS(1);
    } else if (in(t, 133, 156)) {
        OLD_update_RMI_ADF();
    } else if (in(t, 193, 205)) {
        OLD_update_ECAM_display();
    } else if (in(t, 206, 210)) {
        OLD_update_ECAM_mode();
    } else if (in(t, 294, 321) || in(t, 461, 464)) {
        // one counter per quantity: its four codes lie 7 apart (294, 301, 308, 315 ...)
        const int q = in(t, 461, 464) ? 7 : (t - 294) % 7;
        OLD_update_eng_asi(t, 0, 0, get_next_eng(&L.next_eng[q]), 0);
    } else if (t == 322 || t == 323) {
        OLD_update_eng_asi(t, 0, 0, 0, 0);
    } else if (t == 478) {
        OLD_update_heading_bug();
    }
}

}  // namespace

SV_STANDIN void OLD_ins_loop()
{
    const veh_struct& v = veh[0];
    loop_struct L;
    for (int i = 0; i < LEGACY_SLOTS; i++) {
        const int type = v.ins_type[i];
        if (type == -1) continue;
        ins_index = i;
        ins_type = type;
        ins_size = v.ins_size[i];
        const float x0 = mnw.win_x, y0 = mnw.win_y;
        mnw.win_x += v.ins_x[i];
        mnw.win_y += v.ins_y[i] - mnw.look_up;
        dispatch(type, L);
        mnw.win_x = x0;
        mnw.win_y = y0;
    }
    ins_size = 1.0f;
}
