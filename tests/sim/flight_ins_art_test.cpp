// The flight instruments' art against their laws, as the simulator draws it: the
// altimeter and vertical-speed needles, rendered alone on a cleared screen, point where
// the dial's law puts the value, within 1.5 degrees; the vertical-speed tape stops the
// value's mark under its index; the globe and the attitude ball show their maps the right
// way round. Types the default panel lacks are put into one of its slots.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/ins_path.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/texture.h"
#include "panel/gauges/dial_laws.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/gl_state.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/unseen.h"
#include "tests/sim/sim_fixture.h"

namespace {

struct shot {
    int w, h;
    std::vector<unsigned char> px;
    const unsigned char* rgb(float x, float y) const
    {
        static const unsigned char none[3] = {0, 0, 0};
        const int i = (int)lroundf(x), j = (int)lroundf(y);
        if (i < 0 || j < 0 || i >= w || j >= h) return none;
        return &px[((size_t)j * w + i) * 3];
    }
    float at(float x, float y) const
    {
        const unsigned char* p = rgb(x, y);
        return (p[0] + p[1] + p[2]) / 3.0f;
    }
};

int kept_types[VEH_PANEL_SLOTS];   // the panel's types as loaded, with those put in by put_type
bool kept = false;                 // cleared by every case's start: a whole run loads afresh

void keep_types()
{
    if (kept) return;
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) kept_types[i] = veh[0].ins_type[i];
    kept = true;
}

void start_sim()
{
    UNSEEN_start(init_sim);
    ren.view_type_act = 1500;
    ren.elum_renders = 1;
    mnw.paused = 1;
    APPLICATION_update();
    kept = false;
}

// Puts `type` into the first slot of type `host`, its layers uploaded as the aircraft
// load does; the layers in `blank` (bit L - 1 for layer L) are left empty, so what they
// would draw does not cover what a test measures.
void put_type(int type, int host, unsigned blank = 0)
{
    keep_types();
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) {
        if (kept_types[i] != host) continue;
        kept_types[i] = type;
        const std::string stem = std::string(ins_path[type]).substr(0, strlen(ins_path[type]) - 4);
        for (int L = 1; L <= 4; L++) {
            // an empty 4 x 4 layer stands in: the globe's second
            const std::string file = blank & (1u << (L - 1)) ? "cockpit:standard six:artificial horizons:world-2.png"
                                                             : stem + "-" + std::to_string(L) + ".png";
            ASSERT_EQ(OGL_texbmp(TEX_UPLOAD, 7942 + 300 * (L - 1) + i, -110, file.c_str()), 1) << file;
        }
        return;
    }
    FAIL() << "the default panel has no type " << host;
}

// The panel's one slot of `type` drawn alone over black.
shot draw_alone(int type, int& slot)
{
    veh_struct& v = veh[0];
    keep_types();
    slot = -1;
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) {
        v.ins_type[i] = kept_types[i] == type ? type : -1;
        if (kept_types[i] == type && slot < 0) slot = i;
    }
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    APPLICATION_update_panel();
    glFinish();
    shot s{mnw.x_res_now, mnw.y_res_now, {}};
    s.px.resize((size_t)s.w * s.h * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.w, s.h, GL_RGB, GL_UNSIGNED_BYTE, s.px.data());
    return s;
}

// Window pixels of the point (x, y) instrument pixels from the slot's centre.
float win_x(int slot, float x) { return (mnw.x_off + veh[0].ins_x[slot] + x * veh[0].ins_size[slot]) * mnw.xy_scale; }
float win_y(int slot, float y) { return (veh[0].ins_y[slot] - mnw.look_up + y * veh[0].ins_size[slot]) * mnw.xy_scale; }

