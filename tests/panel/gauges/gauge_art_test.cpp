// The clock's, the radio altimeter's, the cabin gauges' and the speed tapes' art against
// their laws, drawn under Xvfb: the shipped layer textures turned by the instruments
// themselves, the hands read back from the screen and compared with the marks printed
// on the shipped faces.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/ins_path.h"
#include "graphics2d/texture.h"
#include "panel/gauges/clocks.h"
#include "panel/gauges/dial_laws.h"
#include "panel/gauges/eng_gauges.h"
#include "panel/gauges/flight_gauges.h"
#include "panel/gauges/fuel_cabin_gauges.h"
#include "panel/gauges/ins_specs.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/panel/gauges/panel_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int SLOT = 4;
constexpr int X0 = 300, Y0 = 300;   // the slot's centre on the screen

// A grey-level picture, y up, centre at (w/2, h/2).
struct picture {
    int w = 0, h = 0;
    std::vector<double> v;   // brightness x alpha, 0..1
    double at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : v[(size_t)y * w + x]; }
};

std::string path_of(const char* colon)
{
    std::string p = colon;
    for (char& c : p)
        if (c == ':') c = '/';
    return (fs::path(SV_APP_DIR) / "Resources" / "bitmaps" / p).string();
}

picture face_of(int type)
{
    picture im;
    png_image pi{};
    pi.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&pi, path_of(ins_path[type]).c_str())) return im;
    pi.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> px(PNG_IMAGE_SIZE(pi));
    if (!png_image_finish_read(&pi, nullptr, px.data(), 0, nullptr)) return im;
    im.w = (int)pi.width, im.h = (int)pi.height;
    im.v.resize((size_t)im.w * im.h);
    for (int y = 0; y < im.h; y++)
        for (int x = 0; x < im.w; x++) {
            const unsigned char* p = &px[((size_t)(im.h - 1 - y) * im.w + x) * 4];
            im.v[(size_t)y * im.w + x] = (p[0] + p[1] + p[2]) / 765.0 * p[3] / 255.0;
        }
    return im;
}

