// The Albatross J4's highway in the sky as its pilot meets it: the jet opened from
// File > Open Aircraft..., KSBD's runway 06 final picked from the airport menu, the
// battery and avionics switched on by their switches, the display's page buttons clicked;
// whole frames of three dome renders read back from the screen. With AERODECK_PICTURES
// set the screens are kept there.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/graphics2d/unseen.h"
#include "tests/sim/dialog_rows.h"
#include "tests/sim/panel_screen.h"
#include "tests/sim/sim_fixture.h"
#include "world/apt_file.h"
#include "world/region.h"
#include "world/world_lists.h"

namespace {

// The item of a menu whose label begins with text.
int menu_code(int menu, const char* text)
{
    for (int i = 0; i < MNW_ITEMS; i++)
        if (strncmp(mnw.item_name[menu][i], text, strlen(text)) == 0) return mnw.item_code[menu][i];
    return -1;
}

screen_struct frames(int n)
{
    ren.elum_renders = 3;
    for (int k = 0; k < n; k++) recorded_frame();
    return read_screen();
}

bool opens_the_jet()
{
    UNSEEN_start(init_sim);
    TIN_settle();
    return SIM_open_aircraft_by_menu({"Heavy Metal", "Albatross J4", "Albatross J4.acf"});
}

// the panel view, paused, the battery and then the avionics switched on by their switches
bool powered_in_the_panel_view()
{
    ren.view_type_act = 1500;
    mnw.paused = 1;
    frames(3);
    if (mnw.xy_scale != 1.0f || mnw.look_up != 0.0f) return false;
    const veh_struct& v = veh[0];
    for (int type : {29, 30}) {
        const int slot = slot_of(type);
        if (slot < 0) return false;
        if (!(type == 29 ? set.battery : set.avionics)) TIN_click_at(v.ins_x[slot] + 3, v.ins_y[slot] + 3);
    }
    return set.battery && set.avionics;
}

struct final_struct {
    float c0[3];   // the middle of runway 06's first end
    float psi;     // its heading in the local frame, degrees
};

// KSBD's runway 06 from the loaded region
bool runway_06(int ksbd, final_struct* f)
{
    const vec_apt_struct& apt = vec_apt[ksbd];
    for (const vec_rwy_struct& r : apt.rwy) {
        if (strncmp(r.num_str, "06", 2) != 0) continue;
        const std::vector<vec_rwy_pol_struct>& p = vec_rwy_geo[r.geo_ind].vec_rwy_pol;
        if (p.size() < 2) return false;
        float c1[3];
        for (int k = 0; k < 3; k++) {
            f->c0[k] = 0.5f * (p.front().xyz[0][k] + p.front().xyz[1][k]);
            c1[k] = 0.5f * (p.back().xyz[0][k] + p.back().xyz[1][k]);
        }
        // the centre line through the ends' middles, landing along (sin psi, -cos psi) in x and z
        f->psi = std::atan2(c1[0] - f->c0[0], -(c1[2] - f->c0[2])) / con.degtorad;
        return true;
    }
    return false;
}

// wings level and the nose on the runway's heading, nm out on the 3-degree path
void out_on_the_path(const final_struct& f, float nm)
{
    const float d = nm * con.nmtomtrs, h = f.psi * con.degtorad;
    flt_struct& a = flt[0];
    a.dob_x = f.c0[0] - d * std::sin(h);
    a.dob_z = f.c0[2] + d * std::cos(h);
    a.dob_y = f.c0[1] + d * std::tan(3.0f * con.degtorad);
    a.psi = f.psi;
    a.the = a.phi = 0.0f;
}

// the display's 3-D view on the screen, window pixels
struct view_box {
    int x1, y1, x2, y2;
    float cx;
};

}  // namespace

