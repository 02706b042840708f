// The panel pass: the slot walk, the engine numbers it hands out, and the dispatch of
// each type code to its instrument function.
#include "panel/gauges/panel_pass.h"

#include <GL/gl.h>
#include <array>
#include <cstring>

#include "aircraft/acf_parts.h"
#include "aircraft/ins_path.h"
#include "flightmodel/fm_services.h"
#include "panel/gauges/gauge_services.h"
#include "panel/gauges/panel_cache_walk.h"
#include "panel/gauges/hsi.h"
#include "panel/gauges/vor_rmi.h"
#include "panel/glass/ecam.h"
#include "panel/glass/efis_elements.h"
#include "panel/glass/efis_map.h"
#include "panel/glass/glass_hsi.h"
#include "panel/glass/panel_text.h"
#include "panel/legacy/legacy.h"
#include "panel/orbiter/orbiter.h"
#include "panel/radios/audio_panel.h"
#include "panel/radios/fms_unit.h"
#include "panel/radios/gps_select.h"
#include "panel/radios/radio_heads.h"
#include "panel/radios/transponder.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/app_callbacks.h"
#include "shell/in_line.h"
#include "shell/random.h"

// 1 in the acting pass and between passes, 0 only while APPLICATION_update_panel draws, so an
// instrument can tell a step of its state from a mere repaint.
int pan_acting = 1;
// Counts acting passes; a frame that is drawn several times still moves it by one.
unsigned pan_frame = 0;
// The acting pass sets it from mnw.prd_FM and a drawing pass to 0, so whatever is integrated over
// it stands still while the panel is drawn.
float pan_dt;
// Set in the acting pass only in views 1500 and 1520 with no weapon tracked and no window on top.
// A drawing pass sets it to 1, but with the click and the auto-repeat zeroed. It is 0 outside
// both.
int pan_mouse;

