// The shipped default legacy sheets against the tables the panel cuts them by: each file
// as an independent reader sees it, ink inside every part's rectangle, and the sheets as
// the loader leaves them (magenta keyed out, needles opaque, brightness as alpha).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "graphics2d/panel_font.h"
#include "graphics2d/texture.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/alt_face.h"
#include "panel/legacy/legacy.h"
#include "panel/legacy/gauge_scale.h"
#include "panel/legacy/sheet_parts.h"
#include "shell/shared_records.h"
#include "tests/graphics2d/bmp_read.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/panel/legacy/gauge_gallery.h"
#include "tests/panel/legacy/legacy_slot.h"
#include "tests/panel/legacy/parts_gallery.h"

namespace {

const std::string DIR = std::string(SV_APP_DIR) + "/Resources/bitmaps/legacy custom panels/";

// true when some pixel of the rectangle is not the key colour
bool inked(const bmp24_struct& b, float s1, float s2, float t1, float t2)
{
    for (int t = std::max(0, (int)t1); t < std::min(b.h, (int)t2); t++)
        for (int s = std::max(0, (int)s1); s < std::min(b.w, (int)s2); s++)
            if (!b.magenta(s, t)) return true;
    return false;
}

struct sheet_case {
    const char* file;
    int side;
};
const sheet_case sheets[] = {{"panel_test_nearest.bmp", 512}, {"panel_test_nearest_LIT.bmp", 512},
                             {"panel_test_linear.bmp", 512},  {"panel_test_linear_LIT.bmp", 512},
                             {"panel_blend_linear.bmp", 512}, {"panel_compass_rose.bmp", 256},
                             {"panel_HSI_rose.bmp", 256}};

}  // namespace

TEST(LegacySheetFiles, ImageMagickReadsEachAt24BitsAndItsSide)
{
    for (const sheet_case& k : sheets) {
        const std::string cmd = "identify -format '%w %h %z %[channels]' '" + DIR + k.file + "' 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        char out[256] = {};
        const size_t n = fread(out, 1, sizeof out - 1, p);
        pclose(p);
        const std::string want = std::to_string(k.side) + " " + std::to_string(k.side) + " 8 srgb";
        EXPECT_EQ(std::string(out, n), want) << k.file;
    }
}

TEST(LegacySheetFiles, EveryPartHasInkInsideItsRectangle)
{
    const bmp24_struct lin = BMP_read24(DIR + "panel_test_linear.bmp"), near = BMP_read24(DIR + "panel_test_nearest.bmp");
    ASSERT_EQ(lin.w, 512);
    ASSERT_EQ(near.w, 512);
    for (int k = 0; k < OLD_NEEDLE_KINDS; k++) {
        const old_needle_struct& n = OLD_needles[k];
        // on the needle's axis half-way along it, not merely somewhere in its box
        const int s = (int)((n.s1 + n.s2) * 0.5f), t = (int)((n.t1 + n.t2) * 0.5f);
        EXPECT_FALSE(lin.magenta(s, t)) << "needle " << k;
    }
    for (int v = 0; v <= 10; v++) {
        const old_tape_struct& d = OLD_tapes[0];
        EXPECT_TRUE(inked(lin, d.lo, d.hi, d.at0 + 9 * v - 5, d.at0 + 9 * v + 5)) << "drum " << v;
    }
    for (int kind : {1, 2}) {
        const old_rose_struct r = OLD_rose(kind);
        EXPECT_FALSE(lin.magenta((int)((r.s1 + r.s2) * 256), (int)((r.t1 + r.t2) * 256))) << "rose " << kind;
    }
    int pictures = 0;
    for (int type = 0; type < 600; type++) {
        int lo, hi;
        if (!OLD_handle_states(type, &lo, &hi)) continue;
        for (int st = lo; st <= hi; st++) {
            old_handle_struct h;
            if (!OLD_handle(type, st, &h)) continue;
            pictures++;
            const bmp24_struct& b = h.linear ? lin : near;
            EXPECT_TRUE(inked(b, h.s - h.ds, h.s + h.ds, h.t - h.dt, h.t + h.dt)) << "handle " << type << " state " << st;
        }
    }
    EXPECT_GT(pictures, 280);
}

