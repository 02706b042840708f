// The Kestrel T360G as its pilot meets it: opened from File > Open Aircraft..., flown in
// whole frames of three dome renders, its glass displays read back from the screen: the
// horizon's sky, ground and bank, the speed and altitude drums against the art's own
// digit cells, the flap indicator and the arc's card against a second state, the
// displays dark without avionics power or with the first display failed, and no speed
// trend at the start.
// With AERODECK_PICTURES set the screen is kept there.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "panel/gauges/panel_cache.h"
#include "panel/gauges/panel_prims.h"
#include "panel/glass/glass_hsi.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/gl_state.h"
#include "sim/flight_start.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/graphics2d/unseen.h"
#include "tests/sim/dialog_rows.h"
#include "tests/sim/panel_screen.h"
#include "tests/sim/sim_fixture.h"

namespace {

bool sky(const unsigned char* c) { return c[2] > c[0] + 40; }
bool ground(const unsigned char* c) { return c[0] > c[2] + 30 && c[1] > c[2]; }

// The digit a drum's window shows: the screen pixels over the cell the window centres,
// each against the art's texel under it (bilinear, as the slot's size scales it), both
// brightnesses taken against their brightest; the cell of the drum's column of the
// slot's layer-1 art that differs least.
std::string drum_digit(const screen_struct& s, const glr_quad& q, const std::vector<unsigned char>& art, int art_w,
                       int art_h, int col0, int col1)
{
    static const char* const cells[14] = {"9", " ", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1", "2"};
    const float scale = q.w / (float)(col1 - col0);   // screen pixels a texel: the slot's size
    const float yc = q.y + q.h / 2.0f;
    auto texel = [&](int u, int v) {
        u = std::clamp(u, col0, col1 - 1), v = std::clamp(v, 0, art_h - 1);
        const unsigned char* a = &art[((size_t)v * art_w + u) * 4];
        return a[3] / 255.0f * (a[0] + a[1] + a[2]);
    };
    auto art_lum = [&](int c, float u, float v) {   // texel coordinates, the cell's centre at v = 0
        const float fu = u - 0.5f, fv = 12.0f * c + 6.0f + v - 0.5f;
        const int iu = (int)floorf(fu), iv = (int)floorf(fv);
        const float au = fu - iu, av = fv - iv;
        return (1 - au) * (1 - av) * texel(iu, iv) + au * (1 - av) * texel(iu + 1, iv) + (1 - au) * av * texel(iu, iv + 1) +
               au * av * texel(iu + 1, iv + 1);
    };
    std::vector<std::pair<int, int>> pix;   // screen pixels inside the cell
    for (int y = py(yc - 6.0f * scale); y <= py(yc + 6.0f * scale); y++)
        for (int x = px(q.x); x < px(q.x + q.w); x++) pix.push_back({x, y});
    float screen_max = 1.0f;
    for (const auto& [x, y] : pix) screen_max = std::max(screen_max, (float)(s.at(x, y)[0] + s.at(x, y)[1] + s.at(x, y)[2]));
    int best = -1;
    float best_diff = 1e30f;
    for (int c = 0; c < 14; c++) {
        std::vector<float> a;
        float art_max = 1.0f;
        for (const auto& [x, y] : pix) {
            a.push_back(art_lum(c, col0 + ((float)x + 0.5f - (mnw.x_off + q.x) * mnw.xy_scale) / scale,
                                ((float)y + 0.5f - yc * mnw.xy_scale) / scale));
            art_max = std::max(art_max, a.back());
        }
        float diff = 0.0f;
        for (size_t i = 0; i < pix.size(); i++) {
            const unsigned char* sp = s.at(pix[i].first, pix[i].second);
            diff += std::fabs((sp[0] + sp[1] + sp[2]) / screen_max - a[i] / art_max);
        }
        if (diff < best_diff) best_diff = diff, best = c;
    }
    return cells[best];
}

std::vector<unsigned char> texture_pixels(int tex, int& w)
{
    w = (int)ren.tex_dx_tot[tex];
    const int h = (int)ren.tex_dy_tot[tex];
    std::vector<unsigned char> p((size_t)w * h * 4);
    OGL_bind(tex, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return p;
}

// The displays' state: at 3,000 ft and 120 kt in a 15-degree right bank, wings' gyros up.
void glass_state()
{
    flt_struct& f = flt[0];
    for (int g = 0; g < 2; g++) {
        f.phi_ind[g] = 15.0f;
        f.the_ind[g] = 0.0f;
        f.gyro_force[g] = 1.0f;
    }
    f.phi = 15.0f;
    f.the = 0.0f;
    f.slip_ind_deg = 0.0f;
    f.v_ind_kts = 120.0f;
    f.h_ind_ft = 3000.0f;
}

}  // namespace

TEST(GlassPanel, TheKestrelT360GShowsItsFlightOnItsDisplays)
{
    SimFolder folder;
    UNSEEN_start(init_sim);
    TIN_settle();
    ASSERT_TRUE(SIM_open_aircraft_by_menu({"General Aviation", "Kestrel T360G", "Kestrel T360G.acf"}));
    ASSERT_STREQ(veh[0].name, "Kestrel T360G.acf");
    const int horizon = slot_of(166), speed = slot_of(170), altitude = slot_of(171);
    ASSERT_GE(horizon, 0);
    ASSERT_GE(speed, 0);
    ASSERT_GE(altitude, 0);

    // A start at speed over KSBD: the trend begins at rest, however fast the start
    flt_struct& f = flt[0];
    set.cus_lat = (float)f.dob_lat;
    set.cus_lon = (float)f.dob_lon;
    set.cus_alt = 3000.0f * 0.3048f;
    set.cus_psi = 240.0f;
    set.cus_v = 150.0f * con.ktstomsc;
    init_flt_0(1200, 0);
    ren.view_type_act = 1500;
    ren.elum_renders = 3;
    set.avionics = set.battery = 1;
    mnw.paused = 0;
    recorded_frame();
    EXPECT_NEAR(GLASS_trend_accel(), 0.0f, 1.0f) << "a start at speed is no acceleration";

    mnw.paused = 1;
    glass_state();
    for (int k = 0; k < 3; k++) recorded_frame();   // the panel scroll settles
    glass_state();
    const std::vector<std::string> calls = recorded_frame();
    const screen_struct s = read_screen();
    printf("indicated %.1f kt, %.1f ft; true height %.1f m over %.1f m\n", f.v_ind_kts, f.h_ind_ft, f.dob_ele, f.dob_ele - f.y_agl_mtr);
    ASSERT_FLOAT_EQ(mnw.xy_scale, 1.0f);

    // the horizon: its bezel (layer 4, unrotated) gives the slot's centre
    const std::vector<glr_quad> bezel = quads_of(calls, PAN_layer_tex(4, horizon));
    ASSERT_FALSE(bezel.empty());
    const int cx = px(bezel.back().x + bezel.back().w / 2), cy = py(bezel.back().y + bezel.back().h / 2);
    EXPECT_TRUE(sky(s.at(cx, cy + 40))) << "sky above";
    EXPECT_TRUE(ground(s.at(cx, cy - 25))) << "ground below the centre";
    // the horizon line where the sky ends, 40 px either side of the centre
    int edge[2] = {-999, -999};
    for (int side = 0; side < 2; side++) {
        const int x = cx + (side ? 40 : -40);
        for (int y = cy + 20; y > cy - 20; y--)
            if (!sky(s.at(x, y))) {
                edge[side] = y;
                break;
            }
    }
    ASSERT_NE(edge[0], -999);
    ASSERT_NE(edge[1], -999);
    const float bank = atan2f((float)(edge[1] - edge[0]), 80.0f) * 180.0f / (float)M_PI;
    printf("horizon edge left %d right %d: %.1f degrees\n", edge[0] - cy, edge[1] - cy, bank);
    EXPECT_NEAR(bank, 15.0f, 2.0f) << "the right end up 15 degrees";

    // the drums, read against the art's own cells
    struct drum_case {
        int slot;
        std::string want;
    };
    for (const drum_case& d : {drum_case{speed, "120"}, drum_case{altitude, " 300"}}) {
        const int tex = PAN_layer_tex(1, d.slot);
        std::vector<glr_quad> drums = quads_of(calls, tex);
        ASSERT_EQ(drums.size(), 3 * d.want.size()) << "slot " << d.slot << ": every dome render draws its drums";
        drums.erase(drums.begin(), drums.end() - (long)d.want.size());   // the last render's are on the screen
        int art_w = 0;
        const std::vector<unsigned char> art = texture_pixels(tex, art_w);
        std::string got;
        const int art_h = (int)ren.tex_dy_tot[tex];
        for (size_t i = 0; i < drums.size(); i++)
            got += drum_digit(s, drums[i], art, art_w, art_h, 7 * (int)i, 7 * (int)i + 7);
        EXPECT_EQ(got, d.want) << "slot " << d.slot << (d.slot == altitude ? " (tens of feet: 3,000 ft)" : " (kt)");
    }
    PICT_save("kestrel_t360g_panel", s.w, s.h, s.rgb);

    // second states: the flaps set moving bring up their indicator, a turn of 30 degrees
    // turns the arc's card; each changes the screen inside its own slot
    struct moved_case {
        int type;
        void (*move)();
    };
    const moved_case moves[] = {
        {183, [] { flt[0].flap_rat = 0.3f, flt[0].flap_rqst = 1.0f; }},
        {168, [] { flt[0].psi_ind_mag[1] += 30.0f; }},
    };
    // pixels changed inside a slot's box between two screens
    auto changed_in = [](const screen_struct& a, const screen_struct& b, const glr_quad& box) {
        int n = 0;
        for (int y = py(box.y) - 2; y <= py(box.y + box.h) + 2; y++)
            for (int x = px(box.x) - 2; x <= px(box.x + box.w) + 2; x++) {
                const unsigned char *p = a.at(x, y), *q = b.at(x, y);
                n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) >= 40;
            }
        return n;
    };
    for (const moved_case& m : moves) {
        const int slot = slot_of(m.type);
        ASSERT_GE(slot, 0) << m.type;
        glass_state();
        recorded_frame();
        const screen_struct before = read_screen();
        recorded_frame();
        const screen_struct again = read_screen();
        m.move();
        const std::vector<std::string> after_calls = recorded_frame();
        const screen_struct after = read_screen();
        const std::vector<glr_quad> face = quads_of(after_calls, PAN_layer_tex(m.type == 183 ? 1 : 3, slot));
        ASSERT_FALSE(face.empty()) << m.type;
        EXPECT_EQ(changed_in(before, again, face.back()), 0) << "type " << m.type << " holds still while nothing moves";
        EXPECT_GT(changed_in(before, after, face.back()), 50) << "type " << m.type << " shows the change";
    }
    glass_state();
    flt[0].flap_rat = flt[0].flap_rqst = 0.0f;

    // without avionics power, or with the first display failed, the horizon's slot shows
    // its plate's dark face, sky and ground gone
    for (const bool failed : {false, true}) {
        set.avionics = failed ? 1 : 0;
        flt[0].fail_stat[7] = failed ? FLT_FAILED : 0;
        recorded_frame();
        const screen_struct off = read_screen();
        if (!failed) PICT_save("kestrel_t360g_avionics_off", off.w, off.h, off.rgb);
        for (const int dy : {40, -25}) {
            const unsigned char* c = off.at(cx, cy + dy);
            EXPECT_LT(c[0] + c[1] + c[2], 60) << (failed ? "failed" : "unpowered") << ", dark at " << dy;
            EXPECT_FALSE(sky(c) || ground(c));
        }
    }
    flt[0].fail_stat[7] = 0;
    set.avionics = 1;
    mnw.paused = 0;
}