namespace {

// ---- what each type code calls ----

enum call_kind : unsigned char {
    // K_UNSET must stay first: it is the zero that make_rows starts from and that rows_are_whole
    // refuses. The ending tells where the engine number comes from: _0 passes engine 0, _SIMPLE a
    // counter that steps by itself, _NEXT goes through get_next_eng.
    K_UNSET, K_NONE, K_HUD, K_TAIL,
    K_DASH_0, K_DASH_SIMPLE, K_DASH_GEAR,
    K_RHE, K_ECONS_SIMPLE, K_ECONS_0, K_FLAPS, K_TRIMS, K_ROCKET,
    K_ENG_ASI_0, K_ENG_ASI_NEXT, K_MINI_NEXT, K_MINI_SIMPLE,
    K_OTTO, K_CLOCK, K_CHRONO, K_TIMER,
    K_GMETER, K_STORM, K_RADALT, K_TOTEN, K_SUCTION, K_STALL, K_BARO_DIG, K_AOA, K_DME_DIG,
    K_FUEL, K_THERMO, K_CABIN, K_WATER, K_ANN_0, K_ANN_SIMPLE,
    K_DRUM_MACH, K_DRUM_HOBBS, K_DRUM_BARO,
    K_HORIZ, K_ALT, K_TURN, K_NEEDLE, K_SLIP, K_COMPASS, K_DG, K_VVI, K_HSI, K_VOR0, K_VOR1, K_RMI,
    K_AUDIO, K_MARKERS, K_RADIO, K_XPNDR, K_GPS, K_FMS,
    K_EFIS_EL, K_EFIS_MAP, K_EFIS_MODE, K_ECAM_DISP, K_ECAM_MODE, K_ORB_PRIM, K_ORB_HORZ, K_ORB_VERT
};

// Both ends count, so {47, 55} covers nine codes and a single code is written twice, as in {9, 9}.
struct span_struct {
    short lo, hi;
    call_kind kind;
};

// The dispatch table, row by row: a code's first and last, and what it calls.
constexpr span_struct spans[] = {
    {0, 0, K_TAIL},
    {1, 8, K_DASH_0}, {10, 21, K_DASH_0}, {24, 30, K_DASH_0}, {37, 38, K_DASH_0}, {140, 140, K_DASH_0},
    {369, 370, K_DASH_0}, {377, 377, K_DASH_0}, {379, 379, K_DASH_0}, {387, 389, K_DASH_0},
    {393, 396, K_DASH_0}, {398, 398, K_DASH_0}, {403, 403, K_DASH_0}, {414, 417, K_DASH_0},
    {422, 433, K_DASH_0}, {436, 436, K_DASH_0}, {438, 439, K_DASH_0}, {446, 446, K_DASH_0},
    {450, 450, K_DASH_0}, {455, 457, K_DASH_0}, {459, 459, K_DASH_0}, {466, 473, K_DASH_0},
    {476, 476, K_DASH_0}, {486, 486, K_DASH_0}, {488, 488, K_DASH_0}, {492, 493, K_DASH_0},
    {533, 533, K_DASH_0},
    {9, 9, K_DASH_SIMPLE}, {31, 36, K_DASH_SIMPLE}, {411, 411, K_DASH_SIMPLE}, {413, 413, K_DASH_SIMPLE},
    {447, 447, K_DASH_SIMPLE},
    {22, 23, K_DASH_GEAR}, {487, 487, K_DASH_GEAR}, {530, 531, K_DASH_GEAR},
    {39, 46, K_RHE}, {248, 250, K_RHE}, {274, 274, K_RHE}, {375, 375, K_RHE}, {478, 478, K_RHE},
    {500, 519, K_RHE},
    {47, 55, K_ECONS_SIMPLE},
    {56, 61, K_ECONS_0}, {458, 458, K_ECONS_0},
    {62, 65, K_FLAPS}, {453, 453, K_FLAPS},
    {66, 73, K_TRIMS},
    {380, 385, K_ROCKET},
    {74, 88, K_ENG_ASI_0}, {440, 440, K_ENG_ASI_0}, {527, 527, K_ENG_ASI_0}, {584, 584, K_ENG_ASI_0},
    {322, 323, K_ENG_ASI_0},
    {196, 205, K_ENG_ASI_NEXT}, {294, 314, K_ENG_ASI_NEXT}, {461, 463, K_ENG_ASI_NEXT},
    {538, 543, K_ENG_ASI_NEXT}, {573, 582, K_ENG_ASI_NEXT},
    {315, 321, K_MINI_NEXT}, {404, 410, K_MINI_NEXT}, {464, 465, K_MINI_NEXT}, {534, 537, K_MINI_NEXT},
    {324, 328, K_MINI_SIMPLE}, {412, 412, K_MINI_SIMPLE}, {585, 585, K_MINI_SIMPLE},
    {242, 247, K_OTTO}, {251, 273, K_OTTO}, {275, 293, K_OTTO}, {399, 402, K_OTTO}, {441, 444, K_OTTO},
    {494, 497, K_OTTO},
    {340, 341, K_CLOCK}, {342, 342, K_CHRONO}, {343, 346, K_TIMER},
    {329, 330, K_GMETER}, {332, 332, K_STORM}, {334, 336, K_RADALT}, {337, 337, K_TOTEN},
    {397, 397, K_TOTEN}, {338, 338, K_SUCTION}, {339, 339, K_STALL}, {141, 141, K_BARO_DIG},
    {89, 89, K_AOA}, {378, 378, K_AOA}, {437, 437, K_AOA}, {546, 549, K_DME_DIG},
    {347, 350, K_FUEL}, {351, 353, K_THERMO}, {418, 421, K_CABIN}, {499, 499, K_CABIN}, {449, 449, K_WATER},
    {138, 138, K_ANN_0}, {355, 359, K_ANN_0}, {367, 368, K_ANN_0}, {376, 376, K_ANN_0},
    {360, 366, K_ANN_SIMPLE}, {386, 386, K_ANN_SIMPLE},
    {134, 135, K_DRUM_MACH}, {354, 354, K_DRUM_HOBBS}, {485, 485, K_DRUM_BARO},
    {90, 93, K_HORIZ}, {448, 448, K_HORIZ}, {460, 460, K_HORIZ}, {477, 477, K_HORIZ}, {520, 524, K_HORIZ},
    {532, 532, K_HORIZ},
    {94, 100, K_ALT}, {137, 137, K_ALT}, {525, 526, K_ALT},
    {101, 101, K_TURN}, {102, 102, K_NEEDLE}, {103, 105, K_SLIP}, {106, 108, K_COMPASS},
    {109, 109, K_DG}, {479, 479, K_DG}, {528, 528, K_DG}, {122, 130, K_VVI}, {529, 529, K_VVI},
    {110, 121, K_HSI}, {583, 583, K_HSI},
    {131, 131, K_VOR0}, {480, 480, K_VOR0}, {482, 482, K_VOR0}, {544, 544, K_VOR0},
    {132, 132, K_VOR1}, {481, 481, K_VOR1}, {483, 483, K_VOR1}, {545, 545, K_VOR1},
    {133, 133, K_RMI}, {136, 136, K_RMI}, {139, 139, K_RMI}, {142, 156, K_RMI}, {550, 552, K_RMI},
    {211, 212, K_AUDIO}, {213, 214, K_MARKERS},
    {215, 231, K_RADIO}, {235, 238, K_RADIO}, {454, 454, K_RADIO}, {474, 474, K_RADIO},
    {239, 241, K_XPNDR}, {475, 475, K_XPNDR}, {232, 234, K_GPS}, {374, 374, K_FMS}, {390, 390, K_FMS},
    {166, 184, K_EFIS_EL}, {191, 191, K_EFIS_EL}, {435, 435, K_EFIS_EL}, {445, 445, K_EFIS_EL},
    {451, 452, K_EFIS_EL}, {484, 484, K_EFIS_EL}, {586, 586, K_EFIS_EL},
    {185, 187, K_EFIS_MAP}, {331, 331, K_EFIS_MAP}, {333, 333, K_EFIS_MAP}, {371, 373, K_EFIS_MAP},
    {192, 192, K_EFIS_MODE}, {193, 195, K_ECAM_DISP}, {206, 210, K_ECAM_MODE},
    {188, 188, K_ORB_PRIM}, {189, 189, K_ORB_HORZ}, {190, 190, K_ORB_VERT},
    {157, 165, K_NONE}, {391, 392, K_NONE}, {434, 434, K_NONE}, {489, 491, K_NONE}, {498, 498, K_NONE},
    {553, 572, K_HUD},
};

// ---- the engine counters ----

// Each counter serves the codes of its list. Simple counters and the gear counter
// count by themselves; the next-engine ones go through get_next_eng.
struct counter_struct {
    // The value a walk begins with. The next-engine counters start at -1 because advance steps
    // before it hands out, so the first gauge gets engine 0; the simple ones hand out first and
    // start at 0.
    int start;
    // Codes in one list share one count. With two engines, a slot of code 34 followed by one of
    // code 35 get engines 0 and 1, whereas codes 47 and 49 each begin at engine 0.
    short codes[8];   // ended by 0 (no counter serves code 0)
};

// Positions in the table below, which has 28 simple rows (0 to 27), then the gear row, then the
// next-engine rows. A simple counter added or taken away moves both numbers.
enum { FIRST_NEXT_COUNTER = 29, GEAR_COUNTER = 28 };
constexpr counter_struct counters[] = {
    {0, {47, 48}}, {0, {49, 50}}, {0, {51, 52}}, {0, {53, 54}}, {0, {55}},        // throttle .. cowl flaps
    {0, {31}}, {0, {32}}, {0, {33}}, {0, {34, 35, 36}}, {0, {447}}, {0, {9}},      // generator .. FADEC
    {0, {411}}, {0, {413}},                                                         // idle, volt display
    {0, {324}}, {0, {325}}, {0, {326}}, {0, {327}}, {0, {328}}, {0, {412}}, {0, {585}},   // engine squares
    {0, {360}}, {0, {361}}, {0, {362}}, {0, {363}}, {0, {364}}, {0, {365}}, {0, {366}}, {0, {386}},   // lamps
    {67, {22, 23, 487, 530, 531}},                                                  // gear lights
    {-1, {196, 294, 301, 308, 573}}, {-1, {315, 404}},                              // propeller speed
    {-1, {197, 461, 462, 463, 574}}, {-1, {464, 465}},                              // engine speed
    {-1, {198, 295, 302, 309, 575}}, {-1, {316, 405}},                              // N1
    {-1, {199, 539, 541, 543, 576}}, {-1, {535, 537}},                              // N2
    {-1, {200, 296, 303, 310, 577}}, {-1, {317, 406}},                              // manifold pressure
    {-1, {201, 297, 304, 311, 578}}, {-1, {318, 407}},                              // EPR
    {-1, {202, 298, 305, 312, 579}}, {-1, {319, 408}},                              // torque
    {-1, {203, 299, 306, 313, 580}}, {-1, {320, 409}},                              // fuel flow
    {-1, {204, 300, 307, 314, 581}}, {-1, {321, 410}},                              // ITT
    {-1, {205, 538, 540, 542, 582}}, {-1, {534, 536}},                              // EGT
};
constexpr int NUM_COUNTERS = sizeof counters / sizeof counters[0];
// Ties the two positions to the start values found there: a row put in before the gear lights
// without raising the numbers stops the build instead of sending gauges to the wrong counter.
static_assert(counters[GEAR_COUNTER].start == 67 && counters[FIRST_NEXT_COUNTER].start == -1 &&
              counters[FIRST_NEXT_COUNTER - 1].start == 67);

// What one type code needs at dispatch: the call, and the index of its counter or -1 for none.
struct row_struct {
    call_kind kind = K_UNSET;
    signed char counter = -1;
};

// Unfolds the spans and the counter lists into one row per code, so that dispatch is a plain
// index. It runs at compile time, where a code beyond INS_TYPES is an error too.
constexpr std::array<row_struct, INS_TYPES> make_rows()
{
    // A code met a second time falls back to K_UNSET, which rows_are_whole then refuses. One met
    // three times would be set again, but the cell count gives that away.
    std::array<row_struct, INS_TYPES> r{};
    for (const span_struct& s : spans)
        for (int c = s.lo; c <= s.hi; c++) r[c].kind = r[c].kind == K_UNSET ? s.kind : K_UNSET;
    for (int k = 0; k < NUM_COUNTERS; k++)
        for (short c : counters[k].codes)
            if (c) r[c].counter = (signed char)k;
    return r;
}

// The compile-time proof that dispatch leans on: no gap or double in the spans, and a counter on
// exactly those codes whose call takes one.
constexpr bool rows_are_whole()
{
    // Every code in exactly one row of the table, as many cells as codes.
    int cells = 0;
    // Counts the cells with overlaps included. If the sum equals INS_TYPES and no code is left
    // unset, each code was covered once.
    for (const span_struct& s : spans) cells += s.hi - s.lo + 1;
    if (cells != INS_TYPES) return false;
    const auto r = make_rows();
    for (const row_struct& w : r) {
        if (w.kind == K_UNSET) return false;
        // The kinds whose case in dispatch dereferences the counter pointer. A new kind that does
        // so belongs in this list, or its missing counter goes unnoticed until the pointer is
        // null.
        const bool counted = w.kind == K_DASH_SIMPLE || w.kind == K_ECONS_SIMPLE || w.kind == K_MINI_SIMPLE ||
                             w.kind == K_ANN_SIMPLE || w.kind == K_DASH_GEAR || w.kind == K_ENG_ASI_NEXT ||
                             w.kind == K_MINI_NEXT;
        // Checked both ways: a counted kind without a counter, and a counter listed for a code
        // that would not use it.
        if (counted != (w.counter >= 0)) return false;
        const bool next = w.kind == K_ENG_ASI_NEXT || w.kind == K_MINI_NEXT;
        // A next-engine kind on a simple counter would start at 0 and skip engine 0 at its first
        // step; a simple kind on a next-engine counter would start at -1.
        if (counted && next != (w.counter >= FIRST_NEXT_COUNTER)) return false;
        if (w.kind == K_DASH_GEAR && w.counter != GEAR_COUNTER) return false;
    }
    return true;
}
static_assert(rows_are_whole(), "each type code calls through exactly one row, with its counter");

constexpr std::array<row_struct, INS_TYPES> rows = make_rows();

// ---- get_next_eng's gauge families ----

enum family { F_NONE, F_PROP, F_MP, F_EPR, F_ANY };

// Decides which engines get_next_eng may hand to a gauge. A code newly given a _NEXT kind needs a
// case here as well: with F_NONE no engine matches and the gauge always shows engine 0.
family family_of(int type)
{
    switch (type) {
    case 196: case 294: case 301: case 308: case 315: case 404: case 573:   // propeller speed
    case 197: case 461: case 462: case 463: case 464: case 465: case 574:   // engine speed
    case 202: case 298: case 305: case 312: case 319: case 408: case 579:   // torque
        return F_PROP;
    case 200: case 296: case 303: case 310: case 317: case 406: case 577: return F_MP;
    case 201: case 297: case 304: case 311: case 318: case 407: case 578: return F_EPR;
    case 198: case 295: case 302: case 309: case 316: case 405: case 575:   // N1
    case 199: case 535: case 537: case 539: case 541: case 543: case 576:   // N2
    case 203: case 299: case 306: case 313: case 320: case 409: case 580:   // fuel flow
    case 204: case 300: case 307: case 314: case 321: case 410: case 581:   // ITT
    case 205: case 534: case 536: case 538: case 540: case 542: case 582:   // EGT
        return F_ANY;
    default: return F_NONE;
    }
}

// Holds the aircraft's count within the engine arrays, so that numbers below it can index them.
int engines() { return intlim(veh[0].num_engines, 0, VEH_ENGINES); }

// Advances a counter and wraps it into the aircraft's engines.
int advance(int& c, int n)
{
    // With four engines -1 becomes 0, and 3 becomes 4 and wraps to 0. n must be above 0, or the
    // second loop would never end; both callers return early without engines.
    c++;
    while (c < 0) c += n;
    while (c > n - 1) c -= n;
    return c;
}

// A simple counter hands out its value, then moves on; without engines it hands out 0.
int simple(int& c)
{
    const int n = engines();
    if (n == 0) return 0;
    // Brings the counter into range before it is used as an engine number. Three slots of code 47
    // on a twin get 0, 1 and 0.
    const int en = intlim(c, 0, n - 1);
    c = en;
    advance(c, n);
    return en;
}

// Hands out 67 to 72 in turn and then 67 again, so a seventh gear light repeats the first. The
// clamp keeps the number in that range whatever the counter held.
int gear(int& c)
{
    const int leg = intlim(c, 67, 72);
    c = leg + 1 > 72 ? 67 : leg + 1;
    return leg;
}

}  // namespace

