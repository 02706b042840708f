// The Kestrel T360G's moving map as its pilot meets it: opened from File > Open
// Aircraft..., flown over KSBD in whole frames of three dome renders, the map read back
// from the screen: KSBD under the aircraft, PARADISE VOR and CABBE NDB in their symbols'
// colours where their great-circle bearing and distance put them, closer in when the
// range switch is clicked, the FMS route red to PDZ, an aircraft below as a cyan diamond
// labelled in hundreds of feet, and the weather radar's colours inside the window only.
// With AERODECK_PICTURES set the screens are kept there.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "aircraft/ins_path.h"
#include "graphics2d/texture.h"
#include "panel/gauges/ins_specs.h"
#include "panel/gauges/panel_cache.h"
#include "panel/gauges/panel_prims.h"
#include "render/radar_image.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/gl_state.h"
#include "shell/shared_records.h"
#include "sim/atm_struct.h"
#include "sim/flight_start.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/graphics2d/unseen.h"
#include "tests/sim/dialog_rows.h"
#include "tests/sim/panel_screen.h"
#include "tests/sim/sim_fixture.h"
#include "world/apt_file.h"
#include "world/region.h"
#include "world/world_lists.h"

namespace {

int nav_index(const char* id, int type)
{
    for (size_t i = 0; i < vec_nav.size(); i++)
        if (vec_nav[i].type == type && std::string(vec_nav[i].nav_id) == id) return (int)i;
    return -1;
}

// Initial great-circle bearing (degrees true) and haversine distance (nm) from a to b.
void great_circle(double lat1, double lon1, double lat2, double lon2, double& brg, double& nm)
{
    const double r = M_PI / 180.0, p1 = lat1 * r, p2 = lat2 * r, dl = (lon2 - lon1) * r;
    const double h = std::pow(std::sin((p2 - p1) / 2), 2) + std::cos(p1) * std::cos(p2) * std::pow(std::sin(dl / 2), 2);
    nm = 2.0 * std::asin(std::sqrt(h)) * 3440.065;   // the mean earth radius in nm
    brg = std::atan2(std::sin(dl) * std::cos(p2), std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl)) / r;
}

struct map_geo {
    float cx, cy;   // the rose centre on the panel
    int sx, sy, sw, sh;   // the clip box in window pixels
};

// The map's rose centre and window from the frame's record: the background frame stands
// on the slot origin, the rose centre lies the type's spec numbers from it.
map_geo geometry(const std::vector<std::string>& calls, int slot, int type)
{
    map_geo g{};
    const std::vector<glr_quad> back = quads_of(calls, PAN_layer_tex(1, slot));
    EXPECT_FALSE(back.empty());
    if (back.empty()) return g;
    const glr_quad& b = back.back();
    const float size = veh[0].ins_size[slot];
    g.cx = b.x + b.w / 2 + cus_dat_3[type] * size;   // the background is centred on the rose's x
    for (const std::string& c : calls) sscanf(c.c_str(), "scissor %d %d %d %d", &g.sx, &g.sy, &g.sw, &g.sh);
    return g;
}

// The symbol cells (16 x 16) of the map's sheet in the record's last render, by cell.
std::vector<glr_quad> cells_of(const std::vector<std::string>& calls, int slot, float s, float t)
{
    std::vector<glr_quad> all, out;
    for (const glr_quad& q : quads_of(calls, PAN_layer_tex(3, slot)))
        if (std::fabs(q.w - 16) < 0.01f && std::fabs(q.h - 16) < 0.01f) all.push_back(q);
    all.erase(all.begin(), all.begin() + (long)(all.size() / 3 * 2));   // the last of three renders
    for (const glr_quad& q : all)
        if (std::fabs(q.s - s) < 0.1f && std::fabs(q.t - t) < 0.1f) out.push_back(q);
    return out;
}

std::optional<glr_quad> nearest(const std::vector<glr_quad>& v, float x, float y)
{
    std::optional<glr_quad> best;
    float d = 1e30f;
    for (const glr_quad& q : v) {
        const float e = std::hypot(q.x + 8 - x, q.y + 8 - y);
        if (e < d) d = e, best = q;
    }
    return best;
}

// The screen's mean colour over the opaque texels of a symbol's cell, and the art's.
void cell_colours(const screen_struct& s, const glr_quad& q, const std::vector<unsigned char>& art, float out_screen[3],
                  float out_art[3])
{
    int n = 0;
    for (int k = 0; k < 3; k++) out_screen[k] = out_art[k] = 0;
    for (int v = 0; v < 16; v++)
        for (int u = 0; u < 16; u++) {
            const unsigned char* a = &art[(((size_t)q.t + v) * 512 + (size_t)q.s + u) * 4];
            if (a[3] < 200) continue;
            const unsigned char* p = s.at(px(q.x + (float)u + 0.5f), py(q.y + (float)v + 0.5f));
            for (int k = 0; k < 3; k++) out_screen[k] += p[k], out_art[k] += a[k];
            n++;
        }
    for (int k = 0; k < 3; k++) out_screen[k] /= (float)std::max(n, 1), out_art[k] /= (float)std::max(n, 1);
}

}  // namespace