// The light aircraft's, the business jet's and the airliner's versions of one instrument
// each wear their own look: a knob's face, a display's lit face.
TEST(LegacySheetFiles, EachLookHasItsOwnPictures)
{
    const bmp24_struct near = BMP_read24(DIR + "panel_test_nearest.bmp");
    ASSERT_EQ(near.w, 512);
    struct family_case {
        const char* what;
        int types[3];   // GA, BC, HM
        float at;       // where its face shows, in half-heights from the centre
    };
    const family_case families[] = {{"transponder knob", {239, 240, 241}, -0.5f}, {"GPS display", {232, 233, 234}, 0.0f}};
    for (const family_case& f : families) {
        uint32_t px[3];
        for (int k = 0; k < 3; k++) {
            old_handle_struct h;
            ASSERT_TRUE(OLD_handle(f.types[k], 0, &h)) << f.types[k];
            ASSERT_FALSE(h.linear);
            px[k] = near.px((int)h.s, (int)(h.t + f.at * h.dt));
            EXPECT_FALSE(near.magenta((int)h.s, (int)(h.t + f.at * h.dt))) << f.what << " " << f.types[k];
        }
        EXPECT_NE(px[0], px[1]) << f.what << ": GA and BC";
        EXPECT_NE(px[1], px[2]) << f.what << ": BC and HM";
        EXPECT_NE(px[0], px[2]) << f.what << ": GA and HM";
    }
}

namespace {

struct part_line {
    int sheet;
    float s1, s2, t1, t2;
};

// "handle T state S" -> T, S; false for any other part
bool handle_of(const std::string& name, int* type, int* state)
{
    return sscanf(name.c_str(), "handle %d state %d", type, state) == 2;
}

// Where the fixed layout of the handle table itself puts two pictures on each other: a
// shared edge of neighbouring cells, or one cell serving two instruments.
bool layout_overlap(const std::string& a, const std::string& b)
{
    int ta, sa, tb, sb;
    if (!handle_of(a, &ta, &sa) || !handle_of(b, &tb, &sb)) return false;
    static const std::set<std::pair<int, int>> pairs = {
        {5, 5},     {5, 28},    {5, 240},   {5, 475},   {22, 22},   {23, 23},   {34, 34},   {65, 67},   {67, 69},
        {131, 131}, {131, 176}, {131, 184}, {176, 177}, {272, 437}};
    if (pairs.count({std::min(ta, tb), std::max(ta, tb)})) return true;
    // an autopilot column's engage button rows meet at their edges
    auto ap = [](int t) { return (t >= 242 && t <= 281) || (t >= 399 && t <= 402) || (t >= 441 && t <= 444); };
    old_handle_struct ha, hb;
    return ap(ta) && ap(tb) && OLD_handle(ta, sa, &ha) && OLD_handle(tb, sb, &hb) && ha.s == hb.s;
}

}  // namespace

// The generator's manifest: every part's rectangle on its sheet and every pair that meets.
// Font 118's grid lies under the nearest sheet's handles (no instrument draws font 118,
// the handles win); beside it only the handle table's own layout may overlap.
TEST(LegacySheetFiles, TheManifestKeepsEveryPartApartButTheLayoutsOwn)
{
    const std::string out = ::testing::TempDir() + "legacy_manifest";
    const std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 '") + SV_LEGACY_SHEETS_TOOL + "' '" + SV_FONT_SANS_FILE +
                            "' '" + SV_FONT_MONO_FILE + "' '" + out + "' --manifest";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string text;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
    ASSERT_EQ(pclose(p), 0) << cmd;
    std::map<std::string, part_line> parts;
    int overlaps = 0, under_font = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("part ", 0) == 0) {
            part_line r;
            int used = 0;
            ASSERT_EQ(sscanf(line.c_str(), "part %d %f %f %f %f %n", &r.sheet, &r.s1, &r.s2, &r.t1, &r.t2, &used), 5) << line;
            const std::string name = line.substr((size_t)used);
            parts[name] = r;
            // the table sets the tall gear handle one row past the sheet's top
            const float top = name == "handle 21 state 0" ? 513 : OLD_SHEET_PIX;
            EXPECT_TRUE(r.s1 >= 0 && r.s2 <= OLD_SHEET_PIX && r.t1 >= 0 && r.t2 <= top && r.s1 < r.s2 && r.t1 < r.t2) << line;
        } else if (line.rfind("overlap ", 0) == 0) {
            overlaps++;
            const size_t bar = line.find(" | ");
            ASSERT_NE(bar, std::string::npos) << line;
            const std::string a = line.substr(8, bar - 8), b = line.substr(bar + 3);
            int t, st;
            if (a == "font 118 grid" && handle_of(b, &t, &st)) {
                old_handle_struct h;
                EXPECT_TRUE(OLD_handle(t, st, &h) && !h.linear) << line;
                under_font++;
                continue;
            }
            EXPECT_TRUE(layout_overlap(a, b)) << line;
        }
    }
    EXPECT_GT(parts.size(), 330u);
    for (const char* name : {"needle 0", "needle 68", "digit drum", "compass strip", "heading strip", "odometer minus",
                             "rose 1", "rose 2", "font 109 grid", "font 116 grid", "font 118 grid", "handle 1 state 0"})
        EXPECT_EQ(parts.count(name), 1u) << name;
    EXPECT_GT(under_font, 20) << "the switch handles over font 118";
    EXPECT_GT(overlaps, under_font);
}

