// The legacy engine gauges' and round airspeed dials' scales: one gauge's needle scale
// from the aircraft, the value-to-angle law, and the graduated scale laid out without GL
// (ticks, labels, arcs), so the panel and the art generator that prints a face place
// every mark alike. Angles are degrees clockwise from up on round gauges and window
// pixels up from the centre on tapes; positions are window pixels, y upward.
#pragma once
#include <vector>

// Sheet cells the scale and its gauge cut from the linear sheet (472, lit 473) and the
// nearest one (470, lit 471), in sheet pixels.
constexpr float OLD_TICK_T1 = 98, OLD_TICK_T2 = 108;
constexpr float OLD_TICK_NUM_S1 = 330, OLD_TICK_NUM_S2 = 333;   // a labelled tick
constexpr float OLD_TICK_S1 = 338, OLD_TICK_S2 = 341;           // the others
constexpr float OLD_LEGEND_S1 = 26, OLD_LEGEND_S2 = 46;         // the airspeed legend,
constexpr float OLD_LEGEND_KTS_T = 118, OLD_LEGEND_MPH_T = 126; // +-4 about its row
constexpr float OLD_BAR_S = 85, OLD_BAR_T = 103;                // the tape bar's flat colour

enum { OLD_SCALE_TICKS_MAX = 2000, OLD_ARC_POINTS_MAX = 100, OLD_ARCS_MAX = 8 };

struct old_gauge_struct {
    int type = 0, en = 0;
    int is_asi = 0, is_vvi = 0, is_tac = 0, is_mach = 0, is_round = 0, is_ecam = 0, draw_scale = 0;
    int has_scale = 0;   // the kind has a scale: drawn, or printed in the forward panel picture
    int color = 0, font = 117, cus_sel = -1;
    int use = 0, non_lin = 0, mirror = 0;      // the calibration entry's flags (0 without one)
    float cus_lo = 0, cus_hi = 0, cus_doub = 0;   // its knee law's ends and knee
    float lo_val = 0, hi_val = 0, lo_ang = 0, hi_ang = 0;
    float k = 1;                                // airspeed unit: 1 knots, else statute mph
    float size = 1;                             // ins_size
    float xc = 0, yc = 0;                       // the centre
    float value = 0;                            // the value shown
    int dig = 0, dec = 0;
    float dig_mult = 1;
    float vspeed[7] = {};                       // Vmca, Vso, Vs, Vyse, Vfe, Vno, Vne (knots)
    float green_lo = 0, green_hi = 0, red = 0;  // tachometer marks, rpm
};

bool OLD_gauge_setup(int type, float dx, float dy, int en, int ec_type, old_gauge_struct* g);
// the gauge of kind `type` showing engine en (0-7) at (dx, dy) units from the drawing
// origin, from the user's aircraft, its flight, the constants, ins_size and the origin;
// false for a kind outside the family (g then undefined). ec_type 0 on the panel, 1 an
// ECAM gauge with scale, 2 without.

float OLD_gauge_ang(const old_gauge_struct& g, float x, int mirrored);
// the angle of value x: the knee law of a calibration entry with its flag set, else
// straight and held between the end angles; a non-finite x reads the low end. mirrored:
// a round gauge of an odd engine with its entry's mirror flag turns as 360 - a.

struct old_drum_struct {
    float x, y;   // the odometer's leftmost drum and centre line, units from the slot origin
    int dig;
};
bool OLD_gauge_drum(const old_gauge_struct& g, float dx, float dy, old_drum_struct* d);
// where the drum readout of the gauge set up at (dx, dy) stands: the airspeed dials'
// three, a round dial's with drum and a tape's below its bar (none in the ECAM); false
// for a gauge without one

struct old_tick_struct {
    float x[4], y[4];   // P1-P4: sheet column s1 at P1, P2; s2 at P3, P4; t1 at P1, P4
    int labelled;
};
struct old_glyph_struct {
    float x, y;   // lower-left corner
    char c;
};
struct old_arc_struct {
    int color;
    int n;                                   // inner and outer points, in strip order
    float x[2 * OLD_ARC_POINTS_MAX], y[2 * OLD_ARC_POINTS_MAX];
};
struct old_label_at_struct {
    float val, x, y;   // a tick's value and its label's anchor
};
struct old_scale_struct {
    float step = 0, modnum = 0, units = 0;
    std::vector<old_tick_struct> ticks;
    std::vector<old_label_at_struct> anchors;   // one per tick
    std::vector<old_glyph_struct> glyphs;
    int labels = 0;
    int num_arcs = 0;
    old_arc_struct arcs[OLD_ARCS_MAX];
};

void OLD_scale_layout(old_gauge_struct& g, old_scale_struct* s);
// the gauge's scale: its intervals, V-speed arcs and lines (airspeed dials), green arc and
// red line (round tachometers), ticks and labels. Rounds g.lo_val to the interval table's
// label interval, as the needles then read it. On a face too small for its labels they go to fewer
// digits (where the kind's numbers have a divisor) or a coarser interval, and a round
// face's labels are moved onto it, so no two labels touch and none leaves its face.
// Keeps s's storage: no allocation once it has grown.

void OLD_scale_emit(const old_gauge_struct& g, const old_scale_struct& s);
// draws it: the arcs as untextured strips, then all ticks and labels in one batch on the
// linear sheet
