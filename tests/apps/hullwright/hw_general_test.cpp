// The General Data (600) and Limits and Instruments (601) windows: what each shows
// for which aircraft, the exclusive warnings, the calibration rows' places, and an
// edit of Vne clicked on its digits, saved and read back from the file.
#include <gtest/gtest.h>

#include <algorithm>

#include <GL/gl.h>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/acf.h"
#include "apps/hullwright/hw_commands.h"
#include "apps/hullwright/hw_defaults.h"
#include "apps/hullwright/hw_files.h"
#include "apps/hullwright/hw_frame.h"
#include "apps/hullwright/hw_general.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_record.h"
#include "graphics2d/font.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/texture.h"
#include "shell/HL_TYPES.h"
#include "shell/window.h"
#include "shell/frame.h"
#include "shell/language.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/apps/hullwright/hw_window_fixture.h"
#include "tools/png_out.h"

namespace fs = std::filesystem;

namespace {

class HwGeneral : public HwWindow {
protected:
    void SetUp() override
    {
        HwWindow::SetUp();
        open(HW_LARKSPUR);
    }
    static bool shown(const char* label) { return BTN_rec_find(label, nullptr) == 1; }
    // frames of the program's own loop, with the input pushed before them
    static void loop_frames(int n)
    {
        for (int i = 0; i < n; i++) {
            BTN_rec_start();
            MACIBM_event_proc();
            BTN_rec_stop();
        }
    }
};


}  // namespace

TEST_F(HwGeneral, EngineOutAndGearSpeedsShowOnlyWhereTheyApply)
{
    veh_struct& v = veh[0];
    v.Vmca_kts = 61;
    v.Vyse_kts = 88;
    v.Vle_kts = 140;
    struct { int thrustpoints, retract; bool twin_speeds, gear_speed; } cases[] = {
        {1, 0, false, false}, {2, 0, true, false}, {1, 1, false, true}, {0, 1, false, true},
    };
    MACIBM_startwind(600, "test");
    for (const auto& c : cases) {
        v.num_thrustpoints = c.thrustpoints;
        v.gear_retract = c.retract;
        frame();
        EXPECT_EQ(shown(mnw.text[0]), c.twin_speeds) << c.thrustpoints;
        EXPECT_EQ(shown(mnw.text[3]), c.twin_speeds) << c.thrustpoints;
        EXPECT_EQ(shown(mnw.text[5]), c.gear_speed) << c.retract;
        EXPECT_TRUE(shown(mnw.text[7])) << "Vne always";
    }
    EXPECT_EQ(v.Vmca_kts, 61.0f) << "hidden values stay";
    EXPECT_EQ(v.Vyse_kts, 88.0f);
    EXPECT_EQ(v.Vle_kts, 140.0f);
}

TEST_F(HwGeneral, TheTwoWarningsExcludeEachOther)
{
    veh_struct& v = veh[0];
    MACIBM_startwind(600, "test");
    v.warn1_EQ = 0;
    v.warn2_EQ = 1;
    frame(750, 234, 1);
    EXPECT_EQ(v.warn1_EQ, 1);
    EXPECT_EQ(v.warn2_EQ, 0);
    frame(750, 204, 1);
    EXPECT_EQ(v.warn1_EQ, 0);
    EXPECT_EQ(v.warn2_EQ, 1);
    EXPECT_EQ(set.acf_mod, 1) << "a click in a design window is a change";
}

TEST_F(HwGeneral, CalibrationRowsFillTwoColumnsOfThirteen)
{
    struct { int i; float x0, y0; int D, P; } cases[] = {
        {0, 52, 660, 4, 0}, {1, 52, 610, 4, 2}, {12, 52, 60, 4, 0}, {13, 562, 660, 3, 2}, {23, 562, 160, 5, 0}, {25, 562, 60, 3, 2},
    };
    for (const auto& c : cases) {
        float x0, y0;
        int D, P;
        HW_calibration_row(c.i, &x0, &y0, &D, &P);
        EXPECT_EQ(x0, c.x0) << c.i;
        EXPECT_EQ(y0, c.y0) << c.i;
        EXPECT_EQ(D, c.D) << c.i;
        EXPECT_EQ(P, c.P) << c.i;
    }
}