TEST(MapPanel, TheKestrelT360GsMapShowsKSBDItsNavaidsRouteTrafficAndWeather)
{
    SimFolder folder;
    UNSEEN_start(init_sim);
    TIN_settle();
    ASSERT_TRUE(SIM_open_aircraft_by_menu({"General Aviation", "Kestrel T360G", "Kestrel T360G.acf"}));
    ASSERT_STREQ(veh[0].name, "Kestrel T360G.acf");
    const int map = slot_of(371), range = slot_of(28);
    ASSERT_GE(map, 0);
    ASSERT_GE(range, 0);
    ASSERT_GE(slot_of(192), 0);
    ASSERT_GE(slot_of(488), 0);
    ASSERT_GE(slot_of(415), 0);

    // every layer of the maps' art loads whole through the loader
    for (const int t : {185, 186, 187, 371, 372, 373, 192, 331, 333}) {
        const std::string stem = std::string(bmp_path) + ins_path[t];
        for (int L = 1; L <= 4; L++) {
            const std::string layer = stem.substr(0, stem.size() - 4) + "-" + std::to_string(L) + ".png";
            EXPECT_EQ(OGL_texbmp(-100, PAN_layer_tex(L, VEH_PANEL_SLOTS - 1), -110, layer.c_str()), 1) << layer;
        }
    }

    // standing on KSBD's first runway, facing PDZ
    const int ksbd_i = APT_find("KSBD");
    ASSERT_GE(ksbd_i, 0);
    ASSERT_FALSE(vec_apt[(size_t)ksbd_i].rwy.empty());
    set.cus_lat = vec_apt[(size_t)ksbd_i].rwy[0].lat;
    set.cus_lon = vec_apt[(size_t)ksbd_i].rwy[0].lon;
    set.cus_alt = 400.0f;
    set.cus_psi = 225.0f;
    set.cus_v = 0.0f;
    init_flt_0(1200, 0);
    ren.view_type_act = 1500;
    ren.elum_renders = 3;
    set.avionics = set.battery = 1;
    mnw.paused = 1;
    flt_struct& f = flt[0];
    f.psi = 225.0f, f.h_path = 225.0f, f.V_msc = 0.0f;   // facing PDZ, standing: the track is the heading
    nav.map_mode = 2, nav.map_mode_is_HSI = 0, nav.map_range_sel = 1;   // track up, 20 nm
    const int pdz = nav_index("PDZ", 3), sb = nav_index("SB", 2);
    ASSERT_GE(pdz, 0);
    ASSERT_GE(sb, 0);
    for (int k = 0; k < 3; k++) recorded_frame();   // the panel scroll settles
    std::vector<std::string> calls = recorded_frame();
    screen_struct s = read_screen();
    PICT_save("kestrel_t360g_map", s.w, s.h, s.rgb);
    ASSERT_FLOAT_EQ(mnw.xy_scale, 1.0f);
    int art_w = 0;
    std::vector<unsigned char> art;
    {
        const int tex = PAN_layer_tex(3, map);
        art_w = (int)ren.tex_dx_tot[tex];
        ASSERT_EQ(art_w, 512);
        art.resize((size_t)512 * 512 * 4);
        OGL_bind(tex, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, art.data());
    }

    // the aircraft symbol marks the rose centre; KSBD's symbol under it
    const std::vector<glr_quad> own = quads_of(calls, PAN_layer_tex(4, map));
    ASSERT_FALSE(own.empty());
    const float cx = own.back().x + own.back().w / 2, cy = own.back().y + own.back().h / 2;
    const std::optional<glr_quad> ksbd = nearest(cells_of(calls, map, 408, 272), cx, cy);
    ASSERT_TRUE(ksbd);
    EXPECT_LE(std::hypot(ksbd->x + 8 - cx, ksbd->y + 8 - cy), 2.0f) << "KSBD under the aircraft";

    // the FIX button clicked: the fixes leave the map (CABBE stands on SB's NDB)
    const int buttons = slot_of(192);
    ASSERT_FALSE(cells_of(calls, map, 440, 224).empty());
    TIN_click_at(veh[0].ins_x[buttons] + 10 * veh[0].ins_size[buttons], veh[0].ins_y[buttons] - mnw.look_up - veh[0].ins_size[buttons]);
    EXPECT_EQ(nav.EFIS_fix, 0);
    EXPECT_EQ(nav.EFIS_vor, 1);
    calls = recorded_frame();
    s = read_screen();
    EXPECT_TRUE(cells_of(calls, map, 440, 224).empty());

    // the window's top is 20 nm straight ahead
    map_geo g = geometry(calls, map, 371);
    ASSERT_GT(g.sh, 0);
    const float top = (float)(g.sy + g.sh) - cy;
    struct nav_case {
        int index;
        float s, t;   // its cell
        int channel;  // the colour that leads in its art: 1 green (VOR), 0 red and blue (NDB)
    };
    const nav_case navs[] = {{pdz, 408, 240, 1}, {sb, 392, 224, 0}};
    auto place_of = [&](int index, float range_nm, float up_deg, float& X, float& Y) {
        double brg, nm;
        great_circle(f.dob_lat, f.dob_lon, vec_nav[(size_t)index].lat, vec_nav[(size_t)index].lon, brg, nm);
        const double a = (brg - up_deg) * M_PI / 180.0, r = nm * top / range_nm;
        X = cx + (float)(r * std::sin(a)), Y = cy + (float)(r * std::cos(a));
    };
    float at20[2][2];
    for (int k = 0; k < 2; k++) {
        const nav_case& n = navs[k];
        float X, Y;
        place_of(n.index, 20.0f, f.psi, X, Y);
        const std::optional<glr_quad> q = nearest(cells_of(calls, map, n.s, n.t), X, Y);
        ASSERT_TRUE(q) << vec_nav[(size_t)n.index].nav_id;
        EXPECT_LE(std::hypot(q->x + 8 - X, q->y + 8 - Y), 2.0f) << vec_nav[(size_t)n.index].nav_id;
        at20[k][0] = q->x + 8 - cx, at20[k][1] = q->y + 8 - cy;
        float scr[3], a[3];
        cell_colours(s, *q, art, scr, a);
        printf("%s: screen %.0f %.0f %.0f, art %.0f %.0f %.0f\n", vec_nav[(size_t)n.index].nav_id, scr[0], scr[1], scr[2], a[0], a[1], a[2]);
        // the art's colour under the instrument light: the same hue, a common brightness
        const float sm = std::max({scr[0], scr[1], scr[2], 1.0f}), am = std::max({a[0], a[1], a[2], 1.0f});
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(scr[c] / sm, a[c] / am, 0.2f) << vec_nav[(size_t)n.index].nav_id << " channel " << c;
        EXPECT_GT(sm, 0.5f * am) << vec_nav[(size_t)n.index].nav_id << " lit";
        if (n.channel == 1) {
            EXPECT_GT(scr[1], scr[0] + 60);
        } else {
            EXPECT_GT(scr[0], scr[1] + 60);
        }
    }

    // a click on the range switch's upper half: 40 nm, every symbol half as far out
    const float size = veh[0].ins_size[range];
    const float kx = veh[0].ins_x[range] + 5 * size, ky = veh[0].ins_y[range] - mnw.look_up + 5 * size;
    TIN_click_at(kx, ky);
    EXPECT_EQ(nav.map_range_sel, 2);
    calls = recorded_frame();
    for (int k = 0; k < 2; k++) {
        const std::optional<glr_quad> q = nearest(cells_of(calls, map, navs[k].s, navs[k].t), cx + at20[k][0] / 2, cy + at20[k][1] / 2);
        ASSERT_TRUE(q);
        EXPECT_LE(std::hypot(q->x + 8 - cx - at20[k][0] / 2, q->y + 8 - cy - at20[k][1] / 2), 1.5f) << "halved at 40 nm";
    }

    // north up at 40 nm: PDZ where the great circle puts it, within 1.5 px
    nav.map_mode = 4;
    calls = recorded_frame();
    g = geometry(calls, map, 371);
    const float ncx = g.cx;
    {
        const std::vector<glr_quad> back = quads_of(calls, PAN_layer_tex(1, map));
        ASSERT_FALSE(back.empty());
        const float ry = back.back().y + back.back().h / 2 + cus_dat_4[371] * veh[0].ins_size[map];
        const float ntop = (float)(g.sy + g.sh) - ry;
        double brg, nm;
        great_circle(f.dob_lat, f.dob_lon, vec_nav[(size_t)pdz].lat, vec_nav[(size_t)pdz].lon, brg, nm);
        const float X = ncx + (float)(nm * ntop / 40.0 * std::sin(brg * M_PI / 180)),
                    Y = ry + (float)(nm * ntop / 40.0 * std::cos(brg * M_PI / 180));
        const std::optional<glr_quad> q = nearest(cells_of(calls, map, 408, 240), X, Y);
        ASSERT_TRUE(q);
        printf("PDZ %.1f nm at %.1f: symbol %.1f, %.1f; great circle %.1f, %.1f\n", nm, brg, q->x + 8, q->y + 8, X, Y);
        EXPECT_LE(std::hypot(q->x + 8 - X, q->y + 8 - Y), 1.5f);
    }

    // track up at 20 nm again, the route to PDZ and an aircraft 500 ft below, 3 nm ahead
    nav.map_mode = 2, nav.map_range_sel = 1;
    nav.fms_lat[0] = vec_nav[(size_t)pdz].lat, nav.fms_lon[0] = vec_nav[(size_t)pdz].lon, nav.fms_next_index = 0;
    set.numacf = 2;
    const double ahead = 3.0 * con.nmtomtrs;
    flt[1].dob_x = f.dob_x + ahead * std::sin(f.psi * M_PI / 180), flt[1].dob_z = f.dob_z - ahead * std::cos(f.psi * M_PI / 180);
    flt[1].dob_y = f.dob_y - 500.0 * con.fttomtrs - 0.01;
    calls = recorded_frame();
    s = read_screen();
    PICT_save("kestrel_t360g_map_route_traffic", s.w, s.h, s.rgb);
    {
        // the route: a red line from the aircraft to PDZ's symbol
        float X, Y;
        place_of(pdz, 20.0f, f.psi, X, Y);
        const float mx = (cx + X) / 2, my = (cy + Y) / 2;
        int red = 0;
        for (int d = -2; d <= 2; d++)
            for (int e = -2; e <= 2; e++) {
                const unsigned char* p = s.at(px(mx) + d, py(my) + e);
                red += p[0] > p[1] + 80 && p[0] > p[2] + 60;
            }
        EXPECT_GT(red, 0) << "the route's middle red";
        // the traffic: a cyan diamond 3 nm up, labelled -5
        const std::optional<glr_quad> t = nearest(cells_of(calls, map, 424, 176), cx, cy + top * 3.0f / 20.0f);
        ASSERT_TRUE(t) << "traffic at or below";
        EXPECT_LE(std::hypot(t->x + 8 - cx, t->y + 8 - cy - top * 3.0f / 20.0f), 1.5f);
        float scr[3], a[3];
        cell_colours(s, *t, art, scr, a);
        EXPECT_GT(scr[2], scr[0] + 60) << "cyan";
        EXPECT_GT(scr[1], scr[0] + 60) << "cyan";
        std::string label;
        const char cells[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ%()-_+=|:<.>,/`*";
        for (const glr_quad& q : quads_of(calls, PAN_layer_tex(3, map)))
            if (q.w == 4 && q.h == 6 && std::fabs(q.y - (t->y + 8 - 11)) < 0.1f && q.x >= t->x - 4 && q.x <= t->x + 16)
                label += cells[std::clamp((int)lroundf((q.t) / 4.0f), 0, 52)];
        label = label.substr(label.size() / 3 * 2);   // the last render's
        EXPECT_EQ(label, "-5");
    }
    set.numacf = 1;

    // rain: the radar's colours fill the window with the weather layer on, and the map's
    // plate round the window stays as it was
    atm.rain_set = atm.tstm_set = 1.0f;
    for (auto& row : raw_wxr)
        for (float& v : row) v = 0.5f;
    radar_tex_update();
    nav.EFIS_wxr = 0;
    recorded_frame();
    const screen_struct dry = read_screen();
    nav.EFIS_wxr = 1;
    calls = recorded_frame();
    const screen_struct wet = read_screen();
    PICT_save("kestrel_t360g_map_weather", wet.w, wet.h, wet.rgb);
    g = geometry(calls, map, 371);
    int inside = 0, rim = 0;
    for (int y = g.sy - 8; y < g.sy + g.sh + 8; y++)
        for (int x = g.sx - 8; x < g.sx + g.sw + 8; x++) {
            const unsigned char *p = dry.at(x, y), *q = wet.at(x, y);
            const bool changed = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) >= 40;
            const bool in = x >= g.sx && x < g.sx + g.sw && y >= g.sy && y < g.sy + g.sh;
            const bool near = x >= g.sx - 2 && x < g.sx + g.sw + 2 && y >= g.sy - 2 && y < g.sy + g.sh + 2;
            inside += in && changed;
            rim += !near && changed;
        }
    EXPECT_GT(inside, g.sw * g.sh / 4) << "the weather fills the window";
    EXPECT_EQ(rim, 0) << "nothing of it outside";
    atm.rain_set = atm.tstm_set = 0.0f;
    mnw.paused = 0;
}
