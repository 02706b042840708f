// The ATC request menu drawn over the flying view at KSBD on the shipped region: the rows
// and lists as drawn (caught at the text hook), a click over a frame of several renders,
// and the pictures. AERODECK_PICTURES=<folder> keeps them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics2d/font.h"
#include "io/speech.h"
#include "screens/atc_menu.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/graphics2d/unseen.h"
#include "tests/render/frame_fixture.h"
#include "world/apt_file.h"
#include "world/nav_files.h"
#include "world/region.h"
#include "world/world_lists.h"

namespace {

struct drawn_text {
    int color;
    float x, y;
    std::string text;
};
std::vector<drawn_text> texts;
void caught(int color, float x, float y, const char* t, int charset)
{
    if (charset == 100) texts.push_back({color, x, y, t});
}
const drawn_text* find(const std::string& start)
{
    for (const drawn_text& t : texts)
        if (t.text.rfind(start, 0) == 0) return &t;
    return nullptr;
}
void no_request(const char*) {}

}  // namespace

class MenuPicture : public Frame {
protected:
    void SetUp() override
    {
        Frame::SetUp();
        ren.view_type_act = 1524;   // forward, without a panel over the window
        set.text_out = 1;
        char p[500];
        snprintf(p, sizeof p, "%s/Resources/Earth nav data/apt.dat", SV_APP_DIR);
        ASSERT_EQ(IO_apt(0, p), 1);
        ear_path = std::string(SV_APP_DIR) + "/Resources/Earth nav data/";
        ASSERT_EQ(IO_nav(0), 1);
        MP_make_airports_and_menus(0);   // marks what lies in the loaded region
        snprintf(veh[0].tailnum, sizeof veh[0].tailnum, "N123AB");
        place_aircraft(34.096, -117.235, 900.0);
        flt[0].onground_all = 0;
        MENU_forget();
        MENU_set_seams(no_request, nullptr, nullptr);
        mnw.mx = mnw.my = 0;
        mnw.verbal_string[0] = 0;
        atc.menu_up = 1;
        atc.menu_level = 0;
        atc.sel_i = atc.sel_j = 0;
        fpl.onfile = 0;
        texts.clear();
        OGL_set_text_hook(caught);
    }
    void TearDown() override
    {
        OGL_set_text_hook(nullptr);
        MENU_set_seams(nullptr, nullptr, nullptr);
        atc.menu_up = 0;
        Frame::TearDown();
    }
};

TEST_F(MenuPicture, MainMenuInTheAirAndAClickOnceAFrame)
{
    atc.sel_j = 12;
    const frame_pixels_struct f = FRAME_pixels();
    PICT_save("atc_menu_main_in_the_air", f.w, f.h, f.px);
    const drawn_text* file = find("File flight plan");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->color, 71) << "expected next";
    EXPECT_FLOAT_EQ(file->y, mnw.y_off + 737);
    EXPECT_EQ(find("Amend flight plan"), nullptr);
    const drawn_text* vec = find("N123AB request vectors...");
    ASSERT_NE(vec, nullptr);
    EXPECT_EQ(vec->color, 42);
    EXPECT_FLOAT_EQ(vec->y, mnw.y_off + 737 - 120);
    EXPECT_EQ(find("N123AB request taxi"), nullptr);
    for (const drawn_text& t : texts) EXPECT_GE(t.y, mnw.y_off + 444) << t.text << ": inside the band";

    // The report on a new frequency (row 7) names the station of the plan's phase; a
    // destination that is no airport leaves its name out.
    {
        Unseen quick;
        const int loc = msc.loc_apt_wrl;
        ASSERT_TRUE(loc >= 0 && loc < (int)vec_apt.size());
        const std::string here = vec_apt[loc].apt_name;
        atc.waiting_new_frq = 1;
        atc.sel_j = 0;
        struct Report { int phase, dest; std::string want; };
        const Report reports[] = {
            {4, loc, here + " departure N123AB with you."},
            {5, loc, "Center, N123AB with you."},
            {6, loc, here + " approach N123AB with you inbound."},
            {7, loc, here + " tower N123AB with you inbound."},
            {9, loc, here + " ground N123AB clear active."},
            {2, loc, "N123AB with you."},
            {6, 1000000, " approach N123AB with you inbound."},
            {9, -1, " ground N123AB clear active."},
        };
        for (const Report& r : reports) {
            atc.plan_phase = r.phase;
            atc.plan_apt_wrl = r.dest;
            texts.clear();
            plot_atc_options(0);
            const drawn_text* row7 = nullptr;
            for (const drawn_text& t : texts)
                if (t.y == mnw.y_off + 737 - 70) row7 = &t;
            ASSERT_NE(row7, nullptr) << r.phase;
            EXPECT_EQ(row7->text, r.want) << r.phase << " to " << r.dest;
            EXPECT_EQ(row7->color, 42) << "offered; expected next only with a plan on file";
        }
        atc.waiting_new_frq = 0;
    }

    // a click over a frame of three renders picks once: a second pick would close the list
    Unseen quick;
    ren.elum_renders = 3;
    mnw.mx = 20;
    mnw.my = mnw.y_off + 737 - 20;   // row 2: Get ATIS...
    mnw.mouse_clicked = 1;
    FRAME_pixels();
    mnw.mouse_clicked = 0;
    ren.elum_renders = 1;
    EXPECT_EQ(atc.menu_up, 1);
    EXPECT_EQ(atc.menu_level, 1);
    // a click outside the band does nothing
    mnw.mx = 20;
    mnw.my = mnw.y_off + 400;
    mnw.mouse_clicked = 1;
    FRAME_pixels();
    mnw.mouse_clicked = 0;
    EXPECT_EQ(atc.menu_up, 1);
    EXPECT_EQ(atc.menu_level, 1);
}