TEST_F(HwGeneral, AHalfOverFieldShowsOnlyWithBothBoxes)
{
    veh_struct& v = veh[0];
    MACIBM_startwind(601, "test");
    set.limsW_tab = 0;
    // The half-over field has no label of its own to find: it is the one more widget.
    struct { int use, non_lin; bool low; int more; } cases[] = {{0, 0, false, 0}, {0, 1, false, 0}, {1, 0, true, 7}, {1, 1, true, 8}};
    for (const auto& c : cases) {
        for (int i = 0; i < 26; i++) {
            v.cus_rnd_use[i] = 0;
            v.cus_non_lin[i] = 0;
        }
        v.cus_rnd_use[4] = c.use;
        v.cus_non_lin[4] = c.non_lin;
        v.cus_rnd_use[4] = 0;
        frame();
        const int bare = BTN_rec_count();
        v.cus_rnd_use[4] = c.use;
        frame();
        EXPECT_EQ(shown(mnw.text[284]), c.low) << c.use << c.non_lin;
        EXPECT_EQ(shown("|-halve over"), c.low) << c.use << c.non_lin;
        EXPECT_EQ(BTN_rec_count() - bare, c.more) << c.use << c.non_lin;
    }
    // The digital tab's rows begin with their own box.
    set.limsW_tab = 1;
    v.cus_dig_use[13] = 1;
    frame();
    btn_rec_struct r;
    ASSERT_TRUE(BTN_rec_find(mnw.text[347], &r));
    EXPECT_EQ(r.x1 - mnw.win_x, 562 + 70);
    EXPECT_EQ(r.y1 + 18 - mnw.win_y, 660);
}

// The designer's road: Vne raised by 10 kt on its tens digit, saved, and in the file.
TEST_F(HwGeneral, VneClickedUpTenKnotsIsSavedInTheFile)
{
    veh_struct& v = veh[0];
    const float was = v.Vne_kts;
    MACIBM_startwind(600, "test");
    frame();
    btn_rec_struct r;
    ASSERT_TRUE(BTN_rec_find(mnw.text[7], &r));
    const float tens_x = r.x1 - mnw.win_x + 15, upper_y = r.y1 - mnw.win_y + 18 + 8;
    frame(tens_x, upper_y, 1);
    EXPECT_EQ(v.Vne_kts, was + 10);
    EXPECT_EQ(set.acf_mod, 1);
    HW_keep_picture("hullwright_600");

    HW_menu(302);
    EXPECT_EQ(set.acf_mod, 0);
    snprintf(veh[1].path, sizeof veh[1].path, "%s", v.path);
    ASSERT_EQ(IO_acf(0, 1, 0), 1);
    EXPECT_EQ(veh[1].Vne_kts, was + 10);

    MACIBM_startwind(601, "test");
    for (int i = 0; i < 26; i += 3) v.cus_rnd_use[i] = 1;
    v.cus_non_lin[0] = 1;
    frame();
    HW_keep_picture("hullwright_601");
    MACIBM_startwind(0, "test");
    OGL_texbmp(TEX_UPLOAD, 225, -110, "world:lites:lights.bmp");   // as the start-up loads it
    frame();
    HW_keep_picture("hullwright_main");

    // The same in Korean, to be looked at.
    mnw.lang = 5;
    MACIBM_setupforlang(0);
    for (int win : {600, 601, 0}) {
        MACIBM_startwind(win, "test");
        frame();
        HW_keep_picture(win == 600 ? "hullwright_600_ko" : win == 601 ? "hullwright_601_ko" : "hullwright_main_ko");
    }
    mnw.lang = 0;
    MACIBM_setupforlang(0);
}

