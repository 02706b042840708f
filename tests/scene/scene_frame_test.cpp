// The scene entries inside whole frames at KSBD: several dome renders a frame end in
// the state one render gives, and KSBD's runway, drawn through the entries over the
// terrain, shows by day and its lights by night, and goes when a plug-in answers 0 to
// the airports' phase. AERODECK_PICTURES=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include "render/puffs.h"
#include "world/world_lists.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "render/puffs.h"
#include "flightmodel/ground_query.h"
#include "render/world_frame.h"
#include "scene/cars.h"
#include "scene/fires.h"
#include "scene/plane_scene.h"
#include "scene/scene_layers.h"
#include "scene/trailing.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "tests/render/frame_fixture.h"
#include "tests/world/runway_fixture.h"
#include "tests/graphics2d/picture_save.h"
#include "world/apt_file.h"
#include "world/region.h"
#include "world/world_lists.h"

namespace {

struct shot_struct {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    double mv[16] = {0}, pj[16] = {0};
    GLint vp[4] = {0, 0, 0, 0};
    const unsigned char* at(int x, int y) const { return &px[((size_t)y * w + x) * 3]; }
    int diff(const shot_struct& o, int x, int y) const
    {
        const unsigned char *a = at(x, y), *b = o.at(x, y);
        return abs(a[0] - b[0]) + abs(a[1] - b[1]) + abs(a[2] - b[2]);
    }
    // window pixel of a local point through the matrices in force at the airports' phase
    bool project(const float* p, int* px_, int* py_) const
    {
        double e[4], c[4];
        for (int i = 0; i < 4; i++) e[i] = mv[i] * p[0] + mv[4 + i] * p[1] + mv[8 + i] * p[2] + mv[12 + i];
        for (int i = 0; i < 4; i++) c[i] = pj[i] * e[0] + pj[4 + i] * e[1] + pj[8 + i] * e[2] + pj[12 + i] * e[3];
        if (c[3] <= 0) return false;
        *px_ = (int)lround(vp[0] + (c[0] / c[3] * 0.5 + 0.5) * vp[2]);
        *py_ = (int)lround(vp[1] + (c[1] / c[3] * 0.5 + 0.5) * vp[3]);
        return *px_ >= 2 && *py_ >= 2 && *px_ < w - 2 && *py_ < h - 2;
    }
};

// Two frames (the first finds the ground under the aircraft), the second read back.
shot_struct draw_frame()
{
    shot_struct s;
    hook_watch = [&](int phase) {
        if (phase != 3) return;
        glGetDoublev(GL_MODELVIEW_MATRIX, s.mv);
        glGetDoublev(GL_PROJECTION_MATRIX, s.pj);
        glGetIntegerv(GL_VIEWPORT, s.vp);
    };
    WORLD_scene_per_frame();
    WORLD_scene_per_frame();
    hook_watch = nullptr;
    s.w = mnw.x_res_now;
    s.h = mnw.y_res_now;
    s.px.assign((size_t)s.w * s.h * 3, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.w, s.h, GL_RGB, GL_UNSIGNED_BYTE, s.px.data());
    return s;
}

void save(const shot_struct& s, const char* name)
{
    PICT_save(name, s.w, s.h, s.px);
}

class SceneFrame : public Frame {
protected:
    int apt = -1, geo = -1;
    float end0[3] = {0, 0, 0}, end1[3] = {0, 0, 0};