TEST(LegacyHud, TheAlbatrossJ4sHighwayShowsKsbd06WithItsHoopsOnTheCentreLine)
{
    SimFolder folder;
    ASSERT_TRUE(opens_the_jet());
    const int ksbd = APT_find("KSBD");
    ASSERT_GE(ksbd, 0);
    int k = 0;
    while (k < apt_lcl_max && apt_lcl_to_wrl[k] != ksbd) k++;
    const int code = menu_code(920 + k, "RWY 06");
    ASSERT_GT(code, 0);
    APPLICATION_handlemenu(code);
    ASSERT_TRUE(powered_in_the_panel_view());
    const veh_struct& v = veh[0];
    const int hits = slot_of(191);
    ASSERT_GE(hits, 0);
    const float X = v.ins_x[hits], Y = v.ins_y[hits], s = v.ins_size[hits];
    // the viewport's whole pixels, as the view's projection centres on them
    const int vx1 = (int)((mnw.x_off + X - 83 * s) * mnw.xy_scale), vdx = (int)(166 * s * mnw.xy_scale);
    const view_box box = {vx1 + 1, py(Y - 10 * s) + 1, vx1 + vdx - 2, py(Y + 138 * s) - 1, vx1 + 0.5f * vdx};
    final_struct rwy;
    ASSERT_TRUE(runway_06(ksbd, &rwy));

    // 8 nm out: the synthetic view, sky over terrain with the runway ahead
    out_on_the_path(rwy, 8.0f);
    const screen_struct view8 = frames(4);
    PICT_save("albatross_j4_hits_8nm", view8.w, view8.h, view8.rgb);
    auto mean_lum = [&](const screen_struct& sc, int y1, int y2) {
        long sum = 0, n = 0;
        for (int y = y1; y <= y2; y++)
            for (int x = box.x1; x <= box.x2; x++) sum += sc.lum(x, y), n++;
        return (float)sum / (float)n;
    };
    // the sky's light blue at the top of the view, the terrain darker below the horizon
    const unsigned char* sky = view8.at((int)box.cx + 20, box.y2 - 3);
    EXPECT_GT(sky[2], sky[0] + 20) << "the sky is blue";
    EXPECT_GT(mean_lum(view8, box.y2 - 10, box.y2), mean_lum(view8, box.y1, box.y1 + 20) + 60) << "terrain below the sky";

    // the map page by its button, and back to the view by the other
    const float bx_map = X - 54 * s, bx_view = X - 88 * s, by = Y - 150 * s;
    TIN_click_at(bx_map, by);
    const screen_struct map = frames(2);
    PICT_save("albatross_j4_hits_map", map.w, map.h, map.rgb);
    auto box_diff = [&](const screen_struct& a, const screen_struct& b) {
        int n = 0;
        for (int y = box.y1; y <= box.y2; y++)
            for (int x = box.x1; x <= box.x2; x++) n += std::abs(a.lum(x, y) - b.lum(x, y)) > 30;
        return n;
    };
    EXPECT_GT(box_diff(view8, map), (box.x2 - box.x1) * (box.y2 - box.y1) / 3) << "the map replaced the view";
    auto lit = [&](const screen_struct& sc, float bx) { return sc.lum(px(bx), py(by)); };
    EXPECT_GT(lit(map, bx_map), lit(map, bx_view) + 100) << "the map's button lit";
    TIN_click_at(bx_view, by);
    const screen_struct back = frames(2);
    EXPECT_GT(lit(back, bx_view), lit(back, bx_map) + 100) << "the view's button lit";
    EXPECT_LT(box_diff(view8, back), 50) << "the same view again";

    // hoops stand before runway ends within 6 nm; 2 nm out they are large enough to see in
    // the display: against the same frame with them turned across the approach
    out_on_the_path(rwy, 2.0f);
    const screen_struct hoops = frames(4);
    PICT_save("albatross_j4_hits_2nm", hoops.w, hoops.h, hoops.rgb);
    vec_rwy_struct* r06 = nullptr;
    for (vec_rwy_struct& r : vec_apt[ksbd].rwy)
        if (strncmp(r.num_str, "06", 2) == 0) r06 = &r;
    ASSERT_NE(r06, nullptr);
    r06->psi_true += 90.0f;
    const screen_struct aside = frames(4);
    PICT_save("albatross_j4_hits_2nm_aside", aside.w, aside.h, aside.rgb);
    r06->psi_true -= 90.0f;
    double sum_x = 0;
    int n = 0;
    for (int y = box.y1; y <= box.y2; y++)
        for (int x = box.x1; x <= box.x2; x++)
            if (hoops.lum(x, y) > aside.lum(x, y) + 24) sum_x += x + 0.5, n++;
    ASSERT_GT(n, 20) << "the hoops drawn";
    const float half = 0.5f * vdx, off = (float)(sum_x / n) - box.cx;
    const float deg = std::atan(off / half) / con.degtorad;
    EXPECT_LT(std::fabs(deg), 1.0f) << "the hoops' middle " << off << " px off the centre line";
}