// Steps the caller's counter to the next engine that suits the gauge in ins_type, which must
// therefore be set before the call. If only engines 0 and 2 of four are propeller engines, a
// propeller-speed counter from -1 gives 0, 2, then 0 again.
int get_next_eng(int* current)
{
    const int n = engines();
    if (n == 0) return 0;
    const family f = family_of(ins_type);
    // A bound, since the aircraft may have no engine of the family. Each try moves the counter,
    // also past engines that do not suit, and the next gauge goes on from there.
    for (int tries = 0; tries < 8; tries++) {
        const int e = advance(*current, n);
        const int t = veh[0].engn_type[e];
        switch (f) {
        case F_PROP: if (en_is_prop(0, e)) return e; break;
        case F_MP: if (t == 0 || t == 1) return e; break;
        case F_EPR: if (t == 4 || t == 5) return e; break;
        case F_ANY: return e;
        case F_NONE: break;
        }
    }
    // No engine suited in eight steps: the gauge still needs a valid index, so it gets engine 0.
    return 0;
}

namespace {

// All that one walk carries from slot to slot. It is a plain value on purpose: walk_slots_kept
// copies it before each slot and can then draw that slot again with the same numbers.
struct pass_struct {
    int ctr[NUM_COUNTERS];
    // Handed to update_fuel by address, so it runs on from one fuel gauge to the next and starts
    // at 0 in each walk.
    int eng_fuel;
};

// The radio heads' receiver and parts, by type code.
void radio_head(int type)
{
    // Only 0 and 1 pass as a receiver here; any other setting is read as 0.
    const int dme01 = nav.DME_01 == 0 || nav.DME_01 == 1 ? nav.DME_01 : 0;
    // Set for the second code of each pair: 215 passes 0 and 216 passes 1 with otherwise equal
    // arguments. Codes 231 and 474 share a case that passes 1 outright, and 454 passes 0.
    const int ff = type == 216 || type == 218 || type == 220 || type == 222 || type == 224 || type == 226 ||
                   type == 228 || type == 230 || type == 231 || type == 474 || type == 236 || type == 238;
    switch (type) {
    case 215: case 216: update_NAV_COM_ADF(0, 1, 0, 0, 0, ff); break;
    case 217: case 218: update_NAV_COM_ADF(1, 1, 0, 0, 0, ff); break;
    case 219: case 220: update_NAV_COM_ADF(0, 0, 1, 0, 0, ff); break;
    case 221: case 222: update_NAV_COM_ADF(1, 0, 1, 0, 0, ff); break;
    case 223: case 224: update_NAV_COM_ADF(0, 1, 1, 0, 0, ff); break;
    case 225: case 226: update_NAV_COM_ADF(1, 1, 1, 0, 0, ff); break;
    case 227: case 228: update_NAV_COM_ADF(2, 0, 0, 1, 0, ff); break;
    case 229: case 230: update_NAV_COM_ADF(3, 0, 0, 1, 0, ff); break;
    case 231: case 474: update_NAV_COM_ADF(0, 1, 1, 1, 0, 1); break;
    case 235: case 236: update_NAV_COM_ADF(5, 0, 0, 0, 1, ff); break;
    case 237: case 238: update_NAV_COM_ADF(dme01, 0, 0, 0, 1, ff); break;
    case 454: update_NAV_COM_ADF(nav.DME_mode == 1 ? 5 : dme01, 0, 0, 0, 1, 0); break;
    default: break;
    }
}

void tail_number()
{
    // One byte longer than the field, because a tail number that fills the field has no ending
    // zero of its own; strnlen stops at the field's end and the zero is added after the copy.
    char text[sizeof veh[0].tailnum + 1];
    const size_t n = strnlen(veh[0].tailnum, sizeof veh[0].tailnum);
    memcpy(text, veh[0].tailnum, n);
    text[n] = 0;
    TEXT_plot_string(-18.0f, -7.0f, text, 0.0f);
}

// Calls the instrument of one slot. The caller sets ins_index, ins_type, ins_size and the window
// position first, since most instruments get no slot argument and get_next_eng reads ins_type.
void dispatch(int type, pass_struct& ps)
{
    if (type < 0 || type >= INS_TYPES) {
        // The load empties a slot of an unknown code: only a fault in the program gets here.
        MACIBM_alert(0, "Bad instrument type!", "", "", ins_row(type), ALERT_FATAL);
        return;
    }
    const row_struct r = rows[type];
    // Null for the kinds without a counter. The cases below that dereference it are just those for
    // which rows_are_whole has proved a counter.
    int* const ctr = r.counter >= 0 ? &ps.ctr[r.counter] : nullptr;
    switch (r.kind) {
    case K_UNSET: case K_NONE: case K_HUD: break;
    case K_TAIL: tail_number(); break;
    case K_DASH_0: update_dashbool(-1, 0); break;
    case K_DASH_SIMPLE: update_dashbool(-1, simple(*ctr)); break;
    case K_DASH_GEAR: update_dashbool(-1, gear(*ctr)); break;
    case K_RHE: update_rhe(0.0f, 0.0f, ins_type); break;
    case K_ECONS_SIMPLE: update_econs(simple(*ctr)); break;
    case K_ECONS_0: update_econs(0); break;
    case K_FLAPS: update_flaps(); break;
    case K_TRIMS: update_trims(-1, mnw.delay_dragging); break;
    case K_ROCKET: update_rocket(0, -1, 2.0f * mnw.prd_FM); break;
    case K_ENG_ASI_0: update_eng_asi(0); break;
    case K_ENG_ASI_NEXT: update_eng_asi(get_next_eng(ctr)); break;
    case K_MINI_NEXT: update_mini_eng(get_next_eng(ctr)); break;
    case K_MINI_SIMPLE: update_mini_eng(simple(*ctr)); break;
    case K_OTTO: update_otto(); break;
    case K_CLOCK: update_clock(); break;
    case K_CHRONO: update_HM_chrono(); break;
    case K_TIMER: update_timer(); break;
    case K_GMETER: update_Gmeter(); break;
    case K_STORM: update_stormscope(); break;
    case K_RADALT: update_radalt(); break;
    case K_TOTEN: update_totenergy(); break;
    case K_SUCTION: update_suction(); break;
    case K_STALL: update_stall(); break;
    case K_BARO_DIG: update_baro_pressdig(); break;
    case K_AOA: update_AOA(); break;
    case K_DME_DIG: update_dme_dig_disp(); break;
    case K_FUEL: update_fuel(&ps.eng_fuel); break;
    case K_THERMO: update_thermo(); break;
    case K_CABIN: update_cabin_press(); break;
    case K_WATER: update_water_quan(); break;
    case K_ANN_0: update_annunciator(0); break;
    case K_ANN_SIMPLE: update_annunciator(simple(*ctr)); break;
    // The drum takes whole units, so Mach 0.82 is passed as 82.
    case K_DRUM_MACH: plot_solid_0_10_vert(0, 0, flt[0].Mach * 100.0f, 3, 0, 1, 0); break;
    case K_DRUM_HOBBS: {
        // The length of the aircraft's path picks the entry of randrat that serves as starting
        // reading, so the drum shows the same offset at every draw rather than a new random one.
        // Running time is added on top: a totl_time of 3600 adds 10.
        const size_t len = strnlen(veh[0].path, sizeof veh[0].path);
        plot_solid_0_10_vert(0, 0, 1000.0f * randrat[len % 10000] + mnw.totl_time / 360.0f, 4, 0, 1, 0);
        break;
    }
    case K_DRUM_BARO:
        // A setting of 29.92 is passed as 2992; with metric_press on, con.hg_tomil is the factor
        // instead.
        plot_solid_0_10_vert(0, 0, nav.baro_setting_HG * (con.metric_press ? con.hg_tomil : 100.0f), 4, 0, 1, 0);
        break;
    case K_HORIZ: update_art_horiz(); break;
    case K_ALT: update_altitude(); break;
    case K_TURN: update_turn(); break;
    case K_NEEDLE: update_needle(); break;
    case K_SLIP: update_slip(); break;
    case K_COMPASS: update_compass(); break;
    case K_DG: update_DG(); break;
    case K_VVI: update_VVI(); break;
    case K_HSI: update_HSI(); break;
    case K_VOR0: update_VOR(0); break;
    case K_VOR1: update_VOR(1); break;
    case K_RMI: update_RMI_ADF(); break;
    case K_AUDIO: update_audiopanel(); break;
    case K_MARKERS: update_markers(); break;
    case K_RADIO: radio_head(type); break;
    case K_XPNDR: update_XPNDR(0); break;
    case K_GPS: update_GPS(0); break;
    case K_FMS: update_FMS(); break;
    case K_EFIS_EL: update_EFIS_element(); break;
    case K_EFIS_MAP: update_EFIS_map(); break;
    case K_EFIS_MODE: update_EFIS_mode(); break;
    case K_ECAM_DISP: update_ECAM_display(); break;
    case K_ECAM_MODE: update_ECAM_mode(); break;
    case K_ORB_PRIM: update_orb_prim(); break;
    case K_ORB_HORZ: update_orb_horz(); break;
    case K_ORB_VERT: update_orb_vert(); break;
    }
}

// One walk of the slots; the acting and drawing passes differ only in the flags set
// around it.
void walk_slots()
{
    // Kept because each slot overwrites the window origin with its own position; without the
    // restore at the end the next walk would start from the last slot's place.
    const float x0 = mnw.win_x, y0 = mnw.win_y;
    pass_struct ps;
    // Counters start afresh in each walk, so a slot gets the same engine in the acting pass and in
    // the drawing pass as long as the slots and engines are unchanged.
    for (int k = 0; k < NUM_COUNTERS; k++) ps.ctr[k] = counters[k].start;
    ps.eng_fuel = 0;
    const veh_struct& v = veh[0];
    if (v.old_cus_layers) {
        // Such aircraft have their own loop and use none of the counters here. PCACHE_begin turns
        // the kept panel down for them, so walk_slots_kept has no such branch.
        OLD_ins_loop();
    } else {
        for (int n = 0; n < VEH_PANEL_SLOTS; n++) {
            const int type = v.ins_type[n];
            // An empty slot is passed over before dispatch and so uses up no engine number.
            if (type == -1) continue;
            ins_index = n;
            ins_type = type;
            ins_size = v.ins_size[n];
            mnw.win_x = x0 + v.ins_x[n];
            // look_up scrolls the panel: it is taken from the height of every slot alike and
            // leaves the sideways place alone.
            mnw.win_y = y0 + v.ins_y[n] - mnw.look_up;
            dispatch(type, ps);
        }
    }
    mnw.win_x = x0;
    mnw.win_y = y0;
    ins_size = 1.0f;
}

// The drawing pass over the kept panel: every slot read through feedback first (the
// engine counters then stand for each slot as in the plain walk), the kept band on the
// screen, the slots that changed drawn again into it, then the slots outside it.
void walk_slots_kept()
{
    const float x0 = mnw.win_x, y0 = mnw.win_y;
    const veh_struct& v = veh[0];
    // Static, as the arrays are large for the stack. An empty slot's signature may be left from an
    // earlier render; PCACHE_plan passes over type -1 and does not read it.
    static pcache_sig_struct sig[VEH_PANEL_SLOTS];
    static pass_struct before[VEH_PANEL_SLOTS];
    static pcache_plan_struct plan;
    pass_struct ps;
    for (int k = 0; k < NUM_COUNTERS; k++) ps.ctr[k] = counters[k].start;
    ps.eng_fuel = 0;
    const auto slot = [&](int n, pass_struct& p) {
        ins_index = n;
        ins_type = v.ins_type[n];
        ins_size = v.ins_size[n];
        mnw.win_x = x0 + v.ins_x[n];
        mnw.win_y = y0 + v.ins_y[n] - mnw.look_up;
        dispatch(ins_type, p);
    };
    // Each drawing of a slot starts from the numbers the walk handed it, and the colour
    // the slot before it left, which some take up.
    static GLfloat colour[VEH_PANEL_SLOTS][4];
    // Draws slot n as it stood in the walk. It works on a copy of the saved numbers, so a slot can
    // be drawn several times in one render without moving any counter.
    const auto again = [&](int n) {
        pass_struct p = before[n];
        glColor4fv(colour[n]);
        slot(n, p);
    };
    for (int n = 0; n < VEH_PANEL_SLOTS; n++) {
        if (v.ins_type[n] == -1) continue;
        // Must come before the slot runs, since dispatch moves the counters. For three slots of
        // code 47 on a twin the saved values are 0, 1 and 0.
        before[n] = ps;
        // Taken before the slot sets colours of its own. The feedback run still leaves its last
        // colour in the GL state, so the next slot here reads what it would have found in a plain
        // walk.
        glGetFloatv(GL_CURRENT_COLOR, colour[n]);
        PCACHE_feedback_begin();
        // The one run that advances ps itself; all later drawings use copies. In feedback mode GL
        // returns the vertices and puts no pixels in the window.
        slot(n, ps);
        PCACHE_feedback_end(&sig[n]);
    }
    // Once per render only: it also replaces the kept signatures and counts busy renders, so a
    // second call would find the changed slots equal and keep their old pixels.
    PCACHE_plan(sig, v.ins_type, VEH_PANEL_SLOTS, &plan);
    // Before any slot is drawn, since the quad is opaque and would cover what is already there.
    PCACHE_draw_band();
    if (plan.whole) {
        PCACHE_redraw_begin(plan, -1);
        // Slot order decides which instrument lies on top where two overlap.
        for (int n = 0; n < VEH_PANEL_SLOTS; n++)
            if (plan.kind[n] == PC_DRAW) again(n);
        PCACHE_rows(PC_ALL_ROWS);
    } else {
        // Each box drawn again from its backdrop up, with every kept slot it meets, in
        // slot order; the slots beyond the box stay as kept.
        for (int n = 0; n < VEH_PANEL_SLOTS; n++) {
            // Only a slot that changed opens a box, and it is passed over if PCACHE_redraw_begin
            // returns false.
            if (plan.kind[n] != PC_DRAW || !PCACHE_redraw_begin(plan, n)) continue;
            // m runs over all slots, not just those after n, so an instrument beneath the changed
            // one is put back first. A slot that meets two boxes is drawn once for each.
            for (int m = 0; m < VEH_PANEL_SLOTS; m++)
                if (PCACHE_touches(plan, n, m)) again(m);
            PCACHE_rows(PC_ALL_ROWS);
        }
    }
    // The copy reads the back buffer, so it has to come before the direct slots below are drawn;
    // otherwise their pixels would be kept in the band and show again after they moved.
    PCACHE_keep_boxes(plan, VEH_PANEL_SLOTS);
    // In slot order, as drawn without the band: the slots it cannot keep whole, the
    // others' parts above (or below) it.
    for (int n = 0; n < VEH_PANEL_SLOTS; n++) {
        if (plan.kind[n] == PC_DIRECT) {
            again(n);
        } else if (plan.out[n]) {
            // The limit is set around this one slot and lifted right after, so that a direct slot
            // later in the order is drawn in full.
            PCACHE_rows(PC_OUTSIDE_ROWS);
            again(n);
            PCACHE_rows(PC_ALL_ROWS);
        }
    }
    mnw.win_x = x0;
    mnw.win_y = y0;
    ins_size = 1.0f;
}

}  // namespace

