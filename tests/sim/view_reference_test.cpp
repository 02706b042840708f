// Whole frames of the running program in six views against pictures kept in
// tests/sim/view_references/: the default flight at KSBD forward with the panel, chase,
// view 1525, under an overcast with rain, at night, and on Mars. The views are flown in
// turn from one start on a stepped clock (a fixed frame period from a fixed moment, the
// default flight's fixed time, weather and seeds), so the same build draws the same moments every run. A change to
// how the frame is drawn must leave these pictures as they were: a pixel may differ by a
// little, and only a few may differ more, but for the boxes a view declares free.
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
#include <vector>

#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/in_line.h"
#include "shell/platform/platform.h"
#include "sim/sim_startup.h"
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
