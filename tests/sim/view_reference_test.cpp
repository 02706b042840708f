// Whole frames of the running program in six views against pictures kept in
// tests/sim/view_references/: the default flight at KSBD forward with the panel, chase,
// view 1525, under an overcast with rain, at night, and on Mars. The views are flown in
// turn from one start on a stepped clock (a fixed frame period from a fixed moment, the
// default flight's fixed time, weather and seeds), so the same build draws the same moments every run. A change to
// how the frame is drawn must leave these pictures as they were: a pixel may differ by a
// little, and only a few may differ more, but for the boxes a view declares free. Noon
// under each cloud type is checked against the clear noon of the same start, and the
// landing light at night against the same frame with its switch off; the night of a
// second start in the process against the first's.
//
// After a change that is meant to alter a picture, record the references again from the
// running program: AERODECK_RECORD_VIEWS=1 writes every view's picture over its file in
// the source tree (the case then passes and says so). AERODECK_PICTURES=<folder> keeps
// each picture taken and, when it fails, a map of where it differs.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <png.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/in_line.h"
#include "shell/platform/platform.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/shell/stepped_clock.h"
#include "tests/sim/frame_pictures.h"
#include "tests/sim/sim_fixture.h"

namespace {

struct box_struct { int x1, y1, x2, y2; };   // window pixels, y up, edges in

struct view_case {
    const char* name;
    int view;
    void (*setup)();           // after the start, before the view's frames
    std::vector<box_struct> free_boxes;   // where a change of the drawing may alter the picture
    double off_share = 0.002;             // of the pixels outside them, how many may differ by more than a little
};

float clear_base, clear_tops;   // the default flight's first layer
int clear_type;

void night()   // after the overcast: the default weather again
{
    atm.cld_type[0] = clear_type;
    atm.base_h_MSL[0] = clear_base;
    atm.tops_h_MSL[0] = clear_tops;
    atm.rain_set = 0.0f;
    mnw.use_sys_time = 0;
    mnw.locl_time = 22.0f * 3600.0f;
    mnw.zulu_time = fltwrap(mnw.locl_time + 28800.0f, 0.0f, 86400.0f);
}

void overcast_rain()
{
    clear_type = atm.cld_type[0];
    clear_base = atm.base_h_MSL[0];
    clear_tops = atm.tops_h_MSL[0];
    atm.cld_type[0] = 5;
    atm.base_h_MSL[0] = 1200.0f;
    atm.tops_h_MSL[0] = 2500.0f;
    atm.rain_set = 1.0f;
}

// Paused there: the Martian start's first seconds roll differently from run to run.
void mars()
{
    APPLICATION_handlemenu(617);
    mnw.paused = 1;
}

const view_case cases[] = {
    {"forward_panel", 1500, nullptr, {}},
    {"chase", 1518, nullptr, {}},
    {"view_1525", 1525, nullptr, {}},
    {"overcast_rain", 1500, overcast_rain, {}},
    {"night", 1500, night, {}},
    // The exhaust's cloud toward the low sun is shaped by the drawing's generator: a change
    // to anything drawn with it before moves the cloud's edge, most inside the box, a
    // little beside it.
    {"mars", 1500, mars, {{400, 420, 1023, 767}}, 0.004},
};

// Per channel, a pixel may differ by this much (rounding of a filtered texel, a blend in
// another order); at most the view's share of the frame's pixels may differ by more.
constexpr int CHANNEL_SLACK = 12;

constexpr double VIEW_START = 10.0;   // s: the program's clock at its start

using picture_struct = frame_picture_struct;

std::string reference_path(const char* name)
{
    return std::string(SV_SOURCE_DIR) + "/tests/sim/view_references/" + name + ".png";
}

bool read_png(const std::string& path, picture_struct* p)
{
    png_image im{};
    im.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&im, path.c_str())) return false;
    im.format = PNG_FORMAT_RGB;
    p->w = (int)im.width;
    p->h = (int)im.height;
    p->px.resize(PNG_IMAGE_SIZE(im));
    // a negative row stride: the file's top row lands last, as glReadPixels has it
    return png_image_finish_read(&im, nullptr, p->px.data(), -(png_int_32)PNG_IMAGE_ROW_STRIDE(im), nullptr) != 0;
}

bool in_free_box(const view_case& c, int x, int y)
{
    for (const box_struct& b : c.free_boxes)
        if (x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2) return true;
    return false;
}