// The acting pass, where instruments step their state and take the mouse. It uses the plain walk,
// never the feedback one, so a slot runs once here however the panel is drawn later.
void PANEL_update_per_frame()
{
    const int v = ren.view_type_act;
    GLASS_update_per_frame();   // the glass displays' state steps once a frame, before any slot reads it
    pan_acting = 1;
    pan_dt = mnw.prd_FM;
    pan_frame++;
    pan_mouse = (v == 1500 || v == 1520) && ren.wpn_to_track < 0 && mnw.top_win == 0;
    walk_slots();
    VARIO_after_acting_pass();   // tones stop in a frame without a variometer
    pan_mouse = 0;
}

// Draws the panel with time, click and auto-repeat set to zero, then puts all of them back. It may
// run more than once a frame, since the acting pass alone moves pan_frame and sets a time step.
void APPLICATION_update_panel()
{
    // A drawing pass: the click and the auto-repeat belong to the acting pass.
    const int clicked = mnw.mouse_clicked, repeating = mnw.delay_dragging;
    // Saved because the acting pass's step is put back afterwards for code that reads pan_dt
    // between the passes.
    const float dt = pan_dt;
    mnw.mouse_clicked = 0;
    mnw.delay_dragging = 0;
    pan_acting = 0;
    pan_dt = 0.0f;
    pan_mouse = 1;
    // PCACHE_active holds only between PCACHE_begin and PCACHE_end of a render that took the kept
    // panel; the plain walk serves all other renders.
    if (PCACHE_active()) walk_slots_kept();
    else walk_slots();
    pan_acting = 1;
    pan_dt = dt;
    pan_mouse = 0;
    // The click goes back unchanged, so code that runs after the drawing still finds it.
    mnw.mouse_clicked = clicked;
    mnw.delay_dragging = repeating;
}