// The brightness-weighted direction, degrees clockwise from up, of what lies on the
// circle of radius r about the pivot `pivot_y` above the slot's centre within 12 degrees
// of `near`.
float needle_deg(const shot& s, int slot, float r, float near, float pivot_y = 0)
{
    const float S = mnw.xy_scale * veh[0].ins_size[slot];
    const float cx = win_x(slot, 0), cy = win_y(slot, pivot_y);
    double sx = 0, sy = 0;
    for (float d = -12; d <= 12; d += 0.1f) {
        const float a = (near + d) * 0.0174533f;
        float b = s.at(cx + r * S * sinf(a), cy + r * S * cosf(a));
        b = b > 60 ? b : 0;
        sx += b * sin(a);
        sy += b * cos(a);
    }
    return (float)(atan2(sx, sy) / 0.0174533);
}

float wrap180(float a) { return a - 360.0f * roundf(a / 360.0f); }

}  // namespace

TEST(FlightInstrumentArt, NeedlesPointWhereTheirLawsPutTheValue)
{
    SimFolder folder;
    start_sim();
    flt_struct& f = flt[0];

    // type, the default panel's type whose slot it takes, needle pivot above the centre,
    // radius inside the 100-ft needle's tip, radius on the 10,000-ft pointer past that tip
    struct { int type, host; float pivot, r0, r2; unsigned blank; } alts[] = {
        {94, 94, 0, 44, 52.5f, 0},
        {137, 94, 13, 35, 40.6f, 5},   // without its drums and masks, which the needles cross
    };
    for (const auto& a : alts) {
        if (a.type != a.host) {
            ASSERT_NO_FATAL_FAILURE(put_type(a.type, a.host, a.blank));
        }
        for (const float feet : {0.0f, 3450.0f, 12345.0f}) {
            f.h_ind_ft = feet;
            int slot;
            const shot s = draw_alone(a.type, slot);
            ASSERT_GE(slot, 0);
            const float want0 = alt_needle_deg(feet, 1000), want2 = alt_needle_deg(feet, 100000);
            EXPECT_NEAR(wrap180(needle_deg(s, slot, a.r0, want0, a.pivot) - want0), 0, 1.5f) << a.type << ", " << feet << " ft, 100-ft needle";
            EXPECT_NEAR(wrap180(needle_deg(s, slot, a.r2, want2, a.pivot) - want2), 0, 1.5f) << a.type << ", " << feet << " ft, 10,000-ft needle";
        }
    }
    const vvi_scale* sc = vvi_scale_of(122);
    ASSERT_NE(sc, nullptr);
    for (const float fpm : {0.0f, 500.0f, -500.0f, 2000.0f, -2000.0f}) {
        f.vvi_ind_fpm = fpm;
        nav.vvi_hold_fpm = 0;
        int slot;
        const shot s = draw_alone(122, slot);
        ASSERT_GE(slot, 0);
        const float want = vvi_law_deg(*sc, fpm) + VVI_ZERO_DEG;
        EXPECT_NEAR(wrap180(needle_deg(s, slot, 40, want) - want), 0, 1.5f) << fpm << " ft/min";
    }
    // the moving tape: every 500 ft/min a long mark, which the index must stand on
    ASSERT_NO_FATAL_FAILURE(put_type(130, 122));
    for (const float fpm : {0.0f, 500.0f, -500.0f, 4000.0f, -4000.0f}) {
        f.vvi_ind_fpm = fpm;
        int slot;
        const shot s = draw_alone(130, slot);
        ASSERT_GE(slot, 0);
        // the brightest row between x0 and x1 within 11 px of the centre: the index right
        // of the marks, the long mark among the marks
        auto brightest = [&](float x0, float x1) {
            float best = -99, most = -1;
            for (float y = -11; y <= 11; y += 0.25f) {
                float b = 0;
                for (float x = x0; x <= x1; x += 0.5f) b += s.at(win_x(slot, x), win_y(slot, y));
                if (b > most) most = b, best = y;
            }
            return most > 0 ? best : -99.0f;
        };
        const float index = brightest(8, 14);
        ASSERT_GT(index, -99) << fpm << " ft/min: no index";
        EXPECT_NEAR(brightest(-10, -8), index, 1.0f) << fpm << " ft/min";
    }
    mnw.paused = 0;
}