    void SetUp() override
    {
        Frame::SetUp();
        char p[500];
        snprintf(p, sizeof p, "%s/Resources/Earth nav data/apt.dat", SV_APP_DIR);
        ASSERT_EQ(IO_apt(0, p), 1);
        apt = APT_find("KSBD");
        ASSERT_GE(apt, 0);
        vec_rwy_geo.clear();
        RWY_build(apt);
        for (vec_apt_struct& a : vec_apt) a.inreg = 0;
        vec_apt[apt].inreg = 1;
        apt_lcl_max = 0;                    // the region's one local airport, as its load lists it
        apt_lcl_to_wrl[0] = apt;
        ren.apt_lite_rat = 1.0f;            // the airport light level the start-up gives
        geo = vec_apt[apt].rwy[0].geo_ind;
        ASSERT_GE(geo, 0);
        const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[geo].vec_rwy_pol;
        for (int k = 0; k < 3; k++) {
            end0[k] = (pol.front().xyz[0][k] + pol.front().xyz[1][k]) / 2;
            end1[k] = (pol.back().xyz[0][k] + pol.back().xyz[1][k]) / 2;
        }
    }

    // The aircraft dist m short of end 0 on the centre line, height m above the strip,
    // heading along the runway and pitched down onto the threshold.
    void on_final(float dist, float height)
    {
        const float len = hypotf(end1[0] - end0[0], end1[2] - end0[2]);
        const float ux = (end1[0] - end0[0]) / len, uz = (end1[2] - end0[2]) / len;
        double lat, lon, ele;
        xdob_latlonel_with_xyz(&lat, &lon, &ele, end0[0] - ux * dist, end0[1], end0[2] - uz * dist);
        place_aircraft(lat, lon, end0[1] + height);
        flt_struct& f = flt[0];
        f.psi = (float)(atan2(ux, -uz) * 180.0 / M_PI);
        f.the = -(float)(atan2(height, dist) * 180.0 / M_PI);
        f.sin_psi = sinf(f.psi * 0.017453292f);
        f.cos_psi = cosf(f.psi * 0.017453292f);
        f.sin_the = sinf(f.the * 0.017453292f);
        f.cos_the = cosf(f.the * 0.017453292f);
        ren.view_type_act = 1525;
    }

    // Points along the first third of the strip's centre line and on its lights.
    std::vector<std::vector<int>> strip_pixels(const shot_struct& s) const
    {
        std::vector<std::vector<int>> out;
        for (int i = 1; i <= 20; i++) {
            const float t = 0.33f * (float)i / 20.0f;
            const float q[3] = {end0[0] + t * (end1[0] - end0[0]), end0[1], end0[2] + t * (end1[2] - end0[2])};
            int x, y;
            if (s.project(q, &x, &y)) out.push_back({x, y});
        }
        return out;
    }
};

void night()
{
    mnw.zulu_time = 8.0f * 3600.0f;   // midnight at KSBD
    mnw.locl_time = 0.0f;
}

}  // namespace

