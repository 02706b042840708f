// The flight-plan screen through the shell under Xvfb: typed identifiers, the paired
// boxes, the runway buttons of an airport placed in code, filing when the screen closes,
// and the picture of a plan filed to KONT.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "graphics2d/btn_record.h"
#include "io/speech.h"
#include "screens/flight_plan.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "shell/window.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/render/unseen_world.h"
#include "tests/screens/screens_fixture.h"
#include "world/world_lists.h"

namespace {

std::vector<std::string> said;
void heard(const char* text, int) { said.push_back(text); }

class PlanScreen : public Screens {
protected:
    const UnseenWorld unseen_world;   // no case draws the world
    void SetUp() override
    {
        Screens::SetUp();
        said.clear();
        SPEECH_set_recorder(heard);
    }
    void TearDown() override
    {
        SPEECH_set_recorder(nullptr);
        Screens::TearDown();
    }
    static bool find(const char* label, btn_rec_struct* b = nullptr)
    {
        btn_rec_struct r;
        const bool ok = BTN_rec_find(label, &r);
        if (b) *b = r;
        return ok;
    }
    static void press(const char* label)
    {
        btn_rec_struct b;
        ASSERT_TRUE(BTN_rec_find(label, &b)) << label;
        click(TIN_cx(b) - mnw.win_x, TIN_cy(b) - mnw.win_y);
    }
    static void type(const char* field, const char* text)
    {
        press(field);
        for (const char* c = text; *c; c++) {
            if (*c >= 'a' && *c <= 'z') TIN_key(SDLK_a + (*c - 'a'));
            else if (*c >= '0' && *c <= '9') TIN_key(SDLK_0 + (*c - '0'));
            else TIN_key(*c);
            frames(1);
        }
    }
    // a fresh record of the open screen's widgets from one frame
    static void redraw()
    {
        BTN_rec_start();
        frames(1);
    }
    static void close_screen()
    {
        said.clear();
        MACIBM_startwind(0, "test");
        frames(1);
    }
};

}  // namespace

TEST_F(PlanScreen, IdentifiersBoxesAndRunwayButtons)
{
    memset(&fpl, 0, sizeof fpl);
    open(24);
    type(mnw.text[211], "ksbd");
    EXPECT_STREQ(fpl.dep_id_str, "KSBD");
    redraw();
    EXPECT_STREQ(fpl.dep_id_str, "KSBD") << "stays upper case while the field has the keyboard";

    // each box of a pair clears the other; turning one off leaves both off
    struct { const char* on; int* var; int* other; } pairs[] = {
        {"IFR", &fpl.ifr, &fpl.vfr}, {"VFR", &fpl.vfr, &fpl.ifr}, {"Sir", &fpl.mr, &fpl.mrs}, {"Madam", &fpl.mrs, &fpl.mr}};
    for (const auto& p : pairs) {
        *p.other = 1;
        *p.var = 0;
        redraw();
        press(p.on);
        EXPECT_EQ(*p.var, 1) << p.on;
        EXPECT_EQ(*p.other, 0) << p.on;
        press(p.on);
        EXPECT_EQ(*p.var + *p.other, 0) << p.on;
    }

    // an identifier no airport has: no runway buttons
    snprintf(fpl.arr_id_str, sizeof fpl.arr_id_str, "QQQZ");
    redraw();
    EXPECT_FALSE(find("RWY 0 9 L")) << "no runway from an earlier frame";

    // four runways and a taxiway in the list: three to the first column
    vec_apt_struct a{};
    a.apt_type = 1;
    snprintf(a.apt_id, sizeof a.apt_id, "KFOU");
    a.apt_name = "Four Runways";
    const char* nums[] = {"09L", "xxx", "18C", "04R", "13L"};
    for (const char* n : nums) {
        vec_rwy_struct r{};
        r.lat = (float)flt[0].dob_lat;
        r.lon = (float)flt[0].dob_lon;
        snprintf(r.num_str, sizeof r.num_str, "%s", n);
        r.len = 1000;
        a.rwy.push_back(r);
    }
    vec_apt.push_back(a);
    const int four = (int)vec_apt.size() - 1;
    snprintf(fpl.arr_id_str, sizeof fpl.arr_id_str, "KFOU");
    atc.plan_rwy_wrl = 40;   // a choice the list does not hold
    redraw();
    EXPECT_EQ(atc.plan_apt_wrl, four);
    EXPECT_EQ(atc.plan_rwy_wrl, 0);
    EXPECT_EQ(atc.plan_rwy_dir, 0);
    struct { const char* label; float dx, dy; int rwy, dir; } buttons[] = {
        {"RWY 0 9 L", 0, 0, 0, 0},     {"RWY 2 7 R", 0, -20, 0, 1},   {"RWY 1 8 C", 0, -40, 2, 0},
        {"RWY 3 6 C", 0, -60, 2, 1},   {"RWY 0 4 R", 0, -80, 3, 0},   {"RWY 2 2 L", 0, -100, 3, 1},
        {"RWY 1 3 L", 100, 0, 4, 0},   {"RWY 3 1 R", 100, -20, 4, 1}};
    btn_rec_struct first;
    ASSERT_TRUE(find("RWY 0 9 L", &first));
    EXPECT_NEAR(first.y1 - mnw.win_y, 220.0f, 6.0f) << "the first button at y 220";
    for (const auto& b : buttons) {
        btn_rec_struct r;
        ASSERT_TRUE(find(b.label, &r)) << b.label;
        EXPECT_FLOAT_EQ(r.x1 - first.x1, b.dx) << b.label;
        EXPECT_FLOAT_EQ(r.y1 - first.y1, b.dy) << b.label;
    }
    for (const auto& b : buttons) {
        redraw();
        press(b.label);
        EXPECT_EQ(atc.plan_rwy_wrl, b.rwy) << b.label;
        EXPECT_EQ(atc.plan_rwy_dir, b.dir) << b.label;
    }

    // thirty runways: the columns stop at the window's edge
    vec_apt_struct many = a;
    snprintf(many.apt_id, sizeof many.apt_id, "KTHR");
    many.rwy.clear();
    for (int i = 0; i < 30; i++) {
        vec_rwy_struct r = a.rwy[0];
        snprintf(r.num_str, sizeof r.num_str, "%02dC", i % 18 + 1);
        many.rwy.push_back(r);
    }
    vec_apt.push_back(many);
    snprintf(fpl.arr_id_str, sizeof fpl.arr_id_str, "KTHR");
    redraw();
    btn_rec_struct edge;
    ASSERT_TRUE(find("RWY 0 1 C", &edge));
    int right = 0;
    for (int n = 1; n <= 18; n++) {
        char l[20];
        snprintf(l, sizeof l, "RWY %d %d C", n / 10, n % 10);
        btn_rec_struct r;
        if (find(l, &r)) right = std::max(right, (int)(r.x2 - mnw.win_x));
    }
    EXPECT_GT(right, 400) << "several columns";
    EXPECT_LE(right, (int)mnw.win_dx) << "none outside the window";

    // a destination of twelve typed characters keeps four; the cruise altitude is held to
    // what its five digits show
    memset(fpl.arr_id_str, 0, sizeof fpl.arr_id_str);
    redraw();
    type(mnw.text[213], "kontkontkont");
    EXPECT_STREQ(fpl.arr_id_str, "KONT");
    for (int bad : {-500, 1000000}) {
        fpl.cruise_alt = bad;
        redraw();
        EXPECT_EQ(fpl.cruise_alt, bad < 0 ? 0 : 99999);
    }
}