namespace {

bool sea(const unsigned char* p) { return p[2] > p[1] + 30 && p[2] > p[0] + 30; }

}  // namespace

TEST(FlightInstrumentArt, TheGlobeAndTheBallShowTheirMapsTheRightWayRound)
{
    SimFolder folder;
    start_sim();
    flt_struct& f = flt[0];

    // the globe over a place, sampled 15 px either side of its aircraft symbol
    ASSERT_NO_FATAL_FAILURE(put_type(477, 520));
    struct { double lat, lon; float dx; bool land; } places[] = {
        {40, -100, -15, true}, {40, -100, 15, true}, {-40, -100, 15, false},   // the United States, the South Pacific
        {50, 20, -15, true},   {50, 20, 15, true},   {50, -20, 15, false},     // Poland's plain, the Atlantic
        {0, -78, -15, false},  {0, -78, 15, true},                               // either side of Ecuador's coast
        {0, 10, -15, false},   {0, 10, 15, true},                                // the Gulf of Guinea, the Congo
    };
    for (const auto& pl : places) {
        f.dob_lat = pl.lat, f.dob_lon = pl.lon;
        f.psi_ind_mag[1] = 0;
        int slot;
        const shot s = draw_alone(477, slot);
        ASSERT_GE(slot, 0);
        const unsigned char* p = s.rgb(win_x(slot, pl.dx), win_y(slot, 0));
        EXPECT_EQ(!sea(p), pl.land) << pl.lat << ", " << pl.lon << " seen " << pl.dx << " px off: " << (int)p[0] << " "
                                    << (int)p[1] << " " << (int)p[2];
    }

    // the ball: its horizon line (the brightest row) in the column at x, clear of the symbol
    ASSERT_NO_FATAL_FAILURE(put_type(532, 109));
    const float P = 63 * 0.0174533f / 0.6f;   // px a degree at the centre: cy / (6 radii x 0.1)
    struct { float phi, the, x, want; } attitudes[] = {
        {0, 0, -4.5f, 0}, {0, 10, -4.5f, -10 * P}, {0, -10, -4.5f, 10 * P},
        {30, 0, -20, -20 * 0.57735f}, {-30, 0, -20, 20 * 0.57735f},   // banked right, the left side sinks
    };
    // level, the horizon crosses the centre; the rest are measured from where it crossed
    float level = 0;
    for (const auto& at : attitudes) {
        f.phi = f.phi_ind[1] = at.phi;
        f.the = f.the_ind[1] = at.the;
        f.psi = 0;
        int slot;
        const shot s = draw_alone(532, slot);
        ASSERT_GE(slot, 0);
        float best = -99, most = -1;
        for (float y = -30; y <= 30; y += 0.25f) {
            const float b = s.at(win_x(slot, at.x), win_y(slot, y));
            if (b > most) most = b, best = y;
        }
        if (&at == &attitudes[0]) {
            level = best;
            EXPECT_NEAR(level, 0, 1.5f) << "level, the horizon crosses the centre";
            // what is drawn after the sphere shows: the yellow wing of the aircraft symbol
            // (the sphere once left the quads' winding turned, culling every later frame)
            const unsigned char* w = s.rgb(win_x(slot, -15), win_y(slot, 0));
            EXPECT_TRUE(w[0] > 150 && w[2] + 80 < w[0]) << (int)w[0] << " " << (int)w[1] << " " << (int)w[2];
        }
        EXPECT_NEAR(best, at.want + level, 1.5f) << "bank " << at.phi << ", pitch " << at.the;
        // sky above the line, ground below
        EXPECT_TRUE(sea(s.rgb(win_x(slot, at.x), win_y(slot, best + 6)))) << "bank " << at.phi << ", pitch " << at.the;
        EXPECT_FALSE(sea(s.rgb(win_x(slot, at.x), win_y(slot, best - 6)))) << "bank " << at.phi << ", pitch " << at.the;
    }
    mnw.paused = 0;
}