// What the scene simulates steps once a frame: three dome renders leave the scene, the
// aircraft, the world records, the closest airport, the panel scroll and the flight's
// random generator as one render leaves them, in the scenery, chase and cockpit views.
// (The closest-airport sweep once moved on a batch per render, the panel eased once per
// render, and the flames drew from the flight's generator.) The ships, their wakes and
// the deck state, the wash, the fires, the balloons and the refuelling are part of it,
// and by night the highway cars and their light timers.
TEST_F(SceneFrame, ThreeRendersEndInTheStateOfOne)
{
    // Twenty-one local airports, KSBD last: a sweep that moved a batch per render published
    // it after three renders and not after one.
    const double lat0 = vec_apt[apt].rwy[0].lat, lon0 = vec_apt[apt].rwy[0].lon;
    int n = 0;
    for (int a = 0; a < (int)vec_apt.size() && n < 20; a++) {
        const vec_apt_struct& o = vec_apt[a];
        if (a == apt || o.rwy.empty() || o.apt_type != 1) continue;
        if (fabs(o.rwy[0].lat - lat0) > 1.5 || fabs(o.rwy[0].lon - lon0) > 1.5 || hypot(o.rwy[0].lat - lat0, o.rwy[0].lon - lon0) < 0.2)
            continue;
        apt_lcl_to_wrl[n++] = a;
    }
    ASSERT_EQ(n, 20);
    apt_lcl_to_wrl[n] = apt;
    apt_lcl_max = n;
    // A burning JATO bottle: a flame in the chase view.
    set.jato_on = 1;
    veh[0].jato_thrust = 4000.0f;
    veh[0].size_x = veh[0].size_z = 10.0f;
    // A spent bomb beside the runway: its blast mark sends up smoke once a frame.
    wpn_struct& bomb = veh[0].wpn[0];
    bomb.type = 22;
    bomb.free_flyer = 1;
    bomb.action_mode = 2;
    bomb.fuel_warhead_mass_max = 8.0f;

    // The ships in view, the carrier under the aircraft with its hook down and the wire
    // about to catch: ships, wakes and the deck state move once a frame too.
    set.drawboats = 1;
    set.arrest_gear = 1;
    float tanker[3];
    night();
    const int drew_vectors = set.drawvectors, drew_cars = set.drawcars;
    set.drawvectors = set.drawcars = 1;
    for (const int view : {1525, 1518, 1500}) {
        on_final(2000.0f, 105.0f);
        for (int b = 0; b < 2; b++) {
            env.boat_x[b] = (float)flt[0].dob_x + 300.0f * b;
            env.boat_z[b] = (float)flt[0].dob_z - 60.0f - 300.0f * b;
            env.boat_psi[b] = 30.0f + 100.0f * b;
        }
        atm.wave_amp = 1.0f;
        set.wired = set.cat_waiting = 0;
        ren.view_menu_TYPE = view;   // taken by the first frame
        mnw.top_win = 0;             // flying, no screen up
        msc.loc_apt_wrl = -1;
        WORLD_scene_per_frame();
        EXPECT_EQ(msc.loc_apt_wrl, apt) << view << ": the closest airport after every frame";
        // The panel scroll on its way down (a view change set it to the centre).
        mnw.look_up_mode = 2;
        mnw.look_up = 0.0f;
        for (float& d : mnw.look_up_DN) d = 300.0f;
        static scn_struct scn0, scn1;
        static env_struct env0, env1;
        static flt_struct flt0[2], flt1[2];
        static msc_struct msc0, msc1;
        static mnw_struct mnw0, mnw1;
        static ren_struct ren0;
        static set_struct set0, set1;
        // smoke rising beside the runway: puffs move once a frame, not once a render
        vec_puf.clear();
        for (int k = 0; k < 5; k++)
            spawn_puff((float)flt[0].dob_x + 30.0f * k, (float)flt[0].dob_y, (float)flt[0].dob_z - 200.0f, 1, 5, 0, 4, 14, 1);
        bomb.x = (float)flt[0].dob_x + 50.0f;
        bomb.y = (float)flt[0].dob_y - 100.0f;
        bomb.z = (float)flt[0].dob_z - 300.0f;
        mnw.puff1 = 1;
        // the wash tube behind the aircraft: it ages and drifts once a frame
        scn.vis_math_level = 5;
        veh[0].num_thrustpoints = 1;   // the fixture's aircraft has none: ring 0 is drawn
        for (int k = 0; k < 20; k++)
            spawn_vis_wash((float)flt[0].dob_x, (float)flt[0].dob_y, (float)flt[0].dob_z + 2.0f * k, 0, 0, 5, 1, 1, 9, 0);
        // the fire site ahead burning, its smoke on the tenth-second tick
        set.drawfires = 1;
        con.sl_T_cel = 15.0f;
        atm.rain_set = 0.0f;
        scn.fire_avail = 1;
        for (int i = 0; i < SCN_FIRES; i++) {
            scn.fire_on[i] = 1;
            scn.firexyz[i][0] = (float)flt[0].dob_x + 100.0f, scn.firexyz[i][2] = (float)flt[0].dob_z - 1500.0f;
        }
        mnw.puff10 = 1;
        FIRE_place();   // the line's once-a-run spreads drawn before either run
        // the balloons placed on their first render and drifting, the tanker's line 3 m
        // behind the probe, behind the cockpit view: fuel flows once a frame, drawn or not
        set.drawobjects = 1;
        atm.vis_rep = 20.0f * con.nmtomtrs;
        atm.wind_X_msc = 2.0f;
        for (int b = 0; b < SCN_BALLOONS; b++) scn.balloon_x[b] = scn.balloon_z[b] = 0.0f;
        set.numacf = 2;
        veh[0].has_refuel = veh[1].has_refuel = 1;
        veh[0].refuel_xyz[0] = veh[0].refuel_xyz[1] = veh[1].refuel_xyz[0] = veh[1].refuel_xyz[1] = 0.0f;
        veh[0].refuel_xyz[2] = 10.0f;
        veh[1].refuel_xyz[2] = 0.0f;
        veh[0].num_tanks = 1;
        veh[0].m_fuel_tot = 1000.0f;
        veh[0].tank_rat[0] = 1.0f;
        flt[0].m_fuel[0] = 100.0f;
        flt[1] = flt[0];
        veh_to_wrl(0.0f, 0.0f, 13.0f, &tanker[0], &tanker[1], &tanker[2], 0);
        flt[1].dob_x += tanker[0], flt[1].dob_y += tanker[1], flt[1].dob_z += tanker[2];
        // a road ahead with its highway cars, in the aircraft's own cell, and every tick
        // of the lights' timers
        float vx, vy, vz;
        int ci = 0, cj = 0;
        find_local_y((float)flt[0].dob_x, (float)flt[0].dob_z, &vx, &vy, &vz, &ci, &cj, 0);
        buc_struct& cell = buc[ci][cj];
        cell.vec_roads.assign(5, vec_lin_struct{});
        for (int k = 0; k < 5; k++) {
            float* d = cell.vec_roads[k].data;
            d[0] = (float)flt[0].dob_x - 18.0f, d[2] = (float)flt[0].dob_z - 300.0f - 100.0f * k;
            d[3] = d[0] + 36.0f, d[5] = d[2];
            d[7] = 100.0f / 72.0f;
            d[8] = k == 4 ? -999.0f : 1.0f;
            d[10] = 1.0f;
        }
        cell.vec_hwy_car = {{0, 0.5f, 1.1f}, {1, 0.99f, 0.9f}, {2, 0.01f, -1.1f}, {3, 0.5f, -0.9f}};
        mnw.puff2 = mnw.puff5 = mnw.puff20 = 1;
        const std::vector<vec_hwy_car_struct> cars0 = cell.vec_hwy_car;
        const car_lites_struct lites0 = car_lites;
        const std::vector<vec_puf_struct> puf0 = vec_puf;
        scn0 = scn;
        env0 = env;
        ren0 = ren;
        msc0 = msc;
        mnw0 = mnw;
        memcpy(flt0, flt, sizeof flt0);
        set0 = set;
        ren.elum_renders = 1;
        RAND_fill_table(0);
        WORLD_scene_per_frame();
        const int rand1 = RAND_next();
        const std::vector<vec_puf_struct> puf1 = vec_puf;
        const std::vector<vec_hwy_car_struct> cars1 = cell.vec_hwy_car;
        const car_lites_struct lites1 = car_lites;
        EXPECT_GT(ren.car_size, 0) << view << ": the cars ahead collected";
        EXPECT_NE(memcmp(cars1.data(), cars0.data(), sizeof cars0[0] * cars0.size()), 0) << view << ": the cars drove";
        EXPECT_NE(memcmp(&lites1, &lites0, sizeof lites0), 0) << view << ": the timers ticked";
        EXPECT_EQ(puf1.size(), puf0.size() + 2) << view << ": the blast's and the fire's smoke";
        scn1 = scn;
        env1 = env;
        msc1 = msc;
        mnw1 = mnw;
        memcpy(flt1, flt, sizeof flt1);
        set1 = set;
        EXPECT_NE(env1.boat_x[0], env0.boat_x[0]) << view << ": the carrier sailed";
        EXPECT_NE(memcmp(scn1.cp, scn0.cp, sizeof scn0.cp), 0) << view << ": the wakes aged";
        EXPECT_NE(memcmp(scn1.cont_age, scn0.cont_age, sizeof scn0.cont_age), 0) << view << ": the wash aged";
        EXPECT_NE(scn1.balloon_x[0], 0.0f) << view << ": the balloons placed";
        EXPECT_NEAR(flt1[0].m_fuel[0] - flt0[0].m_fuel[0], TRAIL_fuel_rate_kgs() * mnw.prd_FM, 1e-3f) << view << ": refuelled";
        set = set0;
        scn = scn0;
        env = env0;
        ren = ren0;
        msc = msc0;
        mnw = mnw0;
        memcpy(flt, flt0, sizeof flt0);
        vec_puf = puf0;
        cell.vec_hwy_car = cars0;
        car_lites = lites0;
        ren.elum_renders = 3;
        hook_phases.clear();
        RAND_fill_table(0);
        WORLD_scene_per_frame();
        EXPECT_EQ(std::count(hook_phases.begin(), hook_phases.end(), 8), 3) << view;   // the layers ran in each render
        EXPECT_EQ(memcmp(&scn, &scn1, sizeof scn), 0) << view;
        EXPECT_EQ(memcmp(&env, &env1, sizeof env), 0) << view;
        EXPECT_EQ(memcmp(flt, flt1, sizeof flt1), 0) << view;
        EXPECT_EQ(memcmp(&msc, &msc1, sizeof msc), 0) << view;
        EXPECT_EQ(msc.loc_apt_wrl, apt) << view;
        EXPECT_EQ(memcmp(&mnw, &mnw1, sizeof mnw), 0) << view;
        EXPECT_EQ(set.wired, set1.wired) << view;
        EXPECT_EQ(set.cat_waiting, set1.cat_waiting) << view;
        EXPECT_EQ(set.trap_accel, set1.trap_accel) << view;
        EXPECT_FLOAT_EQ(mnw.look_up, mnw1.look_up) << view;
        EXPECT_EQ(RAND_next(), rand1) << view << ": the flight's generator as one render leaves it";
        ASSERT_EQ(vec_puf.size(), puf1.size()) << view;
        EXPECT_EQ(memcmp(vec_puf.data(), puf1.data(), puf1.size() * sizeof puf1[0]), 0) << view << ": the puffs as one render leaves them";
        EXPECT_NE(memcmp(puf0.data(), puf1.data(), puf0.size() * sizeof puf0[0]), 0) << view << ": the puffs moved";
        EXPECT_EQ(memcmp(cell.vec_hwy_car.data(), cars1.data(), sizeof cars1[0] * cars1.size()), 0) << view << ": the cars as one render leaves them";
        EXPECT_EQ(memcmp(&car_lites, &lites1, sizeof lites1), 0) << view << ": the timers as one render leaves them";
        cell = buc_struct{};
        ren.elum_renders = 1;
    }
    set.drawvectors = drew_vectors, set.drawcars = drew_cars;
    set.jato_on = 0;
    set.numacf = 1;
    veh[0].has_refuel = veh[1].has_refuel = 0;
    bomb = wpn_struct{};
    set.drawboats = 0;
    set.arrest_gear = 0;
    atm.wave_amp = 0.0f;
}