picture screen(int half)
{
    picture im;
    im.w = im.h = 2 * half;
    std::vector<unsigned char> px((size_t)im.w * im.h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(X0 - half, Y0 - half, im.w, im.h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    im.v.resize((size_t)im.w * im.h);
    for (size_t k = 0; k < im.v.size(); k++) im.v[k] = (px[4 * k] + px[4 * k + 1] + px[4 * k + 2]) / 765.0;
    return im;
}

// The angle of the ink's centroid in the sector a +- span between radii r0 and r1; an
// empty sector fails the test (an empty screen would read 0 degrees).
double ink_angle(const picture& im, double a, double span, double r0, double r1)
{
    double sum = 0;
    const double cx = im.w / 2.0, cy = im.h / 2.0;
    double sx = 0, sy = 0;
    for (int y = 0; y < im.h; y++)
        for (int x = 0; x < im.w; x++) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, r = std::hypot(dx, dy);
            if (r < r0 || r > r1) continue;
            if (std::fabs(std::remainder(atan2(dx, dy) * 180 / M_PI - a, 360.0)) > span) continue;
            const double v = im.at(x, y);
            sx += v * dx, sy += v * dy, sum += v;
        }
    EXPECT_GT(sum, 3.0) << "no ink about " << a << " degrees between radii " << r0 << " and " << r1;
    return atan2(sx, sy) * 180 / M_PI;
}

double diff(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

class GaugeArt : public Panel {
protected:
    void load(int type)
    {
        ins_index = SLOT;
        ins_type = type;
        ins_size = 1.0f;
        mnw.win_x = X0;
        mnw.win_y = Y0;
        const std::string stem = ins_path[type];
        for (int L = 1; L <= 4; L++) {
            // as the aircraft load names them: below the program's bitmap folder
            const std::string layer = bmp_path + stem.substr(0, stem.size() - 4) + "-" + std::to_string(L) + ".png";
            ASSERT_EQ(OGL_texbmp(-100, PAN_layer_tex(L, SLOT), -110, layer.c_str()), 1) << layer;
        }
    }
    // one drawing pass of the instrument on black, read back
    static picture drawn(void (*fn)())
    {
        clear_black();
        PAN_drawing_mode();
        o_tex[0] = -1;
        fn();
        pan_acting = 1;
        pan_mouse = 0;
        return screen(64);
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0;
        Panel::TearDown();
    }
};

TEST_F(GaugeArt, ClockHandsStandOverTheirPrintedHoursAndMinutes)
{
    ASSERT_NO_FATAL_FAILURE(load(340));
    const picture face = face_of(340);
    ASSERT_EQ(face.w, 128);
    const struct {
        int h, m;
    } times[] = {{3, 0}, {7, 45}, {13, 30}};
    for (const auto& t : times) {
        mnw.locl_time = (float)(t.h * 3600 + t.m * 60);
        const picture s = drawn(update_clock);
        const double hour = clock_hour_deg(t.h + t.m / 60.0f), minute = clock_minute_deg((float)t.m);
        // the hour hand alone in its sector below the minute hand's reach; the printed
        // hour marks are the long ones, alone in the ring inside the short ones
        const double hand_h = ink_angle(s, hour, 12, 20, 29);
        const double hand_m = ink_angle(s, minute, 12, 36, 45);
        const double mark_m = ink_angle(face, minute, 2, 47, 50);
        EXPECT_LT(diff(hand_m, mark_m), 1.5) << t.h << ":" << t.m << " minute hand " << hand_m << ", mark " << mark_m;
        if (t.m == 0 || t.m == 30) {
            // at the hour and half hour the hour hand stands on, or halfway between, its marks
            const double h12 = std::fmod(t.h, 12.0);
            const double m0 = ink_angle(face, h12 * 30, 2, 47, 50), m1 = ink_angle(face, h12 * 30 + 30, 2, 47, 50);
            const double want = t.m == 0 ? m0 : m0 + std::remainder(m1 - m0, 360.0) / 2;
            EXPECT_LT(diff(hand_h, want), 1.5) << t.h << ":" << t.m << " hour hand " << hand_h << ", marks " << want;
        } else {
            EXPECT_LT(diff(hand_h, hour), 1.5) << t.h << ":" << t.m << " hour hand";
        }
    }
}

TEST_F(GaugeArt, RoundNeedlesStandOverTheirPrintedMarks)
{
    // type, face size, drawing routine, the state it reads, two values, the law, the
    // needle's ring, a ring that holds only the long marks, the marks' tolerance
    struct row {
        int type, size;
        void (*fn)();
        float* state;
        float scale;   // state per unit of value
        float v[2];
        float (*law)(float);
        double n0, n1, m0, m1, span, tol;
    };
    const row rows[] = {
        {334, 128, update_radalt, &flt[0].y_agl_mtr, 1.0f / con.mtrstoft, {500, 2000}, radalt_deg, 25, 42, 45.5, 49.5, 2, 1.0},
        {421, 64, update_cabin_press, &set.cabin_vvi_act_fpm, 1, {4000, -1000}, cabin_roc_deg, 12, 19, 19.5, 21.5, 4, 1.0},
        {499, 64, update_cabin_press, &set.cabin_alt_act_ft, 1, {10000, 20000}, cabin_alt_deg, 12, 19, 19.5, 21.5, 4, 1.0},
    };
    set.avionics = set.battery = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    flt[0].fail_stat[44] = 0;
    nav.radalt_bug_ft = 0;
    set.cabin_alt_set_ft = 0;   // the setting's bug straight up, clear of the needle
    for (const row& r : rows) {
        ASSERT_NO_FATAL_FAILURE(load(r.type));
        const picture face = face_of(r.type);
        ASSERT_EQ(face.w, r.size) << r.type;
        for (float v : r.v) {
            *r.state = v * r.scale;
            const picture s = drawn(r.fn);
            const double want = r.law(v);
            const double needle = ink_angle(s, want, 12, r.n0, r.n1);
            const double mark = ink_angle(face, want, r.span, r.m0, r.m1);
            EXPECT_LT(diff(mark, want), r.tol) << r.type << " at " << v << ": printed at " << mark;
            EXPECT_LT(diff(needle, mark), 1.5) << r.type << " at " << v << ": needle " << needle << ", mark " << mark;
        }
    }
}

// The square gauges' needles swing behind a cover, clipped to the cover's box about the
// slot: drawn at a slot well inside the window, away from its corner, each needle shows
// and moves with its value.
TEST_F(GaugeArt, CoveredNeedlesShowAndMoveAtTheirSlot)
{
    struct row {
        int type;
        void (*fn)();
        void (*set)(float);
    };
    const row rows[] = {
        {326, [] { update_mini_eng(0); }, [](float v) { flt[0].ENGN_oil_press[0] = v; }},
        {349, [] { int fen = 0; update_fuel(&fen); }, [](float v) { flt[0].m_fuel[0] = flt[0].m_fuel[1] = 50.0f * v; }},
    };
    set.avionics = set.battery = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    flt[0].fail_stat[44] = 0;
    veh_struct& v = veh[0];
    v.num_engines = 1;
    v.num_tanks = 2;
    v.m_fuel_tot = 100.0f;
    v.tank_rat[0] = v.tank_rat[1] = 0.5f;
    for (const row& r : rows) {
        ASSERT_NO_FATAL_FAILURE(load(r.type));
        r.set(0.1f);
        const picture lo = drawn(r.fn);
        r.set(0.9f);
        const picture hi = drawn(r.fn);
        int moved = 0;
        for (size_t k = 0; k < lo.v.size(); k++) moved += std::fabs(lo.v[k] - hi.v[k]) > 0.25;
        EXPECT_GT(moved, 20) << r.type << ": the needle moves in its window";
    }
}

// The one data line of a shipped tape file (after its three header lines).
std::vector<float> tape_row(const char* sub_path)
{
    std::vector<float> r;
    FILE* f = fopen(path_of(sub_path).c_str(), "r");
    if (!f) return r;
    char l[256];
    for (int n = 0; n < 4 && fgets(l, sizeof l, f); n++) {
        float a[4];
        if (n == 3 && sscanf(l, "%f %f %f %f", &a[0], &a[1], &a[2], &a[3]) == 4) r.assign(a, a + 4);
    }
    fclose(f);
    return r;
}

TEST_F(GaugeArt, TheSpeedTapesShowTheirValueAtTheWindowsMiddle)
{
    // type, tape row, spec file, values at long marks; the airspeed in knots
    struct { int type, row; const char* spec; std::vector<float> values; } tapes[] = {
        {87, 1, "cockpit:standard six:airspeed:ASI_linear.txt", {40, 100, 160}},
        {88, 3, "cockpit:standard six:airspeed:Mach_linear.txt", {0.5f, 0.8f}},
    };
    veh[0].asi_is_kts = 1;
    float saved[4][21][2];
    memcpy(saved[0], t_bot_tape, sizeof t_bot_tape), memcpy(saved[1], t_top_tape, sizeof t_top_tape);
    memcpy(saved[2], v_bot_tape, sizeof v_bot_tape), memcpy(saved[3], v_top_tape, sizeof v_top_tape);
    for (const auto& c : tapes) {
        ASSERT_NO_FATAL_FAILURE(load(c.type));
        const std::vector<float> r = tape_row(c.spec);
        ASSERT_EQ(r.size(), 4u) << c.spec;
        t_bot_tape[c.row][0] = r[0], t_top_tape[c.row][0] = r[1], v_bot_tape[c.row][0] = r[2], v_top_tape[c.row][0] = r[3];
        for (const float v : c.values) {
            flt[0].v_ind_kts = v;
            flt[0].Mach = v;
            drawn([] { update_eng_asi(0); });
            // the white long mark's rows, 6 to 8 pixels in from the strip's left edge (16
            // left of the centre), stand on the window's middle row
            unsigned char px[3 * 18 * 4];
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(X0 - 10, Y0 - 9, 3, 18, GL_RGBA, GL_UNSIGNED_BYTE, px);
            double sum = 0, at = 0;
            for (int y = 0; y < 18; y++)
                for (int x = 0; x < 3; x++) {
                    const unsigned char* q = &px[(y * 3 + x) * 4];
                    const double white = std::max(0.0, std::min({q[0], q[1], q[2]}) / 255.0 - 0.3);
                    sum += white, at += white * (y + 0.5 - 9);
                }
            ASSERT_GT(sum, 0.5) << c.type << " at " << v << ": no mark in the window";
            EXPECT_NEAR(at / sum, 0.0, 0.75) << c.type << " at " << v;
        }
    }
    memcpy(t_bot_tape, saved[0], sizeof t_bot_tape), memcpy(t_top_tape, saved[1], sizeof t_top_tape);
    memcpy(v_bot_tape, saved[2], sizeof v_bot_tape), memcpy(v_top_tape, saved[3], sizeof v_top_tape);
}

}  // namespace