class LoadedSheets : public Drawn {
protected:
    // the default sheets loaded, unlit and opaque, over the gallery's fixture aircraft
    static bool gallery_ready()
    {
        if (!GALLERY_load_sheets()) return false;
        ren.cockpit_lite_on = 0;
        ren.trans_panel = 0;
        ren.current_alpha = 1.0f;
        mnw.menu_up = -1;
        GALLERY_aircraft();
        return true;
    }
    // the screen's RGB after one drawing pass of draw() on a dark ground
    template <class F> static std::vector<unsigned char> drawn_screen(F draw)
    {
        const int w = mnw.x_res_now, h = mnw.y_res_now;
        std::vector<unsigned char> px((size_t)w * h * 3);
        glClearColor(0.1f, 0.1f, 0.1f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        pan_acting = 0;
        pan_dt = 0;
        draw();
        pan_acting = 1;
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
};

TEST_F(LoadedSheets, MagentaIsClearNeedlesOpaqueAndTheBlendSheetsAlphaItsBrightness)
{
    ASSERT_EQ(OGL_texbmp(TEX_UPLOAD, 472, -109, "legacy custom panels:panel_test_linear.bmp"), 1);
    ASSERT_EQ(OGL_texbmp(TEX_UPLOAD, 474, -110, "legacy custom panels:panel_blend_linear.bmp"), 1);
    int w = 0, h = 0;
    const std::vector<unsigned char> lin = texture_rgba(472, 0, &w, &h);
    ASSERT_EQ(w, 512);
    ASSERT_EQ(h, 512);
    auto alpha = [&](const std::vector<unsigned char>& t, int s, int u) { return (int)t[((size_t)u * 512 + s) * 4 + 3]; };
    EXPECT_EQ(alpha(lin, 511, 511), 0);
    EXPECT_EQ(alpha(lin, 300, 500), 0);
    for (int k = 0; k < OLD_NEEDLE_KINDS; k++) {
        const old_needle_struct& n = OLD_needles[k];
        EXPECT_EQ(alpha(lin, (int)((n.s1 + n.s2) * 0.5f), (int)((n.t1 + n.t2) * 0.5f)), 255) << "needle " << k;
    }
    const std::vector<unsigned char> blend = texture_rgba(474, 0, &w, &h);
    ASSERT_EQ(w, 512);
    const bmp24_struct file = BMP_read24(DIR + "panel_blend_linear.bmp");
    ASSERT_EQ(file.w, 512);
    int varied = 0;
    for (int u = 0; u < 512; u += 37)
        for (int s = 0; s < 512; s += 41) {
            // the texture's colour under a clear texel is filled from its neighbours: the
            // file's own pixel, through the reader's gamma, says what the brightness was
            const uint32_t c = file.px(s, u);
            const double mean = (win_gamma[c >> 16 & 255] + win_gamma[c >> 8 & 255] + win_gamma[c & 255]) / 3.0;
            const int a = blend[((size_t)u * 512 + s) * 4 + 3];
            EXPECT_NEAR(a, mean, 1.5) << s << " " << u;
            varied += a > 20 && a < 235;
        }
    EXPECT_GT(varied, 10) << "a shadow, not one grey";
}

// Every part drawn from the shipped sheets onto the screen: each needle's tip pixel lies
// where its kind's length and angle put it, and the screen is kept to be looked at.
TEST_F(LoadedSheets, TheGalleryDrawsEveryNeedleTipWhereItPoints)
{
    ASSERT_TRUE(GALLERY_load_sheets());
    ren.cockpit_lite_on = 0;
    ren.trans_panel = 0;
    ren.current_alpha = 1.0f;
    mnw.menu_up = -1;
    msc.show_hotspots = 0;
    pan_acting = 0;
    const int w = mnw.x_res_now, h = mnw.y_res_now;
    std::vector<unsigned char> px((size_t)w * h * 3);
    for (int page : {1, 0}) {   // the needles' page stays in px
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        mnw.win_x = mnw.win_y = 0;
        GALLERY_draw(page);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        PICT_save(page ? "legacy_handles_gallery" : "legacy_parts_gallery", w, h, px);
    }
    pan_acting = 1;
    auto lum = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        const unsigned char* p = &px[((size_t)y * w + x) * 3];
        return p[0] + p[1] + p[2];
    };
    int missing = 0;
    for (const gallery_needle& n : GALLERY_needles()) {
        const old_needle_struct& k = OLD_needles[n.kind];
        // five sheet pixels back from the tip along the needle's axis, at the gallery's scale
        const float along = ((k.t2 - k.t1) * (1.0f - k.pivot) - 5.0f) * 0.4f;
        if (along < 1.5f) continue;   // a needle whose tip is its pivot
        const float a = n.angle * (float)M_PI / 180.0f;
        const int x = (int)floorf(n.x + along * sinf(a)), y = (int)floorf(n.y + along * cosf(a));
        int best = 0;
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++) best = std::max(best, lum(x + dx, y + dy));
        if (best < 150) {   // the black screen, or a needle turned elsewhere
            missing++;
            printf("needle %d at %g: no tip at (%d, %d)\n", n.kind, n.angle, x, y);
        }
    }
    EXPECT_EQ(missing, 0);
}