// Under an overcast the ground is hidden and nothing of the airports is drawn (their
// phases still come, for the plug-ins), but the closest airport is still found (the
// sweep once stopped with the drawing).
TEST_F(SceneFrame, TheClosestAirportIsFoundUnderAnOvercast)
{
    on_final(2000.0f, 2500.0f);
    ren.view_type_act = 1500;   // from the cockpit, inside the cloud
    atm.cld_type[0] = 5;
    atm.tops_h_MSL[0] = 4000.0f;
    atm.base_h_MSL[0] = 1000.0f;
    WORLD_scene_per_frame();   // the camera's height for the next frame's visibility
    msc.loc_apt_wrl = -1;
    hook_phases.clear();
    WORLD_scene_per_frame();
    ASSERT_EQ(ren.ground_is_vis, 0);
    EXPECT_EQ(std::count(hook_phases.begin(), hook_phases.end(), 4), 1) << "the airports' phase, once";
    EXPECT_EQ(std::count(hook_phases.begin(), hook_phases.end(), 5), 1);
    EXPECT_EQ(msc.loc_apt_wrl, apt);
    atm.cld_type[0] = 0;
}

// By day the strip covers the terrain along its centre line; by night its lights shine;
// a 0 answer to the airports' phase leaves exactly the picture without the airport.
TEST_F(SceneFrame, TheRunwayThroughTheEntriesAndPhaseFour)
{
    mnw.top_win = 0;            // flying: the plug-ins are asked
    on_final(600.0f, 250.0f);   // steep, so the strip fills the view
    const shot_struct day = draw_frame();
    hook_refuse = 4;
    const shot_struct refused = draw_frame();
    hook_refuse = 0;
    vec_apt[apt].inreg = 0;
    apt_lcl_max = -1;
    const shot_struct none = draw_frame();
    vec_apt[apt].inreg = 1;
    apt_lcl_max = 0;
    save(day, "scene_ksbd_final_day");
    save(refused, "scene_ksbd_final_refused");

    const std::vector<std::vector<int>> pts = strip_pixels(day);
    ASSERT_GE(pts.size(), 15u);
    int shown = 0;
    for (const std::vector<int>& p : pts) shown += day.diff(refused, p[0], p[1]) > 40;
    EXPECT_GE(shown, (int)pts.size() * 8 / 10) << shown << " of " << pts.size();
    EXPECT_EQ(refused.px, none.px);
    // The terrain is drawn in all three: the ground below the strip is not the sky's clear.
    const unsigned char* g = none.at(none.w / 8, 5);
    EXPECT_GT(abs(g[0] - (int)(ren.fog_rgb[0] * 255)) + abs(g[1] - (int)(ren.fog_rgb[1] * 255)) +
                  abs(g[2] - (int)(ren.fog_rgb[2] * 255)),
              20);

    night();
    const shot_struct dark = draw_frame();
    hook_refuse = 4;
    const shot_struct dark_refused = draw_frame();
    hook_refuse = 0;
    vec_apt[apt].inreg = 0;
    apt_lcl_max = -1;
    const shot_struct dark_none = draw_frame();
    save(dark, "scene_ksbd_final_night");
    ASSERT_GT(ren.lite_rat_on, 0.0f);
    // The airport pass's light switching outside the phase may leave a level's trace.
    int worst = 0;
    for (int y = 0; y < dark.h; y++)
        for (int x = 0; x < dark.w; x++) worst = std::max(worst, dark_refused.diff(dark_none, x, y));
    EXPECT_LE(worst, 3);
    // Lights in view: most show as a bright point the refused picture lacks.
    int lit = 0, seen = 0;
    for (const vec_apt_lit_struct& l : vec_rwy_geo[geo].vec_apt_lit) {
        int x, y;
        if (!dark.project(l.xyz, &x, &y)) continue;
        seen++;
        int best = 0;
        for (int j = -1; j <= 1; j++)
            for (int i = -1; i <= 1; i++) best = std::max(best, dark.diff(dark_refused, x + i, y + j));
        lit += best > 150;
    }
    EXPECT_GE(seen, 20);
    EXPECT_GE(lit, seen * 7 / 10) << lit << " of " << seen;
}