// The default flight started on a stepped clock.
void start(SteppedClock& clock)
{
    init_sim();
    for (int k = 0; k < 3000 && !(mnw.top_win == 0 && !mnw.paused); k++) {
        MACIBM_event_proc();
        clock.tick();
    }
    ASSERT_EQ(mnw.top_win, 0);
    ASSERT_EQ(mnw.x_res_now, 1024);
    ASSERT_EQ(mnw.y_res_now, 768);
}

// The case's view flown on from where the last one left the flight: seconds for the
// camera, the sky and the light to settle on the new view, time or weather. The last
// frame's picture.
picture_struct fly(const view_case& c, SteppedClock& clock)
{
    if (c.setup) c.setup();
    APPLICATION_handlemenu(c.view);
    for (int k = 0; k < (c.setup ? 150 : 60); k++) {
        MACIBM_event_proc();
        clock.tick();
    }
    EXPECT_EQ(ren.view_type_act, c.view) << c.name;
    return FP_read_back();
}

void expect_alike(const view_case& c, const picture_struct& now, const picture_struct& ref);

// The picture against the view's reference, or recorded as it.
void compare(const view_case& c, const picture_struct& now)
{
    PICT_save((std::string("view_") + c.name).c_str(), now.w, now.h, now.px);
    const std::string ref_path = reference_path(c.name);
    if (getenv("AERODECK_RECORD_VIEWS")) {
        ASSERT_TRUE(PNG_write_file(ref_path, now.w, now.h, false, false, [&](int row, unsigned char* b) {
            const unsigned char* src = &now.px[(size_t)(now.h - 1 - row) * now.w * 3];
            std::copy(src, src + (size_t)now.w * 3, b);
        })) << ref_path;
        printf("recorded %s\n", ref_path.c_str());
        return;
    }
    picture_struct ref;
    ASSERT_TRUE(read_png(ref_path, &ref)) << "no reference picture " << ref_path;
    expect_alike(c, now, ref);
}

// The picture against another of the same view: within the slack but for the view's share.
void expect_alike(const view_case& c, const picture_struct& now, const picture_struct& ref)
{
    ASSERT_EQ(ref.w, now.w);
    ASSERT_EQ(ref.h, now.h);
    size_t off = 0, total = 0;
    int worst = 0;
    picture_struct diff = now;
    for (int y = 0; y < now.h; y++)
        for (int x = 0; x < now.w; x++) {
            const size_t i = ((size_t)y * now.w + x) * 3;
            const bool free = in_free_box(c, x, y);
            const int d = FP_nearest_difference(now, ref, x, y);
            if (!free) total++;
            if (!free && d > CHANNEL_SLACK) {
                off++;
                worst = std::max(worst, d);
            }
            for (int k = 0; k < 3; k++) diff.px[i + k] = (unsigned char)(d > CHANNEL_SLACK ? 255 * (k == 0) : now.px[i + k] / 4);
        }
    printf("%s: %zu pixels differ by more than %d (the most %d)\n", c.name, off, CHANNEL_SLACK, worst);
    if ((double)off > c.off_share * (double)total)
        PICT_save((std::string("view_") + c.name + "_differs").c_str(), now.w, now.h, diff.px);
    EXPECT_LE((double)off, c.off_share * (double)total)
        << c.name << ": " << off << " of " << total << " pixels differ by more than " << CHANNEL_SLACK
        << " (the most " << worst << ")";
}

}  // namespace

// One start flies every view in turn: the program starts once a process, as its user's.
TEST(ViewReference, EveryViewLooksAsItsReference)
{
    SimFolder folder;
    // From a fixed moment: the frame's pulses (the fires' smoke among them) fall on the
    // same frames every run, and with them every puff the drawing's generator shapes.
    ASSERT_LT(PLAT_seconds(), VIEW_START);
    SteppedClock clock(1.0 / 30.0, VIEW_START);
    start(clock);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    for (const view_case& c : cases) compare(c, fly(c, clock));
}