// Every gauge kind on a panel without a picture of its own, drawn from the shipped sheets:
// each scale's ticks stand where its layout puts them, lit against the same gallery
// drawn as under a panel picture (no scales); the screen is kept to be looked at.
TEST_F(LoadedSheets, TheGaugeGalleryDrawsEveryKindWithItsScale)
{
    ASSERT_TRUE(gallery_ready());
    const int w = mnw.x_res_now, h = mnw.y_res_now;
    auto screen = [&](int picture) {
        ren.view_bmp_avail[0] = picture;
        const std::vector<unsigned char> px = drawn_screen([] {
            mnw.win_x = mnw.win_y = 0;
            GALLERY_draw_gauges();
        });
        ren.view_bmp_avail[0] = 0;
        return px;
    };
    const std::vector<unsigned char> bare = screen(1), scaled = screen(0);
    PICT_save("legacy_gauge_gallery", w, h, scaled);
    auto lum = [&](const std::vector<unsigned char>& px, float fx, float fy) {
        const int x = (int)std::floor(fx * mnw.xy_scale), y = (int)std::floor(fy * mnw.xy_scale);
        int best = 0;
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++) {
                if (x + dx < 0 || y + dy < 0 || x + dx >= w || y + dy >= h) continue;
                const unsigned char* p = &px[((size_t)(y + dy) * w + x + dx) * 3];
                best = std::max(best, p[0] + p[1] + p[2]);
            }
        return best;
    };
    int with_scale = 0;
    for (const gallery_gauge& k : GALLERY_gauges()) {
        mnw.win_x = k.x, mnw.win_y = k.y;
        ins_size = k.size;
        ins_type = k.type;
        old_gauge_struct g;
        ASSERT_TRUE(OLD_gauge_setup(k.type, 0, 0, k.en, 0, &g));
        mnw.win_x = mnw.win_y = 0;
        ins_size = 1;
        if (!g.draw_scale) continue;
        with_scale++;
        old_scale_struct s;
        OLD_scale_layout(g, &s);
        int lit = 0;
        for (const old_tick_struct& t : s.ticks) {
            const float x = (t.x[0] + t.x[3]) * 0.125f + (t.x[1] + t.x[2]) * 0.375f;   // three quarters out
            const float y = (t.y[0] + t.y[3]) * 0.125f + (t.y[1] + t.y[2]) * 0.375f;
            lit += lum(scaled, x, y) > 400 && lum(bare, x, y) < 200;
        }
        // a needle may lie over a few
        EXPECT_GE(lit * 10, (int)s.ticks.size() * 8) << k.type << ": " << lit << " of " << s.ticks.size();
    }
    EXPECT_EQ(with_scale, 7 + 1 + 14 + 2 + 2) << "dials 80-86, the VVI, the round engine kinds";
}

TEST(LegacySheetFiles, TheJetsVerticalSpeedFaceMarksWhereItsNeedleTurns)
{
    const bmp24_struct art = BMP_read24(std::string(SV_APP_DIR) + "/Aircraft/Heavy Metal/Albatross J4/Albatross J4_panel.bmp");
    ASSERT_EQ(art.w, 1024);
    // the 6,000 ft/min dial of the jet's sixth slot, at (380, 190)
    const float cx = 380, cy = 190, r = OLD_face(126).r * 0.88f;
    ASSERT_GT(r, 20.0f);
    auto bright = [&](float deg) {   // from level, clockwise
        const double a = (deg - 90.0) * M_PI / 180.0;
        const unsigned char* p = art.at((int)std::lround(cx + r * std::sin(a)), (int)std::lround(cy + r * std::cos(a)));
        return p[0] + p[1] + p[2] > 450;
    };
    struct mark_case {
        float deg;
        bool marked;
    };
    const mark_case cases[] = {{0, true},       {30, true},   {-30, true},  {60, true},   {-60, true},
                               {98.6f, true},   {-98.6f, true}, {170, true}, {-170, true},
                               {120.6f, false}, {-120.6f, false}, {155, false}};   // 3000 and 5000 carry none
    for (const mark_case& k : cases) EXPECT_EQ(bright(k.deg), k.marked) << k.deg;
}