TEST_F(MenuPicture, AtisListOfTheShippedRegionAndASeventhColumn)
{
    atc.menu_level = 1;
    int n = MENU_list(nullptr, 0);
    ASSERT_GT(n, 0) << "towered airports in the region";
    std::vector<int> e(n);
    MENU_list(e.data(), n);
    for (int i : e) EXPECT_TRUE(vec_apt[i].inreg && vec_apt[i].atc_twr) << vec_apt[i].apt_name;
    atc.sel_j = 1;
    const frame_pixels_struct f = FRAME_pixels();
    PICT_save("atc_menu_atis_list", f.w, f.h, f.px);
    ASSERT_EQ((int)texts.size(), n);
    for (int k = 0; k < n; k++) {
        EXPECT_EQ(texts[k].text, vec_apt[e[k]].apt_name.substr(0, 27));
        EXPECT_FLOAT_EQ(texts[k].x, 5 + 170 * (k / 30));
        EXPECT_FLOAT_EQ(texts[k].y, mnw.y_off + 737 - 10 * (k % 30));
    }
    for (int lv = 5; lv <= 7; lv++) {
        atc.menu_level = lv;
        const int m = MENU_list(nullptr, 0);
        std::vector<int> nav(m);
        MENU_list(nav.data(), m);
        for (int i : nav) EXPECT_TRUE(vec_nav[i].inreg && vec_nav[i].type == lv - 1);
    }
    // AWOS, vectors and landing: the region's untowered, all and towered airports, in the
    // airport list's order
    struct Airports { int level; int tower; };   // tower -1: either
    for (const Airports& a : {Airports{2, 0}, Airports{3, -1}, Airports{4, 1}}) {
        std::vector<int> want;
        for (int i = 0; i < (int)vec_apt.size(); i++)
            if (vec_apt[i].inreg && (a.tower < 0 || (vec_apt[i].atc_twr != 0) == (a.tower == 1))) want.push_back(i);
        ASSERT_FALSE(want.empty()) << "level " << a.level << " has airports in the shipped region";
        atc.menu_level = a.level;
        std::vector<int> got(MENU_list(nullptr, 0));
        MENU_list(got.data(), (int)got.size());
        EXPECT_EQ(got, want) << "level " << a.level;
    }
    atc.menu_level = 1;

    // a list of 181 draws a seventh column; the PAR list cuts names at 8 characters
    texts.clear();
    Unseen quick;
    vec_nav.clear();
    for (int i = 0; i < 181; i++) {
        vec_nav_struct v{};
        v.type = 6;
        v.inreg = 1;
        char name[60];
        snprintf(name, sizeof name, "GS%03d glide slope of a long runway name", i);
        v.nav_name = name;
        vec_nav.push_back(v);
    }
    atc.menu_level = 7;   // PAR: eight characters
    FRAME_pixels();
    ASSERT_EQ(texts.size(), 181u);
    EXPECT_EQ(texts[180].text, "GS180 gl");
    EXPECT_FLOAT_EQ(texts[180].x, 5 + 170 * 6);
    texts.clear();
    atc.menu_level = 6;
    for (auto& v : vec_nav) v.type = 5;
    FRAME_pixels();
    ASSERT_EQ(texts.size(), 181u);
    EXPECT_EQ(texts[0].text, std::string("GS000 glide slope of a long runway name").substr(0, 27));

    // 5,000 navaids: the drawing stops after the first column that cannot be picked, the
    // rest lying beyond this 1024-unit window
    ASSERT_EQ(mnw.x_res_now, 1024);
    while (vec_nav.size() < 5000) vec_nav.push_back(vec_nav.back());
    texts.clear();
    plot_atc_options(0);
    EXPECT_EQ(texts.size(), 7u * 30u);
    for (const drawn_text& t : texts) EXPECT_LE(t.x, 5 + 170 * 6) << t.text;
}