// Noon under an overcast turned to night in the running program: the street lights, lit
// windows and the panel's flood lights came on and the outside went dark. At noon under
// each cloud type the lights stay off and the outside stays day, an overcast's dimmer
// than a clear sky's.
TEST(ViewReference, NoonUnderEveryCloudTypeIsDaylight)
{
    SimFolder folder;
    SteppedClock clock(1.0 / 30.0);
    start(clock);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    mnw.use_sys_time = 0;
    mnw.locl_time = 12.0f * 3600.0f;
    mnw.zulu_time = fltwrap(mnw.locl_time + 28800.0f, 0.0f, 86400.0f);
    // the outside view's mean brightness, above the panel
    auto outside = [&clock](int type) {
        atm.cld_type[0] = type;
        atm.base_h_MSL[0] = 1200.0f;
        atm.tops_h_MSL[0] = type == 1 ? 1200.0f : 2500.0f;
        for (int k = 0; k < 90; k++) {
            MACIBM_event_proc();
            clock.tick();
        }
        const frame_picture_struct p = FP_read_back();
        double sum = 0;
        for (int y = p.h / 2 + 20; y < p.h; y++)
            for (int x = 0; x < p.w; x++)
                for (int c = 0; c < 3; c++) sum += p.px[((size_t)y * p.w + x) * 3 + c];
        return std::make_pair(sum / ((p.h / 2 - 20) * p.w * 3.0), p);
    };
    const double clear = outside(0).first;
    EXPECT_EQ(ren.lite_rat_on, 0.0f);
    for (int type = 1; type <= 5; type++) {
        const auto [level, picture] = outside(type);
        EXPECT_EQ(ren.lite_rat_on, 0.0f) << "the world's lights are on at noon under cloud type " << type;
        EXPECT_EQ(ren.cockpit_lite_on, 0) << "the panel's flood lights under cloud type " << type;
        // the overcast's dusk at noon kept little more than half the clear noon's
        EXPECT_GT(level, 2.0 / 3.0 * clear) << "the outside as dark as dusk under cloud type " << type;
        if (type == 5) {
            PICT_save("view_noon_overcast", picture.w, picture.h, picture.px);
            EXPECT_LT(level, clear) << "an overcast is dimmer than a clear sky";
        }
    }
}

// The landing light at night in the running program, at the power we ship (at 1 its pool
// lit the ground by a few grey levels): the runway start has it on, and the panel's LAND
// switch puts out its pool on the runway ahead, not the sky.
TEST(ViewReference, TheLandingLightSwitchLightsTheRunwayAhead)
{
    SimFolder folder;
    SteppedClock clock(1.0 / 30.0);
    start(clock);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    auto frames = [&clock](int n) {
        for (int k = 0; k < n; k++) {
            MACIBM_event_proc();
            clock.tick();
        }
    };
    night();
    frames(90);
    ASSERT_EQ(flt[0].lan_lite, 1) << "a runway start's landing light";
    const frame_picture_struct on = FP_read_back();
    int sw = -1;
    for (int k = 0; k < VEH_PANEL_SLOTS && sw < 0; k++)
        if (veh[0].ins_type[k] == 1) sw = k;
    ASSERT_GE(sw, 0) << "the default aircraft's LAND switch";
    const float x = mnw.x_off + veh[0].ins_x[sw], y = veh[0].ins_y[sw] - mnw.look_up;
    TIN_down(x, y);
    frames(1);
    TIN_up(x, y);
    frames(1);
    ASSERT_EQ(flt[0].lan_lite, 0) << "the switch puts it out";
    frames(30);
    const frame_picture_struct off = FP_read_back();
    PICT_save("view_landing_light_on", on.w, on.h, on.px);
    PICT_save("view_landing_light_off", off.w, off.h, off.px);
    // mean brightness of rows y0..y1 (from the bottom) across the middle third
    auto mean = [](const frame_picture_struct& p, int y0, int y1) {
        double s = 0;
        for (int y = y0; y < y1; y++)
            for (int x = p.w / 3; x < 2 * p.w / 3; x++)
                for (int c = 0; c < 3; c++) s += p.px[((size_t)y * p.w + x) * 3 + c];
        return s / ((y1 - y0) * (p.w / 3) * 3.0);
    };
    const int panel_top = on.h / 2 + 20, horizon = on.h * 3 / 4;   // the runway between them
    printf("runway ahead %.1f lit, %.1f dark; sky %.1f, %.1f\n", mean(on, panel_top, horizon),
           mean(off, panel_top, horizon), mean(on, horizon + 30, on.h), mean(off, horizon + 30, on.h));
    EXPECT_GT(mean(on, panel_top, horizon), mean(off, panel_top, horizon) + 20.0);
    EXPECT_NEAR(mean(on, horizon + 30, on.h), mean(off, horizon + 30, on.h), 2.0);
    // a start after another in one process drew this sky white, untextured
    EXPECT_LT(mean(off, horizon + 30, on.h), 30.0) << "the clear night sky above the runway";
}