TEST(LegacySheetFiles, TheJetsAltimeterFaceNumbersWhereItsNeedleTurnsAndFramesItsDrums)
{
    const bmp24_struct art = BMP_read24(std::string(SV_APP_DIR) + "/Aircraft/Heavy Metal/Albatross J4/Albatross J4_panel.bmp");
    ASSERT_EQ(art.w, 1024);
    // the counter altimeter of the jet's third slot, at (380, 330)
    const float cx = 380, cy = 330, r = OLD_face(98).r;
    auto lum = [&](float x, float y) {
        const unsigned char* p = art.at((int)std::lround(x), (int)std::lround(y));
        return p[0] + p[1] + p[2];
    };
    auto at = [&](float deg, float rad) {   // clockwise from up, as the hundreds needle turns
        const double a = deg * M_PI / 180.0;
        return lum(cx + rad * (float)std::sin(a), cy + rad * (float)std::cos(a));
    };
    auto near_max = [&](float deg, float rad) {   // the brightest pixel within one of the point
        const double a = deg * M_PI / 180.0;
        int best = 0;
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                best = std::max(best, lum(cx + rad * (float)std::sin(a) + dx, cy + rad * (float)std::cos(a) + dy));
        return best;
    };
    // a tick every 20 ft, none between
    for (int n = 0; n < 50; n++) {
        EXPECT_GT(near_max(n * 7.2f, r * 0.93f), 450) << n * 20 << " ft";
        EXPECT_LT(at(n * 7.2f + 3.6f, r * 0.93f), 150) << n * 20 + 10 << " ft";
    }
    // a number at every hundred: ink about the label's place, the face dark half-way between
    for (int n = 0; n < 10; n++) {
        int ink = 0;
        for (int dy = -4; dy <= 4; dy++)
            for (int dx = -3; dx <= 3; dx++) {
                const double a = n * 36.0 * M_PI / 180.0;
                ink += lum(cx + r * 0.68f * (float)std::sin(a) + dx, cy + r * 0.68f * (float)std::cos(a) + dy) > 450;
            }
        EXPECT_GT(ink, 4) << n;
        EXPECT_LT(at(n * 36.0f + 18.0f, r * 0.68f), 150) << n;
    }
    // each drum window dark inside its frame, where the drums roll
    for (const old_drum_window& w : {OLD_ALT_COUNTER, OLD_ALT_UNITS, OLD_ALT_MBAR, OLD_ALT_INHG}) {
        const float mid = cx + w.x + 3.5f * (float)w.drums - 0.5f;
        EXPECT_LT(lum(mid, cy + w.y), 60) << w.x << ", " << w.y;
        EXPECT_GT(lum(mid, cy + w.y + 6.4f), 300) << w.x << ", " << w.y;   // the frame's row
    }
    // the knobs where their hot boxes are: darker than the panel round them, not a hole
    for (float x : {OLD_ALT_KNOB_LEFT_X, OLD_ALT_KNOB_RIGHT_X}) {
        EXPECT_LT(lum(cx + x, cy + OLD_ALT_KNOB_Y), lum(cx + x + OLD_ALT_KNOB_HALF + 3, cy + OLD_ALT_KNOB_Y)) << x;
        EXPECT_FALSE(art.magenta((int)(cx + x), (int)(cy + OLD_ALT_KNOB_Y))) << x;
    }
}

TEST(LegacySheetFiles, TheHorizonsLayersShowSkyOverGroundInsideTheirClearRings)
{
    const bmp24_struct lin = BMP_read24(DIR + "panel_test_linear.bmp"), near = BMP_read24(DIR + "panel_test_nearest.bmp");
    ASSERT_EQ(lin.w, 512);
    auto sky = [&](int s, int t) { const unsigned char* p = lin.at(s, t); return p[2] > p[0] + 60; };
    auto ground = [&](int s, int t) { const unsigned char* p = lin.at(s, t); return p[0] > p[2] + 60; };
    // the pitch ball about (320, 384), its ladder 0.9 texels a degree clear of these points
    for (int t : {390, 420, 445}) EXPECT_TRUE(sky(290, t) && sky(350, t)) << t;
    for (int t : {378, 350, 323}) EXPECT_TRUE(ground(290, t) && ground(350, t)) << t;
    EXPECT_TRUE(lin.at(320, 392)[0] > 150 || lin.at(320, 393)[0] > 150) << "the 10-degree line";
    // the bank ring about (64, 448): sky above, ground below, nothing inside to hide the ball
    EXPECT_TRUE(sky(64 - 57, 452));
    EXPECT_TRUE(ground(64 + 57, 444));
    for (int d : {0, 20, 40}) EXPECT_TRUE(lin.magenta(64 + d, 448) && lin.magenta(64, 448 - d)) << d;
    // the cover about (254, 430): the window clear, the bezel opaque
    EXPECT_TRUE(near.magenta(254, 430));
    EXPECT_TRUE(near.magenta(254 + 40, 430 - 30));
    EXPECT_FALSE(near.magenta(254 - 66, 430));
    EXPECT_FALSE(near.magenta(254 + 50, 430 - 50)) << "the knob";
    // the director's symbols and wedge on their centre rows
    EXPECT_FALSE(lin.magenta(15, 222));
    EXPECT_FALSE(lin.magenta(118, 209));
    EXPECT_FALSE(lin.magenta(100, 216));
    EXPECT_TRUE(lin.magenta(118, 199)) << "between the delta and the pedestal row";
}

