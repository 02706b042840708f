// The Kestrel T360G's head-up display as its pilot meets it: the aircraft opened from
// File > Open Aircraft..., started on KSBD's runway 06 final 4.5 nm out on a 3-degree
// path, the HUD switched on by its panel switch, whole frames of three dome renders read
// back from the screen: the ladder's horizon line where the pitch puts it, moved by a
// second pitch and dimmed by the brightness knob; the approach hoops' green inside the
// HUD glass only, their middle on the strip's centre line 2 nm out; the flight-path
// marker on the 3-D projection of the velocity at a 90-degree field; the HUD-only view
// centring the horizon on the screen.
// AERODECK_PICTURES=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "io/plugin_host.h"
#include "panel/gauges/panel_prims.h"
#include "panel/glass/hud.h"
#include "render/view.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/math_helpers.h"
#include "sim/flight_start.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/graphics2d/unseen.h"
#include "tests/panel/gauges/instrument_draws.h"
#include "tests/sim/dialog_rows.h"
#include "tests/sim/panel_screen.h"
#include "tests/sim/sim_fixture.h"
#include "tests/sim/world_window.h"
#include "world/region.h"
#include "world/world_lists.h"

namespace {

// The latitude, longitude and elevation of a local point (x, y, z), found from a guess
// near it by Newton steps through the world's own conversion.
void latlon_at(const double* want, double* lat, double* lon, double* ele)
{
    double p[3] = {*lat, *lon, *ele};
    for (int it = 0; it < 8; it++) {
        double f0[3], J[3][3];
        xdob_xyz_with_latlonel(&f0[0], &f0[1], &f0[2], p[0], p[1], p[2]);
        const double h[3] = {1e-5, 1e-5, 1.0};
        for (int c = 0; c < 3; c++) {
            double q[3] = {p[0], p[1], p[2]}, f1[3];
            q[c] += h[c];
            xdob_xyz_with_latlonel(&f1[0], &f1[1], &f1[2], q[0], q[1], q[2]);
            for (int r = 0; r < 3; r++) J[r][c] = (f1[r] - f0[r]) / h[c];
        }
        const double e[3] = {want[0] - f0[0], want[1] - f0[1], want[2] - f0[2]};
        // Cramer's rule for J d = e
        auto det = [](const double m[3][3]) {
            return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                   m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        };
        const double D = det(J);
        for (int c = 0; c < 3; c++) {
            double M[3][3];
            for (int r = 0; r < 3; r++)
                for (int q = 0; q < 3; q++) M[r][q] = q == c ? e[r] : J[r][q];
            p[c] += det(M) / D;
        }
    }
    *lat = p[0], *lon = p[1], *ele = p[2];
}

// The attitude the HUD shows, held while the frames are drawn paused.
float pitch = 0.0f;
void attitude()
{
    flt_struct& f = flt[0];
    for (int g = 0; g < 2; g++) {
        f.phi_ind[g] = 0.0f;
        f.the_ind[g] = pitch;
        f.gyro_force[g] = 1.0f;
    }
}

void frame()
{
    attitude();
    APPLICATION_update();
}

// A frame whose GL calls are read back: each call recorded as text costs more than the
// frame's drawing, so only the frames a check reads are recorded.
std::vector<std::string> read_frame()
{
    GLR_start();
    frame();
    return GLR_stop();
}

bool green(const unsigned char* c) { return c[1] > c[0] + 50 && c[1] > c[2] + 40; }

// Slot units to window pixels off the slot origin (xy_scale 1 here): the law the
// horizon's symbols stand by, from the field of view and zoom the 3-D view uses.
float offset(float deg)
{
    const float a = std::clamp(deg, -89.0f, 89.0f) * (float)M_PI / 180.0f;
    return std::tan(a) * (512.0f + mnw.x_off) * 90.0f * std::max(ren.zoom_act, 1.0f) / VIEW_held_fov();
}

// The row within +-range of y0 whose longest run of green between x0 and x1 is longest.
int green_row(const screen_struct& s, int x0, int x1, int y0, int range, int* run_out)
{
    int best = -1, best_run = 0;
    for (int y = y0 - range; y <= y0 + range; y++) {
        int run = 0, longest = 0;
        for (int x = x0; x <= x1; x++) {
            run = green(s.at(x, y)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest > best_run) best_run = longest, best = y;
    }
    *run_out = best_run;
    return best;
}

}  // namespace

TEST(HudFlight, TheKestrelT360GsHudOverTheApproachToKsbd06)
{
    SimFolder folder;
    UNSEEN_start(init_sim);
    TIN_settle();
    ASSERT_TRUE(SIM_open_aircraft_by_menu({"General Aviation", "Kestrel T360G", "Kestrel T360G.acf"}));
    ASSERT_STREQ(veh[0].name, "Kestrel T360G.acf");
    const int horizon = slot_of(554), sw = slot_of(2);
    ASSERT_GE(horizon, 0);
    ASSERT_GE(sw, 0);
    ASSERT_EQ(veh[0].has_HOOPS_HUD, 1);
    for (int i = 0; i < 3; i++) atm.set_wind_spd_kts[i] = atm.set_shear_spd_kts[i] = atm.set_turb_inc[i] = 0.0f;
    atm.therm_prt = atm.burst_prob = atm.rate_change = 0.0f;

    // on KSBD's runway 06 final, 4.5 nm out on a 3-degree path, the ILS tuned
    ASSERT_TRUE(SIM_pick_menu("View", "Forward"));
    ASSERT_STREQ(msc.apt_id_str, "KSBD");
    const vec_apt_struct& apt = vec_apt[msc.loc_apt_wrl];
    const std::vector<vec_rwy_pol_struct>& strip = vec_rwy_geo[apt.rwy[0].geo_ind].vec_rwy_pol;
    const float* e0 = strip.front().xyz[0];
    const float* e1 = strip.front().xyz[1];
    const double hdg = apt.rwy[0].psi_true * M_PI / 180.0, out = 4.5 * con.nmtomtrs;
    const double place[3] = {0.5 * (e0[0] + e1[0]) - out * sin(hdg), 0.5 * (e0[1] + e1[1]) + out * tan(3.0 * M_PI / 180.0) + 15.0,
                            0.5 * (e0[2] + e1[2]) + out * cos(hdg)};
    double lat = flt[0].dob_lat, lon = flt[0].dob_lon, ele = place[1];
    latlon_at(place, &lat, &lon, &ele);
    set.cus_lat = (float)lat;
    set.cus_lon = (float)lon;
    set.cus_alt = (float)ele;
    set.cus_psi = apt.rwy[0].psi_true;
    set.cus_v = 90.0f * con.ktstomsc;
    init_flt_0(1200, 0);
    auto nm_out = [&] { return std::hypot(flt[0].dob_x - e0[0], flt[0].dob_z - e0[2]) / con.nmtomtrs; };
    ASSERT_NEAR(nm_out(), 4.5, 0.05);
    set.battery = set.avionics = 1;
    nav.Nfreq[0] = 10935;
    nav.HSIsel = 0;
    mnw.paused = 1;

    // the HUD's switch, clicked where the panel shows it
    ren.view_type_act = 1500;
    ren.elum_renders = 1;
    set.HUD_on = 0;
    frame();
    TIN_click_at(mnw.x_off + veh[0].ins_x[sw], veh[0].ins_y[sw] - mnw.look_up);
    ASSERT_EQ(set.HUD_on, 1) << "the switch turns the HUD on";
    int frames = 0;
    {
        const Unseen unseen;   // the glass lowering is read from its record, not its pixels
        while (HUD_deploy_ratio() <= 0.999f && frames < 2000) frame(), frames++;
    }
    printf("deployed in %d frames of %.3f s\n", frames, mnw.prd_FM);
    ASSERT_GT(HUD_deploy_ratio(), 0.999f);

    ren.elum_renders = 3;
    veh[0].has_HOOPS_HUD = 0;   // the grid's green lines cross the ladder's rows: read it alone first
    svp.drawing = WINDOW_keep_matrices;
    svp.can_refuse = WINDOW_refuse_none;
    pitch = 2.0f;
    frame();
    frame();
    const screen_struct s1 = read_screen();
    PICT_save("hud_t360g_ksbd06_4nm", s1.w, s1.h, s1.rgb);
    ASSERT_FLOAT_EQ(mnw.xy_scale, 1.0f);

    // the ladder's horizon line where the pitch puts it, then 4 degrees higher
    const float ox = veh[0].ins_x[horizon], oy = veh[0].ins_y[horizon] - mnw.look_up;
    const float L = mnw.look_down_deg_act;
    auto predicted = [&] { return py(oy + offset(0.0f - (pitch + L))); };
    int run = 0;
    const int x0 = px(ox + 22), x1 = px(ox + 68);
    const int row1 = green_row(s1, x0, x1, predicted(), 12, &run);
    printf("horizon line at %d, predicted %d (run %d)\n", row1, predicted(), run);
    EXPECT_GE(run, 40) << "a solid line";
    EXPECT_NEAR(row1, predicted(), 2);
    const int want1 = predicted();
    pitch = -2.0f;
    frame();
    frame();
    const screen_struct s2 = read_screen();
    const int row2 = green_row(s2, x0, x1, predicted(), 12, &run);
    EXPECT_GE(run, 40);
    EXPECT_NEAR(row2, predicted(), 2);
    EXPECT_NEAR(row2 - row1, predicted() - want1, 2) << "the second pitch moves it";
    EXPECT_GT(row2 - row1, 40);

    // three clicks on the brightness knob's lower half dim the symbols: the line's green
    const int kb = slot_of(40);
    ASSERT_GE(kb, 0);
    auto line_green = [&](const screen_struct& s) {
        int sum = 0;
        for (int x = x0; x <= x1; x++) sum += s.at(x, row2)[1];
        return sum / (x1 - x0 + 1);
    };
    const float brt = ren.hud_brt;
    for (int n = 0; n < 3; n++) TIN_click_at(mnw.x_off + veh[0].ins_x[kb] - 5, veh[0].ins_y[kb] - mnw.look_up - 5);
    EXPECT_NEAR(ren.hud_brt, brt - 0.3f, 1e-3f);
    frame();
    const screen_struct dim = read_screen();
    printf("the horizon line's green %d at brightness %.2f, %d at %.2f\n", line_green(s2), brt, line_green(dim), ren.hud_brt);
    EXPECT_LT(line_green(dim), line_green(s2) - 40);
    EXPECT_EQ(green_row(dim, x0, x1, predicted(), 12, &run), row2) << "the same line, dimmer";
    ren.hud_brt = brt;

    // nothing green outside the HUD glass; the world lines' green inside it: the screen
    // with the lines against the screen without them
    const float hx0 = veh[0].HUD_ctr_x - veh[0].HUD_del_x, hx1 = veh[0].HUD_ctr_x + veh[0].HUD_del_x;
    const float hy0 = veh[0].HUD_ctr_y[0] - mnw.look_up - veh[0].HUD_del_y, hy1 = hy0 + 2 * veh[0].HUD_del_y;
    auto greenness = [](const unsigned char* c) { return (int)c[1] - std::max((int)c[0], (int)c[2]); };
    veh[0].has_HOOPS_HUD = 0;
    frame();
    const screen_struct bare = read_screen();
    veh[0].has_HOOPS_HUD = 1;
    frame();
    const screen_struct lined = read_screen();
    PICT_save("hud_t360g_ksbd06_4nm_lines", lined.w, lined.h, lined.rgb);
    int outside = 0, inside = 0;
    for (int y = 0; y < lined.h; y++)
        for (int x = 0; x < lined.w; x++) {
            if (greenness(lined.at(x, y)) - greenness(bare.at(x, y)) < 12) continue;
            const bool in = x >= px(hx0) - 1 && x <= px(hx1) + 1 && y >= py(hy0) - 1 && y <= py(hy1) + 1;
            (in ? inside : outside)++;
        }
    EXPECT_EQ(outside, 0) << "the world lines stay on the glass";
    EXPECT_GT(inside, 500);

    // the hoops' green within their projected brackets: the bottom bars of the hoops ahead
    // of the threshold greener than on the screen with every runway moved far away (the
    // grid still there)
    for (auto& g : vec_rwy_geo)
        for (vec_rwy_pol_struct& c : g.vec_rwy_pol)
            for (auto& q : c.xyz) q[0] += 1.0e6f;
    frame();
    const screen_struct no_runways = read_screen();
    for (auto& g : vec_rwy_geo)
        for (vec_rwy_pol_struct& c : g.vec_rwy_pol)
            for (auto& q : c.xyz) q[0] -= 1.0e6f;
    const float* t0 = strip.front().xyz[0];
    const float* t1 = strip.front().xyz[1];
    const double C[3] = {0.5 * (t0[0] + t1[0]), 0.5 * (t0[1] + t1[1]), 0.5 * (t0[2] + t1[2])};
    const double h = apt.rwy[0].psi_true * M_PI / 180.0, sn = sin(h), cs = cos(h);
    int bars = 0, greener = 0;
    for (int n = 0; n < 12; n++) {   // those not faded below a tenth
        const double d = (0.1 + 0.2 * n) * con.nmtomtrs, a = std::max(0.01 * d, 10.0);
        // points along the bottom bar, clear of its middle where the HUD's own symbols stand
        int best = 0, seen = 0;
        for (const double f : {-0.8, -0.6, -0.4, 0.4, 0.6, 0.8}) {
            const double q[3] = {C[0] - d * sn + f * 2 * a * cs, C[1] + 0.05 * d - a, C[2] + d * cs + f * 2 * a * sn};
            double x, y;
            if (!WINDOW_project(q, &x, &y)) continue;
            if (x < px(hx0) + 2 || x > px(hx1) - 2 || y < py(hy0) + 2 || y > py(hy1) - 2) continue;
            seen++;
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++)
                    best = std::max(best, greenness(lined.at((int)x + dx, (int)y + dy)) -
                                              greenness(no_runways.at((int)x + dx, (int)y + dy)));
        }
        if (!seen) continue;
        bars++;
        greener += best >= 12;
    }
    printf("%d hoop bars on the glass, %d greener\n", bars, greener);
    EXPECT_GE(bars, 3);
    EXPECT_EQ(greener, bars);