// The jet as a fixture with a TV-guided bomb: its highway display's slot made the TV view,
// a weapons selector beside it and a type-21 bomb on station 0.
TEST(LegacyHud, TheTvViewShowsTheArmedBombsPictureAndFollowsAReleasedOne)
{
    SimFolder folder;
    ASSERT_TRUE(opens_the_jet());
    ASSERT_TRUE(powered_in_the_panel_view());
    veh_struct& v = veh[0];
    const int tv = slot_of(191);
    int sel = 0;
    while (sel < 200 && v.ins_type[sel] >= 0) sel++;
    ASSERT_GE(tv, 0);
    ASSERT_LT(sel, 200);
    v.ins_type[tv] = 435;
    v.ins_type[sel] = 422;   // the selector that arms everything
    v.ins_x[sel] = 700, v.ins_y[sel] = 600, v.ins_size[sel] = 1;
    auto on_board = [](wpn_struct& w, float ahead, float up) {
        const flt_struct& f = flt[0];
        w.type = 21;
        w.x = (float)f.dob_x + ahead * std::sin(f.psi * con.degtorad);
        w.z = (float)f.dob_z - ahead * std::cos(f.psi * con.degtorad);
        w.y = (float)f.dob_y + up;
        w.i = f.i, w.j = f.j;
        w.psi = f.psi, w.the = up > 0 ? -20.0f : 0.0f, w.phi = 0;
    };
    set.bom_armed = 0;
    on_board(v.wpn[0], 0, 0);
    const float X = v.ins_x[tv], Y = v.ins_y[tv], s = v.ins_size[tv];
    const int x1 = px(X - 62 * s) + 1, x2 = px(X + 62 * s) - 2, y1 = py(Y - 42 * s) + 1, y2 = py(Y + 52 * s) - 2;
    auto change = [&](const screen_struct& a, const screen_struct& b) {
        int n = 0;
        for (int y = y1; y <= y2; y++)
            for (int x = x1; x <= x2; x++) n += std::abs(a.lum(x, y) - b.lum(x, y)) > 30;
        return n;
    };
    const int area = (x2 - x1 + 1) * (y2 - y1 + 1);
    const screen_struct safe = frames(2);
    TIN_click_at(v.ins_x[sel] + 6, v.ins_y[sel] + 6);   // the selector's knob a step on
    ASSERT_EQ(set.bom_armed, 1) << "the bombs armed by the selector";
    const screen_struct armed = frames(2);
    PICT_save("albatross_j4_tv_view_carried", armed.w, armed.h, armed.rgb);
    EXPECT_GT(change(safe, armed), area / 2) << "the bomb's picture where the view was blank";
    const unsigned char* sky = armed.at((x1 + x2) / 2, y2 - 2);
    EXPECT_GT(sky[2], sky[0] + 20) << "the sky at the top of the bomb's view";

    // a second bomb released, 3 km ahead and 600 m up, nose down: the view is its own
    on_board(v.wpn[5], 3000, 600);
    v.wpn[5].free_flyer = 1, v.wpn[5].action_mode = 1;
    const screen_struct released = frames(2);
    PICT_save("albatross_j4_tv_view_released", released.w, released.h, released.rgb);
    EXPECT_GT(change(armed, released), area / 20) << "the view moved to the released bomb";
    // a drag 9 px right of the steering mark turns the released bomb's rudder full right
    const float mx = X, my = Y - 62;
    v.wpn[0].rudd_rat = v.wpn[5].rudd_rat = 0;
    TIN_down(mx + 9, my);
    TIN_frames(1);
    TIN_move(mx + 9, my + 0.01f);
    TIN_frames(2);
    EXPECT_FLOAT_EQ(v.wpn[5].rudd_rat, 1.0f) << "the released bomb steered";
    EXPECT_EQ(v.wpn[0].rudd_rat, 0.0f) << "the carried one left alone";
    TIN_up(mx + 9, my);
    TIN_frames(1);
    // 20 px off the mark is outside its box: the rudder stays where the last drag left it
    v.wpn[5].rudd_rat = 0.25f;
    TIN_down(mx + 20, my);
    TIN_frames(2);
    TIN_up(mx + 20, my);
    TIN_frames(1);
    EXPECT_FLOAT_EQ(v.wpn[5].rudd_rat, 0.25f);
}