// The horizons, altimeters, tapes and course needles drawn from the shipped sheets in a
// level and a climbing turn: each slot shows something and moves between the two; the
// screen is kept to be looked at.
TEST_F(LoadedSheets, TheFlightInstrumentGalleryDrawsEveryKindAndMovesWithTheFlight)
{
    ASSERT_TRUE(gallery_ready());
    LEGACY_powered();
    veh[0].has_SC_fd = veh[0].has_DC_fd = 1;
    for (int e = 0; e < 8; e++) set.inverter[e] = 1;
    nav.mode_fdir = 1;
    nav.mode_hdng = nav.mode_alt_ = 0;
    nav.HSIsel = 0;
    struct gallery_slot {
        int type;
        float x, y;
    };
    std::vector<gallery_slot> slots;
    const int rows[4][7] = {{90, 448, 460, 91, 166, 484, -1},
                            {94, 95, 96, 97, 98, 99, 420},
                            {87, 88, 170, 100, 171, -1, -1},
                            {110, 116, 119, 173, 174, 185, -1}};
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 7 && rows[r][c] >= 0; c++) slots.push_back({rows[r][c], 75.0f + 145.0f * (float)c, 660.0f - 170.0f * (float)r});
    auto slot = [&](const gallery_slot& g) {
        ins_type = g.type;
        ins_size = 1.0f;
        mnw.win_x = g.x, mnw.win_y = g.y;
        if (g.type >= 87 && g.type <= 170 && (g.type <= 88 || g.type == 170)) OLD_update_airspeed();
        else if ((g.type >= 94 && g.type <= 100) || g.type == 171 || g.type == 420) OLD_update_altitude();
        else if (g.type >= 110 && g.type != 166 && g.type != 448 && g.type != 460 && g.type != 484) OLD_update_loc_gls(40);
        else OLD_update_arthoriz();
        mnw.win_x = mnw.win_y = 0.0f;
    };
    const int w = mnw.x_res_now, h = mnw.y_res_now;
    auto screen = [&](float bank, float pitch, float ft, float kt, float dots) {
        flt_struct& f = flt[0];
        for (int g = 0; g < 2; g++) f.phi_ind[g] = bank, f.the_ind[g] = pitch;
        f.h_ind_ft = ft, set.cabin_alt_act_ft = ft * 0.25f, f.v_ind_kts = kt, f.Mach = kt / 600.0f, f.y_agl_mtr = ft * 0.3048f * 0.02f;
        nav.fd_roll = bank + 10, nav.fd_ptch = pitch + 5;
        for (int r = 0; r < 6; r++) nav.hdef_dot[r] = dots, nav.vdef_dot[r] = -dots, nav.type[r] = 4, nav.ntf[r] = 1;
        for (int k = 0; k < 40; k++) {   // the director's and flag's filters settled
            pan_frame++;
            pan_acting = 1;
            pan_dt = 0.05f;
            for (const gallery_slot& g : slots) slot(g);
        }
        return drawn_screen([&] {
            for (const gallery_slot& g : slots) slot(g);
        });
    };
    const std::vector<unsigned char> level = screen(0, 0, 0, 80, 0), turn = screen(30, 5, 12345, 160, 1.5f);
    PICT_save("legacy_flight_ins_gallery", w, h, turn);
    for (const gallery_slot& g : slots) {
        long moved = 0;
        int shown = 0;
        for (int y = (int)((g.y - 60) * mnw.xy_scale); y < (int)((g.y + 60) * mnw.xy_scale); y++)
            for (int x = (int)((g.x - 60) * mnw.xy_scale); x < (int)((g.x + 60) * mnw.xy_scale); x++) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const unsigned char *a = &level[((size_t)y * w + x) * 3], *b = &turn[((size_t)y * w + x) * 3];
                for (int k = 0; k < 3; k++) moved += std::abs(a[k] - b[k]);
                shown += std::abs(b[0] - 26) + std::abs(b[1] - 26) + std::abs(b[2] - 26) > 30;
            }
        EXPECT_GT(shown, 40) << g.type << " draws";
        EXPECT_GT(moved, 3000) << g.type << " moves with the flight";
    }
    LEGACY_slot_done();
}