    // 2 nm out on the strip's own centre line, nose along it, the hoops' middle stands on it:
    // the screen against one with the hoops turned across the approach
    {
        const vec_rwy_pol_struct &p0 = strip.front(), &p1 = strip.back();
        double c0[3], c1[3];
        for (int k = 0; k < 3; k++) c0[k] = 0.5 * (p0.xyz[0][k] + p0.xyz[1][k]), c1[k] = 0.5 * (p1.xyz[0][k] + p1.xyz[1][k]);
        const double line = std::atan2(c1[0] - c0[0], -(c1[2] - c0[2])), d2 = 2.0 * con.nmtomtrs;
        flt_struct& f = flt[0];
        f.dob_x = c0[0] - d2 * std::sin(line);
        f.dob_z = c0[2] + d2 * std::cos(line);
        f.dob_y = c0[1] + d2 * std::tan(3.0 * M_PI / 180.0);
        f.psi = (float)(line * 180.0 / M_PI);
        pitch = 0.0f;
        frame();
        frame();
        const screen_struct on = read_screen();
        const double far[3] = {c0[0] + 1e4 * std::sin(line), c0[1], c0[2] - 1e4 * std::cos(line)};
        const double side[3] = {far[0] + 1e4 * std::tan(M_PI / 180.0) * std::cos(line), c0[1],
                                far[2] + 1e4 * std::tan(M_PI / 180.0) * std::sin(line)};
        double cx, cy, sx, sy;
        ASSERT_TRUE(WINDOW_project(far, &cx, &cy));
        ASSERT_TRUE(WINDOW_project(side, &sx, &sy));
        vec_apt_struct& a = vec_apt[msc.loc_apt_wrl];
        a.rwy[0].psi_true += 90.0f;
        frame();
        const screen_struct aside = read_screen();
        a.rwy[0].psi_true -= 90.0f;
        PICT_save("hud_t360g_ksbd06_2nm", on.w, on.h, on.rgb);
        double sum_x = 0;
        int n = 0;
        for (int y = py(hy0) + 2; y <= py(hy1) - 2; y++)
            for (int x = px(hx0) + 2; x <= px(hx1) - 2; x++)
                if (greenness(on.at(x, y)) > greenness(aside.at(x, y)) + 12) sum_x += x + 0.5, n++;
        ASSERT_GT(n, 20) << "the hoops drawn";
        const double deg = (sum_x / n - cx) / (sx - cx);
        printf("the hoops' middle %.2f degrees off the centre line (%d pixels)\n", deg, n);
        EXPECT_LT(std::fabs(deg), 0.25) << "a skew from true north reads 0.6 degrees here";
    }