// A Korean label once came out of the text table as glyph pairs only, its "|" and "{"
// included, and was drawn in Latin cells with its help inside: its parts are now split,
// the left part drawn from the Korean sheet where the field's label belongs, and the help
// kept for the bubble.
TEST_F(HwGeneral, AKoreanLabelDrawsItsGlyphsAndNotItsHelp)
{
    mnw.lang = LANG_KOREAN;
    MACIBM_setupforlang(0);
    MACIBM_startwind(600, "test");
    frame();
    const char* label = mnw.text[17];   // yaw string X, its field at (340, 395)
    char left[500], right[500], help[500];
    label0to12h(label, left, right, help);
    ASSERT_TRUE(OGL_pair_at(left)) << "a Korean left part";
    ASSERT_TRUE(OGL_pair_at(help)) << "a Korean help";

    // Where each pair of the left part goes: right-aligned to end 12 left of the field.
    std::vector<float> pair_x;
    float x = 340 - 12 - OGL_str_dx(left);
    for (const char* p = left; *p;) {
        const bool pair = OGL_pair_at(p);
        if (pair) pair_x.push_back(x);
        x += pair ? KOREAN_INSET_PITCH : chr_dx(*p);
        p += pair ? 2 : 1;
    }

    static std::vector<std::string> drawn;
    drawn.clear();
    OGL_set_text_hook([](int, float, float, const char* t, int) { drawn.emplace_back(t); });
    GLR_start();
    frame(345, 398);   // resting on the field
    const std::vector<glr_quad> quads = GLR_quads(GLR_stop());
    OGL_set_text_hook(nullptr);

    for (float px : pair_x) {
        int found = 0;
        for (const glr_quad& q : quads)
            found += q.tex == 469 && q.x == mnw.win_x + px && q.y == mnw.win_y + 393 && q.w == 13 && q.h == 13;
        EXPECT_EQ(found, 1) << "a Korean glyph of the label at x " << px;
    }
    for (const std::string& t : drawn) EXPECT_EQ(t.find(help), std::string::npos) << "the help is drawn";
    EXPECT_STREQ(mnw.help_message, help) << "the help waits for the bubble";
    mnw.lang = 0;
    MACIBM_setupforlang(0);
}

// The heading over the eye and light columns once sat on the arrows of the fields under
// it in Korean, whose glyphs stand taller: its pixels keep two pixels of bare panel from
// any arrow.
TEST_F(HwGeneral, TheLightColumnsHeadingKeepsClearOfTheArrows)
{
    const int x0 = 260, y0 = 540, w = 520, h = 60;   // the heading and the rows round it, window pixels
    const auto band = [&] {
        frame();
        std::vector<unsigned char> px((size_t)w * h * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x0, y0 + (int)mnw.win_y, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    {
        const int lang = LANG_KOREAN;
        mnw.lang = lang;
        MACIBM_setupforlang(0);
        MACIBM_startwind(600, "test");
        const std::vector<unsigned char> with = band();
        char kept[500];
        memcpy(kept, mnw.text[286], sizeof kept);
        snprintf(mnw.text[286], sizeof mnw.text[286], " ");
        const std::vector<unsigned char> without = band();
        memcpy(mnw.text[286], kept, sizeof kept);
        const unsigned char* panel = &without[((size_t)30 * w + 2) * 3];
        const auto bare = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= w || y >= h) return true;
            const unsigned char* p = &without[((size_t)y * w + x) * 3];
            return std::max({std::abs(p[0] - panel[0]), std::abs(p[1] - panel[1]), std::abs(p[2] - panel[2])}) <= 8;
        };
        int text_px = 0, near_art = 0;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                const size_t i = ((size_t)y * w + x) * 3;
                if (memcmp(&with[i], &without[i], 3) == 0) continue;
                text_px++;
                for (int dy = -2; dy <= 2; dy++)
                    if (!bare(x, y + dy)) near_art++;
            }
        EXPECT_GT(text_px, 200) << "language " << lang << ": the heading is drawn";
        EXPECT_EQ(near_art, 0) << "language " << lang << ": heading pixels on or next to an arrow";
    }
    mnw.lang = 0;
    MACIBM_setupforlang(0);
}