TEST(LegacySheetFiles, TheJetsRmiLabelsItsSwitchesAndItsCompassFramesItsWindow)
{
    const bmp24_struct art = BMP_read24(std::string(SV_APP_DIR) + "/Aircraft/Heavy Metal/Albatross J4/Albatross J4_panel.bmp");
    ASSERT_EQ(art.w, 1024);
    auto ink = [&](float x1, float y1, float x2, float y2) {
        int n = 0;
        for (int y = (int)std::ceil(y1); y < y2; y++)
            for (int x = (int)std::ceil(x1); x < x2; x++) {
                const unsigned char* p = art.at(x, y);
                n += p[0] + p[1] + p[2] > 450;
            }
        return n;
    };
    // the RMI of the fifth slot at (240, 190): VOR over ADF in the top of each switch box
    for (int side = 0; side < 2; side++) {
        const old_box_struct b = OLD_rmi_switch(side);
        EXPECT_GT(ink(240 + b.x1, 190 + b.y2 - 12, 240 + b.x2, 190 + b.y2), 20) << side;
    }
    // the compass of the seventh slot at (512, 470): a light frame about its black window
    const old_box_struct w = OLD_compass_window(107);
    const float x1 = 512 + w.x1, x2 = 512 + w.x2, y1 = 470 + w.y1, y2 = 470 + w.y2;
    EXPECT_EQ(ink(x1 + 1, y1 + 1, x2 - 1, y2 - 1), 0) << "the window";
    const int frame = ink(x1 - 2, y1 - 2, x2 + 2, y2 + 2);
    EXPECT_GE(frame, (int)(2 * (x2 - x1) + 2 * (y2 - y1))) << "the frame about it";
    EXPECT_EQ(ink(x1 - 6, y1 - 6, x2 + 6, y2 + 6), frame) << "nothing else bright on the case";
}

namespace {

// The slot of the first instrument of a type on the jet's panel, from its description's lines.
std::pair<float, float> jet_slot(int type, float* size = nullptr)
{
    std::ifstream in(SV_JET_DESCRIPTION);
    std::map<std::string, std::vector<float>> lines;
    for (std::string l; std::getline(in, l);) {
        std::istringstream ws(l);
        std::string key, eq;
        if (!(ws >> key >> eq) || eq != "=") continue;
        for (float v; ws >> v;) lines[key].push_back(v);
    }
    const std::vector<float>&t = lines["ins_type"], &x = lines["ins_x"], &y = lines["ins_y"], &k = lines["ins_size"];
    for (size_t i = 0; i < t.size() && i < x.size() && i < y.size(); i++)
        if ((int)t[i] == type) {
            if (size) *size = i < k.size() ? k[i] : 1.0f;
            return {x[i], y[i]};
        }
    ADD_FAILURE() << "no slot of type " << type;
    return {0, 0};
}

}  // namespace

TEST(LegacySheetFiles, TheJetsHsiFramesItsDigitWindowsAndLabelsItsKnobs)
{
    const bmp24_struct art = BMP_read24(std::string(SV_APP_DIR) + "/Aircraft/Heavy Metal/Albatross J4/Albatross J4_panel.bmp");
    ASSERT_EQ(art.w, 1024);
    auto bright = [&](float x1, float y1, float x2, float y2, int over) {
        int n = 0;
        for (int y = (int)std::ceil(y1); y < y2; y++)
            for (int x = (int)std::ceil(x1); x < x2; x++) {
                const unsigned char* p = art.at(x, y);
                n += p[0] + p[1] + p[2] > over;
            }
        return n;
    };
    // the HSI, wherever its slot stands: each digit field dark in a light frame
    const auto [cx, cy] = jet_slot(117);
    old_hsi_digits_struct d;
    ASSERT_TRUE(OLD_hsi_digits(117, &d));
    float s, t, ds, dt;
    OLD_glyph_rect(d.font, '0', &s, &t, &ds, &dt);
    for (float x : {d.course_x, d.dme_x}) {
        const float x1 = cx + x, x2 = x1 + 18, y1 = cy + d.y - 2, y2 = y1 + dt;
        EXPECT_EQ(bright(x1, y1, x2, y2, 100), 0) << "the window under the digits at " << x;
        EXPECT_GT(bright(x1 - 4, y1 - 4, x2 + 4, y2 + 4, 400), 2 * (x2 - x1)) << "its frame at " << x;
    }
    // CRS over the left knob, HDG over the right
    float dx, dy;
    ASSERT_TRUE(OLD_dg_knobs(117, &dx, &dy));
    for (float side : {-1.0f, 1.0f}) EXPECT_GT(bright(cx + side * dx - 9, cy + dy + 10, cx + side * dx + 9, cy + dy + 18, 450), 10);
}