    // the flight-path marker on the projection of the velocity: at a 90-degree field
    // within a pixel; at 60 the error is reported
    // (descending 3 degrees, drifting 2 degrees right of the nose, wings level)
    {
        flt_struct& f = flt[0];
        const double V = 46.0, g = 3.0 * M_PI / 180.0, b = 2.0 * M_PI / 180.0, p = f.psi * M_PI / 180.0;
        f.vx = (float)(V * cos(g) * sin(p + b)), f.vy = (float)(-V * sin(g)), f.vz = (float)(-V * cos(g) * cos(p + b));
        f.vx_acf_axis = (float)(V * cos(g) * sin(b)), f.vy_acf_axis = (float)(-V * sin(g));
        f.vz_acf_axis = (float)(-V * cos(g) * cos(b));
        ASSERT_FLOAT_EQ(f.the, 0.0f);
        ASSERT_FLOAT_EQ(f.phi, 0.0f);
    }
    for (const float fov : {90.0f, 60.0f}) {
        ren.FOV = fov;
        frame();
        const std::vector<std::string> calls = read_frame();
        const double vel[3] = {ren.view_xyz[0] + 100.0 * flt[0].vx, ren.view_xyz[1] + 100.0 * flt[0].vy,
                               ren.view_xyz[2] + 100.0 * flt[0].vz};
        double vx_pix, vy_pix;
        ASSERT_TRUE(WINDOW_project(vel, &vx_pix, &vy_pix));
        mnw.win_x = mnw.win_y = 0.0f;   // the marker's place read in window units
        const std::vector<overlay_rec> v = INS_overlays(calls, horizon);
        const overlay_rec* fpm = nullptr;
        for (const overlay_rec& o : v)
            if (o.layer == 2 && o.frame == 1) fpm = &o;
        ASSERT_TRUE(fpm);
        const double ex = (mnw.x_off + fpm->x) * mnw.xy_scale - vx_pix, ey = fpm->y * mnw.xy_scale - vy_pix;
        printf("field %.0f: the velocity projects to %.2f %.2f, the marker %.2f %.2f off it\n", fov, vx_pix, vy_pix, ex, ey);
        if (fov == 90.0f) {
            EXPECT_LE(std::hypot(ex, ey), 1.0);
        }
    }
    svp.drawing = nullptr;
    svp.can_refuse = nullptr;

    // the HUD-only view: the horizon about the screen's middle
    ASSERT_TRUE(SIM_pick_menu("View", "Forward with HUD"));
    ASSERT_EQ(ren.view_type_act, 1524);
    ren.FOV = 60.0f;
    pitch = 2.0f;
    frame();
    frame();
    const screen_struct s3 = read_screen();
    PICT_save("hud_t360g_ksbd06_hud_only", s3.w, s3.h, s3.rgb);
    const float cx = 512.0f, cy = mnw.y_res_now * 0.5f;
    const int want = py(cy + offset(-(pitch + mnw.look_down_deg_act)));
    const int row3 = green_row(s3, px(cx + 22), px(cx + 68), want, 12, &run);
    EXPECT_GE(run, 40);
    EXPECT_NEAR(row3, want, 2) << "centred on the screen";
}