// Picking the cockpit type the aircraft already has must still reload the background:
// it is how a designer brings in a panel image made while the editor runs.
TEST_F(HwGeneral, PickingTheSameCockpitTypeReloadsTheBackground)
{
    const int type = veh[0].cockpit_type;
    MACIBM_startwind(600, "test");
    TIN_settle();
    int w = 0, h = 0;
    texture_rgba(499, 0, &w, &h);
    ASSERT_GT(w, 16) << "the shared background of the type";

    const std::string own = folder.app + "Aircraft/Rizuz Izize/Larkspur 160/cockpit/-PANELS-/panel.png";
    fs::create_directories(fs::path(own).parent_path());
    ASSERT_TRUE(PNG_write_file(own, 8, 8, false, false, [](int, unsigned char* b) {
        for (int i = 0; i < 8; i++) b[3 * i] = 255, b[3 * i + 1] = 0, b[3 * i + 2] = 255;
    }));

    loop_frames(1);
    btn_rec_struct r;
    ASSERT_TRUE(BTN_rec_find(mnw.text[29], &r));
    TIN_down(TIN_cx(r), TIN_cy(r));   // opens the list
    TIN_up(TIN_cx(r), TIN_cy(r));
    loop_frames(2);
    const int m = MNW_MENUS - 1;
    ASSERT_EQ(mnw.menu_up, m);
    const float ix = mnw.win_x + mnw.itemx1[m][type] + 5, iy = mnw.win_y + mnw.itemy1[m][type] + 6;
    TIN_down(ix, iy);
    TIN_up(ix, iy);
    loop_frames(2);
    EXPECT_EQ(veh[0].cockpit_type, type);
    const std::vector<unsigned char> px = texture_rgba(499, 0, &w, &h);
    ASSERT_EQ(w, 8) << "the aircraft's own background, loaded by the pick";
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[2], 255);
}

// Counts and indexes that come from a file are held to their ranges where the editor
// uses them: a hostile aircraft is drawn in every general window without a stray read.
TEST_F(HwGeneral, AnAircraftWithOutOfRangeCountsIsDrawnSafely)
{
    veh_struct& v = veh[0];
    v.els[0] = 1000;
    v.els[20] = -5;
    v.ins_type[0] = 9999;
    v.ins_type[1] = -7;
    v.cockpit_type = 99;
    v.num_thrustpoints = 1000;
    v.num_engines = -3;
    v.asi_is_kts = 77;
    v.lan_lite_steers = -1;
    v.has_HOOPS_HUD = 1000;
    v.cus_rnd_use[0] = v.cus_dig_use[0] = 1;
    v.cus_dig_dig[0] = 99;
    v.Vne_kts = 5000;
    snprintf(v.path, sizeof v.path, "%sAircraft:hostile.acf", app_path);
    snprintf(v.name, sizeof v.name, "hostile.acf");
    ASSERT_EQ(IO_acf(1, 0, 0), 1);
    read_acf(1, 0);   // read or refused: either way this record is the one edited
    for (int win : {0, 600, 601}) {
        MACIBM_startwind(win, "test");
        for (int tab : {0, 1}) {
            set.limsW_tab = tab;
            frame();
        }
    }
    EXPECT_GE(v.asi_is_kts, 0);
    EXPECT_LE(v.asi_is_kts, 1) << "a choice holds an item of its list";
    EXPECT_GE(v.lan_lite_steers, 0);
    EXPECT_LE(v.cockpit_type, 7);
    EXPECT_EQ(v.Vne_kts, 999.0f) << "a field holds its value within its digits";
    EXPECT_LE(v.cus_dig_dig[0], 6);
}