TEST_F(PlanScreen, ClosingFilesAKnownDestinationOnly)
{
    const std::string open_words = std::string(atc.callsign_for_us) + " ";
    memset(&fpl, 0, sizeof fpl);
    atc.plan_apt_wrl = -1;
    const char* bad[] = {"", "K", "KON%", "QQQZ"};
    for (const char* id : bad) {
        open(24);
        snprintf(fpl.arr_id_str, sizeof fpl.arr_id_str, "%s", id);
        close_screen();
        ASSERT_EQ(said.size(), 1u) << id;
        EXPECT_NE(said[0].find("I am unable to find an airport with that identifier. You will need to file to an "
                               "airport that I have in my computer."),
                  std::string::npos)
            << said[0];
        EXPECT_EQ(said[0].rfind(open_words, 0), 0u) << said[0];
        EXPECT_EQ(fpl.onfile, 0) << id;
    }

    open(24);
    snprintf(fpl.arr_id_str, sizeof fpl.arr_id_str, "KONT");
    close_screen();
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(fpl.onfile, 1);
    EXPECT_EQ(fpl.activated, 0);
    EXPECT_EQ(atc.plan_apt_wrl, apt_index("KONT"));

    // an active plan amended: said so, kept active, the vectoring stopped
    fpl.activated = 1;
    atc.plan_phase = 3;   // cleared and on the ground: the conversation waits in the frames that follow
    atc.vectors_in_progress = 1;
    open(24);
    snprintf(fpl.arr_id_str, sizeof fpl.arr_id_str, "KSBD");
    close_screen();
    ASSERT_EQ(said.size(), 1u) << said.back();
    EXPECT_NE(said[0].find("flight plan amended as requested."), std::string::npos) << said[0];
    EXPECT_EQ(fpl.activated, 1);
    EXPECT_EQ(atc.vectors_in_progress, 0);
    EXPECT_EQ(atc.plan_apt_wrl, apt_index("KSBD"));

    // an active plan amended to nowhere stays as it was
    open(24);
    snprintf(fpl.arr_id_str, sizeof fpl.arr_id_str, "QQQZ");
    close_screen();
    EXPECT_EQ(fpl.onfile + fpl.activated, 2);
    EXPECT_EQ(atc.plan_apt_wrl, apt_index("KSBD"));
}

TEST_F(PlanScreen, PictureOfAPlanToKont)
{
    ASSERT_GE(apt_index("KONT"), 0);
    memset(&fpl, 0, sizeof fpl);
    fpl.ifr = fpl.mr = 1;
    snprintf(fpl.dep_id_str, sizeof fpl.dep_id_str, "KSBD");
    snprintf(fpl.arr_id_str, sizeof fpl.arr_id_str, "KONT");
    fpl.cruise_alt = 6000;
    open(24);
    redraw();
    EXPECT_TRUE(find("RWY 2 6 R")) << "KONT's runways offered";
    const screen_pixels_struct s = SCR_draw(manage_pln);
    PICT_save("h20_flight_plan", s.w, s.h, s.px);
    // the filing call (colour 42) wraps: text on more rows than one line of the font fills
    int rows = 0;
    const unsigned char* bg = s.at((int)mnw.win_x + 25, (int)mnw.win_y + 20);   // the panel
    for (int y = (int)mnw.win_y + 20; y < (int)mnw.win_y + 95; y++) {
        int lit = 0;
        for (int x = (int)mnw.win_x + 20; x < (int)(mnw.win_x + mnw.win_dx - 20); x++) {
            const unsigned char* p = s.at(x, y);
            if (abs(p[0] - bg[0]) + abs(p[1] - bg[1]) + abs(p[2] - bg[2]) > 120) lit++;
        }
        rows += lit > 3;
    }
    EXPECT_GT(rows, 16) << "at least two lines of text";
}