// The moving maps' aircraft and runway and the wind arrow are lines over their displays:
// behind the middle (beside the fuselage ahead of the tailplane, beside the runway, beside the
// arrow's shaft) the sheet keeps its key on both sides of the axis and its ink on it.
TEST(LegacySheetFiles, TheMapsAircraftRunwayAndTheWindArrowLetTheirDisplayShowBesideTheirAxis)
{
    for (const char* file : {"panel_test_linear.bmp", "panel_test_linear_LIT.bmp"}) {
        const bmp24_struct lin = BMP_read24(DIR + file);
        ASSERT_EQ(lin.w, 512) << file;
        for (int k : {44, 45, 46, 47}) {
            const old_needle_struct& n = OLD_needles[k];
            const float pivot = n.t1 + (n.t2 - n.t1) * n.pivot;
            const int t = (int)(pivot - (pivot - n.t1) * 0.4f), mid = (int)((n.s1 + n.s2) * 0.5f);
            EXPECT_FALSE(lin.magenta(mid, t)) << file << " needle " << k << ": its axis";
            EXPECT_TRUE(lin.magenta((int)n.s1 + 2, t)) << file << " needle " << k << ": left of its axis";
            EXPECT_TRUE(lin.magenta((int)n.s2 - 3, t)) << file << " needle " << k << ": right of its axis";
        }
    }
}

// The single-value gauges on the glare shield: what each draws (a needle's tip, a cue lamp,
// a drum, the button) lands on its printed face, never on the bare glare shield.
TEST(LegacySheetFiles, TheJetsSingleValueGaugesDrawOnTheirPrintedFaces)
{
    const bmp24_struct art = BMP_read24(std::string(SV_APP_DIR) + "/Aircraft/Heavy Metal/Albatross J4/Albatross J4_panel.bmp");
    ASSERT_EQ(art.w, 1024);
    struct reach_struct {
        int type;
        float r;                                    // a needle's tip swept round the pivot
        std::vector<std::pair<float, float>> at;    // points, units about the slot
    };
    const reach_struct gauges[] = {
        {378, 30, {}},
        {419, 21, {}},
        {420, 50, {}},
        {421, 50, {}},
        {437, 0, {{0, 19}, {0, 0}, {0, -19}, {-11, 19}, {11, -19}}},
        {418, 0, {{-14, 19}, {4, 19}, {-14, 1}, {4, 1}, {0, -19}, {0, -32}}},
        {476, 0, {{0, 0}, {-8, 8}, {8, -8}}},
    };
    const unsigned char shield[3] = {30, 31, 33};
    for (const reach_struct& g : gauges) {
        float k = 1;
        const auto [cx, cy] = jet_slot(g.type, &k);
        std::vector<std::pair<float, float>> pts = g.at;
        for (int a = 0; g.r > 0 && a < 360; a += 15)
            pts.push_back({g.r * std::sin((float)a * (float)M_PI / 180), g.r * std::cos((float)a * (float)M_PI / 180)});
        for (const auto& [ux, uy] : pts) {
            // bare when the point and its neighbours all show the glare shield (a dark knob
            // printed on a face may match its colour)
            const int x = (int)std::lround(cx + ux * k), y = (int)std::lround(cy + uy * k);
            bool bare = true;
            for (int dy = -2; dy <= 2; dy++)
                for (int dx = -2; dx <= 2; dx++) {
                    const unsigned char* p = art.at(x + dx, y + dy);
                    bare = bare && std::abs(p[0] - shield[0]) + std::abs(p[1] - shield[1]) + std::abs(p[2] - shield[2]) < 6;
                }
            EXPECT_FALSE(bare) << g.type << " at (" << ux << ", " << uy << ")";
        }
    }
    // the button printed on its plate
    float k = 1;
    const auto [bx, by] = jet_slot(476, &k);
    const unsigned char *mid = art.at((int)bx, (int)by), *rim = art.at((int)std::lround(bx + 11.5f * k), (int)by);
    EXPECT_GT(std::abs(mid[0] - rim[0]) + std::abs(mid[1] - rim[1]) + std::abs(mid[2] - rim[2]), 12);
}
